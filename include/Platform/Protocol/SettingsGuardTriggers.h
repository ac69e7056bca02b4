// The moments of the settings protection.  Only the installation of these protocols matters;
// their interfaces are never used.
#pragma once

#include <Uefi/Base.h>

// The point in boot at which the settings guard checks the settings and changes the protection
// state.
inline EFI_GUID gSettingsCheckTriggerProtocolGuid = {
    0x6E278529, 0x410D, 0x4F76, {0x8F, 0x71, 0x2A, 0x22, 0x4D, 0xCD, 0xD5, 0x51}};

// The point at which the settings guard may talk to the user.
inline EFI_GUID gSettingsPromptTriggerProtocolGuid = {
    0x7E358D2A, 0xD59E, 0x497B, {0xB3, 0x89, 0xAD, 0xE3, 0xAD, 0x77, 0xAD, 0xBF}};

// Starts the boot-time work of the protection setting in setup ("BiosDataLock").
inline EFI_GUID gSettingsGuardSetupTriggerProtocolGuid = {
    0x8199DE6A, 0xAB2B, 0x4F6A, {0xAF, 0xC0, 0xA1, 0x97, 0x4F, 0x8A, 0x51, 0xCB}};
