// Component "system-info-string": the platform's provider of the system-information strings
// (gSystemInfoStringProtocolGuid).  See README.md beside this file.
#include "emulator/common/HostText.h"
#include "emulator/fakes/Unexpected.h"
#include "emulator/hii/HiiComponent.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/ConfigForms.h>
#include <Platform/Protocol/SystemInfoString.h>

#include <map>
#include <sstream>

namespace emu::fakes {

namespace {

constexpr char kName[] = "system-info-string";
// Longest text taken from a caller (characters); a longer one is refused, not read on.
constexpr std::size_t kMaxText = 4096;

class SystemInfoStringFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    boot_ = &boot;
    RegisterGuidName(gSystemInfoStringProtocolGuid, "gSystemInfoStringProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("fail")) {
      failure_ = scenario::Status(section.at("fail"), "system-info-string.fail");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gSystemInfoStringProtocolGuid, &protocol_);
  }

  // The last text set for each slot in this boot.
  std::map<UINTN, std::u16string> texts;

private:
  static EFI_STATUS EFIAPI SetInfoString(UINTN slot, CHAR16 *text) {
    try {
      auto &self = *static_cast<SystemInfoStringFake *>(Boot::Current().FindComponent(kName));
      return self.Set(slot, text);
    } catch (...) {
      // Never unwind into firmware frames.
      return EFI_DEVICE_ERROR;
    }
  }

  EFI_STATUS Set(UINTN slot, const CHAR16 *text) {
    nlohmann::json fields = {{"slot", slot}};
    EFI_STATUS status = EFI_SUCCESS;
    std::u16string value;
    if (text == nullptr) {
      status = EFI_INVALID_PARAMETER;
    } else {
      std::size_t length = 0;
      while (length <= kMaxText && text[length] != 0) {
        ++length;
      }
      if (length > kMaxText) {
        status = EFI_INVALID_PARAMETER;
      } else {
        value.assign(text, length);
        fields["text"] = hosttext::Ucs2ToUtf8(value);
      }
    }
    if (status == EFI_SUCCESS && failure_) {
      status = *failure_;
    }
    if (status == EFI_SUCCESS) {
      status = Publish(slot, value, fields);
    }
    if (status == EFI_SUCCESS) {
      texts[slot] = value;
    }
    fields["status"] = status;
    LogCall(kName, "SetInfoString", std::move(fields));
    return status;
  }

  // Sets the slot's string in every language of its package list, as the platform's provider
  // does: the slot is resolved through the setup forms driver's string-slot protocol.
  EFI_STATUS Publish(UINTN slot, const std::u16string &value, nlohmann::json &fields) {
    auto *slots = static_cast<CONFIG_FORMS_STRING_SLOT_PROTOCOL *>(
        boot_->LocateProtocol(gConfigFormsStringSlotProtocolGuid));
    auto *hii = dynamic_cast<hii::HiiService *>(boot_->FindComponent("hii"));
    if (slots == nullptr || hii == nullptr || slot > 0xFFFFFFFFu) {
      return EFI_NOT_FOUND;
    }
    EFI_HII_HANDLE handle = nullptr;
    EFI_STRING_ID id = 0;
    EFI_STATUS status = slots->GetStringSlot(static_cast<UINT32>(slot), &handle, &id);
    if (status != EFI_SUCCESS) {
      return status;
    }
    fields["string-id"] = id;
    std::string languages;
    status = hii->Db().Languages(handle, languages);
    if (status != EFI_SUCCESS) {
      return status;
    }
    std::istringstream list(languages);
    std::string language;
    bool any = false;
    while (std::getline(list, language, ';')) {
      if (hii->Db().SetString(handle, language, id, value) == EFI_SUCCESS) {
        any = true;
      }
    }
    return any ? EFI_SUCCESS : EFI_NOT_FOUND;
  }

  Boot *boot_ = nullptr;
  std::optional<EFI_STATUS> failure_;
  SYSTEM_INFO_STRING_PROTOCOL protocol_{SetInfoString};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, SystemInfoStringFake);

} // namespace emu::fakes
