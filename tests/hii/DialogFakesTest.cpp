// The popup dialog fake's members as a module calls them: the check box and result word of
// ShowPopupEx, text input, answers that do not fit, and the members that only hold places.
#include "tests/hii/HiiBoot.h"

#include <Library/MemoryAllocationLib.h>
#include <Platform/Protocol/PopupDialog.h>

using namespace hiitest;

namespace {

struct Popup {
  POPUP_LINE Line{};
  POPUP_LINE *Lines[2] = {&Line, nullptr};
  POPUP_BUTTON Ok{const_cast<CHAR16 *>(u"OK"), 0};
  POPUP_BUTTON Box{const_cast<CHAR16 *>(u"Do not show again"), 1};
  POPUP_BUTTON *Buttons[3] = {&Ok, &Box, nullptr};
  Popup() { Line.Text = const_cast<CHAR16 *>(u"Recovered"); }
};

POPUP_DIALOG_PROTOCOL *Protocol(emu::Boot &boot) {
  return static_cast<POPUP_DIALOG_PROTOCOL *>(boot.LocateProtocol(gPopupDialogProtocolGuid));
}

} // namespace

TEST(PopupFake, CheckBoxAnswerWritesTheResultWord) {
  struct Case {
    const char *answer;
    UINT16 checkBox;
    UINTN result;
    bool error;
  } cases[] = {
      // The box is shown checked as the caller preset the word (1); clearing it gives 0.
      {"checkbox:off", 1, 0, false},
      {"checkbox:on", 1, 1, false},
      {"button:OK", 1, 1, false},
      {"checkbox:off", 0, 1, true}, // no check box to clear
  };
  for (const Case &c : cases) {
    auto boot = StartBoot();
    boot->Answers().Push(c.answer);
    Popup p;
    UINTN result = 1;
    ASSERT_EQ(Protocol(*boot)->ShowPopupEx(const_cast<CHAR16 *>(u"Notice"), 0, p.Lines, p.Buttons,
                                           TRUE, FALSE, c.checkBox, &result, TRUE, 15),
              EFI_SUCCESS);
    EXPECT_EQ(result, c.result) << c.answer;
    auto d = Events(*boot, "dialog");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["kind"], "popup-ex");
    EXPECT_EQ(d[0]["title"], "Notice");
    EXPECT_EQ(d[0]["lines"], nlohmann::json::array({"Recovered"}));
    EXPECT_EQ(d[0]["timeout"], 15);
    EXPECT_EQ(d[0].contains("error"), c.error) << c.answer;
  }
}

TEST(PopupFake, TextInputTypesCutsAndCancels) {
  struct Case {
    const char *answer;
    EFI_STATUS status;
    std::u16string typed;
  } cases[] = {
      {"text:hello", EFI_SUCCESS, u"hello"},
      {"text:abcdefghij", EFI_SUCCESS, u"abcdef"}, // MaxLength 6
      {"key:Esc", EFI_ABORTED, u""},
      {"timeout", EFI_TIMEOUT, u""},
      {"password:s3cr", EFI_SUCCESS, u"s3cr"},
  };
  for (const Case &c : cases) {
    auto boot = StartBoot();
    boot->Answers().Push(c.answer);
    Popup p;
    POPUP_DIALOG_TEXT_INPUT input = Protocol(*boot)->TextInput; // member 4
    UINT16 length = 99;
    CHAR16 *typed = nullptr;
    EXPECT_EQ(input(const_cast<CHAR16 *>(u""), 0, p.Lines, 0, 6, &length, &typed), c.status)
        << c.answer;
    EXPECT_EQ(length, c.typed.size()) << c.answer;
    if (c.status == EFI_SUCCESS) {
      ASSERT_NE(typed, nullptr);
      EXPECT_EQ(std::u16string(typed), c.typed);
      FreePool(typed);
    } else {
      EXPECT_EQ(typed, nullptr);
    }
    // A typed password shows in the dialog event by its length only.
    std::string event = Events(*boot, "dialog").at(0).dump();
    EXPECT_EQ(event.find("s3cr"), std::string::npos) << event;
    EXPECT_EQ(boot->LivePoolBytes(), 0u);
  }
}

TEST(PopupFake, ShowPopupAnswersByLabelIndexOrDefaultAndFlagsMisfits) {
  struct Case {
    std::vector<std::string> answers;
    UINTN selection;
    bool error;
  } cases[] = {
      {{"button:Do not show again"}, 1, false},
      {{"button:0"}, 0, false},
      {{}, 1, false}, // no answer: the default button (1)
      {{"button:Maybe"}, 1, true},
      {{"timeout"}, 1, true},                     // this popup has no time-out
      {{"button:2"}, 1, true},                    // one past the last button
      {{"button:18446744073709551616"}, 1, true}, // 2^64: does not fit any index
      {{"button:99999999999999999999999"}, 1, true},
  };
  for (const Case &c : cases) {
    auto boot = StartBoot();
    for (auto &a : c.answers) {
      boot->Answers().Push(a);
    }
    Popup p;
    UINTN selection = 7;
    ASSERT_EQ(Protocol(*boot)->ShowPopup(nullptr, 0, p.Lines, p.Buttons, 0, TRUE, FALSE, 1,
                                         &selection, FALSE, 0, TRUE),
              EFI_SUCCESS);
    EXPECT_EQ(selection, c.selection);
    auto d = Events(*boot, "dialog");
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(d[0]["title"].is_null());
    EXPECT_EQ(d[0]["buttons"], nlohmann::json::array({"OK", "Do not show again"}));
    EXPECT_EQ(d[0].contains("error"), c.error);
  }
  // A member that only holds its place records the call instead of jumping into nothing.
  auto boot = StartBoot();
  Protocol(*boot)->Reserved0[1]();
  auto calls = Events(*boot, "unexpected-call");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["member"], 1);
}
