// Component "glenvault-policy-smm": the platform's SMM handler of gSmmGlenvaultPolicyGuid, which
// keeps the requested value of each of the four integrity policies.
//
// Payload GLENVAULT_POLICY_MESSAGE {UINT32 Type, UINT8 Value, 3 reserved, EFI_STATUS Status}:
//   even Type (2 x policy): Value = the requested value, Status EFI_SUCCESS; EFI_NOT_FOUND (Value
//     untouched) for a policy that was never requested;
//   odd Type (2 x policy + 1): the requested value = Value, Status EFI_SUCCESS;
//   Type above 7, or a payload shorter than 16 bytes: EFI_INVALID_PARAMETER.
// The requested values persist across resets (state {"requested": {"ManualRecovery": 1, ...}};
// a policy never requested is absent).  Every message is a "call" event {member: "Read" |
// "Write", type, policy, value, status}.
//
// Scenario "glenvault-policy-smm":
//   "silent": true          no handler is registered: the message goes unanswered and the sender
//                           sees its preset EFI_NOT_FOUND
//   "requested": {...}      requested values set at boot start (over the stored ones; null
//                           forgets one)
//   "fail": {"Read" | "Write": <status>}   that kind of message answers the status, no effect
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"
#include "emulator/services/Smm.h"

#include <Platform/Protocol/GlenvaultPolicyStore.h>
#include <Platform/SmmMessages.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace emu::fakes {

namespace {

constexpr char kName[] = "glenvault-policy-smm";

// In GLENVAULT_POLICY numbering.
constexpr const char *kPolicies[] = {"AggressiveMode", "SecureBiosUpdate", "ManualRecovery",
                                     "RuntimeBootBlockScan"};

class GlenvaultPolicySmm : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    boot_ = &boot;
    RegisterGuidName(gSmmGlenvaultPolicyGuid, "gSmmGlenvaultPolicyGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    const nlohmann::json &state = boot.PersistentState(kName);
    for (const nlohmann::json *source :
         {&scenario::Section(state, "requested"), &scenario::Section(section, "requested")}) {
      if (!source->is_object()) {
        throw std::invalid_argument(std::string(kName) + ".requested: an object of policy: value");
      }
      for (auto it = source->begin(); it != source->end(); ++it) {
        auto found = std::find(std::begin(kPolicies), std::end(kPolicies), it.key());
        if (found == std::end(kPolicies)) {
          throw std::invalid_argument(std::string(kName) + ".requested: unknown policy " +
                                      it.key());
        }
        auto &slot = requested_[found - std::begin(kPolicies)];
        if (it.value().is_null()) {
          slot.reset();
        } else {
          slot =
              static_cast<uint8_t>(scenario::Number(it.value(), std::string(kName) + ".requested"));
        }
      }
    }
    Save();
    const nlohmann::json &fail = scenario::Section(section, "fail");
    if (!fail.is_object()) {
      throw std::invalid_argument(std::string(kName) + ".fail: an object of Read|Write: status");
    }
    for (auto it = fail.begin(); it != fail.end(); ++it) {
      if (it.key() != "Read" && it.key() != "Write") {
        throw std::invalid_argument(std::string(kName) + ".fail: Read or Write, not " + it.key());
      }
      failures_[it.key()] = scenario::Status(it.value(), std::string(kName) + ".fail");
    }
    bool silent = false;
    if (section.is_object() && section.contains("silent")) {
      silent = scenario::Flag(section.at("silent"), std::string(kName) + ".silent");
    }
    if (!silent) {
      smm::RegisterHandler(boot, gSmmGlenvaultPolicyGuid,
                           [this](std::span<uint8_t> payload) { return Handle(payload); });
    }
  }

private:
  EFI_STATUS Handle(std::span<uint8_t> payload) {
    if (payload.size() < sizeof(GLENVAULT_POLICY_MESSAGE)) {
      LogCall(kName, "Message", {{"size", payload.size()}, {"status", EFI_INVALID_PARAMETER}});
      return EFI_INVALID_PARAMETER;
    }
    GLENVAULT_POLICY_MESSAGE m;
    std::memcpy(&m, payload.data(), sizeof m);
    const bool write = (m.Type & 1) != 0;
    nlohmann::json fields = {{"type", m.Type}};
    if (m.Type > GLENVAULT_POLICY_MAX_TYPE) {
      m.Status = EFI_INVALID_PARAMETER;
    } else {
      const UINT32 policy = m.Type / 2;
      fields["policy"] = kPolicies[policy];
      auto failure = failures_.find(write ? "Write" : "Read");
      if (failure != failures_.end()) {
        m.Status = failure->second;
      } else if (write) {
        requested_[policy] = m.Value;
        Save();
        m.Status = EFI_SUCCESS;
      } else if (requested_[policy]) {
        m.Value = *requested_[policy];
        m.Status = EFI_SUCCESS;
      } else {
        m.Status = EFI_NOT_FOUND;
      }
      if (write || m.Status == EFI_SUCCESS) {
        fields["value"] = m.Value;
      }
    }
    fields["status"] = m.Status;
    std::memcpy(payload.data(), &m, sizeof m);
    LogCall(kName, write ? "Write" : "Read", std::move(fields));
    return EFI_SUCCESS;
  }

  void Save() {
    nlohmann::json &state = boot_->PersistentState(kName);
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    nlohmann::json requested = nlohmann::json::object();
    for (int i = 0; i < GlenvaultPolicyCount; ++i) {
      if (requested_[i]) {
        requested[kPolicies[i]] = *requested_[i];
      }
    }
    state["requested"] = requested;
  }

  Boot *boot_ = nullptr;
  std::optional<uint8_t> requested_[GlenvaultPolicyCount];
  std::map<std::string, EFI_STATUS> failures_;
};

} // namespace

EMU_REGISTER_COMPONENT(kName, GlenvaultPolicySmm);

} // namespace emu::fakes
