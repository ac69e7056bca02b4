// Entry point of every DXE driver.  The image loader calls _ModuleEntryPoint; it runs the
// module's library constructors in descriptor order (their statuses are not acted on) and then
// the module's entry function, whose status it returns.  Host images first bind the host I/O
// table that the emulator publishes in the configuration table.
#include <Library/UefiDriverEntryPoint.h>
#include <Library/BaseMemoryLib.h>

#if defined(FW_HOST_BUILD)
#include <Library/IoLib.h>

namespace {

EFI_GUID mHostIoTableGuid = EMU_HOST_IO_TABLE_GUID;

VOID BindHostIoTable(EFI_SYSTEM_TABLE *SystemTable) {
  if (SystemTable == nullptr || SystemTable->ConfigurationTable == nullptr) {
    return;
  }
  for (UINTN Index = 0; Index < SystemTable->NumberOfTableEntries; Index++) {
    EFI_CONFIGURATION_TABLE *Entry = &SystemTable->ConfigurationTable[Index];
    if (CompareGuid(&Entry->VendorGuid, &mHostIoTableGuid)) {
      IoLibBindHostTable(static_cast<const EMU_HOST_IO_TABLE *>(Entry->VendorTable));
      return;
    }
  }
}

} // namespace
#endif

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE ImageHandle,
                                               EFI_SYSTEM_TABLE *SystemTable) {
#if defined(FW_HOST_BUILD)
  BindHostIoTable(SystemTable);
#endif
  for (UINTN Index = 0; Index < gModuleDescriptor.ConstructorCount; Index++) {
    gModuleDescriptor.Constructors[Index](ImageHandle, SystemTable);
  }
  if (gModuleDescriptor.EntryPoint == nullptr) {
    return EFI_UNSUPPORTED;
  }
  return gModuleDescriptor.EntryPoint(ImageHandle, SystemTable);
}
