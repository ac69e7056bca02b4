// The decision table over the store's three flags, activation, the saved copy and the two PCDs
// of the settings guard's token space.
#include "tests/SettingsGuardDxe/GuardFixture.h"

#include <Platform/PlatformPcd.h>

namespace guard::test {
namespace {

using StateMachine = GuardTest;

// One row of the decision table: the flags given to the store, and what one boot makes of them.
struct FlagCase {
  Flags before;
  Flags after;
  std::vector<std::string> changes; // store members called after the three getters
  bool stateChanged;                // PcdSettingsGuardStateChanged set TRUE
  std::vector<std::string> answers;
};

// Six of the eight combinations are listed. T/T/F, which takes the copy, and T/T/T, which checks
// it, need more than one store change or none, and have tests of their own. A single boot makes a
// single step: T/F/F becomes T/T/F, and the copy has to wait for the next boot.
TEST_F(StateMachine, EachFlagCombinationRunsItsOneHandler) {
  const std::vector<FlagCase> cases = {
      {{false, false, false}, {false, false, false}, {}, false, {}},
      {{true, false, false}, {true, true, false}, {"SetActive"}, true, {}},
      {{true, false, true}, {true, true, true}, {"SetActive"}, true, {}},
      {{false, false, true}, {false, false, false}, {"ClearBaselineValid"}, false, {}},
      // A disable request authorized with the right number, and refused with the wrong one.
      {{false, true, true}, {false, false, true}, {"ClearActive"}, true, {"number:right"}},
      {{false, true, false}, {true, true, false}, {"SetRequested"}, true, {"number:wrong"}},
  };
  for (const FlagCase &c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.before);
    // Clears the store's state from the row before, so that the flags of this row are the ones the
    // boot starts with.
    std::filesystem::remove_all(stateDir / "components");
    emu::Transcript t = RunBoot({{"variables", SettingsVariables()},
                                 {"settings-guard-store",
                                  {{"requested", c.before.requested},
                                   {"active", c.before.active},
                                   {"baseline-valid", c.before.baselineValid}}}},
                                c.answers);
    EXPECT_EQ(StoreFlags(), c.after);
    std::vector<std::string> members;
    for (auto &call : Calls(t, "settings-guard-store")) {
      members.push_back(call["member"]);
    }
    // The whole call list is compared in order, so an extra store call or a change made before all
    // three flags are read fails the row.
    std::vector<std::string> expected = {"GetRequested", "GetActive", "GetBaselineValid"};
    expected.insert(expected.end(), c.changes.begin(), c.changes.end());
    EXPECT_EQ(members, expected);
    EXPECT_EQ(HasPcdWrite(t, PcdSettingsGuardStateChanged), c.stateChanged);
    // A leftover answer would mean that the number prompt of the disable rows never came up.
    EXPECT_TRUE(answers->Empty());
  }
}

TEST_F(StateMachine, AFlagThatCannotBeReadRegistersNothing) {
  emu::Transcript t = RunBoot(
      {{"settings-guard-store", {{"requested", true}, {"fail", {{"GetActive", "device-error"}}}}}});
  // Reading stops at the first failure: GetBaselineValid is not called, and the request stays
  // pending at T/F/F instead of being activated.
  EXPECT_EQ(Calls(t, "settings-guard-store").size(), 2u); // GetRequested, the failing GetActive
  EXPECT_EQ(StoreFlags(), (Flags{true, false, false}));
}

TEST_F(StateMachine, ATriggerInstalledBeforeTheDriverNeverStartsTheHandler) {
  RunBoot({{"settings-guard-store", {{"requested", true}}},
           {"settings-check-trigger", {{"install", "early"}}}});
  // Had the handler run, T/F/F would have become T/T/F, as in the table above. Unchanged flags
  // show that it did not.
  EXPECT_EQ(StoreFlags(), (Flags{true, false, false}));
}

TEST_F(StateMachine, TheSavedCopyIsTheCriticalSettingsAndVerifiesAgainstItsDigest) {
  ProtectionOn();
  // The sizes are little-endian: 10000000 is 16, 06000000 is 6 and 05000000 is 5. With three
  // 4-byte sizes and 27 data bytes the copy is 39 bytes long.
  nlohmann::json s = StoreState();
  // Three records: a 32-bit size, then the bytes of each variable, in the documented order.
  EXPECT_EQ(s["saved-copy"], "10000000"
                             "0800000000000000000000000000000a"
                             "06000000"
                             "010000000101"
                             "05000000"
                             "0000000100");
  // `last` holds the second boot of ProtectionOn(), the one that takes the copy. It computes one
  // digest and stores that same value beside the copy.
  const auto digests = Calls(last, "platform-utility", "ComputeDigest");
  ASSERT_EQ(digests.size(), 1u);
  EXPECT_EQ(digests[0]["algorithm"], 2);
  EXPECT_EQ(digests[0]["digest"], s["saved-digest"]);
  EXPECT_EQ(Calls(last, "settings-guard-store", "SetBaselineValid").size(), 1u);
}

TEST_F(StateMachine, UnchangedSettingsCheckCleanly) {
  ProtectionOn();
  emu::Transcript t = RunBoot();
  // One digest, that of the current settings, is enough when nothing has changed.
  EXPECT_EQ(Calls(t, "platform-utility", "ComputeDigest").size(), 1u);
  EXPECT_TRUE(Events(t, "smm").empty());
  EXPECT_TRUE(Events(t, "status-code").empty());
  EXPECT_TRUE(Dialogs(t).empty());
  EXPECT_TRUE(PcdWrites(t).empty());
  EXPECT_EQ(StoreFlags(), (Flags{true, true, true}));
}

// The first boot ends at T/T/F, where the second would normally take the copy. With the hold set,
// the settings are not even read and the flags stay as they are.
TEST_F(StateMachine, BaselineHoldKeepsTheFirstCopyFromBeingTaken) {
  RunBoot({{"variables", SettingsVariables()}, {"settings-guard-store", {{"requested", true}}}});
  emu::Transcript t =
      RunBoot({{"pcd", {{{"space", "settings-guard"}, {"token", 2}, {"value", true}}}}});
  EXPECT_TRUE(Calls(t, "critical-settings").empty());
  EXPECT_EQ(StoreFlags(), (Flags{true, true, false}));
}

// The old copy is invalidated and the new one written within the same boot, so the flags end at
// T/T/T. The change of QX_BootOptions from 01 to 00 in its first byte is accepted rather than
// reported.
TEST_F(StateMachine, RebaselineTakesTheChangedSettingsAsTheNewCopy) {
  ProtectionOn();
  emu::Transcript t =
      RunBoot({{"variables", {{{"name", "QX_BootOptions"}, {"data", "000000000101"}}}},
               {"pcd", {{{"space", "settings-guard"}, {"token", 1}, {"value", true}}}}});
  EXPECT_EQ(Calls(t, "settings-guard-store", "ClearBaselineValid").size(), 1u);
  EXPECT_EQ(Calls(t, "settings-guard-store", "WriteSavedCopy").size(), 1u);
  EXPECT_TRUE(Events(t, "smm").empty());
  EXPECT_TRUE(Calls(t, "critical-settings", "SetSettings").empty());
  EXPECT_EQ(StoreFlags(), (Flags{true, true, true}));
  // The next boot checks against the new copy: clean.
  emu::Transcript next = RunBoot();
  EXPECT_TRUE(Events(next, "smm").empty());
}

} // namespace
} // namespace guard::test
