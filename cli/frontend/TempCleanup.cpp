// The registry of fwemu's temporary directories and the handlers that remove them.
#include "cli/frontend/TempCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define FWEMU_HAVE_SANITIZER 1
#endif

namespace fwemu {
namespace {

constexpr int kSlots = 8;
constexpr std::size_t kPathMax = 4096;

struct Slot {
  std::atomic<bool> used{false};
  char path[kPathMax];
};
Slot gSlots[kSlots];
std::atomic<bool> gInstalled{false};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

// Removes everything below the directory open as `dirFd` (closed here), then nothing else:
// getdents64, unlinkat and openat only, so that a signal handler may call it.
void EmptyDirectory(int dirFd, int depth) {
  alignas(8) char buf[2048];
  for (bool removed = true; removed;) {
    removed = false;
    long n = ::syscall(SYS_getdents64, dirFd, buf, sizeof buf);
    if (n <= 0)
      break;
    for (long off = 0; off < n;) {
      auto *d = reinterpret_cast<struct dirent64 *>(buf + off);
      off += d->d_reclen;
      const char *name = d->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        continue;
      if (::unlinkat(dirFd, name, 0) == 0) {
        removed = true;
        continue;
      }
      if (depth < 16) {
        int sub = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0)
          EmptyDirectory(sub, depth + 1);
        removed = ::unlinkat(dirFd, name, AT_REMOVEDIR) == 0 || removed;
      }
    }
    // Entries were removed while reading: read again from the start of what is left, until a
    // pass removes nothing more.
    ::lseek(dirFd, 0, SEEK_SET);
  }
  ::close(dirFd);
}

void RemoveTree(const char *path) {
  int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0)
    EmptyDirectory(fd, 0);
  ::rmdir(path);
}

void RemoveAll() {
  for (Slot &s : gSlots)
    if (s.used.exchange(false))
      RemoveTree(s.path);
}

void OnSignal(int sig) {
  RemoveAll();
  // End as the signal would have ended the process (its exit status tells the shell).
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void Install() {
  if (gInstalled.exchange(true))
    return;
  for (int sig : kSignals) {
    struct sigaction old {};
    ::sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN)
      continue; // a signal the caller ignores (nohup) stays ignored
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    for (int other : kSignals)
      sigaddset(&sa.sa_mask, other);
    ::sigaction(sig, &sa, nullptr);
  }
  std::atexit(RemoveAll);
#ifdef FWEMU_HAVE_SANITIZER
  __sanitizer_set_death_callback(RemoveAll);
#endif
}

} // namespace

int TempCleanup::Add(const std::filesystem::path &dir) {
  Install();
  const std::string text = dir.string();
  if (text.size() >= kPathMax)
    return -1;
  for (int i = 0; i < kSlots; ++i) {
    Slot &s = gSlots[i];
    if (s.used.load())
      continue;
    std::memcpy(s.path, text.c_str(), text.size() + 1);
    s.used.store(true);
    return i;
  }
  return -1;
}

void TempCleanup::Remove(int slot) {
  if (slot >= 0 && slot < kSlots)
    gSlots[slot].used.store(false);
}

} // namespace fwemu
