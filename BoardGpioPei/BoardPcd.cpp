// The module's writes of board PCDs, its reads of the board identity, of the setup variables and
// of the boot mode.
#include "BoardGpioPei.h"

#include <Library/BaseMemoryLib.h>
#include <Library/PcdLib.h>
#include <Library/PeiServicesLib.h>
#include <Uefi/Pi/ReadOnlyVariable2.h>

// A pointer PCD of this build holds the address itself (4 bytes on IA32).
VOID BoardSetPointer(UINTN Token, CONST VOID *Address) {
  UINTN Size = sizeof(Address);
  LibPcdSetPtrS(Token, &Size, &Address);
}

VOID BoardSetGpioList(UINTN Token, UINTN CountToken, CONST GPIO_TABLE_ENTRY *Table, UINT16 Count) {
  BoardSetPointer(Token, Table);
  LibPcdSet16S(CountToken, Count);
}

VOID BoardSetValueList(UINTN Token, UINTN CountToken, CONST UINT32 *Table, UINT16 Count) {
  BoardSetPointer(Token, Table);
  LibPcdSet16S(CountToken, Count);
}

VOID BoardSetBool(UINTN Token, BOOLEAN Value) {
  LibPcdSetBoolS(Token, Value);
}
VOID BoardSet8(UINTN Token, UINT8 Value) {
  LibPcdSet8S(Token, Value);
}
VOID BoardSet16(UINTN Token, UINT16 Value) {
  LibPcdSet16S(Token, Value);
}
VOID BoardSet32(UINTN Token, UINT32 Value) {
  LibPcdSet32S(Token, Value);
}

VOID BoardSetLateHook(BOARD_LATE_GPIO_HOOK Hook) {
  LibPcdSet32S(BoardPcd::LateGpioHook, static_cast<UINT32>(reinterpret_cast<UINTN>(Hook)));
}

VOID BoardReadIdentity(UINT16 *BoardId, UINT16 *BoardVariant) {
  CONST UINT16 *Identity = static_cast<CONST UINT16 *>(LibPcdGetPtr(BoardPcd::Identity));
  if (Identity == NULL || LibPcdGetSize(BoardPcd::Identity) < 2 * sizeof(UINT16)) {
    *BoardId = 0;
    *BoardVariant = 0;
    return;
  }
  *BoardId = Identity[0];
  *BoardVariant = Identity[1];
}

EFI_STATUS BoardReadVariable(CONST CHAR16 *Name, CONST EFI_GUID *Guid, VOID *Buffer, UINTN Size) {
  ZeroMem(Buffer, Size);
  EFI_PEI_READ_ONLY_VARIABLE2_PPI *Variables = NULL;
  EFI_STATUS Status = PeiServicesLocatePpi(&gEfiPeiReadOnlyVariable2PpiGuid, 0, NULL,
                                           reinterpret_cast<VOID **>(&Variables));
  if (EFI_ERROR(Status)) {
    return Status;
  }
  UINTN DataSize = Size;
  Status = Variables->GetVariable(Variables, Name, Guid, NULL, &DataSize, Buffer);
  if (EFI_ERROR(Status)) {
    // Nothing of a failed read is kept: the bytes read as 0.
    ZeroMem(Buffer, Size);
  }
  return Status;
}

EFI_STATUS BoardGetBootMode(UINT32 *BootMode) {
  EFI_BOOT_MODE Mode = BOOT_WITH_FULL_CONFIGURATION;
  EFI_STATUS Status = PeiServicesGetBootMode(&Mode);
  *BootMode = Mode;
  return Status;
}
