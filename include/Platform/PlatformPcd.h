// Token numbers of the BOOLEAN dynamic PCDs under gPlatformPcdTokenSpaceGuid that the DXE
// modules write (through EFI_PCD_PROTOCOL SetBool/GetBool).  Their consumers are outside.
#pragma once

#include <Platform/PlatformGuids.h>

// Set TRUE after the settings-protection state changed at this boot and when the protection
// error notice is shown.
inline constexpr UINTN PcdSettingsGuardStateChanged = 0x40000002;
// Set TRUE after recorded integrity-policy changes were applied.
inline constexpr UINTN PcdPolicyChangeApplied = 0x40000003;
// Set TRUE when a pending fingerprint-sensor reset is abandoned.
inline constexpr UINTN PcdSensorResetAbandoned = 0x40000004;
// Set TRUE by the "Enter Setup" button of the recovery dialogs; read back by the settings guard.
inline constexpr UINTN PcdEnterSetupRequest = 0x40000006;

// The settings guard's own token space: two BOOLEAN tokens that outside code sets and the
// settings guard reads.
inline EFI_GUID gSettingsGuardPcdTokenSpaceGuid = {
    0x0B76F272, 0x23FD, 0x420C, {0xB5, 0x44, 0x4B, 0x59, 0xF2, 0xE3, 0x3E, 0x0B}};
// TRUE makes the boot check take the current settings as the new saved copy.
inline constexpr UINTN PcdSettingsRebaseline = 1;
// TRUE keeps the first saved copy from being taken at this boot.
inline constexpr UINTN PcdSettingsBaselineHold = 2;
