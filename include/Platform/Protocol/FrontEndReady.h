// Installed by the platform once the boot front end is up (normally once per boot).  No member
// is called: its installation is the signal on which deferred work runs.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gFrontEndReadyProtocolGuid = {
    0x769ECFD6, 0xAA42, 0x4DE4, {0x84, 0x1C, 0xE7, 0x74, 0xB7, 0x9D, 0x55, 0xBD}};
