// The platform's BIOS language protocol: which of the installable languages is current.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gBiosLanguageProtocolGuid = {
    0x009CEE77, 0x47F5, 0x17E7, {0x56, 0x7D, 0x5D, 0xB9, 0xAB, 0x02, 0xF7, 0x1C}};

// *Index: the current language, 0-based, in the order of the SMBIOS BIOS language record.
typedef EFI_STATUS(EFIAPI *BIOS_LANGUAGE_GET_CURRENT_LANGUAGE_INDEX)(UINT8 *Index);

typedef struct {
  BIOS_LANGUAGE_GET_CURRENT_LANGUAGE_INDEX GetCurrentLanguageIndex; // member 0
} BIOS_LANGUAGE_PROTOCOL;
PLATFORM_MEMBER_AT(BIOS_LANGUAGE_PROTOCOL, GetCurrentLanguageIndex, 0);
