// Multi-boot scenarios: a JSON file describes a notebook's starting state and a list of boots,
// each with its inputs (actions on the state directory between boots, scenario keys, dialog
// answers, a scripted setup session) and what must be seen (dialogs, how the boot ends,
// variables, component state, transcript events, a clean pool).  The format is documented in
// docs/scenarios.md.
//
// Actions and expectations are open: a file of tests/scenarios/ registers more of them with
// SCENARIO_ACTION / SCENARIO_EXPECTATION at namespace scope (the runner's CMakeLists.txt picks up
// every *.cpp of tests/scenarios/ and tests/scenarios/*/).
#pragma once

#include "emulator/Boot.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace emu::scenarios {

// What the runner knows while it runs one scenario file.
struct RunContext {
  std::filesystem::path stateDir;   // the notebook's state directory (fresh per file)
  std::filesystem::path scratchDir; // a directory for temporary files of this run
  std::string where;                // "boot 2 (confirm)", for messages
};

// What one boot left behind, as the expectations see it.
struct BootOutcome {
  std::string how; // "os", "cold-reset", "warm-reset", "shutdown", "hang"
  Transcript log;  // every event of the boot
  std::size_t answersLeft = 0;
  std::filesystem::path stateDir;
};

// An action runs between boots (before the boot it belongs to).  It throws std::runtime_error
// with a clear message when it cannot do what the file asks.
using Action = std::function<void(const nlohmann::json &step, RunContext &ctx)>;
// An expectation returns one message per mismatch (none when the boot is as expected).
using Expectation =
    std::function<std::vector<std::string>(const nlohmann::json &want, const BootOutcome &boot)>;

void RegisterAction(const std::string &name, Action action);
void RegisterExpectation(const std::string &name, Expectation expectation);

struct ActionRegistrar {
  ActionRegistrar(const std::string &name, Action a) { RegisterAction(name, std::move(a)); }
};
struct ExpectationRegistrar {
  ExpectationRegistrar(const std::string &name, Expectation e) {
    RegisterExpectation(name, std::move(e));
  }
};
#define SCENARIO_CAT2(a, b) a##b
#define SCENARIO_CAT(a, b)  SCENARIO_CAT2(a, b)
#define SCENARIO_ACTION(name, fn)                                                                  \
  static ::emu::scenarios::ActionRegistrar SCENARIO_CAT(scenarioAction_, __LINE__)(name, fn)
#define SCENARIO_EXPECTATION(name, fn)                                                             \
  static ::emu::scenarios::ExpectationRegistrar SCENARIO_CAT(scenarioExpect_, __LINE__)(name, fn)

// Runs a whole scenario (the parsed file) on a fresh state directory under `workDir`.  Returns
// every mismatch, each prefixed with the boot it belongs to; empty when the scenario holds.
// A malformed file is reported as a mismatch too (never an exception).
std::vector<std::string> RunScenario(const nlohmann::json &scenario,
                                     const std::filesystem::path &workDir);

// Every *.json under `root`/<feature>/, sorted.
std::vector<std::filesystem::path> ScenarioFiles(const std::filesystem::path &root);

// ---- Helpers for actions and expectations written elsewhere -----------------------------------

// A vendor GUID given as text or alias (setup, factory, global, setupvar, sasetup).
EFI_GUID GuidOf(const std::string &text);
// Runs fwemu with the arguments (each one shell-quoted) plus "--state DIR"; returns the exit
// code and fills out/err.
int RunFwemu(const std::vector<std::string> &args, const RunContext &ctx, std::string *out,
             std::string *err);
// `want` is contained in `have`: every key of an object in want is in have with a contained
// value; arrays and scalars compare equal.  `path` names the place of the first difference.
bool Contains(const nlohmann::json &have, const nlohmann::json &want, std::string *path);

} // namespace emu::scenarios
