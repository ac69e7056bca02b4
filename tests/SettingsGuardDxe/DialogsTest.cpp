// The dialogs of the settings guard: the authorization of a disable request, the languages of
// the recovery dialogs, and the string package that exists only while a dialog is up.
#include "tests/SettingsGuardDxe/GuardFixture.h"

#include <Uefi/Hii/HiiDatabase.h>

#include <cstring>

namespace guard::test {
namespace {

using GuardDialogs = GuardTest;

// Boots with the settings guard, scripted answers and a prepared store, then compares the dialogs,
// the store's flags and the string package's comings and goings. DisableRequest() builds the
// scenario in which protection is active but no longer requested, and RunBoot() plays it.
// ModulePackageLists() looks into the HII database of the boot in progress, so it is called from
// callbacks during the boot and not after it.
nlohmann::json DisableRequest(nlohmann::json more = nlohmann::json::object()) {
  nlohmann::json s = {
      {"settings-guard-store", {{"requested", false}, {"active", true}, {"baseline-valid", true}}}};
  // A merge patch joins nested objects key by key, so a case can add its own component without
  // losing the store flags set above.
  s.merge_patch(more);
  return s;
}

// The package lists of the module GUID in the HII database right now.
std::size_t ModulePackageLists() {
  auto *db = static_cast<EFI_HII_DATABASE_PROTOCOL *>(
      emu::Boot::Current().LocateProtocol(gEfiHiiDatabaseProtocolGuid));
  EFI_GUID guid = *emu::GuidFromString(kModuleGuid);
  std::vector<EFI_HII_HANDLE> handles(64);
  // The size is in bytes both ways: room for 64 handles going in, the bytes actually used coming
  // out.
  UINTN size = handles.size() * sizeof(EFI_HII_HANDLE);
  if (db->ListPackageLists(db, EFI_HII_PACKAGE_TYPE_ALL, nullptr, &size, handles.data()) !=
      EFI_SUCCESS) {
    // An empty database also ends here, since the protocol reports "not found" and not an empty
    // list. More than 64 handles would count as 0 too.
    return 0;
  }
  std::size_t found = 0;
  for (std::size_t i = 0; i < size / sizeof(EFI_HII_HANDLE); ++i) {
    UINTN length = 0;
    // The first call passes no room and only learns the length; the second fetches the list.
    db->ExportPackageLists(db, handles[i], &length, nullptr);
    std::vector<uint8_t> list(length);
    if (db->ExportPackageLists(db, handles[i], &length,
                               reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER *>(list.data())) ==
            EFI_SUCCESS &&
        std::memcmp(list.data(), &guid, sizeof guid) == 0) {
      ++found;
    }
  }
  return found;
}

TEST_F(GuardDialogs, TheDisableRequestAsksForTheNumberWithItsTexts) {
  emu::Transcript t = RunBoot(DisableRequest(), {"number:right"});
  auto shown = Dialogs(t);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["kind"], "notice");
  EXPECT_EQ(shown[0]["title"], "Glenvault BIOS Settings Protection");
  EXPECT_EQ(shown[0]["lines"],
            (std::vector<std::string>{
                "A request has been made to disable Glenvault BIOS Settings Protection."}));
  EXPECT_EQ(shown[0]["footer"], "Please type in and enter the below number for authorization.");
  EXPECT_EQ(shown[0]["digits"], 4);
  EXPECT_EQ(shown[0]["args"], nlohmann::json::array({1, 0, 0, 0, 1}));
  EXPECT_EQ(StoreFlags(), (Flags{false, false, true}));
  // The scope brackets the notice.
  auto scope = Calls(t, "dialog-scope");
  ASSERT_EQ(scope.size(), 2u);
  EXPECT_EQ(scope[0]["member"], "EnterScope");
  EXPECT_EQ(scope[1]["member"], "LeaveScope");
}

// One boot with a disable request. Every entry in `answers` has to be used up, so a case with
// answers also proves that the dialog asked for them.
struct AuthorizationCase {
  const char *what;
  nlohmann::json scenario;
  std::vector<std::string> answers;
  bool authorized;
  std::size_t notices; // number dialogs shown
  bool strings;        // the string package was added (and removed)
};

TEST_F(GuardDialogs, WhatAuthorizesADisableRequest) {
  // Attributes 3 are non-volatile and boot-service access; 7 adds runtime access, which the
  // operating system could use. Only the first form, with a single byte, authorizes without a
  // dialog.
  const nlohmann::json smcBootOnly = {
      {"variables", {{{"name", "SmcInProgress"}, {"attributes", 3}, {"data", "01"}}}}};
  const nlohmann::json smcByTheOs = {
      {"variables", {{{"name", "SmcInProgress"}, {"attributes", 7}, {"data", "01"}}}}};
  const nlohmann::json smcTwoBytes = {
      {"variables", {{{"name", "SmcInProgress"}, {"attributes", 3}, {"data", "0101"}}}}};
  const std::vector<AuthorizationCase> cases = {
      {"management operation in progress", smcBootOnly, {}, true, 0, false},
      {"SmcInProgress the OS could write", smcByTheOs, {"number:wrong"}, false, 1, true},
      {"SmcInProgress of two bytes", smcTwoBytes, {"number:right"}, true, 1, true},
      {"administrator credentials",
       {{"admin-credential", {{"provisioned", true}}}},
       {},
       true,
       0,
       true},
      {"no notice dialog service",
       {{"notice-dialog", {{"install", "absent"}}}},
       {},
       false,
       0,
       true},
      {"the user escapes", nlohmann::json::object(), {"key:Esc"}, false, 1, true},
  };
  for (const AuthorizationCase &c : cases) {
    SCOPED_TRACE(c.what);
    // The store remembers its flags between boots, so an authorized case would leave protection
    // off for the next one.
    std::filesystem::remove_all(stateDir);
    std::filesystem::create_directories(stateDir);
    emu::Transcript t = RunBoot(DisableRequest(c.scenario), c.answers);
    // A refusal ends with all three flags set, so the request itself is turned back on and not
    // merely ignored.
    EXPECT_EQ(StoreFlags(), c.authorized ? (Flags{false, false, true}) : (Flags{true, true, true}));
    EXPECT_EQ(Dialogs(t).size(), c.notices);
    std::size_t adds = 0, removes = 0;
    for (auto &h : Events(t, "hii")) {
      if (h["guid"] == kModuleGuid) {
        // Each comparison adds 1 or 0. Package lists of other GUIDs are filtered out first.
        adds += h["action"] == "add";
        removes += h["action"] == "remove";
      }
    }
    EXPECT_EQ(adds, c.strings ? 1u : 0u);
    // Whatever was added must be gone again, even when no dialog was shown, as with administrator
    // credentials.
    EXPECT_EQ(removes, adds);
    EXPECT_TRUE(answers->Empty());
  }
}

TEST_F(GuardDialogs, TheStringsArePresentOnlyWhileADialogIsUp) {
  ProtectionOn();
  std::vector<std::size_t> duringDialog;
  std::vector<EFI_TPL> tpls;
  // Runs as the dialog event is logged, which is the moment to look at the database while the
  // strings are still in it.
  onEvent = [&](const emu::TranscriptEvent &e) {
    if (e.event == "dialog") {
      duringDialog.push_back(ModulePackageLists());
      EFI_BOOT_SERVICES *bs = emu::Boot::Current().BootServices();
      // RaiseTPL returns the previous level, which is how the current one is read; it is restored
      // at once so the driver goes on unchanged.
      EFI_TPL tpl = bs->RaiseTPL(TPL_HIGH_LEVEL);
      bs->RestoreTPL(tpl);
      tpls.push_back(tpl);
    }
  };
  // A value no correct run gives, so the test fails if the handoff callback never runs. Starting
  // at 0 would hide that.
  std::size_t afterwards = 99;
  RunBoot({{"variables", {{{"name", "QX_BootOptions"}, {"data", "000000000101"}}}}},
          {"button:Enter Setup"}, [&](emu::Boot &b) {
            b.OnPhase(emu::Phase::Handoff, [&](emu::Boot &) { afterwards = ModulePackageLists(); });
          });
  EXPECT_EQ(duringDialog, (std::vector<std::size_t>{1}));
  // The driver leaves the TPL as the prompt trigger's notification has it.
  EXPECT_EQ(tpls, (std::vector<EFI_TPL>{TPL_CALLBACK}));
  EXPECT_EQ(afterwards, 0u);
}

TEST_F(GuardDialogs, DanishKeepsTheRecoveryButtonsInEnglish) {
  withPolicyStore = true;
  PolicyStoreDouble::manualRecovery = 1;
  ProtectionOn();
  // The data is "da-DA" with its closing zero byte.
  const nlohmann::json danish = {{"name", "PlatformLang"},
                                 {"guid", "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
                                 {"data", "64612d444100"}};
  emu::Transcript manual =
      RunBoot({{"variables", {danish, {{"name", "QX_BootOptions"}, {"data", "000000000101"}}}}},
              {"button:Enter Setup"});
  auto shown = Dialogs(manual);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["title"], "QX Glenvault-gendannelse");
  EXPECT_EQ(shown[0]["lines"][2],
            "Luk ned nu for at foretage undersøgelsen, eller forsøg gendannelse for at fortsætte "
            "med gendannelsen.");
  // The buttons stay English while the title and lines are Danish.
  EXPECT_EQ(shown[0]["buttons"],
            (std::vector<std::string>{"Enter Setup", "Shut Down", "Attempt Recovery"}));

  PolicyStoreDouble::manualRecovery = 0;
  // This boot passes no variables: the Danish language and the changed setting carry over from the
  // first boot. Only the policy differs, and it exchanges the shut-down and recovery buttons for
  // "OK".
  emu::Transcript automatic = RunBoot(nlohmann::json::object(), {"button:Enter Setup"});
  shown = Dialogs(automatic);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["lines"][0],
            "QX Glenvault har registreret en uautoriseret ændring af kritiske BIOS-indstillinger.");
  // A no-break space stands before "for"; an ordinary space would not match.
  EXPECT_EQ(shown[0]["lines"][3], "Se QX Glenvault-whitepaperet\u00A0for at få flere oplysninger.");
  EXPECT_EQ(shown[0]["buttons"], (std::vector<std::string>{"Enter Setup", "OK"}));
}

} // namespace
} // namespace guard::test
