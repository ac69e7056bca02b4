// Component "policy-confirm-bypass": the outside protocol gPolicyConfirmBypassProtocolGuid whose
// member 6 may waive the console confirmation of policy changes.
//
// Member 6 QueryBypass(*Bypass): *Bypass = the scenario's "bypass" (default FALSE), EFI_SUCCESS;
// NULL: EFI_INVALID_PARAMETER.  Members 0..5 record "unexpected-call".  Every call is a "call"
// event {member: "QueryBypass", status, bypass}.
//
// Scenario "policy-confirm-bypass": {"install": "early" | "late" | "absent" (default early),
// "bypass": true | false, "status": <status> (returned, *Bypass untouched)}.  No state.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/PolicyConfirmBypass.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "policy-confirm-bypass";

class PolicyConfirmBypassFake : public Component {
public:
  PolicyConfirmBypassFake() {
    FillUnexpected<kName, 0>(protocol_.Reserved0);
    protocol_.QueryBypass = &QueryBypass;
  }
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gPolicyConfirmBypassProtocolGuid, "gPolicyConfirmBypassProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.is_object() && section.contains("bypass")) {
      bypass_ = scenario::Flag(section.at("bypass"), std::string(kName) + ".bypass");
    }
    if (section.is_object() && section.contains("status")) {
      status_ = scenario::Status(section.at("status"), std::string(kName) + ".status");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gPolicyConfirmBypassProtocolGuid, &protocol_);
  }

private:
  static EFI_STATUS EFIAPI QueryBypass(BOOLEAN *Bypass) {
    auto &self = *static_cast<PolicyConfirmBypassFake *>(Boot::Current().FindComponent(kName));
    EFI_STATUS status = Bypass == nullptr ? EFI_INVALID_PARAMETER : self.status_;
    nlohmann::json fields = {{"status", status}};
    if (status == EFI_SUCCESS) {
      *Bypass = self.bypass_ ? TRUE : FALSE;
      fields["bypass"] = self.bypass_;
    }
    LogCall(kName, "QueryBypass", std::move(fields));
    return status;
  }

  bool bypass_ = false;
  EFI_STATUS status_ = EFI_SUCCESS;
  POLICY_CONFIRM_BYPASS_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, PolicyConfirmBypassFake);

} // namespace emu::fakes
