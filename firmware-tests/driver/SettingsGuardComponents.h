// The settings guard's outside components in the test driver (see FwTest/SettingsGuardSample.h).
#pragma once

#include <Uefi/SystemTable.h>

EFI_STATUS InstallSettingsGuardComponents(EFI_SYSTEM_TABLE *SystemTable);
