// The exit, defaults and launch handlers through the browser, as a technician uses them: the
// display modes around the diagnostics application, the custom-defaults copies, the defaults
// services and their resets, the setup-save answers, the CMOS mirrors.
#include "emulator/core/VariableStore.h"
#include "emulator/hw/cmos/Cmos.h"
#include "tests/configformsdxe/SetupSession.h"

#include <Platform/DiagnosticsApp.h>

namespace configforms::test {
namespace {

class ExitHandlers : public SetupSession {
protected:
  // Boots to the end of DXE (the driver and every outside component), with the scenario.
  // The first boot of a test starts from the sample notebook's variables.
  emu::Boot &Ready(nlohmann::json scenario = nlohmann::json::object()) {
    if (!seeded_) {
      emu::SeedSampleNotebook(stateDir);
      seeded_ = true;
    }
    emu::Boot &b = Dispatched(std::move(scenario));
    b.RunUntil(emu::Phase::EndOfDxe);
    return b;
  }

  uint8_t Cmos(uint8_t index) { return emu::hw::CmosOf(boot())->bytes[index]; }

  // Byte `index` of a variable of the setup GUID; -1 when the variable or the byte is missing.
  int Byte(const std::u16string &name, std::size_t index) {
    std::vector<uint8_t> data = Var(name);
    return index < data.size() ? data[index] : -1;
  }

  bool seeded_ = false;

  // Setup unlocked, as the platform marks it when setup may change the BIOS settings
  // ("SetupMiscMemFlags" byte 0, which the driver writes as zero at load): the BIOS update page
  // and the boot options are no longer grayed out.
  void Unlock() {
    boot().PutVariable(u"SetupMiscMemFlags", gPlatformSetupVariableGuid, {6, {1, 0, 0, 0, 0, 0}});
  }

  // Keys that check "Lock BIOS Version" (Main, "Update System BIOS") in the browser and bring the
  // cursor back to the first item of the first form.
  std::vector<std::string> CheckLockBiosVersion() {
    std::vector<std::string> keys = KeysTo(kMain, {"Update System BIOS", "Lock BIOS Version"});
    keys.push_back("key:Esc");
    keys.insert(keys.end(), 40, "key:Up");
    return keys;
  }

  // The keys to "Yes" under one of the Main formset's defaults and exit pages.
  std::vector<std::string> KeysToMain(const std::string &page, int question) {
    return KeysTo(kMain, {page, question});
  }
};

TEST_F(ExitHandlers, DiagnosticsRunInTheLargestModeAndLeaveTheDisplayIn1024x768WhenThereIsOne) {
  struct Case {
    const char *what;
    nlohmann::json modes;
    std::vector<int> setModes; // the modes set, in order
    std::string ranIn;         // the display the application found
  } cases[] = {
      {"the sample notebook", {{1920, 1080}, {1024, 768}, {800, 600}}, {0, 1}, "1920x1080"},
      // No 1024 x 768: the display stays in the largest mode; the tie on 1280 goes to the
      // larger vertical resolution.
      {"no 1024x768", {{800, 600}, {1280, 720}, {1280, 1024}}, {2}, "1280x1024"},
      // Equal modes: the first wins; the first 1024 x 768 is taken afterwards.
      {"ties", {{1600, 900}, {1024, 768}, {1600, 900}, {1024, 768}}, {0, 1}, "1600x900"},
      // Nothing beats 0 x 0: mode 0.
      {"zero modes", {{0, 0}, {0, 0}}, {0}, "0x0"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    Ready({{"graphics-output", {{"modes", c.modes}, {"mode", 1}}}});
    std::vector<std::string> keys = KeysTo(kMain, {4097});
    std::size_t from = Mark();
    ASSERT_TRUE(Send(kMain, keys));
    EXPECT_EQ(CallbackStatus(4097, from), "ok");
    // In order: the largest mode, a clear, the application, the 1024 x 768 mode, a clear.
    std::vector<std::string> order;
    std::vector<int> modes;
    const auto &events = boot().Log().Events();
    for (std::size_t i = from; i < events.size(); ++i) {
      const auto &e = events[i];
      if (e.event == "graphics") {
        order.push_back("mode");
        modes.push_back(e.fields.value("mode", -1));
      } else if (e.event == "console" && e.fields.value("op", "") == "clear") {
        order.push_back("clear");
      } else if (e.event == "call" && e.fields.value("component", "") == "diagnostics-app") {
        order.push_back("run");
        EXPECT_EQ(e.fields.value("display", ""), c.ranIn);
      }
    }
    std::vector<std::string> expected = {"mode", "clear", "run"};
    if (c.setModes.size() == 2) {
      expected.push_back("mode");
    }
    expected.push_back("clear");
    EXPECT_EQ(order, expected);
    EXPECT_EQ(modes, c.setModes);
    FinishBoot();
  }
}

TEST_F(ExitHandlers, DiagnosticsWithoutTheApplicationOrTheDisplayStillClearAndSucceed) {
  Ready({{"diagnostics-app", {{"present", false}}}, {"graphics-output", {{"install", "absent"}}}});
  std::vector<std::string> keys = KeysTo(kMain, {4097});
  std::size_t from = Mark();
  ASSERT_TRUE(Send(kMain, keys));
  EXPECT_EQ(CallbackStatus(4097, from), "ok");
  EXPECT_TRUE(EventsOf("graphics", from).empty());
  EXPECT_TRUE(Calls("diagnostics-app", from).empty());
  std::size_t clears = 0;
  for (const auto &e : EventsOf("console", from)) {
    clears += e.value("op", "") == "clear";
  }
  EXPECT_EQ(clears, 2u);
  FinishBoot();
}

TEST_F(ExitHandlers, SaveCustomDefaultsWritesOneBootServiceCopyPerVarstoreThatGetVariableReturns) {
  // "Lock BIOS Version" is checked in the browser only; the copy holds the browser's value.
  Ready();
  Unlock();
  std::vector<std::string> keys = CheckLockBiosVersion();
  std::vector<std::string> yes = KeysTo(kMain, {"Save Custom Defaults", 4099});
  keys.insert(keys.end(), yes.begin(), yes.end());
  std::size_t from = Mark();
  ASSERT_TRUE(Send(kMain, Join(keys, "key:Esc")));
  EXPECT_EQ(CallbackStatus(4099, from), "ok");

  std::map<std::string, int> copies;
  for (const auto &w : VariableWrites(from)) {
    std::string name = w.value("name", "");
    if (name.size() > 10 && name.substr(name.size() - 10) == "_CUSTOM_BS") {
      ++copies[name];
      EXPECT_EQ(w.value("attributes", 0), 2) << name; // boot-service access only
    }
  }
  // One copy per distinct varstore the Main session holds, duplicates in other formsets
  // ("SetupMiscMemFlags" is declared in Main and Security) written once.
  EXPECT_EQ(copies["SetupMiscMemFlags_CUSTOM_BS"], 1);
  EXPECT_EQ(copies["QX_TAGS_CUSTOM_BS"], 1);
  EXPECT_EQ(copies.count("QX_SecurityOptions_CUSTOM_BS"), 0u) << "not held by the Main session";
  for (const auto &[name, n] : copies) {
    EXPECT_EQ(n, 1) << name;
  }
  // GetVariable returns the browser's bytes, not the variable's.
  auto *rt = boot().RuntimeServices();
  uint8_t data[6] = {};
  UINTN size = sizeof data;
  UINT32 attributes = 0;
  EFI_GUID guid = gPlatformSetupVariableGuid;
  ASSERT_EQ(rt->GetVariable(const_cast<CHAR16 *>(u"QX_GlenvaultSetup_CUSTOM_BS"), &guid,
                            &attributes, &size, data),
            EFI_SUCCESS);
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(attributes, 2u);
  EXPECT_EQ(data[2], 1);
  EXPECT_EQ(Byte(u"QX_GlenvaultSetup", 2), 0) << "the setting itself was not saved";
  auto saved = Calls("setup-defaults", from);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0]["member"], "SaveCustomDefaults");
  FinishBoot();

  // The next boot: "Apply Custom Defaults and Exit" puts the saved defaults into the variable
  // and restarts; the boot after it sees them.
  Ready();
  keys = KeysToMain("Apply Custom Defaults and Exit", 4100);
  EXPECT_FALSE(Send(kMain, keys)) << "the session ends with a reset";
  EXPECT_EQ(boot().Ended(), emu::BootEnd::ColdReset);
  FinishBoot();
  Ready();
  EXPECT_EQ(Byte(u"QX_GlenvaultSetup", 2), 1);
  FinishBoot();
}

TEST_F(ExitHandlers, ApplyDefaultsAndExitResetsWithOrWithoutTheDefaultsService) {
  struct Case {
    const char *install;
    bool called;
  } cases[] = {{"early", true}, {"absent", false}};
  for (const Case &c : cases) {
    for (auto [page, question] :
         {std::pair<const char *, int>{"Apply Custom Defaults and Exit", 4100},
          {"Apply Factory Defaults and Exit", 4101}}) {
      SCOPED_TRACE(std::string(c.install) + " " + page);
      Ready({{"setup-defaults", {{"install", c.install}}}});
      std::vector<std::string> keys = KeysToMain(page, question);
      std::size_t from = Mark();
      EXPECT_FALSE(Send(kMain, keys));
      EXPECT_EQ(boot().Ended(), emu::BootEnd::ColdReset);
      EXPECT_EQ(Calls("setup-defaults", from).size(), c.called ? 1u : 0u);
      auto resets = EventsOf("reset", from);
      ASSERT_EQ(resets.size(), 1u);
      EXPECT_EQ(resets[0].value("type", ""), "cold");
      FinishBoot();
    }
  }
}

TEST_F(ExitHandlers, ApplyFactoryDefaultsRestoresTheSettingsTheNextBootSees) {
  const EFI_GUID setup = gPlatformSetupVariableGuid;
  // "Lock BIOS Version" set, "System Management Command" (Security) set: both default to off.
  Ready({{"variables",
          {ScenarioVar("QX_GlenvaultSetup", setup, {0, 0, 1, 0, 0, 0}),
           ScenarioVar("QX_SecurityOptions", setup,
                       {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0})}}});
  std::vector<std::string> keys = KeysToMain("Apply Factory Defaults and Exit", 4101);
  std::size_t from = Mark();
  EXPECT_FALSE(Send(kMain, keys));
  auto calls = Calls("setup-defaults", from);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]["member"], "ApplyFactoryDefaults");
  FinishBoot();
  Ready();
  EXPECT_EQ(Byte(u"QX_GlenvaultSetup", 2), 0);
  EXPECT_EQ(Byte(u"QX_SecurityOptions", 10), 0);
  FinishBoot();
}

TEST_F(ExitHandlers, RestoreSecurityDefaultsAsksForTheAdministratorPasswordWhenThereIsOne) {
  const EFI_GUID setup = gPlatformSetupVariableGuid;
  const char *kPassword = "Adm1n-Passw0rd";
  struct Case {
    const char *what;
    const char *password; // the administrator password, or none
    const char *answer;   // the answer to the password prompt
    bool restored;
    bool invalidDialog; // "Invalid Credentials"
  } cases[] = {
      {"no administrator password", nullptr, nullptr, true, false},
      {"the right password", kPassword, "password:Adm1n-Passw0rd", true, false},
      {"a wrong password", kPassword, "password:not-the-one", false, true},
      {"the prompt cancelled", kPassword, "key:Esc", false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json scenario = {{"variables",
                                {ScenarioVar("QX_GlenvaultSetup", setup, {0, 0, 1, 0, 0, 0}),
                                 ScenarioVar("QX_SecurityOptions", setup,
                                             {8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0})}},
                               {"bios-password", {{"remove", {"AdminPW"}}}}};
    if (c.password != nullptr) {
      scenario["bios-password"] = {{"passwords", {{"AdminPW", c.password}}}};
    }
    Ready(scenario);
    std::vector<std::string> keys =
        KeysTo(kSecurity, {"Restore Security Settings to Factory Defaults", 8221});
    if (c.answer != nullptr) {
      keys.push_back(c.answer);
    }
    std::size_t from = Mark();
    EXPECT_EQ(Send(kSecurity, Join(keys, "key:Esc", "key:Esc")), !c.restored);
    EXPECT_EQ(EventsOf("reset", from).size(), c.restored ? 1u : 0u);
    auto calls = Calls("setup-defaults", from);
    ASSERT_EQ(calls.size(), c.restored ? 1u : 0u);
    if (c.restored) {
      EXPECT_EQ(calls[0]["member"], "RestoreSecurityDefaults");
      EXPECT_EQ(calls[0]["password"], c.password != nullptr);
    } else {
      EXPECT_EQ(CallbackStatus(8221, from), "ok");
    }
    std::size_t prompts = 0, invalid = 0;
    for (const auto &d : Dialogs(from)) {
      std::string text = d.dump();
      prompts += text.find("Enter BIOS Administrator Password") != std::string::npos;
      invalid += text.find("Invalid Credentials") != std::string::npos;
      if (c.password != nullptr) {
        EXPECT_EQ(text.find(c.password), std::string::npos) << "a typed password in the transcript";
      }
    }
    EXPECT_EQ(prompts, c.password != nullptr ? 1u : 0u);
    EXPECT_EQ(invalid, c.invalidDialog ? 1u : 0u);
    FinishBoot(); // the pool checker: no typed password left in a freed buffer
    Ready();
    EXPECT_EQ(Byte(u"QX_SecurityOptions", 10), c.restored ? 0 : 1) << "a security setting";
    EXPECT_EQ(Byte(u"QX_GlenvaultSetup", 2), 1) << "not a setting of the Security formset";
    FinishBoot();
  }
}

TEST_F(ExitHandlers, RestoreSecurityDefaultsThatTheServiceRefusesDoesNotReset) {
  Ready({{"setup-defaults", {{"status", {{"RestoreSecurityDefaults", "device-error"}}}}}});
  std::vector<std::string> keys = KeysTo(kSecurity, {8220});
  std::size_t from = Mark();
  EXPECT_TRUE(Send(kSecurity, keys));
  EXPECT_EQ(CallbackStatus(8220, from), "ok");
  EXPECT_TRUE(EventsOf("reset", from).empty());
  FinishBoot();
}

TEST_F(ExitHandlers, IgnoreChangesAndExitResetsWithoutWriting) {
  Ready();
  Unlock();
  std::vector<std::string> keys = CheckLockBiosVersion();
  std::vector<std::string> yes = KeysToMain("Ignore Changes and Exit", 4102);
  keys.insert(keys.end(), yes.begin(), yes.end());
  std::size_t from = Mark();
  EXPECT_FALSE(Send(kMain, keys));
  EXPECT_EQ(boot().Ended(), emu::BootEnd::ColdReset);
  EXPECT_TRUE(VariableWrites(from).empty());
  FinishBoot();
}

TEST_F(ExitHandlers, SaveChangesAndExitSavesAndResetsWhenTheServiceSaysSo) {
  struct Case {
    nlohmann::json scenario;
    bool reset;
    bool saved;
  } cases[] = {
      {nlohmann::json::object(), true, true},
      {{{"setup-save", {{"save-and-exit", false}}}}, false, false},
      {{{"setup-save", {{"install", "absent"}}}}, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scenario.dump());
    nlohmann::json scenario = c.scenario;
    scenario["variables"] = {
        ScenarioVar("QX_GlenvaultSetup", gPlatformSetupVariableGuid, {0, 0, 0, 0, 0, 0})};
    Ready(scenario);
    Unlock();
    std::vector<std::string> keys = CheckLockBiosVersion();
    std::vector<std::string> save = KeysTo(kMain, {4103});
    keys.insert(keys.end(), save.begin(), save.end());
    std::size_t from = Mark();
    EXPECT_EQ(Send(kMain, Join(keys, "key:Esc")), !c.reset);
    EXPECT_EQ(EventsOf("reset", from).size(), c.reset ? 1u : 0u);
    if (!c.reset) {
      EXPECT_EQ(CallbackStatus(4103, from), "ok");
    }
    EXPECT_EQ(Byte(u"QX_GlenvaultSetup", 2), c.saved ? 1 : 0);
    FinishBoot();
  }
}

TEST_F(ExitHandlers, OptionRomManagerRestartRequestsTheManagerInCmosAndResets) {
  struct Case {
    bool answer;
  } cases[] = {{true}, {false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.answer);
    nlohmann::json bytes = {
        {"0x6C", 0x55}, {"0x6D", 0}, {"0x6E", 0xAA}, {"0x5E", 0x12}, {"0x5F", 0x34}};
    Ready({{"setup-save", {{"save-for-restart", c.answer}}}, {"cmos", {{"bytes", bytes}}}});
    std::vector<std::string> keys = KeysTo(kUefiDrivers, {61441});
    std::size_t from = Mark();
    EXPECT_EQ(Send(kUefiDrivers, Join(keys, "key:Esc")), !c.answer);
    EXPECT_EQ(Cmos(0x6D), c.answer ? 0x0D : 0);
    EXPECT_EQ(Cmos(0x6C), c.answer ? 0 : 0x55);
    EXPECT_EQ(Cmos(0x6E), c.answer ? 0 : 0xAA);
    EXPECT_EQ(Cmos(0x5E), 0x12) << "bytes outside 0x10..0x5D leave the checksum";
    EXPECT_EQ(Cmos(0x5F), 0x34);
    EXPECT_EQ(EventsOf("reset", from).size(), c.answer ? 1u : 0u);
    FinishBoot();
  }
}

TEST_F(ExitHandlers, FastBootMirrorsTheBrowsersValueIntoCmosBeforeTheFormIsSaved) {
  struct Case {
    uint8_t fastBoot; // QX_BootOptions byte 2 before the change
    uint8_t cmos;     // CMOS 0x6B before
    uint8_t after;
  } cases[] = {{0, 0xF0, 0xF1}, {1, 0x0F, 0x0E}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.fastBoot));
    Ready(
        {{"variables",
          {ScenarioVar("QX_BootOptions", gPlatformSetupVariableGuid, {1, 1, c.fastBoot, 1, 0, 0})}},
         {"cmos", {{"bytes", {{"0x6B", c.cmos}}}}}});
    Unlock();
    std::vector<std::string> keys = KeysTo(kAdvanced, {"Boot Options", 12290});
    std::size_t from = Mark();
    ASSERT_TRUE(Send(kAdvanced, Join(keys, "key:Esc", "key:Esc"))); // left without saving
    EXPECT_EQ(CallbackStatus(12290, from), "ok");
    EXPECT_EQ(Cmos(0x6B), c.after);
    EXPECT_EQ(Byte(u"QX_BootOptions", 2), c.fastBoot) << "the form was not saved";
    FinishBoot();
  }
}

TEST_F(ExitHandlers, TheOptionRomPolicyMirrorClearsBitZeroAndFastBootNeedsTheBrowser) {
  // 12289 has no callback flag in the forms: the browser never calls it, the registry does.
  Ready({{"cmos", {{"bytes", {{"0x6B", 0xFF}, {"0x5E", 0x12}, {"0x5F", 0x34}}}}}});
  EFI_HII_CONFIG_ACCESS_PROTOCOL *access = ConfigAccess(kAdvanced);
  EFI_IFR_TYPE_VALUE value{};
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
  EXPECT_EQ(access->Callback(access, EFI_BROWSER_ACTION_CHANGED, 12289, EFI_IFR_TYPE_NUM_SIZE_8,
                             &value, &request),
            EFI_SUCCESS);
  EXPECT_EQ(Cmos(0x6B), 0xFE);
  EXPECT_EQ(Cmos(0x5E), 0x12);
  EXPECT_EQ(Cmos(0x5F), 0x34);
  // Fast Boot outside a browser session: the browser's copy cannot be had.
  EXPECT_EQ(access->Callback(access, EFI_BROWSER_ACTION_CHANGED, 12290, EFI_IFR_TYPE_BOOLEAN,
                             &value, &request),
            EFI_NOT_FOUND);
  EXPECT_EQ(Cmos(0x6B), 0xFE);
  FinishBoot();
}

TEST_F(ExitHandlers, LocalMediaUpdateAnswersWithTheServicesStatus) {
  struct Case {
    nlohmann::json section;
    std::string status;
  } cases[] = {
      {{{"image", true}}, "ok"},
      {nlohmann::json::object(), "0x800000000000000e"}, // no image: not found
      {{{"status", "device-error"}}, "0x8000000000000007"},
      {{{"install", "absent"}}, "0x800000000000000e"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.section.dump());
    Ready({{"local-media-flash", c.section}});
    // The item is grayed unless firmware updates from local media are allowed (QX_BootOptions
    // byte 5).
    boot().PutVariable(u"QX_BootOptions", gPlatformSetupVariableGuid, {7, {1, 1, 0, 1, 0, 1}});
    Unlock();
    std::vector<std::string> keys = KeysTo(kMain, {"Update System BIOS", 4098});
    std::size_t from = Mark();
    ASSERT_TRUE(Send(kMain, Join(keys, "key:Esc", "key:Esc")));
    EXPECT_EQ(CallbackStatus(4098, from), c.status);
    FinishBoot();
  }
}

TEST_F(ExitHandlers, EveryHandlerRefusesAForeignQuestionOrNoContextAndDoesNothing) {
  Ready({{"cmos", {{"bytes", {{"0x6B", 0xFF}}}}}});
  EFI_HII_CONFIG_ACCESS_PROTOCOL *access = ConfigAccess(kMain);
  EFI_IFR_TYPE_VALUE value{};
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
  access->Callback(access, EFI_BROWSER_ACTION_CHANGED, 1, 0, &value, &request); // registers
  std::size_t from = Mark();
  for (int question : {4097, 4098, 4099, 4100, 4101, 8220, 4102, 4103, 61441, 12289, 12290, 8192,
                       4104, 4105, 4106, 12333}) {
    SCOPED_TRACE(question);
    SETUP_CALLBACK_HANDLER handler = HandlerOf(question);
    ASSERT_NE(handler, nullptr);
    SETUP_CALLBACK_CONTEXT context{};
    context.QuestionId = 1;
    EXPECT_EQ(handler(&context), EFI_INVALID_PARAMETER);
    EXPECT_EQ(handler(nullptr), EFI_INVALID_PARAMETER);
  }
  EXPECT_EQ(Cmos(0x6B), 0xFF);
  EXPECT_TRUE(EventsOf("reset", from).empty());
  EXPECT_TRUE(Dialogs(from).empty());
  EXPECT_TRUE(VariableWrites(from).empty());
  FinishBoot();
}

} // namespace
} // namespace configforms::test
