// Callback: the driver's handlers registered on the first call, in order; every handler of the
// question run through the registry's iteration; the text-mode switch.
#include "tests/configformsdxe/ConfigFormsFixture.h"

#include <Platform/Protocol/SetupCallbackRegistry.h>

namespace configforms::test {
namespace {

// What the handlers of "another driver" saw, in call order.
struct Seen {
  char who;
  SETUP_CALLBACK_CONTEXT context;
};
std::vector<Seen> gSeen;

EFI_STATUS EFIAPI OtherDriverFirst(SETUP_CALLBACK_CONTEXT *c) {
  gSeen.push_back({'A', *c});
  return EFI_SUCCESS;
}
EFI_STATUS EFIAPI OtherDriverLast(SETUP_CALLBACK_CONTEXT *c) {
  gSeen.push_back({'B', *c});
  return EFI_ACCESS_DENIED;
}

class Callback : public ConfigFormsTest {
protected:
  void SetUp() override { gSeen.clear(); }

  SETUP_CALLBACK_REGISTRY_PROTOCOL *Registry() {
    return Protocol<SETUP_CALLBACK_REGISTRY_PROTOCOL>(gSetupCallbackRegistryProtocolGuid);
  }

  EFI_STATUS Call(UINT16 question, EFI_BROWSER_ACTION action = EFI_BROWSER_ACTION_CHANGED) {
    EFI_HII_CONFIG_ACCESS_PROTOCOL *access = ConfigAccess(kMain);
    return access->Callback(access, action, question, EFI_IFR_TYPE_NUM_SIZE_8, &value_, &request_);
  }

  std::vector<uint64_t> Registered() {
    std::vector<uint64_t> out;
    for (const auto &e : boot().Log().Of("call")) {
      // The driver's own registrations (the platform's components register theirs too).
      if (e.fields.value("member", "") == "RegisterHandler" &&
          e.fields.value("image", "") == "ConfigFormsDxe") {
        out.push_back(e.fields["question"].get<uint64_t>());
      }
    }
    return out;
  }

  std::size_t NextHandlerCalls() {
    std::size_t n = 0;
    for (const auto &e : boot().Log().Of("call")) {
      n += e.fields.value("member", "") == "GetNextHandler";
    }
    return n;
  }

  EFI_IFR_TYPE_VALUE value_{};
  EFI_BROWSER_ACTION_REQUEST request_ = EFI_BROWSER_ACTION_REQUEST_NONE;
};

TEST_F(Callback, TheDriversHandlersAreRegisteredInOrderOnTheFirstCall) {
  Dispatched();
  EXPECT_TRUE(Registered().empty()) << "nothing is registered at load";
  // A question of the driver's own: its handler answers (the option-ROM policy mirror).
  EXPECT_EQ(Call(12289), EFI_SUCCESS);
  const std::vector<uint64_t> order = {4097, 4098, 4099, 4100, 4101, 8220, 8221,  4102,  4103,
                                       8192, 8197, 8231, 8232, 8213, 8212, 12289, 61441, 12290,
                                       4104, 4105, 4106, 4107, 4108, 4109, 4110,  12333};
  EXPECT_EQ(Registered(), order);
  // A question nobody handles: success, and nothing is registered twice.
  EXPECT_EQ(Call(8229), EFI_SUCCESS);
  EXPECT_EQ(Registered().size(), order.size());
  FinishBoot();
}

TEST_F(Callback, EveryHandlerOfTheQuestionRunsInRegistryOrderAndTheLastStatusIsReturned) {
  Dispatched();
  // Another driver's handler registered before the driver's own, one after.
  ASSERT_EQ(Registry()->RegisterHandler(4098, OtherDriverFirst), EFI_SUCCESS);
  // The driver's handler is last: the local-media update finds no update image.
  EXPECT_EQ(Call(4098, EFI_BROWSER_ACTION_CHANGING), EFI_NOT_FOUND) << "the driver's is last";
  ASSERT_EQ(gSeen.size(), 1u);
  const SETUP_CALLBACK_CONTEXT &c = gSeen[0].context;
  // The record is packed: copy each field before comparing.
  EFI_HII_CONFIG_ACCESS_PROTOCOL *This = c.This;
  UINT64 Action = c.Action;
  UINT16 QuestionId = c.QuestionId;
  UINT8 Type = c.Type;
  VOID *Value = c.Value;
  UINTN *ActionRequest = c.ActionRequest;
  EXPECT_EQ(This, ConfigAccess(kMain));
  EXPECT_EQ(Action, EFI_BROWSER_ACTION_CHANGING);
  EXPECT_EQ(QuestionId, 4098);
  EXPECT_EQ(Type, EFI_IFR_TYPE_NUM_SIZE_8);
  EXPECT_EQ(Value, &value_);
  EXPECT_EQ(ActionRequest, &request_);

  ASSERT_EQ(Registry()->RegisterHandler(4098, OtherDriverLast), EFI_SUCCESS);
  gSeen.clear();
  EXPECT_EQ(Call(4098), EFI_ACCESS_DENIED);
  ASSERT_EQ(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0].who, 'A');
  EXPECT_EQ(gSeen[1].who, 'B');
  // The registry's iteration starts afresh for the next callback.
  gSeen.clear();
  EXPECT_EQ(Call(4098), EFI_ACCESS_DENIED);
  EXPECT_EQ(gSeen.size(), 2u);
  FinishBoot();
}

TEST_F(Callback, TheTextModeSwitchTurnsEveryCallbackOff) {
  const std::string setup = emu::GuidToString(gPlatformSetupVariableGuid);
  struct Case {
    const char *data;
    EFI_STATUS status;
    std::size_t handlersRun;
  } cases[] = {{"01", EFI_UNSUPPORTED, 0}, {"00", EFI_SUCCESS, 1}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.data);
    gSeen.clear();
    Dispatched({{"variables",
                 {{{"name", "QX_IsTextModeUefiDriver"},
                   {"guid", setup},
                   {"attributes", 6},
                   {"data", c.data}}}}});
    ASSERT_EQ(Registry()->RegisterHandler(8229, OtherDriverFirst), EFI_SUCCESS);
    EXPECT_EQ(Call(8229), c.status);
    EXPECT_EQ(gSeen.size(), c.handlersRun);
    EXPECT_EQ(NextHandlerCalls(), c.handlersRun);
    FinishBoot();
  }
}

TEST_F(Callback, WithoutTheRegistryTheCallbackFails) {
  Dispatched({{"setup-registry", {{"install", "absent"}}}});
  EXPECT_EQ(Call(4097), EFI_NOT_FOUND);
  FinishBoot();
}

} // namespace
} // namespace configforms::test
