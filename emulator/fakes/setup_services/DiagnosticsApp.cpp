// Component "diagnostics-app": the platform's hardware diagnostics application, a firmware file
// (AF8898C9-9B92-4556-8318-E425C9DE0A65) of the flash image that LoadImage finds through a
// firmware-file node.  When started it records that it ran, with the display mode it found, as
// a "call" event {component: "diagnostics-app", member: "run", display: "<w>x<h>" | null,
// status}, counts the run in its persistent state ("runs") and returns.
//
// Scenario "diagnostics-app": {"present": false} leaves the file out of the flash image (LoadImage
// finds nothing); "status": the status the application exits with (default success).
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/DiagnosticsApp.h>

#include <optional>

namespace emu::fakes {

std::optional<std::pair<uint32_t, uint32_t>> CurrentGraphicsMode(Boot &boot);

namespace {

constexpr char kName[] = "diagnostics-app";

class DiagnosticsAppFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gDiagnosticsAppFileGuid, "gDiagnosticsAppFileGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("status")) {
      status_ = scenario::Status(section.at("status"), "diagnostics-app.status");
    }
    if (section.contains("present") &&
        !scenario::Flag(section.at("present"), "diagnostics-app.present")) {
      return;
    }
    boot.RegisterFirmwareApp(gDiagnosticsAppFileGuid, "Diagnostics",
                             [this](EFI_HANDLE, EFI_SYSTEM_TABLE *) { return Run(); });
  }

private:
  EFI_STATUS Run() {
    Boot &boot = Boot::Current();
    nlohmann::json &state = boot.PersistentState(kName);
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    state["runs"] = state.value("runs", 0) + 1;
    nlohmann::json display = nullptr;
    if (auto mode = CurrentGraphicsMode(boot)) {
      display = std::to_string(mode->first) + "x" + std::to_string(mode->second);
    }
    LogCall(kName, "run",
            {{"display", display}, {"status", status_ == EFI_SUCCESS ? "ok" : "failed"}});
    return status_;
  }

  EFI_STATUS status_ = EFI_SUCCESS;
};

} // namespace

EMU_REGISTER_COMPONENT("diagnostics-app", DiagnosticsAppFake);

} // namespace emu::fakes
