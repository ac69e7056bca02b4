// SMM service channel when the platform has no EFI_SMM_COMMUNICATION_PROTOCOL.  Its own program:
// the channel caches a located protocol for the life of the image.
#include "SmmRegionFixture.h"

#include <SmmChannel/SmmChannel.h>
#include <SupportLib/SharedModuleConfig.h>

#include <gtest/gtest.h>

SHARED_MODULE_CONFIG_DEFINE_AS("PolicyChangeDxe");

namespace {

TEST(SmmChannelAbsent, SendReturnsNotFoundReleasesAndPresetsStand) {
  fake::Uefi U;
  fake::SmmRegion Region(U, {1, 1, 1});
  EFI_SMM_COMMUNICATION_PROTOCOL *Communication = nullptr;
  EXPECT_EQ(LocateSmmCommunication(&Communication), EFI_NOT_FOUND);

  VOID *Buffer = nullptr;
  ASSERT_EQ(SmmChannelAllocate(&Buffer, sizeof(GLENVAULT_POLICY_BUFFER)), EFI_SUCCESS);
  auto *Message = static_cast<GLENVAULT_POLICY_BUFFER *>(Buffer);
  Message->Header.HeaderGuid = gSmmGlenvaultPolicyGuid;
  Message->Header.MessageLength = sizeof(GLENVAULT_POLICY_MESSAGE);
  Message->Payload.Type = 4;
  Message->Payload.Value = 0x5A;
  Message->Payload.Status = EFI_NOT_FOUND;

  UINTN Size = sizeof(GLENVAULT_POLICY_BUFFER);
  EXPECT_EQ(SmmChannelSend(Buffer, &Size), EFI_NOT_FOUND);
  EXPECT_EQ(Region.Descriptor(1)->Type, EfiConventionalMemory) << "released all the same";
  EXPECT_EQ(Message->Payload.Status, EFI_NOT_FOUND);
  EXPECT_EQ(Message->Payload.Value, 0x5A);
}

TEST(SmmChannelAbsent, FactoryWriteReturnsTheCallersPreset) {
  fake::Uefi U;
  fake::SmmRegion Region(U, {1, 1, 1});
  CHAR16 Text[] = u"abc";
  SMM_FACTORY_WRITE Record{};
  Record.Text = Text;
  Record.Status = EFI_INVALID_PARAMETER;
  EXPECT_EQ(SmmChannelSendFactoryWrite(&Record, sizeof Text), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Region.Descriptor(1)->Type, EfiConventionalMemory);
  EXPECT_EQ(Region.Descriptor(2)->Type, EfiConventionalMemory);
}

} // namespace
