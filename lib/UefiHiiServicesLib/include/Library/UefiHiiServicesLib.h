// The HII protocols of the platform, located once by the library constructor and cached for the
// life of the image.  The constructor is listed in a module's descriptor after the service-table
// constructors.  Protocols the platform does not install leave their pointer NULL.
#pragma once

#include <Uefi/SystemTable.h>
#include <Uefi/Hii/Hii.h>

extern EFI_HII_DATABASE_PROTOCOL *gHiiDatabase;
extern EFI_HII_STRING_PROTOCOL *gHiiString;
extern EFI_HII_CONFIG_ROUTING_PROTOCOL *gHiiConfigRouting;
extern EFI_HII_FONT_PROTOCOL *gHiiFont;
extern EFI_HII_IMAGE_PROTOCOL *gHiiImage;

// Returns EFI_SUCCESS; the database, string and config-routing protocols are required by every
// user of HiiLib, the font and image protocols are optional.
EFI_STATUS EFIAPI HiiServicesLibConstructor(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable);
