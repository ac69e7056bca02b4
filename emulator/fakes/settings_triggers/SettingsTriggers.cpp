// The moments of the settings protection: components "settings-check-trigger",
// "settings-guard-setup-trigger", "settings-prompt-trigger" and "smm-ready-to-lock".  Each
// installs its protocol (NULL interface, new handle) from a phase hook:
//
//   settings-check-trigger        gSettingsCheckTriggerProtocolGuid       Triggers phase
//   settings-guard-setup-trigger  gSettingsGuardSetupTriggerProtocolGuid  Triggers phase
//   settings-prompt-trigger       gSettingsPromptTriggerProtocolGuid      Triggers phase
//   smm-ready-to-lock             gEfiDxeSmmReadyToLockProtocolGuid       End of DXE phase
//
// Components attach in the order of their names, so the three triggers come in that order: the
// check first, then the setup side's state, then the prompts.
//
// Scenario "<name>": false leaves the protocol out; or an object {"install": "early" (before
// module dispatch, so a registration made at load never sees it) | "late" (right after module
// dispatch) | "absent", "count": n (install it n times, default 1)}.  No persistent state.
#include "emulator/Boot.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/SettingsGuardTriggers.h>
#include <Uefi/Protocol/DxeSmmReadyToLock.h>

namespace emu::fakes {

namespace {

template <const char *ComponentName, const EFI_GUID *Protocol, const char *GuidName, Phase Moment>
class MomentTrigger : public Component {
public:
  const char *Name() const override { return ComponentName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(*Protocol, GuidName);
    const nlohmann::json &root = boot.Scenario();
    Phase phase = Moment;
    uint64_t count = 1;
    if (root.is_object() && root.contains(ComponentName)) {
      const nlohmann::json &v = root.at(ComponentName);
      if (v.is_boolean()) {
        if (!v.get<bool>()) {
          return;
        }
      } else if (v.is_object()) {
        if (v.contains("install")) {
          const std::string what = std::string(ComponentName) + ".install";
          const nlohmann::json &install = v.at("install");
          if (install == "absent") {
            return;
          } else if (install == "early") {
            phase = Phase::EarlyComponents;
          } else if (install == "late") {
            phase = Phase::LateComponents;
          } else if (install != "trigger") {
            throw std::invalid_argument(
                what + ": expected \"early\", \"late\", \"trigger\" or \"absent\", got " +
                install.dump());
          }
        }
        if (v.contains("count")) {
          count = scenario::Number(v.at("count"), std::string(ComponentName) + ".count");
        }
      } else {
        throw std::invalid_argument(std::string(ComponentName) +
                                    ": expected false or an object, got " + v.dump());
      }
    }
    boot.OnPhase(phase, [count](Boot &b) {
      for (uint64_t i = 0; i < count; ++i) {
        b.InstallProtocol(*Protocol, nullptr);
      }
    });
  }
};

constexpr char kCheck[] = "settings-check-trigger";
constexpr char kCheckGuid[] = "gSettingsCheckTriggerProtocolGuid";
constexpr char kSetup[] = "settings-guard-setup-trigger";
constexpr char kSetupGuid[] = "gSettingsGuardSetupTriggerProtocolGuid";
constexpr char kPrompt[] = "settings-prompt-trigger";
constexpr char kPromptGuid[] = "gSettingsPromptTriggerProtocolGuid";
constexpr char kLock[] = "smm-ready-to-lock";
constexpr char kLockGuid[] = "gEfiDxeSmmReadyToLockProtocolGuid";

using CheckTrigger =
    MomentTrigger<kCheck, &gSettingsCheckTriggerProtocolGuid, kCheckGuid, Phase::Triggers>;
using SetupTrigger =
    MomentTrigger<kSetup, &gSettingsGuardSetupTriggerProtocolGuid, kSetupGuid, Phase::Triggers>;
using PromptTrigger =
    MomentTrigger<kPrompt, &gSettingsPromptTriggerProtocolGuid, kPromptGuid, Phase::Triggers>;
using ReadyToLock =
    MomentTrigger<kLock, &gEfiDxeSmmReadyToLockProtocolGuid, kLockGuid, Phase::EndOfDxe>;

} // namespace

EMU_REGISTER_COMPONENT(kCheck, CheckTrigger);
EMU_REGISTER_COMPONENT(kSetup, SetupTrigger);
EMU_REGISTER_COMPONENT(kPrompt, PromptTrigger);
EMU_REGISTER_COMPONENT(kLock, ReadyToLock);

} // namespace emu::fakes
