// The setup string package as the build emits it: 15 languages in the platform order, ids 1..1362
// in English, the pinned ids with their English texts, translations of the dialog messages in
// every language, skip blocks for what a language lacks (never a copy of the English), read both
// block by block here and through the emulator's string decoder and HII database.
#include "emulator/hii/Database.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace emu::hii;

namespace {

const char *const kLanguages[] = {"en-US", "da-DA", "de-DE", "es-ES", "fi-FI",
                                  "fr-FR", "it-IT", "ja-JA", "nl-BE", "no-NO",
                                  "pt-PT", "sv-SV", "zh-CN", "zh-TW", "ru-RU"};
const char16_t *const kOwnNames[] = {u"English",    u"Dansk",    u"Deutsch",   u"Español",
                                     u"Suomi",      u"Français", u"Italiano",  u"日本語",
                                     u"Nederlands", u"Norsk",    u"Português", u"Svenska",
                                     u"简体中文",   u"繁體中文", u"Русский"};
constexpr EFI_STRING_ID kLastId = 1362;

std::vector<uint8_t> Blob() {
  std::ifstream in(CONFIGFORMS_STRINGS_BIN, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t Le32(const uint8_t *p) {
  return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}

// The packages of the blob: UINT32 total length, then packages with 24-bit lengths.
std::vector<std::vector<uint8_t>> Packages(const std::vector<uint8_t> &blob) {
  std::vector<std::vector<uint8_t>> out;
  if (blob.size() < 4 || Le32(blob.data()) != blob.size())
    return out;
  for (size_t at = 4; at + 4 <= blob.size();) {
    size_t len = blob[at] | blob[at + 1] << 8 | blob[at + 2] << 16;
    if (len < 4 || at + len > blob.size())
      return {};
    out.emplace_back(blob.begin() + at, blob.begin() + at + len);
    at += len;
  }
  return out;
}

std::u16string Utf16(const std::string &s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    uint32_t c = uint8_t(s[i]);
    int n = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    c = n == 0 ? c : c & (0x3F >> n);
    for (int k = 1; k <= n; ++k)
      c = c << 6 | (uint8_t(s[i + k]) & 0x3F);
    out += char16_t(c);
    i += n + 1;
  }
  return out;
}

struct Pinned {
  EFI_STRING_ID Id;
  bool Translated;
  std::u16string English;
};

std::vector<Pinned> PinnedStrings() {
  std::vector<Pinned> out;
  std::ifstream in(std::string(CONFIGFORMS_FIXTURES) + "/strings-pinned.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
    out.push_back({EFI_STRING_ID(std::stoi(line.substr(0, t1))), line[t1 + 1] == 'T',
                   Utf16(line.substr(t2 + 1))});
  }
  return out;
}

class ConfigFormsStrings : public testing::Test {
protected:
  void SetUp() override {
    blob_ = Blob();
    for (auto &raw : Packages(blob_)) {
      std::string error;
      auto pkg = ParseStringPackage(raw.data(), raw.size(), &error);
      ASSERT_TRUE(pkg) << error;
      raws_.push_back(raw);
      pkgs_.push_back(*pkg);
    }
    ASSERT_EQ(pkgs_.size(), 15u);
  }
  const StringPackage &Lang(size_t i) const { return pkgs_[i]; }
  std::vector<uint8_t> blob_;
  std::vector<std::vector<uint8_t>> raws_;
  std::vector<StringPackage> pkgs_;
};

TEST_F(ConfigFormsStrings, LanguagesInPlatformOrderEachNamedByStringOne) {
  for (size_t i = 0; i < 15; ++i) {
    EXPECT_EQ(Lang(i).Language, kLanguages[i]);
    EXPECT_EQ(Lang(i).LanguageName, 1);
    ASSERT_TRUE(Lang(i).Strings.count(1)) << kLanguages[i];
    EXPECT_EQ(Lang(i).Strings.at(1), kOwnNames[i]) << kLanguages[i];
  }
}

TEST_F(ConfigFormsStrings, EnglishCarriesEveryIdWithThePinnedTexts) {
  const StringPackage &en = Lang(0);
  EXPECT_EQ(en.LastId, kLastId);
  EXPECT_EQ(en.Strings.size(), size_t(kLastId)); // ids 1..1362, none skipped
  EXPECT_EQ(en.Strings.rbegin()->first, kLastId);
  auto pinned = PinnedStrings();
  ASSERT_FALSE(pinned.empty());
  for (auto &p : pinned) {
    ASSERT_TRUE(en.Strings.count(p.Id)) << p.Id;
    EXPECT_EQ(en.Strings.at(p.Id), p.English) << "string " << p.Id;
  }
  // The slot table's string ids exist (with their placeholders until filled at run time).
  std::ifstream in(std::string(CONFIGFORMS_FIXTURES) + "/slot-strings.txt");
  std::string line;
  size_t slots = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#')
      continue;
    std::istringstream ids(line);
    for (int id; ids >> id; ++slots)
      EXPECT_TRUE(en.Strings.count(EFI_STRING_ID(id))) << "slot string " << id;
  }
  EXPECT_EQ(slots, 122u);
}

TEST_F(ConfigFormsStrings, QuotedFormTextsArePresentExactly) {
  std::set<std::u16string> english;
  for (auto &kv : Lang(0).Strings)
    english.insert(kv.second);
  std::ifstream in(std::string(CONFIGFORMS_FIXTURES) + "/quoted.txt");
  size_t n = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#')
      continue;
    ++n;
    EXPECT_TRUE(english.count(Utf16(line))) << "no English string \"" << line << "\"";
  }
  EXPECT_GT(n, 0u);
}

// The dialog strings are translated in every language; what else a language carries (its count,
// which texts may equal the English) is the string check's, against the rules in
// ConfigFormsDxeStrings.check (strcheck/ConfigFormsDxe), as the translations land.
TEST_F(ConfigFormsStrings, OtherLanguagesTranslateTheDialogsWithinTheEnglishIds) {
  const StringPackage &en = Lang(0);
  auto pinned = PinnedStrings();
  for (size_t i = 1; i < 15; ++i) {
    const StringPackage &l = Lang(i);
    SCOPED_TRACE(kLanguages[i]);
    for (auto &p : pinned) {
      if (p.Translated) {
        EXPECT_TRUE(l.Strings.count(p.Id)) << "no translation of " << p.Id;
      }
    }
    for (auto &[id, text] : l.Strings) {
      ASSERT_TRUE(en.Strings.count(id)) << "id " << id << " beyond the English package";
    }
    EXPECT_GT(kLastId - l.Strings.size(), 0u);
    EXPECT_EQ(l.LastId, kLastId) << "skip blocks up to the last id of the module";
  }
}

// Walks the blocks of one package as the build writes them (UCS2 strings, SKIP2, END) and
// returns the ids each block covers; the skip blocks must advance the id counter by their count.
TEST_F(ConfigFormsStrings, SkipBlocksAdvanceTheIdCounter) {
  for (size_t i = 0; i < 15; ++i) {
    SCOPED_TRACE(kLanguages[i]);
    const auto &raw = raws_[i];
    uint32_t hdrSize = Le32(&raw[4]);
    ASSERT_LT(hdrSize, raw.size());
    EFI_STRING_ID id = 1;
    size_t skips = 0, at = hdrSize;
    std::set<EFI_STRING_ID> present;
    bool ended = false;
    while (at < raw.size() && !ended) {
      uint8_t type = raw[at++];
      if (type == 0x14) { // SIBT_STRING_UCS2
        while (at + 1 < raw.size() && (raw[at] | raw[at + 1]) != 0)
          at += 2;
        at += 2;
        present.insert(id++);
      } else if (type == 0x21) { // SIBT_SKIP2
        ASSERT_LE(at + 2, raw.size());
        uint16_t n = raw[at] | raw[at + 1] << 8;
        EXPECT_GT(n, 0);
        id = EFI_STRING_ID(id + n);
        at += 2;
        ++skips;
      } else if (type == 0x00) { // SIBT_END
        ended = true;
      } else {
        FAIL() << "unexpected block type " << int(type);
      }
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(at, raw.size());
    std::set<EFI_STRING_ID> decoded;
    for (auto &kv : pkgs_[i].Strings)
      decoded.insert(kv.first);
    EXPECT_EQ(present, decoded);
    if (i == 0) {
      EXPECT_EQ(skips, 0u);
    } else {
      EXPECT_GT(skips, 0u);
    }
  }
}

TEST_F(ConfigFormsStrings, DatabaseServesTranslationsAndLeavesSkippedIdsToEnglish) {
  const uint8_t guid[16] = {0xC9, 0xFE, 0xA3, 0xA0, 0x9D, 0xFE, 0xE7, 0x4C,
                            0x8D, 0xB4, 0x9C, 0x54, 0xF3, 0xF1, 0x9E, 0x5A};
  std::vector<uint8_t> list(guid, guid + 16);
  uint32_t len = uint32_t(20 + blob_.size() - 4 + 4);
  list.insert(list.end(),
              {uint8_t(len), uint8_t(len >> 8), uint8_t(len >> 16), uint8_t(len >> 24)});
  list.insert(list.end(), blob_.begin() + 4, blob_.end());
  list.insert(list.end(), {0x04, 0x00, 0x00, 0xDF});
  Database db;
  EFI_HII_HANDLE h = nullptr;
  ASSERT_EQ(db.Add(list.data(), list.size(), nullptr, h), EFI_SUCCESS);
  std::string langs;
  ASSERT_EQ(db.Languages(h, langs), EFI_SUCCESS);
  EXPECT_EQ(langs, "en-US;da-DA;de-DE;es-ES;fi-FI;fr-FR;it-IT;ja-JA;nl-BE;no-NO;pt-PT;sv-SV;"
                   "zh-CN;zh-TW;ru-RU");
  struct {
    const char *Lang;
    EFI_STRING_ID Id;
    EFI_STATUS Status;
    const char16_t *Text;
  } cases[] = {
      {"de-DE", 1177, EFI_SUCCESS, u"Ungültiges Kennwort"},
      {"fr-FR", 1348, EFI_SUCCESS, u"Confirmer"},
      {"ja-JA", 1173, EFI_SUCCESS, u"パスワードが一致しません。もう一度やり直してください"},
      {"ru-RU", 912, EFI_SUCCESS, u"Недопустимый байт функций: ошибка проверки CRC"},
      // A menu title in Danish; a name Danish shows as in English (left out): there, but not in
      // this language (as firmware answers).
      {"da-DA", 822, EFI_SUCCESS, u"Avanceret"},
      {"da-DA", 0x01D4, EFI_INVALID_LANGUAGE, nullptr},
      {"en-US", 0x01D4, EFI_SUCCESS, u"Thunderbolt"},
      {"en-US", 822, EFI_SUCCESS, u"Advanced"},
      {"en-US", 1180, EFI_SUCCESS, u"Password Minimum Length "},
      {"zh-TW", kLastId, EFI_INVALID_LANGUAGE, nullptr},
      {"en-US", kLastId + 1, EFI_NOT_FOUND, nullptr},
  };
  for (auto &c : cases) {
    std::u16string s;
    EXPECT_EQ(db.GetString(h, c.Lang, c.Id, s), c.Status) << c.Lang << " " << c.Id;
    if (c.Text) {
      EXPECT_EQ(s, c.Text) << c.Lang << " " << c.Id;
    }
  }
}

} // namespace
