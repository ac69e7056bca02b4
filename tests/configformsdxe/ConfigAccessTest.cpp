// ExtractConfig and RouteConfig, reached through the emulator's config routing as the browser
// reaches them, and called directly for their argument checks.
#include "tests/configformsdxe/ConfigFormsFixture.h"

#include "emulator/hii/HiiComponent.h"

#include <cstdio>

namespace configforms::test {
namespace {

using Bytes = std::vector<uint8_t>;

class ConfigAccessCalls : public ConfigFormsTest {
protected:
  EFI_HII_CONFIG_ROUTING_PROTOCOL *Routing() {
    return Protocol<EFI_HII_CONFIG_ROUTING_PROTOCOL>(gEfiHiiConfigRoutingProtocolGuid);
  }

  Bytes PathOf(int row) {
    return emu::hii::HiiService::DevicePathOf(DriverHandle(FormsetHandle(row)));
  }

  // Routes one <ConfigResp> and returns the status.
  EFI_STATUS Route(const std::u16string &config) {
    std::u16string text = config;
    EFI_STRING progress = nullptr;
    return Routing()->RouteConfig(Routing(), text.data(), &progress);
  }

  std::vector<nlohmann::json> FactoryWrites() {
    std::vector<nlohmann::json> out;
    for (const auto &e : boot().Log().Of("call")) {
      if (e.fields.value("member", "") == "FactoryWrite") {
        out.push_back(e.fields);
      }
    }
    return out;
  }
};

TEST_F(ConfigAccessCalls, AHeaderOnlyRequestGivesTheRoutingAnswerWithProgressAtTheEnd) {
  Dispatched();
  std::u16string request = ConfigHdr(gPlatformSetupVariableGuid, u"SetupMemFlags", PathOf(kMain));
  EFI_STRING progress = nullptr;
  EFI_STRING results = nullptr;
  // The driver itself, asked with the header alone, answers the whole variable: the same answer as
  // the routing protocol's BlockToConfig gives for the variable's bytes.
  EFI_HII_CONFIG_ACCESS_PROTOCOL *access = ConfigAccess(kMain);
  ASSERT_NE(access, nullptr);
  ASSERT_EQ(access->ExtractConfig(access, request.data(), &progress, &results), EFI_SUCCESS);
  EXPECT_EQ(progress, request.data() + request.size());
  Bytes data = Var(u"SetupMemFlags");
  EFI_STRING expected = nullptr;
  EFI_STRING p2 = nullptr;
  ASSERT_EQ(
      Routing()->BlockToConfig(Routing(), request.data(), data.data(), data.size(), &expected, &p2),
      EFI_SUCCESS);
  EXPECT_EQ(Narrow(results), Narrow(expected));
  EXPECT_NE(Narrow(results).find("&OFFSET=0&WIDTH="), std::string::npos);
  boot().BootServices()->FreePool(results);
  boot().BootServices()->FreePool(expected);

  // Through the routing protocol the header becomes one block per question of the varstore in
  // the Main formset, and the defaults follow, as firmware routes it (seen in OVMF).
  results = nullptr;
  ASSERT_EQ(Routing()->ExtractConfig(Routing(), request.data(), &progress, &results), EFI_SUCCESS);
  EXPECT_EQ(progress, request.data() + request.size());
  std::string blocks, defaults;
  for (int at : {0, 1, 2, 4}) {
    char line[64];
    std::snprintf(line, sizeof line, "&OFFSET=%04x&WIDTH=0001&VALUE=%02x", at, data.at(at));
    blocks += line;
    std::snprintf(line, sizeof line, "&OFFSET=%04x&WIDTH=0001&VALUE=00", at);
    defaults += line;
  }
  const std::string hdr = Narrow(request.c_str());
  EXPECT_EQ(Narrow(results), hdr + blocks + "&" + hdr + "&ALTCFG=0000" + defaults + "&" + hdr +
                                 "&ALTCFG=0001" + defaults);
  boot().BootServices()->FreePool(results);

  // A varstore the formset declares without a question on it ("FactoryConfig" in Main): the
  // routing answers with the header alone and asks the driver nothing.
  std::u16string factory = ConfigHdr(gFactoryDataVariableGuid, u"FactoryConfig", PathOf(kMain));
  results = nullptr;
  ASSERT_EQ(Routing()->ExtractConfig(Routing(), factory.data(), &progress, &results), EFI_SUCCESS);
  EXPECT_EQ(Narrow(results), Narrow(factory.c_str()));
  boot().BootServices()->FreePool(results);
  FinishBoot();
}

TEST_F(ConfigAccessCalls, ExtractConfigRefusesWhatItCannotAnswer) {
  Dispatched();
  EFI_HII_CONFIG_ACCESS_PROTOCOL *access = ConfigAccess(kMain);
  EFI_STRING progress = nullptr;
  EFI_STRING results = nullptr;
  std::u16string missing =
      ConfigHdr(gPlatformSetupVariableGuid, u"QX_AudioAlert") + u"&OFFSET=0&WIDTH=2";
  std::u16string bad = missing;
  bad[37] = u'x';
  EXPECT_EQ(access->ExtractConfig(access, nullptr, &progress, &results), EFI_NOT_FOUND);
  EXPECT_EQ(access->ExtractConfig(access, missing.data(), nullptr, &results),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(access->ExtractConfig(access, missing.data(), &progress, nullptr),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(access->ExtractConfig(access, bad.data(), &progress, &results), EFI_INVALID_PARAMETER);
  EXPECT_EQ(progress, bad.data());
  EXPECT_EQ(access->ExtractConfig(access, missing.data(), &progress, &results), EFI_NOT_FOUND);
  std::u16string oddName = ConfigHdr(gPlatformSetupVariableGuid, u"A");
  oddName.erase(46, 1); // three hex digits for one unit
  EXPECT_EQ(access->RouteConfig(access, oddName.data(), &progress), EFI_INVALID_PARAMETER);
  EXPECT_EQ(access->RouteConfig(access, nullptr, &progress), EFI_INVALID_PARAMETER);
  EXPECT_EQ(access->RouteConfig(access, missing.data(), nullptr), EFI_INVALID_PARAMETER);
  FinishBoot();
}

TEST_F(ConfigAccessCalls, RouteConfigWritesChangedVarstoresWithTheirAttributes) {
  const std::string setup = emu::GuidToString(gPlatformSetupVariableGuid);
  const std::string factory = emu::GuidToString(gFactoryDataVariableGuid);
  Dispatched({{"variables",
               {{{"name", "QX_SecurityOptions"}, {"guid", setup}, {"data", std::string(32, '0')}},
                {{"name", "FactoryConfigFlags"}, {"guid", factory}, {"data", std::string(52, '0')}},
                {{"name", "BiosDataLock"}, {"guid", setup}, {"attributes", 6}, {"data", "00"}}}}});
  const Bytes path = PathOf(kSecurity);
  auto hdr = [&](const EFI_GUID &g, const std::u16string &n) { return ConfigHdr(g, n, path); };

  struct Case {
    const char *name;
    std::u16string config;
    EFI_STATUS status;
    const char *written; // variable written, or null
    uint32_t attributes;
  } cases[] = {
      {"changed byte, NV store",
       hdr(gPlatformSetupVariableGuid, u"QX_SecurityOptions") + u"&OFFSET=2&WIDTH=1&VALUE=1",
       EFI_SUCCESS, "QX_SecurityOptions", 7},
      {"same bytes again: no write",
       hdr(gPlatformSetupVariableGuid, u"QX_SecurityOptions") + u"&OFFSET=2&WIDTH=1&VALUE=1",
       EFI_SUCCESS, nullptr, 0},
      {"volatile store keeps its attributes",
       hdr(gPlatformSetupVariableGuid, u"BiosDataLock") + u"&OFFSET=0&WIDTH=1&VALUE=1", EFI_SUCCESS,
       "BiosDataLock", 6},
      {"FactoryConfigFlags is never written",
       hdr(gFactoryDataVariableGuid, u"FactoryConfigFlags") + u"&OFFSET=2&WIDTH=1&VALUE=1",
       EFI_SUCCESS, nullptr, 0},
      {"missing variable is not created",
       hdr(gPlatformSetupVariableGuid, u"QX_AudioAlert") + u"&OFFSET=0&WIDTH=1&VALUE=1",
       EFI_NOT_FOUND, nullptr, 0},
      {"beyond the variable",
       hdr(gPlatformSetupVariableGuid, u"QX_SecurityOptions") + u"&OFFSET=10&WIDTH=1&VALUE=1",
       EFI_BUFFER_TOO_SMALL, nullptr, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t from = boot().Log().Events().size();
    EXPECT_EQ(Route(c.config), c.status);
    auto writes = VariableWrites(from);
    if (c.written == nullptr) {
      EXPECT_TRUE(writes.empty()) << writes.size();
    } else {
      ASSERT_EQ(writes.size(), 1u);
      EXPECT_EQ(writes[0]["name"], c.written);
      EXPECT_EQ(writes[0]["attributes"], c.attributes);
      EXPECT_EQ(writes[0]["image"], "ConfigFormsDxe");
    }
  }
  EXPECT_EQ(Var(u"QX_SecurityOptions")[2], 1);
  EXPECT_EQ(Var(u"FactoryConfigFlags", gFactoryDataVariableGuid), Bytes(26, 0));
  EXPECT_FALSE(boot().GetVariable(u"QX_AudioAlert", gPlatformSetupVariableGuid));
  FinishBoot();
}

TEST_F(ConfigAccessCalls, FactoryTextsGoThroughSmm) {
  const std::string factory = emu::GuidToString(gFactoryDataVariableGuid);
  Dispatched({{"variables",
               {{{"name", "FactoryConfig"}, {"guid", factory}, {"data", std::string(1000, '0')}},
                {{"name", "BuildId"}, {"guid", factory}, {"data", std::string(224, '0')}}}}});
  const Bytes path = PathOf(kMain);
  std::size_t from = boot().Log().Events().size();
  // "XY" into FactoryConfig, "Q" into BuildId.
  EXPECT_EQ(Route(ConfigHdr(gFactoryDataVariableGuid, u"FactoryConfig", path) +
                  u"&OFFSET=0&WIDTH=4&VALUE=00590058"),
            EFI_SUCCESS);
  EXPECT_EQ(Route(ConfigHdr(gFactoryDataVariableGuid, u"BuildId", path) +
                  u"&OFFSET=0&WIDTH=2&VALUE=0051"),
            EFI_SUCCESS);
  // A full varstore (WIDTH 0x1F4 = 500 bytes: 250 characters, no room for the NUL): the SMM side
  // refuses it, and the text it saw ends at the varstore's end.
  std::u16string full;
  for (int i = 0; i < 250; ++i) {
    full += u"0041";
  }
  EXPECT_EQ(Route(ConfigHdr(gFactoryDataVariableGuid, u"FactoryConfig", path) +
                  u"&OFFSET=0&WIDTH=1F4&VALUE=" + full),
            EFI_BAD_BUFFER_SIZE);

  EXPECT_TRUE(VariableWrites(from).empty()) << "the module writes no factory variable itself";
  auto writes = FactoryWrites();
  ASSERT_EQ(writes.size(), 3u);
  EXPECT_EQ(writes[0]["kind"], 1);
  EXPECT_EQ(writes[0]["text"], "XY");
  EXPECT_EQ(writes[1]["kind"], 2);
  EXPECT_EQ(writes[1]["text"], "Q");
  EXPECT_EQ(writes[2]["text"], std::string(250, 'A'));
  Bytes config = Var(u"FactoryConfig", gFactoryDataVariableGuid);
  ASSERT_EQ(config.size(), 500u);
  EXPECT_EQ(Bytes(config.begin(), config.begin() + 6), (Bytes{'X', 0, 'Y', 0, 0, 0}));
  EXPECT_EQ(Var(u"BuildId", gFactoryDataVariableGuid)[0], 'Q');
  FinishBoot();
}

// A factory text of an odd size that fills its variable without a zero unit: the padding is a
// whole zero CHAR16, so neither the length scan nor the copy to SMM reads past the buffer (ASan
// reports it if they do), and the text SMM sees ends with the odd byte.
TEST_F(ConfigAccessCalls, OddSizedFactoryTextWithoutANulStaysInItsBuffer) {
  const std::string factory = emu::GuidToString(gFactoryDataVariableGuid);
  Dispatched({{"variables",
               {{{"name", "BuildId"}, {"guid", factory}, {"data", std::string(2 * 111, '4')}}}}});
  const Bytes path = PathOf(kMain);
  EXPECT_EQ(Route(ConfigHdr(gFactoryDataVariableGuid, u"BuildId", path) +
                  u"&OFFSET=0&WIDTH=2&VALUE=0051"),
            EFI_BAD_BUFFER_SIZE); // 56 characters and no room for the NUL: SMM refuses it
  auto writes = FactoryWrites();
  ASSERT_EQ(writes.size(), 1u);
  // "Q", 54 units of 0x4444 (not ASCII: '?' in the log) and the odd byte 0x44 padded: 'D'.
  EXPECT_EQ(writes[0]["text"], "Q" + std::string(54, '?') + "D");
  FinishBoot();
}

} // namespace
} // namespace configforms::test
