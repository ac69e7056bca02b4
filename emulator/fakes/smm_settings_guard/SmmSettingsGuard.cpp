// Component "smm-settings-guard": the SMM handler of gSmmSettingsGuardGuid, which the settings
// guard asks to act when the critical settings differ from their saved copy.
//
// Every request is a "call" event {member: "SettingsGuardRequest", value, size, status}; the
// number of requests ever handled is kept in the state ({"requests": n}).  Scenario
// "smm-settings-guard": {"status": <status>} is the handler's answer (default EFI_SUCCESS);
// {"install": "absent"} registers no handler.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"
#include "emulator/services/Smm.h"

#include <Platform/SmmMessages.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "smm-settings-guard";

class SmmSettingsGuardFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gSmmSettingsGuardGuid, "gSmmSettingsGuardGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    EFI_STATUS answer = EFI_SUCCESS;
    if (section.contains("status")) {
      answer = scenario::Status(section.at("status"), "smm-settings-guard.status");
    }
    if (scenario::InstallPresence(section, scenario::Presence::Early, kName) ==
        scenario::Presence::Absent) {
      return;
    }
    Boot *b = &boot;
    smm::RegisterHandler(boot, gSmmSettingsGuardGuid, [b, answer](std::span<uint8_t> payload) {
      nlohmann::json &state = b->PersistentState(kName);
      if (!state.is_object()) {
        state = nlohmann::json::object();
      }
      uint64_t count = state.contains("requests") && state.at("requests").is_number_unsigned()
                           ? state.at("requests").get<uint64_t>()
                           : 0;
      state["requests"] = count + 1;
      nlohmann::json fields = {{"size", payload.size()}, {"status", answer}};
      fields["value"] = payload.empty() ? nlohmann::json(nullptr) : nlohmann::json(payload[0]);
      LogCall(kName, "SettingsGuardRequest", std::move(fields));
      return answer;
    });
  }
};

} // namespace

EMU_REGISTER_COMPONENT(kName, SmmSettingsGuardFake);

} // namespace emu::fakes
