// Temporary directories of fwemu that must not outlive it, whatever way it ends: a normal return,
// an exception, exit(), a fatal error of the sanitizers, or a signal (Ctrl-C, SIGTERM, SIGHUP,
// SIGQUIT, abort).  A signal removes every registered directory with async-signal-safe calls
// only, then ends the process as the signal would have.
#pragma once

#include <filesystem>

namespace fwemu {

class TempCleanup {
public:
  // Registers a directory (removed with all it holds); returns its slot, -1 when every slot is
  // taken (the directory is then only removed on the ordinary paths).
  static int Add(const std::filesystem::path &dir);
  // Forgets a slot once its owner removed the directory itself.
  static void Remove(int slot);
};

} // namespace fwemu
