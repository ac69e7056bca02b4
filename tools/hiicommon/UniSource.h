// The string source of a module (.uni) and the string blob built from it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "HiiCommon.h"

namespace hii {

// The languages a string source may declare, in the platform's package order.
extern const std::vector<std::string> kPlatformLanguages;

struct UniString {
  std::string Name;
  uint16_t Id = 0; // assigned
  bool Pinned = false;
  int Line = 0;
  std::map<std::string, std::u16string> Text;  // by language tag
  std::map<std::string, int> TextLine;         // line of each language's text (in TextFile)
  std::map<std::string, std::string> TextFile; // the file a language's text came from
};

struct UniModule {
  std::string File;
  std::vector<std::string> Languages;             // #langdef order
  std::map<std::string, std::u16string> LangName; // string 1 of each language
  std::vector<UniString> Strings;                 // source order, ids assigned
  std::map<std::string, uint16_t> Ids;            // name -> id, STR_LANGUAGE_NAME included
  uint16_t MaxId = 1;
};

// Name of string 1, the language's own name, taken from the #langdef lines.
inline constexpr const char *kLanguageNameString = "STR_LANGUAGE_NAME";

// Parses a string source; throws SourceError with the file and line of the first fault.
UniModule ParseUni(const std::string &file, const std::string &text);

// Adds a language file to a parsed string source: `file` is named <tag>.uni after the one
// language it translates (declared by the main file, not en-US) and holds only
// `#string <NAME> #language <tag> "<text>"` entries, each adding that language's text to a string
// the main file defines.  Throws SourceError (file and line) on an unknown name, a text the
// string already has, another language, or any other directive.
void AddLanguageFile(UniModule &m, const std::string &file, const std::string &text);

// The blob: a UINT32 total length (itself included), then one string package per language in
// the module's order.  Ids a language lacks are skip blocks (SKIP2), up to the module's last id,
// and each package ends with an end block.
Bytes BuildStringBlob(const UniModule &m);
// The id header: #define per string, STRING_TOKEN and the blob's declaration.
std::string BuildStringHeader(const UniModule &m, const std::string &symbol);

} // namespace hii
