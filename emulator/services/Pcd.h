// The PCD service of the emulated platform (component "pcd"): EFI_PCD_PROTOCOL (by token space
// and token) and PCD_PROTOCOL (by this build's token numbers, and by token space in its *Ex
// members) over one typed database.  See docs/services.md for the tokens, the scenario keys and
// the behaviour on undeclared tokens.
#pragma once

#include <Platform/PlatformPcd.h>

#include "emulator/Boot.h"
#include "emulator/services/PcdDatabase.h"

namespace emu::pcd {

SpaceKey Key(const EFI_GUID &guid);
TokenId Ex(const EFI_GUID &space, uint64_t token); // dynamic-ex numbering
TokenId Local(uint64_t token);                     // this build's token numbers

// The database of a boot (null when the boot has no PCD component).  Tests and other components
// read and preset tokens through it; writes made here are recorded like any other.
Database *DatabaseOf(Boot &boot);

// Token space of the settings-guard tokens (token 1 PcdSettingsRebaseline, 2
// PcdSettingsBaselineHold).
inline const EFI_GUID &kSettingsGuardPcdTokenSpaceGuid = gSettingsGuardPcdTokenSpaceGuid;

} // namespace emu::pcd
