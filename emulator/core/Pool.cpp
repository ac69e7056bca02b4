// The checking pool: per-image accounting, leaks with their allocation site, double and foreign
// frees, poisoning and quarantine of freed buffers, and the secret scan.
#include "emulator/core/BootImpl.h"

#include <execinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under AddressSanitizer a freed buffer becomes unreadable, so a later touch by image code is
// reported at the access itself.
#define EMU_POISON(p, n)   ASAN_POISON_MEMORY_REGION(p, n)
#define EMU_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
// Without the sanitizer these only evaluate their arguments, which avoids unused warnings; stale
// use then shows only through the kFreedFill bytes.
#define EMU_POISON(p, n)   ((void)(p), (void)(n))
#define EMU_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace emu {

namespace {
constexpr uint8_t kAllocFill = 0xAB; // fresh pool: not zero, so code that relies on zero fails
constexpr uint8_t kFreedFill = 0xDF; // freed pool
} // namespace

std::string HexAddr(uint64_t value) {
  char buf[24];
  // The longest result is "0x", 16 digits and the terminator, 19 bytes, so 24 is enough.
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(value));
  return buf;
}

LoadedImageRec *Boot::Impl::ImageAt(uintptr_t address) {
  // Image ranges are half-open: base belongs to the image, end does not. Records without a dl
  // handle are skipped. The pointer is borrowed from images.
  for (auto &img : images)
    if (img->dl && address >= img->base && address < img->end)
      return img.get();
  return nullptr;
}

// The innermost module image on the call stack and the site in it ("Image+0x1f3 (Function)").
std::pair<std::string, std::string> Boot::Impl::CallerSite() {
  void *frames[64];
  int n = ::backtrace(frames, 64);
  // Frames come innermost first, so the emulator's own frames, which lie in no image, are passed
  // over until the first image frame.
  for (int i = 0; i < n; ++i) {
    auto addr = reinterpret_cast<uintptr_t>(frames[i]);
    auto img = ImageAt(addr);
    if (!img)
      continue;
    // A return address points after the call; step back one byte to name the call itself.
    uintptr_t off = addr - 1 - img->base;
    std::string site = img->name + "+" + HexAddr(off);
    auto function = img->Symbolize(off);
    if (!function.empty())
      site += " (" + function + ")";
    return {img->name, site};
  }
  // The empty image name tells callers that no image was involved; they turn it into "platform" or
  // leave the field out.
  return {"", "platform"};
}

void *Boot::Impl::Allocate(std::size_t size, const std::string &owner, const std::string &site) {
  // Never hand out null for a zero-size request: firmware code may free what it got.
  void *p = std::malloc(size ? size : 1);
  if (!p)
    return nullptr;
  std::memset(p, kAllocFill, size ? size : 1);
  // The sequence number records allocation order, which the address key cannot give; ReportLeaks
  // sorts by it.
  pool[p] = PoolBlock{size, owner, site, ++poolSeq};
  PoolUse &use = poolUse[owner];
  use.live += size;
  // Peak only rises: allocating 100 and 50, freeing 100 and allocating 20 leaves live at 70 and
  // peak at 150.
  use.peak = std::max(use.peak, use.live);
  return p;
}

EFI_STATUS EFIAPI FreePoolService(VOID *buffer) {
  auto &im = Cur();
  if (!buffer)
    return EFI_INVALID_PARAMETER;
  auto it = im.pool.find(buffer);
  if (it == im.pool.end()) {
    auto [image, site] = im.CallerSite();
    // Quarantined memory is not given back to malloc before ReleasePool, so its address cannot be
    // reissued meanwhile. That is what tells a second free from a pointer this pool never handed
    // out.
    bool twice = im.quarantine.count(buffer) != 0;
    nlohmann::json f{{"kind", twice ? "double-free" : "foreign-free"},
                     {"address", HexAddr(reinterpret_cast<uintptr_t>(buffer))},
                     {"image", image.empty() ? "platform" : image},
                     {"site", site}};
    if (twice)
      f["allocated-at"] = im.quarantine[buffer].site;
    im.log.Add("pool-error", std::move(f));
    return EFI_INVALID_PARAMETER;
  }
  // A copy, because erasing the entry below invalidates the iterator while the block is still
  // needed for the quarantine.
  PoolBlock block = it->second;
  auto bytes = static_cast<uint8_t *>(buffer);
  // The scan has to come before the fill, which would wipe the evidence. A hit is logged once per
  // registered secret, and the free still goes through.
  for (auto &[secret, label] : im.secrets) {
    // An empty pattern would match every buffer, and one longer than the block cannot fit in it.
    if (secret.empty() || secret.size() > block.size)
      continue;
    if (std::search(bytes, bytes + block.size, secret.begin(), secret.end()) !=
        bytes + block.size) {
      auto [image, site] = im.CallerSite();
      im.log.Add("pool-error", {{"kind", "unwiped-secret"},
                                {"secret", label},
                                {"address", HexAddr(reinterpret_cast<uintptr_t>(buffer))},
                                {"image", image.empty() ? "platform" : image},
                                {"site", site},
                                {"allocated-at", block.site}});
    }
  }
  // Fill before poisoning: under the sanitizer a write to a poisoned buffer would itself be
  // reported. A zero-size request still owns one byte, as Allocate gave it.
  std::memset(buffer, kFreedFill, block.size ? block.size : 1);
  EMU_POISON(buffer, block.size ? block.size : 1);
  im.poolUse[block.owner].live -= block.size;
  im.pool.erase(it);
  im.quarantine[buffer] = block;
  return EFI_SUCCESS;
}

void Boot::Impl::ReportLeaks() {
  std::vector<std::pair<const void *, PoolBlock>> live(pool.begin(), pool.end());
  std::sort(live.begin(), live.end(), [](auto &a, auto &b) { return a.second.seq < b.second.seq; });
  // Each expectation excuses one block. With one 64-byte expectation and two live 64-byte blocks
  // of that image, the earlier allocation is marked expected and the later one stays a plain leak.
  std::vector<bool> used(permanents.size(), false);
  for (auto &[p, b] : live) {
    nlohmann::json f{{"image", b.owner}, {"size", b.size}, {"site", b.site}};
    for (std::size_t i = 0; i < permanents.size(); ++i) {
      if (!used[i] && permanents[i].image == b.owner && permanents[i].size == b.size) {
        used[i] = true;
        f["expected"] = permanents[i].name;
        break;
      }
    }
    log.Add("leak", std::move(f));
  }
}

// Pointers handed out earlier are dangling after this. The poolUse figures are left alone, so
// PoolPeaks still answers.
void Boot::Impl::ReleasePool() {
  for (auto &[p, b] : pool)
    std::free(const_cast<void *>(p));
  pool.clear();
  for (auto &[p, b] : quarantine) {
    // The poison must be lifted before the memory goes back to the allocator.
    EMU_UNPOISON(const_cast<void *>(p), b.size ? b.size : 1);
    std::free(const_cast<void *>(p));
  }
  quarantine.clear();
  for (auto &[addr, n] : pages)
    std::free(reinterpret_cast<void *>(static_cast<uintptr_t>(addr)));
  pages.clear();
}

void *Boot::AllocatePool(std::size_t size) {
  auto [image, site] = impl_->CallerSite();
  return impl_->Allocate(size, image.empty() ? "platform" : image, site);
}

void Boot::RegisterSecret(std::vector<uint8_t> bytes, std::string label) {
  impl_->secrets.emplace_back(std::move(bytes), std::move(label));
}

void Boot::RegisterSecret(const std::u16string &text, std::string label) {
  std::vector<uint8_t> b;
  // Low byte first, as UTF-16 text lies in memory: "A" becomes 41 00. No terminator is added, so
  // the text is also found inside a longer string.
  for (char16_t c : text) {
    b.push_back(static_cast<uint8_t>(c & 0xFF));
    b.push_back(static_cast<uint8_t>(c >> 8));
  }
  RegisterSecret(std::move(b), std::move(label));
}

// ReportLeaks matches on image name and exact size; the entry labels a leak but does not suppress
// its event.
void Boot::ExpectPermanent(const std::string &image, std::size_t size, std::string name) {
  impl_->permanents.push_back({image, size, std::move(name)});
}

std::map<std::string, std::size_t> Boot::PoolPeaks() const {
  std::map<std::string, std::size_t> peaks;
  for (auto &[owner, use] : impl_->poolUse)
    peaks[owner] = use.peak;
  return peaks;
}

// Counts requested sizes of blocks not yet freed; quarantined buffers are not included.
std::size_t Boot::LivePoolBytes() const {
  std::size_t n = 0;
  for (auto &[p, b] : impl_->pool)
    n += b.size;
  return n;
}

} // namespace emu
