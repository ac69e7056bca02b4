// Runs every scenario file under tests/scenarios/<feature>/*.json (one test each, found when the
// test list is made, so a new file joins by existing), and checks that the runner itself reports
// what differs.
#include "tests/scenarios/ScenarioRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>

namespace emu::scenarios {
namespace {

// Runs scenario files as parameterised tests and then tests the runner with small scenarios built
// in place. ScenarioFiles supplies the paths, TestName turns each path into a test name, and the
// file's JSON goes to RunScenario, whose list of failure lines must be empty. The later tests turn
// this round: they pass input that is wrong on purpose and need a failure line back. Each run gets
// its own directory from WorkDir, so no stored state passes between scenarios.
std::filesystem::path WorkDir() {
  // The process id keeps test processes running side by side apart, and the counter separates runs
  // within one process, as in fwemu-scenario-4242-0 and then fwemu-scenario-4242-1.
  static std::atomic<unsigned> counter{0};
  return std::filesystem::temp_directory_path() /
         ("fwemu-scenario-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

std::string Joined(const std::vector<std::string> &lines) {
  std::string out;
  for (const std::string &l : lines) {
    out += l + "\n";
  }
  return out;
}

class ScenarioFile : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ScenarioFile, Holds) {
  std::ifstream in(GetParam());
  // With exceptions turned off, a parse error gives a discarded value, so the next check can name
  // the file. A file that can't be opened ends there too.
  nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(file.is_discarded()) << GetParam() << " is not valid JSON";
  std::vector<std::string> failures = RunScenario(file, WorkDir());
  EXPECT_TRUE(failures.empty()) << GetParam().string() << "\n" << Joined(failures);
}

// Joins the directory name and the file stem, so policy/basic-set.json becomes policy_basic_set.
// GoogleTest refuses duplicate names, so two files in one directory must differ in more than
// punctuation.
std::string TestName(const ::testing::TestParamInfo<std::filesystem::path> &info) {
  std::string name =
      info.param.parent_path().filename().string() + "_" + info.param.stem().string();
  for (char &c : name) {
    // The cast matters because isalnum is undefined for a negative char, which a non-ASCII byte
    // can be.
    if (!std::isalnum(static_cast<unsigned char>(c))) {
      c = '_';
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, ScenarioFile, ::testing::ValuesIn(ScenarioFiles(SCENARIO_DIR)),
                         TestName);
// Without this, GoogleTest reports a failure when no scenario file is found and the suite is
// empty.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ScenarioFile);

// The runner on scenarios written here: a wrong expectation of each kind is reported, with the
// boot it belongs to.
TEST(ScenarioRunner, ReportsEveryKindOfMismatch) {
  struct Case {
    const char *expect;
    const char *report;
  } cases[] = {
      {R"({"end": "cold-reset"})", "boot 2 (second): the boot ended os, wanted \"cold-reset\""},
      {R"({"variables": {"Marker": "02"}})",
       "variable Marker is {\"attributes\":7,\"data\":\"01\"}"},
      {R"({"variables": {"Marker": null}})", "variable Marker is present (01), wanted absent"},
      {R"({"variables": {"global:Nothing": true}})", "variable global:Nothing is absent"},
      {R"({"dialogs": [{"title": "X"}]})", "0 dialog(s) shown, wanted 1"},
      {R"({"events": [{"event": "reset"}]})", "no event {\"event\":\"reset\"}"},
      {R"({"no-events": [{"event": "boot-end"}]})", "unwanted event"},
      {R"({"components": {"admin-credential": {"provisioned": true}}})",
       "component admin-credential differs at .provisioned"},
      {R"({"frobnicate": 1})", "unknown expectation \"frobnicate\""},
  };
  for (const Case &c : cases) {
    // The first boot stores Marker as 01 and meets its own expectations. The second carries the
    // wrong one, so the report must name boot 2, and it also shows that Marker outlived the first
    // boot.
    nlohmann::json file = {
        {"start", "blank"},
        {"scenario", {{"dispatch", nlohmann::json::array()}}},
        {"boots",
         {{{"name", "first"},
           {"before", {{{"action", "var set"}, {"name", "Marker"}, {"hex", "01"}}}},
           {"expect", {{"end", "os"}, {"variables", {{"Marker", "01"}}}}}},
          {{"name", "second"}, {"expect", nlohmann::json::parse(c.expect)}}}}};
    std::vector<std::string> failures = RunScenario(file, WorkDir());
    ASSERT_FALSE(failures.empty()) << c.expect;
    EXPECT_NE(failures.front().find(c.report), std::string::npos) << c.expect << "\n"
                                                                  << Joined(failures);
    // rfind with position 0 can match only at the start, so this checks for a prefix.
    EXPECT_EQ(failures.front().rfind("boot 2 (second)", 0), 0u) << failures.front();
  }
}

TEST(ScenarioRunner, UnusedAnswersAndBadInputFail) {
  // Nothing is dispatched, so no dialog asks for the button and the answer stays unused.
  nlohmann::json unused = {{"start", "blank"},
                           {"scenario", {{"dispatch", nlohmann::json::array()}}},
                           {"boots", {{{"answers", {"button:Yes"}}}}}};
  std::vector<std::string> failures = RunScenario(unused, WorkDir());
  ASSERT_FALSE(failures.empty());
  EXPECT_NE(failures.front().find("1 answer(s) left unused"), std::string::npos);

  // In turn: no boots, an unknown start, an unknown action and an unknown key in a boot. Each must
  // come back as a failure line, since an exception leaving RunScenario would fail the test as
  // well.
  for (const char *bad : {R"({"boots": []})", R"({"start": "moon", "boots": [{}]})",
                          R"({"boots": [{"before": [{"action": "teleport"}]}]})",
                          R"({"boots": [{"colour": "red"}]})"}) {
    EXPECT_FALSE(RunScenario(nlohmann::json::parse(bad), WorkDir()).empty()) << bad;
  }
}

} // namespace
} // namespace emu::scenarios
