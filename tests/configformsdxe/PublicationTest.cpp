// What the driver publishes at load: the four formsets with their device paths and configuration
// access, the strings-only list, the two protocols, "PlatformSupport" and the state records.
#include "tests/configformsdxe/ConfigFormsFixture.h"

#include "emulator/hii/HiiComponent.h"

#include <cstring>

namespace configforms::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Walks the driver's package lists in publication order and ties each formset's list to its driver
// handle, device path and config access. The strings-only list is checked after the loop, because
// it has no driver handle to follow.
TEST_F(ConfigFormsTest, EveryFormsetIsPublishedWithItsDevicePathAndConfigAccess) {
  Dispatched();
  // Package lists in the order of the formset table, then the strings-only list without a
  // driver handle.
  auto hii = boot().Log().Of("hii");
  // Fatal on a mismatch, because the checks below index rows 0 to 4 directly.
  ASSERT_EQ(hii.size(), 5u);
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(hii[row].fields["guid"], emu::GuidToString(kFormsets[row]));
    // Fifteen string packages and one forms package. The strings-only list below has the same
    // fifteen without the forms.
    EXPECT_EQ(hii[row].fields["packages"], nlohmann::json::parse(R"(["strings", "strings",
      "strings", "strings", "strings", "strings", "strings", "strings", "strings", "strings",
      "strings", "strings", "strings", "strings", "strings", "forms"])"));

    EFI_HII_HANDLE handle = FormsetHandle(row);
    ASSERT_NE(handle, nullptr);
    EFI_HANDLE driver = DriverHandle(handle);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(hii[row].fields["driver"], boot().HandleId(driver));

    void *path = nullptr;
    ASSERT_EQ(boot().BootServices()->HandleProtocol(driver, &gEfiDevicePathProtocolGuid, &path),
              EFI_SUCCESS);
    // A hardware vendor node: type 0x01, subtype 0x04, then the length 0x0014 in little-endian
    // order, that is 4 header bytes plus the 16 of the formset GUID. The end node 7F FF 04 00
    // brings the whole path to 24 bytes, which is why 24 are compared.
    Bytes expected = {0x01, 0x04, 0x14, 0x00};
    const auto *g = reinterpret_cast<const uint8_t *>(&kFormsets[row]);
    expected.insert(expected.end(), g, g + 16);
    expected.insert(expected.end(), {0x7F, 0xFF, 0x04, 0x00});
    EXPECT_EQ(Bytes(static_cast<uint8_t *>(path), static_cast<uint8_t *>(path) + 24), expected);

    EFI_HII_CONFIG_ACCESS_PROTOCOL *access = ConfigAccess(row);
    ASSERT_NE(access, nullptr);
    EXPECT_NE(access->ExtractConfig, nullptr);
    EXPECT_EQ(access->Callback, ConfigAccess(0)->Callback) << "one implementation for all four";
  }
  EXPECT_EQ(hii[4].fields["guid"], emu::GuidToString(kMessageStrings));
  EXPECT_FALSE(hii[4].fields.contains("driver"));
  EXPECT_EQ(hii[4].fields["packages"].size(), 15u);

  // The strings-only GUID names a list that is registered but is no formset, so the lookup has to
  // give null for it, just as it does for a null GUID pointer.
  EFI_GUID unknown = kMessageStrings;
  auto *p = Protocol<CONFIG_FORMS_HII_HANDLE_PROTOCOL>(gConfigFormsHiiHandleProtocolGuid);
  EXPECT_EQ(p->GetFormsetHiiHandle(&unknown), nullptr);
  EXPECT_EQ(p->GetFormsetHiiHandle(nullptr), nullptr);
  FinishBoot();
}

// Forces a failure at the third formset and checks what survives it: the lists published before
// it, the strings-only list and the state records stay, while the entry point reports an error and
// later formsets are skipped.
TEST_F(ConfigFormsTest, AFormsetThatCannotBePublishedStopsTheLoopButNotTheRest) {
  // Another driver already owns the Security formset's device path: its installation is refused.
  static uint8_t taken[24] = {0x01, 0x04, 0x14, 0x00};
  std::memcpy(taken + 4, &kFormsets[kSecurity], 16);
  std::memcpy(taken + 20, "\x7F\xFF\x04\x00", 4);
  // Byte 24 of the capability record is the source of PlatformSupport byte 32. Setting just that
  // byte to 1 makes the End-of-DXE copy visible: had the step run, byte 32 would read 1 instead of
  // 0.
  nlohmann::json record = nlohmann::json::array();
  for (int i = 0; i < 32; ++i) {
    record.push_back(i == 24 ? 1 : 0);
  }
  emu::BootOptions o = Options({"ConfigFormsDxe"}, AllComponents());
  o.scenario = {{"platform-capability", {{"record", record}}}};
  emu::Boot &b = StartBoot(std::move(o));
  // The conflicting path has to be in place after the early components but before dispatch, since
  // the driver installs its own paths during dispatch.
  b.RunUntil(emu::Phase::EarlyComponents);
  b.InstallProtocol(gEfiDevicePathProtocolGuid, taken);
  b.RunUntil(emu::Phase::Dispatch);

  auto start = b.Log().Of("image");
  ASSERT_FALSE(start.empty());
  EXPECT_NE(start.back().fields.value("status", ""), "0x0") << start.back().fields.dump();
  // UEFI Drivers and Advanced, then the strings-only list; Security and Main are not published.
  auto hii = b.Log().Of("hii");
  ASSERT_EQ(hii.size(), 3u);
  EXPECT_EQ(hii[1].fields["guid"], emu::GuidToString(kFormsets[kAdvanced]));
  EXPECT_EQ(hii[2].fields["guid"], emu::GuidToString(kMessageStrings));
  EXPECT_EQ(FormsetHandle(kSecurity), nullptr);
  EXPECT_NE(FormsetHandle(kAdvanced), nullptr);
  // The record has its full 10 bytes although publication failed, so the state records do not
  // depend on all formsets being there.
  EXPECT_EQ(Var(u"SecurityMemFlags").size(), 10u);
  // The End-of-DXE step was never armed: byte 32 keeps its entry value.
  b.RunUntil(emu::Phase::EndOfDxe);
  EXPECT_EQ(Var(u"PlatformSupport")[32], 0);
  FinishBoot();
}

// Checks the slot lookup over its three outcomes: a slot with a string, a slot in range without
// one, and a number out of range.
TEST_F(ConfigFormsTest, StringSlotsResolveToTheirFormsetsPackageList) {
  Dispatched();
  auto *p = Protocol<CONFIG_FORMS_STRING_SLOT_PROTOCOL>(gConfigFormsStringSlotProtocolGuid);
  ASSERT_NE(p, nullptr);
  EFI_HII_HANDLE messages = nullptr;
  // The strings-only list cannot be reached through the formset lookup, so its handle is found by
  // comparing GUIDs in the HII database.
  for (const auto &list : emu::hii::HiiService::Current().Db().Lists()) {
    if (std::memcmp(&list->Guid, &kMessageStrings, sizeof(EFI_GUID)) == 0) {
      messages = list->Handle;
    }
  }
  ASSERT_NE(messages, nullptr);
  // Slot 0 is a valid slot, not a null value. Slot 128 is still in range but has no string, and
  // 129 is already refused as a parameter; the largest UINT32 shows that a huge index is refused
  // in the same way.
  struct Case {
    UINT32 slot;
    EFI_STATUS status;
    EFI_HII_HANDLE handle;
    EFI_STRING_ID id;
  } cases[] = {
      {1, EFI_SUCCESS, FormsetHandle(kMain), 1021},
      {106, EFI_SUCCESS, FormsetHandle(kSecurity), 1260},
      {0, EFI_SUCCESS, FormsetHandle(kSecurity), 1332},
      {85, EFI_SUCCESS, FormsetHandle(kAdvanced), 849},
      {121, EFI_SUCCESS, FormsetHandle(kMain), 1163},
      {23, EFI_SUCCESS, messages, 790}, // no formset: the strings-only list
      {122, EFI_NOT_FOUND, nullptr, 0},
      {128, EFI_NOT_FOUND, nullptr, 0},
      {129, EFI_INVALID_PARAMETER, nullptr, 0},
      {0xFFFFFFFF, EFI_INVALID_PARAMETER, nullptr, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.slot);
    // Reset for each row, so a failing lookup is also shown to leave no stale handle or string id
    // behind.
    EFI_HII_HANDLE handle = nullptr;
    EFI_STRING_ID id = 0;
    EXPECT_EQ(p->GetStringSlot(c.slot, &handle, &id), c.status);
    EXPECT_EQ(handle, c.handle);
    EXPECT_EQ(id, c.id);
  }
  EFI_STRING_ID id = 0;
  EXPECT_EQ(p->GetStringSlot(1, nullptr, &id), EFI_INVALID_PARAMETER);
  FinishBoot();
}

// Compares the whole variable with an image built by hand, first after dispatch and again after
// End of DXE, so bytes that have no source are checked to be zero as well.
TEST_F(ConfigFormsTest, PlatformSupportMapsTheCapabilityRecordAndTheJumperAnswer) {
  // Record byte i holds 0x40 + i, so every image byte names its source.
  nlohmann::json record = nlohmann::json::array();
  for (int i = 0; i < 32; ++i) {
    record.push_back(0x40 + i);
  }
  Dispatched(
      {{"platform-capability", {{"record", record}}}, {"smm-setup", {{"jumper-item", true}}}});
  Bytes image(39, 0);
  // Pairs of image offset and record offset: {0, 6} puts record byte 6, value 0x46, into image
  // byte 0. Image bytes 2 to 6, 10 and 13 have no source and stay zero.
  const int map[][2] = {{0, 6},   {1, 7},   {7, 8},   {8, 0},   {9, 1},   {11, 2},  {12, 3},
                        {14, 4},  {15, 5},  {28, 20}, {29, 21}, {30, 22}, {31, 23}, {33, 25},
                        {34, 26}, {35, 27}, {36, 29}, {37, 30}, {38, 31}};
  for (auto [to, from] : map) {
    image[to] = uint8_t(0x40 + from);
  }
  // Image bytes 16 to 26 take record bytes 9 to 19 in one run: byte 16 becomes 0x49 and byte 26
  // becomes 0x53.
  for (int i = 16; i <= 26; ++i) {
    image[i] = uint8_t(0x40 + i - 7);
  }
  image[27] = 1; // SMM_FLAG_QUERY request 0
  EXPECT_EQ(Var(u"PlatformSupport"), image) << "byte 32 waits for End of DXE";
  // Attributes 6 are boot-service and runtime access without the non-volatile bit, so the variable
  // has to be built again on each boot.
  EXPECT_EQ(boot().GetVariable(u"PlatformSupport", gPlatformSetupVariableGuid)->attributes, 6u);

  boot().RunUntil(emu::Phase::EndOfDxe);
  // Record byte 24, value 0x58, is the one byte that arrives late. The rest of the image must be
  // unchanged by that second write.
  image[32] = 0x40 + 24;
  EXPECT_EQ(Var(u"PlatformSupport"), image);
  FinishBoot();
}

// A missing capability protocol and one that returns an error must look the same: a full 39-byte
// variable of zeros, which End of DXE leaves alone.
TEST_F(ConfigFormsTest, PlatformSupportIsAllZeroWithoutACapabilityRecord) {
  for (nlohmann::json capability :
       {nlohmann::json{{"install", "absent"}}, nlohmann::json{{"status", "device-error"}}}) {
    SCOPED_TRACE(capability.dump());
    Dispatched({{"platform-capability", capability}});
    EXPECT_EQ(Var(u"PlatformSupport"), Bytes(39, 0));
    EXPECT_TRUE(boot().Log().Of("smm").empty()) << "no jumper query without a record";
    boot().RunUntil(emu::Phase::EndOfDxe);
    EXPECT_EQ(Var(u"PlatformSupport"), Bytes(39, 0));
    FinishBoot();
  }
}

// Boots once per case and compares the three state records byte for byte. Byte 3 of SetupMemFlags
// follows the storage mode and byte 7 of SecurityMemFlags follows the admin credential; byte 9 is
// 1 in every case.
TEST_F(ConfigFormsTest, StateRecordsAtLoad) {
  struct Case {
    const char *name;
    nlohmann::json scenario;
    Bytes setupMem;
    Bytes securityMem;
  } cases[] = {
      {"defaults",
       {{"admin-credential", {{"provisioned", false}}}},
       {0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"RAID storage mode, provisioned",
       {{"variables",
         {{{"name", "HddOptions"},
           {"guid", emu::GuidToString(gPlatformSetupVariableGuid)},
           {"data", "0200"}}}},
        {"admin-credential", {{"provisioned", true}}}},
       {0, 0, 0, 1, 0},
       {0, 0, 0, 0, 0, 0, 0, 1, 0, 1}},
      {"AHCI storage mode",
       {{"variables",
         {{{"name", "HddOptions"},
           {"guid", emu::GuidToString(gPlatformSetupVariableGuid)},
           {"data", "0100"}}}},
        {"admin-credential", {{"provisioned", false}}}},
       {0, 0, 0, 0, 0},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Dispatched(c.scenario);
    EXPECT_EQ(Var(u"SetupMiscMemFlags"), Bytes(6, 0));
    EXPECT_EQ(Var(u"SetupMemFlags"), c.setupMem);
    EXPECT_EQ(Var(u"SecurityMemFlags"), c.securityMem);
    for (auto name : {u"SetupMiscMemFlags", u"SetupMemFlags", u"SecurityMemFlags"}) {
      EXPECT_EQ(boot().GetVariable(name, gPlatformSetupVariableGuid)->attributes, 6u);
    }
    FinishBoot();
  }
}

// Covers the three starting points of a display record: readable, too large for its buffer, and
// absent. The last two both end as zeros of the record's own size.
TEST_F(ConfigFormsTest, DisplayRecordsAreCreatedOnlyWhenTheyCannotBeRead) {
  const std::string setup = emu::GuidToString(gPlatformSetupVariableGuid);
  Dispatched({{"variables",
               {// readable: kept as it is
                {{"name", "PwDisplay"}, {"guid", setup}, {"attributes", 6}, {"data", "0101"}},
                // larger than its record: cannot be read into 2 bytes, written afresh
                {{"name", "MudAndSysIdsDisplay"},
                 {"guid", setup},
                 {"attributes", 6},
                 {"data", "010101"}}}}});
  EXPECT_EQ(Var(u"PwDisplay"), (Bytes{1, 1}));
  EXPECT_EQ(Var(u"MudAndSysIdsDisplay"), (Bytes{0, 0}));
  EXPECT_EQ(Var(u"RestoreApplyDisplay"), Bytes(4, 0));
  EXPECT_EQ(Var(u"SecurePlatformManagementDisplay"), Bytes(3, 0));
  // The value alone would not reveal a rewrite with the same bytes, so the write log is searched
  // too.
  for (const auto &w : VariableWrites()) {
    EXPECT_NE(w["name"], "PwDisplay");
  }
  FinishBoot();
}

} // namespace
} // namespace configforms::test
