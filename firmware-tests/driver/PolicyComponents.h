// The test driver's components for the integrity-policy modules; see PolicyComponents.cpp.
#pragma once

#include <Uefi/SystemTable.h>

// Whether GetPolicyUpdateGate of the driver's integrity service reports the gate open.
extern BOOLEAN gFwTestPolicyUpdateGateOpen;

// Installs the policy components; EFI_SUCCESS or the first failure.
EFI_STATUS InstallPolicyComponents(EFI_SYSTEM_TABLE *SystemTable);
