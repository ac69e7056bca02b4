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
  std::ofstream(scenario) << R"({"pcd": []})";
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

  r = Fwemu("boot" + S() + " --scenario " + scenario.string(), stateDir);
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("boot-end  os (hand-off to the operating system)"), std::string::npos)
      << r.out;
}

} // namespace
} // namespace emu::test
