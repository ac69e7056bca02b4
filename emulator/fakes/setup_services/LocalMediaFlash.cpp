// Component "local-media-flash": the platform's firmware update from local media
// (gLocalMediaFlashProtocolGuid).  Member 0 looks for an update image on the local media the
// scenario describes and answers with its status: EFI_NOT_FOUND when there is no medium with an
// image (the default: the sample notebook has none plugged in), EFI_SUCCESS when an image is
// there and was applied (counted in the persistent state, "updates").  Every call is a "call"
// event {member: "UpdateFromLocalMedia", status}.
//
// Scenario "local-media-flash": {"install": "early" | "late" | "absent", "image": bool,
// "status": <status> (overrides the answer)}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/LocalMediaFlash.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "local-media-flash";

class LocalMediaFlashFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gLocalMediaFlashProtocolGuid, "gLocalMediaFlashProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("image")) {
      status_ = scenario::Flag(section.at("image"), "local-media-flash.image") ? EFI_SUCCESS
                                                                               : EFI_NOT_FOUND;
    }
    if (section.contains("status")) {
      status_ = scenario::Status(section.at("status"), "local-media-flash.status");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gLocalMediaFlashProtocolGuid, &protocol_);
  }

private:
  static EFI_STATUS EFIAPI Update() {
    Boot &boot = Boot::Current();
    auto &self = *static_cast<LocalMediaFlashFake *>(boot.FindComponent(kName));
    if (self.status_ == EFI_SUCCESS) {
      nlohmann::json &state = boot.PersistentState(kName);
      if (!state.is_object()) {
        state = nlohmann::json::object();
      }
      state["updates"] = state.value("updates", 0) + 1;
    }
    LogCall(kName, "UpdateFromLocalMedia",
            {{"status", self.status_ == EFI_SUCCESS     ? "ok"
                        : self.status_ == EFI_NOT_FOUND ? "not-found"
                                                        : "failed"}});
    return self.status_;
  }

  EFI_STATUS status_ = EFI_NOT_FOUND;
  LOCAL_MEDIA_FLASH_PROTOCOL protocol_{&Update};
};

} // namespace

EMU_REGISTER_COMPONENT("local-media-flash", LocalMediaFlashFake);

} // namespace emu::fakes
