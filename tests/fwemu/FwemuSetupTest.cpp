// fwemu forms and fwemu setup as a program: the rendering of the setup forms, a scripted browser
// session that saves or discards, and bad input that leaves the state directory as it was.
#include "tests/emulator/BootFixture.h"
#include "tests/support/RunProgram.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace emu::test {
namespace {

using Run = fwtest::ProgramRun;

Run Fwemu(const std::string &args, const std::filesystem::path &) {
  return fwtest::RunProgram(std::string(FWEMU_BINARY) + " " + args);
}

// Every file of a directory with its contents, to see that nothing was written.
std::map<std::string, std::string> Snapshot(const std::filesystem::path &dir) {
  std::map<std::string, std::string> files;
  for (auto &e : std::filesystem::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file())
      continue;
    std::ifstream in(e.path());
    std::stringstream ss;
    ss << in.rdbuf();
    files[std::filesystem::relative(e.path(), dir).string()] = ss.str();
  }
  return files;
}

std::vector<nlohmann::json> JsonLines(const std::string &out) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::json::parse(line));
  return lines;
}

class FwemuSetup : public BootFixture {
protected:
  void SetUp() override {
    // A state with a non-volatile variable of its own, so that a write would show.
    ASSERT_EQ(Fwemu("var set" + S() + " Keep --hex 01", stateDir).code, 0);
  }
  std::string S() const { return " --state " + stateDir.string(); }
  // A scenario that creates "BiosDataLock" as the platform does: volatile, 1 byte, attributes 6,
  // and a settings-guard store whose BaselineValid flag gives the same value when the settings
  // guard's setup driver rewrites it at boot (the boot check, which would act on the flag, is
  // left out).
  std::string BiosDataLock(const char *hex) {
    auto file = stateDir.parent_path() / (stateDir.filename().string() + "-bdl.json");
    std::ofstream(file) << R"({"variables": [{"name": "BiosDataLock", "guid": )"
                           R"("FB3B9ECE-4ABA-4933-B49D-B4D67D892351", "attributes": 6, "data": ")"
                        << hex << R"("}], "settings-check-trigger": false, )"
                        << R"("settings-guard-store": {"baseline-valid": )"
                        << (std::string(hex) == "01" ? "true" : "false") << "}}";
    scenarios.push_back(file);
    return " --scenario " + file.string();
  }
  void TearDown() override {
    for (auto &f : scenarios)
      std::filesystem::remove(f);
  }
  std::vector<std::filesystem::path> scenarios;
};

TEST_F(FwemuSetup, FormsRendersTheMainFormInOrderAndWritesNothing) {
  auto before = Snapshot(stateDir);
  auto r = Fwemu("forms --formset Main" + S(), stateDir);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.substr(0, r.out.find("\n\n") + 2), "== Main / Main ==\n"
                                                     "  System Information  >\n"
                                                     "  System Diagnostics\n"
                                                     "  BIOS Event Log  >\n"
                                                     "  Update System BIOS  >  (grayed)\n"
                                                     "  Change Date And Time  >\n"
                                                     "  System IDs  >\n"
                                                     "  Replicated Setup  >\n"
                                                     "  Save Custom Defaults  >\n"
                                                     "  Apply Custom Defaults and Exit  >\n"
                                                     "  Apply Factory Defaults and Exit  >\n"
                                                     "  Ignore Changes and Exit  >\n"
                                                     "  Save Changes and Exit\n\n");
  // Every form of the formset follows, and only this formset.
  EXPECT_NE(r.out.find("== Main / View BIOS Event Log ==\n"), std::string::npos);
  EXPECT_EQ(r.out.find("== Security /"), std::string::npos);
  // The boot ran on a copy: no variable, board or component file was written.
  EXPECT_EQ(Snapshot(stateDir), before);
}

// --lang renders in that language on the throw-away copy: the stored state keeps its own.
TEST_F(FwemuSetup, FormsInAnotherLanguageLeavesTheStateAsItWas) {
  auto before = Snapshot(stateDir);
  auto english = Fwemu("forms --formset Main" + S(), stateDir);
  auto german = Fwemu("forms --formset Main --lang de-DE" + S(), stateDir);
  ASSERT_EQ(german.code, 0) << german.err;
  EXPECT_NE(english.out.find("  Serial Number  "), std::string::npos) << english.out;
  EXPECT_EQ(german.out.find("  Serial Number  "), std::string::npos);
  EXPECT_NE(german.out.find("  Seriennummer  "), std::string::npos) << german.out;
  EXPECT_EQ(Snapshot(stateDir), before);
}

TEST_F(FwemuSetup, FormsWithIdsShowsIdsStorageAndCurrentValuesOfEveryFormset) {
  auto r = Fwemu("forms --ids" + S() + BiosDataLock("01"), stateDir);
  ASSERT_EQ(r.code, 0) << r.err;
  // All four, in the order the front page lists them.
  std::vector<std::string> order = {
      "== UEFI Drivers / UEFI Drivers ==", "== Advanced / Advanced ==", "== Security / ",
      "== Main / Main =="};
  std::size_t at = 0;
  for (auto &title : order) {
    auto pos = r.out.find(title, at);
    ASSERT_NE(pos, std::string::npos) << title;
    at = pos;
  }
  EXPECT_NE(r.out.find("  Glenvault BIOS Settings Protection  [X]  (question 8229, BiosDataLock "
                       "byte 0)\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("  System Information  >  (question 1)\n"), std::string::npos);
  EXPECT_NE(r.out.find("  Update System BIOS  >  (question 3)  (grayed)\n"), std::string::npos);
}

// A boot that leaks and frees twice (the core's fixture module, dispatched after the setup forms
// driver) still renders, reports both faults on stderr and exits 1.
TEST_F(FwemuSetup, FormsReportsPoolFaultsOfTheBoot) {
  auto file = stateDir.parent_path() / (stateDir.filename().string() + "-faults.json");
  scenarios.push_back(file);
  nlohmann::json scenario = {
      {"variables",
       {{{"name", "CoreFixtureMode"},
         {"guid", "6C1E4E2A-91D3-4B7C-8A2E-115F0B3D629A"},
         {"attributes", 6},
         {"data", "03000000"}}}}, // leak a buffer, free one twice
      {"dispatch", {"ConfigFormsDxe", (FixtureImageDir() / "CoreFixtureDxe.so").string()}}};
  std::ofstream(file) << scenario.dump();
  auto r = Fwemu("forms --formset Main --scenario " + file.string() + S(), stateDir);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out.rfind("== Main / Main ==\n", 0), 0u) << r.out.substr(0, 200);
  EXPECT_NE(r.err.find("leak"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("double-free"), std::string::npos) << r.err;
}

// Bad input: one line on stderr, exit 2, before or instead of any change to the state.
TEST_F(FwemuSetup, BadInputIsOneLineAndExitTwo) {
  auto before = Snapshot(stateDir);
  const char *bad[] = {
      "forms --formset Nope",
      "forms --lang xx-XX",
      "forms --lang de",
      "setup --formset Nope --save",
      "setup --formset Security --set 9999=on --save",
      "setup --formset Security --set 8229=maybe --save",
      "setup --formset Security --set 8229 --save",
      "setup --formset Security --set 8229=on --save --discard",
      "setup --formset Security --set 8229=on",
      "setup --formset Security --goto 0x77 --save",
      "setup --formset Security --press 8229 --save",
      "setup --formset Security --answer button:Yes --set 8229=on --save",
      "setup --formset Security --goto 0x1 --answer button:Yes --save",
  };
  for (std::string args : bad) {
    auto r = Fwemu(args + S(), stateDir);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("fwemu: ", 0), 0u) << r.err;
  }
  EXPECT_EQ(Snapshot(stateDir), before);
}

// Checking "Glenvault BIOS Settings Protection" (on a form below the first) and saving writes
// "BiosDataLock" through RouteConfig with its attributes, and nothing else; discarding writes
// nothing.  Both transcripts end with the boot-end line.
TEST_F(FwemuSetup, SetupSavesOrDiscardsTheCheckbox) {
  for (bool save : {true, false}) {
    SCOPED_TRACE(save ? "save" : "discard");
    auto r = Fwemu(std::string("setup --formset security --set 8229=on --json ") +
                       (save ? "--save" : "--discard") + S() + BiosDataLock("00"),
                   stateDir);
    ASSERT_EQ(r.code, 0) << r.err;
    auto lines = JsonLines(r.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), nlohmann::json({{"event", "boot-end"}, {"how", "os"}}));
    bool opened = false, saved = false;
    std::vector<nlohmann::json> writes; // variables set once the browser is open
    for (auto &l : lines) {
      if (l["event"] == "browser" && l["action"] == "open")
        opened = true;
      if (l["event"] == "browser" && l["action"] == "save")
        saved = l["changed"] == 1;
      if (opened && l["event"] == "variable")
        writes.push_back(l);
      if (l["event"] == "browser" && l["action"] == "leave-setup")
        break;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(saved, save);
    if (save) {
      ASSERT_EQ(writes.size(), 1u) << writes.size();
      EXPECT_EQ(writes[0]["name"], "BiosDataLock");
      EXPECT_EQ(writes[0]["attributes"], 6);
      EXPECT_EQ(writes[0]["data"], "01");
    } else {
      EXPECT_TRUE(writes.empty()) << writes.front().dump();
    }
  }
  // The volatile variable does not reach the state; the state's own variable is still there.
  auto vars = Snapshot(stateDir)["variables.json"];
  EXPECT_EQ(vars.find("BiosDataLock"), std::string::npos);
  EXPECT_NE(vars.find("Keep"), std::string::npos);
}

// A change the browser cannot make (the question's varstore could not be read) fails the
// command instead of reporting a save, and the state is left as it was.
TEST_F(FwemuSetup, SetupFailsWhenTheValueDoesNotTake) {
  auto before = Snapshot(stateDir);
  auto r = Fwemu("setup --formset Security --set 35=on --save" + S(), stateDir);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("question 35"), std::string::npos) << r.err;
  EXPECT_EQ(Snapshot(stateDir), before);
}

} // namespace
} // namespace emu::test

namespace emu::test {
namespace {

// A user's path: create the administrator password in setup, save, boot again; the Security form
// then offers to change it and no longer to create it, and the typed text is nowhere.
TEST_F(FwemuSetup, AnAdministratorPasswordCreatedInSetupIsThereAtTheNextBoot) {
  // The one setup store the password dialogs read, as the platform's defaults would create it.
  ASSERT_EQ(
      Fwemu("var set" + S() + " QX_SecurityOptions --hex " + std::string(32, '0'), stateDir).code,
      0);
  auto forms = Fwemu("forms --formset Security" + S(), stateDir);
  ASSERT_EQ(forms.code, 0) << forms.err;
  EXPECT_NE(forms.out.find("  Create BIOS Administrator Password\n"), std::string::npos);

  auto setup = Fwemu("setup --formset Security --press 8231 --answer password:Adm1n#Pass"
                     " --answer password:Adm1n#Pass --save" +
                         S(),
                     stateDir);
  ASSERT_EQ(setup.code, 0) << setup.err;
  EXPECT_NE(setup.out.find("member=Commit"), std::string::npos) << setup.out;
  ASSERT_EQ(Fwemu("boot" + S(), stateDir).code, 0);

  forms = Fwemu("forms --formset Security" + S(), stateDir);
  ASSERT_EQ(forms.code, 0) << forms.err;
  EXPECT_NE(forms.out.find("  Change BIOS Administrator Password\n"), std::string::npos);
  EXPECT_EQ(forms.out.find("Create BIOS Administrator Password"), std::string::npos);

  EXPECT_EQ(setup.out.find("Adm1n"), std::string::npos);
  EXPECT_EQ(setup.err.find("Adm1n"), std::string::npos);
  const std::string wide("A\0d\0m\0"
                         "1\0n\0#",
                         11);
  for (const auto &[file, content] : Snapshot(stateDir)) {
    EXPECT_EQ(content.find("Adm1n"), std::string::npos) << file;
    EXPECT_EQ(content.find(wide), std::string::npos) << file;
  }
}

} // namespace
} // namespace emu::test
