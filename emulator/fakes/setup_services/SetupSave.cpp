// Component "setup-save": the platform's setup-save service (gSetupSaveProtocolGuid).  Before
// setup ends with a restart, member 0 (Save Changes and Exit) and member 1 (before the option-ROM
// manager restart) save the user's pending changes of the open browser session, as the platform's
// service does after its own question, and answer TRUE so that the caller restarts.  An answer
// of FALSE (the user declined) saves nothing.  Every call is a "call" event {member, answer,
// saved} (saved: whether a browser session was open and saved).
//
// Scenario "setup-save": {"install": "early" | "late" | "absent", "save-and-exit": bool,
// "save-for-restart": bool} (the answers, default TRUE).  No persistent state.
#include "emulator/fakes/Unexpected.h"
#include "emulator/hii/Browser.h"
#include "emulator/hii/HiiComponent.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/SetupSave.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "setup-save";

class SetupSaveFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gSetupSaveProtocolGuid, "gSetupSaveProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("save-and-exit")) {
      answers_[0] = scenario::Flag(section.at("save-and-exit"), "setup-save.save-and-exit");
    }
    if (section.contains("save-for-restart")) {
      answers_[1] = scenario::Flag(section.at("save-for-restart"), "setup-save.save-for-restart");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gSetupSaveProtocolGuid, &protocol_);
  }

private:
  static BOOLEAN Answer(int member) {
    auto &self = *static_cast<SetupSaveFake *>(Boot::Current().FindComponent(kName));
    bool answer = self.answers_[member];
    bool saved = answer && hii::HiiService::Current().FormBrowser().SaveSession();
    LogCall(kName, member == 0 ? "SaveAndExit" : "SaveForRestart",
            {{"answer", answer}, {"saved", saved}});
    return answer ? TRUE : FALSE;
  }
  static BOOLEAN EFIAPI SaveAndExit() { return Answer(0); }
  static BOOLEAN EFIAPI SaveForRestart() { return Answer(1); }

  bool answers_[2] = {true, true};
  SETUP_SAVE_PROTOCOL protocol_{&SaveAndExit, &SaveForRestart};
};

} // namespace

EMU_REGISTER_COMPONENT("setup-save", SetupSaveFake);

} // namespace emu::fakes
