// Component "front-end-ready": installs gFrontEndReadyProtocolGuid (NULL interface, new handle)
// when the sequencer reaches the trigger phase, once per boot.
//
// Scenario "front-end-ready": false, or {"install": "absent"}, leaves it out.
#include "emulator/Boot.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/FrontEndReady.h>

namespace emu::fakes {

namespace {

class FrontEndReadyTrigger : public Component {
public:
  const char *Name() const override { return "front-end-ready"; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gFrontEndReadyProtocolGuid, "gFrontEndReadyProtocolGuid");
    const nlohmann::json &scenarioRoot = boot.Scenario();
    if (scenarioRoot.is_object() && scenarioRoot.contains("front-end-ready")) {
      const nlohmann::json &v = scenarioRoot.at("front-end-ready");
      if (v.is_boolean()) {
        if (!v.get<bool>()) {
          return;
        }
      } else if (scenario::InstallPresence(v, scenario::Presence::Early, "front-end-ready") ==
                 scenario::Presence::Absent) {
        return;
      }
    }
    // Front end ready is the last of the platform's triggers.  Hooks of one phase run in the
    // order they were added and components attach in the order of their names, so the hook is
    // added only once End of DXE has run: after every trigger hook added while the boot was
    // being built.
    boot.OnPhase(Phase::EndOfDxe, [this](Boot &b) {
      b.OnPhase(Phase::Triggers, [this](Boot &bb) {
        if (installed_) {
          return;
        }
        installed_ = true;
        bb.InstallProtocol(gFrontEndReadyProtocolGuid, nullptr);
      });
    });
  }

private:
  bool installed_ = false;
};

} // namespace

EMU_REGISTER_COMPONENT("front-end-ready", FrontEndReadyTrigger);

} // namespace emu::fakes
