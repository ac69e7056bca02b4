// Component "post-confirm-action": the outside protocol gPostConfirmActionProtocolGuid, told that
// the user confirmed integrity-policy changes.
//
// Member 0 Run(Argument): records a "call" event {member: "Run", argument} and returns
// EFI_SUCCESS (or the scenario's status).
//
// Scenario "post-confirm-action": {"install": "early" | "late" | "absent" (default early),
// "status": <status>}.  No state.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/PostConfirmAction.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "post-confirm-action";

class PostConfirmActionFake : public Component {
public:
  PostConfirmActionFake() { protocol_.Run = &Run; }
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gPostConfirmActionProtocolGuid, "gPostConfirmActionProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.is_object() && section.contains("status")) {
      status_ = scenario::Status(section.at("status"), std::string(kName) + ".status");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gPostConfirmActionProtocolGuid, &protocol_);
  }

private:
  static EFI_STATUS EFIAPI Run(UINTN Argument) {
    auto &self = *static_cast<PostConfirmActionFake *>(Boot::Current().FindComponent(kName));
    LogCall(kName, "Run", {{"argument", Argument}, {"status", self.status_}});
    return self.status_;
  }

  EFI_STATUS status_ = EFI_SUCCESS;
  POST_CONFIRM_ACTION_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, PostConfirmActionFake);

} // namespace emu::fakes
