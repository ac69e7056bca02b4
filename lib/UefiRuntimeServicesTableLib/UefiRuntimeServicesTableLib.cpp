// The runtime services of this image.
#include <Library/UefiRuntimeServicesTableLib.h>

// Null until the constructor has run; GetVariable2 answers EFI_NOT_READY in that state.
EFI_RUNTIME_SERVICES *gRT;

EFI_STATUS EFIAPI UefiRuntimeServicesTableLibConstructor(EFI_HANDLE ImageHandle,
                                                         EFI_SYSTEM_TABLE *SystemTable) {
  (void)ImageHandle;
  // A missing system table leaves the pointer null and is reported as EFI_INVALID_PARAMETER.
  gRT = SystemTable != nullptr ? SystemTable->RuntimeServices : nullptr;
  return gRT != nullptr ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}
