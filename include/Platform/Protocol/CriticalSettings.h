// The provider of the platform's critical BIOS settings: the bytes the settings guard protects.
// Installed by another platform driver.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gCriticalSettingsProtocolGuid = {
    0x77F471B4, 0x4C5E, 0xAFDD, {0x58, 0x12, 0xB0, 0xA0, 0x26, 0x14, 0x13, 0xFD}};

// A new pool buffer holding the current critical settings and its size; the caller frees it.
typedef EFI_STATUS(EFIAPI *CRITICAL_SETTINGS_GET)(VOID **Buffer, UINT32 *Size);
// Makes the Size bytes at Buffer the current critical settings.
typedef EFI_STATUS(EFIAPI *CRITICAL_SETTINGS_SET)(VOID *Buffer, UINT32 Size);

typedef struct {
  CRITICAL_SETTINGS_GET GetSettings; // member 0
  CRITICAL_SETTINGS_SET SetSettings; // member 1
} CRITICAL_SETTINGS_PROTOCOL;
PLATFORM_MEMBER_AT(CRITICAL_SETTINGS_PROTOCOL, GetSettings, 0);
PLATFORM_MEMBER_AT(CRITICAL_SETTINGS_PROTOCOL, SetSettings, 1);
