// The "notice-dialog" fake called as a module calls it: the key prompt answered with keys (one
// outside the prompt's set is ignored), and the authorization number, fresh at every showing,
// accepted only when the number shown is entered.
#include "tests/emulator/BootFixture.h"

#include <Platform/Protocol/NoticeDialog.h>

#include <set>

namespace biometric::test {
namespace {

// Calls the protocol directly, with no driver between. Start leaves the boot open, so the returned
// pointer and the log can be used until the test finishes the boot.
class NoticeDialogFake : public emu::test::BootFixture {
protected:
  // The section becomes the fake's part of the scenario, and the boot runs just far enough for the
  // fake to be installed. The result is null when the section keeps it from being installed. Each
  // looped case starts a new boot and takes a new pointer.
  NOTICE_DIALOG_PROTOCOL *Start(nlohmann::json section = nlohmann::json::object()) {
    emu::BootOptions o = Options({}, {"notice-dialog"});
    o.scenario = {{"notice-dialog", std::move(section)}};
    emu::Boot &b = StartBoot(std::move(o));
    b.RunUntil(emu::Phase::EarlyComponents);
    return static_cast<NOTICE_DIALOG_PROTOCOL *>(b.LocateProtocol(gNoticeDialogProtocolGuid));
  }

  // Reads the log of the boot that is still open, so the tests call it before FinishBoot.
  std::vector<nlohmann::json> Dialogs() {
    std::vector<nlohmann::json> out;
    for (const auto &e : boot().Log().Of("dialog")) {
      out.push_back(e.fields);
    }
    return out;
  }

  // The protocol takes non-const strings, hence the casts; nothing may write through these
  // pointers, because they refer to literals.
  CHAR16 *Title = const_cast<CHAR16 *>(u"Reset Fingerprint Sensor");
  CHAR16 *Line1 = const_cast<CHAR16 *>(u"first");
  CHAR16 *Line2 = const_cast<CHAR16 *>(u" ");
  // The closing null is not counted: calls pass a line count of 2, or of 1 to show only the first.
  CHAR16 *Lines[3] = {Line1, Line2, nullptr};
  // The position in this array is what PromptForKey reports, so F1 gives 0 and F2 gives 1.
  EFI_INPUT_KEY Keys[2] = {{SCAN_F1, 0}, {SCAN_F2, 0}};
};

TEST_F(NoticeDialogFake, PromptForKeyReportsTheIndexOfTheKeyPressed) {
  struct Case {
    std::vector<std::string> answers;
    EFI_STATUS status;
    UINTN index;
  } cases[] = {
      {{"key:F1"}, EFI_SUCCESS, 0},
      {{"key:F2"}, EFI_SUCCESS, 1},
      {{"key:Enter", "key:F1"}, EFI_SUCCESS, 0}, // a key outside the set is ignored
      {{}, EFI_NOT_READY, 7},                    // nobody answers: no key, index untouched
      {{"button:OK"}, EFI_NOT_READY, 7},         // not a key
  };
  for (const Case &c : cases) {
    NOTICE_DIALOG_PROTOCOL *p = Start();
    ASSERT_NE(p, nullptr);
    for (const std::string &a : c.answers) {
      answers->Push(a);
    }
    // 7 lies outside the valid indexes 0 and 1, so finding it afterwards proves that the call did
    // not write the index.
    UINTN index = 7;
    EXPECT_EQ(p->PromptForKey(Title, Lines, 2, Keys, 2, 0, 0, &index, TRUE), c.status);
    EXPECT_EQ(index, c.index);
    auto d = Dialogs();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["kind"], "key-prompt");
    EXPECT_EQ(d[0]["title"], "Reset Fingerprint Sensor");
    EXPECT_EQ(d[0]["lines"], nlohmann::json::array({"first", " "}));
    EXPECT_EQ(d[0]["keys"], nlohmann::json::array({"F1", "F2"}));
    EXPECT_EQ(d[0]["clear-screen"], true);
    FinishBoot();
    // Drops whatever the case left queued, so that it cannot answer the next one.
    while (!answers->Empty()) {
      answers->Next();
    }
  }
}

TEST_F(NoticeDialogFake, ShowNoticeSucceedsOnlyForTheNumberShown) {
  struct Case {
    const char *answer;
    EFI_STATUS status;
  } cases[] = {
      {"number:right", EFI_SUCCESS},
      {"number:wrong", EFI_SECURITY_VIOLATION},
      {"key:Esc", EFI_ABORTED},
      {nullptr, EFI_ABORTED}, // nothing typed
  };
  for (const Case &c : cases) {
    NOTICE_DIALOG_PROTOCOL *p = Start();
    if (c.answer != nullptr) {
      answers->Push(c.answer);
    }
    CHAR16 *footer = const_cast<CHAR16 *>(u"Please type in the number.");
    // The 4 is the number of digits asked for, checked through the size of the logged number, and
    // the last five arguments come back unchanged as "args".
    EXPECT_EQ(p->ShowNotice(Title, Lines, 1, footer, 4, 1, 0, 0, 0, 1), c.status)
        << (c.answer ? c.answer : "none");
    auto d = Dialogs();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["kind"], "notice");
    EXPECT_EQ(d[0]["lines"], nlohmann::json::array({"first"})); // LineCount 1 of the list
    EXPECT_EQ(d[0]["footer"], "Please type in the number.");
    EXPECT_EQ(d[0]["args"], nlohmann::json::array({1, 0, 0, 0, 1}));
    const std::string number = d[0]["number"];
    EXPECT_EQ(number.size(), 4u);
    // An aborted notice has no entry to compare. Otherwise a match must go with success and a
    // mismatch with the security violation.
    if (c.status != EFI_ABORTED) {
      EXPECT_EQ(d[0]["entered"] == number, c.status == EFI_SUCCESS);
    }
    FinishBoot();
  }
}

// All twelve showings happen in one boot, so the number has to change per showing and not merely
// per boot. The check asks for more than one distinct value, not twelve, since random draws may
// repeat.
TEST_F(NoticeDialogFake, EveryShowingDrawsAFreshNumber) {
  NOTICE_DIALOG_PROTOCOL *p = Start();
  for (int i = 0; i < 12; ++i) {
    answers->Push("number:right");
    EXPECT_EQ(p->ShowNotice(Title, Lines, 1, nullptr, 6, 1, 0, 0, 0, 1), EFI_SUCCESS);
  }
  std::set<std::string> numbers;
  for (const auto &d : Dialogs()) {
    numbers.insert(d["number"].get<std::string>());
  }
  EXPECT_GT(numbers.size(), 1u); // twelve draws of a million are not all alike
}

TEST_F(NoticeDialogFake, AbsentOrFailingByScenario) {
  EXPECT_EQ(Start({{"install", "absent"}}), nullptr);
  FinishBoot();
  NOTICE_DIALOG_PROTOCOL *p = Start({{"status", "device-error"}});
  UINTN index = 1;
  // With a valid key waiting, the error can only come from the configured status; an empty queue
  // would have given EFI_NOT_READY.
  answers->Push("key:F1");
  EXPECT_EQ(p->PromptForKey(Title, Lines, 2, Keys, 2, 0, 0, &index, TRUE), EFI_DEVICE_ERROR);
  EXPECT_EQ(index, 1u);
  EXPECT_TRUE(Dialogs().empty()); // nothing shown
}

} // namespace
} // namespace biometric::test
