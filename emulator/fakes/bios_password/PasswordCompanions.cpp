// The password service's companions on the platform:
//
// - "credential-policy" (gCredentialPolicyProtocolGuid): slot 8 Authenticate(Mode) runs the
//   remote-administration check.  Its answer is the scenario's "result" (default success), or
//   the next of "results" (a list consumed in order, then "result").  A success is remembered for
//   the boot (the password service then lets the remote path change a password without the old
//   one).  Slots 0..7 are unexpected-call placeholders.
// - "password-change-notify" (gPasswordChangeNotifyProtocolGuid): slot 1 PasswordChanged(Name,
//   Set) is recorded; slot 0 is a placeholder.
// - "audio-alert" (gAudioAlertProtocolGuid): slot 0 FailureTone, slot 1 SuccessTone, recorded.
//
// Each takes "install" ("early", "late", "absent").  None keeps persistent state.
#include "emulator/fakes/Unexpected.h"
#include "emulator/fakes/bios_password/BiosPassword.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/AudioAlert.h>
#include <Platform/Protocol/CredentialPolicy.h>
#include <Platform/Protocol/PasswordChangeNotify.h>

#include <deque>

namespace emu::fakes::bios_password {

namespace {

constexpr char kPolicy[] = "credential-policy";
constexpr char kNotify[] = "password-change-notify";
constexpr char kAudio[] = "audio-alert";

std::string Ascii(const CHAR16 *s) {
  std::string out;
  for (std::size_t i = 0; s != nullptr && i < 256 && s[i] != 0; ++i) {
    out.push_back(s[i] < 0x80 ? static_cast<char>(s[i]) : '?');
  }
  return out;
}

class CredentialPolicyFake : public Component {
public:
  const char *Name() const override { return kPolicy; }
  void Attach(Boot &boot) override {
    RegisterGuidName(gCredentialPolicyProtocolGuid, "gCredentialPolicyProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kPolicy);
    if (section.contains("result")) {
      result_ = scenario::Status(section.at("result"), "credential-policy.result");
    }
    if (section.contains("results")) {
      if (!section.at("results").is_array()) {
        throw std::invalid_argument("credential-policy.results: expected a list of statuses");
      }
      for (const auto &r : section.at("results")) {
        results_.push_back(scenario::Status(r, "credential-policy.results"));
      }
    }
    FillUnexpected<kPolicy, 0>(protocol_.Reserved0);
    scenario::InstallAt(boot,
                        scenario::InstallPresence(section, scenario::Presence::Early, kPolicy),
                        gCredentialPolicyProtocolGuid, &protocol_);
  }
  bool authenticated = false;

private:
  static EFI_STATUS EFIAPI Authenticate(UINT8 Mode) {
    auto &s = *static_cast<CredentialPolicyFake *>(Boot::Current().FindComponent(kPolicy));
    EFI_STATUS status = s.result_;
    if (!s.results_.empty()) {
      status = s.results_.front();
      s.results_.pop_front();
    }
    if (Mode != 1) {
      status = EFI_INVALID_PARAMETER;
    }
    s.authenticated = s.authenticated || status == EFI_SUCCESS;
    LogCall(kPolicy, "Authenticate", {{"mode", Mode}, {"status", status}});
    return status;
  }

  EFI_STATUS result_ = EFI_SUCCESS;
  std::deque<EFI_STATUS> results_;
  CREDENTIAL_POLICY_PROTOCOL protocol_{{}, Authenticate};
};

class PasswordChangeNotifyFake : public Component {
public:
  const char *Name() const override { return kNotify; }
  void Attach(Boot &boot) override {
    RegisterGuidName(gPasswordChangeNotifyProtocolGuid, "gPasswordChangeNotifyProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kNotify);
    FillUnexpected<kNotify, 0>(protocol_.Reserved0);
    scenario::InstallAt(boot,
                        scenario::InstallPresence(section, scenario::Presence::Early, kNotify),
                        gPasswordChangeNotifyProtocolGuid, &protocol_);
  }

private:
  static VOID EFIAPI PasswordChanged(CHAR16 *Name, UINT8 Set) {
    LogCall(kNotify, "PasswordChanged", {{"name", Ascii(Name)}, {"set", Set}});
  }
  PASSWORD_CHANGE_NOTIFY_PROTOCOL protocol_{{}, PasswordChanged};
};

class AudioAlertFake : public Component {
public:
  const char *Name() const override { return kAudio; }
  void Attach(Boot &boot) override {
    RegisterGuidName(gAudioAlertProtocolGuid, "gAudioAlertProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kAudio);
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kAudio),
                        gAudioAlertProtocolGuid, &protocol_);
  }

private:
  static VOID EFIAPI FailureTone() { LogCall(kAudio, "FailureTone"); }
  static VOID EFIAPI SuccessTone() { LogCall(kAudio, "SuccessTone"); }
  AUDIO_ALERT_PROTOCOL protocol_{FailureTone, SuccessTone};
};

} // namespace

bool AdministratorAuthenticatedThisBoot(Boot &boot) {
  auto *p = dynamic_cast<CredentialPolicyFake *>(boot.FindComponent(kPolicy));
  return p != nullptr && p->authenticated;
}

EMU_REGISTER_COMPONENT("credential-policy", CredentialPolicyFake);
EMU_REGISTER_COMPONENT("password-change-notify", PasswordChangeNotifyFake);
EMU_REGISTER_COMPONENT("audio-alert", AudioAlertFake);

} // namespace emu::fakes::bios_password
