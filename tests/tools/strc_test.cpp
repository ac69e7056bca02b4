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
}

} // namespace
