// The lock of a state directory: an advisory flock on <state>/.lock, shared by the programs that
// read the directory and exclusive for the one that writes it.  Header-only and free of any
// library, so that fwemu and the 32-bit fwemu-pei take the same lock.
//
// A program that holds the lock and starts another one on the same directory (fwemu runs
// fwemu-pei during a boot) hands it on with ShareWithChildren(): the child finds the lock's open
// file in FWEMU_STATE_LOCK_FD and works under it instead of waiting for its own parent.
#pragma once

#include "emulator/common/HostText.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

namespace hoststate {

enum class StateAccess { Read, Write };

inline constexpr const char *kLockFileName = ".lock";
// "<fd>:r" or "<fd>:w": the lock a parent holds and hands on to its children.
inline constexpr const char *kInheritedLockVariable = "FWEMU_STATE_LOCK_FD";
// How long a program waits for the holder of a conflicting lock, in seconds (default 10).
inline constexpr const char *kLockWaitVariable = "FWEMU_LOCK_WAIT";
inline constexpr unsigned kDefaultLockWaitSeconds = 10;

class StateLock {
public:
  enum class Outcome {
    Locked,   // held (or handed on by the parent, or not needed: see Take)
    Busy,     // another program held a conflicting lock for the whole wait
    Unusable, // the lock file cannot be created or opened (error() says why)
  };

  StateLock() = default;
  StateLock(const StateLock &) = delete;
  StateLock &operator=(const StateLock &) = delete;
  StateLock(StateLock &&o) noexcept { *this = static_cast<StateLock &&>(o); }
  StateLock &operator=(StateLock &&o) noexcept {
    if (this != &o) {
      Release();
      fd_ = o.fd_;
      inherited_ = o.inherited_;
      shared_ = o.shared_;
      o.fd_ = -1;
      o.inherited_ = false;
      o.shared_ = false;
    }
    return *this;
  }
  ~StateLock() { Release(); }

  // Takes the lock of `dir` (which exists) for `access`, waiting up to `waitSeconds` for a
  // conflicting holder.  A reader of a directory in which it cannot create the lock file proceeds
  // without one: nobody can write there either.
  Outcome Take(const std::filesystem::path &dir, StateAccess access, unsigned waitSeconds) {
    Release();
    const std::filesystem::path file = dir / kLockFileName;
    if (Inherit(file, access)) {
      return Outcome::Locked;
    }
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && access == StateAccess::Read) {
      fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 && (errno == ENOENT || errno == EACCES || errno == EROFS)) {
        return Outcome::Locked;
      }
    }
    if (fd < 0) {
      error_ = std::string("cannot write ") + dir.string() + ": " + std::strerror(errno);
      return Outcome::Unusable;
    }
    const int op = access == StateAccess::Write ? LOCK_EX : LOCK_SH;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
    while (::flock(fd, op | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) {
        error_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return Outcome::Unusable;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        ::close(fd);
        return Outcome::Busy;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    fd_ = fd;
    shared_ = false;
    return Outcome::Locked;
  }

  // Lets child processes work under this lock (see the top of the file).
  void ShareWithChildren(StateAccess access) {
    if (fd_ < 0 || inherited_) {
      return;
    }
    ::fcntl(fd_, F_SETFD, 0);
    std::string value = std::to_string(fd_) + (access == StateAccess::Write ? ":w" : ":r");
    ::setenv(kInheritedLockVariable, value.c_str(), 1);
    shared_ = true;
  }

  void Release() {
    if (shared_) {
      ::unsetenv(kInheritedLockVariable);
    }
    if (fd_ >= 0 && !inherited_) {
      ::close(fd_); // closing the last descriptor of the open file drops the lock
    }
    fd_ = -1;
    inherited_ = shared_ = false;
  }

  const std::string &Error() const { return error_; }

  // The wait a program grants a conflicting holder: FWEMU_LOCK_WAIT seconds, or the default.
  static unsigned WaitSeconds() {
    if (const char *v = std::getenv(kLockWaitVariable); v != nullptr) {
      if (auto n = hosttext::ParseNumber(v, 3600)) {
        return static_cast<unsigned>(*n);
      }
    }
    return kDefaultLockWaitSeconds;
  }

private:
  // The lock a parent handed on, if it is the lock of this file and covers `access`.
  bool Inherit(const std::filesystem::path &file, StateAccess access) {
    const char *v = std::getenv(kInheritedLockVariable);
    if (v == nullptr) {
      return false;
    }
    std::string text = v;
    auto colon = text.find(':');
    if (colon == std::string::npos) {
      return false;
    }
    auto fd = hosttext::ParseNumber(std::string_view(text).substr(0, colon), 1 << 20);
    std::string mode = text.substr(colon + 1);
    if (!fd || (mode != "w" && mode != "r") || (access == StateAccess::Write && mode != "w")) {
      return false;
    }
    struct stat held {
    }, wanted{};
    if (::fstat(static_cast<int>(*fd), &held) != 0 || ::stat(file.c_str(), &wanted) != 0 ||
        held.st_dev != wanted.st_dev || held.st_ino != wanted.st_ino) {
      return false;
    }
    fd_ = static_cast<int>(*fd);
    inherited_ = true; // never unlocked nor closed here: the parent's lock, not ours
    return true;
  }

  int fd_ = -1;
  bool inherited_ = false, shared_ = false;
  std::string error_;
};

} // namespace hoststate
