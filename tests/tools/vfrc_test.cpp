// The form compiler: a sample formset checked through the IFR dump and a few exact opcode
// bytes, and the errors it reports.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "tools/hiicommon/IfrDump.h"
#include "tools/hiicommon/UniSource.h"
#include "tools/hiicommon/VfrCompiler.h"

using namespace tooltest;

namespace {

// Members are initialized in the order of declaration, and Forms looks up its string names in
// Strings.Ids, so Strings must stay first.
struct Sample {
  hii::UniModule Strings = hii::ParseUni("Sample.uni", hii::ReadFile(Data("Sample.uni")));
  hii::VfrResult Forms = hii::CompileVfr(Data("Sample.vfr"), hii::ReadFile(Data("Sample.vfr")),
                                         Strings.Ids, "SampleBin");
};

TEST(FormCompiler, SampleFormsetDumpsAsWritten) {
  // The string table is read back from a built blob, so the texts beside the ids in the dump have
  // passed through the binary form too.
  Sample s;
  auto table = hii::ReadStringBlob(hii::BuildStringBlob(s.Strings));
  // The text must begin right after the opening parenthesis, since a raw string keeps a line break
  // placed there. Form 1 has a goto to form 2, which comes later, so a target cannot be judged
  // before the following forms are read. Conditions appear in infix form with storage names,
  // although the blob holds them in postfix with question ids.
  const char *expected =
      R"(formset 4D2B0B66-3C1E-4115-B810-30EF8669EB08 title=#4 "Main" help=#2 "Yes" classguid=940591D7-BF74-4A56-AFAC-F7A02BEAE023
  class 0x00C1
  subclass 0x0000
  defaultstore id=0 name=#0
  defaultstore id=1 name=#0
  varstore id=14 size=6 name=Flags guid=FB3B9ECE-4ABA-4933-B49D-B4D67D892351
  form 0x0001 title=#4 "Main"
    subtitle #4 "Main"
    grayoutif ideqval Flags[0] == 0
      checkbox id=8229 prompt=#2 "Yes" help=#3 "No" storage=Flags[2] width=1 flags=CALLBACK default=STANDARD
    endif
    suppressif ideqval Flags[1] == 1 OR NOT ideqval Flags[0] == 1
      goto 0x0002 id=4099 prompt=#2 "Yes" help=#3 "No" flags=CALLBACK
    endif
    oneof id=1 prompt=#3 "No" help=#0 storage=Flags[3] width=1 flags=RESET_REQUIRED
      option value=1 text=#2 "Yes"
      option value=0 text=#3 "No" default=STANDARD
    numeric id=2 prompt=#3 "No" help=#0 storage=Flags[4] width=2 min=4 max=32 step=1
      default store=0 value=8
    label 0x000A
    label 0xFFFF
    disableif TRUE
      numeric id=3 prompt=#0 help=#0 storage=Flags[0] width=1 min=0 max=255 step=0
      numeric id=4 prompt=#0 help=#0 storage=Flags[1] width=1 min=0 max=255 step=0
    endif
  endform
  form 0x0002 title=#3 "No"
    suppressif ideqvallist Flags[1] == 2 3 AND TRUE
      action id=4100 prompt=#2 "Yes" help=#0 flags=CALLBACK
    endif
    goto 0x0001 id=5 prompt=#3 "No" help=#0
  endform
endformset
)";
  EXPECT_EQ(hii::DumpForms(s.Forms.Blob, &table), expected);
  // Searched as one text, so the three defines must be adjacent and in this order.
  EXPECT_NE(s.Forms.Header.find("#define VARSTORE_ID_Flags 14\n#define VARSTORE_SIZE_Flags 6\n"
                                "#define FORM_ID_Main 0x0001\n"),
            std::string::npos);
}

TEST(FormCompiler, OpcodeBytes) {
  Sample s;
  const hii::Bytes &b = s.Forms.Blob;
  // The two 32-bit reads below need 8 bytes, and the opcodes start at offset 8; without them the
  // indexing would run past the end.
  ASSERT_GT(b.size(), 8u);
  EXPECT_EQ(hii::Get32(b.data()), b.size());                        // blob length, prefix included
  // The package length leaves out the 4-byte prefix. It fills the low 24 bits, and the top byte
  // holds the package type, 2 for forms.
  EXPECT_EQ(hii::Get32(b.data() + 4), (b.size() - 4) | 0x02000000); // forms package header
  // FORM_SET with scope, 23 + one class GUID = 39 bytes; flags = 1 class GUID.
  EXPECT_EQ(b[8], 0x0E);
  // The top bit marks an opcode that opens a scope and the low seven bits hold its length, so this
  // byte is 0xA7.
  EXPECT_EQ(b[9], 0x80 | 39);
  // The flags byte follows the 2-byte opcode header, the 16-byte GUID and two 2-byte string ids: 2
  // + 16 + 2 + 2 = 22. The class GUID starts right behind it.
  EXPECT_EQ(b[8 + 22], 1);
  // The class opcode right after it: GUID op, 21 bytes, the extension GUID, CLASS, 0x00C1.
  const uint8_t cls[] = {0x5F, 0x15, 0x35, 0x17, 0x0B, 0x0F, 0xA0, 0x87, 0x93, 0x41, 0xB2,
                         0x66, 0x53, 0x8C, 0x38, 0xAF, 0x48, 0xCE, 0x03, 0xC1, 0x00};
  // The form set starts at 8 and is 39 bytes long, so the next opcode is at 47. Its 21 bytes are 2
  // of header, 16 of GUID, 1 for the kind and 2 for the class, low byte first.
  EXPECT_TRUE(std::equal(std::begin(cls), std::end(cls), b.begin() + 8 + 39));
  // The interactive default-on checkbox of question 8229 on Flags byte 2.
  const uint8_t checkbox[] = {0x06, 0x0E, 0x02, 0x00, 0x03, 0x00, 0x25,
                              0x20, 0x0E, 0x00, 0x02, 0x00, 0x04, 0x01};
  // Numbers are stored low byte first: 0x25 0x20 is 0x2025, or 8229, and 0x0E 0x00 is varstore 14.
  // The last two bytes are the question flags (4, callback) and the checkbox flags (1, default
  // on). A search is used because the offset depends on the opcodes before it.
  EXPECT_NE(std::search(b.begin(), b.end(), std::begin(checkbox), std::end(checkbox)), b.end());
  // The numeric's explicit default: DEFAULT, 7 bytes, store 0, UINT16, value 8.
  const uint8_t def[] = {0x5B, 0x07, 0x00, 0x00, 0x01, 0x08, 0x00};
  // The value takes the numeric's width of 2, so the length is 2 of header, 2 of store, 1 of type
  // and 2 of value.
  EXPECT_NE(std::search(b.begin(), b.end(), std::begin(def), std::end(def)), b.end());
  // The suppress condition in postfix: EQ_ID_VAL q4 == 1, EQ_ID_VAL q3 == 1, NOT, OR.
  const uint8_t cond[] = {0x12, 0x06, 0x04, 0x00, 0x01, 0x00, 0x12, 0x06,
                          0x03, 0x00, 0x01, 0x00, 0x17, 0x02, 0x16, 0x02};
  // The source condition is Flags[1] == 1 OR NOT Flags[0] == 1. The opcodes name questions, not
  // storage: 4 and 3 are the two numerics under disableif TRUE that store these bytes. NOT takes
  // the value pushed last, and OR then joins the two results.
  EXPECT_NE(std::search(b.begin(), b.end(), std::begin(cond), std::end(cond)), b.end());
  // EQ_ID_VAL_LIST q4 in {2, 3}, then TRUE, AND.
  const uint8_t list[] = {0x14, 0x0A, 0x04, 0x00, 0x02, 0x00, 0x02,
                          0x00, 0x03, 0x00, 0x46, 0x02, 0x15, 0x02};
  // The list opcode is 10 bytes long: 2 of header, 2 of question id, 2 of count and 2 for each of
  // its two values. A longer list changes both the length and the count.
  EXPECT_NE(std::search(b.begin(), b.end(), std::begin(list), std::end(list)), b.end());
}

TEST(FormCompiler, DateTimeStringPasswordAndTextEncodings) {
  // T resolves to 2, so the text statement below names the same string once by token and once by
  // number.
  std::map<std::string, uint16_t> ids = {{"T", 2}};
  const std::string src =
      "formset guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, title = 2;\n"
      "varstore V, varid = 3, size = 40, guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};\n"
      "form formid = 1, title = 2;\n"
      "text help = 0, text = STRING_TOKEN(T), text = 2;\n"
      "date prompt = 2, help = 0, default = 2024/2/29;\n"
      "time prompt = 2, help = 0, default = 23:59:0;\n"
      "string varid = V[0], prompt = 2, help = 0, minsize = 1, maxsize = 8;\n"
      "password prompt = 2, help = 0, minsize = 4, maxsize = 16, questionid = 4,\n"
      "         flags = INTERACTIVE;\n"
      "endform;\nendformset;\n";
  // Only the password has an explicit id, which its INTERACTIVE flag requires. The others are
  // numbered from 1 in source order, giving 1, 2 and 3 ahead of its 4.
  hii::VfrResult r = hii::CompileVfr("t.vfr", src, ids, "X");
  // Without a string table the dump prints bare ids such as #2, with no quoted text after them.
  std::string dump = hii::DumpForms(r.Blob, nullptr);
  EXPECT_NE(dump.find("    text #2 help=#0 two=#2\n"), std::string::npos) << dump;
  // A date without a varid is bound to the clock, shown as storage=RTC. The dump pads its fields,
  // so 2024/2/29 comes back as 2024/02/29.
  EXPECT_NE(
      dump.find(
          "    date id=1 prompt=#2 help=#0 storage=RTC\n      default store=0 value=2024/02/29\n"),
      std::string::npos)
      << dump;
  EXPECT_NE(
      dump.find(
          "    time id=2 prompt=#2 help=#0 storage=RTC\n      default store=0 value=23:59:00\n"),
      std::string::npos)
      << dump;
  // The width is in bytes: 8 characters of 2 bytes each make 16, which must fit the varstore of
  // 40.
  EXPECT_NE(
      dump.find("    string id=3 prompt=#2 help=#0 storage=V[0] width=16 minsize=1 maxsize=8\n"),
      std::string::npos)
      << dump;
  // INTERACTIVE in the source is the callback flag in the opcode, and the dump shows it under that
  // name.
  EXPECT_NE(dump.find("    password id=4 prompt=#2 help=#0 flags=CALLBACK minsize=4 maxsize=16\n"),
            std::string::npos)
      << dump;
  // The date default's bytes: DEFAULT, 9 bytes, store 0, type DATE, 2024 (0x07E8), 2, 29.
  const uint8_t date[] = {0x5B, 0x09, 0x00, 0x00, 0x06, 0xE8, 0x07, 0x02, 0x1D};
  // The value takes 4 bytes, two for the year and one each for month and day, so the opcode is 2 +
  // 2 + 1 + 4 = 9 bytes long.
  EXPECT_NE(std::search(r.Blob.begin(), r.Blob.end(), std::begin(date), std::end(date)),
            r.Blob.end());
}

// A condition on a byte that a visible question and a hidden flag question both store reads
// the hidden one (the last in the file), as the setup forms expect.
TEST(FormCompiler, ConditionsReadTheLastQuestionOfTheirStorage) {
  // The condition stands before both questions on V[0], so its question id can be settled only
  // after the later ones are known. Question 4 stores V[1] and is no candidate; of 5 and 9 the
  // later one has to win.
  const std::string src =
      "formset guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, title = 0;\n"
      "varstore V, varid = 3, size = 2, guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};\n"
      "form formid = 1, title = 0;\n"
      "suppressif ideqval V[0] == 1;\n"
      "  checkbox varid = V[1], prompt = 0, help = 0, questionid = 4;\n"
      "endif;\n"
      "checkbox varid = V[0], prompt = 0, help = 0, questionid = 5;\n"
      "disableif TRUE;\n"
      "  numeric varid = V[0], prompt = 0, help = 0, questionid = 9;\n"
      "endif;\n"
      "endform;\nendformset;\n";
  hii::Bytes b = hii::CompileVfr("t.vfr", src, {}, "X").Blob;
  // Had the first match been taken, the third byte would be 5.
  const uint8_t eq[] = {0x12, 0x06, 0x09, 0x00, 0x01, 0x00}; // EQ_ID_VAL q9 == 1
  EXPECT_NE(std::search(b.begin(), b.end(), std::begin(eq), std::end(eq)), b.end());
}

struct BadVfr {
  const char *Body; // starts at line 4
  const char *Message;
};

TEST(FormCompiler, RejectsMalformedSourcesWithFileAndLine) {
  // The only defined string; STR_NOPE below is left out on purpose.
  std::map<std::string, uint16_t> ids = {{"STR_TITLE", 2}};
  const std::string head =
      "formset guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, title = STRING_TOKEN(STR_TITLE);\n"
      "  varstore Flags, varid = 14, size = 6, guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};\n"
      "  form formid = 1, title = STRING_TOKEN(STR_TITLE);\n";
  const std::string tail = "  endform;\nendformset;\n";
  const BadVfr cases[] = {
      {"checkbox varid = Nope[0], prompt = 0, help = 0;\n",
       "t.vfr:4: error: unknown varstore 'Nope'"},
      {"numeric varid = Flags[5], prompt = 0, help = 0, width = 2;\n",
       "t.vfr:4: error: storage Flags[5] of width 2 is outside varstore 'Flags' (size 6)"},
      {"action prompt = 0, help = 0, questionid = 7;\naction prompt = 0, help = 0, questionid = "
       "7;\n",
       "t.vfr:5: error: duplicate question id 7 (first used at line 4)"},
      {"suppressif TRUE;\n", "t.vfr:5: error: 'endform' where 'endif' closes the open scope"},
      {"endif;\n", "t.vfr:4: error: 'endif' where 'endform' closes the open scope"},
      {"subtitle text = STRING_TOKEN(STR_NOPE);\n", "t.vfr:4: error: undefined string 'STR_NOPE'"},
      {"goto 0x0009, prompt = 0, help = 0;\n", "t.vfr:4: error: goto to undefined form 0x0009"},
      {"action prompt = 0, help = 0, flags = INTERACTIVE;\n",
       "t.vfr:4: error: an INTERACTIVE question needs an explicit questionid"},
      {"suppressif ideqval Flags[5] == 1;\nendif;\n",
       "t.vfr:4: error: no question stores Flags[5] (ideqval needs one, e.g. a hidden numeric)"},
      {"checkbox varid = Flags[0], prompt = 0, help = 0, flags = HORIZONTAL;\n",
       "t.vfr:4: error: flag 'HORIZONTAL' not allowed here"},
      {"checkbox varid = Flags[0], prompt = 0, help = 0, flags = 0x10;\n",
       "t.vfr:4: error: flags take names (0 is the only number allowed)"},
      {"numeric varid = Flags[0], prompt = 0, help = 0, minimum = 1, maximum = 9, default = 10;\n",
       "t.vfr:4: error: default outside minimum..maximum"},
      {"oneof varid = Flags[0], prompt = 0, help = 0;\n  option text = 0, value = "
       "256;\nendoneof;\n",
       "t.vfr:5: error: option value does not fit width 1"},
      {"checkbox varid = Flags[0], prompt = 0, help = 0\n",
       "t.vfr:5: error: expected ';', found 'endform'"},
  };
  for (const auto &c : cases) {
    try {
      hii::CompileVfr("t.vfr", head + c.Body + tail, ids, "X");
      // Reached only if the source compiled. It records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted: " << c.Body;
    } catch (const hii::SourceError &e) {
      EXPECT_EQ(std::string(e.what()), c.Message) << c.Body;
    }
  }
  // A very long AND chain is refused before it can build a tree deep enough to matter.
  std::string chain = "suppressif TRUE";
  // Makes 601 terms. The test fixes only that this many are refused, not where the limit lies.
  for (int i = 0; i < 600; ++i)
    chain += " AND TRUE";
  try {
    hii::CompileVfr("t.vfr", head + chain + ";\nendif;\n" + tail, ids, "X");
    ADD_FAILURE();
  } catch (const hii::SourceError &e) {
    EXPECT_STREQ(e.what(), "t.vfr:4: error: condition too long");
  }
  try {
    hii::CompileVfr("t.vfr", head + "  endform;\n", ids, "X");
    ADD_FAILURE();
  } catch (const hii::SourceError &e) {
    EXPECT_STREQ(e.what(), "t.vfr:5: error: end of file inside formset (missing endformset)");
  }
}

// Errors inside an included file name that file; ids clash across files with both places.
TEST(FormCompiler, IncludedFilesReportTheirOwnPositions) {
  std::string inc = WriteScratch("inc.vfh", "#define STORE Flags\n\n"
                                            "action prompt = 0, help = 0, questionid = 7;\n");
  // The path goes into the #include as written, and the messages below must repeat it in that
  // form.
  const std::string head =
      "#include \"" + inc +
      "\"\n"
      "formset guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, title = 0;\n"
      "  varstore Flags, varid = 14, size = 6, guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};\n"
      "  form formid = 1, title = 0;\n";
  try {
    hii::CompileVfr("t.vfr", head + "#include \"" + inc + "\"\n  endform;\nendformset;\n", {}, "X");
    ADD_FAILURE();
  } catch (const hii::SourceError &e) {
    // The first include comes before the formset, where an action is not allowed.
    EXPECT_EQ(std::string(e.what()), inc + ":3: error: expected 'formset', found 'action'");
  }
  std::string inc2 = WriteScratch("inc2.vfh", "\naction prompt = 0, help = 0, questionid = 7;\n");
  try {
    hii::CompileVfr("t.vfr",
                    "formset guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, title = 0;\n"
                    "form formid = 1, title = 0;\n"
                    "action prompt = 0, help = 0, questionid = 7;\n"
                    "#include \"" +
                        inc2 +
                        "\"\n"
                        "endform;\nendformset;\n",
                    {}, "X");
    ADD_FAILURE();
  } catch (const hii::SourceError &e) {
    EXPECT_EQ(std::string(e.what()),
              inc2 + ":2: error: duplicate question id 7 (first used at t.vfr:3)");
  }
  try {
    // A file that cannot be read has no position of its own, so the error belongs to the line of
    // the #include.
    hii::CompileVfr("t.vfr", "#include \"no-such-file.vfh\"\n", {}, "X");
    ADD_FAILURE();
  } catch (const hii::SourceError &e) {
    EXPECT_EQ(std::string(e.what()),
              "t.vfr:1: error: cannot read included file 'no-such-file.vfh'");
  }
}

TEST(FormCompiler, ToolsExitNonZeroOnErrorAndDumpTheirOutput) {
  // The undefined name is on the second line, so the reported line must be that of the token and
  // not of the statement's start.
  std::string bad =
      WriteScratch("bad.vfr", "formset guid = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}},\n"
                              "  title = STRING_TOKEN(STR_MISSING);\nendformset;\n");
  RunResult r = RunTool(VFRC_EXE, "--strings " + Data("Sample.uni") + " --symbol X " + bad);
  EXPECT_NE(r.Exit, 0);
  // A search rather than a comparison, because the message begins with the full scratch path.
  EXPECT_NE(r.Err.find("bad.vfr:2: error: undefined string 'STR_MISSING'"), std::string::npos)
      << r.Err;

  auto bin = (Scratch() / "sample.bin").string();
  auto sbin = (Scratch() / "samplestr.bin").string();
  r = RunTool(VFRC_EXE, "--strings " + Data("Sample.uni") + " --symbol SampleBin --out-bin " + bin +
                            " " + Data("Sample.vfr"));
  // Fatal, because the comparison and the dump below need the file this run writes.
  ASSERT_EQ(r.Exit, 0) << r.Err;
  r = RunTool(STRC_EXE, "--symbol S --out-bin " + sbin + " " + Data("Sample.uni"));
  ASSERT_EQ(r.Exit, 0) << r.Err;
  Sample s;
  // The tool gets the same sources and symbol as Sample uses, so its file must equal the blob
  // built in this process, byte for byte.
  EXPECT_EQ(hii::ReadBinary(bin), s.Forms.Blob);
  auto dumpFile = (Scratch() / "dump.txt").string();
  int rc = std::system(
      (std::string(IFRDUMP_EXE) + " --strings " + sbin + " " + bin + " >" + dumpFile).c_str());
  // A wait status of 0 means a normal exit with code 0, so it needs no decoding here.
  EXPECT_EQ(rc, 0);
  EXPECT_NE(hii::ReadFile(dumpFile).find(
                "      action id=4100 prompt=#2 \"Yes\" help=#0 flags=CALLBACK\n"),
            std::string::npos);
  // A truncated package is an error, not a crash.
  hii::Bytes cut(s.Forms.Blob.begin(), s.Forms.Blob.begin() + 60);
  // The cut at 60 falls inside the class opcode, which covers bytes 47 to 67, while the length
  // prefix still states the full size. Building the string from iterators keeps the zero bytes.
  WriteScratch("cut.bin", std::string(cut.begin(), cut.end()));
  r = RunTool(IFRDUMP_EXE, (Scratch() / "cut.bin").string());
  EXPECT_NE(r.Exit, 0);
  // A crash would also give a non-zero status; the message shows that the tool noticed the bad
  // data itself.
  EXPECT_NE(r.Err.find("malformed data"), std::string::npos) << r.Err;
}

} // namespace
