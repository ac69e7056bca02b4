// The string package check: what it finds in a compiled blob (counts, texts equal to English,
// placeholders, blanks, ids a language must or must not carry), the rules' syntax, and the tool.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "tools/hiicommon/StringCheck.h"
#include "tools/hiicommon/UniSource.h"

using namespace tooltest;

namespace {

// The last two languages are compared with en-US. The French name is split after \xA7 because a
// hex escape takes in every hex digit that follows it, so the 'a' of "ais" would be read as part
// of the number.
const char kHead[] = "#langdef en-US \"English\"\n#langdef de-DE \"Deutsch\"\n"
                     "#langdef fr-FR \"Fran\xC3\xA7"
                     "ais\"\n";

struct Checked {
  hii::StringCheckReport Report;
  std::vector<hii::StringPackage> Packages;
};

// Runs the whole path in memory: parse the source, build the blob, read it back, check it. The
// check therefore judges what the blob holds, not the parsed source. With the default set no
// language counts as untranslated, so the count rules hold for each of them. The first #string of
// a source gets id 2, which is why S is "id 2" below.
Checked Check(const std::string &strings, const std::string &rulesText,
              const std::set<std::string> &untranslated = {}) {
  hii::UniModule m = hii::ParseUni("t.uni", kHead + strings);
  // The parser maps names to ids, but a finding starts from an id and prints its name, so the map
  // is turned round.
  std::map<uint16_t, std::string> names;
  for (const auto &[name, id] : m.Ids)
    names[id] = name;
  hii::StringRules rules;
  hii::ParseStringRules(rules, "t.check", rulesText);
  Checked c;
  c.Packages = hii::ReadStringPackages(hii::BuildStringBlob(m));
  // Reads c.Packages, so the line above must have filled it.
  c.Report = hii::CheckStringPackages(c.Packages, names, rules, untranslated);
  return c;
}

// One faulty de-DE text per case, beside a clean fr-FR one; each gives exactly its finding.
TEST(StringCheck, EachFaultOfATranslatedTextIsOneFinding) {
  struct Case {
    const char *English;
    const char *German;
    const char *Finding; // empty: clean
  };
  // Placeholders are compared as an ordered list with flags and width: "%s von %d" gives %s %d
  // against %d %s, and %2d differs from %02d, while %% is not listed. Leading blanks must match
  // exactly, so 4 against 2 is a finding. A trailing run may change its length: against 10 blanks,
  // 5 or 2 pass and none fails. A line break counts as a trailing blank; the doubled backslash
  // hands the .uni parser its own escape.
  const Case cases[] = {
      {"Boot Order", "Startreihenfolge", ""},
      {"Boot Order", "Boot Order",
       "de-DE id 2 S: same text as English \"Boot Order\" (leave it out, or list the name as "
       "same-as-english)"},
      {"Boot Order", "", "de-DE id 2 S: empty, the English text is \"Boot Order\""},
      {"%d of %s", "%d von %s", ""},
      {"%d of %s", "%s von %d",
       "de-DE id 2 S: placeholders %s %d, the English text has %d %s: \"%s von %d\""},
      {"Size: %d MB",
       "Gr\xC3\xB6\xC3\x9F"
       "e: MB",
       "de-DE id 2 S: placeholders none, the English text has %d: \"Gr\xC3\xB6\xC3\x9F"
       "e: MB\""},
      {"Timeout %02d%%", "Zeit %2d%%",
       "de-DE id 2 S: placeholders %2d, the English text has %02d: \"Zeit %2d%%\""},
      {"below (%):", "unter (%):", ""}, // a '%' that starts no placeholder is text
      {"    Watchdog", "    Zeitgeber", ""},
      {"    Watchdog", "  Zeitgeber",
       "de-DE id 2 S: leading blanks \"  \", the English text has \"    \""},
      {"Watchdog", " Zeitgeber", "de-DE id 2 S: leading blanks \" \", the English text has \"\""},
      {"Spaces:          ", "Leerzeichen:     ", ""},
      {"Spaces:          ", "Leerzeichen:  ", ""}, // padded to its own width
      {"Spaces:          ", "Leerzeichen:",
       "de-DE id 2 S: trailing blanks \"\", the English text has \"          \""},
      {"Line\\n", "Zeile", "de-DE id 2 S: trailing blanks \"\", the English text has \"\\n\""},
  };
  for (const auto &c : cases) {
    std::string src = std::string("#string S #language en-US \"") + c.English +
                      "\" #language de-DE \"" + c.German + "\" #language fr-FR \"fr\"\n";
    // fr-FR's "fr" has neither placeholders nor blanks: clean only when the English has none.
    auto report = Check(src, "same-as-english fr-FR S\n").Report;
    // The rule above exempts S for fr-FR alone, so a German text equal to the English is still
    // reported. French findings are dropped here, since "fr" fails whenever the English has a
    // placeholder.
    std::vector<std::string> german;
    for (const auto &f : report.Findings) {
      // A search from position 0 backwards can match only at the start, which makes this a prefix
      // test.
      if (f.rfind("de-DE", 0) == 0)
        german.push_back(f);
    }
    if (*c.Finding) {
      // Comparing the whole vector also fails a case that gives its finding plus a second one.
      EXPECT_EQ(german, std::vector<std::string>{c.Finding}) << c.English << " / " << c.German;
    } else {
      // german[0] is evaluated only when the expectation fails, that is when there is an element
      // to show.
      EXPECT_TRUE(german.empty()) << c.English << " / " << c.German << ": " << german[0];
    }
  }
}

TEST(StringCheck, CountRangeAppliesOnlyOnceTheLanguageIsTranslated) {
  const std::string src = "#string A #language en-US \"a\" #language de-DE \"ad\"\n"
                          "#string B #language en-US \"b\" #language de-DE \"bd\"\n"
                          "#string C #language en-US \"c\" #language fr-FR \"cf\"\n";
  // Each count is one above the number of strings in the source: English has A, B and C but 4 ids.
  // German has 3, inside 3..4. French has 2, below the range, but is in the untranslated set and
  // gives no finding. A range judges the number alone, so the missing German C is not reported.
  auto c = Check(src, "carry * 3..4\n", {"fr-FR"});
  EXPECT_EQ(c.Report.Summary, (std::vector<std::string>{"en-US: 4 ids", "de-DE: 3 ids (3..4)",
                                                        "fr-FR: 2 ids, not translated yet"}));
  EXPECT_TRUE(c.Report.Findings.empty()) << c.Report.Findings[0];

  // Now fr-FR counts as translated, and its 2 ids fall below the minimum of 3.
  c = Check(src, "carry * 3..4\n");
  EXPECT_EQ(c.Report.Findings, std::vector<std::string>{"fr-FR: carries 2 ids, not 3..4"});
  // A language's own rule wins over '*'; a same-as-English text counts in an untranslated
  // language too.
  c = Check(src + "#string D #language en-US \"d\" #language fr-FR \"d\"\n",
            "carry * 3..4\ncarry de-DE 4..4\n", {"fr-FR"});
  // German still has 3 ids, which would pass 3..4 but not its own 4..4.
  EXPECT_EQ(c.Report.Findings,
            (std::vector<std::string>{"de-DE: carries 3 ids, not 4..4",
                                      "fr-FR id 5 D: same text as English \"d\" (leave it out, or "
                                      "list the name as same-as-english)"}));
}

TEST(StringCheck, WithoutARangeALanguageCarriesEveryIdButThoseItLacks) {
  const std::string src = "#string A #language en-US \"a\" #language de-DE \"ad\""
                          " #language fr-FR \"af\"\n"
                          "#string B #language en-US \"b\" #language de-DE \"bd\"\n"
                          "#string C #language en-US \"c\" #language de-DE \"cd\"\n";
  // A, B and C have ids 2, 3 and 4. French leaves out exactly 3 and 4, and German, with no rule of
  // its own, has to carry them all.
  auto c = Check(src, "lacks fr-FR 3..4\n");
  EXPECT_TRUE(c.Report.Findings.empty()) << c.Report.Findings[0];
  EXPECT_EQ(c.Report.Summary[2], "fr-FR: 2 ids (every id but 3..4)");

  // Breaks the rule in both directions: German carries id 4 although it is listed as lacking, and
  // French misses id 4 although only 3 is excused.
  c = Check(src, "lacks fr-FR 3\nlacks de-DE 4\n");
  EXPECT_EQ(c.Report.Findings,
            (std::vector<std::string>{"de-DE id 4 C: carried, but the rules leave it out of de-DE",
                                      "fr-FR id 4 C: missing (the language carries every id but "
                                      "those it lacks)"}));
}

TEST(StringCheck, RulesRejectMalformedLinesWithFileAndLine) {
  const std::pair<const char *, const char *> cases[] = {
      {"carry * 10\n", "r.check:1: error: 'carry' needs a range <min>..<max>"},
      {"carry * 1..2\ncarry * 3..4\n", "r.check:2: error: a second carry rule for *"},
      {"\nlacks xx-XX 3\n", "r.check:2: error: 'lacks' needs a language tag"},
      {"lacks de-DE 0\n", "r.check:1: error: '0' is not an id or a range of ids in 1..65535"},
      {"lacks en-US 3\n", "r.check:1: error: the rules are for the languages other than en-US"},
      {"same-as-english de-DE,en-US S\n",
       "r.check:1: error: 'same-as-english' needs languages other than en-US (or '*'), not "
       "'en-US'"},
      {"same-as-english *\n", "r.check:1: error: 'same-as-english' needs string names"},
      {"carry-all 3\n", "r.check:1: error: unknown rule 'carry-all'"},
  };
  for (const auto &[text, message] : cases) {
    // The parser fills the object it is given, so each case starts with a fresh one; rules
    // accepted before a faulty line cannot reach the next case.
    hii::StringRules rules;
    try {
      hii::ParseStringRules(rules, "r.check", text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const hii::SourceError &e) {
      EXPECT_STREQ(e.what(), message);
    }
  }
}

// The tool over a compiled blob: the languages without a file in the translations folder are
// not translated yet; a finding fails the run.
TEST(StringCheck, ToolReportsPerLanguageAndFailsOnFindings) {
  // The folder exists but has no language file yet, so German and French both start as not
  // translated.
  std::filesystem::create_directories(Scratch() / "check" / "lang");
  std::string uni =
      WriteScratch("check/M.uni", std::string(kHead) + "#string A #language en-US \"a\"\n"
                                                       "  #language de-DE \"ad\"\n"
                                                       "#string B #language en-US \"b\"\n");
  // The folder name is relative: "lang" is the one beside this rules file.
  std::string rules = WriteScratch("check/M.check", "carry * 2..2\ntranslations lang\n");
  std::string bin = (Scratch() / "check" / "M.bin").string();
  std::string ids = (Scratch() / "check" / "M.h").string();
  // A fatal check, because the runs below need both the blob and the header that gives the ids
  // their names.
  ASSERT_EQ(RunTool(STRC_EXE, "--symbol M --out-bin " + bin + " --out-h " + ids + " " + uni).Exit,
            0);
  const std::string args = "--module M --rules " + rules + " --ids " + ids + " " + bin;
  auto out = Scratch() / "check" / "out.txt";
  auto run = [&] {
    // std::system returns a wait status, not an exit code. A run that did not exit normally
    // becomes 128, which cannot be mistaken for the 0, 1 and 2 expected below.
    int rc = std::system((std::string(STRCHECK_EXE) + " " + args + " >" + out.string()).c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : 128;
  };
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(hii::ReadFile(out), "M en-US: 3 ids\nM de-DE: 2 ids, not translated yet\n"
                                "M fr-FR: 1 ids, not translated yet\nM: 0 findings\n");

  // Only the presence of this file changes; the blob stays the same. French now counts as
  // translated, so its 1 id is held against 2..2, while German still has no file.
  WriteScratch("check/lang/fr-FR.uni", "");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(hii::ReadFile(out), "M en-US: 3 ids\nM de-DE: 2 ids, not translated yet\n"
                                "M fr-FR: 1 ids (2..2)\nM fr-FR: carries 1 ids, not 2..2\n"
                                "M: 1 finding\n");

  // A rules file that cannot be parsed exits with 2, apart from the 1 that stands for findings.
  WriteScratch("check/M.check", "carry * 2..\n");
  EXPECT_EQ(run(), 2);
}

} // namespace
