// Component "factory-state": the platform's factory-state protocol (gFactoryStateProtocolGuid).
//
// Member 2 reports whether the unit's factory state is complete: the "complete" flag (scenario,
// else state, else TRUE).  The value in effect is stored, so a unit marked incomplete once stays
// so until told otherwise.  Members 0 and 1 record "unexpected-call".
// Scenario "factory-state": {"install": "early" | "late" | "absent", "complete": bool}.
// Event: call {member: "IsFactoryStateComplete", result}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/FactoryState.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "factory-state";

class FactoryStateFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gFactoryStateProtocolGuid, "gFactoryStateProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    nlohmann::json &state = boot.PersistentState(kName);
    if (const nlohmann::json *v = scenario::Lookup(section, state, "complete")) {
      complete_ = scenario::Flag(*v, "factory-state.complete");
    }
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    state["complete"] = complete_;
    FillUnexpected<kName, 0>(protocol_.Reserved0);
    protocol_.IsFactoryStateComplete = &IsFactoryStateComplete;
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gFactoryStateProtocolGuid, &protocol_);
  }

private:
  static BOOLEAN EFIAPI IsFactoryStateComplete() {
    auto *self = static_cast<FactoryStateFake *>(Boot::Current().FindComponent(kName));
    LogCall(kName, "IsFactoryStateComplete", {{"result", self->complete_}});
    return self->complete_ ? TRUE : FALSE;
  }

  bool complete_ = true;
  FACTORY_STATE_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, FactoryStateFake);

} // namespace emu::fakes
