// The notices step through the host image: which notices one dialog shows and in which order,
// the network-controller notice's check box and its suppression variable, the time-out rule,
// and the conditions that silence everything.
#include "FlashStateFixture.h"

#include <Platform/Protocol/PopupDialog.h>

#include <set>

namespace flashstate::test {
namespace {

// Boots a machine with FlashStateDxe and chosen recovery facts, then checks the logged dialogs,
// calls and variable writes. Facts() turns indexes into a scenario object, and Notices() boots
// with it, returns the dialog events and leaves the whole transcript in `last`, so later checks on
// variables, faults or calls concern the latest boot. One index names the same fact in kFactNames
// and its text in kNotices, so the two arrays must stay parallel. Variables carry over between the
// boots of a test, which some tests rely on and others avoid by calling FreshMachine().
const char *const kFactNames[] = {"SpiRecoveredFromController", "GbeRegionMismatch",
                                  "DescriptorRecovered",        "ControllerFlashFailed",
                                  "ControllerFlashRecovered",   "ControllerSettingsDefaulted"};
// The array order is also the expected order of the lines in a dialog that shows several notices.
// Entries 1 and 2 are each two adjacent literals joined into one string; a comma between the
// halves would shift every later index.
const char *const kNotices[] = {
    "The Shared SPI Flash was recovered from Embedded Controller Flash.",
    "The Network Controller Configuration Region on the Embedded Controller Flash is different "
    "from Shared SPI Flash.",
    "The Descriptor region on the Embedded Controller was recovered from the Shared SPI "
    "Descriptor region.",
    "The Embedded Controller Flash failed.",
    "The Embedded Controller Flash was recovered from Shared SPI Flash.",
    "The QX Halvane Controller settings have been recovered to their default state."};
// Label of the check box, expected as the second button whenever the network-controller notice
// (index 1) is among the lines.
const char kShowAgain[] = "Show Network Controller Configuration warning again on next boot";

// Facts that are not listed are left out rather than set to false, and an empty list gives an
// empty object. {0, 2} gives SpiRecoveredFromController and DescriptorRecovered, both true.
// Indexes must lie in 0 to 5, as nothing checks them.
nlohmann::json Facts(const std::vector<int> &facts) {
  nlohmann::json f = nlohmann::json::object();
  for (int i : facts) {
    f[kFactNames[i]] = true;
  }
  return f;
}

// The same name and one-byte value that the driver itself writes when the user clears the box.
nlohmann::json Suppressed() {
  return SetupVariable("QX_GlenvaultGbePpiSuppressed", {0x01});
}

class RecoveryNotices : public FlashStateTest {
protected:
  // The popup-ex dialogs of a boot with these recovery facts and extra scenario keys.
  std::vector<nlohmann::json> Notices(nlohmann::json facts, nlohmann::json scenario = {}) {
    // The `{}` default argument arrives as JSON null, so it becomes an empty object before keys
    // are added.
    if (scenario.is_null()) {
      scenario = nlohmann::json::object();
    }
    // Adds "facts" beside keys the caller may already have set for this service, such as
    // "install", instead of replacing its entry.
    scenario["glenvault-service"]["facts"] = std::move(facts);
    last = Boot(std::move(scenario));
    return Of(last, "dialog");
  }
  // Transcript of the latest Notices() call; the next call overwrites it.
  emu::Transcript last;
};

TEST_F(RecoveryNotices, EachNoticeAloneAndAllInTheirOrder) {
  struct Case {
    std::vector<int> facts;
    std::vector<std::string> lines;
    std::vector<std::string> buttons;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 6; ++i) {
    std::vector<std::string> buttons = {"OK"};
    if (i == 1) {
      buttons.push_back(kShowAgain);
    }
    // A dialog ends with an empty line after its notices, so one notice makes two lines and all
    // six make seven.
    cases.push_back({{i}, {kNotices[i], ""}, buttons});
  }
  // With every fact set there is still one dialog, not six, and the check box appears once.
  cases.push_back(
      {{0, 1, 2, 3, 4, 5},
       {kNotices[0], kNotices[1], kNotices[2], kNotices[3], kNotices[4], kNotices[5], ""},
       {"OK", kShowAgain}});
  for (const Case &c : cases) {
    auto dialogs = Notices(Facts(c.facts));
    ASSERT_EQ(dialogs.size(), 1u) << c.lines[0];
    const nlohmann::json &d = dialogs[0];
    EXPECT_EQ(d["kind"], "popup-ex");
    EXPECT_EQ(d["title"], "QX Glenvault Recovery");
    EXPECT_EQ(d["lines"], nlohmann::json(c.lines));
    EXPECT_EQ(d["buttons"], nlohmann::json(c.buttons));
    // The box is expected exactly where the case lists two buttons: {"OK", kShowAgain} gives true,
    // {"OK"} gives false.
    EXPECT_EQ(d["checkbox"], c.buttons.size() == 2);
    EXPECT_EQ(d["style"], 1);
    EXPECT_EQ(d["flags"], 0);
    EXPECT_EQ(d["timeout"], false); // the sample has no B72460CE: wait for the user
    EXPECT_EQ(d["result"], 1);      // nobody cleared the box
    // One dialog scope around it, owned by the driver's package list.
    auto enter = Calls(last, "dialog-scope", "EnterScope");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0]["owner"], "49ECEDA5-E195-4EB3-880D-22C79F4ED097");
    EXPECT_EQ(Calls(last, "dialog-scope", "LeaveScope").size(), 1u);
    // The cases share one machine, so this also protects the later ones: a suppression variable
    // left behind here would remove notice 1 from the final all-six case.
    EXPECT_TRUE(Of(last, "variable").empty()) << "nothing written without a cleared box";
  }
}

TEST_F(RecoveryNotices, FactsAreCollectedInOrderWithTheGbeSettingReadOnlyForAMismatch) {
  // A probe fault on every read of the setting: a read shows as a "fault" event.
  nlohmann::json probe = {
      {"faults",
       {{{"service", "GetVariable"}, {"name", "GlenvaultGbeConfig"}, {"status", "EFI_NOT_FOUND"}}}},
      {"controller-check-trigger", false}};
  Notices(Facts({0, 2}), probe);
  EXPECT_TRUE(Of(last, "fault").empty()) << "the setting is read only after a mismatch";
  std::vector<std::string> asked;
  for (const auto &c : Of(last, "call")) {
    if (c["component"] == "glenvault-service") {
      asked.push_back(c["member"]);
    }
  }
  // All six facts are asked for, once each and in array order, although only two are true in this
  // boot. Any other call to the service would also break the comparison.
  EXPECT_EQ(asked, std::vector<std::string>(std::begin(kFactNames), std::end(kFactNames)));
  // Same probe, but now with the mismatch fact: exactly one read of the setting reaches the fault.
  Notices(Facts({1}), probe);
  EXPECT_EQ(Of(last, "fault").size(), 1u);
}

TEST_F(RecoveryNotices, SuppressionPaths) {
  struct Case {
    const char *what;
    std::vector<int> facts;
    nlohmann::json variables;
    std::vector<std::string> lines; // empty: no dialog
    // Compared only when a dialog is expected; silent cases leave the loop before it is used.
    bool checkBox;
  } cases[] = {
      {"suppressed, alone", {1}, {Suppressed()}, {}, false},
      {"suppressed, with another notice", {1, 3}, {Suppressed()}, {kNotices[3], ""}, false},
      {"suppression variable of another size still silences",
       {1},
       {SetupVariable("QX_GlenvaultGbePpiSuppressed", {0x01, 0x00})},
       {},
       false},
      {"setting 0: never shown", {1}, {SetupVariable("GlenvaultGbeConfig", {0x00})}, {}, false},
      {"setting 1", {1}, {SetupVariable("GlenvaultGbeConfig", {0x01})}, {kNotices[1], ""}, true},
  };
  for (const Case &c : cases) {
    // Each case must see only its own variables. A suppression variable left from an earlier case
    // would silence the "setting 1" case, which expects the notice.
    FreshMachine();
    auto dialogs = Notices(Facts(c.facts), {{"variables", c.variables}});
    if (c.lines.empty()) {
      EXPECT_TRUE(dialogs.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(dialogs.size(), 1u) << c.what;
    EXPECT_EQ(dialogs[0]["lines"], nlohmann::json(c.lines)) << c.what;
    EXPECT_EQ(dialogs[0]["checkbox"], c.checkBox) << c.what;
  }

  // "GlenvaultGbeConfig" 0: the suppression variable is not even read.
  nlohmann::json probe = {{"variables", {SetupVariable("GlenvaultGbeConfig", {0x00})}},
                          {"faults",
                           {{{"service", "GetVariable"},
                             {"name", "QX_GlenvaultGbePpiSuppressed"},
                             {"status", "EFI_NOT_FOUND"}}}}};
  FreshMachine();
  // Fact 0 gives the driver another notice to show, so the boot does not depend on the mismatch
  // alone. The order {1, 0} has no effect, since the facts become keys of an object.
  Notices(Facts({1, 0}), probe);
  EXPECT_TRUE(Of(last, "fault").empty());
}

// Four boots on one machine, in an order that matters: the kept box must write nothing, the
// cleared box writes the variable, and the last two boots find it. A FreshMachine() in between
// would bring the notice back.
TEST_F(RecoveryNotices, ClearingTheBoxSilencesTheNoticeAtLaterBoots) {
  answers->Push("checkbox:on");
  Notices(Facts({1}));
  EXPECT_TRUE(Of(last, "variable").empty()) << "a kept box writes nothing";

  answers->Push("checkbox:off");
  auto dialogs = Notices(Facts({1}));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]["result"], 0);
  auto writes = Of(last, "variable");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["op"], "set");
  EXPECT_EQ(writes[0]["name"], "QX_GlenvaultGbePpiSuppressed");
  EXPECT_EQ(writes[0]["guid"], "FB3B9ECE-4ABA-4933-B49D-B4D67D892351");
  // 7 is non-volatile, boot-service and runtime access; the non-volatile bit lets the choice
  // survive the reset.
  EXPECT_EQ(writes[0]["attributes"], 7);
  EXPECT_EQ(writes[0]["data"], "01");

  // The next boots: the network notice stays silent, the others still come.
  EXPECT_TRUE(Notices(Facts({1})).empty());
  dialogs = Notices(Facts({1, 4}));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]["lines"], nlohmann::json::array({kNotices[4], ""}));
  EXPECT_EQ(dialogs[0]["checkbox"], false);
}

TEST_F(RecoveryNotices, TimeoutRule) {
  struct Case {
    const char *what;
    nlohmann::json variables;
    // JSON false when the dialog waits for the user, otherwise a number of seconds; hence the json
    // type.
    nlohmann::json timeout;
  } cases[] = {
      {"B72460CE missing", nlohmann::json::array(), false},
      {"B72460CE 1: require acknowledgment", {SetupVariable("B72460CE", {0x01})}, false},
      {"B72460CE 0: 15 seconds", {SetupVariable("B72460CE", {0x00})}, 15},
      {"B72460CE 2", {SetupVariable("B72460CE", {0x02})}, 15},
  };
  for (const Case &c : cases) {
    FreshMachine();
    // Fact 3 has no check box or suppression variable, so its dialog appears in each case and only
    // the time-out varies.
    auto dialogs = Notices(Facts({3}), {{"variables", c.variables}});
    ASSERT_EQ(dialogs.size(), 1u) << c.what;
    EXPECT_EQ(dialogs[0]["timeout"], c.timeout) << c.what;
  }
}

// Besides showing no dialog, each condition must write no variable and still let the boot end in
// the operating system. All six facts are set where the credentials or the service silence the
// notices, so the silence cannot come from a lack of facts.
TEST_F(RecoveryNotices, NothingIsShown) {
  struct Case {
    const char *what;
    nlohmann::json facts;
    nlohmann::json scenario;
  } cases[] = {
      {"no fact", Facts({}), nlohmann::json::object()},
      {"administrator credentials provisioned",
       Facts({0, 1, 2, 3, 4, 5}),
       {{"admin-credential", {{"provisioned", true}}}}},
      {"integrity service absent",
       Facts({0, 1, 2, 3, 4, 5}),
       {{"glenvault-service", {{"install", "absent"}}}}},
      {"popup absent", Facts({3}), {{"popup-dialog", {{"install", "absent"}}}}},
  };
  for (const Case &c : cases) {
    EXPECT_TRUE(Notices(c.facts, c.scenario).empty()) << c.what;
    EXPECT_TRUE(Of(last, "variable").empty()) << c.what;
    EXPECT_EQ(Ending(last), "os") << c.what;
  }
}

// A popup that writes 0 into the result word whatever it shows, as a service that reports the
// chosen button there might.
EFI_STATUS EFIAPI ZeroingShowPopupEx(CHAR16 *, UINTN, POPUP_LINE **, POPUP_BUTTON **, UINT8, UINT8,
                                     UINT16, UINTN *Result, BOOLEAN, UINT8) {
  *Result = 0;
  return EFI_SUCCESS;
}

TEST_F(RecoveryNotices, AResultWordWithoutTheCheckBoxSilencesNothing) {
  // Static, so the lambda below can use it without a capture and it outlives the boot. The members
  // other than ShowPopupEx stay zero.
  static POPUP_DIALOG_PROTOCOL popup{};
  popup.ShowPopupEx = ZeroingShowPopupEx;
  for (bool withBox : {false, true}) {
    std::vector<std::string> components = Components();
    // The emulator's own popup has to go, so that the driver finds the one installed by this test.
    std::erase(components, "popup-dialog");
    emu::BootOptions o = Options({"FlashStateDxe"}, components);
    nlohmann::json scenario;
    // Fact 1 brings the check box, fact 3 does not. The popup returns 0 for both, so only the
    // presence of the box can make the difference.
    scenario["glenvault-service"]["facts"] = withBox ? Facts({1}) : Facts({3});
    o.scenario = Scenario(scenario);
    emu::Boot &b = StartBoot(std::move(o));
    b.OnPhase(emu::Phase::EarlyComponents,
              [](emu::Boot &bb) { bb.InstallProtocol(gPopupDialogProtocolGuid, &popup); });
    auto t = FinishBoot();
    // Only a dialog that carried the check box can record the user's choice.
    EXPECT_EQ(Of(t, "variable").size(), withBox ? 1u : 0u) << withBox;
  }
}

// Checks that each language differs from English and has a title unlike the others, not the
// wording itself.
TEST_F(RecoveryNotices, EveryLanguageShowsItsOwnTexts) {
  const char *const languages[] = {"da-DA", "de-DE", "es-ES", "fi-FI", "fr-FR", "it-IT", "ja-JA",
                                   "nl-BE", "no-NO", "pt-PT", "sv-SV", "zh-CN", "zh-TW", "ru-RU"};
  std::set<std::string> titles;
  for (const char *lang : languages) {
    std::string tag = lang;
    std::vector<uint8_t> bytes(tag.begin(), tag.end());
    // The variable holds a NUL-terminated string: "da-DA" becomes the six bytes 64612d444100.
    bytes.push_back(0);
    nlohmann::json var = {{"name", "PlatformLang"},
                          {"guid", "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
                          {"attributes", 7},
                          {"data", Hex(bytes)}};
    auto dialogs = Notices(Facts({0, 1, 2, 3, 4, 5}), {{"variables", {var}}});
    ASSERT_EQ(dialogs.size(), 1u) << lang;
    const nlohmann::json &d = dialogs[0];
    // Six notices and the closing empty line. The loop below stops at six because that last line
    // is empty in English too.
    ASSERT_EQ(d["lines"].size(), 7u) << lang;
    for (int i = 0; i < 6; ++i) {
      EXPECT_NE(d["lines"][i], kNotices[i]) << lang << " line " << i;
    }
    // Index 1 exists because fact 1 is set. The first button is not compared.
    EXPECT_NE(d["buttons"][1], kShowAgain) << lang;
    titles.insert(d["title"].get<std::string>());
  }
  EXPECT_EQ(titles.size(), 14u) << "each language has its own title";
}

} // namespace
} // namespace flashstate::test
