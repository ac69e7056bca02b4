// fwbench: what the firmware costs in flash and in a boot.
//
//   fwbench [--json] [--runs N] [--boots N]       every figure (./fw bench)
//   fwbench check [--figures FILE]                 the budgets only (the test command)
//   fwbench record                                 record every image's LZMA size in the budgets
//
// Common options: --images DIR (target images, default build/target/images), --fwemu PATH (the
// emulator callgrind runs, default this build's cli/fwemu), --budgets FILE (default
// cli/bench/budgets.json).  Exit code 0; 1 when a budget is exceeded (check) or a measurement
// failed; 2 on bad input.
#include "cli/bench/Figures.h"
#include "emulator/Boot.h"
#include "emulator/core/VariableStore.h"

#include <CLI/CLI.hpp>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using fwbench::Figures;

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A scratch folder removed when the command ends.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "fwbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
      throw Failure("cannot create a scratch folder");
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// Runs a program (no shell), its standard output into `out` (when given) and its standard error
// into the file `err`; returns the exit code, -1 when it did not exit normally.
int Run(const std::vector<std::string> &argv, std::string *out, const fs::path &err) {
  int fds[2];
  if (::pipe(fds) != 0)
    throw Failure("pipe failed");
  pid_t pid = ::fork();
  if (pid < 0)
    throw Failure("fork failed");
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::close(fds[0]);
    ::close(fds[1]);
    FILE *e = std::fopen(err.c_str(), "w");
    if (e != nullptr)
      ::dup2(::fileno(e), 2);
    std::vector<char *> args;
    for (const std::string &a : argv)
      args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::fprintf(stderr, "cannot run %s\n", args[0]);
    ::_exit(127);
  }
  ::close(fds[1]);
  char buf[4096];
  for (;;) {
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      break;
    if (out != nullptr)
      out->append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FileText(const fs::path &p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path SeededState(const fs::path &scratch, const std::string &name) {
  fs::path dir = scratch / name;
  emu::SeedSampleNotebook(dir);
  return dir;
}

// Instructions inside each module's host image during one normal boot of the sample notebook:
// callgrind over the emulator and its PEI side (a child process), self cost per object.  The
// state has been booted once before, so the profiled boot is an ordinary one, not the first.
std::map<std::string, uint64_t> MeasureInstructions(const fs::path &fwemu,
                                                    const fs::path &scratch) {
  if (!fs::exists(fwemu))
    throw Failure("no emulator at " + fwemu.string() + " (build it: ./fw build)");
  fs::path state = SeededState(scratch, "callgrind-state");
  fs::path err = scratch / "boot.err";
  if (Run({fwemu.string(), "boot", "--state", state.string()}, nullptr, err) != 0)
    throw Failure("the boot before the profiled one failed: " + FileText(err));
  fs::path profiles = scratch / "callgrind";
  fs::create_directories(profiles);
  std::vector<std::string> argv = {"valgrind",
                                   "--tool=callgrind",
                                   "--trace-children=yes",
                                   "--callgrind-out-file=" + (profiles / "cg.%p").string(),
                                   fwemu.string(),
                                   "boot",
                                   "--state",
                                   state.string()};
  int code = Run(argv, nullptr, err);
  if (code != 0)
    throw Failure("callgrind run failed (exit " + std::to_string(code) +
                  "; is valgrind installed?): " + FileText(err));
  std::map<std::string, uint64_t> byModule;
  int files = 0;
  for (const auto &entry : fs::directory_iterator(profiles)) {
    std::ifstream in(entry.path());
    ++files;
    for (const auto &[object, ir] : fwbench::CallgrindSelfCostByObject(in))
      if (auto module = fwbench::ModuleOfObject(object))
        byModule[*module] += ir;
  }
  if (files == 0)
    throw Failure("callgrind wrote no profile");
  return byModule;
}

emu::BootOptions SampleBoot(const fs::path &state, bool noModules) {
  emu::BootOptions o;
  o.stateDir = state;
  o.noModules = noModules;
  o.answers = std::make_shared<emu::AnswerQueue>();
  return o;
}

double Seconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// User and system time of this process and of its finished children (the PEI side), in ms.
double ProcessorMs() {
  double ms = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage u{};
    ::getrusage(who, &u);
    ms += 1000.0 * (u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
          (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
  }
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Peak pool of every DXE module in one boot (in this process) and of the PEI module (its side
// reports the pool it holds at the end of PEI).
std::map<std::string, uint64_t> MeasurePoolPeaks(const fs::path &scratch) {
  std::map<std::string, uint64_t> peaks;
  fs::path state = SeededState(scratch, "pool-state");
  {
    emu::Boot boot(SampleBoot(state, false));
    boot.Run();
    for (const auto &[owner, bytes] : boot.PoolPeaks())
      peaks[owner] = bytes;
  }
  fs::path pei = emu::PeiProgramPath();
  if (fs::exists(pei)) {
    std::string out;
    fs::path err = scratch / "pei.err";
    int code = Run({pei.string(), "boot", "--state", state.string(), "--json", "--pool-report"},
                   &out, err);
    if (code != 0)
      throw Failure("the PEI side's pool report failed (exit " + std::to_string(code) +
                    "): " + FileText(err));
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("event", "") == "pei-pool")
        peaks[j.value("image", "")] = j.value("bytes", uint64_t{0});
    }
  }
  return peaks;
}

fwbench::BootFigures MeasureBoots(const fs::path &scratch, int runs, int multiBoots) {
  fwbench::BootFigures b;
  b.runs = runs;
  fs::path state = SeededState(scratch, "timing-state");
  struct Times {
    double wallMs, cpuMs;
  };
  auto time = [&](bool noModules) {
    std::vector<double> wall, cpu;
    for (int i = 0; i <= runs; ++i) { // the first run warms caches and is not counted
      double cpuStart = ProcessorMs();
      auto start = std::chrono::steady_clock::now();
      {
        // Timed to the end of the Boot object: closing a boot (images unloaded, state saved) is
        // part of it.
        emu::Boot boot(SampleBoot(state, noModules));
        boot.Run();
      }
      double t = 1000 * Seconds(std::chrono::steady_clock::now() - start);
      if (i > 0) {
        wall.push_back(t);
        cpu.push_back(ProcessorMs() - cpuStart);
      }
    }
    return Times{Median(wall), Median(cpu)};
  };
  // Interleaved halves, so a change of machine load falls on both sides alike.
  std::vector<Times> full, none;
  for (int half = 0; half < 2; ++half) {
    full.push_back(time(false));
    none.push_back(time(true));
  }
  b.medianMs = (full[0].wallMs + full[1].wallMs) / 2;
  b.baselineMs = (none[0].wallMs + none[1].wallMs) / 2;
  b.medianCpuMs = (full[0].cpuMs + full[1].cpuMs) / 2;
  b.baselineCpuMs = (none[0].cpuMs + none[1].cpuMs) / 2;
  b.ratio = b.baselineMs > 0 ? b.medianMs / b.baselineMs : 0;

  b.multiBoots = multiBoots;
  fs::path machineState = SeededState(scratch, "multi-boot-state");
  emu::Machine machine(SampleBoot(machineState, false));
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < multiBoots; ++i)
    machine.RunBoot();
  b.multiBootSeconds = Seconds(std::chrono::steady_clock::now() - start);
  return b;
}

Figures Measure(const fs::path &images, const fs::path &fwemu, bool timings, int runs,
                int multiBoots) {
  Scratch scratch;
  Figures f;
  f.images = fwbench::ReadImageFolder(images);
  std::map<std::string, uint64_t> instructions = MeasureInstructions(fwemu, scratch.dir);
  std::map<std::string, uint64_t> pool;
  if (timings)
    pool = MeasurePoolPeaks(scratch.dir);
  // One row per module: every image present, and any module the boot ran without a target image.
  std::map<std::string, fwbench::ModuleFigures> rows;
  for (const auto &i : f.images)
    rows[i.name].name = i.name;
  for (const auto &[name, ir] : instructions) {
    rows[name].name = name;
    rows[name].instructions = ir;
  }
  uint64_t total = 0;
  for (auto &[name, row] : rows) {
    if (auto it = pool.find(name); it != pool.end())
      row.poolPeak = it->second;
    else if (timings)
      row.poolPeak = 0; // the boot ran and the module held no pool
    total += row.instructions;
    f.modules.push_back(row);
  }
  f.moduleInstructions = total;
  if (timings)
    f.boot = MeasureBoots(scratch.dir, runs, multiBoots);
  return f;
}

nlohmann::json ReadJson(const fs::path &p, const char *what) {
  std::ifstream in(p);
  if (!in)
    throw CLI::ValidationError(std::string(what) + ": cannot read " + p.string());
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded())
    throw CLI::ValidationError(std::string(what) + ": " + p.string() + " is not valid JSON");
  return j;
}

// Prints the findings; 1 when a budget is exceeded.
int Report(const Figures &f, const nlohmann::json &budgets, bool quietNotes) {
  int exceeded = 0;
  for (const auto &finding : fwbench::CheckBudgets(f, budgets)) {
    if (finding.exceeded) {
      ++exceeded;
      std::cout << "over budget: " << finding.text << "\n";
    } else if (!quietNotes) {
      std::cout << "note: " << finding.text << "\n";
    }
  }
  if (exceeded == 0)
    std::cout << "budgets: all held (" << f.images.size() << " images, " << f.modules.size()
              << " modules)\n";
  return exceeded == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
  CLI::App app{"fwbench: image sizes, instructions, pool and boot time of the firmware"};
  app.set_help_flag("-h,--help", "this help");
  std::string images = FWBENCH_DEFAULT_IMAGES;
  std::string fwemu = FWBENCH_DEFAULT_FWEMU;
  std::string budgetsFile = FWBENCH_DEFAULT_BUDGETS;
  bool json = false;
  int runs = 11;
  int boots = 100;
  app.add_option("--images", images, "folder of the target images (*.efi)");
  app.add_option("--fwemu", fwemu, "the emulator to profile (an optimized build)");
  app.add_option("--budgets", budgetsFile, "the budgets file");
  app.add_flag("--json", json, "print the figures as one JSON document");
  app.add_option("--runs", runs, "timed boots on each side of the ratio")
      ->check(CLI::Range(1, 1000));
  app.add_option("--boots", boots, "boots of the multi-boot run")->check(CLI::Range(1, 100000));
  auto *check = app.add_subcommand("check", "hold the deterministic figures to the budgets");
  std::string figuresFile;
  check->add_option("--figures", figuresFile, "check these figures (JSON of --json) instead");
  auto *record = app.add_subcommand("record", "record the LZMA size of every image present");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError &e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    nlohmann::json budgets = ReadJson(budgetsFile, "budgets");
    if (record->parsed()) {
      // Only the "lzma" entry changes; the other budgets keep their order and values.
      std::ifstream in(budgetsFile);
      auto kept = nlohmann::ordered_json::parse(in);
      kept["lzma"] = nlohmann::ordered_json::object();
      for (const auto &image : fwbench::ReadImageFolder(images))
        kept["lzma"][image.name] = image.lzma;
      emu::WriteFileAtomic(budgetsFile, kept.dump(2) + "\n");
      std::cout << "recorded the LZMA size of " << kept["lzma"].size() << " images in "
                << budgetsFile << "\n";
      return 0;
    }
    if (check->parsed()) {
      Figures f = figuresFile.empty() ? Measure(images, fwemu, false, 0, 0)
                                      : fwbench::FiguresFromJson(ReadJson(figuresFile, "figures"));
      std::cout << fwbench::FormatTable(f);
      return Report(f, budgets, false);
    }
    Figures f = Measure(images, fwemu, true, runs, boots);
    if (json) {
      nlohmann::ordered_json j = fwbench::ToJson(f);
      j["budgets"] = nlohmann::ordered_json::array();
      for (const auto &finding : fwbench::CheckBudgets(f, budgets))
        j["budgets"].push_back({{"exceeded", finding.exceeded}, {"text", finding.text}});
      std::cout << j.dump(2) << "\n";
      return 0;
    }
    std::cout << fwbench::FormatTable(f) << "\n";
    Report(f, budgets, false);
    return 0;
  } catch (const CLI::ValidationError &e) {
    std::fprintf(stderr, "fwbench: %s\n", e.what());
    return 2;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "fwbench: %s\n", e.what());
    return 1;
  }
}
