// Component "recovery-prepare": RECOVERY_PREPARE_PROTOCOL, which readies the platform for a
// manual recovery of the critical settings the user asked for.
//
// Scenario "recovery-prepare": {"install": "early" | "late" | "absent", "status": <status>}
// (default: installed early, EFI_SUCCESS).  Every call is a "call" event {member:
// "PrepareRecovery", status}.  No persistent state.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/RecoveryPrepare.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "recovery-prepare";

class RecoveryPrepareFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gRecoveryPrepareProtocolGuid, "gRecoveryPrepareProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("status")) {
      status_ = scenario::Status(section.at("status"), "recovery-prepare.status");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gRecoveryPrepareProtocolGuid, &protocol_);
  }

private:
  static EFI_STATUS EFIAPI PrepareRecovery() {
    auto *self = static_cast<RecoveryPrepareFake *>(Boot::Current().FindComponent(kName));
    LogCall(kName, "PrepareRecovery", {{"status", self->status_}});
    return self->status_;
  }

  EFI_STATUS status_ = EFI_SUCCESS;
  RECOVERY_PREPARE_PROTOCOL protocol_{PrepareRecovery};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, RecoveryPrepareFake);

} // namespace emu::fakes
