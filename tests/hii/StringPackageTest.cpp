// String packages in the database: decoding every block kind the compilers emit, the ids a skip
// block leaves out, exports that give back the bytes added, and string changes.
#include "emulator/hii/Database.h"
#include "tests/hii/StringFixture.h"

#include <gtest/gtest.h>

using namespace emu::hii;

namespace {
const uint8_t kListGuid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
}

TEST(StringPackage, FixtureBytesMatchTheirDeclaredLengths) {
  // The hand-written fixture agrees with itself: each package's 24-bit length is its size.
  EXPECT_EQ(hii_fixture::EnglishPackage().size(), 86u);
  EXPECT_EQ(hii_fixture::FrenchPackage().size(), 84u);
  auto blob = hii_fixture::Blob();
  EXPECT_EQ(blob[0] | blob[1] << 8, 174);
}

TEST(StringPackage, DecodesStringsAndSkipBlocks) {
  auto fr = hii_fixture::FrenchPackage();
  auto pkg = ParseStringPackage(fr.data(), fr.size());
  ASSERT_TRUE(pkg);
  EXPECT_EQ(pkg->Language, "fr-FR");
  EXPECT_EQ(pkg->LanguageName, 1);
  EXPECT_EQ(pkg->LastId, 3);
  EXPECT_EQ(pkg->Strings.at(1), u"Francais");
  EXPECT_FALSE(pkg->Strings.count(2));
  EXPECT_EQ(pkg->Strings.at(3), u"Non");
}

TEST(StringPackage, RejectsTruncatedAndMalformedPackages) {
  auto en = hii_fixture::EnglishPackage();
  // Every strict prefix fails (length mismatch or a block cut short); none reads past the end.
  for (size_t n = 0; n < en.size(); ++n) {
    std::vector<uint8_t> cut(en.begin(), en.begin() + n);
    EXPECT_FALSE(ParseStringPackage(cut.data(), cut.size())) << n;
  }
  auto bad = en;
  bad[52] = 0x7E; // unknown block type
  EXPECT_FALSE(ParseStringPackage(bad.data(), bad.size()));
  auto noEnd = en;
  noEnd.back() = 0x22; // SKIP1 in place of END, with no count byte
  EXPECT_FALSE(ParseStringPackage(noEnd.data(), noEnd.size()));
}

// An id that a language skips but another carries is "not in this language" (what firmware
// answers, seen in OVMF); an id no language has is not found.
TEST(Database, GetStringByLanguageAndSkippedIdIsNotInThatLanguage) {
  Database db;
  auto image = hii_fixture::PackageList(kListGuid);
  EFI_HII_HANDLE h = nullptr;
  ASSERT_EQ(db.Add(image.data(), image.size(), nullptr, h), EFI_SUCCESS);
  std::u16string s;
  EXPECT_EQ(db.GetString(h, "en-US", 2, s), EFI_SUCCESS);
  EXPECT_EQ(s, u"Yes");
  EXPECT_EQ(db.GetString(h, "FR-fr", 3, s), EFI_SUCCESS); // tags compare without case
  EXPECT_EQ(s, u"Non");
  EXPECT_EQ(db.GetString(h, "fr-FR", 2, s), EFI_INVALID_LANGUAGE);
  EXPECT_EQ(db.GetString(h, "fr-FR", 4, s), EFI_NOT_FOUND);
  EXPECT_EQ(db.GetString(h, "de-DE", 1, s), EFI_INVALID_LANGUAGE);
  std::string langs;
  ASSERT_EQ(db.Languages(h, langs), EFI_SUCCESS);
  EXPECT_EQ(langs, "en-US;fr-FR");
}

TEST(Database, ExportGivesBackTheBytesAddedUntilAStringChanges) {
  Database db;
  auto image = hii_fixture::PackageList(kListGuid);
  EFI_HII_HANDLE h = nullptr;
  ASSERT_EQ(db.Add(image.data(), image.size(), nullptr, h), EFI_SUCCESS);
  EXPECT_EQ(db.Find(h)->Export(), image);

  // Setting the id French skips fills it; the re-encoded package decodes to the new strings.
  ASSERT_EQ(db.SetString(h, "fr-FR", 2, u"Oui"), EFI_SUCCESS);
  EXPECT_EQ(db.SetString(h, "fr-FR", 9, u"x"), EFI_NOT_FOUND);
  auto exported = db.Find(h)->Export();
  EXPECT_NE(exported, image);
  Database again;
  EFI_HII_HANDLE h2 = nullptr;
  ASSERT_EQ(again.Add(exported.data(), exported.size(), nullptr, h2), EFI_SUCCESS);
  std::u16string s;
  ASSERT_EQ(again.GetString(h2, "fr-FR", 2, s), EFI_SUCCESS);
  EXPECT_EQ(s, u"Oui");
  ASSERT_EQ(again.GetString(h2, "en-US", 3, s), EFI_SUCCESS);
  EXPECT_EQ(s, u"No");
}

TEST(Database, NewStringGetsTheNextIdInEveryLanguage) {
  Database db;
  auto image = hii_fixture::PackageList(kListGuid);
  EFI_HII_HANDLE h = nullptr;
  ASSERT_EQ(db.Add(image.data(), image.size(), nullptr, h), EFI_SUCCESS);
  EFI_STRING_ID id = 0;
  ASSERT_EQ(db.NewString(h, "en-US", nullptr, u"Maybe", id), EFI_SUCCESS);
  EXPECT_EQ(id, 4);
  std::u16string s;
  EXPECT_EQ(db.GetString(h, "fr-FR", 4, s), EFI_SUCCESS);
  EXPECT_EQ(s, u"Maybe");
}

TEST(Database, ListsUpdatesAndRemovesPackageLists) {
  Database db;
  std::vector<std::string> events;
  db.OnChange = [&](const char *what, const PackageList &) { events.push_back(what); };
  auto image = hii_fixture::PackageList(kListGuid);
  EFI_HII_HANDLE h = nullptr;
  int driver = 0;
  ASSERT_EQ(db.Add(image.data(), image.size(), &driver, h), EFI_SUCCESS);
  EFI_HII_HANDLE dup = nullptr;
  EXPECT_EQ(db.Add(image.data(), image.size(), &driver, dup), EFI_INVALID_PARAMETER);
  EXPECT_EQ(db.List(EFI_HII_PACKAGE_STRINGS, nullptr), std::vector<EFI_HII_HANDLE>{h});
  EXPECT_TRUE(db.List(EFI_HII_PACKAGE_FORMS, nullptr).empty());
  EXPECT_EQ(db.Find(h)->DriverHandle, &driver);

  // An update with one English package replaces both string packages.
  auto en = hii_fixture::EnglishPackage();
  std::vector<uint8_t> upd(kListGuid, kListGuid + 16);
  uint32_t len = static_cast<uint32_t>(20 + en.size() + 4);
  upd.insert(upd.end(), {uint8_t(len), uint8_t(len >> 8), 0, 0});
  upd.insert(upd.end(), en.begin(), en.end());
  upd.insert(upd.end(), {0x04, 0x00, 0x00, 0xDF});
  ASSERT_EQ(db.Update(h, upd.data(), upd.size()), EFI_SUCCESS);
  std::string langs;
  db.Languages(h, langs);
  EXPECT_EQ(langs, "en-US");

  EXPECT_EQ(db.Remove(h), EFI_SUCCESS);
  EXPECT_EQ(db.Remove(h), EFI_NOT_FOUND);
  EXPECT_EQ(events, (std::vector<std::string>{"add", "update", "remove"}));
}

namespace {
// One en-US package around the given string blocks, its length field matching its size.
std::vector<uint8_t> PackageOf(std::initializer_list<uint8_t> blocks) {
  std::vector<uint8_t> p;
  hii_fixture::Header(p, static_cast<uint32_t>(52 + blocks.size()), "en-US");
  p.insert(p.end(), blocks);
  return p;
}
} // namespace

TEST(StringPackage, DecodesEveryStringBlockInBothEncodingsWithAndWithoutFont) {
  auto p = PackageOf({
      0x15, 0x07, 'A',  0,    0,   0,                    // STRING_UCS2_FONT
      0x16, 0x02, 0x00, 'B',  0,   0,   0, 'C', 0, 0, 0, // STRINGS_UCS2, two
      0x17, 0x07, 0x01, 0x00, 'D', 0,   0, 0,            // STRINGS_UCS2_FONT, one
      0x10, 'E',  0,                                     // STRING_SCSU
      0x11, 0x07, 'F',  'f',  0,                         // STRING_SCSU_FONT
      0x12, 0x02, 0x00, 'G',  0,   'H', 0,               // STRINGS_SCSU, two
      0x13, 0x07, 0x01, 0x00, 'I', 0,                    // STRINGS_SCSU_FONT, one
      0x00,
  });
  auto pkg = ParseStringPackage(p.data(), p.size());
  ASSERT_TRUE(pkg);
  const std::u16string want[] = {u"A", u"B", u"C", u"D", u"E", u"Ff", u"G", u"H", u"I"};
  EXPECT_EQ(pkg->LastId, 9);
  for (EFI_STRING_ID id = 1; id <= 9; ++id) {
    EXPECT_EQ(pkg->Strings.at(id), want[id - 1]) << id;
  }
}

TEST(StringPackage, NamesTheStringBlockThatRunsPastThePackage) {
  const struct {
    std::vector<uint8_t> package;
    const char *error;
  } cases[] = {
      {PackageOf({0x14, 'A', 0}), "UCS-2 string block runs past the package"},
      {PackageOf({0x15, 0x07}), "UCS-2 string block runs past the package"},
      {PackageOf({0x10, 'E'}), "SCSU string block runs past the package"},
      {PackageOf({0x11}), "SCSU string block runs past the package"},
      {PackageOf({0x16, 0x02}), "strings block truncated"},
      {PackageOf({0x13, 0x07, 0x01}), "strings block truncated"},
      {PackageOf({0x17, 0x07, 0x02, 0x00, 'D', 0, 0, 0}), "strings block runs past the package"},
      {PackageOf({0x12, 0x02, 0x00, 'G', 0, 'H'}), "strings block runs past the package"},
  };
  for (const auto &c : cases) {
    std::string error;
    EXPECT_FALSE(ParseStringPackage(c.package.data(), c.package.size(), &error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}
