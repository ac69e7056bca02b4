// The pieces every fwemu command shares: numbers and the locked state directory.
#include "cli/frontend/Cli.h"

#include "emulator/Boot.h"
#include "emulator/common/HostText.h"
#include "emulator/core/VariableStore.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fwemu {

// Returns the value or throws a UsageError that starts with `what`; a number above `max` is
// refused with the same message as text that is not a number.
uint64_t ParseNumberArg(const std::string &text, uint64_t max, const std::string &what) {
  if (auto v = hosttext::ParseNumber(text, max))
    return *v;
  throw UsageError(what + ": not a number: '" + text + "' (decimal or 0x-hex, at most " +
                   std::to_string(max) + ")");
}

// Chooses the directory, checks or creates it, takes the lock and seeds if needed. The lock is
// kept in the returned State.
State OpenState(const std::string &given, hoststate::StateAccess access) {
  using hoststate::StateAccess;
  using hoststate::StateLock;
  State state;
  state.dir = given.empty() ? emu::DefaultStateDirPath() : std::filesystem::path(given);
  if (std::filesystem::exists(state.dir) && !std::filesystem::is_directory(state.dir))
    throw UsageError("state directory " + state.dir.string() + " is not a directory");
  // The per-user notebook is seeded on first use, by a writer, so that two first commands do
  // not both seed it.
  bool seed = given.empty() && !std::filesystem::exists(state.dir / "variables.json");
  // A reader that names a directory must find it there; only a writer or a first use of the
  // default directory creates it.
  if (access == StateAccess::Write || seed) {
    std::error_code ec;
    std::filesystem::create_directories(state.dir, ec);
    if (ec)
      throw emu::StateError("cannot write " + state.dir.string() + ": " + ec.message());
    // Creating a directory that already exists succeeds even when it is read-only, so write
    // permission needs its own test.
    if (::access(state.dir.c_str(), W_OK) != 0)
      throw emu::StateError("cannot write " + state.dir.string() + ": " + std::strerror(errno));
  } else if (!std::filesystem::is_directory(state.dir)) {
    throw UsageError("state directory " + state.dir.string() + " does not exist");
  }
  const unsigned wait = StateLock::WaitSeconds();
  auto take = [&](StateAccess a) {
    switch (state.lock.Take(state.dir, a, wait)) {
    case StateLock::Outcome::Locked:
      return;
    case StateLock::Outcome::Busy:
      throw RunError("state directory " + state.dir.string() +
                     " is in use by another fwemu command (waited " + std::to_string(wait) +
                     " s); try again when it has finished");
    case StateLock::Outcome::Unusable:
      throw emu::StateError(state.lock.Error());
    }
  };
  // Seeding writes files, so even a command that only reads takes the write lock first.
  take(seed ? StateAccess::Write : access);
  if (seed) {
    // Tested again under the lock, because another command may have seeded the directory while
    // this one waited.
    if (!std::filesystem::exists(state.dir / "variables.json"))
      emu::SeedSampleNotebook(state.dir);
    // A reader that took the write lock for seeding now asks for the read access it was opened
    // with.
    if (access == StateAccess::Read)
      take(StateAccess::Read);
  }
  return state;
}

// Gives a message only for a dialog event that carries an error, and nothing for other events.
// Fields that are missing or not strings read as empty text.
std::optional<std::string> RefusedAnswer(const emu::TranscriptEvent &e) {
  const nlohmann::json &f = e.fields;
  auto text = [&](const char *key) {
    return f.contains(key) && f.at(key).is_string() ? f.at(key).get<std::string>() : "";
  };
  if (e.event == "dialog" && f.contains("error")) {
    std::string title = text("title");
    // An empty title is left out together with its quotes.
    return "answer \"" + text("answer") + "\" does not fit the " + text("kind") + " dialog" +
           (title.empty() ? "" : " \"" + title + "\"") + ": " + text("error");
  }
  return std::nullopt;
}

} // namespace fwemu
