// Seeded mutation fuzzing of the string compiler's and form compiler's parsers and of the IFR
// reader behind ifrdump.  Each run is bounded (a few seconds at most) and deterministic in its
// inputs; under ASan/UBSan any crash, overflow or undefined behaviour fails the test.  A source
// error or a malformed-data error is the expected outcome for most inputs.
#include <cstdlib>

#include <gtest/gtest.h>

#include "MutationFuzz.h"
#include "ToolTestSupport.h"
#include "tools/hiicommon/IfrDump.h"
#include "tools/hiicommon/UniSource.h"
#include "tools/hiicommon/VfrCompiler.h"

using namespace tooltest;

namespace {

// HII_FUZZ_SECONDS and HII_FUZZ_SEED lengthen a run or vary it by hand, for example
// HII_FUZZ_SECONDS=120 HII_FUZZ_SEED=7 hii_tools_test --gtest_filter='Fuzz.*'.
fuzz::Options Bounded(uint64_t seed) {
  fuzz::Options o;
  o.Seed = seed;
  o.Iterations = 4000;
  o.Seconds = 2.0;
  if (const char *s = std::getenv("HII_FUZZ_SECONDS")) {
    o.Seconds = std::atof(s);
    o.Iterations = ~0u;
  }
  if (const char *s = std::getenv("HII_FUZZ_SEED"))
    o.Seed ^= std::strtoull(s, nullptr, 0);
  return o;
}

TEST(Fuzz, StringCompilerParser) {
  std::vector<std::string> seeds = {hii::ReadFile(Data("Sample.uni")),
                                    hii::ReadFile(Data("Fixture.uni"))};
  std::vector<std::string> dict = {
      "#langdef ", "#string ", "#language ", "#id ",     "en-US ",
      "de-DE ",    "\"",       "\\x",        "\\",       "\n",
      "//",        "65535",    "0x10",       "\xC3\xA9", "\xF0\x9F\x98\x80",
      "\xFF"};
  unsigned accepted = 0;
  unsigned runs = fuzz::Run(seeds, dict, Bounded(0x5eed0001), [&](const std::string &in) {
    try {
      hii::UniModule m = hii::ParseUni("f.uni", in);
      hii::Bytes blob = hii::BuildStringBlob(m);
      // Whatever is accepted must read back: every English id to its text.
      auto table = hii::ReadStringBlob(blob);
      for (const auto &s : m.Strings)
        ASSERT_EQ(table.at(s.Id), s.Text.at("en-US"));
      ++accepted;
    } catch (const hii::SourceError &) {
    }
  });
  EXPECT_GT(runs, 100u);
  EXPECT_GT(accepted, 0u); // the mutations do not only produce rejected sources
}

TEST(Fuzz, FormCompilerParser) {
  hii::UniModule strings = hii::ParseUni("Sample.uni", hii::ReadFile(Data("Sample.uni")));
  std::vector<std::string> seeds = {hii::ReadFile(Data("Sample.vfr"))};
  std::vector<std::string> dict = {"suppressif ",
                                   "grayoutif ",
                                   "disableif ",
                                   "endif;",
                                   "endform;",
                                   "endoneof;",
                                   "TRUE ",
                                   "NOT ",
                                   "AND ",
                                   "OR ",
                                   "ideqval Flags[0] == 1",
                                   "(",
                                   ")",
                                   "{",
                                   "}",
                                   "[",
                                   "]",
                                   ";",
                                   ",",
                                   "=",
                                   "|",
                                   "0xFFFF",
                                   "65536",
                                   "STRING_TOKEN(STR_NO)",
                                   "#define X Y\n",
                                   "varid = Flags[5]",
                                   "width = 8",
                                   "questionid = 1",
                                   "/*",
                                   "form formid = 3, title = 0;",
                                   "label 0x1;"};
  unsigned accepted = 0;
  unsigned runs = fuzz::Run(seeds, dict, Bounded(0x5eed0002), [&](const std::string &in) {
    try {
      hii::VfrResult r = hii::CompileVfr(Data("Sample.vfr"), in, strings.Ids, "F");
      // Whatever is accepted must be a well-formed package that the reader walks to its end.
      hii::DumpForms(r.Blob, nullptr);
      ++accepted;
    } catch (const hii::SourceError &) {
    }
  });
  EXPECT_GT(runs, 100u);
  EXPECT_GT(accepted, 0u);
}

TEST(Fuzz, IfrReader) {
  hii::UniModule strings = hii::ParseUni("Sample.uni", hii::ReadFile(Data("Sample.uni")));
  hii::Bytes blob =
      hii::CompileVfr(Data("Sample.vfr"), hii::ReadFile(Data("Sample.vfr")), strings.Ids, "F").Blob;
  hii::Bytes sblob = hii::BuildStringBlob(strings);
  std::vector<std::string> seeds = {std::string(blob.begin(), blob.end()),
                                    std::string(sblob.begin(), sblob.end())};
  unsigned runs = fuzz::Run(seeds, {"\x29\x02", "\x0A\x82", "\x12\x06", "\x21\xFF\xFF"},
                            Bounded(0x5eed0003), [&](const std::string &in) {
                              hii::Bytes b(in.begin(), in.end());
                              try {
                                hii::DumpForms(b, nullptr);
                              } catch (const std::runtime_error &) {
                              }
                              try {
                                hii::ReadStringBlob(b);
                              } catch (const std::runtime_error &) {
                              }
                            });
  EXPECT_GT(runs, 100u);
}

} // namespace
