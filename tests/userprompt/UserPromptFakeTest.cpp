// The user prompt fake as modules call it: choices answered by label, index, Enter or Esc; a
// password entry that logs its length and never its text, hands out a pool buffer, and makes an
// unwiped free of that buffer a pool error.
#include "tests/emulator/BootFixture.h"

#include <Platform/Protocol/UserPrompt.h>

#include <cstring>

namespace emu::test {
namespace {

class UserPromptFake : public BootFixture {
protected:
  // Starts a new boot with the given settings for the prompt and returns the protocol found in it.
  // A test that calls this again finishes the running boot first and uses the newly returned
  // pointer.
  USER_PROMPT_PROTOCOL *Start(nlohmann::json section = nlohmann::json::object()) {
    BootOptions o = Options({}, {"user-prompt", "popup-dialog"});
    o.scenario = {{"user-prompt", section}};
    Boot &b = StartBoot(std::move(o));
    // The protocol is looked up only after the boot has run to this phase.
    b.RunUntil(Phase::EarlyComponents);
    return static_cast<USER_PROMPT_PROTOCOL *>(b.LocateProtocol(gUserPromptProtocolGuid));
  }
  // Returns the fields of the logged dialogs in log order. Calls refused for their parameters are
  // among them, while failures set by the scenario are not.
  std::vector<nlohmann::json> Dialogs() {
    std::vector<nlohmann::json> out;
    for (const TranscriptEvent &e : boot().Log().Of("dialog")) {
      out.push_back(e.fields);
    }
    return out;
  }

  // The protocol takes non-const pointers, hence the casts. The texts are literals, so a callee
  // must not write to them.
  CHAR16 *lines_[2] = {const_cast<CHAR16 *>(u"Glenvault manual recovery policy changed"),
                       const_cast<CHAR16 *>(u"Confirm to update above Glenvault policy change(s)")};
  CHAR16 *buttons_[2] = {const_cast<CHAR16 *>(u"Yes"), const_cast<CHAR16 *>(u"No")};
};

TEST_F(UserPromptFake, ChoiceTakesTheAnsweredButton) {
  // "No" is found by its label and gives 1, "0" by its index. Enter and a missing answer both give
  // 0. Esc aborts and has to leave the caller's 77 as it was.
  struct Case {
    std::optional<std::string> answer;
    EFI_STATUS status;
    UINTN selection; // when the status is EFI_SUCCESS
  } cases[] = {
      {"button:No", EFI_SUCCESS, 1},  {"button:0", EFI_SUCCESS, 0}, {"key:Enter", EFI_SUCCESS, 0},
      {std::nullopt, EFI_SUCCESS, 0}, {"key:Esc", EFI_ABORTED, 77},
  };
  for (const Case &c : cases) {
    USER_PROMPT_PROTOCOL *p = Start();
    ASSERT_NE(p, nullptr);
    if (c.answer) {
      answers->Push(*c.answer);
    }
    // A value no button can have, so an untouched selection can be told from a chosen one.
    UINTN selection = 77;
    EXPECT_EQ(p->PromptChoice(const_cast<CHAR16 *>(u"Glenvault Policy Update"), 2, lines_, 2,
                              buttons_, 0, &selection),
              c.status);
    EXPECT_EQ(selection, c.selection) << c.answer.value_or("none");
    auto d = Dialogs();
    // Each case has its own boot, so its log holds just this one dialog; the check is fatal
    // because d[0] is read next.
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["kind"], "choice");
    EXPECT_EQ(d[0]["title"], "Glenvault Policy Update");
    EXPECT_EQ(d[0]["lines"], nlohmann::json::array({"Glenvault manual recovery policy changed",
                                                    "Confirm to update above Glenvault policy "
                                                    "change(s)"}));
    EXPECT_EQ(d[0]["buttons"], nlohmann::json::array({"Yes", "No"}));
    // A prompt that found no answer waiting is logged as "default", not as the button it chose.
    EXPECT_EQ(d[0]["answer"], c.answer.value_or("default"));
    FinishBoot();
  }
}

TEST_F(UserPromptFake, ChoiceAsAMessageAndRefusedShapes) {
  USER_PROMPT_PROTOCOL *p = Start();
  // One button and no selection: a message.
  EXPECT_EQ(p->PromptChoice(nullptr, 1, lines_, 1, buttons_, 0, nullptr), EFI_SUCCESS);
  // A line count of 1 without an array is refused, and so is a button count of 0 in the next call.
  EXPECT_EQ(p->PromptChoice(nullptr, 1, nullptr, 1, buttons_, 0, nullptr), EFI_INVALID_PARAMETER);
  EXPECT_EQ(p->PromptChoice(nullptr, 1, lines_, 0, buttons_, 0, nullptr), EFI_INVALID_PARAMETER);
  auto d = Dialogs();
  // The two refused calls are logged as well, which makes three.
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["title"], nullptr);
  EXPECT_EQ(d[2]["status"], "invalid-parameter");
  FinishBoot();
}

TEST_F(UserPromptFake, PasswordShowsItsLengthNeverItsText) {
  // typed is what the caller should receive, not what was entered: with a maximum of 6,
  // "Hunter22xyz" is cut to "Hunter".
  struct Case {
    const char *answer;
    EFI_STATUS status;
    std::u16string typed;
    UINT16 maxLength = 32;
  } cases[] = {
      {"password:Hunter22", EFI_SUCCESS, u"Hunter22"},
      {"password:Hunter22xyz", EFI_SUCCESS, u"Hunter", 6},
      {"password:", EFI_SUCCESS, u""},
      {"key:Esc", EFI_ABORTED, u""},
  };
  for (const Case &c : cases) {
    USER_PROMPT_PROTOCOL *p = Start();
    answers->Push(c.answer);
    UINT16 length = 99;
    // Neither 99 nor this pointer is a possible result, so the checks below show that the call
    // sets both outputs, even after Esc.
    CHAR16 *password = reinterpret_cast<CHAR16 *>(1);
    EXPECT_EQ(p->PromptPassword(const_cast<CHAR16 *>(u"BIOS Administrator Password"), 1, lines_, 1,
                                c.maxLength, &length, &password),
              c.status);
    EXPECT_EQ(length, c.typed.size()) << c.answer;
    if (c.typed.empty()) {
      EXPECT_EQ(password, nullptr) << c.answer; // an empty entry or Esc: no buffer
    } else {
      ASSERT_NE(password, nullptr);
      // The string is read up to its terminator, so this also checks that the buffer is terminated
      // at the right place.
      EXPECT_EQ(std::u16string(reinterpret_cast<char16_t *>(password)), c.typed);
      // The wipe must come before the free and covers the terminator too: for "Hunter22" that is
      // (8 + 1) * 2 = 18 bytes.
      std::memset(password, 0, (c.typed.size() + 1) * sizeof(CHAR16));
      boot().BootServices()->FreePool(password);
    }
    auto d = Dialogs();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["kind"], "password");
    EXPECT_EQ(d[0]["max-length"], c.maxLength);
    if (c.status == EFI_SUCCESS) {
      EXPECT_EQ(d[0]["length"], c.typed.size());
      EXPECT_EQ(d[0]["answer"], "password");
    }
    // Both non-empty entries begin with "Hunter", so this one search over the whole log covers the
    // full text and the cut one.
    EXPECT_EQ(boot().Log().Json().find("Hunter"), std::string::npos) << boot().Log().Json();
    FinishBoot();
  }
}

TEST_F(UserPromptFake, AnUnwipedPasswordBufferIsAPoolError) {
  USER_PROMPT_PROTOCOL *p = Start();
  answers->Push("password:Hunter22");
  UINT16 length = 0;
  CHAR16 *password = nullptr;
  // A null title and a null line array are accepted here, as the line count is 0.
  ASSERT_EQ(p->PromptPassword(nullptr, 0, nullptr, 1, 32, &length, &password), EFI_SUCCESS);
  boot().BootServices()->FreePool(password); // not wiped
  // Set before FinishBoot, because this boot contains a pool error on purpose and the test
  // examines it itself.
  checkPool = false;
  Transcript t = FinishBoot();
  auto errors = t.Of("pool-error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].fields["kind"], "unwiped-secret");
  EXPECT_EQ(errors[0].fields["secret"], "entered password");
}

TEST_F(UserPromptFake, ScenarioFailuresShowNothing) {
  // Only PromptChoice is set to fail; the password prompt of the same boot still works.
  USER_PROMPT_PROTOCOL *p = Start({{"fail", {{"PromptChoice", "device-error"}}}});
  UINTN selection = 5;
  EXPECT_EQ(p->PromptChoice(nullptr, 1, lines_, 2, buttons_, 0, &selection), EFI_DEVICE_ERROR);
  // A failed call leaves the caller's selection alone.
  EXPECT_EQ(selection, 5u);
  UINT16 length = 0;
  CHAR16 *password = nullptr;
  answers->Push("password:x");
  EXPECT_EQ(p->PromptPassword(nullptr, 1, lines_, 1, 32, &length, &password), EFI_SUCCESS);
  EXPECT_EQ(Dialogs().size(), 1u); // only the password entry
  boot().BootServices()->FreePool(password);
  FinishBoot();

  // This status applies without naming a function, and the password prompt that worked before now
  // fails and logs no dialog.
  p = Start({{"status", "not-ready"}});
  EXPECT_EQ(p->PromptPassword(nullptr, 1, lines_, 1, 32, &length, &password), EFI_NOT_READY);
  EXPECT_TRUE(Dialogs().empty());
  FinishBoot();
  // A function name the fake does not know is rejected while the boot is being started, so a
  // misspelt scenario cannot pass unnoticed.
  EXPECT_THROW(Start({{"fail", {{"PromptEverything", "not-ready"}}}}), std::invalid_argument);
}

} // namespace
} // namespace emu::test
