// The platform capability protocol: a 32-byte record of what this notebook model has (batteries,
// ports, TPM, embedded controller, panel ...), from which the setup forms driver builds the
// "PlatformSupport" state record that shows and hides setup items.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gPlatformCapabilityProtocolGuid = {
    0xA1B8CF93, 0xF8C0, 0x440F, {0xAF, 0x50, 0x52, 0xEC, 0x4C, 0xF2, 0xA4, 0x2E}};

#define PLATFORM_CAPABILITY_RECORD_SIZE 32

typedef struct {
  UINT8 Bytes[PLATFORM_CAPABILITY_RECORD_SIZE];
} PLATFORM_CAPABILITY_RECORD;
static_assert(sizeof(PLATFORM_CAPABILITY_RECORD) == 32, "the capability record is 32 bytes");

// Fills the 32 bytes of Record.
typedef EFI_STATUS(EFIAPI *PLATFORM_CAPABILITY_GET_RECORD)(PLATFORM_CAPABILITY_RECORD *Record);

typedef struct {
  PLATFORM_CAPABILITY_GET_RECORD GetCapabilityRecord; // member 0
} PLATFORM_CAPABILITY_PROTOCOL;
PLATFORM_MEMBER_AT(PLATFORM_CAPABILITY_PROTOCOL, GetCapabilityRecord, 0);
