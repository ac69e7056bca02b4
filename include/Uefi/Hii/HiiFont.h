// EFI_HII_FONT_PROTOCOL.  The modules only locate it (the HII services constructor caches it);
// nothing here draws text, so its members are kept as untyped slots in their published order.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gEfiHiiFontProtocolGuid = {
    0xE9CA4775, 0x8657, 0x47FC, {0x97, 0xE7, 0x7E, 0xD6, 0x5A, 0x08, 0x43, 0x24}};

typedef struct _EFI_HII_FONT_PROTOCOL {
  VOID *StringToImage;
  VOID *StringIdToImage;
  VOID *GetGlyph;
  VOID *GetFontInfo;
} EFI_HII_FONT_PROTOCOL;
static_assert(sizeof(EFI_HII_FONT_PROTOCOL) == 4 * sizeof(VOID *), "4 members");
