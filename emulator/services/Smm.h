// The SMM side of the emulated platform (component "smm"): EFI_SMM_COMMUNICATION_PROTOCOL,
// whose Communicate hands each message to the handler registered for its header GUID, and the
// communication region table over emulator-owned memory.  See docs/services.md.
#pragma once

#include "emulator/Boot.h"

#include <cstdint>
#include <functional>
#include <span>

namespace emu::smm {

// A handler gets the payload (MessageLength bytes after the 24-byte header) and may change it in
// place; its status is what Communicate returns.
using Handler = std::function<EFI_STATUS(std::span<uint8_t> payload)>;

// Registers the handler for messages under `guid` in this boot (replacing an earlier one).
// Does nothing when the boot has no "smm" component.
void RegisterHandler(Boot &boot, const EFI_GUID &guid, Handler handler);

// The region table of this boot, or null when the scenario leaves it out.
void *RegionTable(Boot &boot);

} // namespace emu::smm
