// Component "sensor-reset-prepare": the protocol called right before a sensor reset command.
// Scenario "sensor-reset-prepare": {"install": "early" | "late" | "absent"}.  No state.
// Event: call {member: "PrepareReset"}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/FingerprintSensor.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "sensor-reset-prepare";

class SensorResetPrepareFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gSensorResetPrepareProtocolGuid, "gSensorResetPrepareProtocolGuid");
    RegisterGuidName(gSensorResetPendingProtocolGuid, "gSensorResetPendingProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gSensorResetPrepareProtocolGuid, &protocol_);
  }

private:
  static EFI_STATUS EFIAPI PrepareReset() {
    LogCall(kName, "PrepareReset");
    return EFI_SUCCESS;
  }

  SENSOR_RESET_PREPARE_PROTOCOL protocol_{&PrepareReset};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, SensorResetPrepareFake);

} // namespace emu::fakes
