// Component "fingerprint-sensor": the fingerprint sensor service.  Scenario keys, state and
// events are in README.md beside this file.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/FingerprintSensor.h>

namespace emu::fakes {

namespace {

// Plays a sensor service that firmware launches as an app and that then publishes a reset
// protocol. Attach reads the scenario and the stored state, registers the app and adds phase
// hooks. By default the protocol appears once the service has been started and the sensor has been
// enumerated, in whichever order those happen. The flags started_, enumerated_ and installed_
// carry that progress between Start, the hooks and Install. Resets that succeed are counted in the
// persistent state.
constexpr char kName[] = "fingerprint-sensor";

class FingerprintSensorFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    boot_ = &boot;
    RegisterGuidName(gFingerprintSensorProtocolGuid, "gFingerprintSensorProtocolGuid");
    RegisterGuidName(gFingerprintServiceFileGuid, "gFingerprintServiceFileGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    nlohmann::json &state = boot.PersistentState(kName);
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    // SendReset reads this key with at(), which throws when it is missing, so the count has to
    // exist before the protocol can be called.
    if (!state.contains("resets")) {
      state["resets"] = 0;
    }
    (void)scenario::Number(state.at("resets"), "fingerprint-sensor state resets");

    std::string service = "file";
    if (const nlohmann::json *v = scenario::Lookup(section, state, "service")) {
      service = v->is_string() ? v->get<std::string>() : "";
      if (service != "file" && service != "present" && service != "absent") {
        throw std::invalid_argument(
            "fingerprint-sensor.service: \"file\", \"present\" or \"absent\", got " + v->dump());
      }
    }
    if (section.contains("install")) {
      const nlohmann::json &v = section.at("install");
      if (v == "at-start") {
        installAtStart_ = true;
      } else if (v != "late") {
        throw std::invalid_argument("fingerprint-sensor.install: \"late\" or \"at-start\", got " +
                                    v.dump());
      }
    }
    if (section.contains("status")) {
      resetStatus_ = scenario::Status(section.at("status"), "fingerprint-sensor.status");
    }

    FillUnexpected<kName, 0>(protocol_.Reserved0);
    protocol_.SendReset = &SendReset;

    // Leaves before the app and the hooks are registered, so neither Start nor Install can run in
    // this boot.
    if (service == "absent") {
      return;
    }
    boot.RegisterFirmwareApp(gFingerprintServiceFileGuid, "FingerprintSensorService",
                             [this](EFI_HANDLE, EFI_SYSTEM_TABLE *) { return Start(); });
    if (service == "present") {
      // Started by the platform before any module: the sensor answered at once.
      started_ = true;
      // With started_ already set, a later launch of the app gets EFI_ALREADY_STARTED.
      boot.OnPhase(Phase::EarlyComponents, [this](Boot &b) { Install(b); });
    }
    // The sensor is enumerated after module dispatch; a service started before then installs
    // its protocol at that moment.
    boot.OnPhase(Phase::EarlyComponents, [this](Boot &b) {
      // Added from inside an earlier phase, this hook comes after the LateComponents hooks that
      // were added during attach.
      b.OnPhase(Phase::LateComponents, [this](Boot &bb) {
        enumerated_ = true;
        if (started_) {
          Install(bb);
        }
      });
    });
  }

private:
  static FingerprintSensorFake &Self() {
    return *static_cast<FingerprintSensorFake *>(Boot::Current().FindComponent(kName));
  }

  EFI_STATUS Start() {
    if (started_) {
      LogCall(kName, "Start", {{"status", "already-started"}});
      return EFI_ALREADY_STARTED;
    }
    started_ = true;
    LogCall(kName, "Start", {{"status", "success"}});
    // A default start before enumeration only sets started_, and the late hook installs; a start
    // after enumeration installs here at once.
    if (installAtStart_ || enumerated_) {
      Install(*boot_);
    }
    return EFI_SUCCESS;
  }

  void Install(Boot &boot) {
    // In "present" mode both the early and the late hook get here, so the flag keeps the second
    // pass from installing again.
    if (!installed_) {
      installed_ = true;
      boot.InstallProtocol(gFingerprintSensorProtocolGuid, &protocol_);
    }
  }

  // The protocol passes no context, so the instance is found through the current boot. A null
  // Command is logged as null and not refused.
  static EFI_STATUS EFIAPI SendReset(UINT16 *Command, UINTN Arg1, UINTN Arg2) {
    FingerprintSensorFake &self = Self();
    nlohmann::json fields = {{"arg1", Arg1}, {"arg2", Arg2}};
    fields["command"] = Command != nullptr ? nlohmann::json(*Command) : nlohmann::json(nullptr);
    // A configured failure is logged and returned without touching the count.
    if (self.resetStatus_ != EFI_SUCCESS) {
      fields["status"] = self.resetStatus_;
      LogCall(kName, "SendReset", std::move(fields));
      return self.resetStatus_;
    }
    nlohmann::json &state = self.boot_->PersistentState(kName);
    // Read from the state on each call: a stored 4 becomes 5, which is both saved and logged.
    uint64_t resets = scenario::Number(state.at("resets"), "fingerprint-sensor state resets") + 1;
    state["resets"] = resets;
    fields["resets"] = resets;
    LogCall(kName, "SendReset", std::move(fields));
    return EFI_SUCCESS;
  }

  Boot *boot_ = nullptr;
  bool installAtStart_ = false;
  bool started_ = false;
  bool enumerated_ = false;
  bool installed_ = false;
  EFI_STATUS resetStatus_ = EFI_SUCCESS;
  FINGERPRINT_SENSOR_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, FingerprintSensorFake);

} // namespace emu::fakes
