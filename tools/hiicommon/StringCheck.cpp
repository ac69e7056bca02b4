/*
 * Checks translated string packages against the English one and reports differences as text
 * findings. A rules text is parsed first into per-language expectations, and a header of #define
 * lines supplies the names that findings and the same-as-english rule use. The check then compares
 * each other language with English: first which ids it carries, then each text's placeholders and
 * its blanks at both ends. A bad rule stops the parse with a SourceError, whereas a bad
 * translation adds a finding and the check goes on.
 */
#include "StringCheck.h"

#include <sstream>

namespace hii {

namespace {

// Limits the tags that rules may name; a language missing from this list cannot be given a rule of
// its own.
bool IsLanguageTag(const std::string &word) {
  for (const auto &l : {"en-US", "da-DA", "de-DE", "es-ES", "fi-FI", "fr-FR", "it-IT", "ja-JA",
                        "nl-BE", "no-NO", "pt-PT", "sv-SV", "zh-CN", "zh-TW", "ru-RU"}) {
    if (word == l)
      return true;
  }
  return false;
}

// "n" or "a..b", each id 1..65535.
bool ParseIdRange(const std::string &word, IdRange &range) {
  size_t dots = word.find("..");
  uint64_t a = 0, b = 0;
  if (dots == std::string::npos) {
    if (!ParseNumber(word, a))
      return false;
    b = a;
  } else if (!ParseNumber(word.substr(0, dots), a) || !ParseNumber(word.substr(dots + 2), b)) {
    return false;
  }
  // The bounds are tested on the 64-bit values, before the casts below could cut a large number
  // down to a valid-looking id.
  if (a < 1 || b > 0xFFFF || a > b)
    return false;
  range.Min = static_cast<uint32_t>(a);
  range.Max = static_cast<uint32_t>(b);
  return true;
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// For a text made only of blanks this returns the whole text, and so does TrailingBlanks.
std::u16string LeadingBlanks(const std::u16string &s) {
  size_t n = 0;
  while (n < s.size() && IsBlank(s[n]))
    ++n;
  return s.substr(0, n);
}

std::u16string TrailingBlanks(const std::u16string &s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1]))
    --n;
  return s.substr(n);
}

// Trailing blanks pad a text to a column or end it with line breaks: a translation keeps the
// English line breaks exactly and, where the English pads with spaces, pads too (its own width).
bool KeepsTrailingBlanks(const std::u16string &english, const std::u16string &translation) {
  auto breaks = [](const std::u16string &s) {
    std::u16string out;
    for (char16_t c : s) {
      if (c == u'\r' || c == u'\n')
        out.push_back(c);
    }
    return out;
  };
  auto pads = [](const std::u16string &s) {
    return s.find_first_of(u" \t") != std::u16string::npos;
  };
  // Three trailing spaces in English accept a single one in the translation but not none. Extra
  // padding where the English has none is allowed, while a missing or added line break is not.
  return breaks(english) == breaks(translation) && (!pads(english) || pads(translation));
}

// A text for a finding: UTF-8 in quotes, control characters escaped, long texts shortened.
std::string Quote(const std::u16string &s) {
  std::u16string shown;
  for (char16_t c : s) {
    if (c == u'\n')
      shown += u"\\n";
    else if (c == u'\r')
      shown += u"\\r";
    else if (c == u'\t')
      shown += u"\\t";
    else
      shown.push_back(c);
  }
  // Shortening comes after escaping, so the limit applies to what is shown: 57 units plus three
  // dots make 60.
  if (shown.size() > 60)
    shown = shown.substr(0, 57) + u"...";
  return "\"" + EncodeUtf8(shown) + "\"";
}

// "6", "23..25", "2, 7..9".
std::string IdList(const std::set<uint16_t> &ids) {
  std::string out;
  for (auto it = ids.begin(); it != ids.end();) {
    uint16_t first = *it, last = *it;
    // Relies on the set's ascending order to find runs. The sum is computed as int, so a last id
    // of 65535 does not wrap to 0.
    for (++it; it != ids.end() && *it == last + 1; ++it)
      last = *it;
    out += (out.empty() ? "" : ", ") + std::to_string(first);
    if (last != first)
      out += ".." + std::to_string(last);
  }
  return out;
}

std::string JoinPlaceholders(const std::vector<std::u16string> &list) {
  std::string out;
  for (const auto &p : list)
    out += (out.empty() ? "" : " ") + EncodeUtf8(p);
  return out.empty() ? "none" : out;
}

} // namespace

// Adds to the rules already present instead of clearing them, so several texts can be parsed into
// one object. A failure leaves the lines before it applied.
void ParseStringRules(StringRules &rules, const std::string &file, const std::string &text) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // A '#' starts a comment wherever it stands, even inside a word. The line number was counted
    // before this, so blank and comment lines keep later error positions right.
    size_t hash = line.find('#');
    if (hash != std::string::npos)
      line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;)
      w.push_back(word);
    if (w.empty())
      continue;
    // This lambda always throws, and the code after each call depends on that, for example when it
    // indexes w after a size check.
    auto fail = [&](const std::string &msg) { throw SourceError(file, lineNo, msg); };
    auto language = [&](bool star) {
      if (w.size() < 2 || !((star && w[1] == "*") || IsLanguageTag(w[1])))
        fail("'" + w[0] + "' needs a language tag" + (star ? " or '*'" : ""));
      if (w[1] == "en-US")
        fail("the rules are for the languages other than en-US");
      return w[1];
    };
    if (w[0] == "carry") {
      std::string lang = language(true);
      IdRange r;
      // The word count is tested first so that w[2] exists. The dots are required even for a
      // single count, which is written as 5..5.
      if (w.size() != 3 || w[2].find("..") == std::string::npos || !ParseIdRange(w[2], r))
        fail("'carry' needs a range <min>..<max>");
      if (rules.Carry.count(lang))
        fail("a second carry rule for " + lang);
      rules.Carry[lang] = r;
    } else if (w[0] == "lacks") {
      std::string lang = language(false);
      if (w.size() < 3)
        fail("'lacks' needs ids");
      for (size_t i = 2; i < w.size(); ++i) {
        IdRange r;
        if (!ParseIdRange(w[i], r))
          fail("'" + w[i] + "' is not an id or a range of ids in 1..65535");
        // The counter is wider than an id on purpose: a 16-bit one would wrap from 65535 to 0 and
        // never leave the loop. Repeated lines for a language add up.
        for (uint32_t id = r.Min; id <= r.Max; ++id)
          rules.Lacks[lang].insert(static_cast<uint16_t>(id));
      }
    } else if (w[0] == "same-as-english") {
      // One language, '*', or several joined by commas.
      std::vector<std::string> langs;
      std::istringstream list(w.size() > 1 ? w[1] : std::string());
      for (std::string tag; std::getline(list, tag, ',');)
        langs.push_back(tag);
      // All tags are checked before a name is stored, so a bad tag leaves nothing of this line
      // behind.
      for (const auto &tag : langs) {
        if (!(tag == "*" || IsLanguageTag(tag)) || tag == "en-US")
          fail("'same-as-english' needs languages other than en-US (or '*'), not '" + tag + "'");
      }
      if (langs.empty())
        fail("'same-as-english' needs languages other than en-US (or '*')");
      if (w.size() < 3)
        fail("'same-as-english' needs string names");
      for (const auto &tag : langs) {
        for (size_t i = 2; i < w.size(); ++i)
          rules.SameOk[tag].insert(w[i]);
      }
    } else if (w[0] == "translations") {
      if (w.size() != 2)
        fail("'translations' needs one folder");
      rules.TranslationsFolder = w[1];
    } else {
      fail("unknown rule '" + w[0] + "'");
    }
  }
}

// Collects printf-style placeholders in text order, each as written. The scan takes flags, width,
// precision, length letters and type in that order: in "%-08lx" the flags are "-0", the width 8,
// the length "l" and the type x.
std::vector<std::u16string> Placeholders(const std::u16string &text) {
  static const std::u16string kFlags = u"-+0#,";
  static const std::u16string kTypes = u"acdgiprstuxXS";
  std::vector<std::u16string> out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%')
      continue;
    if (i + 1 < text.size() && text[i + 1] == u'%') {
      ++i; // "%%" is a percent sign
      continue;
    }
    size_t j = i + 1;
    while (j < text.size() && kFlags.find(text[j]) != std::u16string::npos)
      ++j;
    if (j < text.size() && text[j] == u'*') {
      ++j;
    } else {
      while (j < text.size() && text[j] >= u'0' && text[j] <= u'9')
        ++j;
    }
    if (j < text.size() && text[j] == u'.') {
      ++j;
      if (j < text.size() && text[j] == u'*') {
        ++j;
      } else {
        while (j < text.size() && text[j] >= u'0' && text[j] <= u'9')
          ++j;
      }
    }
    while (j < text.size() && (text[j] == u'l' || text[j] == u'L'))
      ++j;
    // Without a known type letter nothing is recorded and i stays at the percent sign, so the scan
    // resumes right after it and still finds a placeholder starting within the skipped part.
    if (j < text.size() && kTypes.find(text[j]) != std::u16string::npos) {
      out.push_back(text.substr(i, j - i + 1));
      i = j;
    }
  }
  return out;
}

std::map<uint16_t, std::string> ReadStringIdHeader(const std::string &text) {
  std::map<uint16_t, std::string> names;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string define, name, value;
    uint64_t id = 0;
    // Other lines, such as guards, are passed over without an error, as are values outside
    // 1..65535. Text after the value is ignored, and a later name for the same id replaces the
    // earlier one.
    if ((words >> define >> name >> value) && define == "#define" && ParseNumber(value, id) &&
        id >= 1 && id <= 0xFFFF) {
      names[static_cast<uint16_t>(id)] = name;
    }
  }
  return names;
}

StringCheckReport CheckStringPackages(const std::vector<StringPackage> &packages,
                                      const std::map<uint16_t, std::string> &names,
                                      const StringRules &rules,
                                      const std::set<std::string> &untranslated) {
  StringCheckReport report;
  const StringPackage *english = nullptr;
  for (const auto &p : packages) {
    if (p.Language == "en-US")
      english = &p;
  }
  if (!english) {
    // Every comparison needs the English texts, so this is the only finding when they are absent.
    report.Findings.push_back("en-US: no English package");
    return report;
  }
  auto nameOf = [&](uint16_t id) {
    auto it = names.find(id);
    return it == names.end() ? std::string("(no name)") : it->second;
  };
  for (const auto &p : packages) {
    const std::string &lang = p.Language;
    auto finding = [&](uint16_t id, const std::string &what) {
      report.Findings.push_back(lang + " id " + std::to_string(id) + " " + nameOf(id) + ": " +
                                what);
    };
    std::string summary = lang + ": " + std::to_string(p.Strings.size()) + " ids";
    if (&p == english) {
      report.Summary.push_back(summary);
      continue;
    }
    auto carry = rules.Carry.find(lang);
    // A rule for the language itself takes precedence over the one for '*'.
    if (carry == rules.Carry.end())
      carry = rules.Carry.find("*");
    auto lacksIt = rules.Lacks.find(lang);
    static const std::set<uint16_t> kNone;
    const std::set<uint16_t> &lacks = lacksIt == rules.Lacks.end() ? kNone : lacksIt->second;
    // With a carry rule only the number of ids is judged, and missing ids are not listed one by
    // one. Without one, each English id must be present unless a lacks rule names it.
    if (carry != rules.Carry.end()) {
      const IdRange &r = carry->second;
      std::string range = std::to_string(r.Min) + ".." + std::to_string(r.Max);
      // Being listed as untranslated waives only the count; texts the package does carry still go
      // through the checks below.
      if (untranslated.count(lang)) {
        summary += ", not translated yet";
      } else {
        summary += " (" + range + ")";
        if (p.Strings.size() < r.Min || p.Strings.size() > r.Max) {
          report.Findings.push_back(lang + ": carries " + std::to_string(p.Strings.size()) +
                                    " ids, not " + range);
        }
      }
    } else {
      // Every English id but those the rules leave out.
      for (const auto &[id, text] : english->Strings) {
        if (!p.Strings.count(id) && !lacks.count(id))
          finding(id, "missing (the language carries every id but those it lacks)");
      }
      summary += lacks.empty() ? " (every id)" : " (every id but " + IdList(lacks) + ")";
    }
    report.Summary.push_back(summary);

    // Accepts a name listed for all languages or for this one.
    auto same = [&](const std::string &name) {
      for (const char *key : {"*", lang.c_str()}) {
        auto it = rules.SameOk.find(key);
        if (it != rules.SameOk.end() && it->second.count(name))
          return true;
      }
      return false;
    };
    for (const auto &[id, text] : p.Strings) {
      if (lacks.count(id)) {
        finding(id, "carried, but the rules leave it out of " + lang);
        continue;
      }
      auto en = english->Strings.find(id);
      if (en == english->Strings.end()) {
        finding(id, "no English text for this id");
        continue;
      }
      if (id == 1)
        continue; // the language's own name
      const std::u16string &e = en->second;
      // Equality is tested before emptiness, so a text that is empty in both languages is treated
      // as the same text, not as a missing translation.
      if (text == e) {
        if (!same(nameOf(id)))
          finding(id, "same text as English " + Quote(e) +
                          " (leave it out, or list the name as same-as-english)");
        continue;
      }
      if (text.empty()) {
        finding(id, "empty, the English text is " + Quote(e));
        continue;
      }
      auto ep = Placeholders(e), tp = Placeholders(text);
      // Order counts as well as content, because the arguments are consumed in order: "%d %s"
      // against "%s %d" is a finding.
      if (ep != tp) {
        finding(id, "placeholders " + JoinPlaceholders(tp) + ", the English text has " +
                        JoinPlaceholders(ep) + ": " + Quote(text));
      }
      if (LeadingBlanks(text) != LeadingBlanks(e)) {
        finding(id, "leading blanks " + Quote(LeadingBlanks(text)) + ", the English text has " +
                        Quote(LeadingBlanks(e)));
      }
      // This and the two checks above do not exclude each other, so one text can yield up to three
      // findings.
      if (!KeepsTrailingBlanks(TrailingBlanks(e), TrailingBlanks(text))) {
        finding(id, "trailing blanks " + Quote(TrailingBlanks(text)) + ", the English text has " +
                        Quote(TrailingBlanks(e)));
      }
    }
  }
  return report;
}

} // namespace hii
