// GLENVAULT_POLICY_STORE_PROTOCOL as another module calls it: bad arguments are refused before any
// message, the message is 40 bytes with its preset status and is scrubbed afterwards, a read
// changes *Value only on success, and the channel's own failures come back as they are.  A
// driver without its string package still publishes the store but applies and shows nothing.
#include "tests/emulator/BootFixture.h"

#include "emulator/services/Smm.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/GlenvaultPolicyStore.h>
#include <Platform/SmmMessages.h>

#include <algorithm>
#include <cstring>

namespace emu::test {
namespace {

class PolicyStore : public BootFixture {
protected:
  GLENVAULT_POLICY_STORE_PROTOCOL *Dispatched(nlohmann::json scenario = nlohmann::json::object(),
                                              std::vector<std::string> components = {}) {
    BootOptions o = Options({"PolicyChangeDxe"}, components.empty() ? AllComponents() : components);
    o.scenario = std::move(scenario);
    Boot &b = StartBoot(std::move(o));
    b.RunUntil(Phase::Dispatch);
    return static_cast<GLENVAULT_POLICY_STORE_PROTOCOL *>(
        b.LocateProtocol(gGlenvaultPolicyStoreProtocolGuid));
  }
  std::size_t SmmEvents() { return boot().Log().Of("smm").size(); }
  // The caller's own record, as the setup side passes it.
  UINT8 reserved_[16] = {4};
};

TEST_F(PolicyStore, BadArgumentsAreRefusedWithoutAMessage) {
  GLENVAULT_POLICY_STORE_PROTOCOL *store = Dispatched();
  ASSERT_NE(store, nullptr);
  const std::size_t before = SmmEvents();
  UINT8 value = 1;
  struct Case {
    UINT8 *value;
    UINT32 type;
  } cases[] = {{&value, 8}, {&value, 0xFFFFFFFF}, {nullptr, 1}, {nullptr, 0}};
  for (const Case &c : cases) {
    EXPECT_EQ(store->Access(c.value, c.type, reserved_), EFI_INVALID_PARAMETER) << c.type;
  }
  EXPECT_EQ(SmmEvents(), before);
  EXPECT_EQ(value, 1);
  FinishBoot();
}

TEST_F(PolicyStore, OneScrubbedMessagePerAccess) {
  GLENVAULT_POLICY_STORE_PROTOCOL *store = Dispatched();
  const std::size_t before = SmmEvents();
  UINT8 value = 1;
  ASSERT_EQ(store->Access(&value, 5, reserved_), EFI_SUCCESS); // ManualRecovery := 1
  auto smm = boot().Log().Of("smm");
  ASSERT_EQ(smm.size(), before + 1);
  const nlohmann::json &m = smm.back().fields;
  EXPECT_EQ(m["guid"], "24249387-8CBF-437C-9A21-D6410A42D7F2");
  EXPECT_EQ(m["size"], 40);
  EXPECT_NE(m["descriptor"], 0);
  // Type 5, Value 1, three zero bytes, Status preset to EFI_NOT_FOUND.
  EXPECT_EQ(m["payload"], "05000000010000000e00000000000080");

  // The buffer was scrubbed: descriptor free, its bytes zero and its mark cleared.
  auto *table = static_cast<uint8_t *>(smm::RegionTable(boot()));
  ASSERT_NE(table, nullptr);
  uint8_t *descriptor = table + 16 + 40 * m["descriptor"].get<std::size_t>();
  UINT32 type;
  UINT64 start, attribute;
  std::memcpy(&type, descriptor, 4);
  std::memcpy(&start, descriptor + 8, 8);
  std::memcpy(&attribute, descriptor + 32, 8);
  EXPECT_EQ(type, 7u);
  EXPECT_EQ(attribute, 0u);
  const auto *bytes = reinterpret_cast<const uint8_t *>(start);
  EXPECT_TRUE(std::all_of(bytes, bytes + 40, [](uint8_t b) { return b == 0; }));

  // A read returns the value written; a write leaves *Value as it was.
  value = 0x5A;
  ASSERT_EQ(store->Access(&value, 4, reserved_), EFI_SUCCESS);
  EXPECT_EQ(value, 1);
  value = 7;
  ASSERT_EQ(store->Access(&value, 7, reserved_), EFI_SUCCESS);
  EXPECT_EQ(value, 7);
  FinishBoot();
}

TEST_F(PolicyStore, FailuresComeBackAndLeaveTheValue) {
  struct Case {
    const char *what;
    nlohmann::json scenario;
    EFI_STATUS status;
    bool sent;
  } cases[] = {
      {"no handler answers", {{"glenvault-policy-smm", {{"silent", true}}}}, EFI_NOT_FOUND, true},
      {"handler refuses reads",
       {{"glenvault-policy-smm", {{"fail", {{"Read", "access-denied"}}}}}},
       EFI_ACCESS_DENIED,
       true},
      {"no communication protocol", {{"smm", {{"install", "absent"}}}}, EFI_NOT_FOUND, false},
      {"no free buffer",
       {{"smm", {{"region", nlohmann::json::array()}}}},
       EFI_OUT_OF_RESOURCES,
       false},
  };
  for (const Case &c : cases) {
    GLENVAULT_POLICY_STORE_PROTOCOL *store = Dispatched(c.scenario);
    ASSERT_NE(store, nullptr) << c.what;
    const std::size_t before = SmmEvents();
    UINT8 value = 0x5A;
    EXPECT_EQ(store->Access(&value, 4, reserved_), c.status) << c.what;
    EXPECT_EQ(value, 0x5A) << c.what;
    EXPECT_EQ(SmmEvents(), before + (c.sent ? 1 : 0)) << c.what;
    FinishBoot();
  }
}

TEST_F(PolicyStore, WithoutItsStringsTheDriverPublishesTheStoreOnly) {
  // A confirmed record and a requested change: with no HII database the driver cannot register
  // its strings, so it neither applies nor asks.
  std::vector<std::string> components;
  for (const std::string &c : AllComponents()) {
    if (c != "hii") {
      components.push_back(c);
    }
  }
  nlohmann::json scenario = {
      {"variables",
       {{{"name", "QX_GlenvaultPolicyChange"}, {"attributes", 7}, {"data", "00000100"}}}},
      {"glenvault-policy-smm", {{"requested", {{"ManualRecovery", 1}}}}}};
  ASSERT_NE(Dispatched(scenario, components), nullptr);
  boot().RunUntil(Phase::Triggers);
  auto record = boot().GetVariable(u"QX_GlenvaultPolicyChange", gPlatformSetupVariableGuid);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(ToHex(record->data.data(), record->data.size()), "00000100");
  Transcript t = FinishBoot();
  EXPECT_TRUE(t.Of("dialog").empty());
  EXPECT_TRUE(t.Of("pcd").empty());
}

} // namespace
} // namespace emu::test
