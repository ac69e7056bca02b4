// Component "policy-prompt-trigger": installs gPolicyPromptTriggerProtocolGuid (NULL interface,
// each time on a new handle) at the point of the boot from which the policy-change confirmation
// may be shown.
//
// Scenario "policy-prompt-trigger":
//   "install": "triggers" (default: at the trigger phase, before front end ready) | "early"
//              (before module dispatch, so it is present at the drivers' entry) | "absent"
//   "count": n   installations at that moment (default 1), each on a handle of its own
// No state.
#include "emulator/Boot.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/PolicyPromptTrigger.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "policy-prompt-trigger";

class PolicyPromptTrigger : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gPolicyPromptTriggerProtocolGuid, "gPolicyPromptTriggerProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    std::string when = "triggers";
    if (section.is_object() && section.contains("install")) {
      const nlohmann::json &v = section.at("install");
      when = v.is_string() ? v.get<std::string>() : "";
      if (when != "triggers" && when != "early" && when != "absent") {
        throw std::invalid_argument(std::string(kName) +
                                    ".install: \"triggers\", \"early\" or \"absent\", got " +
                                    v.dump());
      }
    }
    uint64_t count = 1;
    if (section.is_object() && section.contains("count")) {
      count = scenario::Number(section.at("count"), std::string(kName) + ".count");
    }
    if (when == "absent" || count == 0) {
      return;
    }
    auto install = [count](Boot &b) {
      for (uint64_t i = 0; i < count; ++i) {
        b.InstallProtocol(gPolicyPromptTriggerProtocolGuid, nullptr);
      }
    };
    boot.OnPhase(when == "early" ? Phase::EarlyComponents : Phase::Triggers, install);
  }
};

} // namespace

EMU_REGISTER_COMPONENT(kName, PolicyPromptTrigger);

} // namespace emu::fakes
