// EFI_HII_IMAGE_PROTOCOL.  The modules only locate it (the HII services constructor caches it);
// its members are kept as untyped slots in their published order.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gEfiHiiImageProtocolGuid = {
    0x31A6406A, 0x6BDF, 0x4E46, {0xB2, 0xA2, 0xEB, 0xAA, 0x89, 0xC4, 0x09, 0x20}};

typedef struct _EFI_HII_IMAGE_PROTOCOL {
  VOID *NewImage;
  VOID *GetImage;
  VOID *SetImage;
  VOID *DrawImage;
  VOID *DrawImageId;
} EFI_HII_IMAGE_PROTOCOL;
static_assert(sizeof(EFI_HII_IMAGE_PROTOCOL) == 5 * sizeof(VOID *), "5 members");
