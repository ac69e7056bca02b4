// Installed by the platform (interface NULL) at the point of the boot from which the
// policy-change confirmation may be shown; each installation is one moment to show it.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gPolicyPromptTriggerProtocolGuid = {
    0x2C9BCC51, 0x3E9D, 0x4EFE, {0x9B, 0xC3, 0xE5, 0x82, 0x3D, 0xE6, 0xF6, 0xC0}};
