// The boot processor's model-specific register 0x8B and CPUID leaf 1.  Header-only and free of
// the emulator core, so that the 32-bit PEI side models the same processor from the same keys.
#pragma once

#include "emulator/services/JsonValues.h"

#include <array>
#include <cstdint>
#include <string>

namespace emu::hw {

struct CpuModel {
  static constexpr uint32_t kBiosSignIdMsr = 0x8B;

  // CPUID leaf 1: EAX is the processor signature (family, model, stepping); EBX, ECX and EDX the
  // feature words.
  uint32_t signature = 0x000806EA;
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

  // Takes "signature", "microcode", "msr-8b", "leaf1-ebx", "leaf1-ecx" and "leaf1-edx" from the
  // scenario section, or else from the persistent state.
  void Load(const nlohmann::json &scenarioSection, const nlohmann::json &state) {
    auto read32 = [&](const char *key, uint32_t &field) {
      if (const nlohmann::json *v = scenario::Lookup(scenarioSection, state, key)) {
        uint64_t n = scenario::Number(*v, std::string("cpu.") + key);
        if (n > 0xFFFFFFFFu) {
          throw std::invalid_argument(std::string("cpu.") + key + ": more than 32 bits");
        }
        field = static_cast<uint32_t>(n);
      }
    };
    read32("signature", signature);
    read32("microcode", microcode);
    read32("leaf1-ebx", leaf1Ebx);
    read32("leaf1-ecx", leaf1Ecx);
    read32("leaf1-edx", leaf1Edx);
    msr8b = static_cast<uint64_t>(microcode) << 32;
    if (const nlohmann::json *v = scenario::Lookup(scenarioSection, state, "msr-8b")) {
      msr8b = scenario::Number(*v, "cpu.msr-8b");
    }
  }
};

} // namespace emu::hw
