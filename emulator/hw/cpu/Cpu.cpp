// Component "cpu".
//
// Keys (scenario "cpu", falling back to the persistent state of "cpu"): "signature",
// "microcode", "msr-8b" (the register's value at boot; default microcode << 32), "leaf1-ebx",
// "leaf1-ecx", "leaf1-edx".  Numbers or "0x..." strings.  The component never writes its state:
// the processor is a fact of the machine, set by the scenario or by whoever prepares the state.
#include "emulator/hw/cpu/Cpu.h"

#include "emulator/services/ScenarioValues.h"

namespace emu::hw {

namespace {

class CpuComponent : public Component {
public:
  const char *Name() const override { return "cpu"; }
  void Attach(Boot &boot) override {
    const nlohmann::json &section = scenario::Section(boot.Scenario(), "cpu");
    const nlohmann::json &state = boot.PersistentState("cpu");
    auto read32 = [&](const char *key, uint32_t &field) {
      if (const nlohmann::json *v = scenario::Lookup(section, state, key)) {
        uint64_t n = scenario::Number(*v, std::string("cpu.") + key);
        if (n > 0xFFFFFFFFu) {
          throw std::invalid_argument(std::string("cpu.") + key + ": more than 32 bits");
        }
        field = static_cast<uint32_t>(n);
      }
    };
    read32("signature", cpu.signature);
    read32("microcode", cpu.microcode);
    read32("leaf1-ebx", cpu.leaf1Ebx);
    read32("leaf1-ecx", cpu.leaf1Ecx);
    read32("leaf1-edx", cpu.leaf1Edx);
    cpu.msr8b = static_cast<uint64_t>(cpu.microcode) << 32;
    if (const nlohmann::json *v = scenario::Lookup(section, state, "msr-8b")) {
      cpu.msr8b = scenario::Number(*v, "cpu.msr-8b");
    }
    boot.OnMsr(CpuModel::kBiosSignIdMsr,
               MsrHandler{[this](uint32_t) { return cpu.ReadMsr(); },
                          [this](uint32_t, uint64_t value) { cpu.WriteMsr(value); }});
    boot.OnCpuid(1, [this](uint32_t, uint32_t) { return cpu.Leaf1(); });
  }

  CpuModel cpu;
};

} // namespace

CpuModel *CpuOf(Boot &boot) {
  auto *c = dynamic_cast<CpuComponent *>(boot.FindComponent("cpu"));
  return c == nullptr ? nullptr : &c->cpu;
}

EMU_REGISTER_COMPONENT("cpu", CpuComponent);

} // namespace emu::hw
