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
    cpu.Load(scenario::Section(boot.Scenario(), "cpu"), boot.PersistentState("cpu"));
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
