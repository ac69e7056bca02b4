// Component "variable-arch": the variable architectural protocol (gEfiVariableArchProtocolGuid,
// NULL interface, new handle), installed by the variable driver once the variable services
// work.  The emulator's variable services work from the start, so by default it is installed
// before module dispatch.
//
// Scenario "variable-arch": {"install": "early" | "late" | "absent"} ("late": after dispatch,
// so that modules waiting for it through a notification are exercised).  No state.
#include "emulator/Boot.h"
#include "emulator/services/ScenarioValues.h"

#include <Uefi/Pi/VariableArch.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "variable-arch";

class VariableArchFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gEfiVariableArchProtocolGuid, "gEfiVariableArchProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gEfiVariableArchProtocolGuid, nullptr);
  }
};

} // namespace

EMU_REGISTER_COMPONENT(kName, VariableArchFake);

} // namespace emu::fakes
