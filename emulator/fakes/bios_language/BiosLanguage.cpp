// Component "bios-language": the BIOS language protocol (gBiosLanguageProtocolGuid).
//
// Scenario "bios-language": {"install": "early" | "late" | "absent", "index": n (0-based,
// default 0), "status": <status>}.  GetCurrentLanguageIndex(*Index) stores the index; NULL
// Index is EFI_INVALID_PARAMETER; with "status" the call returns that status and writes
// nothing.  Every call is a "call" event {member: "GetCurrentLanguageIndex", index, status}.
// No persistent state.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/BiosLanguage.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "bios-language";

class BiosLanguageFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gBiosLanguageProtocolGuid, "gBiosLanguageProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("index")) {
      uint64_t index = scenario::Number(section.at("index"), "bios-language.index");
      if (index > 0xFF) {
        throw std::invalid_argument("bios-language.index: 0..255");
      }
      index_ = static_cast<UINT8>(index);
    }
    if (section.contains("status")) {
      failure_ = scenario::Status(section.at("status"), "bios-language.status");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gBiosLanguageProtocolGuid, &protocol_);
  }

private:
  static EFI_STATUS EFIAPI GetCurrentLanguageIndex(UINT8 *index) {
    auto &self = *static_cast<BiosLanguageFake *>(Boot::Current().FindComponent(kName));
    EFI_STATUS status =
        index == nullptr ? EFI_INVALID_PARAMETER : self.failure_.value_or(EFI_SUCCESS);
    if (status == EFI_SUCCESS) {
      *index = self.index_;
    }
    LogCall(kName, "GetCurrentLanguageIndex", {{"index", self.index_}, {"status", status}});
    return status;
  }

  UINT8 index_ = 0;
  std::optional<EFI_STATUS> failure_;
  BIOS_LANGUAGE_PROTOCOL protocol_{GetCurrentLanguageIndex};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, BiosLanguageFake);

} // namespace emu::fakes
