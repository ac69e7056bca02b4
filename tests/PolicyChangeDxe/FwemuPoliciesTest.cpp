// fwemu policies as a program: what a fresh notebook shows, the values and the pending record of
// a state directory, and bad input.
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

// Runs the fwemu binary's policies command on a state directory and checks its exit code and text.
// SetUp() makes an empty directory for each test, Write() puts state files in it, Policies() runs
// the program on it, and TearDown() deletes it.
class FwemuPolicies : public ::testing::Test {
protected:
  void SetUp() override {
    // Process ID and test name together keep tests that run at the same time out of each other's
    // directory.
    dir = std::filesystem::temp_directory_path() /
          ("fwemu-policies-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An output stream does not create directories, so Write() to "components/..." needs this one
    // to exist.
    std::filesystem::create_directories(dir / "components");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  fwtest::ProgramRun Policies(const std::string &state) {
    return fwtest::RunProgram(std::string(FWEMU_BINARY) + " policies --state " + state);
  }
  void Write(const std::string &file, const std::string &text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(dir / file) << text;
  }
  std::filesystem::path dir;
};

TEST_F(FwemuPolicies, ShowsRequestedEffectiveAndThePendingRecord) {
  auto fresh = Policies(dir.string());
  ASSERT_EQ(fresh.code, 0) << fresh.err;
  EXPECT_NE(fresh.out.find("ManualRecovery         BIOS Data Recovery Policy                -  "),
            std::string::npos)
      << fresh.out;
  EXPECT_NE(fresh.out.find("No confirmed change is pending."), std::string::npos);

  // Only ManualRecovery differs: 1 requested here against 0 in the service file below. The third
  // byte of the record, 01 in 00000100, marks it as pending, so lines[3] ends in "yes" while
  // lines[1] ends in "-".
  Write("components/glenvault-policy-smm.json",
        R"({"requested": {"SecureBiosUpdate": 0, "AggressiveMode": 0, "ManualRecovery": 1,
            "RuntimeBootBlockScan": 0}})");
  Write("components/glenvault-service.json",
        R"({"policies": {"SecureBiosUpdate": 0, "AggressiveMode": 0, "ManualRecovery": 0,
            "RuntimeBootBlockScan": 0}})");
  Write("variables.json", R"({"format": 1, "variables": [{"name": "QX_GlenvaultPolicyChange",
        "guid": "FB3B9ECE-4ABA-4933-B49D-B4D67D892351", "attributes": 7, "data": "00000100"}]})");
  auto run = Policies(dir.string());
  ASSERT_EQ(run.code, 0) << run.err;
  auto lines = run.Lines();
  // A heading, four policies and the pending record.
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0].rfind("Policy", 0), 0u);
  // Record-byte order, as the confirmation lists them.
  EXPECT_EQ(lines[1], "SecureBiosUpdate       Lock BIOS Version                        0         0"
                      "         -");
  EXPECT_EQ(lines[3], "ManualRecovery         BIOS Data Recovery Policy                1         0"
                      "         yes");
  EXPECT_EQ(lines[5], "Pending \"QX_GlenvaultPolicyChange\": 00000100 (applied at the next boot "
                      "whose update gate is open)");
}

TEST_F(FwemuPolicies, BadInputIsOneLineAndExitTwo) {
  auto missing = Policies((dir / "nope").string());
  EXPECT_EQ(missing.code, 2);
  // Valid JSON, but with text where a number belongs.
  Write("components/glenvault-service.json", R"({"policies": {"ManualRecovery": "lots"}})");
  auto corrupt = Policies(dir.string());
  EXPECT_EQ(corrupt.code, 2);
  for (const auto &r : {missing, corrupt}) {
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.rfind("fwemu: ", 0), 0u) << r.err;
  }
}

} // namespace
