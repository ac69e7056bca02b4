// The system-information string provider fake: a slot's text lands in every language of the
// setup forms' package list, through the setup forms driver's slot table.
#include "tests/configformsdxe/ConfigFormsFixture.h"

#include "emulator/hii/HiiComponent.h"

#include <Platform/Protocol/SystemInfoString.h>

#include <sstream>

namespace {

using configforms::test::ConfigFormsTest;
using configforms::test::kMain;

// The tests call the provider directly and read the result back from the HII database, not from
// the provider. AllLanguages gives one entry per language in list order, so its result can be
// counted and two snapshots compared.
class SystemInfoStringFake : public ConfigFormsTest {
protected:
  SYSTEM_INFO_STRING_PROTOCOL *Provider() {
    return Protocol<SYSTEM_INFO_STRING_PROTOCOL>(gSystemInfoStringProtocolGuid);
  }

  // The string in each language of the package list; a language that skips the id gives
  // "(skipped)".
  std::vector<std::u16string> AllLanguages(EFI_HII_HANDLE handle, EFI_STRING_ID id) {
    auto &db = emu::hii::HiiService::Current().Db();
    std::string languages;
    EXPECT_EQ(db.Languages(handle, languages), EFI_SUCCESS);
    std::vector<std::u16string> out;
    std::istringstream list(languages);
    for (std::string l; std::getline(list, l, ';');) {
      std::u16string s;
      // A failed lookup still adds an entry, so a language that lacks the string shows up as a
      // difference and not as a shorter list.
      out.push_back(db.GetString(handle, l, id, s) == EFI_SUCCESS ? s : u"(skipped)");
    }
    return out;
  }
};

TEST_F(SystemInfoStringFake, SetsTheSlotStringInEveryLanguageAndLogsTheCall) {
  Dispatched();
  std::u16string uuid = u"01234567-89AB-CDEF-0123-456789ABCDEF";
  ASSERT_NE(Provider(), nullptr);
  EXPECT_EQ(Provider()->SetInfoString(8, uuid.data()), EFI_SUCCESS);
  auto texts = AllLanguages(FormsetHandle(kMain), 1023); // slot 8: Main, string 1023
  // Keeps the loop below from passing on an empty list.
  ASSERT_EQ(texts.size(), 15u);
  for (const auto &t : texts) {
    EXPECT_EQ(t, uuid);
  }
  auto calls = boot().Log().Of("call");
  ASSERT_FALSE(calls.empty());
  // Other components may have logged calls earlier in the boot, so the last event is the one made
  // here.
  EXPECT_EQ(calls.back().fields["member"], "SetInfoString");
  EXPECT_EQ(calls.back().fields["slot"], 8);
  EXPECT_EQ(calls.back().fields["text"], "01234567-89AB-CDEF-0123-456789ABCDEF");
  EXPECT_EQ(calls.back().fields["status"], EFI_SUCCESS);
  FinishBoot();
}

TEST_F(SystemInfoStringFake, UnknownSlotsNullTextsAndAScenarioFailureSetNothing) {
  // One row is a call that must fail, with the status expected both as its return value and in the
  // log.
  struct Case {
    nlohmann::json scenario;
    UINTN slot;
    bool nullText;
    EFI_STATUS status;
  };
  const Case cases[] = {
      {nlohmann::json::object(), 127, false, EFI_NOT_FOUND}, // no form shows slot 127
      {nlohmann::json::object(), 8, true, EFI_INVALID_PARAMETER},
      {{{"system-info-string", {{"fail", "device-error"}}}}, 8, false, EFI_DEVICE_ERROR},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.scenario.dump() + " slot " + std::to_string(c.slot));
    Dispatched(c.scenario);
    // Taken after dispatch and before the call, so the comparison covers whatever text the forms
    // already show.
    auto before = AllLanguages(FormsetHandle(kMain), 1023);
    std::u16string text = u"0001";
    EXPECT_EQ(Provider()->SetInfoString(c.slot, c.nullText ? nullptr : text.data()), c.status);
    EXPECT_EQ(AllLanguages(FormsetHandle(kMain), 1023), before);
    auto calls = boot().Log().Of("call");
    ASSERT_FALSE(calls.empty());
    // Refused calls are logged as well, with the status they returned.
    EXPECT_EQ(calls.back().fields["status"], c.status);
    FinishBoot();
  }
}

TEST_F(SystemInfoStringFake, WithoutTheSetupFormsDriverASlotCannotBeResolved) {
  // No module is dispatched, but all outside components are present. The provider therefore exists
  // while the slot table of the setup forms driver does not, and slot 8, valid in the tests above,
  // gives the same status as an unknown slot.
  emu::Boot &b = StartBoot(Options({}, AllComponents()));
  b.RunUntil(emu::Phase::Dispatch);
  std::u16string text = u"x";
  EXPECT_EQ(Provider()->SetInfoString(8, text.data()), EFI_NOT_FOUND);
  FinishBoot();
}

} // namespace
