// A small two-language string blob written out byte by byte: en-US with ids 1..3 and fr-FR that
// skips id 2.  It is the blob layout the string compiler emits (UINT32 total length, then one
// string package per language).
#pragma once

#include <cstdint>
#include <vector>

namespace hii_fixture {

inline void Text(std::vector<uint8_t> &out, const char16_t *s) {
  do {
    out.push_back(static_cast<uint8_t>(*s));
    out.push_back(static_cast<uint8_t>(*s >> 8));
  } while (*s++ != 0);
}

// Header of one string package: length and type, HdrSize 52, StringInfoOffset 52, an empty
// language window, LanguageName = 1, the five-letter tag.
inline void Header(std::vector<uint8_t> &out, uint32_t length, const char *tag) {
  const uint8_t fixed[] = {uint8_t(length),
                           uint8_t(length >> 8),
                           uint8_t(length >> 16),
                           0x04,
                           0x34,
                           0,
                           0,
                           0,
                           0x34,
                           0,
                           0,
                           0};
  out.insert(out.end(), fixed, fixed + sizeof fixed);
  out.insert(out.end(), 32, 0); // LanguageWindow
  out.push_back(0x01);          // LanguageName = string 1
  out.push_back(0x00);
  for (int i = 0; i < 6; ++i) {
    out.push_back(static_cast<uint8_t>(tag[i])); // with its NUL
  }
}

inline std::vector<uint8_t> EnglishPackage() {
  std::vector<uint8_t> p;
  Header(p, 86, "en-US");
  p.push_back(0x14);
  Text(p, u"English");
  p.push_back(0x14);
  Text(p, u"Yes");
  p.push_back(0x14);
  Text(p, u"No");
  p.push_back(0x00);
  return p;
}

inline std::vector<uint8_t> FrenchPackage() {
  std::vector<uint8_t> p;
  Header(p, 84, "fr-FR");
  p.push_back(0x14);
  Text(p, u"Francais");
  p.insert(p.end(), {0x21, 0x01, 0x00}); // skip one id (2)
  p.push_back(0x14);
  Text(p, u"Non");
  p.push_back(0x00);
  return p;
}

// The blob: UINT32 total length (itself included), then the packages.
inline std::vector<uint8_t> Blob() {
  auto en = EnglishPackage();
  auto fr = FrenchPackage();
  uint32_t total = static_cast<uint32_t>(4 + en.size() + fr.size());
  std::vector<uint8_t> b = {uint8_t(total), uint8_t(total >> 8), uint8_t(total >> 16),
                            uint8_t(total >> 24)};
  b.insert(b.end(), en.begin(), en.end());
  b.insert(b.end(), fr.begin(), fr.end());
  return b;
}

// A package list image of the blob's packages under a GUID.
inline std::vector<uint8_t> PackageList(const uint8_t guid[16]) {
  auto blob = Blob();
  std::vector<uint8_t> l(guid, guid + 16);
  uint32_t len = static_cast<uint32_t>(20 + blob.size() - 4 + 4);
  l.insert(l.end(), {uint8_t(len), uint8_t(len >> 8), uint8_t(len >> 16), uint8_t(len >> 24)});
  l.insert(l.end(), blob.begin() + 4, blob.end());
  l.insert(l.end(), {0x04, 0x00, 0x00, 0xDF}); // END package
  return l;
}

} // namespace hii_fixture
