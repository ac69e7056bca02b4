// The service tables of this image.  Each image carries its own copy of these globals.
#include <Library/UefiBootServicesTableLib.h>

EFI_HANDLE gImageHandle;
EFI_SYSTEM_TABLE *gST;
EFI_BOOT_SERVICES *gBS;

EFI_STATUS EFIAPI UefiBootServicesTableLibConstructor(EFI_HANDLE ImageHandle,
                                                      EFI_SYSTEM_TABLE *SystemTable) {
  gImageHandle = ImageHandle;
  gST = SystemTable;
  gBS = SystemTable != nullptr ? SystemTable->BootServices : nullptr;
  return (ImageHandle != nullptr && gBS != nullptr) ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}
