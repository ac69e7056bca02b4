// The setup SMM handlers of the "smm-setup" fake, driven with messages in the communication
// region as a sender builds them: the jumper answers, the feature-byte rule, the factory writes
// and the text checks.
#include "tests/emulator/BootFixture.h"

#include "emulator/services/Smm.h"

#include <Platform/PlatformGuids.h>
#include <Platform/SmmMessages.h>

#include <cstring>
#include <string>

namespace configforms::test {
namespace {

class SmmSetupFake : public emu::test::BootFixture {
protected:
  emu::Boot &Start(nlohmann::json scenario) {
    emu::BootOptions o = Options({}, {"smm", "smm-setup"});
    o.scenario = {{"smm-setup", std::move(scenario)}};
    emu::Boot &b = StartBoot(std::move(o));
    b.RunUntil(emu::Phase::EarlyComponents);
    return b;
  }

  // The start of descriptor `index` of the region (the default region has four of one, one, two
  // and four pages after descriptor 0).
  uint8_t *Descriptor(uint32_t index) {
    auto *table = static_cast<uint8_t *>(emu::smm::RegionTable(boot()));
    EFI_MEMORY_DESCRIPTOR d;
    std::memcpy(&d, table + 16 + 40 * index, sizeof(d));
    return reinterpret_cast<uint8_t *>(d.PhysicalStart);
  }

  void Send(void *message, UINTN size) {
    auto *smm = static_cast<EFI_SMM_COMMUNICATION_PROTOCOL *>(
        boot().LocateProtocol(gEfiSmmCommunicationProtocolGuid));
    ASSERT_NE(smm, nullptr);
    smm->Communicate(smm, message, &size);
  }

  UINT8 FlagQuery(UINT8 request) {
    auto *m = reinterpret_cast<SMM_FLAG_QUERY_BUFFER *>(Descriptor(1));
    std::memset(m, 0, sizeof(*m));
    m->Header.HeaderGuid = gSmmFlagQueryGuid;
    m->Header.MessageLength = sizeof(SMM_FLAG_QUERY);
    m->Payload.Request = request;
    Send(m, sizeof(*m));
    return m->Payload.Reply;
  }

  // Kind and text as the channel sends them: the text copied into descriptor 2 (or a pointer
  // given as is).
  EFI_STATUS FactoryWrite(UINT8 kind, const std::u16string &text, CHAR16 *pointer = nullptr) {
    auto *m = reinterpret_cast<SMM_FACTORY_WRITE_BUFFER *>(Descriptor(1));
    std::memset(m, 0, sizeof(*m));
    m->Header.HeaderGuid = gSmmFactoryWriteGuid;
    m->Header.MessageLength = sizeof(SMM_FACTORY_WRITE);
    m->Payload.Kind = kind;
    m->Payload.Status = EFI_INVALID_PARAMETER;
    if (pointer == nullptr) {
      pointer = reinterpret_cast<CHAR16 *>(Descriptor(2));
      std::memcpy(pointer, text.c_str(), (text.size() + 1) * 2);
    }
    m->Payload.Text = pointer;
    Send(m, sizeof(*m));
    return m->Payload.Status;
  }
};

// "AB." sums to 0x41 + 0x42 + 0x2E = 0xB1.
TEST_F(SmmSetupFake, FeatureByteRule) {
  Start(nlohmann::json::object());
  struct Case {
    std::u16string text;
    EFI_STATUS status;
  } cases[] = {
      {u"AB.B1", EFI_SUCCESS},    {u"AB.b1", EFI_SUCCESS}, {u"AB.B2", EFI_CRC_ERROR},
      {u"A B.D1", EFI_CRC_ERROR}, // a blank is not allowed
      {u"B1", EFI_CRC_ERROR},     {u"", EFI_CRC_ERROR},    {u"AB.G1", EFI_CRC_ERROR},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(FactoryWrite(SMM_FACTORY_WRITE_CHECK_FEATURE_TEXT, c.text), c.status);
  }
  EXPECT_FALSE(boot().GetVariable(u"FactoryConfig", gFactoryDataVariableGuid))
      << "a check writes nothing";
  FinishBoot();
}

TEST_F(SmmSetupFake, FactoryWritesPadTheirVariablesAndRefuseWhatDoesNotFit) {
  Start({{"feature-check", "accept"}});
  EXPECT_EQ(FactoryWrite(SMM_FACTORY_WRITE_CHECK_FEATURE_TEXT, u"anything"), EFI_SUCCESS);

  EXPECT_EQ(FactoryWrite(SMM_FACTORY_WRITE_FACTORY_CONFIG, u"FB1"), EFI_SUCCESS);
  auto config = boot().GetVariable(u"FactoryConfig", gFactoryDataVariableGuid);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->attributes, 7u);
  std::vector<uint8_t> expected(500, 0);
  expected[0] = 'F';
  expected[2] = 'B';
  expected[4] = '1';
  EXPECT_EQ(config->data, expected);

  EXPECT_EQ(FactoryWrite(SMM_FACTORY_WRITE_BUILD_ID, std::u16string(55, u'7')), EFI_SUCCESS);
  EXPECT_EQ(boot().GetVariable(u"BuildId", gFactoryDataVariableGuid)->data.size(), 112u);
  EXPECT_EQ(FactoryWrite(SMM_FACTORY_WRITE_BUILD_ID, std::u16string(56, u'7')),
            EFI_BAD_BUFFER_SIZE);
  EXPECT_EQ(FactoryWrite(SMM_FACTORY_WRITE_FACTORY_CONFIG, std::u16string(250, u'F')),
            EFI_BAD_BUFFER_SIZE);
  EXPECT_EQ(boot().GetVariable(u"FactoryConfig", gFactoryDataVariableGuid)->data, expected);

  // Texts the handler must not read: outside the region, NULL, and another kind.
  CHAR16 outside[] = u"X";
  EXPECT_EQ(FactoryWrite(SMM_FACTORY_WRITE_BUILD_ID, u"", outside), EFI_INVALID_PARAMETER);
  EXPECT_EQ(FactoryWrite(3, u"X"), EFI_INVALID_PARAMETER);
  FinishBoot();
}

TEST_F(SmmSetupFake, JumperAnswers) {
  struct Case {
    nlohmann::json scenario;
    UINT8 item, jumper;
  } cases[] = {
      {nlohmann::json::object(), 1, 0},
      {{{"jumper-item", false}, {"jumper", true}}, 0, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scenario.dump());
    Start(c.scenario);
    EXPECT_EQ(FlagQuery(0), c.item);
    EXPECT_EQ(FlagQuery(1), c.jumper);
    EXPECT_EQ(FlagQuery(2), 0);
    FinishBoot();
  }
}

} // namespace
} // namespace configforms::test
