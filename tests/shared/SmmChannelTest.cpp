// SMM service channel against a crafted region table and a recording communication protocol.
#include "SmmRegionFixture.h"

#include <SmmChannel/SmmChannel.h>
#include <SupportLib/SharedModuleConfig.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The sender of the factory writes, whose row refuses a NULL AllocateCopy buffer.
SHARED_MODULE_CONFIG_DEFINE_AS("ConfigFormsDxe");

namespace {

// Records every message and answers as the test says.
struct RecordingSmm {
  EFI_SMM_COMMUNICATION_PROTOCOL Protocol{};
  struct Message {
    EFI_GUID HeaderGuid;
    UINT64 MessageLength;
    UINTN Size;
    std::vector<UINT8> Bytes;
  };
  std::vector<Message> Messages;
  std::vector<UINT32> TypesSeen; // descriptor 1..n Type values during the call
  fake::SmmRegion *Region = nullptr;
  EFI_STATUS ReplyStatus = EFI_SUCCESS; // written into a factory-write payload
  EFI_STATUS CallStatus = EFI_SUCCESS;  // Communicate's own result
  std::u16string TextSeen;
  const CHAR16 *TextPointerSeen = nullptr;

  static RecordingSmm *Self;
  static EFI_STATUS EFIAPI Communicate(CONST EFI_SMM_COMMUNICATION_PROTOCOL *, VOID *Buffer,
                                       UINTN *Size) {
    auto *Header = static_cast<SMM_MESSAGE_HEADER *>(Buffer);
    Message M{Header->HeaderGuid, Header->MessageLength, *Size, {}};
    M.Bytes.assign(static_cast<UINT8 *>(Buffer), static_cast<UINT8 *>(Buffer) + *Size);
    Self->Messages.push_back(M);
    if (fake::SameGuid(Header->HeaderGuid, gSmmFactoryWriteGuid)) {
      auto *Write = static_cast<SMM_FACTORY_WRITE_BUFFER *>(Buffer);
      Self->TextPointerSeen = Write->Payload.Text;
      if (Write->Payload.Text != nullptr) {
        Self->TextSeen = Write->Payload.Text;
      }
      Write->Payload.Status = Self->ReplyStatus;
    }
    return Self->CallStatus;
  }
  RecordingSmm() {
    Protocol.Communicate = Communicate;
    Self = this;
  }
};
RecordingSmm *RecordingSmm::Self = nullptr;

// The channel caches the communication protocol for the life of the image, as firmware does;
// one instance serves the whole program (the absent case lives in its own program).
RecordingSmm &Smm() {
  static RecordingSmm Instance;
  return Instance;
}

class SmmChannelTest : public ::testing::Test {
protected:
  SmmChannelTest() {
    Smm().Messages.clear();
    Smm().ReplyStatus = EFI_SUCCESS;
    Smm().CallStatus = EFI_SUCCESS;
    Smm().TextSeen.clear();
    Smm().TextPointerSeen = nullptr;
    U.Install(gEfiSmmCommunicationProtocolGuid, &Smm().Protocol);
  }
  fake::Uefi U;
};

TEST_F(SmmChannelTest, AllocationFailsWithoutUsableDescriptor) {
  VOID *Buffer = nullptr;
  // No region table at all.
  EXPECT_EQ(SmmChannelAllocate(&Buffer, 16), EFI_OUT_OF_RESOURCES);
  // Size 0 is refused before the table is looked at.
  EXPECT_EQ(SmmChannelAllocate(&Buffer, 0), EFI_INVALID_PARAMETER);

  // A table with one descriptor: descriptor 0 is never handed out.
  fake::SmmRegion Region(U, {4});
  EXPECT_EQ(SmmChannelAllocate(&Buffer, 16), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(Region.Descriptor(0)->Type, EfiConventionalMemory);
  EXPECT_EQ(Region.Descriptor(0)->Attribute, 0u);
  EXPECT_EQ(Buffer, nullptr);
}

TEST_F(SmmChannelTest, FirstFitByPagesAndMarking) {
  fake::SmmRegion Region(U, {8, 1, 2, 2});
  VOID *Buffer = nullptr;

  // 4097 bytes do not fit one page: descriptor 2 (the first of two pages) is taken.
  ASSERT_EQ(SmmChannelAllocate(&Buffer, 4097), EFI_SUCCESS);
  EXPECT_EQ(Buffer, Region.Buffer(2));
  EXPECT_EQ(Region.Descriptor(2)->Type, 0u);
  EXPECT_EQ(Region.Descriptor(2)->Attribute, (4097ull << 32) | 1);
  EXPECT_EQ(Region.Descriptor(1)->Type, EfiConventionalMemory);
  EXPECT_EQ(Region.Descriptor(3)->Type, EfiConventionalMemory);
  std::vector<UINT8> Zero(4097, 0);
  EXPECT_EQ(std::memcmp(Buffer, Zero.data(), 4097), 0);
  EXPECT_EQ(Region.Buffer(2)[4097], 0xCC) << "only Size bytes are zeroed";

  // Exactly one page fits descriptor 1, the lowest free index.
  ASSERT_EQ(SmmChannelAllocate(&Buffer, 4096), EFI_SUCCESS);
  EXPECT_EQ(Buffer, Region.Buffer(1));
  // The next 4097-byte request skips the used descriptor 2 for descriptor 3.
  ASSERT_EQ(SmmChannelAllocate(&Buffer, 4097), EFI_SUCCESS);
  EXPECT_EQ(Buffer, Region.Buffer(3));
  // Nothing is left; descriptor 0 (8 pages, free) is still not used.
  EXPECT_EQ(SmmChannelAllocate(&Buffer, 1), EFI_OUT_OF_RESOURCES);
}

TEST_F(SmmChannelTest, AllocateCopyCopiesAndRefusesNullBuffer) {
  fake::SmmRegion Region(U, {1, 1});
  const char Text[] = "region copy";
  VOID *Buffer = nullptr;

  EXPECT_EQ(SmmChannelAllocateCopy(nullptr, sizeof(Text), (VOID *)Text), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Region.Descriptor(1)->Type, EfiConventionalMemory) << "nothing taken";

  ASSERT_EQ(SmmChannelAllocateCopy(&Buffer, sizeof(Text), (VOID *)Text), EFI_SUCCESS);
  EXPECT_EQ(Buffer, Region.Buffer(1));
  EXPECT_STREQ(static_cast<char *>(Buffer), Text);
}

TEST_F(SmmChannelTest, SendReleasesEveryDescriptorAndScrubClearsOnlyMarkedOnes) {
  fake::SmmRegion Region(U, {1, 1, 1, 1, 1});
  // Descriptor 3 is held by another module (handed out, unmarked by us); descriptor 4 was never
  // handed out and carries ordinary memory attributes.
  Region.Descriptor(3)->Type = 0;
  Region.Descriptor(4)->Attribute = EFI_MEMORY_WB;

  VOID *Buffer = nullptr;
  ASSERT_EQ(SmmChannelAllocate(&Buffer, sizeof(FLASH_STATE_SMM_BUFFER)), EFI_SUCCESS);
  auto *Message = static_cast<FLASH_STATE_SMM_BUFFER *>(Buffer);
  Message->Header.HeaderGuid = gSmmFlashStateGuid;
  Message->Header.MessageLength = sizeof(FLASH_STATE_SMM_REQUEST);
  Message->Payload.Status = EFI_NOT_FOUND;
  // Communicate's own failure is not the caller's answer.
  Smm().CallStatus = EFI_DEVICE_ERROR;

  UINTN Size = sizeof(FLASH_STATE_SMM_BUFFER);
  EXPECT_EQ(SmmChannelSend(Buffer, &Size), EFI_SUCCESS);
  ASSERT_EQ(Smm().Messages.size(), 1u);
  EXPECT_TRUE(fake::SameGuid(Smm().Messages[0].HeaderGuid, gSmmFlashStateGuid));
  EXPECT_EQ(Smm().Messages[0].Size, 32u);
  EXPECT_EQ(Smm().Messages[0].MessageLength, 8u);

  for (UINTN Index = 1; Index <= 4; ++Index) {
    EXPECT_EQ(Region.Descriptor(Index)->Type, EfiConventionalMemory) << Index;
  }
  EXPECT_EQ(Region.Descriptor(1)->Attribute, (32ull << 32) | 1) << "release keeps the mark";
  EXPECT_EQ(Message->Payload.Status, EFI_NOT_FOUND) << "buffer still readable after the send";

  SmmChannelScrub();
  EXPECT_EQ(Region.Descriptor(1)->Attribute, 0u);
  std::vector<UINT8> Zero(32, 0);
  EXPECT_EQ(std::memcmp(Region.Buffer(1), Zero.data(), 32), 0);
  EXPECT_EQ(Region.Buffer(1)[32], 0xCC) << "only the marked size is zeroed";
  EXPECT_EQ(Region.Descriptor(4)->Attribute, EFI_MEMORY_WB) << "never handed out: untouched";
  EXPECT_EQ(Region.Buffer(4)[0], 0xCC);
}

TEST_F(SmmChannelTest, SendWithoutSizeDoesNothing) {
  fake::SmmRegion Region(U, {1, 1});
  VOID *Buffer = nullptr;
  ASSERT_EQ(SmmChannelAllocate(&Buffer, 25), EFI_SUCCESS);
  EXPECT_EQ(SmmChannelSend(Buffer, nullptr), EFI_INVALID_PARAMETER);
  EXPECT_TRUE(Smm().Messages.empty());
  EXPECT_EQ(Region.Descriptor(1)->Type, 0u) << "not released";
}

TEST_F(SmmChannelTest, ScrubNeverGoesBeyondTheDescriptorsPages) {
  // One page, with a second page of test memory right behind it.
  fake::SmmRegion Region(U, {1, 1, 1}, 4096);
  // Memory attributes that happen to look like a mark: runtime | uncacheable, giving a "size" of
  // 2 GiB in the upper half.
  Region.Descriptor(1)->Attribute = EFI_MEMORY_RUNTIME | EFI_MEMORY_UC;
  // A mark whose size is larger than its page.
  Region.Descriptor(2)->Attribute = (5000ull << 32) | 1;

  SmmChannelScrub();
  for (UINTN Index = 1; Index <= 2; ++Index) {
    EXPECT_EQ(Region.Descriptor(Index)->Attribute, 0u);
    EXPECT_EQ(Region.Buffer(Index)[0], 0);
    EXPECT_EQ(Region.Buffer(Index)[4095], 0);
    EXPECT_EQ(Region.Buffer(Index)[4096], 0xCC) << "descriptor " << Index;
  }
}

TEST_F(SmmChannelTest, FactoryWriteSendsARegionCopyOfTheText) {
  fake::SmmRegion Region(U, {1, 1, 1});
  CHAR16 Text[] = u"FBYTE-1234";
  SMM_FACTORY_WRITE Record{};
  Record.Kind = SMM_FACTORY_WRITE_FACTORY_CONFIG;
  Record.Text = Text;
  Record.Status = EFI_INVALID_PARAMETER;
  Smm().ReplyStatus = EFI_WRITE_PROTECTED;

  EXPECT_EQ(SmmChannelSendFactoryWrite(&Record, sizeof Text), EFI_WRITE_PROTECTED);
  EXPECT_EQ(Record.Status, EFI_WRITE_PROTECTED);
  EXPECT_EQ(Record.Text, Text) << "the caller's record keeps its own text";

  ASSERT_EQ(Smm().Messages.size(), 1u);
  const auto &M = Smm().Messages[0];
  EXPECT_TRUE(fake::SameGuid(M.HeaderGuid, gSmmFactoryWriteGuid));
  EXPECT_EQ(M.Size, 48u);
  EXPECT_EQ(M.MessageLength, 24u);
  EXPECT_EQ(M.Bytes[24], SMM_FACTORY_WRITE_FACTORY_CONFIG);
  // Payload in descriptor 1, text copy (22 bytes with the NUL) in descriptor 2.
  EXPECT_EQ(reinterpret_cast<const UINT8 *>(Smm().TextPointerSeen), Region.Buffer(2));
  EXPECT_EQ(Smm().TextSeen, u"FBYTE-1234");
  EXPECT_EQ(Region.Descriptor(2)->Attribute, (22ull << 32) | 1);
  // Both descriptors are free again.
  EXPECT_EQ(Region.Descriptor(1)->Type, EfiConventionalMemory);
  EXPECT_EQ(Region.Descriptor(2)->Type, EfiConventionalMemory);
}

TEST_F(SmmChannelTest, FactoryWriteWithoutTextOrRoomForTheCopyStillSends) {
  fake::SmmRegion Region(U, {1, 1}); // room for the payload only
  CHAR16 Text[] = u"BUILD";
  struct Case {
    CHAR16 *Text;
  } Cases[] = {{nullptr}, {Text}};
  for (const Case &C : Cases) {
    Smm().Messages.clear();
    Smm().TextPointerSeen = Text;
    SMM_FACTORY_WRITE Record{};
    Record.Kind = SMM_FACTORY_WRITE_BUILD_ID;
    Record.Text = C.Text;
    Record.Status = EFI_INVALID_PARAMETER;
    EXPECT_EQ(SmmChannelSendFactoryWrite(&Record, sizeof Text), EFI_SUCCESS);
    EXPECT_EQ(Smm().Messages.size(), 1u);
    EXPECT_EQ(Smm().TextPointerSeen, nullptr);
    EXPECT_EQ(Record.Text, C.Text);
  }
}

// A text that fills its buffer without a NUL is read to the buffer's end and no further (ASan
// reports a read past a heap buffer sized exactly); the copy gets its NUL.  An odd buffer size
// counts whole characters only.
TEST_F(SmmChannelTest, FactoryWriteReadsTheTextNoFurtherThanItsBuffer) {
  struct Case {
    size_t units, bufferBytes;
    std::u16string seen;
  } Cases[] = {{4, 8, u"ABCD"}, {4, 7, u"ABC"}, {4, 0, u""}};
  fake::SmmRegion Region(U, {1, 1, 1});
  for (const Case &C : Cases) {
    std::vector<CHAR16> Text(C.units);
    for (size_t i = 0; i < C.units; ++i)
      Text[i] = static_cast<CHAR16>(u'A' + i);
    SMM_FACTORY_WRITE Record{};
    Record.Kind = SMM_FACTORY_WRITE_BUILD_ID;
    Record.Text = Text.data();
    EXPECT_EQ(SmmChannelSendFactoryWrite(&Record, C.bufferBytes), EFI_SUCCESS);
    EXPECT_EQ(Smm().TextSeen, C.seen) << C.bufferBytes;
    Smm().Messages.clear();
  }
}

TEST_F(SmmChannelTest, FactoryWriteWithoutRegionReturnsTheAllocationFailure) {
  SMM_FACTORY_WRITE Record{};
  Record.Status = EFI_INVALID_PARAMETER;
  EXPECT_EQ(SmmChannelSendFactoryWrite(&Record, 0), EFI_OUT_OF_RESOURCES);
  EXPECT_TRUE(Smm().Messages.empty());
  EXPECT_EQ(Record.Status, EFI_INVALID_PARAMETER);
}

} // namespace
