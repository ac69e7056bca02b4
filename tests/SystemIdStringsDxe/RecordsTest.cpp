// The identification records, byte for byte, for crafted firmware information and factory data.
#include "tests/SystemIdStringsDxe/RecordsFixture.h"

#include "firmware-tests/include/FwTest/SystemIdSample.h"

#include "emulator/hii/HiiComponent.h"

#include <Platform/Protocol/SystemIdStringsReady.h>
#include <Uefi/Protocol/LoadedImage.h>

#include <sstream>

namespace {

using namespace systemid::test;

// ---- Type 0: BIOS information -------------------------------------------------------------------

TEST_F(RecordsTest, BiosInformationFollowsTheFirmwareInformation) {
  // One row is one boot: the firmware information it reports and the complete type 0 structure
  // expected from it, with the handle zeroed as Added() does.
  struct Case {
    const char *name;
    nlohmann::json firmwareInfo;
    Bytes type0;
    bool versionPcds; // version PCDs and slot 127 set
  };
  // Strings 1 to 3 of every row that keeps the default version block.
  const std::vector<std::string> versioned = {"QX", "Q78 Ver. 01.16.00", "02/10/2025"};
  // The old ROM size byte counts 64 KiB blocks less one: 8 MiB is 128 blocks, so 0x7F, and 16 MiB
  // is 256, so 0xFF. 32 MiB would need 511, so the byte stays at 0xFF and the last two bytes,
  // little-endian MiB, carry 0x0020. Without version data the string numbers for version and date
  // are 0 and the release bytes are ff ff. In the last row major 0x1A3 prints as 419 in the text,
  // while its one-byte field keeps only the low byte a3.
  const Case cases[] = {
      {"32 MiB: the extended size holds it", nlohmann::json::object(),
       Structure("001a0000010200f003ff8099093c00000000030f1000ffff2000", versioned), true},
      {"16 MiB: 0xFF and 16",
       {{"rom-size", 0x1000000}},
       Structure("001a0000010200f003ff8099093c00000000030f1000ffff1000", versioned),
       true},
      {"8 MiB: 0x7F and 8",
       {{"rom-size", 0x800000}},
       Structure("001a0000010200f0037f8099093c00000000030f1000ffff0800", versioned),
       true},
      {"failing call: nothing of it",
       {{"status", "device-error"}},
       Structure("001a0000010000f000008099093c00000000030fffffffff0000", {"QX"}),
       false},
      {"no version block: the size only",
       {{"version", nullptr}},
       Structure("001a0000010000f000ff8099093c00000000030fffffffff2000", {"QX"}),
       false},
      {"other version numbers",
       {{"version",
         {{"family-name", "R11"},
          {"family-version", 2},
          {"major", 0x1A3},
          {"minor", 7},
          {"build", 42},
          {"year", 2024},
          {"month", 12},
          {"day", 3}}}},
       Structure("001a0000010200f003ff8099093c00000000030fa307ffff2000",
                 {"QX", "R11 Ver. 02.419.07", "12/03/2024"}),
       true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Dispatched({{"firmware-info", c.firmwareInfo}});
    // Compared as hex text so that a mismatch shows both structures readably. A missing record
    // gives an empty string.
    EXPECT_EQ(emu::ToHex(RecordOf(0).data(), RecordOf(0).size()),
              emu::ToHex(c.type0.data(), c.type0.size()));
    auto pcds = PcdWrites();
    // The vendor PCD is expected in every row, even when the firmware information call fails.
    // Indexing the map creates a missing entry, which is why the version tokens below are tested
    // with count().
    EXPECT_EQ(pcds[306], "510058000000") << "PcdBiosVendorString: UTF-16 \"QX\" with its NUL";
    // The four version tokens are written together or not at all, so the sum is 4 or 0.
    EXPECT_EQ(pcds.count(319) + pcds.count(320) + pcds.count(347) + pcds.count(305),
              c.versionPcds ? 4u : 0u);
    EXPECT_EQ(Calls("SetInfoString").size(), c.versionPcds ? 1u : 0u);
    FinishBoot();
  }
}

TEST_F(RecordsTest, VersionNumbersGoToThePcdsAndTheBuildNumberToSlot127) {
  Dispatched({{"firmware-info",
               {{"version", {{"family-version", 3}, {"major", 17}, {"minor", 5}, {"build", 7}}}}}});
  auto pcds = PcdWrites();
  EXPECT_EQ(pcds[319], 3);
  EXPECT_EQ(pcds[320], 17);
  // The three numbers are packed one per byte above the minor: 3, 17 and 5 give 0x031105.
  EXPECT_EQ(pcds[347], (3 << 16) | (17 << 8) | 5);
  // The build number is padded to four digits. Four characters and the NUL, at two bytes each,
  // make the 10 bytes.
  EXPECT_EQ(pcds[305], "30003000300037000000") << "UTF-16 \"0007\", 10 bytes";
  auto set = Calls("SetInfoString");
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0]["slot"], 127);
  EXPECT_EQ(set[0]["text"], "0007");
  FinishBoot();

  // Without the string provider neither the slot nor the build-number PCD is written.
  Dispatched({{"system-info-string", {{"install", "absent"}}}});
  // Token 305 depends on the string provider, while the packed version in 347 is written without
  // it.
  EXPECT_EQ(PcdWrites().count(305), 0u);
  EXPECT_EQ(PcdWrites().count(347), 1u);
  FinishBoot();
}

TEST_F(RecordsTest, AFamilyNameWithoutItsNulIsReadWithinItsField) {
  // The sixteen letters leave no room for a NUL, so the reader has to stop at the end of the
  // field. Reading on would put the bytes that follow between "P" and " Ver.".
  Dispatched({{"firmware-info", {{"version", {{"family-name", "ABCDEFGHIJKLMNOP"}}}}}});
  EXPECT_EQ(RecordOf(0), Structure("001a0000010200f003ff8099093c00000000030f1000ffff2000",
                                   {"QX", "ABCDEFGHIJKLMNOP Ver. 01.16.00", "02/10/2025"}));
  FinishBoot();
}

// ---- Type 1: system UUID ------------------------------------------------------------------------

Bytes Uuid(std::initializer_list<uint8_t> head, uint8_t fill) {
  // The head overwrites the start of a filled 16-byte UUID and must not be longer than that.
  // Uuid({0x10, 0x20, 0x30}, 0x44) is 10 20 30 followed by thirteen bytes of 44.
  Bytes b(16, fill);
  std::copy(head.begin(), head.end(), b.begin());
  return b;
}

TEST_F(RecordsTest, AnUnassignedUuidIsGeneratedStoredAndKept) {
  // The UUID keeps its default of sixteen 0xFF bytes, which counts as unassigned. The override
  // seeded below is all 0xFF as well, so neither source supplies one and the module has to
  // generate it.
  Mud mud{u"SN1", u"SKU1", u"Fam", u"CT1", u"Prod"};
  Dispatched({}, [&](emu::Boot &b) {
    PutFactory(b, u"QX_MUD", mud.Build());
    PutFactory(b, u"E83D2AA9", Bytes(16, 0xFF));
  });
  auto generated = Calls("GenerateUniqueId");
  ASSERT_EQ(generated.size(), 1u);
  Bytes id = *emu::FromHex(generated[0]["id"].get<std::string>());
  Bytes type1 = RecordOf(1);
  // Makes sure the iterators up to + 24 stay inside the record.
  ASSERT_GE(type1.size(), 24u);
  // The UUID starts at byte 8, after type, length, the two-byte handle and four string numbers.
  EXPECT_EQ(Bytes(type1.begin() + 8, type1.begin() + 24), id);

  // Stored back: the whole record, NV + BS + RT, with the new UUID at 374..389.
  std::vector<nlohmann::json> writes;
  for (const auto &e : boot().Log().Of("variable")) {
    if (e.fields["name"] == "QX_MUD") {
      writes.push_back(e.fields);
    }
  }
  // One write is expected, the module's own store of the completed record.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0]["attributes"], 7);
  Bytes stored = *emu::FromHex(writes[0]["data"].get<std::string>());
  // The expected data is the seeded record with only the UUID bytes replaced, so the comparison
  // also proves that the texts survive the write.
  Bytes expected = mud.Build();
  std::copy(id.begin(), id.end(), expected.begin() + 374);
  EXPECT_EQ(stored, expected);
  FinishBoot();

  // The next boot uses the stored one and generates nothing.
  Dispatched();
  // Nothing is seeded this time. "QX_MUD" comes from the state directory that the first boot left
  // behind.
  EXPECT_TRUE(Calls("GenerateUniqueId").empty());
  type1 = RecordOf(1);
  EXPECT_EQ(Bytes(type1.begin() + 8, type1.begin() + 24), id);
  FinishBoot();
}

TEST_F(RecordsTest, TheOverrideWinsWhenAnyOfItsBytesIsSet) {
  struct Case {
    const char *name;
    std::optional<Bytes> mudUuid; // nullopt: no "QX_MUD"
    std::optional<Bytes> override;
    Bytes expected;
    // False in every row here: either "QX_MUD" already has an assigned UUID or there is no
    // "QX_MUD" at all.
    bool generates;
  };
  const Bytes assigned = Uuid({0x10, 0x20, 0x30}, 0x44);
  // A single byte other than 0xFF, here the fourth, is enough to make the override count as set.
  const Bytes oneByte = Uuid({0xFF, 0xFF, 0xFF, 0x01}, 0xFF);
  // The override is used only if "QX_MUD" exists, the variable has at least 16 bytes and one of
  // the first 16 differs from 0xFF. The 15-byte row is ignored although none of its bytes is 0xFF.
  const Case cases[] = {
      {"one byte not 0xFF: the override", assigned, oneByte, oneByte, false},
      {"all 0xFF: the factory UUID", assigned, Bytes(16, 0xFF), assigned, false},
      {"shorter than 16 bytes: ignored", assigned, Bytes(15, 0x01), assigned, false},
      {"longer: its first 16 bytes", assigned, Uuid({0x01}, 0x02), Uuid({0x01}, 0x02), false},
      {"no QX_MUD: zero even with an override", std::nullopt, oneByte, Bytes(16, 0), false},
      {"no QX_MUD, no override: zero", std::nullopt, std::nullopt, Bytes(16, 0), false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Dispatched({}, [&](emu::Boot &b) {
      if (c.mudUuid) {
        Mud mud;
        mud.uuid = *c.mudUuid;
        PutFactory(b, u"QX_MUD", mud.Build());
      }
      if (c.override) {
        Bytes o = *c.override;
        // The row is picked by the start of its name, so renaming it would drop the padding and
        // turn it into a plain 16-byte case. The four bytes of 0xEE must not reach the record.
        if (std::string(c.name).rfind("longer", 0) == 0) {
          o.resize(20, 0xEE);
        }
        PutFactory(b, u"E83D2AA9", o);
      }
    });
    Bytes type1 = RecordOf(1);
    ASSERT_GE(type1.size(), 24u);
    EXPECT_EQ(Bytes(type1.begin() + 8, type1.begin() + 24), c.expected);
    EXPECT_EQ(Calls("GenerateUniqueId").empty(), !c.generates);
    FinishBoot();
    // Variables outlive a boot. Without this the rows that seed no "QX_MUD" or no override would
    // find those of the row before.
    std::filesystem::remove_all(stateDir / "variables.json");
  }
}

// ---- Types 1, 2, 3, 11: factory texts -----------------------------------------------------------

TEST_F(RecordsTest, FactoryTextsBecomeTheStringsOfTheRecords) {
  // One row is the factory data of one boot and the strings expected in four records. An absent
  // variable and an empty text are separate inputs that have to give the same strings.
  struct Case {
    const char *name;
    std::optional<Mud> mud;
    uint16_t productId;
    std::optional<std::u16string> assetTag; // nullopt: no "QX_TAGS"
    std::optional<Bytes> factoryConfig;     // nullopt: no "FactoryConfig"
    std::vector<std::string> type1, type2, type3, type11;
  };
  // Builds a zero-filled variable of exactly `size` bytes. The text ends in a NUL only if room is
  // left, and PutText throws if it does not fit.
  auto text = [](std::u16string t, std::size_t size) {
    Bytes b(size, 0);
    PutText(b, 0, t);
    return b;
  };
  const std::u16string fifteen = u"ABCDEFGHIJKLMNO"; // fills the CT number field, no NUL
  // An empty text becomes a single space, because an empty string would be a lone NUL and end the
  // string set early, leaving later string numbers without a string. A character above 0xFF
  // becomes "?", so U+0100, whose low byte is 0, does not cut "A?B" short, while U+00E9 stays the
  // one byte e9. The product id prints as four lower-case hex digits, 0x2A as "002a".
  const Case cases[] = {
      {"a whole set, product id 0x2A",
       Mud{u"5CG1", u"SKU-9", u"Fam 1", u"CT-77", u"Notebook X"},
       0x2A,
       u"ASSET-1",
       text(u"3D3K", 500),
       {"QX", "Notebook X", "SBKPF", "5CG1", "SKU-9", "Fam 1"},
       {"QX", "002a", " ", "CT-77", " ", " "},
       {"QX", " ", "5CG1", "ASSET-1"},
       {"FBYTE#3D3K;", "BUILDID#;", "EDK2_1", "Buff=2"}},
      {"empty fields and nothing else",
       Mud{},
       0,
       std::nullopt,
       std::nullopt,
       {"QX", " ", "SBKPF", " ", " ", " "},
       {"QX", " ", " ", " ", " ", " "},
       {"QX", " ", " ", " "},
       {"FBYTE#;", "BUILDID#;", "EDK2_1", "Buff=2"}},
      {"no QX_MUD at all",
       std::nullopt,
       0xBEEF,
       u"",
       text(u"", 500),
       {"QX", " ", "SBKPF", " ", " ", " "},
       {"QX", "beef", " ", " ", " ", " "},
       {"QX", " ", " ", " "},
       {"FBYTE#;", "BUILDID#;", "EDK2_1", "Buff=2"}},
      {"a character whose low byte is 0, a field without NUL, a text up to the variable's end",
       Mud{u"A\u0100B", u"\u00e9t\u00e9", u"F", fifteen, u"ZZ"},
       1,
       u"T\u4e00",
       text(u"12345", 10), // five characters and no NUL: the text ends with the data
       {"QX", "ZZ", "SBKPF", "A?B", "\xe9t\xe9", "F"},
       {"QX", "0001", " ", "ABCDEFGHIJKLMNO", " ", " "},
       {"QX", " ", "A?B", "T?"},
       {"FBYTE#12345;", "BUILDID#;", "EDK2_1", "Buff=2"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json scenario = {{"pcd", {{{"token", 274}, {"value", c.productId}}}}};
    Dispatched(scenario, [&](emu::Boot &b) {
      if (c.mud) {
        PutFactory(b, u"QX_MUD", c.mud->Build());
      }
      if (c.assetTag) {
        Bytes tags(sizeof(QX_TAGS_RECORD), 0);
        PutText(tags, 0, *c.assetTag);
        // A neighbouring field with a text of its own: "OWNER" appears in none of the expected
        // strings, so only the asset tag may be read.
        PutText(tags, offsetof(QX_TAGS_RECORD, OwnershipTag), u"OWNER");
        b.PutVariable(u"QX_TAGS", gPlatformSetupVariableGuid, {7, tags});
      }
      if (c.factoryConfig) {
        PutFactory(b, u"FactoryConfig", *c.factoryConfig);
      }
    });
    // The UUID is the generated one (pinned by the UUID tests); the rest is the table's.
    Bytes type1 = RecordOf(1);
    ASSERT_GE(type1.size(), 24u);
    // Taken from the record itself and put into the expected bytes, so the comparison below holds
    // for whatever UUID the row produced.
    std::string uuid = emu::ToHex(type1.data() + 8, 16);
    // Length 0x1b is 27: a 4-byte header, string numbers 1 to 4, the UUID and three closing bytes,
    // of which the last two are string numbers 5 and 6 for SKU and family.
    EXPECT_EQ(type1, Structure("011b000001020304" + uuid + "060506", c.type1));
    EXPECT_EQ(RecordOf(2), Structure("021100000102030405010600000a000000", c.type2));
    EXPECT_EQ(RecordOf(3), Structure("031800000101020304030303030000000000000000000000", c.type3));
    // The whole formatted area is the header and the number of strings, 4.
    EXPECT_EQ(RecordOf(11), Structure("0b05000004", c.type11));
    FinishBoot();
    std::filesystem::remove_all(stateDir / "variables.json");
  }
}

// ---- Type 13: BIOS language ---------------------------------------------------------------------

TEST_F(RecordsTest, TheCurrentLanguageIsTheProtocolsIndexPlusOne) {
  struct Case {
    nlohmann::json section;
    uint8_t current;
  };
  // The protocol's index counts from 0 and SMBIOS strings from 1, so index 4 gives 5 and 14 gives
  // 15. An index out of range, a failing call or a missing protocol leaves the first language
  // selected.
  const Case cases[] = {
      {nlohmann::json::object(), 1},
      {{{"index", 4}}, 5},
      {{{"index", 14}}, 15},
      {{{"index", 15}}, 1}, // beyond the 15 languages: the first stays
      {{{"index", 255}}, 1},
      {{{"index", 3}, {"status", "device-error"}}, 1},
      {{{"install", "absent"}}, 1},
  };
  // The order matters, since the current language is a position in this list. It differs from the
  // order of the module's string package, so the two lists cannot be swapped.
  const std::vector<std::string> languages = {"enUS", "deDE", "esES", "itIT", "frFR",
                                              "jaJP", "ptPT", "daDK", "svSE", "nlBE",
                                              "noNO", "fiFI", "zhCN", "zhTW", "ruRU"};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.section.dump());
    Dispatched({{"bios-language", c.section}});
    char current[3];
    std::snprintf(current, sizeof current, "%02x", c.current);
    // Length 0x16 is 22: the header, the count 0x0f, the flags byte 01, fifteen zero bytes (the
    // thirty digits) and the current language.
    EXPECT_EQ(RecordOf(13),
              Structure(std::string("0d1600000f01") + std::string(30, '0') + current, languages));
    FinishBoot();
  }
}

// ---- The run as a whole -------------------------------------------------------------------------

TEST_F(RecordsTest, SixRecordsInTableOrderFromTheImageThenTheMarker) {
  emu::Boot &b = Dispatched();
  const emu::smbios::Store *store = emu::smbios::StoreOf(b);
  ASSERT_NE(store, nullptr);
  auto images = b.HandlesWith(gEfiLoadedImageProtocolGuid);
  // The module is the only loaded image, so its handle tells its own records apart from those of
  // the platform in the store.
  ASSERT_EQ(images.size(), 1u);
  std::vector<int> types;
  std::vector<uint16_t> handles;
  for (const auto &s : store->Structures()) {
    if (s.producer == images[0]) {
      types.push_back(s.type);
      handles.push_back(s.handle);
    }
  }
  EXPECT_EQ(types, (std::vector<int>{0, 1, 2, 3, 11, 13}));
  for (std::size_t i = 1; i < handles.size(); ++i) {
    EXPECT_NE(handles[i], handles[i - 1]) << "each record gets a handle of its own";
  }

  // The marker comes after the last record, on a handle of its own with no interface.
  const auto &events = b.Log().Events();
  // Both start at 0, so a marker that was never logged fails the comparison below. `lastRecord`
  // ends on the last SMBIOS event the module caused.
  std::size_t lastRecord = 0, marker = 0;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].event == "smbios" &&
        events[i].fields.value("image", "") == "SystemIdStringsDxe") {
      lastRecord = i;
    }
    if (events[i].event == "protocol" &&
        events[i].fields["guid"] == emu::GuidToString(gSystemIdStringsReadyProtocolGuid)) {
      marker = i;
    }
  }
  EXPECT_GT(marker, lastRecord);
  // The null interface alone would also fit a protocol that was never installed, so the handle
  // count on the next line shows that the marker is there.
  EXPECT_EQ(b.LocateProtocol(gSystemIdStringsReadyProtocolGuid), nullptr);
  EXPECT_EQ(b.HandlesWith(gSystemIdStringsReadyProtocolGuid).size(), 1u);
  FinishBoot();
}

// The module's own strings: one package list without a device handle, 15 languages in the
// platform's order, each naming itself in string 1 and carrying "QX" as string 2.
TEST_F(RecordsTest, TheStringPackageHasFifteenLanguagesWithTheManufacturerAsString2) {
  Dispatched();
  const std::string guid = "67FA951E-4FA2-9F4E-A658-4DBD954AC22E";
  std::vector<nlohmann::json> added;
  for (const auto &e : boot().Log().Of("hii")) {
    if (e.fields["guid"] == guid) {
      added.push_back(e.fields);
    }
  }
  // The log also holds the package lists of others, so the events are filtered by this list's GUID
  // before they are counted.
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]["action"], "add");
  EXPECT_EQ(added[0]["packages"].size(), 15u);
  EXPECT_FALSE(added[0].contains("driver")) << "no device handle";

  auto &db = emu::hii::HiiService::Current().Db();
  EFI_HII_HANDLE handle = nullptr;
  // The log gives no handle, so it is looked up in the database by the same GUID.
  for (const auto &list : db.Lists()) {
    if (emu::GuidToString(list->Guid) == guid) {
      handle = list->Handle;
    }
  }
  std::string languages;
  ASSERT_EQ(db.Languages(handle, languages), EFI_SUCCESS);
  // The order of the package list. The type 13 record has its own order and its own spelling of
  // the codes, such as daDK for da-DA.
  EXPECT_EQ(languages, "en-US;da-DA;de-DE;es-ES;fi-FI;fr-FR;it-IT;ja-JA;nl-BE;no-NO;pt-PT;sv-SV;"
                       "zh-CN;zh-TW;ru-RU");
  std::istringstream list(languages);
  // Splits the list at the semicolons and checks both strings in each of the fifteen languages.
  for (std::string language; std::getline(list, language, ';');) {
    std::u16string name, manufacturer;
    EXPECT_EQ(db.GetString(handle, language, 1, name), EFI_SUCCESS) << language;
    EXPECT_FALSE(name.empty()) << language;
    EXPECT_EQ(db.GetString(handle, language, 2, manufacturer), EFI_SUCCESS) << language;
    EXPECT_EQ(manufacturer, u"QX") << language;
  }
  FinishBoot();
}

TEST_F(RecordsTest, WithoutTheSmbiosProtocolNothingIsAddedAndTheMarkerStillComes) {
  std::vector<std::string> components;
  for (const auto &name : AllComponents()) {
    // Both components go: with only the protocol's users left, the log must hold no SMBIOS event
    // from anyone.
    if (name != "smbios" && name != "platform-smbios") {
      components.push_back(name);
    }
  }
  emu::Boot &b = Dispatched({}, {}, components);
  EXPECT_TRUE(b.Log().Of("smbios").empty());
  EXPECT_EQ(b.HandlesWith(gSystemIdStringsReadyProtocolGuid).size(), 1u);
  FinishBoot(); // and every string list was released: the pool is clean
}

// The inputs of the in-firmware check (firmware-tests/include/FwTest/SystemIdSample.h) give the
// emulator the very records that check finds in OVMF's table.
TEST_F(RecordsTest, TheFirmwareSampleGivesTheRecordsTheInFirmwareCheckExpects) {
  nlohmann::json scenario = {{"bios-language", {{"index", FW_TEST_SYSID_LANGUAGE_INDEX}}},
                             {"pcd", {{{"token", 274}, {"value", FW_TEST_SYSID_PRODUCT_ID}}}}};
  Dispatched(scenario, [](emu::Boot &b) {
    // Aggregate initialisation follows the field order of Mud: serial, sku, family, ct, product.
    Mud mud{FW_TEST_SYSID_SERIAL, FW_TEST_SYSID_SKU, FW_TEST_SYSID_FAMILY, FW_TEST_SYSID_CT,
            FW_TEST_SYSID_PRODUCT};
    // Build() copies the whole vector into the 16-byte field, so the sample array must hold
    // exactly 16 bytes.
    mud.uuid.assign(std::begin(kFwTestSysIdUuid), std::end(kFwTestSysIdUuid));
    PutFactory(b, u"QX_MUD", mud.Build());
    Bytes tags(sizeof(QX_TAGS_RECORD), 0), config(FACTORY_CONFIG_SIZE, 0), build(BUILD_ID_SIZE, 0);
    PutText(tags, 0, FW_TEST_SYSID_ASSET_TAG);
    PutText(config, 0, FW_TEST_SYSID_FACTORY_CONFIG);
    PutText(build, 0, FW_TEST_SYSID_BUILD_ID);
    b.PutVariable(u"QX_TAGS", gPlatformSetupVariableGuid, {7, tags});
    PutFactory(b, u"FactoryConfig", config);
    PutFactory(b, u"BuildId", build);
    // An override of only 0xFF bytes counts as unset, so the sample's UUID stands.
    PutFactory(b, u"E83D2AA9", Bytes(16, 0xFF));
  });
  auto added = Added();
  // Has to be fatal, as the loop below indexes the expected records by the number of added ones.
  ASSERT_EQ(added.size(), std::size(kFwTestSysIdRecords));
  for (std::size_t i = 0; i < added.size(); ++i) {
    EXPECT_EQ(emu::ToHex(added[i].data(), added[i].size()), kFwTestSysIdRecords[i]) << i;
  }
  FinishBoot();
}

// With the pool running dry from the first allocation on, every string that cannot be made ends
// its record's list early (or the record is left out), nothing leaks, nothing is freed twice, and
// the marker still comes.
TEST_F(RecordsTest, AnExhaustedPoolShortensRecordsAndLeaksNothing) {
  // Each count moves the point at which allocations begin to succeed, so the shortage ends at a
  // different step of the run.
  for (int failing : {1, 2, 4, 8, 16, 32, 1000}) {
    SCOPED_TRACE("first " + std::to_string(failing) + " allocations fail");
    nlohmann::json scenario = {
        {"faults",
         {{{"service", "AllocatePool"}, {"status", "EFI_OUT_OF_RESOURCES"}, {"count", failing}}}}};
    emu::Boot &b = Dispatched(scenario, [](emu::Boot &boot) {
      Mud mud{u"SN", u"SKU", u"F", u"CT", u"P"};
      PutFactory(boot, u"QX_MUD", mud.Build());
    });
    // Proves that the fault was really hit. Otherwise the row would pass without testing anything.
    EXPECT_FALSE(b.Log().Of("fault").empty());
    for (const auto &record : Added()) {
      // Byte 1 is the length of the formatted area, and even a record without strings ends in two
      // NULs. A type 0 record therefore needs at least 26 + 2 = 28 bytes.
      EXPECT_GE(record.size(), record[1] + 2u) << "a whole structure";
    }
    EXPECT_EQ(b.HandlesWith(gSystemIdStringsReadyProtocolGuid).size(), 1u);
    FinishBoot(); // a clean pool
    // Each count starts from the seeded variables alone, without what the previous boot stored.
    std::filesystem::remove_all(stateDir / "variables.json");
  }
}

} // namespace
