// The protection setting in setup: "BiosDataLock" from the store at every boot, the check box
// turned into a request when setup changes are saved, the notice, and the variable list.
#include "tests/emulator/BootFixture.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/ConfigForms.h>
#include <Platform/Protocol/SettingsGuardVariableList.h>
#include <Uefi/Hii/Hii.h>

#include <fstream>

namespace guard::setup::test {
namespace {

// Used both to look up the HII handle and to open the formset, so the two always refer to the same
// forms.
const EFI_GUID kSecurityFormset = {
    0xD6E5D4DD, 0x1537, 0x4680, {0xB8, 0x04, 0x67, 0x6F, 0xB7, 0xE3, 0x6D, 0xB5}};
// The package list whose add and remove events are counted around the notice.
constexpr char kPackageList[] = "D84BA0ED-FB3D-4476-9460-2DEC96CF3523";

// A test calls UpToSetup(), drives the forms with ToggleAndSave(), reads the log through Since()
// and StoreRequests(), and ends with FinishBoot(), because UpToSetup() leaves the boot unfinished.
class ProtectionSetting : public emu::test::BootFixture {
protected:
  // A boot with the setup forms driver and the protection setup driver, run up to where setup
  // would open (the triggers have run).
  emu::Boot &UpToSetup(nlohmann::json scenario) {
    emu::BootOptions o = Options({"ConfigFormsDxe", "SettingsGuardSetupDxe"}, AllComponents());
    o.scenario = std::move(scenario);
    // Several boots run in one test, so the levels recorded for the previous one are dropped.
    dialogTpls.clear();
    o.onEvent = [this](const emu::TranscriptEvent &e) {
      if (e.event == "dialog") {
        // The TPL the dialog is shown at: raising to the top returns it.
        EFI_BOOT_SERVICES *bs = emu::Boot::Current().BootServices();
        EFI_TPL tpl = bs->RaiseTPL(TPL_HIGH_LEVEL);
        // Puts the level back at once, so that observing the dialog does not change the level the
        // driver goes on with.
        bs->RestoreTPL(tpl);
        dialogTpls.push_back(tpl);
      }
    };
    emu::Boot &b = StartBoot(std::move(o));
    b.RunUntil(emu::Phase::Triggers);
    return b;
  }

  // One SendForm on the Security formset with the keys given.
  void Send(const std::vector<std::string> &keys) {
    // The keys are queued first because SendForm consumes them while it runs and returns only
    // after the form is left.
    for (const std::string &k : keys) {
      boot().Answers().Push(k);
    }
    auto *fb = static_cast<EFI_FORM_BROWSER2_PROTOCOL *>(
        boot().LocateProtocol(gEfiFormBrowser2ProtocolGuid));
    ASSERT_NE(fb, nullptr);
    auto *hii = static_cast<CONFIG_FORMS_HII_HANDLE_PROTOCOL *>(
        boot().LocateProtocol(gConfigFormsHiiHandleProtocolGuid));
    ASSERT_NE(hii, nullptr);
    EFI_GUID guid = kSecurityFormset;
    EFI_HII_HANDLE handle = hii->GetFormsetHiiHandle(&guid);
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    ASSERT_TRUE(boot().Call([&] {
      EXPECT_EQ(fb->SendForm(fb, &handle, 1, &guid, 0, nullptr, &request), EFI_SUCCESS);
    }));
  }

  // Keys that toggle "Glenvault BIOS Settings Protection" `times` times, then save.
  void ToggleAndSave(int times) {
    // Three passes are needed, since a row's position is looked up from a form that has been
    // shown. The first opens the top form and leaves it, the second enters the sub-form and leaves
    // both, and the third toggles the box and saves.
    Send({"key:Esc"});
    std::size_t toGoto = CursorOf(0x0001, [](const nlohmann::json &it) {
      return it.value("prompt", "") == "BIOS Glenvault";
    });
    std::vector<std::string> keys(toGoto, "key:Down");
    keys.push_back("key:Enter");
    keys.push_back("key:Esc");
    keys.push_back("key:Esc");
    Send(keys);
    std::size_t toBox =
        CursorOf(0x000B, [](const nlohmann::json &it) { return it.value("question", 0) == 8229; });
    // Keeps the way into the sub-form and drops the two Esc keys. With toGoto at 3, the six keys
    // Down, Down, Down, Enter, Esc, Esc shrink to the first four.
    keys.resize(toGoto + 1);
    keys.insert(keys.end(), toBox, "key:Down");
    // Each Enter flips the box, so two of them save it with the value it had.
    for (int i = 0; i < times; ++i) {
      keys.push_back("key:Enter");
    }
    keys.push_back("key:F10");
    // Marks the log just before the saving pass, so that Since() leaves out events of the boot and
    // of the two passes that only looked up positions.
    from = boot().Log().Events().size();
    Send(keys);
  }

  std::vector<nlohmann::json> Since(const std::string &kind) {
    std::vector<nlohmann::json> out;
    const auto &events = boot().Log().Events();
    for (std::size_t i = from; i < events.size(); ++i) {
      if (events[i].event == kind) {
        out.push_back(events[i].fields);
      }
    }
    return out;
  }
  // Filtered by image, because other callers may use the store too; what counts is what the setup
  // driver asks of it, in call order.
  std::vector<std::string> StoreRequests() {
    std::vector<std::string> out;
    for (auto &c : Since("call")) {
      if (c.value("component", "") == "settings-guard-store" &&
          c.value("image", "") == "SettingsGuardSetupDxe") {
        out.push_back(c["member"]);
      }
    }
    return out;
  }

  // All three flags get the same value, giving either protection fully on or fully off.
  static nlohmann::json Store(bool baselineValid) {
    return {
        {"requested", baselineValid}, {"active", baselineValid}, {"baseline-valid", baselineValid}};
  }

  std::size_t from = 0;
  std::vector<EFI_TPL> dialogTpls;
};

// Only a baseline flag that is read successfully as true gives 01. Requested and active without a
// baseline, an absent store and a failing getter all give 00, and the variable exists in each
// case.
TEST_F(ProtectionSetting, BiosDataLockAtBootIsTheBaselineFlag) {
  struct Case {
    nlohmann::json store;
    const char *data;
  };
  const std::vector<Case> cases = {
      {Store(true), "01"},
      {Store(false), "00"},
      {{{"requested", true}, {"active", true}}, "00"},
      {{{"install", "absent"}}, "00"},
      {{{"baseline-valid", true}, {"fail", {{"GetBaselineValid", "device-error"}}}}, "00"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.store.dump());
    std::filesystem::remove_all(stateDir / "components");
    UpToSetup({{"settings-guard-store", c.store}});
    auto v = boot().GetVariable(u"BiosDataLock", gPlatformSetupVariableGuid);
    ASSERT_TRUE(v.has_value());
    // 6 is boot service (2) plus runtime access (4) without the non-volatile bit. The variable
    // does not outlive a reset, so it has to be set again at every boot.
    EXPECT_EQ(v->attributes, 6u);
    EXPECT_EQ(emu::ToHex(v->data.data(), v->data.size()), c.data);
    FinishBoot();
  }
}

struct ApplyCase {
  const char *what;
  nlohmann::json scenario;
  // An odd number changes the box, an even one leaves it as it was.
  int toggles;
  // The store members the setup driver is expected to call while saving.
  std::vector<std::string> requests;
  bool notice;
};

TEST_F(ProtectionSetting, TheCheckBoxIsAppliedOnlyWithAnAdministratorOrBothRemoteCredentials) {
  const nlohmann::json admin = {{"passwords", {{"AdminPW", "Adm1n!Pass"}}}};
  // The box starts from the baseline flag: unchecked by default, checked with Store(true), so one
  // toggle sets it in the first row and clears it in the second. Two toggles end where they began
  // and cause no request. Without an administrator password a changed box is ignored unless both
  // credentials are present. In the last row the request cannot reach a store, but the notice
  // still appears.
  const std::vector<ApplyCase> cases = {
      {"administrator password, box checked",
       {{"bios-password", admin}},
       1,
       {"SetRequested"},
       true},
      {"administrator password, box cleared",
       {{"bios-password", admin}, {"settings-guard-store", Store(true)}},
       1,
       {"ClearRequested"},
       false},
      {"administrator password, box unchanged", {{"bios-password", admin}}, 2, {}, false},
      {"no administrator password, no credentials", nlohmann::json::object(), 1, {}, false},
      {"only the local credential",
       {{"bios-password", {{"credentials", {"DeduLocalUser1"}}}}},
       1,
       {},
       false},
      {"both remote credentials",
       {{"bios-password", {{"credentials", {"DeduLocalUser1", "DeduRemoteUser"}}}}},
       1,
       {"SetRequested"},
       true},
      {"store absent: the notice all the same",
       {{"bios-password", admin}, {"settings-guard-store", {{"install", "absent"}}}},
       1,
       {},
       true},
  };
  for (const ApplyCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Passwords, credentials and store flags of one row must not carry over to the next, so the
    // whole directory is emptied.
    std::filesystem::remove_all(stateDir);
    std::filesystem::create_directories(stateDir);
    UpToSetup(c.scenario);
    ToggleAndSave(c.toggles);
    EXPECT_EQ(StoreRequests(), c.requests);
    std::vector<nlohmann::json> notices;
    for (auto &d : Since("dialog")) {
      notices.push_back(d);
    }
    ASSERT_EQ(notices.size(), c.notice ? 1u : 0u);
    std::size_t adds = 0, removes = 0;
    // Each comparison adds 1 when it holds and 0 otherwise, so the sums count the events for the
    // notice's package list alone.
    for (auto &h : Since("hii")) {
      adds += h["guid"] == kPackageList && h["action"] == "add";
      removes += h["guid"] == kPackageList && h["action"] == "remove";
    }
    EXPECT_EQ(adds, c.notice ? 1u : 0u);
    // The list is registered for the notice and removed again. A missing remove would leave it in
    // the HII database after the dialog.
    EXPECT_EQ(removes, adds);
    if (c.notice) {
      // Shown at TPL_APPLICATION, lowered from the notification's TPL_CALLBACK.
      EXPECT_EQ(dialogTpls, (std::vector<EFI_TPL>{TPL_APPLICATION}));
      EXPECT_EQ(notices[0]["title"], "Glenvault BIOS Settings Protection");
      EXPECT_EQ(
          notices[0]["lines"],
          (std::vector<std::string>{
              "Critical BIOS settings have been saved and will now be recovered if corrupted.",
              ""}));
      EXPECT_EQ(notices[0]["buttons"], (std::vector<std::string>{"OK"}));
      EXPECT_EQ(notices[0]["timeout"], false);
    }
    FinishBoot();
  }
}

// Publication needs both feature 2 and a boot in which ready-to-lock has not been installed yet.
// In the other two rows the protocol must be absent altogether, not present with an empty list.
TEST_F(ProtectionSetting, TheVariableListIsPublishedBeforeReadyToLockOnly) {
  struct Case {
    const char *what;
    nlohmann::json scenario;
    bool published;
  };
  const std::vector<Case> cases = {
      {"feature on, before ready-to-lock", nlohmann::json::object(), true},
      {"feature 2 off", {{"feature-query", {{"features", {{"2", false}}}}}}, false},
      {"ready-to-lock already installed", {{"smm-ready-to-lock", {{"install", "early"}}}}, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    UpToSetup(c.scenario);
    auto *list = static_cast<SETTINGS_GUARD_VARIABLE_LIST *>(
        boot().LocateProtocol(gSettingsGuardVariableListProtocolGuid));
    ASSERT_EQ(list != nullptr, c.published);
    if (list != nullptr) {
      ASSERT_EQ(list->Count, 1u);
      // Compared as text, that is by value, because the entry points to a GUID of its own.
      EXPECT_EQ(emu::GuidToString(*list->Entries[0].VendorGuid),
                emu::GuidToString(gPlatformSetupVariableGuid));
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(list->Entries[0].Name)),
                u"BiosDataLock");
      // The addresses must differ: the entry refers to a separate copy, not to the global that the
      // test itself uses.
      EXPECT_NE(static_cast<void *>(list->Entries[0].VendorGuid),
                static_cast<void *>(&gPlatformSetupVariableGuid));
    }
    // Everything else works without the list.
    EXPECT_TRUE(boot().GetVariable(u"BiosDataLock", gPlatformSetupVariableGuid).has_value());
    FinishBoot();
  }
}

} // namespace
} // namespace guard::setup::test
