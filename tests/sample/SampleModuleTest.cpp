// The sample module's host image in the emulator: the support library's constructors, entry
// wrapper and helpers as a module meets them in a boot.
#include "emulator/Boot.h"

#include <Platform/PlatformGuids.h>
#include <Platform/SmmMessages.h>
#include <Platform/Protocol/FrontEndReady.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Boots the emulator without modules up to the early components, starts the sample image by hand
// and judges it by the transcript and by the variable SampleDxeState that its entry leaves behind.
// Inputs reach the module through the scenario and through variables, so they must be in place
// before StartSample runs the entry. RunUntil, a protocol install or Finish then drives the boot
// on, and the log is read again, which holds everything since the start of that boot.
std::unique_ptr<emu::Boot> StartBoot(nlohmann::json scenario) {
  emu::BootOptions o;
  o.noModules = true;
  o.runPei = false;
  o.components = {"platform-utility", "smm"};
  o.scenario = std::move(scenario);
  auto boot = std::make_unique<emu::Boot>(std::move(o));
  boot->RunUntil(emu::Phase::EarlyComponents);
  return boot;
}

// The entry's status comes out through the captured variable. If Call returns false it may still
// hold EFI_SUCCESS, so the EXPECT_TRUE is what reports that case.
EFI_STATUS StartSample(emu::Boot &boot) {
  EFI_STATUS status = EFI_SUCCESS;
  EXPECT_TRUE(boot.Call([&] { status = boot.LoadAndStartModule(SAMPLE_HOST_IMAGE); }));
  for (const auto &e : boot.Log().Of("image")) {
    if (e.fields.value("op", "") == "load-failed") {
      ADD_FAILURE() << e.fields.dump();
    }
  }
  return status;
}

// Counts over the whole log, so a second call includes what the first one saw: 1 and then 1 means
// that nothing was announced again. The length 9 is "SampleDxe" without a terminator.
size_t Announcements(emu::Boot &boot) {
  size_t count = 0;
  for (const auto &e : boot.Log().Of("module-load")) {
    EXPECT_EQ(e.fields["name"], "SampleDxe");
    EXPECT_EQ(e.fields["length"], 9);
    EXPECT_EQ(e.fields["kind"], 7);
    ++count;
  }
  return count;
}

TEST(SampleModule, LoadAnnouncementInTheBoot) {
  struct Case {
    const char *name;
    nlohmann::json utility;
    bool failEntry;
    size_t atLoad; // announcements once the module has started
    size_t atLate; // after the late components were installed
    EFI_STATUS entry;
  } cases[] = {
      {"utility at load", {{"install", "early"}}, false, 1, 1, EFI_SUCCESS},
      {"utility later", {{"install", "late"}}, false, 0, 1, EFI_SUCCESS},
      {"member NULL: entry still runs", {{"log-module-load", "null"}}, false, 0, 0, EFI_SUCCESS},
      {"entry fails while pending", {{"install", "late"}}, true, 0, 0, EFI_UNSUPPORTED},
  };
  for (const Case &c : cases) {
    auto boot = StartBoot({{"platform-utility", c.utility}});
    if (c.failEntry) {
      // The entry gives up only when its one-byte read returns EFI_SUCCESS. Two bytes of data
      // would give EFI_BUFFER_TOO_SMALL and let the entry go on.
      boot->PutVariable(u"SampleDxeFail", gPlatformSetupVariableGuid, {2, {1}});
    }
    EXPECT_EQ(StartSample(*boot), c.entry) << c.name;
    EXPECT_EQ(Announcements(*boot), c.atLoad) << c.name;
    // The entry returns on SampleDxeFail before it writes its state, so the variable's absence
    // shows that it stopped early.
    EXPECT_EQ(boot->GetVariable(u"SampleDxeState", gPlatformSetupVariableGuid).has_value(),
              !c.failEntry)
        << c.name;
    boot->RunUntil(emu::Phase::LateComponents);
    EXPECT_EQ(Announcements(*boot), c.atLate) << c.name;
    boot->Finish();
  }
}

TEST(SampleModule, SmcInProgressThroughTheVariableServices) {
  struct Case {
    const char *name;
    bool present;
    // UEFI attribute bits: 2 is boot services access alone, 7 adds non-volatile and runtime
    // access. The stored byte is 1 in both cases, so the 0 expected for 7 shows that the value was
    // not taken over.
    uint32_t attributes;
    uint8_t inProgress;
    uint8_t statusCode; // low byte of the status
  } cases[] = {
      {"absent", false, 0, 0, 14},              // EFI_NOT_FOUND
      {"boot services only, 1", true, 2, 1, 0}, // EFI_SUCCESS
      {"runtime access", true, 7, 0, 26},       // EFI_SECURITY_VIOLATION, unchanged
  };
  for (const Case &c : cases) {
    auto boot = StartBoot(nlohmann::json::object());
    if (c.present) {
      boot->PutVariable(u"SmcInProgress", gPlatformSetupVariableGuid, {c.attributes, {1}});
    }
    ASSERT_EQ(StartSample(*boot), EFI_SUCCESS) << c.name;
    auto state = boot->GetVariable(u"SampleDxeState", gPlatformSetupVariableGuid);
    ASSERT_TRUE(state.has_value()) << c.name;
    // One byte for each UINT8 of SAMPLE_DXE_STATE. It is an ASSERT because the lines below index
    // the data.
    ASSERT_EQ(state->data.size(), 4u) << c.name;
    EXPECT_EQ(state->data[0], c.inProgress) << c.name;
    EXPECT_EQ(state->data[1], c.statusCode) << c.name;
    boot->Finish();
  }
}

TEST(SampleModule, FrontEndReadySendsOneChannelMessage) {
  auto boot = StartBoot(nlohmann::json::object());
  ASSERT_EQ(StartSample(*boot), EFI_SUCCESS);
  EXPECT_TRUE(boot->Log().Of("smm").empty()) << "nothing before the trigger";
  static int marker;
  boot->InstallProtocol(gFrontEndReadyProtocolGuid, &marker);
  // A second install would bring a second message if the event were still registered, and the
  // count of 1 below would fail.
  boot->InstallProtocol(gFrontEndReadyProtocolGuid, &marker); // the callback closed itself
  auto messages = boot->Log().Of("smm");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].fields["guid"], emu::GuidToString(gSmmSettingsGuardGuid));
  EXPECT_EQ(messages[0].fields["size"], 25);
  EXPECT_EQ(boot->Finish(), emu::BootEnd::Os);
  // Read after Finish, so that leaks logged up to the end of the boot count too.
  EXPECT_TRUE(boot->Log().Of("leak").empty());
}

} // namespace
