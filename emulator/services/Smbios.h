// The SMBIOS service of the emulated platform (component "smbios"): EFI_SMBIOS_PROTOCOL over the
// structure store, and the SMBIOS 3.0 entry point in the configuration table.  See
// docs/services.md.
#pragma once

#include "emulator/Boot.h"
#include "emulator/services/SmbiosStore.h"

namespace emu::smbios {

// The store of a boot (null when the boot has no SMBIOS component).
const Store *StoreOf(Boot &boot);

} // namespace emu::smbios
