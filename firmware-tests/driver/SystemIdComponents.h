// The outside components of the identification records in the test driver: firmware information,
// BIOS language, the system-information string provider, the SMBIOS PCD tokens of this build, and
// the crafted factory data (see FwTest/SystemIdSample.h).
#pragma once

#include <Uefi/SystemTable.h>


EFI_STATUS InstallSystemIdComponents(EFI_SYSTEM_TABLE *SystemTable);
