// The factory-data and tag editors through the browser: the text editor's dialog (its lines, the
// current-setting split, the hint, the limit), a single blank, a cancelled entry, the feature-byte
// check in SMM, the UUID text rules, and the values reaching their variables only on save.
#include "emulator/core/VariableStore.h"
#include "emulator/hii/ConfigString.h"
#include "tests/configformsdxe/SetupSession.h"

namespace configforms::test {
namespace {

// Failing statuses are compared as text, in the log's form: bit 63 marks an error and the low
// digits are its number, so EFI_ABORTED (21) reads 0x8000000000000015. The hex digits must stay
// lower case, as in the 1b of kCrcError. Success is logged as "ok", not as a number.
constexpr const char *kAborted = "0x8000000000000015";
constexpr const char *kInvalidParameter = "0x8000000000000002";
constexpr const char *kCrcError = "0x800000000000001b";

// A test calls Ready(), then Edit(), then reads results with CallbackStatus(), Dialogs() and
// Routed() counted from from_, and ends with FinishBoot() before the next Ready(). Edit() moves
// from_, so results of an earlier edit must be read before the next one.
class FactoryEditors : public SetupSession {
protected:
  // Boots to the end of DXE on the sample notebook, with the administrator credentials
  // provisioned (the "Set Machine Unique Data" page is shown only then).
  emu::Boot &Ready(nlohmann::json scenario = nlohmann::json::object()) {
    // The sample data is laid down once per test object. Later boots of the same test reuse
    // stateDir, so what an earlier boot left there is not seeded over.
    if (!seeded_) {
      emu::SeedSampleNotebook(stateDir);
      seeded_ = true;
    }
    // Added to the caller's scenario, which keeps its other keys such as "variables". Without it
    // the page that most of these questions sit on would not be shown.
    scenario["admin-credential"] = {{"provisioned", true}};
    emu::Boot &b = Dispatched(std::move(scenario));
    b.RunUntil(emu::Phase::EndOfDxe);
    return b;
  }

  // Opens the editor of a question on "System IDs" or "Set Machine Unique Data", answers its
  // dialog, then saves (F10) or leaves; returns the editor's dialog event.
  nlohmann::json Edit(int question, const std::string &answer, bool save = true) {
    // Any question other than these two is looked for on "Set Machine Unique Data", so a new
    // question on another page needs its own case here.
    const char *page =
        question == 8192 || question == 8197 ? "System IDs" : "Set Machine Unique Data";
    std::vector<std::string> keys = KeysTo(kMain, {page, question});
    // Taken before the keys are sent, so that the dialogs, callbacks and routes of this edit all
    // lie behind the mark.
    from_ = Mark();
    // The answer is one scripted entry: "text:..." fills the dialog and "key:Esc" cancels it. With
    // save left true, F10 still follows a cancelled entry.
    keys.push_back(answer);
    keys.push_back(save ? "key:F10" : "key:Esc");
    // Leaving without saving takes two Esc keys after the dialog is answered, where saving takes a
    // single F10.
    if (!save) {
      keys.push_back("key:Esc");
    }
    EXPECT_TRUE(Send(kMain, keys));
    // The first text entry is returned. A popup that follows it, such as the CRC message, stays in
    // the log for Dialogs(from_).
    for (const auto &d : Dialogs(from_)) {
      if (d.value("kind", "") == "text-input") {
        return d;
      }
    }
    // The failure is recorded without stopping the test. The empty object gives null for a
    // looked-up key, so the caller's comparisons fail too.
    ADD_FAILURE() << "no text entry was shown";
    return nlohmann::json::object();
  }

  std::vector<uint8_t> Factory(const std::u16string &name) {
    return Var(name, gFactoryDataVariableGuid);
  }

  // The text of a UTF-16 field of `units` at byte `offset`, up to its NUL.
  static std::string Field(const std::vector<uint8_t> &data, std::size_t offset,
                           std::size_t units) {
    std::string out;
    // offset counts bytes but units counts 16-bit characters: 81 units at offset 162 cover bytes
    // 162 to 323. The second condition stops at the end of a variable that is shorter than the
    // field.
    for (std::size_t i = 0; i < units && offset + 2 * i + 1 < data.size(); ++i) {
      // Low byte first: 0x51 0x00 gives 0x0051, 'Q'.
      uint16_t c = uint16_t(data[offset + 2 * i] | data[offset + 2 * i + 1] << 8);
      if (c == 0) {
        break;
      }
      // The high byte is dropped, so the result is exact for ASCII text, which is what these tests
      // type.
      out += char(c);
    }
    return out;
  }

  // Names the variable stores the browser wrote back since the last Edit(), in log order and with
  // repeats kept. An empty result after F10 means that no changed value was sent.
  std::vector<std::string> Routed() {
    std::vector<std::string> out;
    for (const auto &e : EventsOf("browser", from_)) {
      if (e.value("action", "") == "route") {
        out.push_back(e.value("varstore", ""));
      }
    }
    return out;
  }

  // Log position at the start of the last Edit().
  std::size_t from_ = 0;
  bool seeded_ = false;
};

TEST_F(FactoryEditors, TheAssetTagTypedInTheEditorReachesQxTagsOnSave) {
  Ready();
  nlohmann::json dialog = Edit(8192, "text:QX-ASSET-42");
  EXPECT_EQ(dialog["title"], "");
  EXPECT_EQ(
      dialog["lines"],
      nlohmann::json({"Asset Tracking Number", "", "Current Setting: ASSET-000142", "",
                      "Press the space key followed by the enter key to clear current setting"}));
  // Hints are given as indexes into "lines"; 4 is the "Press the space key" line.
  EXPECT_EQ(dialog["hints"], nlohmann::json({4}));
  // The field has 81 units and one is kept for the NUL.
  EXPECT_EQ(dialog["max-length"], 80);
  EXPECT_EQ(CallbackStatus(8192, from_), "ok");
  std::vector<uint8_t> tags = Var(u"QX_TAGS");
  // Two tags of 81 units at two bytes each: 2 * 81 * 2 = 324.
  ASSERT_EQ(tags.size(), 324u);
  EXPECT_EQ(Field(tags, 0, 81), "QX-ASSET-42");
  // The new tag has 11 characters, so it ends at byte 22, and the first field ends at byte 162.
  // The old tag had 12 characters, so a write without clearing would leave its final '2' at byte
  // 22.
  EXPECT_EQ(std::vector<uint8_t>(tags.begin() + 22, tags.begin() + 162),
            std::vector<uint8_t>(140, 0))
      << "the rest of the field is zero";
  EXPECT_EQ(Routed(), std::vector<std::string>{"QX_TAGS"});
  FinishBoot();
}

TEST_F(FactoryEditors, TheCurrentSettingIsShownCutAndSplitAsTheFieldHoldsIt) {
  const EFI_GUID setup = gPlatformSetupVariableGuid;
  std::u16string full81(81, u'A');
  std::u16string feature200;
  // The running alphabet makes the three pieces differ: the second starts at character 67, and 67
  // % 26 = 15 gives 'p'. A cut one character off would therefore show.
  for (int i = 0; i < 200; ++i) {
    feature200 += char16_t(u'a' + i % 26);
  }
  // Builds the whole variable, with the asset tag in bytes 0 to 161 and the ownership tag directly
  // behind it. A read past an unterminated asset tag would run into the owner's text.
  auto tags = [&](const std::u16string &asset, const std::u16string &owner) {
    std::vector<uint8_t> t = Utf16(asset, 81);
    std::vector<uint8_t> o = Utf16(owner, 81);
    t.insert(t.end(), o.begin(), o.end());
    return ScenarioVar("QX_TAGS", setup, t);
  };
  std::string a80(80, 'A');
  struct Case {
    const char *what;
    int question;
    nlohmann::json variable;
    std::vector<std::string> current; // the current-setting line(s)
    bool hint;
  } cases[] = {
      {"short", 8192, tags(u"ABC", u""), {"Current Setting: ABC"}, true},
      {"empty", 8197, tags(u"ABC", u""), {"Current Setting:"}, true},
      {"blanks only", 8197, tags(u"ABC", u"   "), {"Current Setting:"}, true},
      // 81 units without a NUL: shown as 80, and the ownership tag behind it is not read.
      {"81 units", 8192, tags(full81, u"ZZZ"), {"Current Setting:", "    " + a80}, true},
      // 200 characters: three pieces of 67, 67 and 66 behind four blanks; no hint.
      {"200 characters",
       4104,
       ScenarioVar("FactoryConfig", gFactoryDataVariableGuid, Utf16(feature200, 250)),
       {"Current Setting:", "    " + emu::hii::Narrow(feature200.substr(0, 67)),
        "    " + emu::hii::Narrow(feature200.substr(67, 67)),
        "    " + emu::hii::Narrow(feature200.substr(134))},
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Ready({{"variables", {c.variable}}});
    nlohmann::json dialog = Edit(c.question, "key:Esc", false);
    std::vector<std::string> lines = dialog["lines"];
    // Label, blank line, setting lines, blank line, hint line. One setting line gives 5 lines in
    // all, and the four of the 200-character case give 8.
    ASSERT_EQ(lines.size(), 4 + c.current.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + c.current.size()),
              c.current);
    // Without a hint the last line is still present but empty, so the line count does not depend
    // on it.
    EXPECT_EQ(lines.back().empty(), !c.hint);
    EXPECT_EQ(dialog.contains("hints"), c.hint);
    EXPECT_EQ(CallbackStatus(c.question, from_), kAborted);
    FinishBoot();
  }
}

// The answers are followed by F10 in all four cases, so an unchanged tag comes from the cancel or
// the empty entry and not from a missing save.
TEST_F(FactoryEditors, ASingleBlankClearsTheWholeFieldAndACancelLeavesIt) {
  const EFI_GUID setup = gPlatformSetupVariableGuid;
  std::vector<uint8_t> before = Utf16(u"KEEP", 81);
  std::vector<uint8_t> owner = Utf16(u"OWNER-OF-THIS-NOTEBOOK", 81);
  before.insert(before.end(), owner.begin(), owner.end());
  struct Case {
    const char *answer;
    std::string status;
    std::string owner; // the ownership tag afterwards
  } cases[] = {
      {"text: ", "ok", ""},
      {"text:  ", "ok", "  "}, // two blanks are a value
      {"key:Esc", kAborted, "OWNER-OF-THIS-NOTEBOOK"},
      {"text:", "ok", "OWNER-OF-THIS-NOTEBOOK"}, // nothing typed: unchanged
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answer);
    Ready({{"variables", {ScenarioVar("QX_TAGS", setup, before)}}});
    Edit(8197, c.answer);
    EXPECT_EQ(CallbackStatus(8197, from_), c.status);
    std::vector<uint8_t> tags = Var(u"QX_TAGS");
    ASSERT_EQ(tags.size(), 324u);
    EXPECT_EQ(Field(tags, 0, 81), "KEEP");
    EXPECT_EQ(Field(tags, 162, 81), c.owner);
    // Field() stops at the first NUL and would miss old characters behind it, so a cleared tag is
    // checked over all of its 162 bytes.
    if (c.owner.empty()) {
      EXPECT_EQ(std::vector<uint8_t>(tags.begin() + 162, tags.end()), std::vector<uint8_t>(162, 0));
    }
    FinishBoot();
  }
}

// The last two characters are the hex sum of those before them: 0x41 + 0x42 = 0x83 accepts "AB83"
// and refuses "AB84".
TEST_F(FactoryEditors, AFeatureByteTheSmmCheckRefusesShowsTheCrcDialogAndKeepsTheOldValue) {
  struct Case {
    const char *typed;
    std::string status;
    bool saved;
  } cases[] = {
      {"AB83", "ok", true},        // 'A' + 'B' = 0x83
      {"AB84", kCrcError, false},  // a wrong check digit pair
      {"A-B83", kCrcError, false}, // a character the rule refuses
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    Ready();
    // Read before the edit, because a refused entry must leave the variable equal to it byte for
    // byte.
    std::vector<uint8_t> old = Factory(u"FactoryConfig");
    nlohmann::json dialog = Edit(4104, std::string("text:") + c.typed);
    EXPECT_EQ(dialog["max-length"], 249);
    EXPECT_EQ(dialog["lines"][0], "Feature Byte");
    EXPECT_EQ(CallbackStatus(4104, from_), c.status);
    // The text entry is itself a dialog event, so popups are picked out by kind before they are
    // counted.
    std::vector<nlohmann::json> popups;
    for (const auto &d : Dialogs(from_)) {
      if (d.value("kind", "") == "popup") {
        popups.push_back(d);
      }
    }
    std::vector<uint8_t> now = Factory(u"FactoryConfig");
    if (c.saved) {
      EXPECT_TRUE(popups.empty());
      EXPECT_EQ(Field(now, 0, 250), c.typed);
    } else {
      ASSERT_EQ(popups.size(), 1u);
      EXPECT_EQ(popups[0]["title"], "Feature Byte");
      EXPECT_EQ(popups[0]["lines"], nlohmann::json({"Invalid Feature Byte - CRC failed"}));
      EXPECT_EQ(popups[0]["buttons"], nlohmann::json({"OK"}));
      EXPECT_EQ(now, old);
      EXPECT_TRUE(Routed().empty()) << "the browser's copy kept its old value";
    }
    FinishBoot();
  }
}

TEST_F(FactoryEditors, TheSmbiosUuidIsEditedAsHexDigitsWithTheThirtyOneOrThirtyTwoDigitRule) {
  std::vector<uint8_t> preset = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                 0x09, 0x0A, 0xAB, 0xCD, 0xEF, 0x10, 0x20, 0x30};
  // Digit pairs become bytes in the order typed, with no swapping of the leading UUID fields.
  std::vector<uint8_t> typed32 = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                  0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
  // With 31 digits the last one fills the high half of the final byte and the low half is zero: a
  // trailing "E" is stored as 0xE0.
  std::vector<uint8_t> typed31 = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                  0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xE0};
  struct Case {
    const char *what;
    std::string typed;
    std::string status;
    std::vector<uint8_t> after; // empty: unchanged
  } cases[] = {
      {"32 digits", "00112233445566778899aabbccddeeff", "ok", typed32},
      {"31 digits", "0123456789ABCDEF0123456789ABCDE", "ok", typed31},
      {"30 digits", "0123456789ABCDEF0123456789ABCD", kInvalidParameter, {}},
      // The entry is limited to 32 units: a 33rd digit is never typed.
      {"33 digits", "00112233445566778899AABBCCDDEEFF0", "ok", typed32},
      {"all zero", std::string(32, '0'), kInvalidParameter, {}},
      {"all F", std::string(32, 'F'), kInvalidParameter, {}},
      {"digits end at the first other character",
       "0011223344556677-8899AABBCCDDEEFF",
       kInvalidParameter,
       {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Ready({{"variables", {ScenarioVar("E83D2AA9", gFactoryDataVariableGuid, preset)}}});
    nlohmann::json dialog = Edit(12333, "text:" + c.typed);
    EXPECT_EQ(dialog["max-length"], 32);
    // The setting is shown in storage order, in upper case and without dashes.
    EXPECT_EQ(dialog["lines"][2], "Current Setting: 0102030405060708090AABCDEF102030");
    EXPECT_EQ(CallbackStatus(12333, from_), c.status);
    EXPECT_EQ(Factory(u"E83D2AA9"), c.after.empty() ? preset : c.after);
    FinishBoot();
  }
  // No override yet (all 0xFF): the current setting is empty.
  Ready({{"variables",
          {ScenarioVar("E83D2AA9", gFactoryDataVariableGuid, std::vector<uint8_t>(16, 0xFF))}}});
  nlohmann::json dialog = Edit(12333, "key:Esc", false);
  EXPECT_EQ(dialog["lines"][2], "Current Setting:");
  FinishBoot();
}

// The QX_MUD fields lie back to back: 33 units from byte 0 end at 66, 49 more end at 164, then 262
// and 292. A changed length moves the offsets after it.
TEST_F(FactoryEditors, EachMachineDataEditorWritesItsOwnFieldWithItsLimit) {
  struct Case {
    int question;
    const char *label;
    std::u16string variable;
    std::size_t offset, units;
  } cases[] = {
      {4105, "Build ID", u"BuildId", 0, 55},
      {4106, "Serial Number", u"QX_MUD", 0, 33},
      {4107, "SKU Number", u"QX_MUD", 66, 49},
      {4108, "Product Family", u"QX_MUD", 164, 49},
      {4109, "System Board CT Number", u"QX_MUD", 262, 15},
      {4110, "Product Name", u"QX_MUD", 292, 41},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.label);
    Ready();
    std::vector<uint8_t> before = Factory(c.variable);
    // For the 33-unit serial number 38 characters are offered and 32 are kept.
    std::string text(c.units + 5, 'X'); // longer than the field: cut to its limit
    nlohmann::json dialog = Edit(c.question, "text:" + text);
    EXPECT_EQ(dialog["lines"][0], c.label);
    EXPECT_EQ(dialog["max-length"], c.units - 1);
    EXPECT_EQ(dialog.contains("hints"), true);
    EXPECT_EQ(CallbackStatus(c.question, from_), "ok");
    std::vector<uint8_t> after = Factory(c.variable);
    ASSERT_EQ(after.size(), before.size());
    // If the closing NUL were overwritten, Field() would return c.units characters and this would
    // fail.
    EXPECT_EQ(Field(after, c.offset, c.units), std::string(c.units - 1, 'X'));
    // Nothing outside the field changed.
    for (std::size_t i = 0; i < after.size(); ++i) {
      // Catches a write that spills into a neighbour: for the SKU number, bytes 66 to 163 may
      // change and the others may not.
      if (i < c.offset || i >= c.offset + 2 * c.units) {
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
      }
    }
    FinishBoot();
  }
}

} // namespace
} // namespace configforms::test
