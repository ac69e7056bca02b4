// The four setup formsets, checked from the compiled forms packages through the IFR dump: every
// form with its visible questions in order (ids, kinds, storage, options, flags, defaults and
// the conditions around them), the varstores, the hidden flag questions, the callback questions,
// and what the conditions show and hide for given flag values.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// These names serve as test parameters and also as file names, for the compiled package and for
// the expected table.
const char *const kFormsets[] = {"UefiDrivers", "Advanced", "Security", "Main"};

// Runs the dump tool through the shell and collects its standard output. If the pipe can't be
// opened the result is empty, which the tests see as a dump without lines.
std::string RunDump(const std::string &formset) {
  std::string cmd = std::string(IFRDUMP_EXE) + " " + CONFIGFORMS_HII_DIR + "/" + formset +
                    ".bin --strings " + CONFIGFORMS_STRINGS_BIN;
  // pclose as the deleter ends the pipe on each way out; unique_ptr doesn't call it for a null
  // pointer.
  std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen(cmd.c_str(), "r"), pclose);
  if (!pipe)
    return {};
  std::string out;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe.get())) > 0)
    out.append(buf.data(), n);
  return out;
}

// Each formset is dumped once per test run.
const std::string &Dump(const std::string &formset) {
  // A std::map keeps its elements in place when others are added, so the references handed out
  // stay valid for the whole run.
  static std::map<std::string, std::string> cache;
  auto it = cache.find(formset);
  if (it == cache.end())
    it = cache.emplace(formset, RunDump(formset)).first;
  return it->second;
}

// A missing file gives an empty list and no error, so the tests check that their tables hold
// something.
std::vector<std::string> ReadLines(const std::string &path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

// One line of the dump: its depth (two spaces per open scope) and its text.
struct Line {
  // Scopes are recognised by this number alone: a line belongs to the nearest earlier line with a
  // smaller depth.
  int Depth;
  std::string Text;
};

std::vector<Line> Parse(const std::string &dump) {
  std::vector<Line> lines;
  std::istringstream in(dump);
  for (std::string s; std::getline(in, s);) {
    // Blank lines are dropped. The indent is halved, so a line with four leading spaces has depth
    // 2.
    size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos)
      continue;
    lines.push_back({int(i / 2), s.substr(i)});
  }
  return lines;
}

// The value of `key=` in a dump line: a plain token, or for `#<id> "<text>"` the unescaped text.
bool Field(const std::string &line, const std::string &key, std::string &value,
           int *stringId = nullptr) {
  // Returns false and leaves value untouched when the key is absent, so callers pass a fresh
  // string or one with a useful preset.
  size_t at = 0;
  for (;;) {
    at = line.find(key + "=", at);
    if (at == std::string::npos)
      return false;
    // The key must start a word. Searching for "id" first hits the end of "classguid=" or "guid=",
    // where the character before is a "u", and the search moves on.
    if (at == 0 || line[at - 1] == ' ')
      break;
    at += 1;
  }
  size_t p = at + key.size() + 1;
  if (p < line.size() && line[p] == '#') {
    // For #1104 "text", q is the space behind the number, so the id is 1104 and the text starts at
    // q + 2, past the opening quote.
    size_t q = line.find(' ', p);
    if (stringId)
      *stringId = std::stoi(line.substr(p + 1, q - p - 1));
    // A string reference without quoted text still counts as found, with an empty value; the id
    // has been passed on by then.
    if (q == std::string::npos || q + 1 >= line.size() || line[q + 1] != '"') {
      value.clear();
      return true;
    }
    value.clear();
    for (size_t i = q + 2; i < line.size(); ++i) {
      // A backslash makes the next character literal, so an escaped quote doesn't end the text.
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        break;
      } else {
        value += line[i];
      }
    }
    return true;
  }
  size_t q = line.find(' ', p);
  value = line.substr(p, q == std::string::npos ? std::string::npos : q - p);
  return true;
}

std::string Word(const std::string &line) {
  return line.substr(0, line.find(' '));
}

// Statements such as text and subtitle are not in this set; FormItems accepts those two
// separately.
const std::set<std::string> kQuestionKinds = {"goto",   "action",   "checkbox", "oneof", "numeric",
                                              "string", "password", "date",     "time"};

// The dump of one formset in the expected-table form: header (class, subclass, default stores),
// varstores, forms with their visible questions (conditions after "@") and labels, hidden flag
// questions.
std::vector<std::string> Canonical(const std::vector<Line> &lines) {
  std::vector<std::string> out;
  // This is a stack with the outermost condition first. It relies on depth and needs no endif
  // handling.
  std::vector<std::pair<int, std::string>> conds; // open conditions with their depth
  std::vector<std::string> hidden;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string &t = lines[i].Text;
    int depth = lines[i].Depth;
    // A condition covers the lines deeper than itself, so the next line at its depth or above
    // closes it. A suppressif at depth 2 holds for depth 3 and beyond and is dropped at the endif
    // on depth 2.
    while (!conds.empty() && conds.back().first >= depth)
      conds.pop_back();
    std::string w = Word(t), v;
    if (w == "formset") {
      // The GUID is the 36 characters after "formset ".
      std::string guid = t.substr(8, 36), title, cls;
      Field(t, "title", title);
      Field(t, "classguid", cls);
      // The class is an opcode of its own and counts only when it directly follows the formset
      // line; otherwise the header says "none".
      std::string classOp = i + 1 < lines.size() && Word(lines[i + 1].Text) == "class"
                                ? lines[i + 1].Text.substr(6)
                                : "none";
      out.push_back("formset " + guid + " title=\"" + title + "\" classguid=" + cls +
                    " class=" + classOp);
    } else if (w == "subclass" || w == "defaultstore") {
      out.push_back(t);
    } else if (w == "label") {
      out.push_back("  " + t);
    } else if (w == "varstore") {
      std::string id, size, name, guid;
      Field(t, "id", id);
      Field(t, "size", size);
      Field(t, "name", name);
      Field(t, "guid", guid);
      out.push_back("varstore " + id + " " + size + " " + name + " " + guid);
    } else if (w == "form") {
      std::string title;
      Field(t, "title", title);
      out.push_back("form " + t.substr(5, 6) + " \"" + title + "\"");
    } else if (w == "suppressif" || w == "grayoutif" || w == "disableif") {
      conds.push_back({depth, t});
    } else if (kQuestionKinds.count(w)) {
      std::string id, prompt, storage, width, flags, def;
      // The -1 stays when the prompt is no string reference, which keeps that case apart from the
      // empty string id 0 tested below.
      int promptId = -1;
      Field(t, "id", id);
      Field(t, "prompt", prompt, &promptId);
      bool stored = Field(t, "storage", storage);
      Field(t, "width", width);
      // Children: options and defaults.
      std::vector<std::string> options;
      std::string childDefault;
      size_t j = i + 1;
      // Looks ahead over the deeper lines without moving i. The outer loop visits them again,
      // where option and default lines match no branch.
      for (; j < lines.size() && lines[j].Depth > depth; ++j) {
        const std::string &c = lines[j].Text;
        if (Word(c) == "option") {
          std::string value, text, odef;
          Field(c, "value", value);
          Field(c, "text", text);
          std::string mark;
          // The marks show which default an option is: "*" for standard and "+" for manufacturing.
          // An option that serves as both ends in "*+".
          if (c.find("default=STANDARD") != std::string::npos)
            mark += "*";
          if (c.find("default=MANUFACTURING") != std::string::npos)
            mark += "+";
          options.push_back(value + "=\"" + text + "\"" + mark);
        } else if (Word(c) == "default") {
          std::string store, value;
          Field(c, "store", store);
          Field(c, "value", value);
          // Store 0 is the normal case and is written bare, so 5 in store 0 gives "5" and in store
          // 1 gives "5@store1". With several default lines the last one wins.
          childDefault = store == "0" ? value : value + "@store" + store;
        }
      }
      bool inDisable = false;
      for (auto &c : conds)
        inDisable |= c.second == "disableif TRUE";
      // Both signs are needed: the scope that is always disabled and a prompt id of 0. A question
      // with a real prompt inside such a scope still appears among the form's lines.
      if (inDisable && promptId == 0) {
        std::string h = "hidden " + storage + " width=" + width;
        if (!childDefault.empty())
          h += " default=" + childDefault;
        // Hidden questions are held back and added after the forms, so they make a block of their
        // own at the end of the table.
        hidden.push_back(h);
        continue;
      }
      std::string s = w + " id=" + id + " \"" + prompt + "\"";
      // Questions without storage, such as a plain goto, get no storage part, and clock questions
      // get the short form below without a width.
      if (stored && storage != "RTC")
        s += " storage=" + storage + " width=" + width;
      if (storage == "RTC")
        s += " storage=RTC";
      if (w == "numeric") {
        std::string mn, mx, st;
        Field(t, "min", mn);
        Field(t, "max", mx);
        Field(t, "step", st);
        s += " range=" + mn + ".." + mx + " step=" + st;
      }
      if (Field(t, "flags", flags)) {
        std::string f;
        // The bars around both strings make whole names match, so a longer flag name that merely
        // contains CALLBACK is not taken for it. The fixed order of names makes the result
        // independent of the dump's order.
        for (const char *name : {"CALLBACK", "RESET_REQUIRED"})
          if (("|" + flags + "|").find(std::string("|") + name + "|") != std::string::npos)
            f += std::string(f.empty() ? "" : ",") + name;
        // The known names are cut out to see what is left. "CALLBACK|X" leaves "|X" and gives
        // "CALLBACK,|X", while "CALLBACK|RESET_REQUIRED" leaves a lone bar and adds nothing.
        std::string rest = flags;
        for (const char *name : {"CALLBACK", "RESET_REQUIRED"}) {
          size_t at = rest.find(name);
          if (at != std::string::npos)
            rest.erase(at, std::string(name).size());
        }
        if (rest.find_first_not_of('|') != std::string::npos)
          f += (f.empty() ? "" : ",") + rest; // anything else shows up as a difference
        s += " flags=" + f;
      }
      // On the question's own line STANDARD means that the question is on by default; other values
      // are copied. A default from a child line is added separately.
      if (Field(t, "default", def))
        s += def == "STANDARD" ? " default=on" : " default=" + def;
      if (!childDefault.empty())
        s += " default=" + childDefault;
      // The target form id is the six characters after "goto ", as in 0x0003.
      if (w == "goto")
        s += " target=" + t.substr(5, 6);
      if (!options.empty()) {
        s += " options=";
        for (size_t k = 0; k < options.size(); ++k)
          s += (k ? ", " : "") + options[k];
      }
      // Conditions are joined from the outermost to the innermost, so a change in nesting shows up
      // as a different line.
      if (!conds.empty()) {
        s += " @ ";
        for (size_t k = 0; k < conds.size(); ++k)
          s += (k ? " ; " : "") + conds[k].second;
      }
      out.push_back("  " + s);
    }
  }
  out.insert(out.end(), hidden.begin(), hidden.end());
  return out;
}

// Reads the expected table without blank lines and "#" lines, so line numbers in failure messages
// count table entries and not lines of the file.
std::vector<std::string> Expected(const std::string &formset) {
  std::vector<std::string> out;
  for (auto &l : ReadLines(std::string(CONFIGFORMS_FIXTURES) + "/" + formset + ".txt"))
    if (!l.empty() && l[0] != '#')
      out.push_back(l);
  return out;
}

// Question ids the catalogue does not fix are written id=* in the tables.
bool SameLine(const std::string &expected, const std::string &actual) {
  // Without the placeholder the lines must be equal. With it, the text before the id and the text
  // after it are compared and the number itself is ignored.
  size_t at = expected.find(" id=* ");
  if (at == std::string::npos)
    return expected == actual;
  // The id must start at the same place in both lines; that already requires prefixes of equal
  // length.
  size_t a = actual.find(" id=");
  if (a != at)
    return false;
  // The search starts behind " id=" and finds the end of the actual number. On the expected side "
  // id=*" is 5 characters, so both remainders start at the space after the id.
  size_t end = actual.find(' ', a + 4);
  return end != std::string::npos && actual.substr(0, a) == expected.substr(0, at) &&
         actual.substr(end) == expected.substr(at + 5);
}

class Formset : public testing::TestWithParam<const char *> {};

TEST_P(Formset, MatchesTheCatalogueTable) {
  std::string dump = Dump(GetParam());
  ASSERT_FALSE(dump.empty()) << "ifrdump gave no output for " << GetParam();
  auto actual = Canonical(Parse(dump));
  auto expected = Expected(GetParam());
  ASSERT_FALSE(expected.empty());
  // Compares the common part first; the size check at the end then reports lines that are missing
  // or left over.
  size_t n = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    if (!SameLine(expected[i], actual[i])) {
      ADD_FAILURE() << GetParam() << " line " << i << "\n  expected: " << expected[i]
                    << "\n  actual:   " << actual[i];
      break; // the rest is shifted; one difference is enough to find the fault
    }
  }
  EXPECT_EQ(actual.size(), expected.size()) << GetParam();
}

TEST_P(Formset, HiddenFlagsFormOneDisabledScopeAtTheEndOfTheLastForm) {
  auto lines = Parse(Dump(GetParam()));
  ASSERT_FALSE(lines.empty());
  // The lines after the last form's "disableif TRUE" are hidden numerics only, then the scope
  // closes, and the form and the formset end.
  size_t last = 0, forms = 0, disables = 0;
  // Finds where the last form starts and counts the disabled scopes of the whole formset. One
  // scope in total, found after that point, means that no earlier form has one.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Word(lines[i].Text) == "form")
      ++forms, last = i;
    if (lines[i].Text == "disableif TRUE")
      ++disables;
  }
  if (std::string(GetParam()) == "UefiDrivers") {
    EXPECT_EQ(disables, 0u); // no varstores, nothing to test
    return;
  }
  EXPECT_EQ(disables, 1u);
  size_t d = last;
  while (d < lines.size() && lines[d].Text != "disableif TRUE")
    ++d;
  ASSERT_LT(d, lines.size()) << "no hidden flags in the last form";
  size_t i = d + 1;
  // The scope's content is the run of deeper lines; the loop stops at the first line back on the
  // scope's own depth.
  for (; i < lines.size() && lines[i].Depth > lines[d].Depth; ++i) {
    std::string prompt, help;
    // Starting from -1 makes a numeric without a prompt or help reference fail, since the check
    // asks for id 0 explicitly.
    int pid = -1, hid = -1;
    EXPECT_EQ(Word(lines[i].Text), "numeric") << lines[i].Text;
    Field(lines[i].Text, "prompt", prompt, &pid);
    Field(lines[i].Text, "help", help, &hid);
    EXPECT_EQ(pid, 0) << lines[i].Text;
    EXPECT_EQ(hid, 0) << lines[i].Text;
  }
  ASSERT_LT(i + 2, lines.size() + 1);
  EXPECT_EQ(lines[i].Text, "endif");
  EXPECT_EQ(lines[i + 1].Text, "endform");
  EXPECT_EQ(lines[i + 2].Text, "endformset");
  (void)forms;
}

// Both parameterised tests run once for each formset and take their dumps from the shared cache.
INSTANTIATE_TEST_SUITE_P(ConfigForms, Formset, testing::ValuesIn(kFormsets));

// The callback questions, by formset, from the list of callback questions (independent of the
// per-form tables).
TEST(ConfigForms, CallbackQuestionsAreExactlyTheListedOnes) {
  std::map<std::string, std::set<int>> expected;
  for (auto &l : ReadLines(std::string(CONFIGFORMS_FIXTURES) + "/callbacks.txt")) {
    if (l.empty() || l[0] == '#')
      continue;
    std::istringstream in(l);
    // A line names the formset first and then its question ids. Several lines may name the same
    // formset, and the set absorbs repeated ids.
    std::string fs;
    in >> fs;
    for (int id; in >> id;)
      expected[fs].insert(id);
  }
  // A formset enters the map with its first id, so this requires four names with at least one
  // callback question.
  ASSERT_EQ(expected.size(), 4u);
  for (const char *fs : kFormsets) {
    std::set<int> actual;
    for (auto &line : Parse(Dump(fs))) {
      std::string flags, id;
      if (kQuestionKinds.count(Word(line.Text)) && Field(line.Text, "flags", flags) &&
          ("|" + flags + "|").find("|CALLBACK|") != std::string::npos && Field(line.Text, "id", id))
        actual.insert(std::stoi(id));
    }
    // Comparing whole sets finds a callback flag that is missing as well as one too many.
    EXPECT_EQ(actual, expected[fs]) << fs;
  }
}

// Every varstore of the platform list is declared by some formset, and a name has the same id,
// size and GUID wherever it is declared.
TEST(ConfigForms, VarstoresCoverThePlatformListConsistently) {
  std::map<std::string, std::string> list; // name -> "id size guid"
  for (auto &l : ReadLines(std::string(CONFIGFORMS_FIXTURES) + "/varstores.txt")) {
    if (l.empty() || l[0] == '#')
      continue;
    std::istringstream in(l);
    std::string id, size, name, guid;
    in >> id >> size >> name >> guid;
    list[name] = id + " " + size + " " + guid;
  }
  // The fixed count notices a list that was not found or was cut short, which would otherwise
  // weaken the checks below.
  ASSERT_EQ(list.size(), 132u);
  std::map<std::string, std::string> seen;
  std::map<std::string, size_t> perFormset;
  for (const char *fs : kFormsets) {
    for (auto &line : Parse(Dump(fs))) {
      if (Word(line.Text) != "varstore")
        continue;
      std::string id, size, name, guid;
      Field(line.Text, "id", id);
      Field(line.Text, "size", size);
      Field(line.Text, "name", name);
      Field(line.Text, "guid", guid);
      ++perFormset[fs];
      // This has to come before the comparison, because list[name] would add an unknown name to
      // the list.
      ASSERT_TRUE(list.count(name)) << fs << " declares an unknown varstore " << name;
      // Comparing with the one entry in the list also makes the formsets agree with one another on
      // a shared store.
      EXPECT_EQ(id + " " + size + " " + guid, list[name]) << fs << " " << name;
      seen[name] = fs;
    }
  }
  for (auto &[name, attrs] : list)
    EXPECT_TRUE(seen.count(name)) << name << " is declared by no formset";
  // The counts add up to 156 for 132 stores, so some stores are declared by more than one formset.
  EXPECT_EQ(perFormset["Advanced"], 83u);
  EXPECT_EQ(perFormset["Security"], 33u);
  EXPECT_EQ(perFormset["Main"], 40u);
  EXPECT_EQ(perFormset["UefiDrivers"], 0u);
}

// ---- what the conditions show: a small evaluator of the dump's condition syntax.

using State = std::map<std::string, int>; // "Store[off]" -> value (0 when absent)

// A recursive descent parser that evaluates while it reads. Or calls And, And calls Unary, and
// Unary returns to Or for a parenthesis, so NOT binds tightest and OR loosest. An object is good
// for one Value call, as the read position isn't reset, and the state must outlive it.
class CondEval {
public:
  CondEval(const std::string &text, const State &state) : state_(state) {
    std::istringstream in(text);
    for (std::string t; in >> t;) {
      // Parentheses stick to their operands in the dump: split them off.
      while (!t.empty() && t[0] == '(')
        toks_.push_back("("), t.erase(0, 1);
      // Closing parentheses are counted and pushed after the operand they stick to: "1)" becomes
      // "1" and ")".
      int close = 0;
      while (!t.empty() && t.back() == ')')
        ++close, t.pop_back();
      if (!t.empty())
        toks_.push_back(t);
      while (close--)
        toks_.push_back(")");
    }
  }
  // ok is true when no part was malformed and no token is left over, so trailing text counts as an
  // error even if the start could be evaluated.
  bool Value(bool &ok) {
    bool v = Or();
    ok = ok_ && pos_ == toks_.size();
    return v;
  }

private:
  // Reading past the end clears ok_ and returns an empty token, so a condition that is cut short
  // ends cleanly. Peek looks ahead without that effect.
  std::string Next() { return pos_ < toks_.size() ? toks_[pos_++] : (ok_ = false, ""); }
  std::string Peek() const { return pos_ < toks_.size() ? toks_[pos_] : ""; }
  bool Or() {
    bool v = And();
    // The right operand stands first on purpose. With v || And() a true v would skip the call, and
    // its tokens would stay unread. And does the same.
    while (Peek() == "OR")
      Next(), v = And() || v;
    return v;
  }
  bool And() {
    bool v = Unary();
    while (Peek() == "AND")
      Next(), v = Unary() && v;
    return v;
  }
  bool Unary() {
    std::string t = Next();
    // NOT takes just the next operand: in "NOT ideqval A[1] == 2 AND ..." it negates the
    // comparison and not the whole AND.
    if (t == "NOT")
      return !Unary();
    if (t == "(") {
      bool v = Or();
      if (Next() != ")")
        ok_ = false;
      return v;
    }
    if (t == "TRUE")
      return true;
    if (t == "FALSE")
      return false;
    if (t == "ideqval" || t == "ideqvallist") {
      std::string ref = Next();
      if (Next() != "==")
        ok_ = false;
      auto it = state_.find(ref);
      // A byte that the state doesn't mention is 0, so test states list just the bytes they set.
      int have = it == state_.end() ? 0 : it->second;
      bool match = false;
      // Reads at least one number. For ideqvallist it goes on while the next token starts with a
      // digit, so "0 1 2" is consumed up to a following AND, OR or parenthesis. The loop doesn't
      // stop at a match, since the remaining numbers must be consumed too.
      do {
        std::string n = Next();
        match |= !n.empty() && std::stoi(n) == have;
      } while (t == "ideqvallist" && !Peek().empty() && isdigit(uint8_t(Peek()[0])));
      return match;
    }
    // A word that is no known operator makes the condition unreadable, and FormItems reports that
    // as a test failure.
    ok_ = false;
    return false;
  }
  std::vector<std::string> toks_;
  size_t pos_ = 0;
  bool ok_ = true;
  // Held by reference, so the State passed in has to live until Value has returned.
  const State &state_;
};

// An item of a form as the browser would treat it under the given state.
struct Item {
  std::string Text; // the dump line
  bool Shown = true;
  bool Grayed = false;
};

// Walks the dump once and returns the form's texts, subtitles and questions in order, hidden ones
// included, so a test can tell a hidden item from a missing one. The form id must be spelled as in
// the dump, like 0x0001.
std::vector<Item> FormItems(const std::string &formset, const std::string &formId,
                            const State &state) {
  std::vector<Item> items;
  std::vector<std::pair<int, std::string>> conds;
  bool inForm = false;
  for (auto &line : Parse(Dump(formset))) {
    // The same stack rule as in Canonical: a condition ends at the next line that isn't deeper
    // than it.
    while (!conds.empty() && conds.back().first >= line.Depth)
      conds.pop_back();
    std::string w = Word(line.Text);
    if (w == "form") {
      inForm = line.Text.substr(5, 6) == formId;
      continue;
    }
    // Conditions are collected inside the wanted form; those of other forms are skipped here with
    // the rest of their lines.
    if (!inForm)
      continue;
    if (w == "suppressif" || w == "grayoutif" || w == "disableif") {
      conds.push_back({line.Depth, line.Text});
      continue;
    }
    if (w != "text" && w != "subtitle" && !kQuestionKinds.count(w))
      continue;
    Item item{line.Text};
    for (auto &[d, c] : conds) {
      std::string op = Word(c);
      bool ok = true;
      // The operator word and its space are cut off, so the evaluator sees the bare expression.
      bool v = CondEval(c.substr(op.size() + 1), state).Value(ok);
      EXPECT_TRUE(ok) << "unreadable condition: " << c;
      // Both suppressif and disableif hide the item. One true condition among the nested ones is
      // enough, and a false one doesn't undo it.
      if (v && op != "grayoutif")
        item.Shown = false;
      if (v && op == "grayoutif")
        item.Grayed = true;
    }
    items.push_back(item);
  }
  return items;
}

// Returns the first line containing the text, hidden or not. The pointer leads into the caller's
// vector, so that must stay alive and unchanged. Quotes in the needle tie it to a whole prompt:
// "Fast Boot" with its quotes doesn't match a longer title.
const Item *FindItem(const std::vector<Item> &items, const std::string &needle) {
  for (auto &i : items)
    if (i.Text.find(needle) != std::string::npos)
      return &i;
  return nullptr;
}

TEST(ConfigFormsConditions, EvaluatorReadsTheDumpSyntax) {
  // C[4] is left out on purpose: the cases below that name it test that an absent byte reads as 0.
  State s{{"A[1]", 2}, {"B[0]", 1}};
  struct {
    const char *Text;
    bool Want;
  } cases[] = {
      {"ideqval A[1] == 2", true},
      {"ideqval A[1] == 3", false},
      {"ideqvallist A[1] == 0 1 2", true},
      {"NOT ideqval B[0] == 1", false},
      {"(ideqval A[1] == 0 OR ideqval B[0] == 1) OR ideqval C[4] == 9", true},
      {"ideqval A[1] == 2 AND ideqval C[4] == 0", true},
      {"ideqval A[1] == 2 AND NOT ideqval C[4] == 0", false},
  };
  for (auto &c : cases) {
    bool ok = true;
    EXPECT_EQ(CondEval(c.Text, s).Value(ok), c.Want) << c.Text;
    EXPECT_TRUE(ok) << c.Text;
  }
  // The number is missing here, so Next runs off the end; the result must be flagged as unreadable
  // and not pass as a plain false.
  bool ok = true;
  CondEval("ideqval A[1] ==", s).Value(ok);
  EXPECT_FALSE(ok);
}

// The feature byte occupies as many of its five lines as SetupMemFlags byte 1 says.
TEST(ConfigFormsConditions, FeatureByteLinesFollowTheLineCount) {
  // The space at the end of each needle keeps #1104 from matching a longer id that starts with the
  // same digits.
  const char *slots[] = {"two=#1104 ", "two=#1105 ", "two=#1106 ", "two=#1107 ", "two=#1108 "};
  for (int count = 1; count <= 5; ++count) {
    for (const char *form : {"0x0003", "0x0002"}) {
      // Byte 2 is set to 1 because form 0x0002 hides part of its content at 0, as the state cases
      // further down show.
      State s{{"SetupMemFlags[1]", count}, {"SetupMemFlags[2]", 1}};
      auto items = FormItems("Main", form, s);
      for (int line = 0; line < 5; ++line) {
        const Item *it = FindItem(items, slots[line]);
        ASSERT_NE(it, nullptr) << form << " has no feature-byte line " << line + 1;
        EXPECT_EQ(it->Shown, line < count) << form << " count " << count << " line " << line + 1;
      }
    }
  }
}

// Items that Part of the setup state shows, hides or grays: one row per (state, item).
TEST(ConfigFormsConditions, StateRecordsShowHideAndGrayTheirItems) {
  struct Case {
    const char *Formset, *Form;
    // Bytes not listed are 0, so a row can depend on a zero it doesn't spell out. To gray an item,
    // a row may first need the byte that makes it visible.
    State Flags;
    const char *Item;
    bool Shown, Grayed;
  } cases[] = {
      // Administrator and power-on password pairs.
      {"Security",
       "0x0001",
       {{"SetupMiscMemFlags[1]", 0}},
       "\"Create BIOS Administrator Password\"",
       true,
       false},
      {"Security",
       "0x0001",
       {{"SetupMiscMemFlags[1]", 0}},
       "\"Change BIOS Administrator Password\"",
       false,
       false},
      {"Security",
       "0x0001",
       {{"SetupMiscMemFlags[1]", 1}},
       "\"Create BIOS Administrator Password\"",
       false,
       false},
      {"Security",
       "0x0001",
       {{"SetupMiscMemFlags[1]", 1}},
       "\"Change BIOS Administrator Password\"",
       true,
       false},
      {"Security",
       "0x0001",
       {{"SetupMiscMemFlags[2]", 1}},
       "\"Create POST Power-On Password\"",
       false,
       false},
      {"Security",
       "0x0001",
       {{"SetupMiscMemFlags[2]", 1}, {"PwDisplay[1]", 1}},
       "\"Change POST Power-On Password\"",
       true,
       true},
      {"Security",
       "0x0001",
       {{"SetupMiscMemFlags[3]", 0}},
       "\"Fingerprint Reset on Reboot\"",
       false,
       false},
      {"Security",
       "0x0001",
       {{"SetupMiscMemFlags[3]", 1}},
       "\"Fingerprint Reset on Reboot\"",
       true,
       false},
      {"Security",
       "0x0001",
       {{"FactoryConfigFlags[2]", 1}},
       "Permanent Disable : Yes",
       true,
       false},
      {"Security",
       "0x0001",
       {{"FactoryConfigFlags[2]", 1}},
       "Permanent Disable : No",
       false,
       false},
      {"Security",
       "0x0001",
       {{"FactoryConfigFlags[4]", 1}, {"PlatformSupport[24]", 1}},
       "\"TPM Embedded Security\"",
       false,
       false},
      {"Security",
       "0x0001",
       {{"PlatformSupport[24]", 1}},
       "\"TPM Embedded Security\"",
       true,
       false},
      {"Security",
       "0x0003",
       {{"SecurityMemFlags[0]", 0}, {"PlatformSupport[25]", 1}},
       "\"Clear TPM\"",
       true,
       true},
      {"Security", "0x000D", {{"SetupMiscMemFlags[5]", 1}}, "\"Unprovision SPM\"", true, true},
      {"Security", "0x000D", {{"SetupMiscMemFlags[5]", 1}}, "pending password change", true, false},
      {"Security",
       "0x000D",
       {{"SetupMiscMemFlags[5]", 0}},
       "pending password change",
       false,
       false},
      {"Security",
       "0x000D",
       {{"SecurePlatformManagementDisplay[1]", 1}},
       "\"Clear EBAM Local Access Key(s) and Reboot\"",
       true,
       true},
      {"Security",
       "0x000B",
       {{"SecurityMemFlags[7]", 1}, {"QX_DeviceOptions[0]", 1}},
       "\"Network Controller Configuration Restore\"",
       false,
       false},
      {"Security",
       "0x000B",
       {{"SecurityMemFlags[7]", 0}, {"QX_DeviceOptions[0]", 1}},
       "\"Network Controller Configuration Restore\"",
       true,
       false},
      // Main form list.
      {"Main", "0x0001", {{"SetupMiscMemFlags[0]", 0}}, "\"Update System BIOS\"", true, true},
      {"Main", "0x0001", {{"SetupMiscMemFlags[0]", 1}}, "\"Update System BIOS\"", true, false},
      {"Main", "0x0001", {{"SecurityMemFlags[7]", 0}}, "\"Set Machine Unique Data\"", false, false},
      {"Main",
       "0x0001",
       {{"SecurityMemFlags[7]", 1}, {"MudAndSysIdsDisplay[0]", 1}},
       "\"Set Machine Unique Data\"",
       true,
       true},
      {"Main", "0x0001", {{"MudAndSysIdsDisplay[1]", 1}}, "\"System IDs\"", true, true},
      {"Main",
       "0x0001",
       {{"RestoreApplyDisplay[3]", 1}},
       "\"Apply Factory Defaults and Exit\"",
       true,
       true},
      {"Main",
       "0x0001",
       {{"RestoreApplyDisplay[3]", 1}},
       "\"Apply Custom Defaults and Exit\"",
       true,
       false},
      {"Main",
       "0x0009",
       {{"RestoreApplyDisplay[0]", 1}},
       "\"Restore current settings from USB device\"",
       true,
       true},
      // System information: basic/full content, SMBIOS UUID and second asset line.
      {"Main", "0x0002", {{"SetupMemFlags[2]", 0}}, "\"BASIC SYSTEM INFORMATION\"", true, false},
      {"Main",
       "0x0002",
       {{"SetupMemFlags[2]", 0}},
       "\"Show Advanced System Information\"",
       true,
       false},
      {"Main",
       "0x0002",
       {{"SetupMemFlags[2]", 1}},
       "\"Show Advanced System Information\"",
       false,
       false},
      {"Main", "0x0002", {{"SetupMemFlags[2]", 0}}, "\"Processor Stepping\"", false, false},
      {"Main", "0x0002", {{"SetupMemFlags[2]", 1}}, "\"Processor Stepping\"", true, false},
      {"Main", "0x0003", {{"SetupMemFlags[4]", 0}}, "two=#1163 ", false, false},
      {"Main", "0x0003", {{"SetupMemFlags[4]", 1}}, "two=#1163 ", true, false},
      {"Main", "0x0002", {{"SetupMemFlags[0]", 1}}, "two=#1027 ", true, false},
      {"Main", "0x0002", {{"SetupMemFlags[0]", 0}}, "two=#1027 ", false, false},
      {"Main", "0x0003", {{"QxCpuFlags[2]", 0}}, "\"Memory Speed\"", false, false},
      {"Main", "0x0003", {{"QxCpuFlags[2]", 2}}, "\"Memory Speed\"", true, false},
      {"Main",
       "0x000A",
       {{"FactoryConfigFlags[14]", 1}},
       "\"Allow BIOS Updates Using a Network\"",
       false,
       false},
      {"Main",
       "0x000A",
       {{"FactoryConfigFlags[14]", 0}},
       "\"Allow BIOS Updates Using a Network\"",
       true,
       false},
      // Advanced: secure boot keys, fast boot, boot order, remote diagnostics, variants.
      {"Advanced",
       "0x000B",
       {{"SecurityMemFlags[9]", 1}, {"SecurityMemFlags[3]", 1}},
       "\"Import Custom Secure Boot keys\"",
       true,
       true},
      {"Advanced",
       "0x000B",
       {{"SecurityMemFlags[9]", 1}, {"SetupMiscMemFlags[0]", 1}},
       "\"Import Custom Secure Boot keys\"",
       true,
       false},
      {"Advanced",
       "0x000B",
       {{"SecurityMemFlags[9]", 1}, {"SecurityMemFlags[3]", 1}},
       "This selection will disable secure boot",
       true,
       false},
      {"Advanced",
       "0x000B",
       {{"SecurityMemFlags[9]", 1}, {"SecurityMemFlags[3]", 0}},
       "This selection will disable secure boot",
       false,
       false},
      {"Advanced", "0x000B", {{"SecurityMemFlags[9]", 0}}, "\"Enable MS UEFI CA key\"", true, true},
      {"Advanced",
       "0x000B",
       {{"SecurityMemFlags[9]", 1}, {"UefiCaAllowDisable[0]", 1}, {"QX_SecurityOptions[9]", 1}},
       "\"Enable MS UEFI CA key\"",
       true,
       true},
      {"Advanced",
       "0x0002",
       {{"SetupMiscMemFlags[0]", 1}, {"SetupMiscMemFlags[2]", 1}},
       "\"Fast Boot\"",
       true,
       true},
      {"Advanced", "0x0002", {{"SetupMiscMemFlags[0]", 1}}, "\"Fast Boot\"", true, false},
      {"Advanced", "0x0002", {{"SetupMiscMemFlags[0]", 0}}, "\"Startup Delay (sec.)\"", true, true},
      {"Advanced",
       "0x0002",
       {{"SetupMiscMemFlags[0]", 1}, {"QX_SecurityOptions[7]", 0}},
       "\"UEFI Boot Order\"",
       true,
       true},
      {"Advanced", "0x0002", {{"PlatformSupport[32]", 1}}, "\"USB Storage Boot\"", false, false},
      {"Advanced",
       "0x0002",
       {{"PlatformSupport[37]", 1}},
       "\"CD-ROM Boot\"",
       true,
       true}, // settings
              // locked
      {"Advanced",
       "0x0002",
       {{"PlatformSupport[37]", 1}, {"SetupMiscMemFlags[0]", 1}},
       "\"CD-ROM Boot\"",
       true,
       false},
      {"Advanced",
       "0x8014",
       {{"RestoreApplyDisplay[3]", 1}},
       "\"Custom Upload Address\"",
       true,
       true},
      {"Advanced", "0x8014", {{"RestoreApplyDisplay[3]", 0}}, "\"Username\"", true, false},
      {"Advanced",
       "0x0001",
       {{"PlatformSupport[7]", 0}},
       "\"Remote Management Options\"",
       false,
       false},
      {"Advanced",
       "0x0008",
       {{"SetupMiscMemFlags[0]", 1}, {"QX_SecurityOptions[7]", 0}},
       "\"Configure Option ROM Launch Policy\"",
       true,
       true},
  };
  for (auto &c : cases) {
    auto items = FormItems(c.Formset, c.Form, c.Flags);
    const Item *it = FindItem(items, c.Item);
    // A needle that matches nothing is an error of its own; without this check a renamed prompt
    // would lead to a null pointer below.
    ASSERT_NE(it, nullptr) << c.Formset << " " << c.Form << " has no " << c.Item;
    EXPECT_EQ(it->Shown, c.Shown) << c.Formset << " " << c.Form << " " << c.Item;
    // Graying is checked for visible items alone, because a hidden item may also lie under a true
    // grayoutif, and that has no effect the user could see.
    if (c.Shown) {
      EXPECT_EQ(it->Grayed, c.Grayed) << c.Formset << " " << c.Form << " " << c.Item;
    }
  }
}

// Of the platform variants of one prompt, exactly one is shown for each variant selector value.
TEST(ConfigFormsConditions, OneVariantOfEachPromptIsShown) {
  struct Case {
    const char *Form, *Prompt, *Selector;
    // The selector runs from 0 to Variants - 1, so 7 tests the values 0 to 6.
    int Variants;
  } cases[] = {
      {"0x0006", "\"Video memory size\"", "UmaVideoMemory[1]", 7},
      {"0x0006", "\"Graphics\"", "HybridGraphicsSetup[1]", 4},
      {"0x0007", "\"Thunderbolt Security Level\"", "Thunderbolt[5]", 3},
  };
  for (auto &c : cases) {
    for (int v = 0; v < c.Variants; ++v) {
      // Thunderbolt[0] is set in all runs, though it differs from the selector byte
      // Thunderbolt[5]; the remaining bytes read as 0.
      State s{{c.Selector, v}, {"Thunderbolt[0]", 1}};
      int shown = 0;
      // Counts the matching questions that are shown instead of using FindItem, which would stop
      // at the first variant even if it is hidden. Zero means a selector value without a variant,
      // and two or more means overlapping conditions.
      for (auto &it : FormItems("Advanced", c.Form, s))
        if (kQuestionKinds.count(Word(it.Text)) && it.Text.find(c.Prompt) != std::string::npos &&
            it.Shown)
          ++shown;
      EXPECT_EQ(shown, 1) << c.Prompt << " with " << c.Selector << " = " << v;
    }
  }
}

} // namespace
