// fwemu-pei's command line: the board listing in both formats, the PEI phase of a boot from a
// state directory, and bad input.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"

#include <string>
#include <vector>

namespace {

using Result = fwtest::ProgramRun;

// FWEMU_PEI is the program's path, set by the build. The arguments are one string, separated by
// spaces, as typed in a shell.
Result RunPei(const std::string &args) {
  return fwtest::RunProgram(std::string(FWEMU_PEI) + " " + args);
}

TEST(FwemuPeiBoard, JsonLinesCarryTokensTablesAndHookPads) {
  // Offsets are given once in decimal and once in hexadecimal, to cover both spellings: 0x317 is
  // byte 791.
  Result r = RunPei("board --id 32 --variant 0 --setup 790=0 --setup 0x317=1 --json");
  ASSERT_EQ(r.code, 0) << r.err;
  // The checks for particular tokens sit inside conditions, so these flags make the test fail when
  // such a line is missing.
  bool sawMain = false, sawVerbs = false, sawBool = false;
  std::vector<std::string> pads;
  for (const std::string &line : r.Lines()) {
    auto j = nlohmann::json::parse(line);
    // Lines of the late hook carry a pad and no token. They are collected and skipped here,
    // because the token checks below would fail on them.
    if (j.contains("pad")) {
      ASSERT_EQ(j.size(), 3u) << line;
      pads.push_back(j["pad"]);
      EXPECT_TRUE(j["dw0"].is_string() && j["dw1"].is_string()) << line;
      continue;
    }
    ASSERT_TRUE(j["token"].is_number_unsigned()) << line;
    std::string type = j["type"];
    EXPECT_TRUE(type == "bool" || type == "uint8" || type == "uint16" || type == "uint32" ||
                type == "uint64" || type == "ptr")
        << line;
    if (j["token"] == 51) {
      sawMain = true;
      // The same 139 entries that the Board32 case of the dispatch tests expects; each entry is an
      // object and pad numbers are hexadecimal strings.
      ASSERT_EQ(j["entries"].size(), 139u);
      EXPECT_EQ(j["entries"][0].size(), 3u);
      EXPECT_TRUE(j["entries"][0]["pad"].get<std::string>().starts_with("0x02"));
    }
    if (j["token"] == 44) {
      sawVerbs = true;
      // Whole-object equality also catches an extra or renamed key. The numbers differ in kind:
      // ids are strings, the dword count is a number.
      EXPECT_EQ(j["verbs"],
                (nlohmann::json{{"vendor", "0x10EC"}, {"device", "0x0298"}, {"dwords", 156}}));
    }
    if (j["token"] == 275) {
      sawBool = true;
      // The value must be a JSON boolean; the number 1 would not compare equal to true.
      EXPECT_EQ(j["value"], true);
    }
  }
  EXPECT_TRUE(sawMain && sawVerbs && sawBool);
  // Byte 790 = 0 and byte 791 (0x317) = 1; byte 1290 = 0: four pads, in pad order.
  EXPECT_EQ(pads,
            (std::vector<std::string>{"0x0200000C", "0x02000010", "0x02000015", "0x0204000B"}));
}

TEST(FwemuPeiBoard, HumanListingDecodesTablesAndStatuses) {
  Result r = RunPei("board --id 4 --variant 134");
  ASSERT_EQ(r.code, 0) << r.err;
  // The count and the row are those of board 4 variant 134 in the dispatch tests; here the
  // human-readable spelling is what matters.
  EXPECT_NE(r.out.find("pcd 52 uint16 = 103"), std::string::npos) << r.out.substr(0, 2000);
  EXPECT_NE(r.out.find("pad 0x02000007  config0 0x0300E2E1  config1 0x00000001"),
            std::string::npos);
  EXPECT_NE(r.out.find("verb table 0x8086:0x280B, 14 dwords"), std::string::npos);
  EXPECT_NE(r.out.find("dispatch: EFI_SUCCESS"), std::string::npos);
}

TEST(FwemuPeiBoard, BadInputIsOneLineAndExitCodeTwo) {
  // The numeric cases sit just outside a limit: 70000 does not fit 16 bits, 256 does not fit a
  // byte, and 1464 and 516 are one past the last byte of Setup and SaSetup. Others leave out
  // something required: the first has no --id, "--setup 5" has no value and "boot" has no state
  // directory.
  const char *cases[] = {
      "board --variant 1",
      "board --id 70000",
      "board --id x",
      "board --id 4 --setup 1464=1",
      "board --id 4 --setup 5",
      "board --id 4 --setup 5=256",
      "board --id 4 --sasetup 516=0",
      "board --id 4 --series 3",
      "board --id 4 --boot-mode -1",
      "board --id 4 --setup 1392=010", // octal 8 or decimal 10: neither, refused
      "board --id 4 --setup 01205=1",  // would be byte 645
      "board --id 04",
      "board --id 4 --variant 0100",
      "board --id 4 --frobnicate",
      "reboot",
      "boot",
  };
  for (const char *args : cases) {
    Result r = RunPei(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_TRUE(r.out.empty()) << args;
    ASSERT_FALSE(r.err.empty()) << args;
    // The first newline has to be the last character, which means exactly one line, properly
    // ended.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    EXPECT_TRUE(r.err.starts_with("fwemu-pei: ")) << r.err;
  }
}

// A variable without data (which once made the PEI core copy from a null pointer) is refused as
// bad input naming it.
TEST(FwemuPeiBoot, AVariableWithoutDataIsRefused) {
  // The process id keeps test processes that run at the same time out of each other's directory; a
  // leftover with the same id is removed first.
  std::filesystem::path state =
      std::filesystem::temp_directory_path() / ("fwemu-pei-empty-" + std::to_string(getpid()));
  std::filesystem::remove_all(state);
  std::filesystem::create_directories(state);
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the program reads it.
  std::ofstream(state / "variables.json")
      << R"({"format": 1, "variables": [{"name": "Setup", "attributes": 7, "data": "",)"
         R"( "guid": "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"}]})";
  Result r = RunPei("boot --state " + state.string() + " --json");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err,
            "fwemu-pei: " + (state / "variables.json").string() + ": variable Setup has no data\n");
  std::filesystem::remove_all(state);
}

TEST(FwemuPeiBoot, StateDirectoryGivesBoardAndVariables) {
  std::filesystem::path state =
      std::filesystem::temp_directory_path() / ("fwemu-pei-state-" + std::to_string(getpid()));
  // The directory is removed and not created again, so the program has to create it along with
  // board.json.
  std::filesystem::remove_all(state);
  // No board.json: the sample notebook is written and booted.
  Result first = RunPei("boot --state " + state.string() + " --json");
  ASSERT_EQ(first.code, 0) << first.err;
  auto board = nlohmann::json::parse(std::ifstream(state / "board.json"));
  EXPECT_EQ(board, (nlohmann::json{{"id", 4}, {"variant", 96}, {"series", 2}, {"bootMode", 0}}));
  // The summary is the last line of the output, after the events it sums up.
  auto last = nlohmann::json::parse(first.Lines().back());
  EXPECT_EQ(last["event"], "pei-end");
  EXPECT_EQ(last["dispatch"], "EFI_SUCCESS");
  EXPECT_EQ(last["leaks"], 0);

  // Board 7 at an S3 resume, with "Setup" byte 1399 set in the NV store.
  std::ofstream(state / "board.json") << R"({"id": 7, "variant": 7, "bootMode": 17})";
  // Two hexadecimal digits stand for one byte, so byte 1399 is characters 2798 and 2799. Setting
  // the second one to '1' gives the byte 0x01.
  std::string setup(1464 * 2, '0');
  setup[1399 * 2 + 1] = '1';
  // In this brace form a list of name and value pairs becomes an object; the extra braces around
  // it make "variables" an array of one.
  std::ofstream(state / "variables.json") << nlohmann::json{
      {"format", 1},
      {"variables",
       {{{"name", "Setup"},
         {"guid", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"},
         {"attributes", 7},
         {"data", setup}}}}}.dump();
  Result second = RunPei("boot --state " + state.string() + " --json");
  ASSERT_EQ(second.code, 0) << second.err;
  bool resumeList = false;
  for (const std::string &line : second.Lines()) {
    auto j = nlohmann::json::parse(line);
    if (j["event"] == "pcd") {
      EXPECT_EQ(j["space"], "default");
      EXPECT_TRUE(j.contains("token") && j.contains("type") && j.contains("value"));
      // Collected with |= because token 61 may appear on any of the lines, and a later line must
      // not reset the result.
      resumeList |= j["token"] == 61 && j["value"] != 0;
    }
  }
  EXPECT_TRUE(resumeList) << "byte 1399 publishes the resume list at S3";

  // A broken board file is bad input.
  std::ofstream(state / "board.json") << R"({"id": "seven"})";
  Result bad = RunPei("boot --state " + state.string() + " --json");
  EXPECT_EQ(bad.code, 2);
  // The message has to name the field with the wrong type, not just the file.
  EXPECT_NE(bad.err.find("\"id\""), std::string::npos) << bad.err;
  std::filesystem::remove_all(state);
}

} // namespace
