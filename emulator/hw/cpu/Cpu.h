// The boot processor as the modules see it (component "cpu"): the microcode update signature
// register (MSR 0x8B) and CPUID leaf 1.
#pragma once

#include "emulator/Boot.h"

#include <array>
#include <cstdint>

namespace emu::hw {

struct CpuModel {
  static constexpr uint32_t kBiosSignIdMsr = 0x8B;

  // CPUID leaf 1: EAX is the processor signature (family, model, stepping); EBX, ECX and EDX the
  // feature words.
  uint32_t signature = 0x000806EC;
  uint32_t leaf1Ebx = 0x00100800;
  uint32_t leaf1Ecx = 0x7FFAFBBF;
  uint32_t leaf1Edx = 0xBFEBFBFF;
  // Revision of the loaded microcode; CPUID leaf 1 copies it into bits 63..32 of MSR 0x8B.
  uint32_t microcode = 0x000000F4;
  // MSR 0x8B as firmware finds it.  By default it already holds the revision (the microcode
  // loader ran CPUID after loading).
  uint64_t msr8b = static_cast<uint64_t>(0x000000F4) << 32;

  uint64_t ReadMsr() const { return msr8b; }
  void WriteMsr(uint64_t value) { msr8b = value; }
  std::array<uint32_t, 4> Leaf1() {
    msr8b = static_cast<uint64_t>(microcode) << 32;
    return {signature, leaf1Ebx, leaf1Ecx, leaf1Edx};
  }
};

// The processor of a boot (null when the boot has no "cpu" component).
CpuModel *CpuOf(Boot &boot);

} // namespace emu::hw
