// fwemu events as a program: the stored facts, facts for the next boot (recovery facts once,
// health until changed), and bad input that writes nothing.
#include "tests/emulator/BootFixture.h"
#include "tests/support/RunProgram.h"

#include <Platform/Protocol/GlenvaultService.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace emu::test {
namespace {

// Runs the real binary as a separate process, so it shares nothing with the test's Boot except the
// files under stateDir.
fwtest::ProgramRun Fwemu(const std::string &args) {
  return fwtest::RunProgram(std::string(FWEMU_BINARY) + " " + args);
}

class FwemuEvents : public BootFixture {
protected:
  // Starts with a space so that it can follow the subcommand directly.
  std::string S() const { return " --state " + stateDir.string(); }
  std::filesystem::path StateFile() const {
    return stateDir / "components" / "glenvault-service.json";
  }
  // Gives an empty string when the file does not exist.
  std::string StoredText() const {
    std::ifstream in(StateFile());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

TEST_F(FwemuEvents, StoredFactsHoldForTheNextBoot) {
  auto list = Fwemu("events" + S());
  ASSERT_EQ(list.code, 0) << list.err;
  // The match includes the column spacing, so a change to the listing's layout fails here too.
  EXPECT_NE(list.out.find("ControllerFlashFailed        false (default)  next boot only"),
            std::string::npos)
      << list.out;

  // "off" is accepted as a boolean and listed below as false.
  auto set = Fwemu("events" + S() + " set ControllerFlashFailed=true IsControllerHealthy=off");
  ASSERT_EQ(set.code, 0) << set.err;
  list = Fwemu("events" + S());
  EXPECT_NE(list.out.find("ControllerFlashFailed        true"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("IsControllerHealthy          false            until changed"),
            std::string::npos)
      << list.out;

  // The next boot sees both; the boot after it only the controller's health.
  struct Expect {
    bool flashFailed, healthy;
  } boots[] = {{true, false}, {false, false}};
  // Both boots use the same stateDir with no set command between them, so the flash failure can
  // only turn false because the first boot used it up.
  for (const Expect &e : boots) {
    emu::Boot &b = StartBoot(Options({}, {"glenvault-service"}));
    // The protocol is looked up only after this phase has been reached.
    b.RunUntil(emu::Phase::EarlyComponents);
    auto *service =
        static_cast<GLENVAULT_SERVICE_PROTOCOL *>(b.LocateProtocol(gGlenvaultServiceProtocolGuid));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->ControllerFlashFailed(), e.flashFailed ? TRUE : FALSE);
    EXPECT_EQ(service->IsControllerHealthy(), e.healthy ? TRUE : FALSE);
    FinishBoot();
  }
}

TEST_F(FwemuEvents, BadInputIsOneLineAndWritesNothing) {
  // A valid set first, so that there is a stored file for the bad commands to leave unchanged.
  ASSERT_EQ(Fwemu("events" + S() + " set GbeRegionMismatch=true").code, 0);
  const std::string before = StoredText();
  // The fourth case pairs a valid fact with an unknown one: the valid half must not be stored
  // either, so a command is applied whole or not at all.
  const char *bad[] = {"set",
                       "set Bogus=true",
                       "set ControllerFlashFailed=maybe",
                       "set ControllerFlashFailed=true Nope=false",
                       "set =true",
                       "set DescriptorRecovered"};
  for (const char *args : bad) {
    auto run = Fwemu("events" + S() + " " + args);
    EXPECT_EQ(run.code, 2) << args;
    // Exactly one newline means a one-line message, with no usage text after it.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    EXPECT_EQ(StoredText(), before) << args;
  }
  auto missing = Fwemu("events --state " + (stateDir / "nowhere").string());
  EXPECT_EQ(missing.code, 2);
  // Comes last because it destroys the file compared above. The temporary stream closes at the end
  // of the statement, so the broken text is on disk before the program starts.
  std::ofstream(StateFile()) << "{ not json";
  EXPECT_EQ(Fwemu("events" + S()).code, 2);
}

} // namespace
} // namespace emu::test
