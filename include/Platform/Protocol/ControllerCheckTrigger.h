// Installed by the platform when the security controller's health is to be checked (before End
// of DXE).  No member is called: its installation starts the flash-state driver's check.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gControllerCheckTriggerProtocolGuid = {
    0x21D5F485, 0x5E07, 0x46FA, {0x84, 0x02, 0x5E, 0x70, 0xFA, 0x3F, 0xF0, 0x2B}};
