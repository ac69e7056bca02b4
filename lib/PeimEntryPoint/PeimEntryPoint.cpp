// Entry point of every PEIM.  The PEI dispatcher calls _ModuleEntryPoint; it runs the module's
// library constructors in descriptor order (their statuses are not acted on) and then the
// module's entry function, whose status it returns.  Host images first bind the host I/O table,
// which the emulator's PEI core publishes as a PPI.
#include <Library/PeimEntryPoint.h>

#if defined(FW_HOST_BUILD)
#include <Library/IoLib.h>

namespace {

EFI_GUID mHostIoTableGuid = EMU_HOST_IO_TABLE_GUID;

VOID BindHostIoTable(CONST EFI_PEI_SERVICES **PeiServices) {
  if (PeiServices == nullptr || *PeiServices == nullptr) {
    return;
  }
  VOID *Table = nullptr;
  if (!EFI_ERROR((*PeiServices)->LocatePpi(PeiServices, &mHostIoTableGuid, 0, nullptr, &Table))) {
    IoLibBindHostTable(static_cast<const EMU_HOST_IO_TABLE *>(Table));
  }
}

} // namespace
#endif

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_PEI_FILE_HANDLE FileHandle,
                                               CONST EFI_PEI_SERVICES **PeiServices) {
#if defined(FW_HOST_BUILD)
  BindHostIoTable(PeiServices);
#endif
  for (UINTN Index = 0; Index < gModuleDescriptor.ConstructorCount; Index++) {
    gModuleDescriptor.Constructors[Index](FileHandle, PeiServices);
  }
  if (gModuleDescriptor.EntryPoint == nullptr) {
    return EFI_UNSUPPORTED;
  }
  return gModuleDescriptor.EntryPoint(FileHandle, PeiServices);
}
