// Component "glenvault-service": the integrity feature's own service.
//
// Scenario "glenvault-service":
//   "install": "early" | "late" | "absent"                      (default early)
//   "policies": {"AggressiveMode": 0, "SecureBiosUpdate": 0, "ManualRecovery": 0,
//                "RuntimeBootBlockScan": 0}                     effective policies at boot start
//   "update-gate": true                                         GetPolicyUpdateGate's *Open
//   "facts": {"IsFeatureActive": true, "IsControllerHealthy": true,
//             "SpiRecoveredFromController": false, "GbeRegionMismatch": false,
//             "DescriptorRecovered": false, "ControllerFlashFailed": false,
//             "ControllerFlashRecovered": false, "ControllerSettingsDefaulted": false}
//   "fail": {"<member name>": <status>}                         a getter or setter that fails
// "policies" and "update-gate" fall back to the persistent state.  The effective policies are
// persistent: a setter's value is stored and read back at the next boot.  "facts" are merged
// fact by fact over the stored ones; stored recovery facts hold for one boot (see LoadFacts).
//
// Getters hand out a one-byte pool buffer (the caller frees it; a missing free shows as a leak).
// Every member call is a "call" event; the six unused members record "unexpected-call".
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/GlenvaultService.h>

#include <algorithm>
#include <map>

namespace emu::fakes {

namespace {

constexpr char kName[] = "glenvault-service";

constexpr const char *kPolicies[] = {"AggressiveMode", "SecureBiosUpdate", "ManualRecovery",
                                     "RuntimeBootBlockScan"};
// All off, as the sample notebook's setup page ("QX_GlenvaultSetup" all zero) requests them, so
// the first setup save finds nothing to confirm that the user did not change.
constexpr uint8_t kDefaultPolicies[] = {0, 0, 0, 0};

constexpr const char *kFacts[] = {
    "IsFeatureActive",          "IsControllerHealthy",        "SpiRecoveredFromController",
    "GbeRegionMismatch",        "DescriptorRecovered",        "ControllerFlashFailed",
    "ControllerFlashRecovered", "ControllerSettingsDefaulted"};

class GlenvaultServiceFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override;

private:
  static GlenvaultServiceFake &Self() {
    return *static_cast<GlenvaultServiceFake *>(Boot::Current().FindComponent(kName));
  }

  std::optional<EFI_STATUS> Failure(const std::string &member) const {
    auto it = failures_.find(member);
    if (it == failures_.end()) {
      return std::nullopt;
    }
    return it->second;
  }

  template <int Policy>
  static EFI_STATUS EFIAPI GetPolicy(UINT8 **value) {
    GlenvaultServiceFake &self = Self();
    const std::string member = std::string("Get") + kPolicies[Policy];
    EFI_STATUS status = EFI_SUCCESS;
    if (value == nullptr) {
      status = EFI_INVALID_PARAMETER;
    } else if (auto failure = self.Failure(member)) {
      status = *failure;
    } else {
      auto *buffer = static_cast<UINT8 *>(self.boot_->AllocatePool(1));
      *buffer = self.policies_[Policy];
      *value = buffer;
    }
    nlohmann::json fields = {{"status", status}};
    if (status == EFI_SUCCESS) {
      fields["value"] = self.policies_[Policy];
    }
    LogCall(kName, member.c_str(), std::move(fields));
    return status;
  }

  template <int Policy>
  static EFI_STATUS EFIAPI SetPolicy(UINT8 *value) {
    GlenvaultServiceFake &self = Self();
    const std::string member = std::string("Set") + kPolicies[Policy];
    EFI_STATUS status = EFI_SUCCESS;
    if (value == nullptr) {
      status = EFI_INVALID_PARAMETER;
    } else if (auto failure = self.Failure(member)) {
      status = *failure;
    } else {
      self.policies_[Policy] = *value;
      self.SavePolicies();
    }
    nlohmann::json fields = {{"status", status}};
    if (value != nullptr) {
      fields["value"] = *value;
    }
    LogCall(kName, member.c_str(), std::move(fields));
    return status;
  }

  static EFI_STATUS EFIAPI GetPolicyUpdateGate(BOOLEAN *open) {
    GlenvaultServiceFake &self = Self();
    EFI_STATUS status = EFI_SUCCESS;
    if (open == nullptr) {
      status = EFI_INVALID_PARAMETER;
    } else if (auto failure = self.Failure("GetPolicyUpdateGate")) {
      status = *failure;
    } else {
      *open = self.gateOpen_ ? TRUE : FALSE;
    }
    nlohmann::json fields = {{"status", status}};
    if (status == EFI_SUCCESS) {
      fields["open"] = self.gateOpen_;
    }
    LogCall(kName, "GetPolicyUpdateGate", std::move(fields));
    return status;
  }

  template <int Fact>
  static BOOLEAN EFIAPI Query() {
    GlenvaultServiceFake &self = Self();
    bool result = self.facts_[Fact];
    LogCall(kName, kFacts[Fact], {{"result", result}});
    return result ? TRUE : FALSE;
  }

  // The facts of this boot: the defaults, then the stored facts, then the scenario's, each fact
  // on its own.  The two health facts (IsFeatureActive, IsControllerHealthy) describe the part
  // and stay stored; the six recovery facts describe one recovery, so stored ones (fwemu events
  // set) hold for the next boot only and are removed from the state once read.  Scenario facts
  // hold for their boot and are not stored.
  void LoadFacts(Boot &boot, const nlohmann::json &section) {
    nlohmann::json &state = boot.PersistentState(kName);
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    auto apply = [this](const nlohmann::json &facts, const std::string &what) {
      if (!facts.is_object()) {
        throw std::invalid_argument(what + ": an object of fact: true/false");
      }
      for (auto it = facts.begin(); it != facts.end(); ++it) {
        auto found = std::find(std::begin(kFacts), std::end(kFacts), it.key());
        if (found == std::end(kFacts)) {
          throw std::invalid_argument(what + ": unknown fact " + it.key());
        }
        facts_[found - std::begin(kFacts)] = scenario::Flag(it.value(), what);
      }
    };
    apply(scenario::Section(state, "facts"), "glenvault-service state facts");
    apply(scenario::Section(section, "facts"), "glenvault-service.facts");
    if (state.contains("facts") && state.at("facts").is_object()) {
      nlohmann::json kept = nlohmann::json::object();
      for (const char *health : {kFacts[0], kFacts[1]}) {
        if (state.at("facts").contains(health)) {
          kept[health] = state.at("facts").at(health);
        }
      }
      state["facts"] = kept;
    }
  }

  void SavePolicies() {
    nlohmann::json &state = boot_->PersistentState(kName);
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    nlohmann::json policies = nlohmann::json::object();
    for (int i = 0; i < 4; ++i) {
      policies[kPolicies[i]] = policies_[i];
    }
    state["policies"] = policies;
  }

  Boot *boot_ = nullptr;
  uint8_t policies_[4] = {};
  bool gateOpen_ = true;
  bool facts_[8] = {true, true, false, false, false, false, false, false};
  std::map<std::string, EFI_STATUS> failures_;
  GLENVAULT_SERVICE_PROTOCOL protocol_{};
};

void GlenvaultServiceFake::Attach(Boot &boot) {
  boot_ = &boot;
  RegisterGuidName(gGlenvaultServiceProtocolGuid, "gGlenvaultServiceProtocolGuid");
  const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
  const nlohmann::json &state = boot.PersistentState(kName);

  std::copy(std::begin(kDefaultPolicies), std::end(kDefaultPolicies), policies_);
  // Stored policies first, then the scenario's on top.
  for (const nlohmann::json *source :
       {&scenario::Section(state, "policies"), &scenario::Section(section, "policies")}) {
    if (!source->is_object()) {
      throw std::invalid_argument("glenvault-service.policies: an object of policy: value");
    }
    for (auto it = source->begin(); it != source->end(); ++it) {
      auto found = std::find(std::begin(kPolicies), std::end(kPolicies), it.key());
      if (found == std::end(kPolicies)) {
        throw std::invalid_argument("glenvault-service.policies: unknown policy " + it.key());
      }
      policies_[found - std::begin(kPolicies)] =
          static_cast<uint8_t>(scenario::Number(it.value(), "glenvault-service.policies"));
    }
  }
  SavePolicies();
  if (const nlohmann::json *v = scenario::Lookup(section, state, "update-gate")) {
    gateOpen_ = scenario::Flag(*v, "glenvault-service.update-gate");
  }
  LoadFacts(boot, section);
  const nlohmann::json &fail = scenario::Section(section, "fail");
  if (!fail.is_object()) {
    throw std::invalid_argument("glenvault-service.fail: an object of member: status");
  }
  for (auto it = fail.begin(); it != fail.end(); ++it) {
    failures_[it.key()] = scenario::Status(it.value(), "glenvault-service.fail");
  }

  protocol_.GetAggressiveMode = GetPolicy<0>;
  protocol_.SetAggressiveMode = SetPolicy<0>;
  protocol_.GetSecureBiosUpdate = GetPolicy<1>;
  protocol_.SetSecureBiosUpdate = SetPolicy<1>;
  protocol_.GetManualRecovery = GetPolicy<2>;
  protocol_.SetManualRecovery = SetPolicy<2>;
  protocol_.GetRuntimeBootBlockScan = GetPolicy<3>;
  protocol_.SetRuntimeBootBlockScan = SetPolicy<3>;
  protocol_.GetPolicyUpdateGate = GetPolicyUpdateGate;
  FillUnexpected<kName, 9>(protocol_.Reserved9);
  protocol_.IsFeatureActive = Query<0>;
  FillUnexpected<kName, 11>(protocol_.Reserved11);
  protocol_.SpiRecoveredFromController = Query<2>;
  protocol_.GbeRegionMismatch = Query<3>;
  FillUnexpected<kName, 14>(protocol_.Reserved14);
  protocol_.DescriptorRecovered = Query<4>;
  protocol_.ControllerFlashFailed = Query<5>;
  protocol_.ControllerFlashRecovered = Query<6>;
  protocol_.ControllerSettingsDefaulted = Query<7>;
  FillUnexpected<kName, 20>(protocol_.Reserved20);
  protocol_.IsControllerHealthy = Query<1>;

  scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                      gGlenvaultServiceProtocolGuid, &protocol_);
}

} // namespace

EMU_REGISTER_COMPONENT(kName, GlenvaultServiceFake);

} // namespace emu::fakes
