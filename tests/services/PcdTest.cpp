// The PCD service through EFI_PCD_PROTOCOL and PCD_PROTOCOL.
#include "ServiceBoot.h"

#include "emulator/services/Pcd.h"

#include <Platform/PlatformGuids.h>
#include <Platform/PlatformPcd.h>
#include <Uefi/Protocol/Pcd.h>

#include <cstring>

using namespace servicetest;

namespace {

// A token space of the test's own, with one token of each type declared by the scenario.
constexpr EFI_GUID kTestSpace = {
    0x1D2E3F40, 0x5162, 0x4738, {0x89, 0x9A, 0xAB, 0xBC, 0xCD, 0xDE, 0xEF, 0x01}};

// Token 274 gives neither space nor type, so the service must already know it as a local token; a
// token it doesn't know is refused without a type, as the last test shows. Tokens 3 and 4 have no
// value, so only their later sets give them known contents.
nlohmann::json TestTokens() {
  const std::string space = emu::GuidToString(kTestSpace);
  return {
      {"pcd",
       {{{"space", space}, {"token", 1}, {"type", "uint8"}, {"value", 7}},
        {{"space", space}, {"token", 2}, {"type", "uint16"}, {"value", "0x1234"}},
        {{"space", space}, {"token", 3}, {"type", "uint32"}},
        {{"space", space}, {"token", 4}, {"type", "uint64"}},
        {{"space", space}, {"token", 5}, {"type", "pointer"}, {"max-size", 8}, {"value", "0102"}},
        {{"token", 274}, {"value", 0x2A5B}}}}};
}

class PcdTest : public ::testing::Test {
protected:
  // A failed assertion here keeps the test body from running, so the tests use both pointers
  // without checking them again.
  void SetUp() override {
    boot = Start({"pcd"}, TestTokens());
    ex = Locate<EFI_PCD_PROTOCOL>(*boot, gEfiPcdProtocolGuid);
    local = Locate<PCD_PROTOCOL>(*boot, gPcdProtocolGuid);
    ASSERT_NE(ex, nullptr);
    ASSERT_NE(local, nullptr);
  }
  // The result is a snapshot: a test must call this again after a write to see the new event.
  std::vector<emu::TranscriptEvent> Events(const char *kind) { return boot->Log().Of(kind); }

  std::unique_ptr<emu::Boot> boot;
  EFI_PCD_PROTOCOL *ex = nullptr;
  PCD_PROTOCOL *local = nullptr;
  // This is a non-const copy, because the case tables hold its address in a plain EFI_GUID
  // pointer.
  EFI_GUID space = kTestSpace;
};

TEST_F(PcdTest, TypedSetsAreReadBackAndRecorded) {
  struct Case {
    UINTN token;
    std::function<EFI_STATUS()> set;
    std::function<uint64_t()> get;
    nlohmann::json recorded;
  };
  // The lambdas below capture these pointers by reference, so the cases can only run inside this
  // function.
  EFI_GUID *s = &space;
  EFI_GUID *platform = &gPlatformPcdTokenSpaceGuid;
  const Case cases[] = {
      {PcdSettingsGuardStateChanged,
       [&] { return ex->SetBool(platform, PcdSettingsGuardStateChanged, TRUE); },
       [&] { return ex->GetBool(platform, PcdSettingsGuardStateChanged); }, true},
      {1, [&] { return ex->Set8(s, 1, 0xFE); }, [&] { return ex->Get8(s, 1); }, 0xFE},
      {2, [&] { return ex->Set16(s, 2, 0xBEEF); }, [&] { return ex->Get16(s, 2); }, 0xBEEF},
      {3, [&] { return ex->Set32(s, 3, 0xDEADBEEF); }, [&] { return ex->Get32(s, 3); },
       0xDEADBEEFu},
      {4, [&] { return ex->Set64(s, 4, 0x0123456789ABCDEFull); }, [&] { return ex->Get64(s, 4); },
       0x0123456789ABCDEFull},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.token);
    // The count is taken before both the set and the get, so the check for one more event also
    // proves that a get records nothing. In the second case it is 1 here and must be 2 afterwards.
    std::size_t before = Events("pcd").size();
    EXPECT_EQ(c.set(), EFI_SUCCESS);
    // The getter's result is widened to uint64_t, so a TRUE reads back as the number 1, while the
    // event records the JSON boolean true. JSON compares those two as different, hence the
    // conversion for the boolean case.
    EXPECT_EQ(nlohmann::json(c.get()), c.recorded.is_boolean() ? nlohmann::json(1) : c.recorded);
    auto pcd = Events("pcd");
    ASSERT_EQ(pcd.size(), before + 1);
    EXPECT_EQ(pcd.back().fields["token"], c.token);
    EXPECT_EQ(pcd.back().fields["value"], c.recorded);
  }
  // Event 0 is the boolean case because it runs first and the scenario's starting values leave no
  // events.
  EXPECT_EQ(Events("pcd")[0].fields["space"], "AE20B3FA-9CB0-4172-950C-6B3A52688761");
  EXPECT_EQ(Events("pcd")[0].fields["name"], "PcdSettingsGuardStateChanged");
  EXPECT_TRUE(Events("pcd-error").empty());
}

TEST_F(PcdTest, ScenarioDefaultsAreNotWrites) {
  // The scenario gives this value as a number and the next one as the string "0x1234"; both forms
  // must be accepted.
  EXPECT_EQ(ex->Get8(&space, 1), 7);
  EXPECT_EQ(ex->Get16(&space, 2), 0x1234);
  EXPECT_EQ(local->Get16(274), 0x2A5B);
  EXPECT_EQ(ex->GetBool(&gPlatformPcdTokenSpaceGuid, PcdEnterSetupRequest), FALSE);
  EXPECT_TRUE(Events("pcd").empty());
}

TEST_F(PcdTest, MisuseIsRefusedOrReadsZeroAndIsRecorded) {
  struct Case {
    const char *what;
    // A uint64_t holds either an EFI_STATUS from a set or a value from a get. A get has no way to
    // return a status, so a refused one yields 0 and only the event tells it from a stored zero.
    std::function<uint64_t()> call;
    uint64_t result;
    const char *reason;
  };
  EFI_GUID *s = &space;
  // Token 99 is never declared. Token 2 holds 0x1234 as a uint16, so a zero from Get32 shows that
  // a read of the wrong width isn't widened.
  const Case cases[] = {
      {"set of another type", [&] { return ex->Set16(s, 1, 5); }, EFI_INVALID_PARAMETER, "type"},
      {"SetBool on a uint8 token", [&] { return ex->SetBool(s, 1, TRUE); }, EFI_INVALID_PARAMETER,
       "type"},
      {"set of an undeclared token", [&] { return ex->Set8(s, 99, 1); }, EFI_NOT_FOUND,
       "undeclared"},
      {"get of an undeclared token", [&] { return ex->Get32(s, 99); }, 0, "undeclared"},
      {"get of another type", [&] { return ex->Get32(s, 2); }, 0, "type"},
      {"local token number not declared", [&] { return local->Get8(12345); }, 0, "undeclared"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::size_t before = Events("pcd-error").size();
    EXPECT_EQ(c.call(), c.result);
    auto errors = Events("pcd-error");
    ASSERT_EQ(errors.size(), before + 1);
    EXPECT_EQ(errors.back().fields["reason"], c.reason);
  }
  // Two of the refused sets, Set16 and SetBool, were aimed at this token.
  EXPECT_EQ(ex->Get8(s, 1), 7) << "a refused set leaves the value alone";
  EXPECT_TRUE(Events("pcd").empty());
}

TEST_F(PcdTest, PointerTokensKeepSizeAndRefuseOversizedValues) {
  // The size is that of the current value, two bytes from "0102", and not the declared maximum of
  // 8.
  EXPECT_EQ(ex->GetSize(&space, 5), 2u);
  // This pointer is kept across the sets below, to check both that a refused set changes nothing
  // and that an accepted one writes in place.
  const uint8_t *p = static_cast<const uint8_t *>(ex->GetPtr(&space, 5));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p[0], 1);
  EXPECT_EQ(p[1], 2);

  uint8_t big[9] = {9, 9, 9, 9, 9, 9, 9, 9, 9};
  // The size is passed in and out: 9 goes in, one more than the maximum, and 8 must come back with
  // the refusal.
  UINTN size = sizeof big;
  EXPECT_EQ(ex->SetPtr(&space, 5, &size, big), EFI_INVALID_PARAMETER);
  EXPECT_EQ(size, 8u) << "the maximum size is returned";
  EXPECT_EQ(ex->GetSize(&space, 5), 2u);
  EXPECT_EQ(p[0], 1);

  // Only the first 8 of the 9 bytes are offered now, which fills the token exactly.
  size = 8;
  EXPECT_EQ(ex->SetPtr(&space, 5, &size, big), EFI_SUCCESS);
  EXPECT_EQ(ex->GetPtr(&space, 5), p) << "the buffer does not move";
  EXPECT_EQ(ex->GetSize(&space, 5), 8u);
  EXPECT_EQ(Events("pcd").back().fields["value"], "0909090909090909");

  // The identification strings through PCD_PROTOCOL: 305 takes exactly the 10-byte "%04d".
  const CHAR16 build[] = u"0042";
  // Four characters and the terminator at two bytes each make 10. The longer string below takes
  // 12, so it is refused and 10 comes back as the limit.
  size = sizeof build;
  EXPECT_EQ(local->SetPtr(305, &size, const_cast<CHAR16 *>(build)), EFI_SUCCESS);
  EXPECT_EQ(local->GetSize(305), 10u);
  EXPECT_EQ(std::memcmp(local->GetPtr(305), build, sizeof build), 0);
  const CHAR16 longer[] = u"00042";
  size = sizeof longer;
  EXPECT_EQ(local->SetPtr(305, &size, const_cast<CHAR16 *>(longer)), EFI_INVALID_PARAMETER);
  EXPECT_EQ(size, 10u);
}

TEST_F(PcdTest, BothProtocolsShareOneDatabase) {
  EXPECT_EQ(local->Set32(347, 0x00050102), EFI_SUCCESS);
  EXPECT_EQ(local->Get32Ex(nullptr, 347), 0x00050102u) << "a NULL space is the local numbering";
  EXPECT_EQ(local->SetBoolEx(&gPlatformPcdTokenSpaceGuid, PcdPolicyChangeApplied, TRUE),
            EFI_SUCCESS);
  EXPECT_EQ(ex->GetBool(&gPlatformPcdTokenSpaceGuid, PcdPolicyChangeApplied), TRUE);
  auto last = Events("pcd").back().fields;
  EXPECT_EQ(last["token"], PcdPolicyChangeApplied);
  EXPECT_EQ(last["value"], true);
  // The lookup bypasses both protocols and goes to the database itself.
  EXPECT_TRUE(emu::pcd::DatabaseOf(*boot)->Find(emu::pcd::Local(347)) != nullptr);
}

TEST_F(PcdTest, EnumeratesTokensAndSpaces) {
  // Zero starts the walk and also marks its end. The call after the last token still succeeds but
  // sets this to 0, so four tokens take five calls.
  UINTN token = 0;
  std::vector<UINTN> seen;
  // The limit of 10 ends the loop even if the service never returns to 0.
  do {
    ASSERT_EQ(ex->GetNextToken(&gPlatformPcdTokenSpaceGuid, &token), EFI_SUCCESS);
    if (token != 0) {
      seen.push_back(token);
    }
  } while (token != 0 && seen.size() < 10);
  EXPECT_EQ(seen, (std::vector<UINTN>{0x40000002, 0x40000003, 0x40000004, 0x40000006}));
  // This number lies in a gap of the list above, and a walk can't continue from a token that
  // doesn't exist.
  token = 0x40000005;
  EXPECT_EQ(ex->GetNextToken(&gPlatformPcdTokenSpaceGuid, &token), EFI_NOT_FOUND);

  const EFI_GUID *g = nullptr;
  int spaces = 0;
  do {
    ASSERT_EQ(ex->GetNextTokenSpace(&g), EFI_SUCCESS);
    // The comparison adds 1 for a space and 0 for the null that ends the walk, so the last call
    // isn't counted.
    spaces += g != nullptr;
  } while (g != nullptr && spaces < 10);
  EXPECT_EQ(spaces, 3) << "platform, settings guard and the test's own space";
}

// Callbacks registered on a token run after each successful write, with the new value.
UINTN gCallbackToken;
// The callback is a plain function without a context argument, so its results have to go through
// globals.
uint8_t gCallbackValue;
int gCallbackCalls;
VOID EFIAPI OnSet(CONST EFI_GUID *, UINTN token, VOID *data, UINTN size) {
  ++gCallbackCalls;
  gCallbackToken = token;
  // Only the first byte is read, which is the whole value of a uint8 token; an empty value gives 0
  // without touching the data.
  gCallbackValue = size >= 1 ? *static_cast<uint8_t *>(data) : 0;
}

TEST_F(PcdTest, CallbackOnSetRunsAfterWritesUntilCancelled) {
  // The fixture doesn't reset the globals, so the count has to start from zero here.
  gCallbackCalls = 0;
  EXPECT_EQ(ex->CallbackOnSet(&space, 1, OnSet), EFI_SUCCESS);
  EXPECT_EQ(ex->CallbackOnSet(&space, 99, OnSet), EFI_NOT_FOUND);
  EXPECT_EQ(ex->Set8(&space, 1, 0x33), EFI_SUCCESS);
  EXPECT_EQ(gCallbackCalls, 1);
  EXPECT_EQ(gCallbackToken, 1u);
  EXPECT_EQ(gCallbackValue, 0x33);
  EXPECT_EQ(ex->CancelCallback(&space, 1, OnSet), EFI_SUCCESS);
  // The first cancel removed the registration, so there is nothing left to match.
  EXPECT_EQ(ex->CancelCallback(&space, 1, OnSet), EFI_INVALID_PARAMETER);
  EXPECT_EQ(ex->Set8(&space, 1, 0x44), EFI_SUCCESS);
  EXPECT_EQ(gCallbackCalls, 1);
}

TEST(PcdScenario, UndeclaredTokenWithoutTypeIsAScenarioError) {
  // The platform space exists, but this token isn't among its declared ones, and without a type
  // the service can't create it.
  EXPECT_THROW(Start({"pcd"}, {{"pcd", {{{"space", "platform"}, {"token", 0x40000009}}}}}),
               std::invalid_argument);
}

} // namespace
