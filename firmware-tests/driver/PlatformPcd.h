// The platform's BOOLEAN dynamic PCDs of gPlatformPcdTokenSpaceGuid in OVMF; see PlatformPcd.cpp.
#pragma once

#include <Uefi/SystemTable.h>

// Puts the platform's token space in front of the firmware's EFI_PCD_PROTOCOL.
EFI_STATUS InstallPlatformPcd(EFI_SYSTEM_TABLE *SystemTable);
