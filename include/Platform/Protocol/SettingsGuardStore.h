// The settings-protection store: the three protection flags, the saved copy of the critical BIOS
// settings and the digest of that copy.  All of it survives resets.  Installed by another
// platform driver; the settings guard and its setup half call it.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gSettingsGuardStoreProtocolGuid = {
    0x01F61A7F, 0x4E1A, 0x8E72, {0x4A, 0x8C, 0x4D, 0x83, 0x21, 0x5A, 0xA4, 0x45}};

// Buffer and *Size of the saved copy and of the digest: *Size is the capacity on entry and the
// number of bytes on return.  WriteSavedCopy stores *Size bytes and updates the saved digest.
typedef EFI_STATUS(EFIAPI *SETTINGS_GUARD_STORE_BUFFER)(VOID *Buffer, UINT32 *Size);
typedef EFI_STATUS(EFIAPI *SETTINGS_GUARD_STORE_GET_FLAG)(BOOLEAN *Value);
typedef EFI_STATUS(EFIAPI *SETTINGS_GUARD_STORE_CHANGE_FLAG)(VOID);

typedef struct {
  SETTINGS_GUARD_STORE_BUFFER ReadSavedCopy;           // member 0
  SETTINGS_GUARD_STORE_BUFFER WriteSavedCopy;          // member 1
  SETTINGS_GUARD_STORE_BUFFER ReadSavedDigest;         // member 2
  SETTINGS_GUARD_STORE_GET_FLAG GetRequested;          // member 3
  SETTINGS_GUARD_STORE_CHANGE_FLAG SetRequested;       // member 4
  SETTINGS_GUARD_STORE_CHANGE_FLAG ClearRequested;     // member 5
  SETTINGS_GUARD_STORE_GET_FLAG GetActive;             // member 6
  SETTINGS_GUARD_STORE_CHANGE_FLAG SetActive;          // member 7
  SETTINGS_GUARD_STORE_CHANGE_FLAG ClearActive;        // member 8
  SETTINGS_GUARD_STORE_GET_FLAG GetBaselineValid;      // member 9
  SETTINGS_GUARD_STORE_CHANGE_FLAG SetBaselineValid;   // member 10
  SETTINGS_GUARD_STORE_CHANGE_FLAG ClearBaselineValid; // member 11
} SETTINGS_GUARD_STORE_PROTOCOL;
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, ReadSavedCopy, 0);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, WriteSavedCopy, 1);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, ReadSavedDigest, 2);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, GetRequested, 3);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, SetRequested, 4);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, ClearRequested, 5);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, GetActive, 6);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, SetActive, 7);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, ClearActive, 8);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, GetBaselineValid, 9);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, SetBaselineValid, 10);
PLATFORM_MEMBER_AT(SETTINGS_GUARD_STORE_PROTOCOL, ClearBaselineValid, 11);
static_assert(sizeof(SETTINGS_GUARD_STORE_PROTOCOL) == 12 * sizeof(VOID *), "twelve members");

// The saved digest is 32 bytes.
#define SETTINGS_GUARD_DIGEST_SIZE 32u
