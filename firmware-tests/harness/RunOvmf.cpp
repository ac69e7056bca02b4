// Runs the in-firmware tests: boots the platform's x64 DXE images in OVMF under QEMU (software
// emulation) with the test driver and the test application on a FAT drive, watches the serial
// console and judges the run by the lines the test application prints.
//
//   fw-ovmf-run --images DIR --tests DIR --work DIR [--code FILE] [--vars FILE] [--qemu PROGRAM]
//               [--order NAME,NAME...] [--time-limit SECONDS]
//
// --images    build/target/images: every x64 boot-service driver in it is loaded, and the fixture
//             fixtures/SampleDxe.efi when present.
// --tests     the folder holding FwTestDriver.efi and FwTestApp.efi.
// --work      a folder under the build directory; it receives the FAT directory, the fresh copy of
//             the variable store and the serial log (ovmf-serial.log), all rebuilt at every run.
//
// Exit status 0 when the application reached its end marker with at least one check and no
// failure; 1 otherwise.  The last line printed names the first failing check and what the
// firmware returned, or why the run did not finish.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Texts the run is judged by.  The first two come from the firmware's shell; the others from
// FwTestApp (see firmware-tests/app/Report.cpp).
constexpr const char *kStartupCountdown = "seconds to skip";
constexpr const char *kEndMarker = "FWTEST-END";
constexpr const char *kPassPrefix = "PASS ";
constexpr const char *kFailPrefix = "FAIL ";

struct Options {
  fs::path Images;
  fs::path Tests;
  fs::path Work;
  fs::path Code = "/usr/share/OVMF/OVMF_CODE_4M.fd";
  fs::path Vars = "/usr/share/OVMF/OVMF_VARS_4M.fd";
  std::string Qemu = "qemu-system-x86_64";
  double TimeLimit = 45.0;
  // The platform's modules in dispatch order; images not named follow in name order.
  std::vector<std::string> Order;
};

[[noreturn]] void Fail(const std::string &Message) {
  std::cout << "firmware tests FAILED: " << Message << std::endl;
  std::exit(1);
}

Options ParseOptions(int Argc, char **Argv) {
  Options Opt;
  for (int I = 1; I < Argc; ++I) {
    std::string Arg = Argv[I];
    if (I + 1 >= Argc) {
      Fail("option " + Arg + " needs a value");
    }
    std::string Value = Argv[++I];
    if (Arg == "--images") {
      Opt.Images = Value;
    } else if (Arg == "--tests") {
      Opt.Tests = Value;
    } else if (Arg == "--work") {
      Opt.Work = Value;
    } else if (Arg == "--code") {
      Opt.Code = Value;
    } else if (Arg == "--vars") {
      Opt.Vars = Value;
    } else if (Arg == "--qemu") {
      Opt.Qemu = Value;
    } else if (Arg == "--order") {
      for (size_t From = 0; From <= Value.size();) {
        size_t Comma = std::min(Value.find(',', From), Value.size());
        if (Comma > From) {
          Opt.Order.push_back(Value.substr(From, Comma - From));
        }
        From = Comma + 1;
      }
    } else if (Arg == "--time-limit") {
      Opt.TimeLimit = std::stod(Value);
    } else {
      Fail("unknown option " + Arg);
    }
  }
  if (Opt.Images.empty() || Opt.Tests.empty() || Opt.Work.empty()) {
    Fail("usage: fw-ovmf-run --images DIR --tests DIR --work DIR [--code F] [--vars F] "
         "[--qemu P] [--order A,B] [--time-limit S]");
  }
  return Opt;
}

// True for a PE32+ x64 image whose subsystem is an EFI boot-service driver (11): the kind of
// image the DXE dispatcher would start.  The IA32 PEI image that shares the folder is skipped.
bool IsX64BootServiceDriver(const fs::path &File) {
  std::ifstream In(File, std::ios::binary);
  std::vector<unsigned char> Head(1024);
  In.read(reinterpret_cast<char *>(Head.data()), static_cast<std::streamsize>(Head.size()));
  size_t Got = static_cast<size_t>(In.gcount());
  auto U16 = [&](size_t Off) { return Off + 2 <= Got ? Head[Off] | (Head[Off + 1] << 8) : -1; };
  auto U32 = [&](size_t Off) -> long {
    return Off + 4 <= Got
               ? static_cast<long>(Head[Off] | (Head[Off + 1] << 8) | (Head[Off + 2] << 16) |
                                   (static_cast<unsigned long>(Head[Off + 3]) << 24))
               : -1;
  };
  if (U16(0) != 0x5A4D) {
    return false;
  }
  long Pe = U32(0x3C);
  if (Pe < 0 || U32(static_cast<size_t>(Pe)) != 0x00004550) {
    return false;
  }
  size_t Opt = static_cast<size_t>(Pe) + 24;
  return U16(static_cast<size_t>(Pe) + 4) == 0x8664 && U16(Opt) == 0x20B && U16(Opt + 68) == 11;
}

size_t OrderOf(const Options &Opt, const std::string &Stem) {
  auto It = std::find(Opt.Order.begin(), Opt.Order.end(), Stem);
  return static_cast<size_t>(It - Opt.Order.begin());
}

// Builds the FAT directory and returns the images the application is to load, as paths
// relative to the drive's root.
std::vector<std::string> PrepareDrive(const Options &Opt, const fs::path &Drive) {
  fs::remove_all(Drive);
  fs::create_directories(Drive / "images");
  for (const char *Name : {"FwTestDriver.efi", "FwTestApp.efi"}) {
    if (!fs::is_regular_file(Opt.Tests / Name)) {
      Fail((Opt.Tests / Name).string() +
           " is missing: build the target-x64 world first (./fw build)");
    }
    fs::copy_file(Opt.Tests / Name, Drive / Name);
  }
  if (!fs::is_directory(Opt.Images)) {
    Fail(Opt.Images.string() + " is missing: build the target-x64 world first (./fw build)");
  }
  std::vector<fs::path> Modules;
  for (const auto &Entry : fs::directory_iterator(Opt.Images)) {
    if (Entry.is_regular_file() && Entry.path().extension() == ".efi") {
      if (IsX64BootServiceDriver(Entry.path())) {
        Modules.push_back(Entry.path());
      } else {
        std::cout << "skipped " << Entry.path().filename().string()
                  << " (not an x64 boot-service driver)\n";
      }
    }
  }
  std::sort(Modules.begin(), Modules.end(), [&Opt](const fs::path &A, const fs::path &B) {
    std::string Sa = A.stem().string(), Sb = B.stem().string();
    return std::make_pair(OrderOf(Opt, Sa), Sa) < std::make_pair(OrderOf(Opt, Sb), Sb);
  });
  std::vector<std::string> Load;
  for (const auto &M : Modules) {
    fs::copy_file(M, Drive / "images" / M.filename());
    Load.push_back("images\\" + M.filename().string());
  }
  fs::path Sample = Opt.Images / "fixtures" / "SampleDxe.efi";
  if (fs::is_regular_file(Sample)) {
    fs::create_directories(Drive / "fixtures");
    fs::copy_file(Sample, Drive / "fixtures" / "SampleDxe.efi");
    Load.push_back("fixtures\\SampleDxe.efi");
  }

  // The shell runs startup.nsh from the first file system; the application finds the driver and
  // the images on its own device by the paths it is given.
  std::ofstream Nsh(Drive / "startup.nsh", std::ios::binary);
  Nsh << "@echo -off\r\nfs0:\r\nFwTestApp.efi";
  for (const auto &L : Load) {
    Nsh << ' ' << L;
  }
  Nsh << "\r\nreset -s\r\n";
  return Load;
}

// Serial text without terminal control sequences and carriage returns.
class ConsoleText {
public:
  // Feeds raw bytes; returns the complete lines they finished.
  std::vector<std::string> Feed(const char *Data, size_t Size) {
    std::vector<std::string> Lines;
    for (size_t I = 0; I < Size; ++I) {
      char C = Data[I];
      if (State == 1) {
        State = (C == '[') ? 2 : 0;
        continue;
      }
      if (State == 2) {
        if (C >= 0x40 && C <= 0x7E) {
          State = 0;
        }
        continue;
      }
      if (C == 0x1B) {
        State = 1;
      } else if (C == '\n') {
        Lines.push_back(Partial);
        Partial.clear();
      } else if (C != '\r') {
        Partial.push_back(C);
      }
    }
    return Lines;
  }
  const std::string &Pending() const { return Partial; }

private:
  int State = 0; // 0 text, 1 after ESC, 2 inside a control sequence
  std::string Partial;
};

struct Child {
  pid_t Pid = -1;
  int In = -1;
  int Out = -1;
};

Child StartQemu(const std::vector<std::string> &Args) {
  int ToChild[2], FromChild[2];
  if (pipe(ToChild) != 0 || pipe(FromChild) != 0) {
    Fail(std::string("pipe: ") + std::strerror(errno));
  }
  pid_t Pid = fork();
  if (Pid < 0) {
    Fail(std::string("fork: ") + std::strerror(errno));
  }
  if (Pid == 0) {
    dup2(ToChild[0], 0);
    dup2(FromChild[1], 1);
    dup2(FromChild[1], 2);
    close(ToChild[0]);
    close(ToChild[1]);
    close(FromChild[0]);
    close(FromChild[1]);
    std::vector<char *> Argv;
    for (const auto &A : Args) {
      Argv.push_back(const_cast<char *>(A.c_str()));
    }
    Argv.push_back(nullptr);
    execvp(Argv[0], Argv.data());
    std::fprintf(stderr, "cannot run %s: %s\n", Argv[0], std::strerror(errno));
    _exit(127);
  }
  close(ToChild[0]);
  close(FromChild[1]);
  return {Pid, ToChild[1], FromChild[0]};
}

// Ends QEMU if it is still running and returns its wait status.
int StopQemu(Child &C) {
  int Status = 0;
  if (waitpid(C.Pid, &Status, WNOHANG) == C.Pid) {
    return Status;
  }
  kill(C.Pid, SIGTERM);
  for (int I = 0; I < 200; ++I) {
    if (waitpid(C.Pid, &Status, WNOHANG) == C.Pid) {
      return Status;
    }
    usleep(10000);
  }
  kill(C.Pid, SIGKILL);
  waitpid(C.Pid, &Status, 0);
  return Status;
}

void PrintTail(const std::vector<std::string> &Lines, const std::string &Pending, size_t Count) {
  std::cout << "---- last lines of the serial console ----\n";
  size_t From = Lines.size() > Count ? Lines.size() - Count : 0;
  for (size_t I = From; I < Lines.size(); ++I) {
    std::cout << Lines[I] << '\n';
  }
  if (!Pending.empty()) {
    std::cout << Pending << '\n';
  }
  std::cout << "------------------------------------------\n";
}

} // namespace

int main(int Argc, char **Argv) {
  Options Opt = ParseOptions(Argc, Argv);
  signal(SIGPIPE, SIG_IGN);
  for (const fs::path &F : {Opt.Code, Opt.Vars}) {
    if (!fs::is_regular_file(F)) {
      Fail(F.string() + " is missing: install the ovmf package (./fw test does)");
    }
  }
  Opt.Work = fs::absolute(Opt.Work);
  fs::create_directories(Opt.Work);
  fs::path Drive = Opt.Work / "drive";
  fs::path Vars = Opt.Work / "OVMF_VARS.fd";
  fs::path LogPath = Opt.Work / "ovmf-serial.log";
  std::vector<std::string> Load = PrepareDrive(Opt, Drive);
  fs::copy_file(Opt.Vars, Vars, fs::copy_options::overwrite_existing);
  fs::permissions(Vars, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
  std::cout << "images: " << Load.size() << " (";
  for (size_t I = 0; I < Load.size(); ++I) {
    std::cout << (I ? " " : "") << Load[I];
  }
  std::cout << ")\n";

  // QEMU's IDE disk must be writable, so the FAT drive is "rw"; it is a copy rebuilt at every
  // run, so whatever the firmware might write there is thrown away.
  std::vector<std::string> Args = {
      Opt.Qemu,
      "-nodefaults",
      "-nographic",
      "-monitor",
      "none",
      "-serial",
      "stdio",
      "-net",
      "none",
      "-m",
      "256",
      "-drive",
      "if=pflash,format=raw,unit=0,readonly=on,file=" + Opt.Code.string(),
      "-drive",
      "if=pflash,format=raw,unit=1,file=" + Vars.string(),
      "-drive",
      "file=fat:rw:" + Drive.string() + ",format=raw,if=ide",
  };

  std::ofstream Log(LogPath, std::ios::binary | std::ios::trunc);
  auto Start = std::chrono::steady_clock::now();
  auto Elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
  };
  Child Qemu = StartQemu(Args);

  ConsoleText Text;
  std::vector<std::string> Lines;
  std::vector<std::string> Failures;
  std::vector<std::string> Checked; // names of the checks reported
  size_t Passed = 0;
  std::optional<std::pair<long, long>> Summary;
  bool KeySent = false, Ended = false, Exited = false;
  const std::regex SummaryLine(R"(^\s*(\d+) passed, (\d+) failed\s*$)");

  while (!Ended) {
    double Left = Opt.TimeLimit - Elapsed();
    if (Left <= 0) {
      break;
    }
    pollfd P = {Qemu.Out, POLLIN, 0};
    int R = poll(&P, 1, static_cast<int>(Left * 1000) + 1);
    if (R < 0 && errno == EINTR) {
      continue;
    }
    if (R <= 0) {
      continue;
    }
    char Buf[4096];
    ssize_t N = read(Qemu.Out, Buf, sizeof(Buf));
    if (N <= 0) {
      Exited = true;
      break;
    }
    Log.write(Buf, N);
    Log.flush();
    for (std::string &L : Text.Feed(Buf, static_cast<size_t>(N))) {
      size_t Lead = L.find_first_not_of(' ');
      std::string Trimmed = Lead == std::string::npos ? std::string() : L.substr(Lead);
      std::smatch M;
      if (Trimmed.rfind(kPassPrefix, 0) == 0 || Trimmed.rfind(kFailPrefix, 0) == 0) {
        std::string Name = Trimmed.substr(std::strlen(kPassPrefix));
        Checked.push_back(Name.substr(0, Name.find(':')));
      }
      if (Trimmed.rfind(kPassPrefix, 0) == 0) {
        ++Passed;
        std::cout << Trimmed << '\n';
      } else if (Trimmed.rfind(kFailPrefix, 0) == 0) {
        Failures.push_back(Trimmed.substr(std::strlen(kFailPrefix)));
        std::cout << Trimmed << '\n';
      } else if (std::regex_match(Trimmed, M, SummaryLine)) {
        Summary = std::make_pair(std::stol(M[1]), std::stol(M[2]));
      } else if (Trimmed.find(kEndMarker) != std::string::npos) {
        Ended = true;
      }
      Lines.push_back(std::move(L));
    }
    // Any key but ESC starts startup.nsh at once instead of after the shell's countdown.
    if (!KeySent && Text.Pending().find(kStartupCountdown) != std::string::npos) {
      KeySent = write(Qemu.In, "\r", 1) == 1;
    }
  }
  double Seconds = Elapsed();
  int Status = StopQemu(Qemu);
  Log.close();

  char Took[32];
  std::snprintf(Took, sizeof(Took), "%.1f s", Seconds);
  std::string Where = "; serial log " + LogPath.string();
  if (!Ended) {
    PrintTail(Lines, Text.Pending(), 40);
    std::string Last = Failures.empty() ? "" : "; first failure: " + Failures.front();
    if (Exited) {
      Fail("QEMU ended (wait status " + std::to_string(Status) + ") before the end marker after " +
           Took + Last + Where);
    }
    Fail(std::string("no end marker within the time limit of ") +
         std::to_string(int(Opt.TimeLimit)) + " s" + Last + Where);
  }
  if (!Summary) {
    PrintTail(Lines, Text.Pending(), 40);
    Fail("the end marker came without a summary line" + Where);
  }
  if (static_cast<size_t>(Summary->first) != Passed ||
      static_cast<size_t>(Summary->second) != Failures.size()) {
    PrintTail(Lines, Text.Pending(), 40);
    Fail("summary says " + std::to_string(Summary->first) + " passed, " +
         std::to_string(Summary->second) + " failed, but the log shows " + std::to_string(Passed) +
         " and " + std::to_string(Failures.size()) + Where);
  }
  for (const std::string &L : Load) {
    if (std::find(Checked.begin(), Checked.end(), "load/" + L) == Checked.end()) {
      Fail("the application reported no check for " + L + Where);
    }
  }
  if (!Failures.empty()) {
    Fail(std::to_string(Failures.size()) + " of " + std::to_string(Passed + Failures.size()) +
         " checks failed in " + Took + "; first: " + Failures.front() + Where);
  }
  if (Passed == 0) {
    Fail("no check ran" + Where);
  }
  std::cout << "firmware tests: " << Passed << " passed, 0 failed in " << Took << Where << '\n';
  return 0;
}
