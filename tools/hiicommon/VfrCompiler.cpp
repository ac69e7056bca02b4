#include "VfrCompiler.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <Uefi/Hii/Ifr.h>

namespace hii {
namespace {

constexpr int kMaxNesting = 64;    // scopes and expression depth
constexpr int kMaxExprNodes = 512; // operators and operands of one condition

// ---------------------------------------------------------------------------------------------
// Tokens
// ---------------------------------------------------------------------------------------------
enum class Tok { Ident, Number, Punct, End };

struct Token {
  Tok Kind = Tok::End;
  std::string Text;
  uint64_t Value = 0;
  int Line = 0;
};

// A source position: the line in the low 24 bits, the index of the file (the form source 0,
// included files after it) in the bits above.
constexpr int kLineBits = 24;
constexpr int kMaxIncludeDepth = 8;
inline int MakeLoc(int file, int line) {
  return (file << kLineBits) | (line & 0xFFFFFF);
}
inline int LocLine(int loc) {
  return loc & 0xFFFFFF;
}
inline int LocFile(int loc) {
  return loc >> kLineBits;
}

class VfrLexer {
public:
  VfrLexer(const std::string &file, const std::string &text) {
    Files.push_back(file);
    Frame f;
    f.Text = text;
    f.Dir = std::filesystem::path(file).parent_path();
    Frames.push_back(std::move(f));
  }

  Token Next() {
    // Expansions are flat (see Directive), so pending tokens are never expanded again.
    if (!Pending.empty()) {
      Token t = Pending.back();
      Pending.pop_back();
      return t;
    }
    Token t = Raw();
    if (t.Kind == Tok::Ident && Expand(t))
      return Next();
    return t;
  }

  [[noreturn]] void Fail(int loc, const std::string &msg) const {
    throw SourceError(Files[static_cast<size_t>(LocFile(loc))], LocLine(loc), msg);
  }

  std::vector<std::string> Files;

private:
  struct Frame {
    std::string Text;
    size_t Pos = 0;
    int Line = 1;
    bool AtLineStart = true;
    int FileIdx = 0;
    std::filesystem::path Dir;
  };

  int Here() const { return MakeLoc(Frames.back().FileIdx, Frames.back().Line); }

  // Object-like macros from #define; the expansion carries the position of its use.
  bool Expand(const Token &t) {
    auto it = Macros.find(t.Text);
    if (it == Macros.end())
      return false;
    for (auto r = it->second.rbegin(); r != it->second.rend(); ++r) {
      Token c = *r;
      c.Line = t.Line;
      Pending.push_back(c);
    }
    return true;
  }

  static bool IsIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  }
  static bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }

  void SkipSpace() {
    for (;;) {
      Frame &f = Frames.back(); // taken again each round: an #include pushes a frame
      if (f.Pos >= f.Text.size())
        return;
      const std::string &src = f.Text;
      char c = src[f.Pos];
      if (c == '\n') {
        ++f.Line;
        ++f.Pos;
        f.AtLineStart = true;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++f.Pos;
      } else if (c == '/' && f.Pos + 1 < src.size() && src[f.Pos + 1] == '/') {
        while (f.Pos < src.size() && src[f.Pos] != '\n')
          ++f.Pos;
      } else if (c == '/' && f.Pos + 1 < src.size() && src[f.Pos + 1] == '*') {
        int start = Here();
        f.Pos += 2;
        while (f.Pos + 1 < src.size() && !(src[f.Pos] == '*' && src[f.Pos + 1] == '/')) {
          if (src[f.Pos] == '\n')
            ++f.Line;
          ++f.Pos;
        }
        if (f.Pos + 1 >= src.size())
          Fail(start, "unterminated comment");
        f.Pos += 2;
      } else if (c == '#' && f.AtLineStart) {
        Directive();
      } else {
        return;
      }
    }
  }

  // #define NAME tokens up to the end of the line; #include "file" (relative to the including
  // file's folder).
  void Directive() {
    Frame &f = Frames.back();
    int loc = Here();
    size_t eol = f.Text.find('\n', f.Pos);
    if (eol == std::string::npos)
      eol = f.Text.size();
    std::string body = f.Text.substr(f.Pos + 1, eol - f.Pos - 1);
    f.Pos = eol;
    std::istringstream ss(body);
    std::string word, name;
    ss >> word;
    if (word == "include") {
      Include(body.substr(body.find(word) + word.size()), loc);
      return;
    }
    ss >> name;
    if (word != "define")
      Fail(loc, "unknown directive '#" + word + "'");
    if (name.empty() || !IsIdentStart(name[0]))
      Fail(loc, "#define needs a name");
    for (char c : name) {
      if (!IsIdentChar(c))
        Fail(loc, "#define needs a plain name");
    }
    size_t at = body.find(name, body.find(word) + word.size()) + name.size();
    VfrLexer sub(Files[static_cast<size_t>(LocFile(loc))], body.substr(at));
    sub.Frames.back().Line = LocLine(loc);
    sub.Frames.back().AtLineStart = false;
    std::vector<Token> toks;
    for (Token t = sub.Raw(); t.Kind != Tok::End; t = sub.Raw()) {
      if (t.Kind == Tok::Ident && t.Text == name)
        Fail(loc, "#define of '" + name + "' uses itself");
      toks.push_back(t);
    }
    // Expand earlier macros now, so later uses never recurse.
    std::vector<Token> flat;
    for (const auto &t : toks) {
      auto it = t.Kind == Tok::Ident ? Macros.find(t.Text) : Macros.end();
      if (it != Macros.end()) {
        flat.insert(flat.end(), it->second.begin(), it->second.end());
      } else {
        flat.push_back(t);
      }
      if (flat.size() > 4096)
        Fail(loc, "#define too long");
    }
    if (Macros.count(name))
      Fail(loc, "'" + name + "' defined twice");
    Macros[name] = flat;
  }

  void Include(const std::string &arg, int loc) {
    size_t q1 = arg.find('"'), q2 = arg.rfind('"');
    if (q1 == std::string::npos || q2 == q1 || arg.find_first_not_of(" \t\r") != q1 ||
        arg.find_first_not_of(" \t\r", q2 + 1) != std::string::npos)
      Fail(loc, "#include needs a \"file name\"");
    if (Frames.size() >= kMaxIncludeDepth)
      Fail(loc, "#include nested too deeply");
    if (Files.size() >= 64)
      Fail(loc, "too many included files");
    std::filesystem::path path = Frames.back().Dir / arg.substr(q1 + 1, q2 - q1 - 1);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (!in || !(text << in.rdbuf()))
      Fail(loc, "cannot read included file '" + path.string() + "'");
    Files.push_back(path.string());
    Frame f;
    f.Text = text.str();
    f.FileIdx = static_cast<int>(Files.size() - 1);
    f.Dir = path.parent_path();
    Frames.push_back(std::move(f));
  }

  Token Raw() {
    for (;;) {
      SkipSpace();
      Frame &f = Frames.back();
      if (f.Pos < f.Text.size() || Frames.size() == 1)
        break;
      Frames.pop_back(); // end of an included file
    }
    Frame &f = Frames.back();
    const std::string &src = f.Text;
    Token t;
    t.Line = Here();
    f.AtLineStart = false;
    if (f.Pos >= src.size())
      return t;
    char c = src[f.Pos];
    if (IsIdentStart(c)) {
      size_t s = f.Pos;
      while (f.Pos < src.size() && IsIdentChar(src[f.Pos]))
        ++f.Pos;
      t.Kind = Tok::Ident;
      t.Text = src.substr(s, f.Pos - s);
      return t;
    }
    if (c >= '0' && c <= '9') {
      size_t s = f.Pos;
      while (f.Pos < src.size() && IsIdentChar(src[f.Pos]))
        ++f.Pos;
      t.Kind = Tok::Number;
      t.Text = src.substr(s, f.Pos - s);
      if (!ParseNumber(t.Text, t.Value))
        Fail(t.Line, "malformed number '" + t.Text + "'");
      return t;
    }
    if (c == '=' && f.Pos + 1 < src.size() && src[f.Pos + 1] == '=') {
      f.Pos += 2;
      t.Kind = Tok::Punct;
      t.Text = "==";
      return t;
    }
    if (std::string("=,;{}()[]|/:-").find(c) != std::string::npos) {
      ++f.Pos;
      t.Kind = Tok::Punct;
      t.Text = std::string(1, c);
      return t;
    }
    Fail(t.Line, std::string("unexpected character '") + c + "'");
  }

  std::vector<Frame> Frames;
  std::map<std::string, std::vector<Token>> Macros;
  std::vector<Token> Pending;
};

// ---------------------------------------------------------------------------------------------
// Syntax tree
// ---------------------------------------------------------------------------------------------
struct Expr {
  enum Kind { True, False, IdEqVal, And, Or, Not } K = True;
  std::unique_ptr<Expr> A, B;
  bool ByStorage = false;
  std::string Store;
  uint32_t Offset = 0;
  uint16_t QuestionId = 0;
  uint16_t Value = 0;
  bool IsList = false; // ideqvallist: equal to any of List
  std::vector<uint16_t> List;
  int Line = 0;
};

struct Option {
  uint16_t Text = 0;
  uint64_t Value = 0;
  uint8_t Flags = 0;
  int Line = 0;
};

struct Storage {
  bool Present = false;
  std::string Store;
  uint32_t Offset = 0;
  int Line = 0;
};

struct Node {
  enum Kind {
    Form,
    Subtitle,
    Text,
    Goto,
    Action,
    Checkbox,
    OneOf,
    Numeric,
    String,
    Password,
    Date,
    Time,
    SuppressIf,
    GrayOutIf,
    DisableIf,
    Label
  } K = Form;
  int Line = 0;
  uint16_t Prompt = 0, Help = 0, TextTwo = 0, Config = 0;
  bool HasQid = false;
  uint16_t Qid = 0;
  uint8_t QFlags = 0;  // question header flags
  uint8_t OpFlags = 0; // the opcode's own flags
  Storage Var;
  uint32_t Width = 1;
  uint64_t Min = 0, Max = 0, Step = 0;
  bool HasMax = false;
  bool HasDefault = false;
  uint64_t Default = 0; // numeric; date as Y<<16|M<<8|D; time as H<<16|M<<8|S
  uint16_t FormId = 0, Title = 0, Number = 0;
  std::string Name;
  std::unique_ptr<Expr> Cond;
  std::vector<Option> Options;
  std::vector<Node> Children;
};

struct VarStore {
  std::string Name;
  EFI_GUID Guid{};
  uint16_t Id = 0;
  uint16_t Size = 0;
  int Line = 0;
};

struct FormSetDecl {
  enum Kind { DefaultStore, Var, FormNode } K;
  uint16_t DefaultName = 0, DefaultId = 0;
  size_t Index = 0; // into VarStores or Forms
};

// ---------------------------------------------------------------------------------------------
// Parser
// ---------------------------------------------------------------------------------------------
class VfrParser {
public:
  VfrParser(VfrLexer &lex, const std::map<std::string, uint16_t> &strings)
      : Lex(lex), Strings(strings) {
    Cur = Lex.Next();
  }

  EFI_GUID Guid{};
  uint16_t Title = 0, Help = 0;
  std::vector<EFI_GUID> ClassGuids;
  bool HasClass = false, HasSubClass = false;
  uint16_t Class = 0, SubClass = 0;
  std::vector<VarStore> VarStores;
  std::vector<Node> Forms;
  std::vector<FormSetDecl> Decls;
  bool HasDefaultStore = false;
  int FormSetLine = 0;

  void ParseFile() {
    Keyword("formset");
    FormSetLine = Prev.Line;
    bool haveGuid = false, haveTitle = false;
    Attributes([&](const std::string &key, int line) {
      if (key == "guid") {
        Guid = ParseGuid();
        haveGuid = true;
      } else if (key == "title") {
        Title = StringRef();
        haveTitle = true;
      } else if (key == "help") {
        Help = StringRef();
      } else if (key == "classguid") {
        ClassGuids.push_back(ParseGuid());
        while (Accept("|"))
          ClassGuids.push_back(ParseGuid());
        if (ClassGuids.size() > 3)
          Lex.Fail(line, "a formset has at most three class GUIDs");
      } else if (key == "class") {
        Class = static_cast<uint16_t>(Num(0xFFFF));
        HasClass = true;
      } else if (key == "subclass") {
        SubClass = static_cast<uint16_t>(Num(0xFFFF));
        HasSubClass = true;
      } else {
        return false;
      }
      return true;
    });
    if (!haveGuid)
      Lex.Fail(FormSetLine, "formset without guid");
    if (!haveTitle)
      Lex.Fail(FormSetLine, "formset without title");
    if (ClassGuids.empty())
      ClassGuids.push_back(gEfiHiiPlatformSetupFormsetGuid);

    for (;;) {
      if (Cur.Kind == Tok::End)
        Lex.Fail(Cur.Line, "end of file inside formset (missing endformset)");
      if (IsWord("endformset")) {
        Next();
        Expect(";");
        break;
      }
      if (IsWord("defaultstore")) {
        ParseDefaultStore();
      } else if (IsWord("varstore")) {
        ParseVarStore();
      } else if (IsWord("form")) {
        Forms.push_back(ParseForm());
        Decls.push_back({FormSetDecl::FormNode, 0, 0, Forms.size() - 1});
      } else {
        Lex.Fail(Cur.Line,
                 "expected defaultstore, varstore, form or endformset, found '" + Cur.Text + "'");
      }
    }
    if (Cur.Kind != Tok::End)
      Lex.Fail(Cur.Line, "text after endformset");
  }

private:
  // --- token helpers ---
  void Next() {
    Prev = Cur;
    Cur = Lex.Next();
  }
  bool IsWord(const char *w) const { return Cur.Kind == Tok::Ident && Cur.Text == w; }
  bool IsPunct(const char *p) const { return Cur.Kind == Tok::Punct && Cur.Text == p; }
  bool Accept(const char *p) {
    if (IsPunct(p)) {
      Next();
      return true;
    }
    return false;
  }
  void Expect(const char *p) {
    if (!Accept(p)) {
      Lex.Fail(Cur.Kind == Tok::End ? Prev.Line : Cur.Line,
               std::string("expected '") + p + "'" + Found());
    }
  }
  std::string Found() const {
    if (Cur.Kind == Tok::End)
      return " at end of file";
    return ", found '" + Cur.Text + "'";
  }
  void Keyword(const char *w) {
    if (!IsWord(w))
      Lex.Fail(Cur.Line, std::string("expected '") + w + "'" + Found());
    Next();
  }
  std::string Ident(const char *what) {
    if (Cur.Kind != Tok::Ident)
      Lex.Fail(Cur.Line, std::string("expected ") + what + Found());
    std::string s = Cur.Text;
    Next();
    return s;
  }
  uint64_t Num(uint64_t max) {
    if (Cur.Kind != Tok::Number)
      Lex.Fail(Cur.Line, "expected a number" + Found());
    uint64_t v = Cur.Value;
    if (v > max)
      Lex.Fail(Cur.Line, "number " + Cur.Text + " out of range");
    Next();
    return v;
  }
  // key = value pairs separated by commas up to ';'.  The handler parses the value.
  template <typename F>
  void Attributes(F handler) {
    std::set<std::string> seen;
    while (!IsPunct(";")) {
      int line = Cur.Line;
      std::string key = Ident("an attribute name");
      Expect("=");
      if (!seen.insert(key).second && key != "text")
        Lex.Fail(line, "attribute '" + key + "' given twice");
      if (!handler(key, line))
        Lex.Fail(line, "unknown attribute '" + key + "'");
      if (!Accept(","))
        break;
    }
    Expect(";");
  }

  EFI_GUID ParseGuid() {
    EFI_GUID g{};
    Expect("{");
    g.Data1 = static_cast<uint32_t>(Num(0xFFFFFFFF));
    Expect(",");
    g.Data2 = static_cast<uint16_t>(Num(0xFFFF));
    Expect(",");
    g.Data3 = static_cast<uint16_t>(Num(0xFFFF));
    Expect(",");
    Expect("{");
    for (int i = 0; i < 8; ++i) {
      if (i)
        Expect(",");
      g.Data4[i] = static_cast<uint8_t>(Num(0xFF));
    }
    Expect("}");
    Expect("}");
    return g;
  }

  uint16_t StringRef() {
    if (Cur.Kind == Tok::Number)
      return static_cast<uint16_t>(Num(0xFFFF));
    int line = Cur.Line;
    std::string w = Ident("STRING_TOKEN(...)");
    if (w != "STRING_TOKEN")
      Lex.Fail(line, "expected STRING_TOKEN(...), found '" + w + "'");
    Expect("(");
    uint16_t id;
    if (Cur.Kind == Tok::Number) {
      id = static_cast<uint16_t>(Num(0xFFFF));
    } else {
      line = Cur.Line;
      std::string name = Ident("a string name");
      auto it = Strings.find(name);
      if (it == Strings.end())
        Lex.Fail(line, "undefined string '" + name + "'");
      id = it->second;
    }
    Expect(")");
    return id;
  }

  Storage ParseStorage() {
    Storage s;
    s.Present = true;
    s.Line = Cur.Line;
    s.Store = Ident("a varstore name");
    Expect("[");
    s.Offset = static_cast<uint32_t>(Num(0xFFFF));
    Expect("]");
    return s;
  }

  // Flags by name: question flags go to QFlags, the opcode's own to OpFlags.
  void ParseFlags(Node &n, int line) {
    do {
      // Only 0 ("no flags") as a number: a raw bit value would bypass the per-statement checks.
      if (Cur.Kind == Tok::Number) {
        if (Cur.Value != 0)
          Lex.Fail(Cur.Line, "flags take names (0 is the only number allowed)");
        Next();
        continue;
      }
      int fl = Cur.Line;
      std::string f = Ident("a flag name");
      bool question = n.K != Node::Subtitle;
      if (question && f == "INTERACTIVE")
        n.QFlags |= EFI_IFR_FLAG_CALLBACK;
      else if (question && f == "RESET_REQUIRED")
        n.QFlags |= EFI_IFR_FLAG_RESET_REQUIRED;
      else if (question && f == "READ_ONLY")
        n.QFlags |= EFI_IFR_FLAG_READ_ONLY;
      else if (n.K == Node::Checkbox && (f == "DEFAULT" || f == "CHECKBOX_DEFAULT"))
        n.OpFlags |= EFI_IFR_CHECKBOX_DEFAULT;
      else if (n.K == Node::Checkbox && (f == "MANUFACTURING" || f == "CHECKBOX_DEFAULT_MFG"))
        n.OpFlags |= EFI_IFR_CHECKBOX_DEFAULT_MFG;
      else if (n.K == Node::Numeric && f == "DISPLAY_INT_DEC")
        n.OpFlags |= 0x80; // marker
      else if (n.K == Node::Numeric && f == "DISPLAY_UINT_HEX")
        n.OpFlags |= EFI_IFR_DISPLAY_UINT_HEX;
      else if (n.K == Node::Subtitle && f == "HORIZONTAL")
        n.OpFlags |= EFI_IFR_FLAGS_HORIZONTAL;
      else if (n.K == Node::String && f == "MULTI_LINE")
        n.OpFlags |= EFI_IFR_STRING_MULTI_LINE;
      else
        Lex.Fail(fl, "flag '" + f + "' not allowed here");
    } while (Accept("|"));
    (void)line;
  }

  void ParseDefaultStore() {
    int line = Cur.Line;
    Next();
    Ident("a default store name");
    uint16_t name = 0, id = 0;
    bool haveId = false;
    if (Accept(",")) {
      Attributes([&](const std::string &k, int) {
        if (k == "prompt")
          name = StringRef();
        else if (k == "attribute") {
          id = static_cast<uint16_t>(Num(0xFFFF));
          haveId = true;
        } else
          return false;
        return true;
      });
    } else {
      Expect(";");
    }
    if (!haveId)
      Lex.Fail(line, "defaultstore without attribute (its default id)");
    for (const auto &d : Decls) {
      if (d.K == FormSetDecl::DefaultStore && d.DefaultId == id)
        Lex.Fail(line, "default store " + std::to_string(id) + " declared twice");
    }
    HasDefaultStore = true;
    Decls.push_back({FormSetDecl::DefaultStore, name, id, 0});
  }

  void ParseVarStore() {
    VarStore v;
    v.Line = Cur.Line;
    Next();
    v.Name = Ident("a varstore name");
    bool haveId = false, haveSize = false, haveGuid = false;
    Expect(",");
    Attributes([&](const std::string &k, int) {
      if (k == "varid") {
        v.Id = static_cast<uint16_t>(Num(0xFFFF));
        haveId = true;
      } else if (k == "size") {
        v.Size = static_cast<uint16_t>(Num(0xFFFF));
        haveSize = true;
      } else if (k == "guid") {
        v.Guid = ParseGuid();
        haveGuid = true;
      } else
        return false;
      return true;
    });
    if (!haveId || v.Id == 0)
      Lex.Fail(v.Line, "varstore '" + v.Name + "' needs a nonzero varid");
    if (!haveSize || v.Size == 0)
      Lex.Fail(v.Line, "varstore '" + v.Name + "' needs a nonzero size");
    if (!haveGuid)
      Lex.Fail(v.Line, "varstore '" + v.Name + "' needs a guid");
    if (v.Name.size() + 1 + 22 > 127)
      Lex.Fail(v.Line, "varstore name too long for one opcode");
    for (const auto &o : VarStores) {
      if (o.Name == v.Name)
        Lex.Fail(v.Line, "varstore '" + v.Name + "' declared twice");
      if (o.Id == v.Id)
        Lex.Fail(v.Line,
                 "varstore id " + std::to_string(v.Id) + " already used by '" + o.Name + "'");
    }
    VarStores.push_back(v);
    Decls.push_back({FormSetDecl::Var, 0, 0, VarStores.size() - 1});
  }

  Node ParseForm() {
    Node f;
    f.K = Node::Form;
    f.Line = Cur.Line;
    Next();
    bool haveId = false;
    Attributes([&](const std::string &k, int) {
      if (k == "formid") {
        f.FormId = static_cast<uint16_t>(Num(0xFFFF));
        haveId = true;
      } else if (k == "title")
        f.Title = StringRef();
      else if (k == "name")
        f.Name = Ident("a name");
      else
        return false;
      return true;
    });
    if (!haveId || f.FormId == 0)
      Lex.Fail(f.Line, "form needs a nonzero formid");
    ParseBody(f.Children, "endform", 1);
    return f;
  }

  // Statements up to the closing keyword (endform or endif).
  void ParseBody(std::vector<Node> &out, const char *end, int depth) {
    if (depth > kMaxNesting)
      Lex.Fail(Cur.Line, "scopes nested too deeply");
    for (;;) {
      if (Cur.Kind == Tok::End)
        Lex.Fail(Prev.Line, std::string("end of file before '") + end + "' (unbalanced scope)");
      if (IsWord(end)) {
        Next();
        Expect(";");
        return;
      }
      if (IsWord("endform") || IsWord("endif") || IsWord("endformset") || IsWord("endoneof")) {
        Lex.Fail(Cur.Line, "'" + Cur.Text + "' where '" + end + "' closes the open scope");
      }
      out.push_back(ParseStatement(depth));
    }
  }

  // Every expression node counts against the current condition, so a long AND/OR chain cannot
  // build a tree deep enough to exhaust the stack when it is checked, emitted or freed.
  std::unique_ptr<Expr> NewExpr() {
    if (++ExprNodes > kMaxExprNodes)
      Lex.Fail(Cur.Line, "condition too long");
    return std::make_unique<Expr>();
  }

  std::unique_ptr<Expr> ParseExpr(int depth) {
    if (depth > kMaxNesting)
      Lex.Fail(Cur.Line, "expression nested too deeply");
    auto left = ParseTerm(depth + 1);
    while (IsWord("OR") || IsWord("or")) {
      Next();
      auto e = NewExpr();
      e->K = Expr::Or;
      e->A = std::move(left);
      e->B = ParseTerm(depth + 1);
      left = std::move(e);
    }
    return left;
  }
  std::unique_ptr<Expr> ParseTerm(int depth) {
    auto left = ParseFactor(depth + 1);
    while (IsWord("AND") || IsWord("and")) {
      Next();
      auto e = NewExpr();
      e->K = Expr::And;
      e->A = std::move(left);
      e->B = ParseFactor(depth + 1);
      left = std::move(e);
    }
    return left;
  }
  std::unique_ptr<Expr> ParseFactor(int depth) {
    if (depth > kMaxNesting)
      Lex.Fail(Cur.Line, "expression nested too deeply");
    auto e = NewExpr();
    e->Line = Cur.Line;
    if (IsWord("NOT") || IsWord("not")) {
      Next();
      e->K = Expr::Not;
      e->A = ParseFactor(depth + 1);
    } else if (IsWord("TRUE")) {
      Next();
      e->K = Expr::True;
    } else if (IsWord("FALSE")) {
      Next();
      e->K = Expr::False;
    } else if (Accept("(")) {
      e = ParseExpr(depth + 1);
      Expect(")");
    } else if (IsWord("ideqval") || IsWord("ideqvallist")) {
      e->IsList = Cur.Text == "ideqvallist";
      Next();
      e->K = Expr::IdEqVal;
      if (Cur.Kind == Tok::Number) {
        e->QuestionId = static_cast<uint16_t>(Num(0xFFFF));
      } else {
        Storage s = ParseStorage();
        e->ByStorage = true;
        e->Store = s.Store;
        e->Offset = s.Offset;
      }
      Expect("==");
      if (!e->IsList) {
        e->Value = static_cast<uint16_t>(Num(0xFFFF));
      } else {
        do {
          if (e->List.size() == 60)
            Lex.Fail(Cur.Line, "ideqvallist takes at most 60 values");
          e->List.push_back(static_cast<uint16_t>(Num(0xFFFF)));
        } while (Cur.Kind == Tok::Number);
      }
    } else {
      Lex.Fail(Cur.Line, "expected a condition (ideqval, TRUE, FALSE, NOT, '(')" + Found());
    }
    return e;
  }

  Node ParseStatement(int depth) {
    Node n;
    n.Line = Cur.Line;
    std::string kw = Cur.Kind == Tok::Ident ? Cur.Text : "";
    static const std::map<std::string, Node::Kind> kinds = {
        {"subtitle", Node::Subtitle},   {"text", Node::Text},
        {"goto", Node::Goto},           {"action", Node::Action},
        {"checkbox", Node::Checkbox},   {"oneof", Node::OneOf},
        {"numeric", Node::Numeric},     {"string", Node::String},
        {"password", Node::Password},   {"date", Node::Date},
        {"time", Node::Time},           {"suppressif", Node::SuppressIf},
        {"grayoutif", Node::GrayOutIf}, {"disableif", Node::DisableIf},
        {"label", Node::Label}};
    auto it = kinds.find(kw);
    if (it == kinds.end())
      Lex.Fail(Cur.Line, "expected a statement" + Found());
    n.K = it->second;
    Next();
    switch (n.K) {
    case Node::SuppressIf:
    case Node::GrayOutIf:
    case Node::DisableIf:
      ExprNodes = 0;
      n.Cond = ParseExpr(0);
      Expect(";");
      ParseBody(n.Children, "endif", depth + 1);
      return n;
    case Node::Label:
      n.Number = static_cast<uint16_t>(Num(0xFFFF));
      Expect(";");
      return n;
    case Node::Goto:
      n.FormId = static_cast<uint16_t>(Num(0xFFFF));
      if (!Accept(",")) {
        Expect(";");
        return n;
      }
      break;
    default:
      break;
    }
    int textCount = 0;
    Attributes([&](const std::string &k, int line) {
      bool question = n.K != Node::Subtitle && n.K != Node::Text;
      if (k == "prompt" && n.K != Node::Subtitle && n.K != Node::Text)
        n.Prompt = StringRef();
      else if (k == "help")
        n.Help = StringRef();
      else if (k == "text" && (n.K == Node::Subtitle || n.K == Node::Text)) {
        if (n.K == Node::Subtitle && textCount > 0)
          Lex.Fail(line, "attribute 'text' given twice");
        if (textCount == 0)
          n.Prompt = StringRef();
        else if (textCount == 1)
          n.TextTwo = StringRef();
        else
          Lex.Fail(line, "text takes at most two texts");
        ++textCount;
      } else if (k == "flags")
        ParseFlags(n, line);
      else if (question && (k == "questionid" || k == "key")) {
        n.Qid = static_cast<uint16_t>(Num(0xFFFF));
        if (n.Qid == 0)
          Lex.Fail(line, "question id 0 is reserved");
        n.HasQid = true;
      } else if (question && k == "name")
        n.Name = Ident("a name");
      else if (question && k == "varid" && n.K != Node::Goto && n.K != Node::Action)
        n.Var = ParseStorage();
      else if (n.K == Node::Action && k == "config")
        n.Config = StringRef();
      else if ((n.K == Node::OneOf || n.K == Node::Numeric) && k == "width") {
        n.Width = static_cast<uint32_t>(Num(8));
        if (n.Width != 1 && n.Width != 2 && n.Width != 4 && n.Width != 8)
          Lex.Fail(line, "width must be 1, 2, 4 or 8");
      } else if (n.K == Node::Numeric && k == "minimum")
        n.Min = Num(~0ull);
      else if (n.K == Node::Numeric && k == "maximum") {
        n.Max = Num(~0ull);
        n.HasMax = true;
      } else if (n.K == Node::Numeric && k == "step")
        n.Step = Num(~0ull);
      else if (n.K == Node::Numeric && k == "default") {
        n.Default = Num(~0ull);
        n.HasDefault = true;
      } else if (n.K == Node::Date && k == "default") {
        uint64_t y = Num(0xFFFF);
        Expect("/");
        uint64_t m = Num(12);
        Expect("/");
        uint64_t d = Num(31);
        n.Default = (y << 16) | (m << 8) | d;
        n.HasDefault = true;
      } else if (n.K == Node::Time && k == "default") {
        uint64_t h = Num(23);
        Expect(":");
        uint64_t m = Num(59);
        Expect(":");
        uint64_t s = Num(59);
        n.Default = (h << 16) | (m << 8) | s;
        n.HasDefault = true;
      } else if ((n.K == Node::String || n.K == Node::Password) && k == "minsize")
        n.Min = Num(0xFF);
      else if ((n.K == Node::String || n.K == Node::Password) && k == "maxsize") {
        n.Max = Num(0xFF);
        n.HasMax = true;
      } else
        return false;
      return true;
    });
    if (n.K == Node::Text && textCount == 0)
      Lex.Fail(n.Line, "text needs 'text = ...'");
    bool needsStorage =
        n.K == Node::Checkbox || n.K == Node::OneOf || n.K == Node::Numeric || n.K == Node::String;
    if (needsStorage && !n.Var.Present)
      Lex.Fail(n.Line, kw + " needs 'varid = Store[offset]'");
    if ((n.K == Node::String || n.K == Node::Password) && !n.HasMax)
      Lex.Fail(n.Line, kw + " needs maxsize");
    if (n.K == Node::OneOf) {
      while (IsWord("option")) {
        Option o;
        o.Line = Cur.Line;
        Next();
        bool haveText = false, haveValue = false;
        Attributes([&](const std::string &k, int fl) {
          if (k == "text") {
            o.Text = StringRef();
            haveText = true;
          } else if (k == "value") {
            o.Value = Num(~0ull);
            haveValue = true;
          } else if (k == "flags") {
            do {
              int l2 = Cur.Line;
              std::string f = Ident("a flag name");
              if (f == "DEFAULT")
                o.Flags |= EFI_IFR_OPTION_DEFAULT;
              else if (f == "MANUFACTURING")
                o.Flags |= EFI_IFR_OPTION_DEFAULT_MFG;
              else
                Lex.Fail(l2, "flag '" + f + "' not allowed on an option");
            } while (Accept("|"));
          } else
            return false;
          (void)fl;
          return true;
        });
        if (!haveText || !haveValue)
          Lex.Fail(o.Line, "option needs text and value");
        n.Options.push_back(o);
      }
      if (!IsWord("endoneof"))
        Lex.Fail(Cur.Line, "expected option or endoneof" + Found());
      Next();
      Expect(";");
      if (n.Options.empty())
        Lex.Fail(n.Line, "oneof without options");
    }
    return n;
  }

  VfrLexer &Lex;
  const std::map<std::string, uint16_t> &Strings;
  Token Cur, Prev;
  int ExprNodes = 0;
};

// ---------------------------------------------------------------------------------------------
// Checks and code generation
// ---------------------------------------------------------------------------------------------
class Emitter {
public:
  Emitter(VfrParser &p, const std::vector<std::string> &files)
      : P(p), Files(files), File(files[0]) {}

  Bytes Run() {
    for (const auto &v : P.VarStores)
      Stores[v.Name] = &v;
    // Question ids: explicit ones first, then the rest take the lowest free ids.
    for (auto &f : P.Forms) {
      if (!FormIds.insert(f.FormId).second)
        Fail(f.Line, "form id " + Hex(f.FormId) + " defined twice");
      CollectIds(f.Children);
    }
    uint32_t next = 1;
    for (auto &f : P.Forms)
      AssignIds(f.Children, next);
    for (auto &f : P.Forms)
      Check(f.Children);

    Bytes pkg;
    Put32(pkg, 0);
    Out = &pkg;
    // Formset
    Op(
        EFI_IFR_FORM_SET_OP, true,
        [&](Bytes &b) {
          PutGuid(b, P.Guid);
          Put16(b, P.Title);
          Put16(b, P.Help);
          Put8(b, static_cast<uint8_t>(P.ClassGuids.size()));
          for (const auto &g : P.ClassGuids)
            PutGuid(b, g);
        },
        P.FormSetLine);
    if (P.HasClass)
      GuidOp(EFI_IFR_EXTEND_OP_CLASS, P.Class);
    if (P.HasSubClass)
      GuidOp(EFI_IFR_EXTEND_OP_SUBCLASS, P.SubClass);
    auto defaultStore = [&](uint16_t name, uint16_t id) {
      Op(
          EFI_IFR_DEFAULTSTORE_OP, false,
          [&](Bytes &b) {
            Put16(b, name);
            Put16(b, id);
          },
          P.FormSetLine);
    };
    if (!P.HasDefaultStore) {
      defaultStore(0, EFI_HII_DEFAULT_CLASS_STANDARD);
      defaultStore(0, EFI_HII_DEFAULT_CLASS_MANUFACTURING);
    }
    for (const auto &d : P.Decls) {
      if (d.K == FormSetDecl::DefaultStore)
        defaultStore(d.DefaultName, d.DefaultId);
    }
    for (const auto &d : P.Decls) {
      if (d.K == FormSetDecl::Var) {
        const VarStore &v = P.VarStores[d.Index];
        Op(
            EFI_IFR_VARSTORE_OP, false,
            [&](Bytes &b) {
              PutGuid(b, v.Guid);
              Put16(b, v.Id);
              Put16(b, v.Size);
              for (char c : v.Name)
                Put8(b, static_cast<uint8_t>(c));
              Put8(b, 0);
            },
            v.Line);
      } else if (d.K == FormSetDecl::FormNode) {
        const Node &f = P.Forms[d.Index];
        Op(
            EFI_IFR_FORM_OP, true,
            [&](Bytes &b) {
              Put16(b, f.FormId);
              Put16(b, f.Title);
            },
            f.Line);
        for (const auto &c : f.Children)
          Emit(c);
        End();
      }
    }
    End();
    Put8(pkg, 0); // placeholder removed below
    pkg.pop_back();
    if (pkg.size() > 0xFFFFFF)
      Fail(P.FormSetLine, "forms package exceeds 16 MiB");
    uint32_t header = static_cast<uint32_t>(pkg.size()) | (EFI_HII_PACKAGE_FORMS << 24);
    for (int i = 0; i < 4; ++i)
      pkg[static_cast<size_t>(i)] = static_cast<uint8_t>(header >> (8 * i));
    Bytes blob;
    Put32(blob, static_cast<uint32_t>(pkg.size() + 4));
    blob.insert(blob.end(), pkg.begin(), pkg.end());
    return blob;
  }

  std::string Header(const std::string &symbol) const {
    std::ostringstream out;
    out << "// Generated by vfrc from " << File << ". Do not edit.\n#pragma once\n\n";
    out << "#include <Uefi/Base.h>\n\n";
    for (const auto &v : P.VarStores) {
      out << "#define VARSTORE_ID_" << v.Name << " " << v.Id << "\n";
      out << "#define VARSTORE_SIZE_" << v.Name << " " << v.Size << "\n";
    }
    for (const auto &f : P.Forms) {
      if (!f.Name.empty())
        out << "#define FORM_ID_" << f.Name << " " << Hex(f.FormId) << "\n";
    }
    for (const auto &[name, id] : NamedQuestions) {
      out << "#define QUESTION_ID_" << name << " " << Hex(id) << "\n";
    }
    out << "\n// The IFR blob: UINT32 total length, then one forms package.\n";
    out << "extern UINT8 " << symbol << "[];\n";
    return out.str();
  }

private:
  [[noreturn]] void Fail(int loc, const std::string &m) const {
    throw SourceError(Files[static_cast<size_t>(LocFile(loc))], LocLine(loc), m);
  }
  // "line N" in the same file as `at`, else "file:N".
  std::string Where(int loc, int at) const {
    if (LocFile(loc) == LocFile(at))
      return "line " + std::to_string(LocLine(loc));
    return Files[static_cast<size_t>(LocFile(loc))] + ":" + std::to_string(LocLine(loc));
  }
  static std::string Hex(uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%04X", v);
    return b;
  }
  static bool IsQuestion(const Node &n) {
    return n.K == Node::Goto || n.K == Node::Action || n.K == Node::Checkbox ||
           n.K == Node::OneOf || n.K == Node::Numeric || n.K == Node::String ||
           n.K == Node::Password || n.K == Node::Date || n.K == Node::Time;
  }

  void CollectIds(std::vector<Node> &nodes) {
    for (auto &n : nodes) {
      if (IsQuestion(n) && n.HasQid) {
        auto [it, fresh] = Qids.emplace(n.Qid, n.Line);
        if (!fresh)
          Fail(n.Line, "duplicate question id " + std::to_string(n.Qid) + " (first used at " +
                           Where(it->second, n.Line) + ")");
      }
      CollectIds(n.Children);
    }
  }
  void AssignIds(std::vector<Node> &nodes, uint32_t &next) {
    for (auto &n : nodes) {
      if (IsQuestion(n)) {
        // A callback question's id is the contract with its handlers: it must not move when
        // other questions are added, so it is never assigned automatically.
        if (!n.HasQid && (n.QFlags & EFI_IFR_FLAG_CALLBACK))
          Fail(n.Line, "an INTERACTIVE question needs an explicit questionid");
        if (!n.HasQid) {
          while (Qids.count(static_cast<uint16_t>(next)))
            ++next;
          if (next > 0xFFFF)
            Fail(n.Line, "no question id left");
          n.Qid = static_cast<uint16_t>(next);
          Qids.emplace(n.Qid, n.Line);
        }
        if (!n.Name.empty()) {
          for (const auto &q : NamedQuestions) {
            if (q.first == n.Name)
              Fail(n.Line, "question name '" + n.Name + "' used twice");
          }
          NamedQuestions.emplace_back(n.Name, n.Qid);
        }
        if (n.Var.Present) {
          // The last question wins: the hidden flag questions sit at the end of the formset.
          BySt[std::make_pair(n.Var.Store, n.Var.Offset)] = n.Qid;
        }
      }
      AssignIds(n.Children, next);
    }
  }

  uint32_t StorageWidth(const Node &n) const {
    switch (n.K) {
    case Node::Checkbox:
      return 1;
    case Node::OneOf:
    case Node::Numeric:
      return n.Width;
    case Node::String:
    case Node::Password:
      return static_cast<uint32_t>(n.Max) * 2;
    case Node::Date:
      return 4;
    case Node::Time:
      return 3;
    default:
      return 0;
    }
  }

  void CheckStorage(const Storage &s, uint32_t width, int line) const {
    auto it = Stores.find(s.Store);
    if (it == Stores.end())
      Fail(s.Line, "unknown varstore '" + s.Store + "'");
    if (s.Offset + width > it->second->Size)
      Fail(line, "storage " + s.Store + "[" + std::to_string(s.Offset) + "] of width " +
                     std::to_string(width) + " is outside varstore '" + s.Store + "' (size " +
                     std::to_string(it->second->Size) + ")");
  }

  void CheckExpr(Expr *e) {
    if (!e)
      return;
    if (e->K == Expr::IdEqVal && e->ByStorage) {
      auto st = Stores.find(e->Store);
      if (st == Stores.end())
        Fail(e->Line, "unknown varstore '" + e->Store + "'");
      auto it = BySt.find({e->Store, e->Offset});
      if (it == BySt.end())
        Fail(e->Line, "no question stores " + e->Store + "[" + std::to_string(e->Offset) +
                          "] (ideqval needs one, e.g. a hidden numeric)");
      e->QuestionId = it->second;
    } else if (e->K == Expr::IdEqVal && !Qids.count(e->QuestionId)) {
      Fail(e->Line, "ideqval of undefined question id " + std::to_string(e->QuestionId));
    }
    CheckExpr(e->A.get());
    CheckExpr(e->B.get());
  }

  void Check(std::vector<Node> &nodes) {
    for (auto &n : nodes) {
      if (n.Var.Present)
        CheckStorage(n.Var, StorageWidth(n), n.Line);
      if (n.K == Node::Goto && !FormIds.count(n.FormId))
        Fail(n.Line, "goto to undefined form " + Hex(n.FormId));
      if (n.K == Node::Numeric) {
        uint64_t widthMax = n.Width == 8 ? ~0ull : ((1ull << (8 * n.Width)) - 1);
        if (!n.HasMax)
          n.Max = widthMax;
        if (n.Min > widthMax || n.Max > widthMax || n.Step > widthMax)
          Fail(n.Line, "range does not fit width " + std::to_string(n.Width));
        if (n.Min > n.Max)
          Fail(n.Line, "minimum above maximum");
        if (n.HasDefault && (n.Default < n.Min || n.Default > n.Max))
          Fail(n.Line, "default outside minimum..maximum");
      }
      if (n.K == Node::String || n.K == Node::Password) {
        if (n.Min > n.Max)
          Fail(n.Line, "minsize above maxsize");
      }
      if (n.K == Node::Date && n.HasDefault) {
        uint64_t m = (n.Default >> 8) & 0xFF, d = n.Default & 0xFF;
        if (m == 0 || d == 0)
          Fail(n.Line, "date default needs month and day from 1");
      }
      if (n.K == Node::OneOf) {
        uint64_t widthMax = n.Width == 8 ? ~0ull : ((1ull << (8 * n.Width)) - 1);
        for (const auto &o : n.Options) {
          if (o.Value > widthMax)
            Fail(o.Line, "option value does not fit width " + std::to_string(n.Width));
        }
      }
      CheckExpr(n.Cond.get());
      Check(n.Children);
    }
  }

  template <typename F>
  void Op(uint8_t op, bool scope, F body, int line) {
    Bytes b;
    body(b);
    size_t len = b.size() + 2;
    if (len > 127)
      Fail(line, "opcode longer than 127 bytes");
    Put8(*Out, op);
    Put8(*Out, static_cast<uint8_t>(len | (scope ? 0x80 : 0)));
    Out->insert(Out->end(), b.begin(), b.end());
  }
  void End() {
    Op(
        EFI_IFR_END_OP, false, [](Bytes &) {}, 0);
  }
  void GuidOp(uint8_t ext, uint16_t value) {
    Op(
        EFI_IFR_GUID_OP, false,
        [&](Bytes &b) {
          PutGuid(b, gEfiIfrTianoGuid);
          Put8(b, ext);
          Put16(b, value);
        },
        0);
  }
  static void PutValue(Bytes &b, uint32_t width, uint64_t v) {
    switch (width) {
    case 1:
      Put8(b, static_cast<uint8_t>(v));
      break;
    case 2:
      Put16(b, static_cast<uint16_t>(v));
      break;
    case 4:
      Put32(b, static_cast<uint32_t>(v));
      break;
    default:
      Put64(b, v);
      break;
    }
  }
  static uint8_t TypeOfWidth(uint32_t w) {
    return w == 1   ? EFI_IFR_TYPE_NUM_SIZE_8
           : w == 2 ? EFI_IFR_TYPE_NUM_SIZE_16
           : w == 4 ? EFI_IFR_TYPE_NUM_SIZE_32
                    : EFI_IFR_TYPE_NUM_SIZE_64;
  }
  static uint8_t SizeFlag(uint32_t w) {
    return w == 1   ? EFI_IFR_NUMERIC_SIZE_1
           : w == 2 ? EFI_IFR_NUMERIC_SIZE_2
           : w == 4 ? EFI_IFR_NUMERIC_SIZE_4
                    : EFI_IFR_NUMERIC_SIZE_8;
  }

  void QuestionHeader(Bytes &b, const Node &n) {
    Put16(b, n.Prompt);
    Put16(b, n.Help);
    Put16(b, n.Qid);
    if (n.Var.Present) {
      Put16(b, Stores.at(n.Var.Store)->Id);
      Put16(b, static_cast<uint16_t>(n.Var.Offset));
    } else {
      Put16(b, 0);
      Put16(b, 0xFFFF); // no storage
    }
    Put8(b, n.QFlags);
  }

  void EmitExpr(const Expr &e) {
    switch (e.K) {
    case Expr::True:
      Op(
          EFI_IFR_TRUE_OP, false, [](Bytes &) {}, e.Line);
      break;
    case Expr::False:
      Op(
          EFI_IFR_FALSE_OP, false, [](Bytes &) {}, e.Line);
      break;
    case Expr::IdEqVal:
      if (e.IsList) {
        Op(
            EFI_IFR_EQ_ID_VAL_LIST_OP, false,
            [&](Bytes &b) {
              Put16(b, e.QuestionId);
              Put16(b, static_cast<uint16_t>(e.List.size()));
              for (uint16_t v : e.List)
                Put16(b, v);
            },
            e.Line);
        break;
      }
      Op(
          EFI_IFR_EQ_ID_VAL_OP, false,
          [&](Bytes &b) {
            Put16(b, e.QuestionId);
            Put16(b, e.Value);
          },
          e.Line);
      break;
    case Expr::Not:
      EmitExpr(*e.A);
      Op(
          EFI_IFR_NOT_OP, false, [](Bytes &) {}, e.Line);
      break;
    case Expr::And:
    case Expr::Or:
      EmitExpr(*e.A);
      EmitExpr(*e.B);
      Op(
          e.K == Expr::And ? EFI_IFR_AND_OP : EFI_IFR_OR_OP, false, [](Bytes &) {}, e.Line);
      break;
    }
  }

  void Emit(const Node &n) {
    switch (n.K) {
    case Node::SuppressIf:
    case Node::GrayOutIf:
    case Node::DisableIf: {
      uint8_t op = n.K == Node::SuppressIf  ? EFI_IFR_SUPPRESS_IF_OP
                   : n.K == Node::GrayOutIf ? EFI_IFR_GRAY_OUT_IF_OP
                                            : EFI_IFR_DISABLE_IF_OP;
      Op(
          op, true, [](Bytes &) {}, n.Line);
      EmitExpr(*n.Cond);
      for (const auto &c : n.Children)
        Emit(c);
      End();
      break;
    }
    case Node::Label:
      Op(
          EFI_IFR_GUID_OP, false,
          [&](Bytes &b) {
            PutGuid(b, gEfiIfrTianoGuid);
            Put8(b, EFI_IFR_EXTEND_OP_LABEL);
            Put16(b, n.Number);
          },
          n.Line);
      break;
    case Node::Subtitle:
      Op(
          EFI_IFR_SUBTITLE_OP, false,
          [&](Bytes &b) {
            Put16(b, n.Prompt);
            Put16(b, n.Help);
            Put8(b, n.OpFlags);
          },
          n.Line);
      break;
    case Node::Text:
      Op(
          EFI_IFR_TEXT_OP, false,
          [&](Bytes &b) {
            Put16(b, n.Prompt);
            Put16(b, n.Help);
            Put16(b, n.TextTwo);
          },
          n.Line);
      break;
    case Node::Goto:
      Op(
          EFI_IFR_REF_OP, false,
          [&](Bytes &b) {
            QuestionHeader(b, n);
            Put16(b, n.FormId);
          },
          n.Line);
      break;
    case Node::Action:
      Op(
          EFI_IFR_ACTION_OP, false,
          [&](Bytes &b) {
            QuestionHeader(b, n);
            Put16(b, n.Config);
          },
          n.Line);
      break;
    case Node::Checkbox:
      Op(
          EFI_IFR_CHECKBOX_OP, false,
          [&](Bytes &b) {
            QuestionHeader(b, n);
            Put8(b, n.OpFlags);
          },
          n.Line);
      break;
    case Node::OneOf: {
      uint64_t lo = ~0ull, hi = 0;
      for (const auto &o : n.Options) {
        lo = std::min(lo, o.Value);
        hi = std::max(hi, o.Value);
      }
      Op(
          EFI_IFR_ONE_OF_OP, true,
          [&](Bytes &b) {
            QuestionHeader(b, n);
            Put8(b, SizeFlag(n.Width));
            PutValue(b, n.Width, lo);
            PutValue(b, n.Width, hi);
            PutValue(b, n.Width, 0);
          },
          n.Line);
      for (const auto &o : n.Options) {
        Op(
            EFI_IFR_ONE_OF_OPTION_OP, false,
            [&](Bytes &b) {
              Put16(b, o.Text);
              Put8(b, o.Flags);
              Put8(b, TypeOfWidth(n.Width));
              PutValue(b, n.Width, o.Value);
            },
            o.Line);
      }
      End();
      break;
    }
    case Node::Numeric: {
      uint8_t display = (n.OpFlags & 0x80)                       ? EFI_IFR_DISPLAY_INT_DEC
                        : (n.OpFlags & EFI_IFR_DISPLAY_UINT_HEX) ? EFI_IFR_DISPLAY_UINT_HEX
                                                                 : EFI_IFR_DISPLAY_UINT_DEC;
      Op(
          EFI_IFR_NUMERIC_OP, n.HasDefault,
          [&](Bytes &b) {
            QuestionHeader(b, n);
            Put8(b, static_cast<uint8_t>(SizeFlag(n.Width) | display));
            PutValue(b, n.Width, n.Min);
            PutValue(b, n.Width, n.Max);
            PutValue(b, n.Width, n.Step);
          },
          n.Line);
      if (n.HasDefault) {
        Op(
            EFI_IFR_DEFAULT_OP, false,
            [&](Bytes &b) {
              Put16(b, EFI_HII_DEFAULT_CLASS_STANDARD);
              Put8(b, TypeOfWidth(n.Width));
              PutValue(b, n.Width, n.Default);
            },
            n.Line);
        End();
      }
      break;
    }
    case Node::String:
      Op(
          EFI_IFR_STRING_OP, false,
          [&](Bytes &b) {
            QuestionHeader(b, n);
            Put8(b, static_cast<uint8_t>(n.Min));
            Put8(b, static_cast<uint8_t>(n.Max));
            Put8(b, n.OpFlags);
          },
          n.Line);
      break;
    case Node::Password:
      Op(
          EFI_IFR_PASSWORD_OP, false,
          [&](Bytes &b) {
            QuestionHeader(b, n);
            Put16(b, static_cast<uint16_t>(n.Min));
            Put16(b, static_cast<uint16_t>(n.Max));
          },
          n.Line);
      break;
    case Node::Date:
    case Node::Time: {
      bool date = n.K == Node::Date;
      uint8_t storage = n.Var.Present ? 0 : QF_DATE_STORAGE_TIME;
      Op(
          date ? EFI_IFR_DATE_OP : EFI_IFR_TIME_OP, n.HasDefault,
          [&](Bytes &b) {
            QuestionHeader(b, n);
            Put8(b, storage);
          },
          n.Line);
      if (n.HasDefault) {
        Op(
            EFI_IFR_DEFAULT_OP, false,
            [&](Bytes &b) {
              Put16(b, EFI_HII_DEFAULT_CLASS_STANDARD);
              if (date) {
                Put8(b, EFI_IFR_TYPE_DATE);
                Put16(b, static_cast<uint16_t>(n.Default >> 16));
                Put8(b, static_cast<uint8_t>(n.Default >> 8));
                Put8(b, static_cast<uint8_t>(n.Default));
              } else {
                Put8(b, EFI_IFR_TYPE_TIME);
                Put8(b, static_cast<uint8_t>(n.Default >> 16));
                Put8(b, static_cast<uint8_t>(n.Default >> 8));
                Put8(b, static_cast<uint8_t>(n.Default));
              }
            },
            n.Line);
        End();
      }
      break;
    }
    case Node::Form:
      break;
    }
  }

  VfrParser &P;
  const std::vector<std::string> &Files;
  std::string File;
  Bytes *Out = nullptr;
  std::map<std::string, const VarStore *> Stores;
  std::set<uint16_t> FormIds;
  std::map<uint16_t, int> Qids;
  std::map<std::pair<std::string, uint32_t>, uint16_t> BySt;
  std::vector<std::pair<std::string, uint16_t>> NamedQuestions;
};

} // namespace

VfrResult CompileVfr(const std::string &file, const std::string &text,
                     const std::map<std::string, uint16_t> &strings, const std::string &symbol) {
  VfrLexer lex(file, text);
  VfrParser parser(lex, strings);
  parser.ParseFile();
  Emitter em(parser, lex.Files);
  VfrResult r;
  r.Blob = em.Run();
  r.Header = em.Header(symbol);
  r.Includes.assign(lex.Files.begin() + 1, lex.Files.end());
  return r;
}

} // namespace hii
