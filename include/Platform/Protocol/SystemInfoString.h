// The platform's system-information string provider: sets the text behind a numbered
// system-information string slot (the setup forms' run-time strings), in every language.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gSystemInfoStringProtocolGuid = {
    0x4C55150B, 0x5245, 0x4F24, {0xAE, 0x9E, 0x9C, 0xEA, 0x02, 0x55, 0xF9, 0x86}};

// Sets the string of slot Slot to the NUL-terminated Text.
typedef EFI_STATUS(EFIAPI *SYSTEM_INFO_SET_INFO_STRING)(UINTN Slot, CHAR16 *Text);

typedef struct {
  SYSTEM_INFO_SET_INFO_STRING SetInfoString; // member 0
} SYSTEM_INFO_STRING_PROTOCOL;
PLATFORM_MEMBER_AT(SYSTEM_INFO_STRING_PROTOCOL, SetInfoString, 0);
