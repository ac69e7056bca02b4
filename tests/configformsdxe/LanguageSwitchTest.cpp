// "Select Language" (question 12291) through the driver's Callback and the question registry to
// the platform's language setting (component setup-language): the choice becomes "PlatformLang"
// when setup's changes are applied, and only then.
#include "tests/configformsdxe/ConfigFormsFixture.h"

#include <Platform/Protocol/SetupApplyNotify.h>
#include <Uefi/Guid/GlobalVariable.h>

namespace configforms::test {
namespace {

class LanguageSwitch : public ConfigFormsTest {
protected:
  // A boot whose "PlatformLang" is English, as the notebook's is.
  void Boot(nlohmann::json scenario = nlohmann::json::object()) {
    scenario["variables"] = {{{"name", "PlatformLang"},
                              {"guid", "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
                              {"attributes", 7},
                              {"data", "656E2D555300"}}};
    Dispatched(std::move(scenario));
  }
  EFI_STATUS Choose(UINT8 option, EFI_BROWSER_ACTION action = EFI_BROWSER_ACTION_CHANGED) {
    EFI_HII_CONFIG_ACCESS_PROTOCOL *access = ConfigAccess(kAdvanced);
    EFI_IFR_TYPE_VALUE value{};
    value.u8 = option;
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    return access->Callback(access, action, 12291, EFI_IFR_TYPE_NUM_SIZE_8, &value, &request);
  }
  void Apply() {
    static UINT8 marker = 0;
    boot().InstallProtocol(gSetupApplyNotifyProtocolGuid, &marker);
  }
  std::string PlatformLang() {
    auto v = boot().GetVariable(u"PlatformLang", gEfiGlobalVariableGuid);
    if (!v)
      return "(none)";
    EXPECT_EQ(v->attributes, 7u);
    EXPECT_FALSE(v->data.empty());
    EXPECT_EQ(v->data.back(), 0) << "the tag ends with its NUL";
    return std::string(v->data.begin(), v->data.end() - 1);
  }
};

TEST_F(LanguageSwitch, TheChosenOptionBecomesPlatformLangWhenSetupIsApplied) {
  Boot();
  ASSERT_EQ(PlatformLang(), "en-US");
  // Option values in the form's order: 1 Deutsch, then 5 (Japanese) replaces it, 14 Russian.
  EXPECT_EQ(Choose(1), EFI_SUCCESS);
  EXPECT_EQ(PlatformLang(), "en-US") << "not before the changes are applied";
  EXPECT_EQ(Choose(5), EFI_SUCCESS);
  Apply();
  EXPECT_EQ(PlatformLang(), "ja-JA");
  EXPECT_EQ(Choose(14), EFI_SUCCESS);
  Apply();
  EXPECT_EQ(PlatformLang(), "ru-RU");
  // An apply without a new choice, other browser actions and a value past the table write
  // nothing.
  Apply();
  EXPECT_EQ(Choose(1, EFI_BROWSER_ACTION_CHANGING), EFI_SUCCESS);
  EXPECT_EQ(Choose(15), EFI_INVALID_PARAMETER);
  Apply();
  EXPECT_EQ(PlatformLang(), "ru-RU");
  size_t writes = 0;
  for (const auto &e : boot().Log().Of("setup-language"))
    writes += e.fields.value("status", 1) == 0;
  EXPECT_EQ(writes, 2u);
  FinishBoot();
}

TEST_F(LanguageSwitch, WithoutTheComponentTheQuestionChangesNothingElse) {
  Boot({{"setup-language", {{"install", "absent"}}}});
  EXPECT_EQ(Choose(1), EFI_SUCCESS);
  Apply();
  EXPECT_EQ(PlatformLang(), "en-US");
  FinishBoot();
}

} // namespace
} // namespace configforms::test
