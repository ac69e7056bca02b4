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
