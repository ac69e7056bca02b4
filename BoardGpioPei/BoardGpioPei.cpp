// BoardGpioPei entry: registers the board-configuration row tables and, when no other board
// module got there first, publishes the dispatcher.
#include "BoardGpioPei.h"

#include <Library/PcdLib.h>
#include <Library/PeimEntryPoint.h>

static_assert(PCH_SIDEBAND_POLL_LIMIT == 0x0FFFFFFFu, "the module waits at most 0x0FFFFFFF reads");

namespace {

EFI_STATUS EFIAPI BoardGpioPeiEntry(EFI_PEI_FILE_HANDLE FileHandle,
                                    CONST EFI_PEI_SERVICES **PeiServices) {
  (VOID) FileHandle;
  (VOID) PeiServices;
  RegisterBoardConfigTables();
  if (LibPcdGet64(BoardPcd::Dispatcher) == 0) {
    LibPcdSet64S(BoardPcd::Dispatcher,
                 static_cast<UINT64>(reinterpret_cast<UINTN>(&BoardConfigDispatch)));
  }
  return EFI_SUCCESS;
}

} // namespace

extern "C" const PEIM_DESCRIPTOR gModuleDescriptor = {NULL, 0, BoardGpioPeiEntry};
