// The SMM communication protocol and the communication region table.
#include "ServiceBoot.h"

#include "emulator/services/Smm.h"

#include <Uefi/Protocol/SmmCommunication.h>

#include <cstring>

using namespace servicetest;

namespace {

constexpr EFI_GUID kEcho = {
    0x6A1C1C5E, 0x0A0B, 0x4C0D, {0x8E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15}};
// No test registers a handler for this GUID.
constexpr EFI_GUID kNobody = {
    0x6A1C1C5F, 0x0A0B, 0x4C0D, {0x8E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x16}};

// The header is null when the boot has no region table, and At must not be called then. At doesn't
// compare the index with NumberOfEntries either, so callers check the count first or rely on the
// default five.
struct Region {
  EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *header;
  // Descriptor i, read the way the channel reads it: 40 bytes apart, 16 bytes after the start.
  EFI_MEMORY_DESCRIPTOR *At(std::size_t i) const {
    return reinterpret_cast<EFI_MEMORY_DESCRIPTOR *>(reinterpret_cast<uint8_t *>(header) + 16 +
                                                     40 * i);
  }
};

Region RegionOf(emu::Boot &boot) {
  return {static_cast<EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *>(
      ConfigTable(boot, gEdkiiPiSmmCommunicationRegionTableGuid))};
}

TEST(SmmRegion, DefaultTableHasReservedDescriptorZeroAndFourFreeOnes) {
  auto boot = Start({"smm"});
  Region r = RegionOf(*boot);
  ASSERT_NE(r.header, nullptr);
  // The published table and the service's own must be the same object, not equal copies.
  EXPECT_EQ(r.header, emu::smm::RegionTable(*boot));
  EXPECT_EQ(r.header->Version, 1u);
  EXPECT_EQ(r.header->NumberOfEntries, 5u);
  EXPECT_EQ(r.header->DescriptorSize, 40u);
  const uint64_t pages[] = {1, 1, 1, 2, 4};
  // This holds the exclusive end of the previous descriptor. Each start must be at or above it, so
  // the list has to ascend, though gaps are allowed.
  uint64_t end = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r.At(i)->Type, static_cast<UINT32>(EfiConventionalMemory));
    EXPECT_EQ(r.At(i)->NumberOfPages, pages[i]);
    EXPECT_EQ(r.At(i)->Attribute, 0u);
    EXPECT_EQ(r.At(i)->PhysicalStart % EFI_PAGE_SIZE, 0u);
    EXPECT_GE(r.At(i)->PhysicalStart, end) << "descriptors do not overlap";
    end = r.At(i)->PhysicalStart + pages[i] * EFI_PAGE_SIZE;
  }
}

TEST(SmmRegion, ScenarioSetsPagesOrLeavesTheTableOut) {
  {
    // An entry is either a bare page count or an object that can also set the attribute.
    // Descriptor 0 comes on top of the listed ones, so two entries give three descriptors and the
    // first listed is number 1.
    auto boot = Start({"smm"}, {{"smm", {{"region", {3, {{"pages", 2}, {"attribute", 1}}}}}}});
    Region r = RegionOf(*boot);
    ASSERT_NE(r.header, nullptr);
    ASSERT_EQ(r.header->NumberOfEntries, 3u);
    EXPECT_EQ(r.At(1)->NumberOfPages, 3u);
    EXPECT_EQ(r.At(2)->NumberOfPages, 2u);
    EXPECT_EQ(r.At(2)->Attribute, 1u);
  }
  {
    // An empty list still publishes a table, unlike false in the next block, which leaves it out.
    auto boot = Start({"smm"}, {{"smm", {{"region", nlohmann::json::array()}}}});
    ASSERT_NE(RegionOf(*boot).header, nullptr);
    EXPECT_EQ(RegionOf(*boot).header->NumberOfEntries, 1u) << "descriptor 0 alone";
  }
  {
    auto boot = Start({"smm"}, {{"smm", {{"region", false}}}});
    EXPECT_EQ(RegionOf(*boot).header, nullptr);
    // Leaving out the table doesn't affect the protocol.
    EXPECT_NE(Locate<EFI_SMM_COMMUNICATION_PROTOCOL>(*boot, gEfiSmmCommunicationProtocolGuid),
              nullptr);
  }
}

class SmmCommunicate : public ::testing::Test {
protected:
  void SetUp() override {
    boot = Start({"smm"});
    smm = Locate<EFI_SMM_COMMUNICATION_PROTOCOL>(*boot, gEfiSmmCommunicationProtocolGuid);
    ASSERT_NE(smm, nullptr);
    // The handler captures the fixture, so it may only be called while the fixture exists.
    emu::smm::RegisterHandler(*boot, kEcho, [this](std::span<uint8_t> payload) {
      // The payload has to be copied before the loop below overwrites it with the reply.
      seen.assign(payload.begin(), payload.end());
      for (auto &b : payload) {
        b = static_cast<uint8_t>(b + 1); // the reply, in place
      }
      return EFI_WARN_STALE_DATA; // a status of the handler's own, passed through
    });
    // A message in descriptor 2, as a sender would build it.
    message = reinterpret_cast<uint8_t *>(RegionOf(*boot).At(2)->PhysicalStart);
    Build(kEcho, {0x10, 0x20});
  }
  // The GUID and the 8-byte length make a 24-byte header, with the payload right after it. Nothing
  // checks the size: the payload must fit in the rest of the descriptor, which for one page is
  // 4072 bytes.
  void Build(const EFI_GUID &guid, std::vector<uint8_t> payload) {
    auto *h = reinterpret_cast<EFI_SMM_COMMUNICATE_HEADER *>(message);
    h->HeaderGuid = guid;
    h->MessageLength = payload.size();
    std::memcpy(h->Data, payload.data(), payload.size());
  }

  std::unique_ptr<emu::Boot> boot;
  EFI_SMM_COMMUNICATION_PROTOCOL *smm = nullptr;
  uint8_t *message = nullptr;
  std::vector<uint8_t> seen;
};

TEST_F(SmmCommunicate, DispatchesOnTheHeaderGuidAndRecordsThePayloadAsSent) {
  // This is the 24-byte header plus two bytes of payload.
  UINTN size = 26;
  EXPECT_EQ(smm->Communicate(smm, message, &size), EFI_WARN_STALE_DATA);
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x10, 0x20}));
  EXPECT_EQ(message[24], 0x11) << "the reply is read from the same buffer";
  EXPECT_EQ(message[25], 0x21);
  EXPECT_EQ(size, 26u);
  auto events = boot->Log().Of("smm");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].fields["guid"], emu::GuidToString(kEcho));
  // The event keeps the bytes from before the handler ran; the buffer itself now holds 1121.
  EXPECT_EQ(events[0].fields["payload"], "1020");
  EXPECT_EQ(events[0].fields["size"], 26);
  EXPECT_EQ(events[0].fields["descriptor"], 2);
  EXPECT_EQ(events[0].fields["handled"], true);

  // Without a size, the header's MessageLength decides.
  EXPECT_EQ(smm->Communicate(smm, message, nullptr), EFI_WARN_STALE_DATA);
  // The message wasn't rebuilt, so the first call's reply was sent as the second payload.
  EXPECT_EQ(seen, (std::vector<uint8_t>{0x11, 0x21}));
}

TEST_F(SmmCommunicate, RefusesWhatNoHandlerCanTake) {
  uint8_t outside[64] = {};
  // The copy is a well-formed message for a registered handler, which leaves its location as the
  // only ground for refusal.
  std::memcpy(outside, message, 26);
  struct Case {
    const char *what;
    std::function<void()> prepare;
    void *buffer;
    UINTN size;
    EFI_STATUS status;
  };
  // The cases share one message buffer, and what one builds stays for the next. In the third, 26
  // bytes starting 10 before the end of a one-page descriptor run 16 past it. In the fifth, 24 + 3
  // = 27 exceeds the size of 26.
  const Case cases[] = {
      {"no handler for the GUID", [&] { Build(kNobody, {1}); }, message, 25, EFI_NOT_FOUND},
      {"buffer outside the region", [] {}, outside, 26, EFI_ACCESS_DENIED},
      {"buffer running past its descriptor", [] {}, message + EFI_PAGE_SIZE - 10, 26,
       EFI_ACCESS_DENIED},
      {"size below the header", [] {}, message, 20, EFI_INVALID_PARAMETER},
      {"MessageLength beyond the size",
       [&] {
         Build(kEcho, {1, 2, 3});
       },
       message, 26, EFI_BAD_BUFFER_SIZE},
      {"NULL buffer", [] {}, nullptr, 26, EFI_INVALID_PARAMETER},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    seen.clear();
    // The service gets a pointer to the size, so each case passes its own copy.
    UINTN size = c.size;
    EXPECT_EQ(smm->Communicate(smm, c.buffer, &size), c.status);
    EXPECT_TRUE(seen.empty()) << "the handler never ran";
  }
  auto events = boot->Log().Of("smm");
  ASSERT_FALSE(events.empty());
  // Only the first case's event is checked: a message without a handler is still recorded, as not
  // handled.
  EXPECT_EQ(events.front().fields["handled"], false);
}

TEST(SmmProtocol, CanBeLateOrAbsent) {
  {
    auto boot = Start({"smm"}, {{"smm", {{"install", "late"}}}}, {}, emu::Phase::Dispatch);
    EXPECT_EQ(boot->LocateProtocol(gEfiSmmCommunicationProtocolGuid), nullptr);
    EXPECT_NE(RegionOf(*boot).header, nullptr) << "the region table is there from the start";
    // The same boot continues from where it stopped, so the protocol's appearance can be tied to
    // the phases in between.
    boot->RunUntil(emu::Phase::LateComponents);
    EXPECT_NE(boot->LocateProtocol(gEfiSmmCommunicationProtocolGuid), nullptr);
  }
  {
    auto boot = Start({"smm"}, {{"smm", {{"install", "absent"}}}}, {}, emu::Phase::Triggers);
    EXPECT_EQ(boot->LocateProtocol(gEfiSmmCommunicationProtocolGuid), nullptr);
  }
}

} // namespace
