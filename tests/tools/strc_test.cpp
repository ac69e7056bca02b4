// The string compiler: the blob of a small source byte for byte, skip blocks, id assignment and
// the errors it reports.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "tools/hiicommon/IfrDump.h"
#include "tools/hiicommon/UniSource.h"

using namespace tooltest;

namespace {

// data/Fixture.uni: STR_C is pinned to 4, so STR_A and STR_B take 2 and 3; de-DE has no STR_B.
TEST(StringCompiler, FixtureBlobMatchesHandCheckedBytes) {
  const hii::Bytes expected = {
      0x98, 0x00, 0x00, 0x00, // total length 152, these four bytes included
      // --- package 1: en-US, 75 bytes ---
      0x4B, 0x00, 0x00,       // EFI_HII_PACKAGE_HEADER.Length = 75
      0x04,                   // .Type = EFI_HII_PACKAGE_STRINGS
      0x34, 0x00, 0x00, 0x00, // HdrSize = 46 fixed + "en-US\0" (6) = 52
      0x34, 0x00, 0x00, 0x00, // StringInfoOffset = 52: blocks follow the header
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // LanguageWindow[16], not used
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
      0x01, 0x00,                                     // LanguageName = string 1
      'e', 'n', '-', 'U', 'S', 0x00,                  // Language, ASCII, NUL-terminated
      0x14, 'E', 0x00, 'n', 0x00, 0x00, 0x00,         // id 1: SIBT_STRING_UCS2 "En" (own name)
      0x14, 'A', 0x00, 0x00, 0x00,                    // id 2: "A" (STR_A)
      0x14, 'B', 0x00, 0x00, 0x00,                    // id 3: "B" (STR_B)
      0x14, 'C', 0x00, 0x00, 0x00,                    // id 4: "C" (STR_C, pinned)
      0x00,                                           // SIBT_END
      // --- package 2: de-DE, 73 bytes ---
      0x49, 0x00, 0x00, 0x04,                         // Length = 73, Type = strings
      0x34, 0x00, 0x00, 0x00,                         // HdrSize = 52
      0x34, 0x00, 0x00, 0x00,                         // StringInfoOffset = 52
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // LanguageWindow
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
      0x01, 0x00,                                     // LanguageName = string 1
      'd', 'e', '-', 'D', 'E', 0x00,                  // Language
      0x14, 'D', 0x00, 'e', 0x00, 0x00, 0x00,         // id 1: "De"
      0x14, 'X', 0x00, 0x00, 0x00,                    // id 2: "X"
      0x21, 0x01, 0x00,                               // SIBT_SKIP2, count 1: id 3 has no de-DE text
      0x14, 'Z', 0x00, 0x00, 0x00,                    // id 4: "Z"
      0x00,                                           // SIBT_END
  };
  hii::UniModule m = hii::ParseUni("Fixture.uni", hii::ReadFile(Data("Fixture.uni")));
  EXPECT_EQ(m.Ids.at("STR_A"), 2);
  EXPECT_EQ(m.Ids.at("STR_B"), 3);
  EXPECT_EQ(m.Ids.at("STR_C"), 4);
  EXPECT_EQ(hii::BuildStringBlob(m), expected);
}

// A pinned id far above the others leaves a gap every language skips, English included; the
// remaining strings fill the lowest free ids in source order, around the pinned ones.
TEST(StringCompiler, GapsBecomeSkipBlocksAndFreeIdsFillInOrder) {
  hii::UniModule m = hii::ParseUni("t.uni", "#langdef en-US \"E\"\n"
                                            "#string S1 #language en-US \"one\"\n"
                                            "#string S9 #id 010 #language en-US \"nine\"\n"
                                            "#string S3 #id 3 #language en-US \"three\"\n"
                                            "#string S2 #language en-US \"two\"\n"
                                            "#string S4 #language en-US \"four\"\n");
  EXPECT_EQ(m.Ids.at("S1"), 2);
  EXPECT_EQ(m.Ids.at("S2"), 4);
  EXPECT_EQ(m.Ids.at("S4"), 5);
  hii::Bytes blob = hii::BuildStringBlob(m);
  // Ids 6..9 are unused (010 is decimal ten): one SKIP2 of 4 right before "nine".
  const uint8_t skipThenNine[] = {0x21, 0x04, 0x00, 0x14, 'n', 0};
  auto at = std::search(blob.begin(), blob.end(), std::begin(skipThenNine), std::end(skipThenNine));
  EXPECT_NE(at, blob.end());
  auto table = hii::ReadStringBlob(blob);
  EXPECT_EQ(table.at(10), u"nine");
  EXPECT_EQ(table.at(5), u"four");
  EXPECT_EQ(table.count(9), 0u);
}

// A language whose strings stop before the module's last id skips the rest too: every package
// spans the module's ids.
TEST(StringCompiler, IdsAfterALanguagesLastStringAreSkippedToTheModulesLast) {
  hii::UniModule m =
      hii::ParseUni("t.uni", "#langdef en-US \"E\"\n#langdef de-DE \"D\"\n"
                             "#string A #language en-US \"a\" #language de-DE \"x\"\n"
                             "#string B #language en-US \"b\"\n"
                             "#string C #language en-US \"c\"\n");
  hii::Bytes blob = hii::BuildStringBlob(m);
  // de-DE: id 2 "x", then one SKIP2 of 2 (ids 3 and 4), then the end block, at the blob's end.
  const hii::Bytes tail = {0x14, 'x', 0, 0, 0, 0x21, 0x02, 0x00, 0x00};
  ASSERT_GE(blob.size(), tail.size());
  EXPECT_EQ(hii::Bytes(blob.end() - static_cast<long>(tail.size()), blob.end()), tail);
}

TEST(StringCompiler, EscapesAndContinuedLiterals) {
  hii::UniModule m = hii::ParseUni("t.uni", "#langdef en-US \"E\"\n#string S #language en-US "
                                            "\"a\\\"b\\\\c\\n\\t\"\n  \"\\x00E9\xC3\xA9\"\n");
  EXPECT_EQ(m.Strings[0].Text.at("en-US"), u"a\"b\\c\n\t\u00E9\u00E9");
}

struct BadUni {
  const char *Source;
  const char *Message;
};

TEST(StringCompiler, RejectsMalformedSourcesWithFileAndLine) {
  const std::string head = "#langdef en-US \"English\"\n#langdef de-DE \"Deutsch\"\n"; // lines 1-2
  const BadUni cases[] = {
      {"#string A #language en-US \"a\"\n#string A #language en-US \"b\"\n",
       "bad.uni:4: error: duplicate string name 'A'"},
      {"#string A #id 7 #language en-US \"a\"\n\n#string B #id 7 #language en-US \"b\"\n",
       "bad.uni:5: error: string id 7 of 'B' already taken by 'A' (line 3)"},
      {"#string A\n  #language de-DE \"nur Deutsch\"\n",
       "bad.uni:3: error: string 'A' has no en-US text"},
      {"#string A #language en-US \"bad \\q escape\"\n",
       "bad.uni:3: error: malformed escape '\\q'"},
      {"#string A #language en-US \"\\x12\"\n",
       "bad.uni:3: error: malformed escape: \\x needs four hexadecimal digits"},
      {"#string A #language en-US \"a\"\n  #language fr-FR \"b\"\n",
       "bad.uni:4: error: unknown language 'fr-FR'"},
      {"#string A #id 1 #language en-US \"a\"\n",
       "bad.uni:3: error: string id '1' is not in 2..65535"},
      {"#string A #language en-US \"open\n", "bad.uni:3: error: unterminated string"},
      {"#strin A\n", "bad.uni:3: error: unknown directive '#strin'"},
  };
  for (const auto &c : cases) {
    try {
      hii::ParseUni("bad.uni", head + c.Source);
      ADD_FAILURE() << "accepted: " << c.Source;
    } catch (const hii::SourceError &e) {
      EXPECT_EQ(std::string(e.what()), c.Message) << c.Source;
    }
  }
  // A raw NUL byte inside a text would end its string block early and corrupt the package.
  const char nul[] = "#string A #language en-US \"a\0b\"\n";
  try {
    hii::ParseUni("bad.uni", head + std::string(nul, sizeof nul - 1));
    ADD_FAILURE();
  } catch (const hii::SourceError &e) {
    EXPECT_STREQ(e.what(), "bad.uni:3: error: NUL character in string");
  }
  try {
    hii::ParseUni("bad.uni", "#langdef xx-XX \"X\"\n");
    ADD_FAILURE();
  } catch (const hii::SourceError &e) {
    EXPECT_STREQ(e.what(), "bad.uni:1: error: unknown language 'xx-XX'");
  }
}

// A language file adds its language's texts to the main file's strings: the blob is the one the
// same texts written in the main file give, ids and all.
TEST(StringCompiler, LanguageFileAddsItsTextsAsIfWrittenInTheMainFile) {
  const std::string head = "#langdef en-US \"E\"\n#langdef de-DE \"D\"\n#langdef fr-FR \"F\"\n";
  hii::UniModule split = hii::ParseUni("m.uni", head + "#string A #language en-US \"a\"\n"
                                                       "#string B #id 5 #language en-US \"b\"\n"
                                                       "  #language fr-FR \"bf\"\n"
                                                       "#string C #language en-US \"c\"\n");
  hii::AddLanguageFile(split, "lang/de-DE.uni",
                       "// German\n#string C\n  #language de-DE \"cd\"\n"
                       "#string B\n  #language de-DE \"bd\"\n");
  hii::AddLanguageFile(split, "fr-FR.uni", "#string A #language fr-FR \"af\"\n");
  hii::UniModule whole =
      hii::ParseUni("m.uni", head + "#string A #language en-US \"a\" #language fr-FR \"af\"\n"
                                    "#string B #id 5 #language en-US \"b\"\n"
                                    "  #language de-DE \"bd\" #language fr-FR \"bf\"\n"
                                    "#string C #language en-US \"c\" #language de-DE \"cd\"\n");
  EXPECT_EQ(split.Ids, whole.Ids);
  EXPECT_EQ(hii::BuildStringBlob(split), hii::BuildStringBlob(whole));
  EXPECT_EQ(hii::BuildStringHeader(split, "S"), hii::BuildStringHeader(whole, "S"));
}

TEST(StringCompiler, RejectsBadLanguageFilesWithFileAndLine) {
  const std::string main = "#langdef en-US \"E\"\n#langdef de-DE \"D\"\n#langdef fr-FR \"F\"\n"
                           "#string A #language en-US \"a\"\n"                         // line 4
                           "#string B #language en-US \"b\" #language de-DE \"bd\"\n"; // 5
  struct BadLanguageFile {
    const char *File;
    const char *Source;
    const char *Message;
  };
  const BadLanguageFile cases[] = {
      {"de-DE.uni", "#string A #language de-DE \"x\"\n\n#string A #language de-DE \"y\"\n",
       "de-DE.uni:3: error: string 'A' already has its de-DE text (de-DE.uni line 1)"},
      {"de-DE.uni", "#string B\n  #language de-DE \"x\"\n",
       "de-DE.uni:2: error: string 'B' already has its de-DE text (m.uni line 5)"},
      {"de-DE.uni", "#string A #language de-DE \"x\"\n#string Q #language de-DE \"y\"\n",
       "de-DE.uni:2: error: string 'Q' is not defined in m.uni"},
      {"de-DE.uni", "#string A\n  #language fr-FR \"x\"\n",
       "de-DE.uni:2: error: language 'fr-FR' in the de-DE file"},
      {"de-DE.uni", "#string A\n  #language en-US \"x\"\n",
       "de-DE.uni:2: error: language 'en-US' in the de-DE file"},
      {"lang/de-DE.uni", "#string A\n#string B #language de-DE \"x\"\n",
       "lang/de-DE.uni:2: error: expected the de-DE text of 'A'"},
      {"de-DE.uni", "#langdef de-DE \"D\"\n", "de-DE.uni:1: error: #langdef belongs in m.uni"},
      {"de-DE.uni", "#string A #id 9 #language de-DE \"x\"\n",
       "de-DE.uni:1: error: expected the de-DE text of 'A'"},
      {"de-DE.uni", "\n#string A #language de-DE \"open\n",
       "de-DE.uni:2: error: unterminated string"},
      {"it-IT.uni", "#string A #language it-IT \"x\"\n",
       "it-IT.uni:1: error: a language file is named after a language of m.uni (<tag>.uni); "
       "'it-IT' is none"},
      {"en-US.uni", "", "en-US.uni:1: error: the en-US texts belong in m.uni"},
  };
  for (const auto &c : cases) {
    hii::UniModule m = hii::ParseUni("m.uni", main);
    try {
      hii::AddLanguageFile(m, c.File, c.Source);
      ADD_FAILURE() << "accepted: " << c.File << ": " << c.Source;
    } catch (const hii::SourceError &e) {
      EXPECT_EQ(std::string(e.what()), c.Message) << c.Source;
    }
  }
}

TEST(StringCompiler, ToolExitsNonZeroAndWritesNothingOnError) {
  std::string src = WriteScratch("dup.uni", "#langdef en-US \"E\"\n#string A #language en-US "
                                            "\"a\"\n#string A #language en-US \"b\"\n");
  auto out = (Scratch() / "dup.cpp").string();
  std::filesystem::remove(out);
  RunResult r = RunTool(STRC_EXE, "--symbol X --out-c " + out + " " + src);
  EXPECT_NE(r.Exit, 0);
  EXPECT_NE(r.Err.find("dup.uni:3: error: duplicate string name 'A'"), std::string::npos) << r.Err;
  EXPECT_FALSE(std::filesystem::exists(out));

  std::string good = Data("Fixture.uni");
  auto bin = (Scratch() / "fixture.bin").string();
  r = RunTool(STRC_EXE,
              "--symbol FixtureStrings --out-c " + out + " --out-bin " + bin + " " + good);
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(hii::ReadBinary(bin), hii::BuildStringBlob(hii::ParseUni(good, hii::ReadFile(good))));
  EXPECT_NE(
      hii::ReadFile(out).find("UINT8 FixtureStrings[] = {\n    0x98, 0x00, 0x00, 0x00, 0x4B,"),
      std::string::npos);

  // Main file and language files on one command line; a fault in a language file names it.
  std::filesystem::create_directories(Scratch() / "lang");
  std::string main = WriteScratch("Two.uni", "#langdef en-US \"E\"\n#langdef de-DE \"D\"\n"
                                             "#string A #language en-US \"a\"\n");
  std::string de = WriteScratch("lang/de-DE.uni", "#string A #language de-DE \"ad\"\n");
  r = RunTool(STRC_EXE, "--symbol X --out-bin " + bin + " " + main + " " + de);
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(hii::ReadStringBlob(hii::ReadBinary(bin), "de-DE").at(2), u"ad");
  std::filesystem::remove(bin);
  std::string bad = WriteScratch("lang/de-DE.uni", "#string Z #language de-DE \"z\"\n");
  r = RunTool(STRC_EXE, "--symbol X --out-bin " + bin + " " + main + " " + bad);
  EXPECT_EQ(r.Exit, 1);
  EXPECT_NE(r.Err.find("lang/de-DE.uni:1: error: string 'Z' is not defined in"), std::string::npos)
      << r.Err;
  EXPECT_FALSE(std::filesystem::exists(bin));
}

} // namespace
