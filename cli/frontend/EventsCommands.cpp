// fwemu events: the integrity service's facts for the next boot
// (components/glenvault-service.json).
//
//   fwemu events [--state DIR]                         the stored facts
//   fwemu events [--state DIR] set NAME=true|false...  store facts for the next boot
//
// The six recovery facts hold for the next boot only (the service reports a recovery once);
// IsFeatureActive and IsControllerHealthy describe the part and stay until set again.
#include "cli/frontend/Cli.h"
#include "emulator/Boot.h"
#include "emulator/core/VariableStore.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <map>

namespace fwemu {

namespace {

// Shows or stores facts in a JSON file under the state directory, which later boots can read.
// Registration binds the command-line options to fields of a command object, and parsing fills
// them before Run is called. Run takes the directory lock, loads the file, then either prints a
// row per known fact or merges the checked assignments and writes the file back. A single table of
// facts drives the listing, the name check and the help text.
constexpr const char *kComponent = "glenvault-service";

struct Fact {
  const char *name;
  // Only picks the wording of the listing here; storing a fact does not record it.
  bool recovery; // one boot only
  bool fallback; // what the service reports when nothing is stored
};
// Table order is the order of the listing and of the names in help and errors. A name missing here
// is refused by set and not listed, even if the file holds it.
constexpr Fact kFacts[] = {
    {"SpiRecoveredFromController", true, false},
    {"GbeRegionMismatch", true, false},
    {"DescriptorRecovered", true, false},
    {"ControllerFlashFailed", true, false},
    {"ControllerFlashRecovered", true, false},
    {"ControllerSettingsDefaulted", true, false},
    {"IsFeatureActive", false, true},
    {"IsControllerHealthy", false, true},
};

std::string FactList() {
  std::string out;
  for (const Fact &f : kFacts) {
    out += out.empty() ? "" : ", ";
    out += f.name;
  }
  return out;
}

bool ParseFlag(const std::string &name, const std::string &text) {
  std::string v = text;
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::tolower(c); });
  if (v == "true" || v == "on" || v == "1") {
    return true;
  }
  if (v == "false" || v == "off" || v == "0") {
    return false;
  }
  throw UsageError("fact " + name + ": want true or false, got \"" + text + "\"");
}

std::filesystem::path StateFile(const std::filesystem::path &dir) {
  return dir / "components" / (std::string(kComponent) + ".json");
}

nlohmann::json LoadState(const std::filesystem::path &file) {
  // A missing file counts as no facts stored, so a first listing shows defaults and a first set
  // starts from an empty object.
  if (!std::filesystem::exists(file)) {
    return nlohmann::json::object();
  }
  nlohmann::json state = emu::ReadJsonFile(file);
  // Checked up front because Run indexes into "facts" as an object; a file without that key is
  // accepted.
  if (!state.is_object() || (state.contains("facts") && !state.at("facts").is_object())) {
    throw UsageError(file.string() + ": not the integrity service's state");
  }
  return state;
}

struct EventsCommand : EventsCommandHandle {
  CLI::App *events = nullptr;
  CLI::App *set = nullptr;
  std::string state;
  std::vector<std::string> assignments;

  bool Parsed() const override { return events->parsed(); }

  int Run() override {
    // Held until the facts are read (or written): a boot or another command waits meanwhile.
    State locked = OpenState(state, set->parsed() ? hoststate::StateAccess::Write
                                                  : hoststate::StateAccess::Read);
    std::filesystem::path file = StateFile(locked.dir);
    nlohmann::json stored = LoadState(file);
    if (!set->parsed()) {
      // The two branches differ in value category, so the result is a temporary copy, which the
      // reference keeps alive.
      const nlohmann::json &facts =
          stored.contains("facts") ? stored.at("facts") : nlohmann::json::object();
      for (const Fact &f : kFacts) {
        // A stored value that is not a boolean is shown as the default, just like an absent one.
        std::string value = facts.contains(f.name) && facts.at(f.name).is_boolean()
                                ? (facts.at(f.name).get<bool>() ? "true" : "false")
                                : std::string(f.fallback ? "true" : "false") + " (default)";
        std::printf("%-28s %-16s %s\n", f.name, value.c_str(),
                    f.recovery ? "next boot only" : "until changed");
      }
      return 0;
    }
    // Every assignment is checked before anything is written.
    std::map<std::string, bool> values;
    for (const std::string &a : assignments) {
      std::size_t eq = a.find('=');
      // Splits at the first '=', so "IsFeatureActive=off" gives that name and "off". "=true" is
      // refused here, and "IsFeatureActive=" later by ParseFlag.
      if (eq == std::string::npos || eq == 0) {
        throw UsageError("want NAME=true|false, got \"" + a + "\"");
      }
      std::string name = a.substr(0, eq);
      auto known = std::find_if(std::begin(kFacts), std::end(kFacts),
                                [&](const Fact &f) { return name == f.name; });
      if (known == std::end(kFacts)) {
        throw UsageError("unknown fact " + name + " (one of " + FactList() + ")");
      }
      // A fact given twice keeps its last value.
      values[name] = ParseFlag(name, a.substr(eq + 1));
    }
    if (!stored.contains("facts")) {
      stored["facts"] = nlohmann::json::object();
    }
    // Merges into the loaded document, so facts not named and other keys survive.
    for (const auto &[name, value] : values) {
      stored["facts"][name] = value;
    }
    std::filesystem::create_directories(file.parent_path());
    emu::WriteFileAtomic(file, stored.dump(2) + "\n");
    return 0;
  }
};

} // namespace

std::unique_ptr<EventsCommandHandle> AddEventsCommand(CLI::App &app) {
  // The options hold references to this object's fields, so it must outlive parsing; moving the
  // returned pointer leaves its address unchanged.
  auto cmd = std::make_unique<EventsCommand>();
  cmd->events = app.add_subcommand(
      "events", "The integrity service's recovery facts and controller health for the next boot");
  cmd->events->add_option("--state", cmd->state,
                          "State directory (default: the per-user notebook)");
  cmd->set =
      cmd->events->add_subcommand("set", "Store facts: NAME=true|false, NAME one of " + FactList() +
                                             " (recovery facts hold for the next boot only)");
  // Shares one string with the parent's option, so --state works before or after "set".
  cmd->set->add_option("--state", cmd->state, "State directory (default: the per-user notebook)");
  cmd->set->add_option("FACT", cmd->assignments, "NAME=true|false")->required();
  return cmd;
}

} // namespace fwemu
