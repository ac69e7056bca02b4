// fwemu run as a program: the var commands, their errors, and a boot that ends with boot-end.
#include "tests/emulator/BootFixture.h"
#include "tests/support/RunProgram.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace emu::test {
namespace {

using Run = fwtest::ProgramRun;

// Runs fwemu with arguments (quoted for the shell by the caller's own tests only).
Run Fwemu(const std::string &args, const std::filesystem::path &) {
  return fwtest::RunProgram(std::string(FWEMU_BINARY) + " " + args);
}

std::string Slurp(const std::filesystem::path &p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class FwemuCli : public BootFixture {
protected:
  std::string S() const { return " --state " + stateDir.string(); }
};

TEST_F(FwemuCli, VarSetGetListDelete) {
  auto r = Fwemu("var set" + S() + " Greeting --text Hi", stateDir);
  ASSERT_EQ(r.code, 0) << r.err;
  r = Fwemu("var set" + S() + " QX_MUD --guid factory --hex 'de ad be ef'", stateDir);
  ASSERT_EQ(r.code, 0) << r.err;
  r = Fwemu("var get" + S() + " Greeting", stateDir);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "attributes 0x7 (NV+BS+RT)\nsize 6\n480069000000\n");
  r = Fwemu("var get" + S() + " QX_MUD --guid 20AB3EB1-3C8F-4A4C-B87E-372426066D97", stateDir);
  EXPECT_NE(r.out.find("deadbeef"), std::string::npos);
  r = Fwemu("var list" + S(), stateDir);
  EXPECT_NE(r.out.find("setup"), std::string::npos);
  EXPECT_NE(r.out.find("Greeting"), std::string::npos);
  EXPECT_NE(r.out.find("factory"), std::string::npos);
  r = Fwemu("var delete" + S() + " Greeting", stateDir);
  EXPECT_EQ(r.code, 0) << r.err;
  r = Fwemu("var get" + S() + " Greeting", stateDir);
  EXPECT_EQ(r.code, 1);
}

// Bad input: one line on stderr, exit code 2, and the state directory unchanged.
TEST_F(FwemuCli, BadInputIsOneLineAndExitTwo) {
  ASSERT_EQ(Fwemu("var set" + S() + " Keep --hex 01", stateDir).code, 0);
  auto before = Slurp(stateDir / "variables.json");
  const char *bad[] = {
      "frobnicate",
      "var set --state DIR Keep --hex 0g",
      "var set --state DIR Keep --hex 012",
      "var set --state DIR Keep --guid not-a-guid --hex 01",
      "var set --state DIR Keep --hex 01 --text x",
      "var set --state DIR Keep --attributes 6 --hex 01",
      "var set --state DIR Keep --attributes 3 --hex 02",
      "var set --state DIR Keep --attributes 07 --hex 02", // no octal, no leading zero
      "var set --state DIR Keep --attributes 0x --hex 02",
      "var get --state /nonexistent/dir Keep",
      "boot --state DIR --scenario /nonexistent.json",
  };
  for (std::string args : bad) {
    auto pos = args.find("DIR");
    if (pos != std::string::npos)
      args.replace(pos, 3, stateDir.string());
    auto r = Fwemu(args, stateDir);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
    EXPECT_EQ(r.err.rfind("fwemu: ", 0), 0u) << r.err;
  }
  EXPECT_EQ(Slurp(stateDir / "variables.json"), before);

  // A corrupt store is reported, not overwritten.
  std::ofstream(stateDir / "variables.json") << "{not json";
  auto r = Fwemu("var set" + S() + " Other --hex 01", stateDir);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(Slurp(stateDir / "variables.json"), "{not json");
}

// Every entry of variables.json is checked when it is loaded, by every command (a boot too,
// before its PEI side reads the file): a bad one is refused naming the file and the entry, exit 2,
// and the file is left as it is.
TEST_F(FwemuCli, BadVariableStoreEntriesAreRefused) {
  const std::string guid = R"("guid": "FB3B9ECE-4ABA-4933-B49D-B4D67D892351")";
  auto entry = [&](const std::string &name, const std::string &attributes,
                   const std::string &data) {
    return R"({"name": ")" + name + R"(", )" + guid + R"(, "attributes": )" + attributes +
           R"(, "data": ")" + data + R"("})";
  };
  const std::string big(2 * (32 * 1024 + 1), 'a');
  const std::string third(2 * 30000, 'b');
  struct Case {
    std::string file, says;
  };
  const Case cases[] = {
      {"[" + entry("Empty", "7", "") + "]", "entry 0 (\"Empty\"): no data"},
      {"[" + entry("Volatile", "6", "01") + "]", "entry 0 (\"Volatile\"): attributes 6 must"},
      {"[" + entry("NoBs", "5", "01") + "]", "entry 0 (\"NoBs\"): attributes 5 must"},
      {"[" + entry("Auth", "39", "01") + "]", "attributes 39 hold bits"},
      {"[" + entry("Text", "\"7\"", "01") + "]", "\"attributes\" must be a number"},
      {"[" + entry("Big", "7", big) + "]", "more than a variable may hold"},
      {"[" + entry("A", "7", third) + "," + entry("B", "7", third) + "," + entry("C", "7", third) +
           "," + entry("D", "7", third) + "," + entry("E", "7", third) + "]",
       "entry 4 (\"E\"): the store is over its capacity"},
      {"[" + entry("Twice", "7", "01") + "," + entry("Twice", "7", "02") + "]",
       "entry 1 (\"Twice\"): a second variable"},
      {"[" + entry("", "7", "01") + "]", "entry 0 (\"\"): the name is empty"},
  };
  for (const Case &c : cases) {
    const std::string content = R"({"format": 1, "variables": )" + c.file + "}\n";
    for (const char *command : {"var list", "var set --hex 01 Other", "boot"}) {
      SCOPED_TRACE(std::string(command) + ": " + c.says);
      std::ofstream(stateDir / "variables.json", std::ios::trunc) << content;
      auto r = Fwemu(std::string(command) + S(), stateDir);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.err.rfind("fwemu: " + (stateDir / "variables.json").string() + ": ", 0), 0u)
          << r.err;
      EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_EQ(Slurp(stateDir / "variables.json"), content);
    }
  }
  // Bytes after the JSON value (text or NUL bytes) make the file unreadable too.
  std::filesystem::remove(stateDir / "variables.json");
  ASSERT_EQ(Fwemu("var set" + S() + " Keep --hex 01", stateDir).code, 0);
  const std::string good = Slurp(stateDir / "variables.json");
  for (const std::string &tail : {std::string("x"), std::string("{}"), std::string(2, '\0')}) {
    std::ofstream(stateDir / "variables.json", std::ios::trunc | std::ios::binary) << good + tail;
    auto r = Fwemu("var set" + S() + " Other --hex 01", stateDir);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_EQ(Slurp(stateDir / "variables.json"), good + tail);
  }
}

// A boot whose PEI side fails, or in which not one module could be dispatched, is a failed run:
// one line, exit 1.
TEST_F(FwemuCli, BootsThatRunNothingFail) {
  auto empty = stateDir / "no-images";
  std::filesystem::create_directories(empty);
  auto r = Fwemu("boot --images " + empty.string() + S(), stateDir);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("fwemu: no module to dispatch: " + empty.string(), 0), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  std::ofstream(stateDir / "board.json") << "{\"id\": 4";
  r = Fwemu("boot" + S(), stateDir);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "fwemu: the PEI side failed: " + (stateDir / "board.json").string() +
                       ": not valid JSON\n");
}

// A scenario key of the wrong type or value is bad input naming the key (exit 2, one line), for
// a boot and for a setup session alike; a bad value in a component's state file is reported as
// that state's, not as the scenario's.
TEST_F(FwemuCli, WronglyTypedScenarioKeysAreBadInputNamingTheKey) {
  struct Case {
    const char *scenario, *says;
  } cases[] = {
      {R"({"answers": 5})", "scenario: answers: a list of strings"},
      {R"({"answers": [1, 2]})", "scenario: answers[0]: a string"},
      {R"({"dispatch": "ConfigFormsDxe"})", "scenario: dispatch: a list of strings"},
      {R"({"browser": 5})", "scenario: browser: an object"},
      {R"({"browser": {"open-callbacks": "yes"}})", "scenario: browser.open-callbacks: true or"},
      {R"({"setup": 1})", "scenario: setup: true or false"},
      {R"({"variables": [{"name": "A", "attributes": "seven"}]})",
       "scenario: variables[0].attributes: not a number"},
      {R"({"variables": [{"name": "A", "attributes": "010"}]})",
       "scenario: variables[0].attributes: not a number"},
      {R"({"faults": [{"service": "SetVariable", "count": "x"}]})",
       "scenario: faults[0].count: not a number"},
      {R"({"time": {"year": "soon"}})", "scenario: time.year: not a number"},
      {R"({"smm-setup": 5})", "scenario: smm-setup: must be an object"},
  };
  auto file = stateDir / "scenario.json";
  for (const Case &c : cases) {
    std::ofstream(file, std::ios::trunc) << c.scenario;
    for (const char *command : {"boot", "setup --formset Main --discard"}) {
      SCOPED_TRACE(std::string(command) + " " + c.scenario);
      auto r = Fwemu(std::string(command) + S() + " --scenario " + file.string(), stateDir);
      EXPECT_EQ(r.code, 2);
      EXPECT_EQ(r.err.rfind(std::string("fwemu: ") + c.says, 0), 0u) << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  std::filesystem::create_directories(stateDir / "components");
  std::ofstream(stateDir / "components" / "smm-setup.json") << R"({"jumper": "maybe"})";
  auto r = Fwemu("boot" + S(), stateDir);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "fwemu: component state: smm-setup.jumper: not a number: \"maybe\"\n");
  std::ofstream(stateDir / "components" / "smm-setup.json", std::ios::trunc) << "[1]";
  r = Fwemu("boot" + S(), stateDir);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("the state of component smm-setup must be an object"), std::string::npos)
      << r.err;
}

// An answer that no button of a dialog fits (here an index beyond 2^64, which once threw out of
// the popup fake into firmware code) is one clear line and exit 2; the session is not saved.
TEST_F(FwemuCli, AnAnswerNoButtonFitsIsAClearError) {
  std::string env = "XDG_STATE_HOME=" + (stateDir / "xdg").string() + " ";
  ASSERT_EQ(fwtest::RunProgram(env + FWEMU_BINARY + " var list").code, 0); // seeds the sample
  auto vars = stateDir / "xdg" / "fwemu" / "notebook" / "variables.json";
  const std::string before = Slurp(vars);
  auto scenario = stateDir / "warning.json";
  std::ofstream(scenario) << R"({"dispatch": ["ConfigFormsDxe", "RecoveryPolicySetupDxe"],)"
                             R"( "user-prompt": {"install": "absent"}})";
  // Choosing Manual for 8227 shows the WARNING popup with Accept and Cancel.
  auto r = fwtest::RunProgram(env + FWEMU_BINARY +
                              " setup --formset Security --set 8227=1 --answer "
                              "button:99999999999999999999 --save --scenario " +
                              scenario.string());
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "fwemu: answer \"button:99999999999999999999\" does not fit the popup dialog "
                   "\"WARNING\": no button 99999999999999999999; the state directory is left as "
                   "it was\n");
  EXPECT_EQ(Slurp(vars), before);
}

// Without --state, the per-user notebook is created with the sample records.
TEST_F(FwemuCli, DefaultStateIsSeededWithTheSampleNotebook) {
  auto xdg = stateDir / "xdg";
  std::string env = "XDG_STATE_HOME=" + xdg.string() + " ";
  auto r = Fwemu("var list --state " + (xdg / "fwemu" / "notebook").string(), stateDir);
  EXPECT_EQ(r.code, 2) << "not there before first use";
  auto seeded = fwtest::RunProgram(env + std::string(FWEMU_BINARY) + " var list");
  ASSERT_EQ(seeded.code, 0) << seeded.err;
  const std::string &out = seeded.out;
  struct {
    const char *alias, *name, *size;
  } expected[] = {{"setupvar", "Setup", "1464 bytes"}, {"sasetup", "SaSetup", "516 bytes"},
                  {"factory", "QX_MUD", "390 bytes"},  {"factory", "FactoryConfig", "500 bytes"},
                  {"factory", "BuildId", "112 bytes"}, {"setup", "QX_TAGS", "324 bytes"}};
  for (auto &e : expected) {
    std::istringstream lines(out);
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
      std::istringstream w(line);
      std::string alias, name;
      w >> alias >> name;
      if (alias == e.alias && name == e.name) {
        found = true;
        EXPECT_NE(line.find(e.size), std::string::npos) << line;
        EXPECT_NE(line.find("NV+BS+RT"), std::string::npos) << line;
      }
    }
    EXPECT_TRUE(found) << e.name << " in\n" << out;
  }
  EXPECT_TRUE(std::filesystem::exists(xdg / "fwemu" / "notebook" / "variables.json"));
}

TEST_F(FwemuCli, BootEndsWithBootEndLine) {
  auto scenario = stateDir / "scenario.json";
  std::ofstream(scenario) << R"({"pcd": [], "dispatch": ["SampleDxe"]})";
  auto r = Fwemu("boot --json --images " + FixtureImageDir().string() + S() + " --scenario " +
                     scenario.string(),
                 stateDir);
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(r.out);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) {
      EXPECT_EQ(line.rfind("{\"event\":", 0), 0u) << line;
      last = line;
    }
  auto j = nlohmann::json::parse(last);
  EXPECT_EQ(j["event"], "boot-end");
  EXPECT_EQ(j["how"], "os");

  r = Fwemu("boot --images " + FixtureImageDir().string() + S() + " --scenario " +
                scenario.string(),
            stateDir);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("boot-end  os (hand-off to the operating system)"), std::string::npos)
      << r.out;
}

} // namespace
} // namespace emu::test
