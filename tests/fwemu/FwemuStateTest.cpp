// The state directory under several fwemu commands at once: the lock (writers alone, readers
// together, a bounded wait), a session's write-back of only what it changed, and the temporary
// files of every way a command ends.
#include "emulator/common/StateLock.h"
#include "tests/emulator/BootFixture.h"
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace emu::test {
namespace {

using Run = fwtest::ProgramRun;
using hoststate::StateAccess;
using hoststate::StateLock;

Run Fwemu(const std::string &args) {
  return fwtest::RunProgram(std::string(FWEMU_BINARY) + " " + args);
}

std::string Slurp(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// fwemu on a terminal of its own (a pseudo-terminal), as a person runs an interactive command.
class OnTerminal {
public:
  OnTerminal(const std::string &args, const std::vector<std::string> &env = {}) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    ::grantpt(master_);
    ::unlockpt(master_);
    std::string slave = ::ptsname(master_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setsid();
      int fd = ::open(slave.c_str(), O_RDWR);
      ::dup2(fd, 0), ::dup2(fd, 1), ::dup2(fd, 2);
      ::close(fd);
      ::close(master_);
      for (const std::string &e : env)
        ::putenv(const_cast<char *>(e.c_str()));
      std::string cmd = std::string("exec ") + FWEMU_BINARY + " " + args;
      ::execl("/bin/sh", "sh", "-c", cmd.c_str(), nullptr);
      ::_exit(127);
    }
  }
  ~OnTerminal() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
  }

  // Reads the terminal until `text` was shown (true) or 60 s passed.
  bool WaitFor(const std::string &text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (shown_.find(text, from_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0)
          return false;
        shown_.append(buf, static_cast<size_t>(n));
      }
    }
    from_ = shown_.find(text, from_) + text.size();
    return true;
  }
  void Type(const std::string &line) {
    std::string l = line + "\n";
    EXPECT_EQ(::write(master_, l.data(), l.size()), static_cast<ssize_t>(l.size()));
  }
  void Signal(int sig) { ::kill(pid_, sig); }
  // The wait status once the program ended (reading the terminal so that it never blocks).
  int Wait() {
    int status = 0;
    for (;;) {
      pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_)
        break;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) {
        char buf[4096];
        ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0)
          shown_.append(buf, static_cast<size_t>(n));
      }
    }
    pid_ = -1;
    return status;
  }
  const std::string &Shown() const { return shown_; }

private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string shown_;
  size_t from_ = 0;
};

class FwemuState : public BootFixture {
protected:
  void SetUp() override { ASSERT_EQ(Fwemu("var set" + S() + " Keep --hex 01").code, 0); }
  std::string S() const { return " --state " + stateDir.string(); }
  bool HasVariable(const std::string &name) {
    return Fwemu("var get" + S() + " " + name).code == 0;
  }
};

// Twenty writers at once, each with its own variable: every one succeeds and every variable is
// in the store afterwards.
TEST_F(FwemuState, ConcurrentWritersKeepEveryVariable) {
  std::string script;
  for (int i = 0; i < 20; ++i)
    script += "( " + std::string(FWEMU_BINARY) + " var set" + S() + " W" + std::to_string(i) +
              " --hex 0" + std::to_string(i % 10) + "; echo \"W" + std::to_string(i) +
              " $?\" ) & ";
  auto r = fwtest::RunProgram("sh -c '" + script + "wait'");
  std::set<std::string> codes;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);)
    codes.insert(line);
  for (int i = 0; i < 20; ++i) {
    std::string name = "W" + std::to_string(i);
    EXPECT_TRUE(codes.count(name + " 0")) << name << ": " << r.out << r.err;
    EXPECT_TRUE(HasVariable(name)) << name;
  }
  EXPECT_TRUE(HasVariable("Keep"));
}

// While another program holds the lock, a command that conflicts with it waits the bounded time
// and then fails with one line and exit 1, touching nothing; one that does not conflict runs.
TEST_F(FwemuState, ConflictingLockHolderMakesCommandsWaitThenFail) {
  const std::string before = Slurp(stateDir / "variables.json");
  struct Case {
    StateAccess held;
    std::string command;
    int code;
  };
  const Case cases[] = {
      {StateAccess::Write, "var set" + S() + " New --hex 01", 1},
      {StateAccess::Write, "var delete" + S() + " Keep", 1},
      {StateAccess::Write, "var list" + S(), 1},
      {StateAccess::Write, "var get" + S() + " Keep", 1},
      {StateAccess::Write, "boot" + S(), 1},
      {StateAccess::Write, "setup --formset Main --discard" + S(), 1},
      {StateAccess::Read, "var set" + S() + " New --hex 01", 1},
      {StateAccess::Read, "var list" + S(), 0},
      {StateAccess::Read, "var get" + S() + " Keep", 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.command);
    StateLock held;
    ASSERT_EQ(held.Take(stateDir, c.held, 0), StateLock::Outcome::Locked);
    auto start = std::chrono::steady_clock::now();
    auto r = fwtest::RunProgram("FWEMU_LOCK_WAIT=1 " + std::string(FWEMU_BINARY) + " " +
                                c.command);
    auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 1) {
      EXPECT_EQ(r.err, "fwemu: state directory " + stateDir.string() +
                           " is in use by another fwemu command (waited 1 s); try again when it "
                           "has finished\n");
      EXPECT_GE(waited, std::chrono::seconds(1));
    }
  }
  EXPECT_EQ(Slurp(stateDir / "variables.json"), before);
}

// A write made while a boot runs waits for the boot and is then kept; one that cannot wait that
// long is refused, never lost.
TEST_F(FwemuState, WriteDuringABootWaitsOrIsRefused) {
  OnTerminal boot("boot --setup" + S());
  ASSERT_TRUE(boot.WaitFor("keys:")) << boot.Shown(); // the front page waits for a key
  auto refused = fwtest::RunProgram("FWEMU_LOCK_WAIT=1 " + std::string(FWEMU_BINARY) +
                                    " var set" + S() + " Refused --hex 01");
  EXPECT_EQ(refused.code, 1) << refused.err;
  // This one waits (in the background) for the boot to end.
  auto waitsFile = stateDir.parent_path() / (stateDir.filename().string() + "-waits.out");
  std::string waits = std::string(FWEMU_BINARY) + " var set" + S() + " Waited --hex 02; echo $? >" +
                      waitsFile.string();
  int started = std::system(("(" + waits + ") >/dev/null 2>&1 &").c_str());
  ASSERT_EQ(started, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  boot.Type("esc");
  int status = boot.Wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << boot.Shown();
  for (int i = 0; i < 200 && Slurp(waitsFile).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Slurp(waitsFile), "0\n");
  std::filesystem::remove(waitsFile);
  EXPECT_TRUE(HasVariable("Waited"));
  EXPECT_FALSE(HasVariable("Refused"));
  EXPECT_TRUE(HasVariable("Keep"));
}

// A setup session works on a copy and holds no lock meanwhile: a write made during it is kept.
// The session writes back only the files it changed; when one of them was changed by someone
// else in the meantime it writes nothing and fails with exit 1.
TEST_F(FwemuState, WriteDuringASetupSessionIsKept) {
  ASSERT_EQ(Fwemu("boot" + S() + " >/dev/null").code, 0); // a state the boot no longer changes
  auto scenario = stateDir.parent_path() / (stateDir.filename().string() + "-session.json");
  std::ofstream(scenario) << R"({"variables": [{"name": "FromSession", "data": "05"}]})";
  for (bool sessionWritesVariables : {false, true}) {
    SCOPED_TRACE(sessionWritesVariables ? "the session changes variables.json" : "it does not");
    std::string name = sessionWritesVariables ? "During2" : "During1";
    OnTerminal setup("setup" + S() +
                     (sessionWritesVariables ? " --scenario " + scenario.string() : ""));
    ASSERT_TRUE(setup.WaitFor("keys:")) << setup.Shown();
    auto during = Fwemu("var set" + S() + " " + name + " --hex 01");
    EXPECT_EQ(during.code, 0) << during.err;
    setup.Type("esc");
    int status = setup.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << setup.Shown();
    if (sessionWritesVariables) {
      EXPECT_EQ(WEXITSTATUS(status), 1) << setup.Shown();
      EXPECT_NE(setup.Shown().find("variables.json changed while the session ran"),
                std::string::npos)
          << setup.Shown();
      EXPECT_FALSE(HasVariable("FromSession"));
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0) << setup.Shown();
    }
    EXPECT_TRUE(HasVariable(name));
  }
  std::filesystem::remove(scenario);
  EXPECT_TRUE(HasVariable("Keep"));
}

// Every temporary file and directory is gone however the command ends: killed while the
// interactive session waits, or failing on bad input or a failed boot.
class FwemuTempFiles : public FwemuState {
protected:
  void SetUp() override {
    FwemuState::SetUp();
    tmp = stateDir.parent_path() / (stateDir.filename().string() + "-tmp");
    std::filesystem::create_directories(tmp);
  }
  void TearDown() override { std::filesystem::remove_all(tmp); }
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    for (auto &e : std::filesystem::directory_iterator(tmp))
      names.push_back(e.path().filename().string());
    return names;
  }
  std::filesystem::path tmp;
};

TEST_F(FwemuTempFiles, NothingIsLeftWhenASessionIsKilled) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    OnTerminal setup("setup" + S(), {"TMPDIR=" + tmp.string()});
    ASSERT_TRUE(setup.WaitFor("keys:")) << setup.Shown();
    EXPECT_FALSE(Left().empty()); // the session's copy of the state is there while it runs
    setup.Signal(sig);
    int status = setup.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_EQ(Left(), std::vector<std::string>{});
  }
}

TEST_F(FwemuTempFiles, NothingIsLeftWhenACommandFails) {
  auto bad = tmp.parent_path() / (tmp.filename().string() + "-answers.json");
  std::ofstream(bad) << R"({"answers": 5})";
  std::ofstream(stateDir / "board.json") << "{not json";
  struct Case {
    std::string args;
    int code;
  };
  const Case cases[] = {
      {"setup --formset Main --save --scenario " + bad.string() + S(), 2},
      {"forms --scenario " + bad.string() + S(), 2},
      {"boot" + S(), 1}, // the PEI side refuses board.json
      {"setup --formset Main --save" + S(), 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args);
    auto r = fwtest::RunProgram("TMPDIR=" + tmp.string() + " " + FWEMU_BINARY + " " + c.args +
                                " >/dev/null");
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_EQ(Left(), std::vector<std::string>{});
  }
  std::filesystem::remove(bad);
}

// A state directory the user cannot write: commands that would write it say so before they
// start (exit 2); the session's own copy is writable, so forms still works.  Root writes
// anywhere through its DAC override, so as root the commands run without that capability: the
// owner's permission bits then hold for root too, and the build tree stays reachable however
// private the directories above it are.
TEST_F(FwemuState, ReadOnlyStateIsACannotWriteError) {
  ASSERT_EQ(Fwemu("boot" + S() + " >/dev/null").code, 0);
  std::string as =
      ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search " : "";
  namespace fs = std::filesystem;
  auto mode = fs::status(stateDir).permissions();
  fs::permissions(stateDir, fs::perms::owner_write, fs::perm_options::remove);
  const std::string before = Slurp(stateDir / "variables.json");
  struct Case {
    std::string args;
    int code;
  };
  const Case cases[] = {
      {"setup --formset Main --discard" + S(), 2},
      {"var set" + S() + " New --hex 01", 2},
      {"boot" + S(), 2},
      {"forms --formset Main" + S(), 0},
      {"var list" + S(), 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.args);
    auto r = fwtest::RunProgram(as + FWEMU_BINARY + " " + c.args + " >/dev/null");
    EXPECT_EQ(r.code, c.code) << r.err;
    if (c.code == 2)
      EXPECT_EQ(r.err.rfind("fwemu: cannot write " + stateDir.string(), 0), 0u) << r.err;
    else
      EXPECT_EQ(r.err, "");
  }
  fs::permissions(stateDir, mode);
  EXPECT_EQ(Slurp(stateDir / "variables.json"), before);
}

} // namespace
} // namespace emu::test
