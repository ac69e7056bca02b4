// The HII service through its protocols and HiiLib: the sample string blob read back in every
// language, the package list operations and their transcript, and configuration routing to the
// owning driver with the encodings HiiConstructConfigHdr writes.
#include "tests/hii/HiiBoot.h"
#include "tests/hii/StringFixture.h"

#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>

extern UINT8 HiiSampleStrings[];
extern UINT8 BrowserSampleForms[];

using namespace hiitest;

namespace {

const EFI_GUID kListGuid = {
    0x11223344, 0x5566, 0x7788, {0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, 0x00}};
const EFI_GUID kVarGuid = {
    0x5A3E1B2C, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};

std::u16string Get(const char *lang, EFI_HII_HANDLE h, EFI_STRING_ID id, EFI_STATUS &status) {
  CHAR16 buf[64];
  UINTN size = sizeof buf;
  status = gHiiString->GetString(gHiiString, lang, h, id, buf, &size, nullptr);
  return status == EFI_SUCCESS ? std::u16string(buf) : std::u16string();
}

} // namespace

TEST(HiiStrings, CompiledSampleBlobIsTheHandCheckedFixture) {
  uint32_t length;
  std::memcpy(&length, HiiSampleStrings, 4);
  std::vector<uint8_t> compiled(HiiSampleStrings, HiiSampleStrings + length);
  EXPECT_EQ(compiled, hii_fixture::Blob());
}

TEST(HiiStrings, EveryIdInEveryLanguageAndEnglishForTheSkippedOne) {
  auto boot = StartBoot();
  EFI_HII_HANDLE h = HiiAddPackages(&kListGuid, nullptr, HiiSampleStrings, nullptr);
  ASSERT_NE(h, nullptr);
  struct Case {
    const char *lang;
    EFI_STRING_ID id;
    EFI_STATUS status;
    const char16_t *text;
  } cases[] = {
      {"en-US", 1, EFI_SUCCESS, u"English"},   {"en-US", 2, EFI_SUCCESS, u"Yes"},
      {"en-US", 3, EFI_SUCCESS, u"No"},        {"fr-FR", 1, EFI_SUCCESS, u"Francais"},
      {"fr-FR", 2, EFI_INVALID_LANGUAGE, u""}, {"fr-FR", 3, EFI_SUCCESS, u"Non"},
      {"de-DE", 1, EFI_INVALID_LANGUAGE, u""}, {"en-US", 4, EFI_NOT_FOUND, u""},
  };
  for (const Case &c : cases) {
    EFI_STATUS s;
    EXPECT_EQ(Get(c.lang, h, c.id, s), c.text) << c.lang << " " << c.id;
    EXPECT_EQ(s, c.status) << c.lang << " " << c.id;
  }
  // The protocol wants the caller's size in bytes and reports the size needed.
  UINTN size = 2;
  CHAR16 one[1];
  EXPECT_EQ(gHiiString->GetString(gHiiString, "en-US", h, 1, one, &size, nullptr),
            EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, 16u);

  // HiiGetString without a language follows PlatformLang; a skipped id gives NULL there.
  SetPlatformLang(*boot, "fr-FR");
  CHAR16 *s = HiiGetString(h, 3, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::u16string(s), u"Non");
  FreePool(s);
  EXPECT_EQ(HiiGetString(h, 2, nullptr), nullptr);
  s = HiiGetString(h, 2, "en-US");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::u16string(s), u"Yes");
  FreePool(s);
  // No PlatformLang: the list's first language.
  boot->PutVariable(u"PlatformLang", gEfiGlobalVariableGuid, {});
  SetPlatformLang(*boot, "xx-XX");
  s = HiiGetString(h, 3, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(std::u16string(s), u"No");
  FreePool(s);
  EXPECT_EQ(boot->LivePoolBytes(), 0u);
}

TEST(HiiStrings, SetStringInEveryLanguageAndLanguagesList) {
  auto boot = StartBoot();
  EFI_HII_HANDLE h = HiiAddPackages(&kListGuid, nullptr, HiiSampleStrings, nullptr);
  CHAR8 *langs = HiiGetSupportedLanguages(h);
  ASSERT_NE(langs, nullptr);
  EXPECT_STREQ(langs, "en-US;fr-FR");
  FreePool(langs);
  EXPECT_EQ(HiiSetString(h, 2, const_cast<CHAR16 *>(u"Oui"), nullptr), 2);
  EFI_STATUS s;
  EXPECT_EQ(Get("fr-FR", h, 2, s), u"Oui");
  EXPECT_EQ(Get("en-US", h, 2, s), u"Oui");
  EFI_STRING_ID fresh = HiiSetString(h, 0, const_cast<CHAR16 *>(u"New"), nullptr);
  EXPECT_EQ(fresh, 4);
  EXPECT_EQ(Get("fr-FR", h, 4, s), u"New");
  EXPECT_EQ(boot->LivePoolBytes(), 0u);
}

TEST(HiiDatabase, PackageListsByGuidExportAndTranscript) {
  auto boot = StartBoot();
  EFI_HANDLE driver = boot->NewHandle();
  EFI_HII_HANDLE a = HiiAddPackages(&kListGuid, driver, HiiSampleStrings, nullptr);
  EFI_HII_HANDLE b =
      HiiAddPackages(&kVarGuid, nullptr, HiiSampleStrings, BrowserSampleForms, nullptr);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(HiiAddPackages(&kListGuid, driver, HiiSampleStrings, nullptr), nullptr);

  EFI_HII_HANDLE *found = HiiGetHiiHandles(&kVarGuid);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found[0], b);
  EXPECT_EQ(found[1], nullptr);
  FreePool(found);
  EXPECT_EQ(HiiGetHiiHandles(&gEfiGlobalVariableGuid), nullptr);

  EFI_HANDLE owner = nullptr;
  EXPECT_EQ(gHiiDatabase->GetPackageListHandle(gHiiDatabase, a, &owner), EFI_SUCCESS);
  EXPECT_EQ(owner, driver);

  // Export gives the list as added: header, the blob's packages, an END package.
  UINTN size = 0;
  EXPECT_EQ(gHiiDatabase->ExportPackageLists(gHiiDatabase, a, &size, nullptr),
            EFI_BUFFER_TOO_SMALL);
  std::vector<uint8_t> exported(size);
  ASSERT_EQ(
      gHiiDatabase->ExportPackageLists(
          gHiiDatabase, a, &size, reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER *>(exported.data())),
      EFI_SUCCESS);
  uint8_t guid[16];
  std::memcpy(guid, &kListGuid, 16);
  EXPECT_EQ(exported, hii_fixture::PackageList(guid));

  UINTN forms = 0;
  EFI_HII_HANDLE one = nullptr;
  EXPECT_EQ(
      gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_FORMS, nullptr, &forms, &one),
      EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(forms, sizeof(EFI_HII_HANDLE));

  HiiRemovePackages(a);
  EXPECT_EQ(gHiiDatabase->RemovePackageList(gHiiDatabase, a), EFI_NOT_FOUND);
  auto hii = Events(*boot, "hii");
  ASSERT_EQ(hii.size(), 3u);
  EXPECT_EQ(hii[0]["action"], "add");
  EXPECT_EQ(hii[0]["guid"], emu::GuidToString(kListGuid));
  EXPECT_EQ(hii[0]["packages"], nlohmann::json::array({"strings", "strings"}));
  EXPECT_TRUE(hii[0].contains("driver"));
  EXPECT_EQ(hii[1]["packages"], nlohmann::json::array({"strings", "strings", "forms"}));
  EXPECT_EQ(hii[2]["action"], "remove");
  EXPECT_EQ(boot->LivePoolBytes(), 0u);
}

// A list added for a driver handle with a device path exports that path as a device path package
// just before the end package, as firmware does (seen in OVMF); the caller's packages come first.
TEST(HiiDatabase, ExportCarriesTheDriverDevicePathBeforeTheEnd) {
  auto boot = StartBoot();
  SampleDriver driver(*boot, kVarGuid);
  EFI_HII_HANDLE h = HiiAddPackages(&kListGuid, driver.Handle, HiiSampleStrings, nullptr);
  ASSERT_NE(h, nullptr);
  UINTN size = 0;
  ASSERT_EQ(gHiiDatabase->ExportPackageLists(gHiiDatabase, h, &size, nullptr),
            EFI_BUFFER_TOO_SMALL);
  std::vector<uint8_t> exported(size);
  ASSERT_EQ(
      gHiiDatabase->ExportPackageLists(
          gHiiDatabase, h, &size, reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER *>(exported.data())),
      EFI_SUCCESS);
  uint8_t guid[16];
  std::memcpy(guid, &kListGuid, 16);
  std::vector<uint8_t> expected = hii_fixture::PackageList(guid);
  // Take the end package off, add the device path package (24-bit length 28, type 0x08, the path
  // bytes), put the end package back and fix the list length.
  expected.resize(expected.size() - 4);
  std::vector<uint8_t> device = {28, 0, 0, EFI_HII_PACKAGE_DEVICE_PATH};
  device.insert(device.end(), driver.Path, driver.Path + sizeof driver.Path);
  expected.insert(expected.end(), device.begin(), device.end());
  expected.insert(expected.end(), {4, 0, 0, EFI_HII_PACKAGE_END});
  const uint32_t length = static_cast<uint32_t>(expected.size());
  std::memcpy(expected.data() + 16, &length, 4);
  EXPECT_EQ(exported, expected);
  HiiRemovePackages(h);
}

TEST(HiiRouting, ConstructedHeaderHasTheLayoutDriversParse) {
  auto boot = StartBoot();
  SampleDriver driver(*boot, kVarGuid);
  EFI_STRING hdr = HiiConstructConfigHdr(&kVarGuid, u"Sample", driver.Handle);
  ASSERT_NE(hdr, nullptr);
  std::u16string s(hdr);
  FreePool(hdr);
  // A driver's parser: more than 43 characters, '&' at 37, GUID digits from 5, name from 43.
  ASSERT_GT(s.size(), 43u);
  EXPECT_EQ(s[37], u'&');
  EXPECT_EQ(s.substr(5, 32), u"2c1b3e5a111122428333444455556666");
  EXPECT_EQ(s.substr(43, 24), u"00530061006d0070006c0065");
  EXPECT_EQ(s.substr(67), u"&PATH=010414002c1b3e5a1111224283334444555566667fff0400");
  emu::hii::ConfigHdr parsed;
  ASSERT_TRUE(emu::hii::ParseConfigHdr(s, parsed));
  EXPECT_EQ(parsed.Name, u"Sample");
  EXPECT_EQ(parsed.Path, std::vector<uint8_t>(driver.Path, driver.Path + 24));
}

TEST(HiiRouting, RequestsReachTheOwnerAndRoundTrip) {
  auto boot = StartBoot();
  SampleDriver driver(*boot, kVarGuid);
  driver.Stores["Sample"] = {1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_NE(HiiAddPackages(&kVarGuid, driver.Handle, HiiSampleStrings, BrowserSampleForms, nullptr),
            nullptr);
  EFI_STRING hdr = HiiConstructConfigHdr(&kVarGuid, u"Sample", driver.Handle);
  std::u16string header(hdr);
  FreePool(hdr);

  // Only the header, as firmware routes it (seen in OVMF): the driver is asked for one block per
  // question of the varstore (offset order, four hex digits), and the answer is followed by the
  // defaults of default stores 0 and 1 (a store without its own default takes the standard one).
  EFI_STRING progress = nullptr;
  EFI_STRING results = nullptr;
  ASSERT_EQ(gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, header.data(), &progress, &results),
            EFI_SUCCESS);
  EXPECT_EQ(progress, header.data() + header.size());
  const std::u16string blocks =
      u"&OFFSET=0000&WIDTH=0001&VALUE=01&OFFSET=0001&WIDTH=0001&VALUE=02"
      u"&OFFSET=0002&WIDTH=0002&VALUE=0403&OFFSET=0004&WIDTH=0001&VALUE=05";
  const std::u16string defaults = u"&OFFSET=0000&WIDTH=0001&VALUE=00&OFFSET=0001&WIDTH=0001"
                                  u"&VALUE=00&OFFSET=0002&WIDTH=0002&VALUE=000a&OFFSET=0004"
                                  u"&WIDTH=0001&VALUE=01";
  EXPECT_EQ(std::u16string(results), header + blocks + u"&" + header + u"&ALTCFG=0000" + defaults +
                                         u"&" + header + u"&ALTCFG=0001" + defaults);
  FreePool(results);
  // The whole varstore asked explicitly; ConfigToBlock of that <ConfigResp> gives the bytes back;
  // BlockSize is the largest index.
  std::u16string whole = header + u"&OFFSET=0&WIDTH=8";
  ASSERT_EQ(gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, whole.data(), &progress, &results),
            EFI_SUCCESS);
  EXPECT_EQ(std::u16string(results), header + u"&OFFSET=0&WIDTH=8&VALUE=0807060504030201");
  uint8_t block[8] = {};
  UINTN size = sizeof block;
  ASSERT_EQ(gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, results, block, &size, &progress),
            EFI_SUCCESS);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(std::vector<uint8_t>(block, block + 8), driver.Stores["Sample"]);
  FreePool(results);

  // OFFSET/WIDTH elements.
  std::u16string request = header + u"&OFFSET=2&WIDTH=2&OFFSET=7&WIDTH=1";
  ASSERT_EQ(
      gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, request.data(), &progress, &results),
      EFI_SUCCESS);
  EXPECT_EQ(std::u16string(results),
            header + u"&OFFSET=2&WIDTH=2&VALUE=0403&OFFSET=7&WIDTH=1&VALUE=08");
  FreePool(results);

  // RouteConfig writes through the owner.
  std::u16string resp = header + u"&OFFSET=0&WIDTH=1&VALUE=aa";
  ASSERT_EQ(gHiiConfigRouting->RouteConfig(gHiiConfigRouting, resp.data(), &progress), EFI_SUCCESS);
  EXPECT_EQ(driver.Stores["Sample"][0], 0xAA);

  // A header nobody owns: EFI_NOT_FOUND with Progress at its start; a failing element: Progress
  // where the owner's parser stopped.
  const EFI_GUID nobody = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  std::u16string stray = emu::hii::BuildConfigHdr(nobody, u"X", {}) + u"&OFFSET=0&WIDTH=1";
  std::u16string multi = request + u"&" + stray;
  results = nullptr;
  EXPECT_EQ(gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, multi.data(), &progress, &results),
            EFI_NOT_FOUND);
  EXPECT_EQ(progress, multi.data() + request.size());
  EXPECT_EQ(results, nullptr);
  std::u16string beyond = header + u"&OFFSET=7&WIDTH=2";
  EXPECT_EQ(gHiiConfigRouting->ExtractConfig(gHiiConfigRouting, beyond.data(), &progress, &results),
            EFI_DEVICE_ERROR);
  EXPECT_EQ(progress, beyond.data() + header.size());

  // ExportConfig asks every varstore of every formset; "State" has no storage in the driver.
  ASSERT_EQ(gHiiConfigRouting->ExportConfig(gHiiConfigRouting, &results), EFI_SUCCESS);
  EXPECT_EQ(std::u16string(results), header + u"&OFFSET=0&WIDTH=8&VALUE=08070605040302aa");
  FreePool(results);
  EXPECT_EQ(boot->LivePoolBytes(), 0u);
}
