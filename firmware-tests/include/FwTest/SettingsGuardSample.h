// The settings guard's outside components in the test driver, and what the test application
// reads and drives of them: the settings-guard store (flags, saved copy, digest) and the critical
// settings in memory, the two trigger protocols, and a catcher of ResetSystem.  Test code only.
#pragma once

#include <Uefi/SystemTable.h>

#define FW_TEST_SETTINGS_GUARD_GUID                                                                \
  {                                                                                                \
    0x3f1c8a52, 0x6d0e, 0x4b7a, {                                                                  \
      0x9e, 0x21, 0x5c, 0x84, 0x0b, 0xd3, 0x7a, 0x16                                               \
    }                                                                                              \
  }
inline EFI_GUID gFwTestSettingsGuardGuid = FW_TEST_SETTINGS_GUARD_GUID;

// The critical settings the driver starts with; the saved copy equals them and the saved digest
// is their SHA-256, with the three store flags set (protection fully on).
#define FW_TEST_GUARD_SETTINGS_SIZE 16
inline constexpr UINT8 kFwTestGuardSettings[FW_TEST_GUARD_SETTINGS_SIZE] = {
    0x08, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x0a};

typedef struct _FW_TEST_SETTINGS_GUARD FW_TEST_SETTINGS_GUARD;
typedef EFI_STATUS(EFIAPI *FW_TEST_GUARD_ACTION)(FW_TEST_SETTINGS_GUARD *This);

struct _FW_TEST_SETTINGS_GUARD {
  // Install gSettingsCheckTriggerProtocolGuid / gSettingsPromptTriggerProtocolGuid on a new
  // handle; the notifications registered for them run before these return.
  FW_TEST_GUARD_ACTION InstallCheckTrigger;
  FW_TEST_GUARD_ACTION InstallPromptTrigger;
  // Changes the current settings as an attacker would: the lowest bit of byte 0 flipped.
  FW_TEST_GUARD_ACTION TamperSettings;
  // Replaces the runtime services' ResetSystem with a recorder that returns (and puts it back).
  FW_TEST_GUARD_ACTION CatchResets;
  FW_TEST_GUARD_ACTION ReleaseResets;
  // Read-only for the application.
  UINT8 Settings[FW_TEST_GUARD_SETTINGS_SIZE]; // the current critical settings
  BOOLEAN Requested, Active, BaselineValid;
  UINTN FlagReads;        // GetRequested, GetActive, GetBaselineValid calls
  UINTN GetSettingsCalls; // GetSettings calls
  UINTN SetSettingsCalls; // SetSettings calls that wrote the settings
  UINTN ResetCount;       // ResetSystem calls caught
  UINT32 LastResetType;   // EFI_RESET_TYPE of the last one
};
