// Installed by the platform's form browser while setup changes are being applied, before the
// changed variable stores are written: listeners may still read the browser's edit buffers.
// No member is called.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gSetupApplyNotifyProtocolGuid = {
    0x24026E90, 0x1D96, 0x4321, {0x97, 0x62, 0xC9, 0x8B, 0x47, 0x9C, 0xBB, 0x26}};
