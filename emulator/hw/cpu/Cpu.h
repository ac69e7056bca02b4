// The boot processor as the modules see it (component "cpu"): the microcode update signature
// register (MSR 0x8B) and CPUID leaf 1.
#pragma once

#include "emulator/Boot.h"
#include "emulator/hw/cpu/CpuModel.h"

namespace emu::hw {

// The processor of a boot (null when the boot has no "cpu" component).
CpuModel *CpuOf(Boot &boot);

} // namespace emu::hw
