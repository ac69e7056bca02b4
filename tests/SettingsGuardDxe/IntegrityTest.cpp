// The boot check while protection is fully on: a change made outside the firmware is seen,
// reported and restored (at once, or through the manual prompt), and every failure of the saved
// copy or the digest turns protection off with the error notice.
#include "tests/SettingsGuardDxe/GuardFixture.h"

#include <Platform/PlatformPcd.h>

namespace guard::test {
namespace {

using Integrity = GuardTest;

// QX_SecurityOptions with its first byte changed, as an attacker outside the firmware would.
nlohmann::json Tampered() {
  // Only the first byte of this one variable differs from SettingsVariables(), 09 instead of 08.
  // The other two settings are not named, so they stay as the boots of ProtectionOn() left them.
  return {{"variables",
           {{{"name", "QX_SecurityOptions"}, {"data", "0900000000000000000000000000000a"}}}}};
}

// Reads the value back from the state directory once the boot is over. A missing variable gives an
// empty string, so the comparison fails with a readable message instead of dereferencing an empty
// optional.
std::string SecurityOptions(Integrity &t) {
  auto v = t.Variable("QX_SecurityOptions");
  return v ? (*v)["data"].get<std::string>() : "";
}

nlohmann::json With(nlohmann::json base, const nlohmann::json &more) {
  // merge_patch joins objects key by key but replaces an array as a whole. A patch that brings its
  // own "variables" array therefore drops the tampered entry of the base and has to repeat it.
  base.merge_patch(more);
  return base;
}

// Four boots share one state directory: two in ProtectionOn(), the tampered one, and a last one
// that must find nothing left to report.
TEST_F(Integrity, ATamperingIsReportedRestoredAndNotified) {
  ProtectionOn();
  emu::Transcript t = RunBoot(Tampered(), {"button:OK"});

  auto smm = Events(t, "smm");
  ASSERT_EQ(smm.size(), 1u);
  EXPECT_EQ(smm[0]["guid"], kSmmGuardGuid);
  // The size fits a communicate header of a 16-byte GUID and an 8-byte length, followed by the
  // single payload byte: 16 + 8 + 1 = 25.
  EXPECT_EQ(smm[0]["size"], 25);
  EXPECT_EQ(smm[0]["payload"], "00");
  EXPECT_GE(smm[0]["descriptor"], 1);
  EXPECT_EQ(Calls(t, "smm-settings-guard", "SettingsGuardRequest").size(), 1u);

  auto codes = Events(t, "status-code");
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0]["type"], 0x40000001u);
  EXPECT_EQ(codes[0]["value"], 0xF0870000u);
  EXPECT_EQ(codes[0]["instance"], 0);
  EXPECT_EQ(codes[0]["caller"], kModuleGuid);
  EXPECT_EQ(codes[0]["data"], "0000000000000000802b040000000000");

  // The saved copy is written back before the notice is shown.
  auto sets = Calls(t, "critical-settings", "SetSettings");
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0]["status"], EFI_SUCCESS);
  EXPECT_EQ(SecurityOptions(*this), "0800000000000000000000000000000a");

  auto dialogs = Dialogs(t);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]["title"], "QX Glenvault Recovery");
  EXPECT_EQ(dialogs[0]["lines"], kAutomaticLines);
  EXPECT_EQ(dialogs[0]["buttons"], (std::vector<std::string>{"Enter Setup", "OK"}));
  EXPECT_EQ(dialogs[0]["default"], 0);
  EXPECT_EQ(dialogs[0]["timeout"], false);
  EXPECT_EQ(t.Of("reset").at(0).fields["type"], "cold");
  EXPECT_EQ(StoreFlags(), (Flags{true, true, true}));

  // This boot gets no scenario and works on what the restore left behind, so an incomplete restore
  // would show up here as another SMM request.
  emu::Transcript next = RunBoot();
  EXPECT_TRUE(Events(next, "smm").empty());
  EXPECT_TRUE(Dialogs(next).empty());
}

// The restore does not depend on the button. The settings are back at 08 here as well, and only
// the ending differs: a setup request in place of the cold reset.
TEST_F(Integrity, EnterSetupOnTheAutomaticNoticeOnlyAsksForSetup) {
  ProtectionOn();
  emu::Transcript t = RunBoot(Tampered(), {"button:Enter Setup"});
  EXPECT_TRUE(HasPcdWrite(t, PcdEnterSetupRequest));
  EXPECT_TRUE(t.Of("reset").empty());
  EXPECT_EQ(SecurityOptions(*this), "0800000000000000000000000000000a");
}

TEST_F(Integrity, EnterSetupAlreadyRequestedShowsNoRecoveryDialog) {
  ProtectionOn();
  // The request PCD is already TRUE when the boot starts. No answer is queued because no dialog
  // may open; the settings are still written back, but the notice and the reset that follows its
  // OK button fall away.
  emu::Transcript t = RunBoot(With(
      Tampered(), {{"pcd", {{{"space", "platform"}, {"token", 0x40000006}, {"value", true}}}}}));
  EXPECT_EQ(Calls(t, "critical-settings", "SetSettings").size(), 1u);
  EXPECT_TRUE(Dialogs(t).empty());
  EXPECT_TRUE(t.Of("reset").empty());
}

struct ManualCase {
  const char *answer;
  const char *end; // how the boot ends
  // Whether ManualRecoveryFlag is among the NV variables after this boot. It is what tells the
  // next boot to restore.
  bool flagWritten;
  bool enterSetup;
  nlohmann::json more; // further scenario keys
};

// The rows run in order on one state directory. The flag written by the third row must be gone
// before the fourth starts, because an existing flag suppresses the status code that each row
// expects; the follow-up boot inside the loop deletes it. The last two rows choose recovery while
// its preparation is absent or fails, so no flag is written and the boot goes on to the OS.
TEST_F(Integrity, TheManualPromptDoesWhatEachButtonSays) {
  const std::vector<ManualCase> cases = {
      {"button:Enter Setup", "os", false, true, nlohmann::json::object()},
      {"button:Shut Down", "shutdown", false, false, nlohmann::json::object()},
      {"button:Attempt Recovery", "cold-reset", true, false, nlohmann::json::object()},
      {"button:Attempt Recovery",
       "os",
       false,
       false,
       {{"recovery-prepare", {{"install", "absent"}}}}},
      {"button:Attempt Recovery",
       "os",
       false,
       false,
       {{"recovery-prepare", {{"status", "device-error"}}}}},
  };
  // Set before the first boot, because RunBoot() installs the policy store only when this is true.
  // A Type 4 query then returns the 1 set below, which selects the manual prompt over the
  // automatic restore.
  withPolicyStore = true;
  PolicyStoreDouble::manualRecovery = 1;
  ProtectionOn();
  for (const ManualCase &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.answer << " " << c.more.dump());
    // The tampered value is given again for each row, since the follow-up boot of the third row
    // puts the good one back.
    emu::Transcript t = RunBoot(With(Tampered(), c.more), {c.answer});
    auto dialogs = Dialogs(t);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["title"], "QX Glenvault Recovery");
    EXPECT_EQ(dialogs[0]["lines"].size(), 8u);
    EXPECT_EQ(dialogs[0]["lines"][0],
              "QX Glenvault detected an issue that requires recovery, however, the QX Glenvault "
              "manual recovery policy");
    EXPECT_EQ(dialogs[0]["lines"][4],
              "by a your organization, it is possible that the system administrator has set this "
              "policy. Please contact ");
    EXPECT_EQ(dialogs[0]["lines"][7], "");
    EXPECT_EQ(dialogs[0]["buttons"],
              (std::vector<std::string>{"Enter Setup", "Shut Down", "Attempt Recovery"}));
    EXPECT_EQ(dialogs[0]["default"], 1);
    EXPECT_EQ(Events(t, "status-code").size(), 1u);
    // Nothing is restored at this boot.
    EXPECT_TRUE(Calls(t, "critical-settings", "SetSettings").empty());
    EXPECT_EQ(SecurityOptions(*this), "0900000000000000000000000000000a");
    EXPECT_EQ(t.Of("boot-end").back().fields["how"], c.end);
    EXPECT_EQ(Variable("ManualRecoveryFlag").has_value(), c.flagWritten);
    EXPECT_EQ(HasPcdWrite(t, PcdEnterSetupRequest), c.enterSetup);
    if (c.flagWritten) {
      // 7 is non-volatile (1), boot service access (2) and runtime access (4). Without the
      // non-volatile bit the flag would not survive the cold reset that leads to the restoring
      // boot.
      EXPECT_EQ((*Variable("ManualRecoveryFlag"))["attributes"], 7);
      EXPECT_EQ((*Variable("ManualRecoveryFlag"))["data"], "01");
      // The next boot restores, deletes the flag and resets, without reporting again.
      emu::Transcript restore = RunBoot();
      EXPECT_TRUE(Dialogs(restore).empty());
      EXPECT_TRUE(Events(restore, "status-code").empty());
      EXPECT_EQ(Calls(restore, "critical-settings", "SetSettings").size(), 1u);
      EXPECT_FALSE(Variable("ManualRecoveryFlag").has_value());
      EXPECT_EQ(restore.Of("reset").at(0).fields["type"], "cold");
      EXPECT_EQ(SecurityOptions(*this), "0800000000000000000000000000000a");
    }
  }
}

// The flag plays two parts: its presence suppresses the report, and its value decides about the
// restore. With 00 the boot neither reports, restores nor prompts, and the changed settings stay
// in place.
TEST_F(Integrity, AManualRecoveryFlagOfZeroStopsAfterTheSmmRequest) {
  withPolicyStore = true;
  PolicyStoreDouble::manualRecovery = 1;
  ProtectionOn();
  emu::Transcript t = RunBoot(With(
      Tampered(), {{"variables",
                    {{{"name", "QX_SecurityOptions"}, {"data", "0900000000000000000000000000000a"}},
                     {{"name", "ManualRecoveryFlag"}, {"data", "00"}}}}}));
  EXPECT_EQ(Events(t, "smm").size(), 1u);
  EXPECT_TRUE(Events(t, "status-code").empty()); // the flag exists
  EXPECT_TRUE(Calls(t, "critical-settings", "SetSettings").empty());
  EXPECT_TRUE(Dialogs(t).empty());
}

TEST_F(Integrity, WithTheFeatureOffThePolicyIsNeverAsked) {
  withPolicyStore = true;
  PolicyStoreDouble::manualRecovery = 1;
  ProtectionOn();
  emu::Transcript t =
      RunBoot(With(Tampered(), {{"feature-query", {{"features", {{"2", false}}}}}}), {"button:OK"});
  // The count runs over all three boots, so the two clean ones in ProtectionOn(), which have the
  // feature on, do not query the policy either. With the feature off, the manual policy of 1 has
  // no effect and the automatic path is taken.
  EXPECT_EQ(PolicyStoreDouble::calls, 0);
  EXPECT_TRUE(Events(t, "status-code").empty());
  EXPECT_EQ(Calls(t, "critical-settings", "SetSettings").size(), 1u);
  EXPECT_EQ(Dialogs(t).at(0)["buttons"], (std::vector<std::string>{"Enter Setup", "OK"}));
}

struct FailureCase {
  const char *what;
  nlohmann::json scenario;
};

TEST_F(Integrity, FailuresOfTheCopyOrTheDigestTurnProtectionOffWithTheErrorNotice) {
  // The digest rows leave the settings unchanged, so the failure alone must turn protection off.
  // The two oversize rows step past their limits: 0x20001 is one byte more than 0x20000 (128 KiB),
  // and 64 is twice the 32 bytes a digest may have.
  const std::vector<FailureCase> cases = {
      {"saved copy not matching its digest",
       With(Tampered(), {{"settings-guard-store", {{"corrupt-saved-copy", true}}}})},
      {"zero-size digest", {{"platform-utility", {{"compute-digest", "zero-size"}}}}},
      {"digest that cannot be computed",
       {{"platform-utility", {{"compute-digest", "device-error"}}}}},
      {"saved copy larger than its buffer",
       With(Tampered(), {{"settings-guard-store", {{"saved-copy-size", 0x20001}}}})},
      {"saved digest longer than 32 bytes",
       {{"settings-guard-store", {{"saved-digest-size", 64}}}}},
  };
  for (const FailureCase &c : cases) {
    SCOPED_TRACE(c.what);
    // Each row ends with protection off, so the next has to start from an empty directory. It is
    // created again because remove_all deletes the directory itself.
    std::filesystem::remove_all(stateDir);
    std::filesystem::create_directories(stateDir);
    ProtectionOn();
    emu::Transcript t = RunBoot(c.scenario);
    EXPECT_EQ(StoreFlags(), (Flags{false, false, false}));
    // Nothing may be written back on any of these paths, even where the settings were tampered
    // with, since the copy could not be verified.
    EXPECT_TRUE(Calls(t, "critical-settings", "SetSettings").empty());
    auto dialogs = Dialogs(t);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["title"], "Glenvault BIOS Settings Protection");
    EXPECT_EQ(dialogs[0]["lines"], kErrorLines);
    EXPECT_EQ(dialogs[0]["buttons"], (std::vector<std::string>{"OK"}));
    EXPECT_TRUE(HasPcdWrite(t, PcdSettingsGuardStateChanged));
    EXPECT_TRUE(t.Of("reset").empty());
  }
}

// The first boot only activates protection, giving T/T/F. The digest fails at the second boot,
// while the copy is being taken rather than checked, and the outcome is the same: all flags off
// and one notice.
TEST_F(Integrity, AZeroSizeDigestFailsTheFirstSavedCopy) {
  RunBoot({{"variables", SettingsVariables()}, {"settings-guard-store", {{"requested", true}}}});
  emu::Transcript t = RunBoot({{"platform-utility", {{"compute-digest", "zero-size"}}}});
  EXPECT_EQ(StoreFlags(), (Flags{false, false, false}));
  EXPECT_EQ(Dialogs(t).size(), 1u);
}

// An empty read counts as a change, not as a failure, so the flags stay T/T/T and the recovery
// notice appears instead of the error notice.
TEST_F(Integrity, SettingsThatReadBackEmptyAreRestoredLikeChangedOnes) {
  ProtectionOn();
  emu::Transcript t = RunBoot({{"critical-settings", {{"zero-size", true}}}}, {"button:OK"});
  EXPECT_EQ(Events(t, "smm").size(), 1u);
  EXPECT_EQ(Calls(t, "critical-settings", "SetSettings").size(), 1u);
  EXPECT_EQ(Dialogs(t).at(0)["title"], "QX Glenvault Recovery");
  EXPECT_EQ(StoreFlags(), (Flags{true, true, true}));
}

// A failed write-back is not treated like a bad copy: the flags stay T/T/T, so protection is still
// on at the next boot. No answer is queued because no dialog opens.
TEST_F(Integrity, ASetSettingsFailureLeavesProtectionOnWithoutANotice) {
  ProtectionOn();
  emu::Transcript t =
      RunBoot(With(Tampered(), {{"critical-settings", {{"set-status", "device-error"}}}}));
  EXPECT_TRUE(Dialogs(t).empty());
  EXPECT_EQ(StoreFlags(), (Flags{true, true, true}));
}

TEST_F(Integrity, TheErrorNoticeComesAtEveryPromptTriggerAndMarksTheChangeEvenUnshown) {
  ProtectionOn();
  emu::Transcript twice = RunBoot({{"platform-utility", {{"compute-digest", "zero-size"}}},
                                   {"settings-prompt-trigger", {{"count", 2}}}});
  EXPECT_EQ(Dialogs(twice).size(), 2u);

  // The first half turned protection off, so the second needs a fresh directory before it can be
  // switched on again.
  std::filesystem::remove_all(stateDir);
  std::filesystem::create_directories(stateDir);
  ProtectionOn();
  // The popup itself fails here, so no dialog is logged, yet the state-changed PCD must be
  // written. That write cannot depend on the notice having been shown.
  emu::Transcript unshown = RunBoot({{"platform-utility", {{"compute-digest", "zero-size"}}},
                                     {"popup-dialog", {{"status", "device-error"}}}});
  EXPECT_TRUE(Dialogs(unshown).empty());
  EXPECT_TRUE(HasPcdWrite(unshown, PcdSettingsGuardStateChanged));
}

} // namespace
} // namespace guard::test
