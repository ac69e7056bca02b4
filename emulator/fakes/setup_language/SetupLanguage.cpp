// Component "setup-language": the platform's language setting behind "Select Language" (question
// 12291, "QX_SetupLanguage" byte 0).  Scenario keys, events and the language table are in
// README.md beside this file.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/SetupApplyNotify.h>
#include <Platform/Protocol/SetupCallbackRegistry.h>
#include <Uefi/Guid/GlobalVariable.h>
#include <Uefi/Hii/HiiConfigAccess.h>

#include <optional>
#include <string>

namespace emu::fakes {

namespace {

constexpr char kName[] = "setup-language";
constexpr UINT16 kSelectLanguage = 12291;
constexpr UINT32 kPlatformLangAttributes =
    EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;

// The one-of's option values, in the order of the form: value n selects kByValue[n].
constexpr const char *kByValue[] = {"en-US", "de-DE", "es-ES", "it-IT", "fr-FR",
                                    "ja-JA", "pt-PT", "da-DA", "sv-SV", "nl-BE",
                                    "no-NO", "fi-FI", "zh-CN", "zh-TW", "ru-RU"};

class SetupLanguageFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gSetupApplyNotifyProtocolGuid, "gSetupApplyNotifyProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    scenario::Presence presence =
        scenario::InstallPresence(section, scenario::Presence::Early, kName);
    if (presence == scenario::Presence::Late) {
      throw std::invalid_argument("setup-language.install: \"early\" or \"absent\"");
    }
    if (presence == scenario::Presence::Absent) {
      return;
    }
    // The registry is another component, installed early or late: register with it when it
    // appears, and listen for setup's changes being applied.
    EFI_BOOT_SERVICES *bs = boot.BootServices();
    if (bs->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, &OnRegistry, nullptr, &registryEvent_) ==
        EFI_SUCCESS) {
      bs->RegisterProtocolNotify(&gSetupCallbackRegistryProtocolGuid, registryEvent_,
                                 &registryRegistration_);
    }
    if (bs->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, &OnApply, nullptr, &applyEvent_) ==
        EFI_SUCCESS) {
      bs->RegisterProtocolNotify(&gSetupApplyNotifyProtocolGuid, applyEvent_, &applyRegistration_);
    }
  }

private:
  static SetupLanguageFake &Self() {
    return *static_cast<SetupLanguageFake *>(Boot::Current().FindComponent(kName));
  }

  static VOID EFIAPI OnRegistry(EFI_EVENT event, VOID *) {
    Boot &boot = Boot::Current();
    auto *registry = static_cast<SETUP_CALLBACK_REGISTRY_PROTOCOL *>(
        boot.LocateProtocol(gSetupCallbackRegistryProtocolGuid));
    if (registry == nullptr) {
      return;
    }
    boot.BootServices()->CloseEvent(event);
    registry->RegisterHandler(kSelectLanguage, &SelectLanguage);
  }

  // The handler: a CHANGED call records the chosen language; it takes effect when setup's
  // changes are applied (a session that is left without saving changes nothing).
  static EFI_STATUS EFIAPI SelectLanguage(SETUP_CALLBACK_CONTEXT *context) {
    if (context == nullptr || context->QuestionId != kSelectLanguage) {
      return EFI_INVALID_PARAMETER;
    }
    nlohmann::json fields = {{"question", context->QuestionId}, {"action", context->Action}};
    if (context->Action != EFI_BROWSER_ACTION_CHANGED) {
      LogCall(kName, "SelectLanguage", std::move(fields));
      return EFI_SUCCESS;
    }
    UINT8 value = context->Value == nullptr ? 0xFF : *static_cast<const UINT8 *>(context->Value);
    fields["value"] = value;
    if (context->Value == nullptr || value >= std::size(kByValue)) {
      fields["status"] = "invalid-parameter";
      LogCall(kName, "SelectLanguage", std::move(fields));
      return EFI_INVALID_PARAMETER;
    }
    Self().chosen_ = kByValue[value];
    fields["language"] = kByValue[value];
    LogCall(kName, "SelectLanguage", std::move(fields));
    return EFI_SUCCESS;
  }

  static VOID EFIAPI OnApply(EFI_EVENT, VOID *) {
    SetupLanguageFake &self = Self();
    if (!self.chosen_) {
      return;
    }
    std::string tag = *self.chosen_;
    self.chosen_.reset();
    std::vector<UINT8> data(tag.begin(), tag.end());
    data.push_back(0);
    EFI_GUID guid = gEfiGlobalVariableGuid;
    EFI_STATUS status = Boot::Current().RuntimeServices()->SetVariable(
        const_cast<CHAR16 *>(reinterpret_cast<const CHAR16 *>(u"PlatformLang")), &guid,
        kPlatformLangAttributes, data.size(), data.data());
    Boot::Current().Log().Add(kName, {{"platform-lang", tag}, {"status", status}});
  }

  std::optional<std::string> chosen_;
  EFI_EVENT registryEvent_ = nullptr;
  VOID *registryRegistration_ = nullptr;
  EFI_EVENT applyEvent_ = nullptr;
  VOID *applyRegistration_ = nullptr;
};

} // namespace

EMU_REGISTER_COMPONENT(kName, SetupLanguageFake);

} // namespace emu::fakes
