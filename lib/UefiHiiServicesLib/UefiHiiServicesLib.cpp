/*
 * Looks up the HII protocols through the boot services and leaves each result in a global that the
 * rest of the image reads directly. A failed lookup only leaves a null pointer, because the
 * constructor returns success regardless.
 */
#include <Library/UefiHiiServicesLib.h>

#include <Library/UefiBootServicesTableLib.h>

EFI_HII_DATABASE_PROTOCOL *gHiiDatabase = nullptr;
EFI_HII_STRING_PROTOCOL *gHiiString = nullptr;
EFI_HII_CONFIG_ROUTING_PROTOCOL *gHiiConfigRouting = nullptr;
EFI_HII_FONT_PROTOCOL *gHiiFont = nullptr;
EFI_HII_IMAGE_PROTOCOL *gHiiImage = nullptr;

namespace {

template <typename T>
VOID Locate(EFI_BOOT_SERVICES *BootServices, EFI_GUID *Guid, T **Interface) {
  VOID *Found = nullptr;
  // Clearing Found on failure keeps the global independent of whatever the call left there.
  if (BootServices->LocateProtocol(Guid, nullptr, &Found) != EFI_SUCCESS) {
    Found = nullptr;
  }
  *Interface = static_cast<T *>(Found);
}

} // namespace

EFI_STATUS EFIAPI HiiServicesLibConstructor(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  (void)ImageHandle;
  // SystemTable is dereferenced unchecked, so it must not be null.
  EFI_BOOT_SERVICES *BootServices = SystemTable->BootServices;
  Locate(BootServices, &gEfiHiiDatabaseProtocolGuid, &gHiiDatabase);
  Locate(BootServices, &gEfiHiiStringProtocolGuid, &gHiiString);
  Locate(BootServices, &gEfiHiiConfigRoutingProtocolGuid, &gHiiConfigRouting);
  Locate(BootServices, &gEfiHiiFontProtocolGuid, &gHiiFont);
  Locate(BootServices, &gEfiHiiImageProtocolGuid, &gHiiImage);
  return EFI_SUCCESS;
}
