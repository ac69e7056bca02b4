// Component "controller-check-trigger": installs gControllerCheckTriggerProtocolGuid (NULL
// interface, new handle) once per boot, at the platform's moment for the security controller's
// check: after module dispatch and after every component installed late, before End of DXE.
//
// Scenario "controller-check-trigger": false (or {"install": "absent"}) leaves it out;
// {"install": "after-end-of-dxe"} installs it at the trigger phase instead, after End of DXE
// (a platform that checks too late for the shutdown of an unprovisioned unit).  No state.
#include "emulator/Boot.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/ControllerCheckTrigger.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "controller-check-trigger";

class ControllerCheckTrigger : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gControllerCheckTriggerProtocolGuid, "gControllerCheckTriggerProtocolGuid");
    std::string moment = "late";
    const nlohmann::json &root = boot.Scenario();
    if (root.is_object() && root.contains(kName)) {
      const nlohmann::json &v = root.at(kName);
      if (v.is_boolean()) {
        moment = v.get<bool>() ? "late" : "absent";
      } else if (v.is_object() && v.contains("install") && v.at("install").is_string()) {
        moment = v.at("install").get<std::string>();
      } else if (!v.is_object() || v.contains("install")) {
        throw std::invalid_argument(std::string(kName) +
                                    ": false or {\"install\": \"late\" | \"after-end-of-dxe\" | "
                                    "\"absent\"}");
      }
      if (moment != "late" && moment != "after-end-of-dxe" && moment != "absent") {
        throw std::invalid_argument(std::string(kName) + ".install: unknown moment " + moment);
      }
    }
    if (moment == "absent") {
      return;
    }
    auto install = [this](Boot &b) {
      if (!installed_) {
        installed_ = true;
        b.InstallProtocol(gControllerCheckTriggerProtocolGuid, nullptr);
      }
    };
    if (moment == "after-end-of-dxe") {
      boot.OnPhase(Phase::Triggers, install);
      return;
    }
    // Added from the phase before, so it runs after every late installation that components
    // added while the boot was being built.
    boot.OnPhase(Phase::EarlyComponents,
                 [install](Boot &b) { b.OnPhase(Phase::LateComponents, install); });
  }

private:
  bool installed_ = false;
};

} // namespace

EMU_REGISTER_COMPONENT(kName, ControllerCheckTrigger);

} // namespace emu::fakes
