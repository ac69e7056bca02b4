// Component "admin-credential": whether BIOS administrator credentials are provisioned.
//
// Scenario "admin-credential": {"install": "early" | "late" | "absent", "provisioned": bool};
// "provisioned" falls back to the persistent state (default FALSE).  A scenario value is also
// stored, so a unit provisioned once stays provisioned at the next boot.  Every query is a
// "call" event {member: "IsProvisioned", result}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/AdminCredentialState.h>

namespace emu::fakes {

namespace {

class AdminCredentialFake : public Component {
public:
  const char *Name() const override { return "admin-credential"; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gAdminCredentialStateProtocolGuid, "gAdminCredentialStateProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), "admin-credential");
    nlohmann::json &state = boot.PersistentState("admin-credential");
    if (const nlohmann::json *v = scenario::Lookup(section, state, "provisioned")) {
      provisioned_ = scenario::Flag(*v, "admin-credential.provisioned");
    }
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    state["provisioned"] = provisioned_;
    scenario::InstallAt(
        boot, scenario::InstallPresence(section, scenario::Presence::Early, "admin-credential"),
        gAdminCredentialStateProtocolGuid, &protocol_);
  }

private:
  static BOOLEAN EFIAPI IsProvisioned() {
    auto *self =
        static_cast<AdminCredentialFake *>(Boot::Current().FindComponent("admin-credential"));
    LogCall("admin-credential", "IsProvisioned", {{"result", self->provisioned_}});
    return self->provisioned_ ? TRUE : FALSE;
  }

  bool provisioned_ = false;
  ADMIN_CREDENTIAL_STATE_PROTOCOL protocol_{IsProvisioned};
};

} // namespace

EMU_REGISTER_COMPONENT("admin-credential", AdminCredentialFake);

} // namespace emu::fakes
