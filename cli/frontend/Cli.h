// Shared pieces of fwemu's commands.
#pragma once

#include <filesystem>
#include <functional>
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

// One step of a scripted setup session, in command-line order.
struct SetupStep {
  // Answer: the answer for a dialog that the step before it brings up (queued after that step's
  // own keys, so the dialog reads it and the browser does not).
  enum Kind { Goto, Set, Press, Answer } kind;
  std::string text; // as given: "0x2", "8229=on", "4097", "button:Accept"
};

struct FormsArgs {
  std::string state, formset, images, scenario;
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
