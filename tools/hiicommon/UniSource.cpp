#include "UniSource.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>

#include <Uefi/Hii/HiiPackage.h>

namespace hii {

const std::vector<std::string> kPlatformLanguages = {"en-US", "da-DA", "de-DE", "es-ES", "fi-FI",
                                                     "fr-FR", "it-IT", "ja-JA", "nl-BE", "no-NO",
                                                     "pt-PT", "sv-SV", "zh-CN", "zh-TW", "ru-RU"};

namespace {

enum class Tok { Directive, Ident, Number, String, End };

struct Token {
  Tok Kind = Tok::End;
  std::string Text;     // directive name without '#', identifier, number text
  std::u16string Value; // decoded string literal
  int Line = 0;
};

class UniLexer {
public:
  UniLexer(const std::string &file, const std::string &text) : File(file), Src(text) {}

  Token Next() {
    SkipSpace();
    Token t;
    t.Line = Line;
    if (Pos >= Src.size()) {
      return t;
    }
    char c = Src[Pos];
    if (c == '#') {
      ++Pos;
      t.Kind = Tok::Directive;
      t.Text = Word();
      if (t.Text.empty()) {
        Fail("'#' without a directive name");
      }
      return t;
    }
    if (c == '"') {
      t.Kind = Tok::String;
      t.Value = StringLiteral();
      // Adjacent literals join, so a long text can run over several lines.
      for (;;) {
        SkipSpace();
        if (Pos < Src.size() && Src[Pos] == '"') {
          t.Value += StringLiteral();
        } else {
          break;
        }
      }
      return t;
    }
    if (IsWordChar(c)) {
      t.Text = Word();
      t.Kind = (t.Text[0] >= '0' && t.Text[0] <= '9') ? Tok::Number : Tok::Ident;
      return t;
    }
    Fail(std::string("unexpected character '") + c + "'");
  }

  [[noreturn]] void Fail(const std::string &msg) const { throw SourceError(File, Line, msg); }
  [[noreturn]] void FailAt(int line, const std::string &msg) const {
    throw SourceError(File, line, msg);
  }

private:
  static bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  }
  std::string Word() {
    size_t start = Pos;
    while (Pos < Src.size() && IsWordChar(Src[Pos])) {
      ++Pos;
    }
    return Src.substr(start, Pos - start);
  }
  void SkipSpace() {
    while (Pos < Src.size()) {
      char c = Src[Pos];
      if (c == '\n') {
        ++Line;
        ++Pos;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++Pos;
      } else if (c == '/' && Pos + 1 < Src.size() && Src[Pos + 1] == '/') {
        while (Pos < Src.size() && Src[Pos] != '\n') {
          ++Pos;
        }
      } else if (Pos == 0 && Src.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        Pos = 3; // byte-order mark
      } else {
        break;
      }
    }
  }
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9')
      return c - '0';
    if (c >= 'a' && c <= 'f')
      return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      return c - 'A' + 10;
    return -1;
  }
  std::u16string StringLiteral() {
    ++Pos; // opening quote
    std::string raw;
    std::u16string out;
    auto flush = [&]() {
      std::u32string cps;
      if (!DecodeUtf8(raw, cps)) {
        Fail("string is not valid UTF-8");
      }
      for (char32_t cp : cps) {
        if (cp > 0xFFFF) {
          Fail("character outside UCS-2 in string");
        }
        if (cp == 0) {
          Fail("NUL character in string"); // it would end the string block early
        }
        out.push_back(static_cast<char16_t>(cp));
      }
      raw.clear();
    };
    for (;;) {
      if (Pos >= Src.size() || Src[Pos] == '\n') {
        Fail("unterminated string");
      }
      char c = Src[Pos++];
      if (c == '"') {
        break;
      }
      if (c != '\\') {
        raw.push_back(c);
        continue;
      }
      flush();
      if (Pos >= Src.size()) {
        Fail("unterminated string");
      }
      char e = Src[Pos++];
      switch (e) {
      case 'n':
        out.push_back(u'\n');
        break;
      case 'r':
        out.push_back(u'\r');
        break;
      case 't':
        out.push_back(u'\t');
        break;
      case '"':
        out.push_back(u'"');
        break;
      case '\\':
        out.push_back(u'\\');
        break;
      case 'x': {
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
          int d = Pos < Src.size() ? HexDigit(Src[Pos]) : -1;
          if (d < 0) {
            Fail("malformed escape: \\x needs four hexadecimal digits");
          }
          v = v * 16 + static_cast<unsigned>(d);
          ++Pos;
        }
        if (v == 0) {
          Fail("malformed escape: \\x0000 would end the string");
        }
        out.push_back(static_cast<char16_t>(v));
        break;
      }
      default:
        Fail(std::string("malformed escape '\\") + e + "'");
      }
    }
    flush();
    return out;
  }

  std::string File;
  const std::string &Src;
  size_t Pos = 0;
  int Line = 1;
};

bool IsPlatformLanguage(const std::string &tag) {
  for (const auto &l : kPlatformLanguages) {
    if (l == tag)
      return true;
  }
  return false;
}

} // namespace

UniModule ParseUni(const std::string &file, const std::string &text) {
  UniModule m;
  m.File = file;
  UniLexer lex(file, text);
  Token t = lex.Next();
  auto expect = [&](Tok kind, const char *what) {
    Token n = lex.Next();
    if (n.Kind != kind) {
      lex.FailAt(n.Line, std::string("expected ") + what);
    }
    return n;
  };
  std::set<std::string> names = {kLanguageNameString};
  while (t.Kind != Tok::End) {
    if (t.Kind != Tok::Directive) {
      lex.FailAt(t.Line, "expected #langdef or #string");
    }
    if (t.Text == "langdef") {
      Token tag = expect(Tok::Ident, "a language tag after #langdef");
      Token name = expect(Tok::String, "the language's own name after the tag");
      if (!IsPlatformLanguage(tag.Text)) {
        lex.FailAt(tag.Line, "unknown language '" + tag.Text + "'");
      }
      if (m.LangName.count(tag.Text)) {
        lex.FailAt(tag.Line, "language '" + tag.Text + "' declared twice");
      }
      if (!m.Strings.empty()) {
        lex.FailAt(tag.Line, "#langdef after the first #string");
      }
      m.Languages.push_back(tag.Text);
      m.LangName[tag.Text] = name.Value;
      t = lex.Next();
    } else if (t.Text == "string") {
      UniString s;
      s.Line = t.Line;
      Token name = expect(Tok::Ident, "a string name after #string");
      s.Name = name.Text;
      if (!names.insert(s.Name).second) {
        lex.FailAt(name.Line, "duplicate string name '" + s.Name + "'");
      }
      t = lex.Next();
      while (t.Kind == Tok::Directive && (t.Text == "id" || t.Text == "language")) {
        if (t.Text == "id") {
          Token num = expect(Tok::Number, "a number after #id");
          uint64_t v = 0;
          if (!ParseNumber(num.Text, v) || v < 2 || v > 0xFFFF) {
            lex.FailAt(num.Line, "string id '" + num.Text + "' is not in 2..65535");
          }
          if (s.Pinned) {
            lex.FailAt(num.Line, "string '" + s.Name + "' pinned twice");
          }
          s.Pinned = true;
          s.Id = static_cast<uint16_t>(v);
        } else {
          Token tag = expect(Tok::Ident, "a language tag after #language");
          if (!m.LangName.count(tag.Text)) {
            lex.FailAt(tag.Line, "unknown language '" + tag.Text + "'");
          }
          Token value = expect(Tok::String, "a string after the language tag");
          if (s.Text.count(tag.Text)) {
            lex.FailAt(tag.Line, "string '" + s.Name + "' has two texts for " + tag.Text);
          }
          s.Text[tag.Text] = value.Value;
          s.TextLine[tag.Text] = tag.Line;
          s.TextFile[tag.Text] = file;
        }
        t = lex.Next();
      }
      if (!s.Text.count("en-US")) {
        lex.FailAt(s.Line, "string '" + s.Name + "' has no en-US text");
      }
      m.Strings.push_back(std::move(s));
    } else {
      lex.FailAt(t.Line, "unknown directive '#" + t.Text + "'");
    }
  }
  if (!m.LangName.count("en-US")) {
    throw SourceError(file, 1, "no '#langdef en-US' in the string source");
  }

  // Pinned ids first; then every other string takes the lowest free id, in source order.
  std::map<uint16_t, const UniString *> taken;
  for (const auto &s : m.Strings) {
    if (!s.Pinned)
      continue;
    auto [it, fresh] = taken.emplace(s.Id, &s);
    if (!fresh) {
      throw SourceError(file, s.Line,
                        "string id " + std::to_string(s.Id) + " of '" + s.Name +
                            "' already taken by '" + it->second->Name + "' (line " +
                            std::to_string(it->second->Line) + ")");
    }
  }
  uint32_t next = 2;
  for (auto &s : m.Strings) {
    if (s.Pinned)
      continue;
    while (taken.count(static_cast<uint16_t>(next)))
      ++next;
    if (next > 0xFFFF) {
      throw SourceError(file, s.Line, "no string id left for '" + s.Name + "'");
    }
    s.Id = static_cast<uint16_t>(next);
    taken.emplace(s.Id, &s);
  }
  m.Ids[kLanguageNameString] = 1;
  for (const auto &s : m.Strings) {
    m.Ids[s.Name] = s.Id;
    if (s.Id > m.MaxId)
      m.MaxId = s.Id;
  }
  return m;
}

void AddLanguageFile(UniModule &m, const std::string &file, const std::string &text) {
  UniLexer lex(file, text);
  const std::string lang = std::filesystem::path(file).stem().string();
  if (!m.LangName.count(lang)) {
    lex.FailAt(1, "a language file is named after a language of " + m.File + " (<tag>.uni); '" +
                      lang + "' is none");
  }
  if (lang == "en-US") {
    lex.FailAt(1, "the en-US texts belong in " + m.File);
  }
  std::map<std::string, UniString *> byName;
  for (auto &s : m.Strings)
    byName[s.Name] = &s;
  auto expect = [&](Tok kind, const char *what) {
    Token n = lex.Next();
    if (n.Kind != kind) {
      lex.FailAt(n.Line, std::string("expected ") + what);
    }
    return n;
  };
  Token t = lex.Next();
  while (t.Kind != Tok::End) {
    if (t.Kind != Tok::Directive || t.Text != "string") {
      lex.FailAt(t.Line, t.Kind == Tok::Directive && (t.Text == "langdef" || t.Text == "id")
                             ? "#" + t.Text + " belongs in " + m.File
                             : std::string("expected #string"));
    }
    Token name = expect(Tok::Ident, "a string name after #string");
    auto it = byName.find(name.Text);
    if (it == byName.end()) {
      lex.FailAt(name.Line, "string '" + name.Text + "' is not defined in " + m.File);
    }
    UniString &s = *it->second;
    t = lex.Next();
    if (t.Kind != Tok::Directive || t.Text != "language") {
      lex.FailAt(t.Line, "expected the " + lang + " text of '" + s.Name + "'");
    }
    while (t.Kind == Tok::Directive && t.Text == "language") {
      Token tag = expect(Tok::Ident, "a language tag after #language");
      if (tag.Text != lang) {
        lex.FailAt(tag.Line, "language '" + tag.Text + "' in the " + lang + " file");
      }
      Token value = expect(Tok::String, "a string after the language tag");
      if (s.Text.count(lang)) {
        lex.FailAt(tag.Line, "string '" + s.Name + "' already has its " + lang + " text (" +
                                 s.TextFile.at(lang) + " line " +
                                 std::to_string(s.TextLine.at(lang)) + ")");
      }
      s.Text[lang] = value.Value;
      s.TextLine[lang] = tag.Line;
      s.TextFile[lang] = file;
      t = lex.Next();
    }
  }
}

Bytes BuildStringBlob(const UniModule &m) {
  std::vector<const UniString *> byId(static_cast<size_t>(m.MaxId) + 1, nullptr);
  for (const auto &s : m.Strings)
    byId[s.Id] = &s;

  Bytes blob(4, 0);
  for (const auto &lang : m.Languages) {
    Bytes pkg;
    uint32_t hdrSize = EFI_HII_STRING_PACKAGE_FIXED_SIZE + static_cast<uint32_t>(lang.size()) + 1;
    Put32(pkg, 0); // header, patched below
    Put32(pkg, hdrSize);
    Put32(pkg, hdrSize);
    for (int i = 0; i < 16; ++i)
      Put16(pkg, 0); // LanguageWindow
    Put16(pkg, 1);   // LanguageName: string 1
    for (char c : lang)
      Put8(pkg, static_cast<uint8_t>(c));
    Put8(pkg, 0);

    auto putString = [&](const std::u16string &text) {
      Put8(pkg, EFI_HII_SIBT_STRING_UCS2);
      for (char16_t ch : text)
        Put16(pkg, ch);
      Put16(pkg, 0);
    };
    putString(m.LangName.at(lang));
    uint32_t skip = 0;
    for (uint32_t id = 2; id <= m.MaxId; ++id) {
      const UniString *s = byId[id];
      const std::u16string *text = nullptr;
      if (s) {
        auto it = s->Text.find(lang);
        if (it != s->Text.end())
          text = &it->second;
      }
      if (!text) {
        ++skip;
        continue;
      }
      while (skip > 0) {
        uint16_t n = static_cast<uint16_t>(skip > 0xFFFF ? 0xFFFF : skip);
        Put8(pkg, EFI_HII_SIBT_SKIP2);
        Put16(pkg, n);
        skip -= n;
      }
      putString(*text);
    }
    // Ids after the language's last string are skipped too: every package spans the module's ids.
    while (skip > 0) {
      uint16_t n = static_cast<uint16_t>(skip > 0xFFFF ? 0xFFFF : skip);
      Put8(pkg, EFI_HII_SIBT_SKIP2);
      Put16(pkg, n);
      skip -= n;
    }
    Put8(pkg, EFI_HII_SIBT_END);
    if (pkg.size() > 0xFFFFFF) {
      throw SourceError(m.File, 1, "string package of " + lang + " exceeds 16 MiB");
    }
    uint32_t header = static_cast<uint32_t>(pkg.size()) | (EFI_HII_PACKAGE_STRINGS << 24);
    for (int i = 0; i < 4; ++i)
      pkg[static_cast<size_t>(i)] = static_cast<uint8_t>(header >> (8 * i));
    blob.insert(blob.end(), pkg.begin(), pkg.end());
  }
  uint32_t total = static_cast<uint32_t>(blob.size());
  for (int i = 0; i < 4; ++i)
    blob[static_cast<size_t>(i)] = static_cast<uint8_t>(total >> (8 * i));
  return blob;
}

std::string BuildStringHeader(const UniModule &m, const std::string &symbol) {
  std::ostringstream out;
  out << "// Generated by strc from " << m.File << ". Do not edit.\n";
  out << "// String ids of the module's string package.\n#pragma once\n\n";
  out << "#include <Uefi/Base.h>\n\n";
  out << "#ifndef STRING_TOKEN\n#define STRING_TOKEN(t) t\n#endif\n\n";
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%04X", 1);
  out << "#define " << kLanguageNameString << " " << buf << "\n";
  for (const auto &s : m.Strings) {
    std::snprintf(buf, sizeof buf, "0x%04X", s.Id);
    out << "#define " << s.Name << " " << buf << "\n";
  }
  out << "\n// The string blob: UINT32 total length, then one string package per language.\n";
  out << "extern UINT8 " << symbol << "[];\n";
  return out.str();
}

} // namespace hii
