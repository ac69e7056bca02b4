// Shared pieces of fwemu's commands.
#pragma once

#include "emulator/Boot.h"
#include "emulator/common/StateLock.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace fwemu {

// A command that lives in its own file: the subcommand it added and what runs it once parsed.
struct CommandHook {
  CLI::App *command;
  std::function<int()> run;
};

// fwemu tamper, fwemu protection (GuardCommands.cpp).
std::vector<CommandHook> AddGuardCommands(CLI::App &app);

// Bad input: one line on stderr, exit code 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A run that failed (the state directory is busy, a boot failed): one line on stderr, exit 1.
struct RunError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- Numbers -----------------------------------------------------------------------------------
// Every number fwemu takes is decimal or 0x-hex (hosttext::ParseNumber: no octal, no sign, no
// leading zero).  `what` names the argument in the error: "--attributes: not a number: '010'
// (decimal or 0x-hex, at most 4294967295)".  Throws UsageError.
uint64_t ParseNumberArg(const std::string &text, uint64_t max, const std::string &what);

// A CLI11 option that takes such a number into `target` (an unsigned integer type), bounded by
// the type: fwemu::AddNumberOption(cmd, "--attributes", attributes, "Attributes (default 7)").
template <typename T>
CLI::Option *AddNumberOption(CLI::App *app, const std::string &name, T &target,
                             const std::string &help) {
  static_assert(std::is_unsigned_v<T>, "fwemu numbers are unsigned");
  return app->add_option_function<std::string>(
      name,
      [&target, name](const std::string &text) {
        try {
          target = static_cast<T>(ParseNumberArg(text, std::numeric_limits<T>::max(), name));
        } catch (const UsageError &e) {
          throw CLI::ValidationError(e.what());
        }
      },
      help);
}

// ---- The state directory -----------------------------------------------------------------------
// Every command that reads or writes a state directory opens it here, in one line, and keeps the
// result for as long as it works on the directory:
//
//   fwemu::State state = fwemu::OpenState(args.state, hoststate::StateAccess::Write);
//   ... state.dir ...
//
// `given` is the --state value; empty means the per-user notebook (seeded with the sample notebook
// on first use, under the write lock).  Readers share the lock, a writer holds it alone; a
// command waits up to FWEMU_LOCK_WAIT seconds (default 10) for a conflicting holder and then
// throws RunError (exit 1).  A reader needs the directory to exist (UsageError otherwise); a
// writer creates it.  A directory the command cannot write (for a writer) is emu::StateError
// "cannot write <dir>: ..." (exit 2).
struct State {
  std::filesystem::path dir;
  hoststate::StateLock lock;
};
State OpenState(const std::string &given, hoststate::StateAccess access);

// ---- Answers -----------------------------------------------------------------------------------
// An answer that a dialog could not take (the "error" of its dialog event), as one line for the
// user: fwemu reports the first one of a boot and exits 2.  nullopt for any other event.  (The
// browser's own "error" events stay in the transcript only: a scenario may send a dialog's answer
// to a browser on purpose, to show that the dialog did not come.)
std::optional<std::string> RefusedAnswer(const emu::TranscriptEvent &event);

// One step of a scripted setup session, in command-line order.
struct SetupStep {
  // Answer: the answer for a dialog that the step before it brings up (queued after that step's
  // own keys, so the dialog reads it and the browser does not).
  enum Kind { Goto, Set, Press, Answer } kind;
  std::string text; // as given: "0x2", "8229=on", "4097", "button:Accept"
};

struct FormsArgs {
  std::string state, formset, images, scenario;
  std::string language; // --lang: "PlatformLang" of the throw-away copy (empty: as stored)
  bool ids = false;
};

struct SetupArgs {
  std::string state, formset, images, scenario;
  std::vector<SetupStep> steps;
  bool save = false, discard = false, json = false;
};

struct SmbiosArgs {
  std::string state, type, dumpBin;
  bool json = false;
};

// The state directory has no SMBIOS table kept yet (no boot ran on it): exit code 1.
struct NoTable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// fwemu forms: renders the setup formsets after a boot run on a throw-away copy of the state.
int RunForms(const FormsArgs &args);
// fwemu setup: a boot that opens the browser, scripted or on the terminal.
int RunSetup(const SetupArgs &args);
// fwemu smbios: the SMBIOS table of the state's last boot, decoded or as a binary dump.
int RunSmbios(const SmbiosArgs &args);
// fwemu policies: the requested and effective integrity policies and a pending confirmed record.
int RunPolicies(const std::string &state);

// A command that registers itself on the command line and runs when it was the one given.
struct EventsCommandHandle {
  virtual ~EventsCommandHandle() = default;
  virtual bool Parsed() const = 0;
  virtual int Run() = 0;
};
// fwemu events: the integrity service's facts for the next boot (EventsCommands.cpp).
std::unique_ptr<EventsCommandHandle> AddEventsCommand(CLI::App &app);

} // namespace fwemu
