// fwemu-pei: the 32-bit PEI side of the emulator.
//
//   fwemu-pei board --id N --variant M [--setup OFFSET=VALUE]... [--sasetup OFFSET=VALUE]...
//                   [--boot-mode N] [--series 1|2] [--json]
//   fwemu-pei boot --state DIR [--json] [--pool-report]
//
// --pool-report: one more line at the end, {"event": "pei-pool", "image": NAME, "bytes": N}, the
// pool the module holds at the end of PEI (PEI pool is never freed, so this is also its peak).
//
// Bad input: one line on stderr and exit code 2.  A run in which the module lost pool memory or
// misused a PCD ends with exit code 1.
#include "emulator/pei/BoardRun.h"

#include "emulator/common/HostText.h"
#include "emulator/common/StateLock.h"

#include <Platform/PlatformGuids.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

using namespace emu::pei;

namespace {

// Board allocates zero-filled buffers of these sizes for its two variables, so the largest offset
// ApplyByte accepts is 1463 for --setup and 515 for --sasetup.
constexpr size_t kSetupSize = 1464;
constexpr size_t kSaSetupSize = 516;

// Separates bad input from a failed run: main turns this type into exit code 2 and other standard
// exceptions into 1.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char *kUsage = "usage: fwemu-pei board --id N --variant M [--setup OFFSET=VALUE]... "
                     "[--sasetup OFFSET=VALUE]... [--boot-mode N] [--series 1|2] [--json]\n"
                     "       fwemu-pei boot --state DIR [--json] [--pool-report]\n";

// Decimal or 0x-hex, never octal (the shared rule of every emulator command line).
uint64_t Number(const std::string &text, uint64_t max, const std::string &what) {
  if (auto v = hosttext::ParseNumber(text, max)) {
    return *v;
  }
  // Parsing again without the limit tells a number that is too large from text that is no number.
  // With --id 70000 the first parse fails against 65535 and this one succeeds, so the user reads
  // "out of range".
  if (hosttext::ParseNumber(text)) {
    throw UsageError(what + ": " + text + " is out of range (at most " + std::to_string(max) + ")");
  }
  throw UsageError(what + ": not a number: '" + text + "' (decimal or 0x-hex)");
}

// Sets one byte of a variable's buffer from OFFSET=VALUE, split at the first '='. For example,
// 0x10=255 stores 0xFF in bytes[16]. When an offset is given twice, the later argument wins.
void ApplyByte(std::vector<uint8_t> &bytes, const std::string &arg, const std::string &what) {
  size_t eq = arg.find('=');
  if (eq == std::string::npos) {
    throw UsageError(what + " expects OFFSET=VALUE, got '" + arg + "'");
  }
  // The limit of size() - 1 keeps the index below inside the buffer. It needs a non-empty buffer,
  // since 0 - 1 would wrap to a huge limit.
  uint64_t offset = Number(arg.substr(0, eq), bytes.size() - 1, what + " offset");
  uint64_t value = Number(arg.substr(eq + 1), 0xFF, what + " value");
  bytes[offset] = static_cast<uint8_t>(value);
}

// Boards whose pads are of series 1; every other board runs on a series-2 controller.
int DefaultSeries(uint16_t boardId) {
  // Consulted only when neither --series nor the "series" key gives a value. Board 70 yields 1,
  // while 71 is not listed and yields 2.
  switch (boardId) {
  case 64:
  case 65:
  case 66:
  case 67:
  case 68:
  case 69:
  case 70:
  case 72:
  case 73:
  case 74:
  case 80:
  case 81:
  case 88:
  case 115:
  case 116:
    return 1;
  default:
    return 2;
  }
}

// Prints the run and returns the exit code. bootEvents matters only together with json: it selects
// objects tagged with "event" for the boot command, and untagged ones for the board command.
int Report(PeiCore &core, const BoardRunResult &r, bool json, bool bootEvents) {
  for (size_t i = 0; i < r.writes.size(); i++) {
    if (!json) {
      break;
    }
    if (bootEvents) {
      // The two lists are read in parallel, so r.writes[i] must describe core.pcdWrites[i]. The
      // value comes from the former, the remaining fields from the raw record.
      const PcdWrite &w = core.pcdWrites[i];
      nlohmann::ordered_json e = {{"event", "pcd"},
                                  {"space", w.space},
                                  {"token", w.token},
                                  {"type", PcdTypeName(w.type)},
                                  {"value", r.writes[i]["value"]}};
      if (w.status != EFI_SUCCESS) {
        e["status"] = StatusText(w.status);
      }
      std::cout << e.dump() << "\n";
    } else {
      std::cout << r.writes[i].dump() << "\n";
    }
  }
  char buf[16];
  // Returns a copy of the shared buffer, so several calls within one initialiser do not overwrite
  // each other's text. The result takes 10 characters plus the terminator, which fits in 16.
  auto hex = [&](uint32_t v) {
    std::snprintf(buf, sizeof buf, "0x%08X", v);
    return std::string(buf);
  };
  if (json) {
    for (const PadChange &c : r.padChanges) {
      nlohmann::ordered_json e = {{"pad", hex(c.pad)}, {"dw0", hex(c.dw0)}, {"dw1", hex(c.dw1)}};
      if (bootEvents) {
        e = {{"event", "pad"}, {"pad", hex(c.pad)}, {"dw0", hex(c.dw0)}, {"dw1", hex(c.dw1)}};
      }
      std::cout << e.dump() << "\n";
    }
    if (bootEvents) {
      for (const PoolBlock &b : r.leaks) {
        std::cout << nlohmann::ordered_json{{"event", "leak"}, {"size", b.size}}.dump() << "\n";
      }
      nlohmann::ordered_json end = {
          {"event", "pei-end"}, {"entry", StatusText(r.entry)}, {"leaks", r.leaks.size()}};
      // A step without a status is written as null, so both keys are present in every pei-end
      // event.
      end["dispatch"] = r.dispatch ? nlohmann::ordered_json(StatusText(*r.dispatch)) : nullptr;
      end["hook"] = r.hook ? nlohmann::ordered_json(StatusText(*r.hook)) : nullptr;
      std::cout << end.dump() << "\n";
    }
  } else {
    for (const std::string &line : HumanReport(r)) {
      std::cout << line << "\n";
    }
  }
  // Errors and leaks go to stderr in either mode, which keeps stdout pure JSON lines under --json.
  for (const std::string &e : core.errors) {
    std::cerr << "fwemu-pei: " << e << "\n";
  }
  for (const PoolBlock &b : r.leaks) {
    std::cerr << "fwemu-pei: the module lost " << b.size << " bytes of pool\n";
  }
  // Only PCD misuse and lost pool decide the result. A failing entry, dispatch or hook status is
  // reported but does not change the exit code.
  return (core.errors.empty() && r.leaks.empty()) ? 0 : 1;
}

int Board(const std::vector<std::string> &args) {
  std::optional<uint16_t> id;
  uint16_t variant = 0;
  // Stays empty until --series is seen, because the default depends on --id, which may come later
  // on the command line.
  std::optional<int> series;
  uint32_t bootMode = 0;
  bool json = false;
  std::vector<uint8_t> setup(kSetupSize, 0);
  std::vector<uint8_t> saSetup(kSaSetupSize, 0);
  for (size_t i = 0; i < args.size(); i++) {
    const std::string &a = args[i];
    // Advances the loop's own index, so the value is consumed and not examined as an option.
    // Whatever follows is taken, even text that begins with "--".
    auto value = [&]() -> const std::string & {
      if (i + 1 >= args.size()) {
        throw UsageError(a + " needs a value");
      }
      return args[++i];
    };
    if (a == "--id") {
      id = static_cast<uint16_t>(Number(value(), 0xFFFF, "--id"));
    } else if (a == "--variant") {
      variant = static_cast<uint16_t>(Number(value(), 0xFFFF, "--variant"));
    } else if (a == "--setup") {
      ApplyByte(setup, value(), "--setup");
    } else if (a == "--sasetup") {
      ApplyByte(saSetup, value(), "--sasetup");
    } else if (a == "--boot-mode") {
      bootMode = static_cast<uint32_t>(Number(value(), 0xFFFFFFFF, "--boot-mode"));
    } else if (a == "--series") {
      uint64_t s = Number(value(), 2, "--series");
      // Number only enforces the upper limit of 2, so 0 has to be refused here.
      if (s < 1) {
        throw UsageError("--series: 1 or 2");
      }
      series = static_cast<int>(s);
    } else if (a == "--json") {
      json = true;
    } else {
      throw UsageError("board: unknown argument '" + a + "'");
    }
  }
  if (!id) {
    throw UsageError("board: --id is required");
  }
  PeiCore core(series.value_or(DefaultSeries(*id)));
  core.bootMode = bootMode;
  core.SetBoardIdentity(*id, variant);
  // Both variables are stored even without --setup or --sasetup, in which case their contents are
  // all zero. They must be in place before RunBoard starts the module.
  core.PutVariable(gSetupVariableGuid, u"Setup", setup);
  core.PutVariable(gSaSetupVariableGuid, u"SaSetup", saSetup);
  BoardRunResult r = RunBoard(core, DefaultModuleImage());
  return Report(core, r, json, false);
}

int Boot(const std::vector<std::string> &args) {
  std::optional<std::filesystem::path> state;
  bool json = false;
  bool poolReport = false;
  for (size_t i = 0; i < args.size(); i++) {
    if (args[i] == "--state") {
      if (i + 1 >= args.size()) {
        throw UsageError("--state needs a directory");
      }
      state = args[++i];
    } else if (args[i] == "--json") {
      json = true;
    } else if (args[i] == "--pool-report") {
      poolReport = true;
    } else {
      throw UsageError("boot: unknown argument '" + args[i] + "'");
    }
  }
  if (!state) {
    throw UsageError("boot: --state DIR is required");
  }
  std::error_code ec;
  // The error code is not examined. The directory test that follows decides, and it also covers a
  // path that already exists as a plain file.
  std::filesystem::create_directories(*state, ec);
  if (!std::filesystem::is_directory(*state)) {
    throw UsageError("boot: not a directory: " + state->string());
  }
  // It may seed board.json: the directory's writer's lock, or the one fwemu handed on.
  hoststate::StateLock lock;
  switch (lock.Take(*state, hoststate::StateAccess::Write, hoststate::StateLock::WaitSeconds())) {
  case hoststate::StateLock::Outcome::Locked:
    break;
  // A busy directory is not bad input, so it ends with exit code 1, whereas an unusable one is a
  // UsageError and ends with 2.
  case hoststate::StateLock::Outcome::Busy:
    throw std::runtime_error("state directory " + state->string() +
                             " is in use by another program");
  case hoststate::StateLock::Outcome::Unusable:
    throw UsageError(lock.Error());
  }
  std::filesystem::path boardFile = *state / "board.json";
  if (!std::filesystem::exists(boardFile)) {
    // A sample notebook: family A board 4, variant 96, on a series-2 controller.
    std::filesystem::path tmp = boardFile;
    // Appends to the whole name, giving board.json.tmp in the same directory, so the rename stays
    // within one file system.
    tmp += ".tmp";
    {
      std::ofstream out(tmp);
      out << nlohmann::json{{"id", 4}, {"variant", 96}, {"series", 2}, {"bootMode", 0}}.dump(2)
          << "\n";
      if (!out) {
        throw PeiError("cannot write " + tmp.string());
      }
    }
    // The inner block has closed the stream by now. The name board.json appears only at this step,
    // so a run that stops earlier leaves just the .tmp file, which the next run overwrites.
    std::filesystem::rename(tmp, boardFile);
  }
  nlohmann::json board;
  try {
    std::ifstream in(boardFile);
    // Only the syntax is checked here. Valid JSON that is not an object, such as [], gets through
    // and is then treated by field as having no keys.
    board = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception &) {
    throw UsageError(boardFile.string() + ": not valid JSON");
  }
  // Reads one unsigned number from board.json. An absent key gives the default, or an error if
  // there is none. Negative numbers, fractions, booleans and strings are refused, so "0x40" works
  // on the command line but not here.
  auto field = [&](const char *name, uint64_t max, std::optional<uint64_t> dflt) -> uint64_t {
    if (!board.is_object() || !board.contains(name)) {
      if (dflt) {
        return *dflt;
      }
      throw UsageError(boardFile.string() + ": \"" + name + "\" is missing");
    }
    const auto &v = board[name];
    if (!v.is_number_unsigned() || v.get<uint64_t>() > max) {
      throw UsageError(boardFile.string() + ": \"" + name + "\" must be a number up to " +
                       std::to_string(max));
    }
    return v.get<uint64_t>();
  };
  uint16_t id = static_cast<uint16_t>(field("id", 0xFFFF, std::nullopt));
  uint16_t variant = static_cast<uint16_t>(field("variant", 0xFFFF, 0));
  // Needs id first, since the default series is derived from it: a file with only "id": 65 runs on
  // series 1.
  uint64_t series = field("series", 2, static_cast<uint64_t>(DefaultSeries(id)));
  if (series < 1) {
    throw UsageError(boardFile.string() + ": \"series\" must be 1 or 2");
  }
  PeiCore core(static_cast<int>(series));
  core.bootMode = static_cast<uint32_t>(field("bootMode", 0xFFFFFFFF, 0));
  core.SetBoardIdentity(id, variant);
  try {
    core.LoadVariables(*state / "variables.json");
  } catch (const PeiError &e) {
    // Rethrown as a UsageError so that a bad variables file exits with 2; a PeiError reaching main
    // would exit with 1.
    throw UsageError(e.what());
  }
  BoardRunResult r = RunBoard(core, DefaultModuleImage());
  int status = Report(core, r, json, true);
  // Runs after Report so that this line comes last, and is printed with or without --json. It sums
  // the sizes in core.pool and leaves the exit code alone.
  if (poolReport) {
    uint64_t bytes = 0;
    for (const PoolBlock &b : core.pool) {
      bytes += b.size;
    }
    std::cout << nlohmann::ordered_json{{"event", "pei-pool"},
                                        {"image", DefaultModuleImage().stem().string()},
                                        {"bytes", bytes}}
                     .dump()
              << "\n";
  }
  return status;
}

} // namespace

int main(int argc, char **argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
      std::cout << kUsage;
      // The usage text goes to stdout either way, but only an explicit request for help counts as
      // success.
      return args.empty() ? 2 : 0;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "board") {
      return Board(rest);
    }
    if (args[0] == "boot") {
      return Boot(rest);
    }
    throw UsageError("unknown command '" + args[0] + "' (board or boot)");
  } catch (const UsageError &e) {
    std::cerr << "fwemu-pei: " << e.what() << "\n";
    return 2;
  } catch (const std::exception &e) {
    // This handler must stay after the UsageError one, because UsageError also derives from
    // std::exception and would otherwise end with 1.
    std::cerr << "fwemu-pei: " << e.what() << "\n";
    return 1;
  }
}
