// The dialog and localized-string helpers against the emulator's HII service and popup fakes,
// built once per module row (DIALOG_TEST_ROW): the English fallback, the popup built from ids,
// the failure paths with a clean pool, and the row's own behaviour (default button, single-button
// mode, which helpers it carries).
#include "tests/hii/HiiBoot.h"

#include <DialogHelpers/DialogHelpers.h>
#include <DialogHelpers/DialogHelpersTesting.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>

extern UINT8 HiiSampleStrings[];

// The sample strings: 1 "English"/"Francais", 2 "Yes" (no French text), 3 "No"/"Non".
DIALOG_HELPERS_DEFINE_AS(DIALOG_TEST_ROW, {0x0D1A1060,
                                           0x4E1F,
                                           0x4B2C,
                                           {0x9A, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}});

using namespace hiitest;

namespace {

// Found at compile time from the row name. The tests take their expected results from its flags,
// so the same source serves each row.
constexpr const DIALOG_MODULE_CONFIG &kRow =
    kDialogModuleTable[DialogModuleIndexOf(DIALOG_TEST_ROW)];
// The sample strings end at id 3, so this id has no text in either language.
constexpr UINT16 kMissing = 9;

struct DialogFixture {
  std::unique_ptr<emu::Boot> boot;
  EFI_HII_HANDLE handle = nullptr;
  // The order matters: the boot must exist before packages or variables can be put into it, and
  // the helpers have to forget protocols found in an earlier test's boot before they are used in
  // this one.
  explicit DialogFixture(nlohmann::json scenario = nlohmann::json::object(), bool strings = true) {
    boot = StartBoot(std::move(scenario));
    DialogHelpersForgetProtocols();
    if (strings) {
      // Registered under the module's own GUID, by which GetModuleString finds the list; the split
      // lookup uses the returned handle instead. The handle stays null when a test asks for no
      // strings.
      handle = HiiAddPackages(&gModulePackageListGuid, nullptr, HiiSampleStrings, nullptr);
    }
    // French makes both paths visible: id 3 gives "Non" from the platform language, while id 2 has
    // no French text and gives the English "Yes".
    SetPlatformLang(*boot, "fr-FR");
  }
  std::vector<nlohmann::json> Dialogs() { return Events(*boot, "dialog"); }
  // The module's string through its row's lookup.
  CHAR16 *String(UINT16 id) {
    return kRow.StringLookup == DialogLookupSplit ? GetStringPlatformLangElseEnUs(handle, id)
                                                  : GetModuleString(id);
  }
};

// Takes over the string and frees it, so the pool checks see what the helpers leaked and not what
// the test kept. The marker text tells a null result from an empty string.
std::u16string Take(CHAR16 *s) {
  std::u16string out = s != nullptr ? std::u16string(s) : u"<null>";
  if (s != nullptr) {
    FreePool(s);
  }
  return out;
}

} // namespace

TEST(DialogStrings, PlatformLanguageThenEnglish) {
  {
    // The inner block ends this boot before the next fixture starts its own and rebinds the
    // library pointers.
    DialogFixture f;
    EXPECT_EQ(Take(f.String(3)), u"Non");
    EXPECT_EQ(Take(f.String(2)), u"Yes"); // skipped in fr-FR
    EXPECT_EQ(Take(f.String(kMissing)), u"<null>");
    EXPECT_EQ(f.boot->LivePoolBytes(), 0u);
  }
  if (kRow.StringLookup == DialogLookupModuleString) {
    DialogFixture none(nlohmann::json::object(), false); // no list under the module's GUID
    EXPECT_EQ(GetModuleString(3), nullptr);
    EXPECT_EQ(none.boot->LivePoolBytes(), 0u);
  }
}

// The last argument is the capacity of the array and count is the number of slots in use. A failed
// append must leave both the slot and the count as they were.
TEST(DialogStrings, AppendHelpersCheckTheirArgumentsAndFreeFailedSlots) {
  DialogFixture f;
  POPUP_LINE *lines[3] = {};
  POPUP_BUTTON *buttons[3] = {};
  CHAR16 *list[3] = {};
  UINTN count = 0;
  EXPECT_EQ(AppendPopupLine(nullptr, &count, 3, 2), EFI_INVALID_PARAMETER);
  EXPECT_EQ(AppendPopupLine(lines, nullptr, 3, 2), EFI_INVALID_PARAMETER);
  EXPECT_EQ(AppendPopupLine(lines, &count, 3, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(AppendPopupLine(lines, &count, kMissing, 2), EFI_NOT_FOUND);
  EXPECT_EQ(lines[0], nullptr);
  EXPECT_EQ(count, 0u);
  ASSERT_EQ(AppendPopupLine(lines, &count, 3, 1), EFI_SUCCESS);
  // The capacity is 1 and count is already 1, so this append is refused although the array itself
  // has three slots.
  EXPECT_EQ(AppendPopupLine(lines, &count, 3, 1), EFI_OUT_OF_RESOURCES);
  POPUP_LINE line;
  std::memcpy(&line, lines[0], sizeof line);
  EXPECT_EQ(line.Kind, 0);
  EXPECT_EQ(std::u16string(line.Text), u"Non");
  FreePool(line.Text);
  FreePool(lines[0]);

  // The line appended above left count at 1; the buttons go into an array of their own and start
  // again at slot 0.
  count = 0;
  EXPECT_EQ(AppendPopupButton(buttons, &count, kMissing, 5, 2), EFI_NOT_FOUND);
  EXPECT_EQ(buttons[0], nullptr);
  ASSERT_EQ(AppendPopupButton(buttons, &count, 2, 5, 2), EFI_SUCCESS);
  EXPECT_EQ(buttons[0]->Value, 5u);
  EXPECT_EQ(std::u16string(buttons[0]->Label), u"Yes");
  // The label is an allocation of its own and is reached through the button, so it has to be freed
  // first.
  FreePool(buttons[0]->Label);
  FreePool(buttons[0]);

  if (kRow.AppendStringEntry) {
    count = 0;
    EXPECT_EQ(AppendStringEntry(list, &count, 3, 0), EFI_INVALID_PARAMETER);
    EXPECT_EQ(AppendStringEntry(list, &count, kMissing, 2), EFI_NOT_FOUND);
    EXPECT_EQ(list[0], nullptr);
    ASSERT_EQ(AppendStringEntry(list, &count, 3, 1), EFI_SUCCESS);
    EXPECT_EQ(AppendStringEntry(list, &count, 3, 1), EFI_OUT_OF_RESOURCES);
    // An entry is the bare string with no record around it, so one free releases it.
    EXPECT_EQ(Take(list[0]), u"Non");
  }
  // Zero live bytes also proves that the appends that failed gave back what they had allocated.
  EXPECT_EQ(f.boot->LivePoolBytes(), 0u);
}

TEST(DialogPopups, ChoiceOfTheSecondButtonSelectsOne) {
  if (!kRow.ChoiceDialog) {
    GTEST_SKIP() << DIALOG_TEST_ROW << " carries no choice dialog";
  }
  DialogFixture f;
  f.boot->Answers().Push("button:No");
  UINTN selection = 7;
  // The ids at the end are read by the counts before them: two lines (3, 2), then two buttons (2,
  // 3). A wrong count would shift line ids into the buttons.
  ASSERT_EQ(ShowChoiceDialog(1, 2, 2, 1, &selection, TRUE, 15, 3, 2, 2, 3), EFI_SUCCESS);
  EXPECT_EQ(selection, 1u);
  auto d = f.Dialogs();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["title"], "Francais");
  EXPECT_EQ(d[0]["lines"], nlohmann::json::array({"Non", "Yes"}));
  EXPECT_EQ(d[0]["buttons"], nlohmann::json::array({"Yes", "Non"}));
  // A row that does not honour the default passes 0 to the popup even though 1 was asked for.
  EXPECT_EQ(d[0]["default"], kRow.DefaultButtonHonoured ? 1 : 0);
  EXPECT_EQ(d[0]["timeout"], 15);
  // The argument checks of the choice dialog.
  EXPECT_EQ(ShowChoiceDialog(1, 0, 2, 0, &selection, FALSE, 0, 2, 3), EFI_INVALID_PARAMETER);
  EXPECT_EQ(ShowChoiceDialog(1, 1, 0, 0, &selection, FALSE, 0, 2), EFI_INVALID_PARAMETER);
  EXPECT_EQ(ShowChoiceDialog(1, 1, 1, 0, nullptr, FALSE, 0, 2, 3), EFI_INVALID_PARAMETER);
  EXPECT_EQ(f.boot->LivePoolBytes(), 0u);
}

TEST(DialogPopups, MessageWithAMissingLineShowsTheLinesBefore) {
  if (!kRow.MessageDialog) {
    GTEST_SKIP() << DIALOG_TEST_ROW << " carries no one-button dialog";
  }
  DialogFixture f;
  // The three line ids are 3, 9 and 1. Id 9 has no text and ends the list there, so "Francais" is
  // not shown although it exists. Unlike a missing button string, this is no failure.
  ASSERT_EQ(ShowMessageDialog(kMissing, FALSE, 0, 2, 3, 3, kMissing, 1), EFI_SUCCESS);
  auto d = f.Dialogs();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_TRUE(d[0]["title"].is_null()); // a missing title is a NULL title
  EXPECT_EQ(d[0]["lines"], nlohmann::json::array({"Non"}));
  EXPECT_EQ(d[0]["buttons"], nlohmann::json::array({"Yes"}));
  EXPECT_EQ(d[0]["selection"], 0);
  // A popup without a time-out logs the boolean false, not the number 0.
  EXPECT_EQ(d[0]["timeout"], false);
  EXPECT_EQ(ShowMessageDialog(1, FALSE, 0, 2, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(f.boot->LivePoolBytes(), 0u);
}

TEST(DialogPopups, SingleButtonModeMakesOneButtonOfValueZero) {
  DialogFixture f;
  UINTN selection = 9;
  // SingleButtonId 3 with ButtonCount 1: only the line id follows.
  EFI_STATUS s = ShowPopupById(1, 3, 1, 1, 0, &selection, FALSE, 0, 2);
  if (kRow.SingleButtonMode) {
    ASSERT_EQ(s, EFI_SUCCESS);
    auto d = f.Dialogs();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0]["buttons"], nlohmann::json::array({"Non"}));
    // No answer is queued, so the default button is taken and its value 0 replaces the 9.
    EXPECT_EQ(selection, 0u);
  } else {
    // Without the mode the button ids are read, and none was given.
    EXPECT_EQ(s, EFI_INVALID_PARAMETER);
    EXPECT_TRUE(f.Dialogs().empty());
  }
  EXPECT_EQ(f.boot->LivePoolBytes(), 0u);
}

TEST(DialogPopups, DefaultButtonFollowsTheRow) {
  DialogFixture f;
  f.boot->Answers().Push("key:Enter"); // takes the default button the popup was given
  UINTN selection = 9;
  ASSERT_EQ(ShowPopupById(1, 0, 1, 2, 1, &selection, FALSE, 0, 3, 2, 3), EFI_SUCCESS);
  auto d = f.Dialogs();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["default"], kRow.DefaultButtonHonoured ? 1 : 0);
  // Enter yields the index the popup received, so the row's handling of the default reaches the
  // caller: 1 if it is honoured, otherwise 0.
  EXPECT_EQ(selection, kRow.DefaultButtonHonoured ? 1u : 0u);
  EXPECT_EQ(f.boot->LivePoolBytes(), 0u);
}

// The last case has two faults at once, no lines and no protocol. Getting EFI_INVALID_PARAMETER
// instead of EFI_NOT_FOUND proves which check runs first.
TEST(DialogPopups, FailurePathsShowNothingAndLeaveThePoolClean) {
  struct Case {
    const char *what;
    bool popupPresent;
    UINTN lineCount;
    UINT16 secondButton;
    EFI_STATUS status;
  } cases[] = {
      {"missing button string", true, 1, kMissing, EFI_NOT_FOUND},
      {"popup protocol absent", false, 1, 3, EFI_NOT_FOUND},
      {"no lines, checked before the protocol lookup", false, 0, 3, EFI_INVALID_PARAMETER},
  };
  for (const Case &c : cases) {
    nlohmann::json scenario = nlohmann::json::object();
    if (!c.popupPresent) {
      scenario["popup-dialog"] = {{"install", "absent"}};
    }
    // The scenario has to be complete here, as the boot takes it at construction.
    DialogFixture f(scenario);
    UINTN selection = 0;
    EXPECT_EQ(ShowPopupById(1, 0, c.lineCount, 2, 0, &selection, FALSE, 0, 3, 2, c.secondButton),
              c.status)
        << c.what;
    EXPECT_TRUE(f.Dialogs().empty()) << c.what;
    // When the second button fails, the line and first button may already be allocated and must be
    // released.
    EXPECT_EQ(f.boot->LivePoolBytes(), 0u) << c.what;
    POPUP_DIALOG_PROTOCOL *p = nullptr;
    // The first two cases share a status; this lookup tells a missing string from a missing
    // protocol.
    EXPECT_EQ(LocatePopupDialog(&p), c.popupPresent ? EFI_SUCCESS : EFI_NOT_FOUND) << c.what;
  }
}

TEST(DialogScope, WrappersBracketWithTheModuleGuidAndToleratePresenceOrAbsence) {
  if (!kRow.ScopeWrappers) {
    GTEST_SKIP() << DIALOG_TEST_ROW << " carries no scope wrappers";
  }
  {
    DialogFixture f;
    EnterDialogScope();
    LeaveDialogScope();
    auto calls = Events(*f.boot, "call");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0]["member"], "EnterScope");
    EXPECT_EQ(calls[0]["owner"], emu::GuidToString(gModulePackageListGuid));
    EXPECT_EQ(calls[1]["member"], "LeaveScope");
    // The log entry would carry this field if the leave had no matching enter.
    EXPECT_FALSE(calls[1].contains("unbalanced"));
  }
  {
    // The scope protocol is optional. The new fixture also makes the helpers look it up again, so
    // they cannot reach the fake of the boot above.
    DialogFixture f(nlohmann::json{{"dialog-scope", {{"install", "absent"}}}});
    EnterDialogScope(); // nothing to call; no crash, no event
    LeaveDialogScope();
    EXPECT_TRUE(Events(*f.boot, "call").empty());
  }
}
