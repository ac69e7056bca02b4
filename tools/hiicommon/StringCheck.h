// The check of a compiled string blob against its module's rules: per language the ids it
// carries, texts equal to the English one, printf-style placeholders and the blanks that lay out
// the screen.  strcheck runs it over every module's package at each test run.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "IfrDump.h"

namespace hii {

// A module's rules, kept beside its string source (<Module>Strings.check):
//
//   carry <lang|*> <min>..<max>      the language carries between min and max ids (string 1
//                                    included); `*` stands for every language but en-US
//   lacks <lang> <id|a..b>...        the language carries every English id except these
//                                    (a language without a carry rule carries every id but
//                                    those it lacks)
//   same-as-english <langs> NAME...  these strings may show the English text in those languages
//                                    (one tag, tags joined by commas, or `*`)
//   translations <folder>            a language carries its range only once <folder>/<tag>.uni
//                                    exists (relative to the rules file); until then it is
//                                    listed as not translated yet
//
// `#` starts a comment; ids are decimal or 0x hex, names are the string source's.
//
// Every text a language carries (string 1 aside) is checked against the English one: the same
// text is a finding unless listed as same-as-english, an empty text is one, so is a different
// sequence of printf-style placeholders, a different run of leading blanks, and trailing blanks
// lost (the English line breaks changed, or the padding spaces dropped).
struct IdRange {
  uint32_t Min = 0;
  uint32_t Max = 0;
};

struct StringRules {
  std::map<std::string, IdRange> Carry;                // by language, "*" for all
  std::map<std::string, std::set<uint16_t>> Lacks;     // by language
  std::map<std::string, std::set<std::string>> SameOk; // by language, "*" for all
  std::string TranslationsFolder;                      // as written, empty when none
};

// Parses rules; throws SourceError naming the file and line of a malformed one.  Several files
// may add to the same rules.
void ParseStringRules(StringRules &rules, const std::string &file, const std::string &text);

struct StringCheckReport {
  std::vector<std::string> Summary;  // one line per language
  std::vector<std::string> Findings; // "<lang> id <n> <NAME>: <what>"
};

// Checks the packages of one blob.  `names` maps ids to the string names of the module's id
// header; `untranslated` lists the languages whose translation file does not exist yet (their
// carry range is not applied; everything else is).
StringCheckReport CheckStringPackages(const std::vector<StringPackage> &packages,
                                      const std::map<uint16_t, std::string> &names,
                                      const StringRules &rules,
                                      const std::set<std::string> &untranslated);

// The printf-style placeholders of a text in order ("%d", "%-8s", "%02X", ...); "%%" and a '%'
// that starts no placeholder are plain text.
std::vector<std::u16string> Placeholders(const std::u16string &text);

// The id header strc writes: "#define NAME 0xNNNN" lines, read back as id -> name.
std::map<uint16_t, std::string> ReadStringIdHeader(const std::string &text);

} // namespace hii
