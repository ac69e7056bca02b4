// Host images: a fresh copy of the shared object per load, so globals start at zero every boot.
#include "emulator/core/BootImpl.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace emu {

// Loads modules built as shared objects and runs them as UEFI images. LoadAndStartModule picks the
// file, LoadImageRec maps it and publishes its loaded image protocol on a new handle, and
// StartImageRec calls the entry point. BuildFirmwareVolume must run before the first load, because
// each record copies the volume's handle as its DeviceHandle. The records keep the mappings open
// until UnloadImages closes them.
EFI_STATUS StartImageCatchingExit(EFI_IMAGE_ENTRY_POINT entry, const FirmwareApp &app,
                                  EFI_HANDLE handle, EFI_SYSTEM_TABLE *st);

namespace {

// `inside` is the address to look for; base and end stay 0 when no loaded object contains it.
struct RangeQuery {
  uintptr_t inside;
  uintptr_t base = 0, end = 0;
};

int FindRange(struct dl_phdr_info *info, size_t, void *data) {
  auto q = static_cast<RangeQuery *>(data);
  uintptr_t lo = UINTPTR_MAX, hi = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    auto &ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD)
      continue;
    // Segment addresses in the file are relative to the load address. The memory size is used, not
    // the file size, so zero-initialised data counts as part of the image.
    uintptr_t a = info->dlpi_addr + ph.p_vaddr;
    lo = std::min(lo, a);
    hi = std::max(hi, a + ph.p_memsz);
  }
  if (q->inside >= lo && q->inside < hi) {
    // The base is the load address rather than the lowest segment, so an address minus base
    // compares directly with a symbol's value. Returning 1 ends the iteration.
    q->base = info->dlpi_addr;
    q->end = hi;
    return 1;
  }
  return 0;
}

// A name-derived GUID for the firmware file of a module (stable across runs).
EFI_GUID FileGuidFor(const std::string &name) {
  // Two hashes of the same characters, with different multipliers, fill the two halves of the
  // GUID. Unsigned overflow wraps, which is well defined.
  uint64_t h1 = 1469598103934665603ull, h2 = 1099511628211ull;
  for (char c : name) {
    h1 = (h1 ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    h2 = (h2 ^ static_cast<uint8_t>(c)) * 14029467366897019727ull + 1;
  }
  EFI_GUID g;
  std::memcpy(&g, &h1, 8);
  std::memcpy(reinterpret_cast<uint8_t *>(&g) + 8, &h2, 8);
  // Sets the version and variant bits of a name-based GUID: 0x1234 in Data3 becomes 0x5234, and
  // 0xFF in Data4[0] becomes 0xBF.
  g.Data3 = static_cast<UINT16>((g.Data3 & 0x0FFF) | 0x5000);
  g.Data4[0] = static_cast<UINT8>((g.Data4[0] & 0x3F) | 0x80);
  return g;
}

std::vector<uint8_t> FileNodePath(const EFI_GUID &file) {
  // A 20-byte file node followed by a 4-byte end node. The zero fill supplies the high byte of the
  // end node's length.
  std::vector<uint8_t> path(sizeof(uefi::FwGuidNode) + 4, 0);
  uefi::FwGuidNode node{{uefi::kMediaDevicePath, uefi::kMediaPiwgFwFile, {20, 0}}, file};
  std::memcpy(path.data(), &node, sizeof node);
  path[20] = uefi::kEndDevicePath, path[21] = uefi::kEndEntireDevicePath, path[22] = 4;
  return path;
}

// The function symbols of an ELF64 shared object's symbol table (kept even though the dynamic
// table exports only the entry point), sorted by address.
std::vector<LoadedImageRec::Symbol> ReadSymbols(const std::filesystem::path &file) {
  // A file that cannot be read or parsed yields an empty list, so the image still loads and merely
  // lacks names.
  std::vector<LoadedImageRec::Symbol> out;
  std::error_code ec;
  const auto fileSize = std::filesystem::file_size(file, ec);
  if (ec)
    return out;
  std::vector<char> bytes(fileSize);
  std::ifstream in(file, std::ios::binary);
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
    return out;
  // Written without off + size, which could wrap for a corrupt header. In a file of 100 bytes,
  // offset 90 with size 20 fails because only 10 remain.
  auto fits = [&](uint64_t off, uint64_t size) {
    return off <= bytes.size() && size <= bytes.size() - off;
  };
  if (!fits(0, sizeof(Elf64_Ehdr)))
    return out;
  Elf64_Ehdr eh;
  std::memcpy(&eh, bytes.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
      eh.e_shentsize != sizeof(Elf64_Shdr) ||
      !fits(eh.e_shoff, uint64_t(eh.e_shnum) * sizeof(Elf64_Shdr)))
    return out;
  std::vector<Elf64_Shdr> sh(eh.e_shnum);
  std::memcpy(sh.data(), bytes.data() + eh.e_shoff, sh.size() * sizeof(Elf64_Shdr));
  for (auto &s : sh) {
    // A symbol table's sh_link is the index of the section holding its names, so it must be in
    // range before it is used.
    if (s.sh_type != SHT_SYMTAB || s.sh_link >= sh.size() || s.sh_entsize != sizeof(Elf64_Sym))
      continue;
    auto &strs = sh[s.sh_link];
    if (!fits(s.sh_offset, s.sh_size) || !fits(strs.sh_offset, strs.sh_size))
      continue;
    for (uint64_t i = 0; i < s.sh_size / sizeof(Elf64_Sym); ++i) {
      Elf64_Sym sym;
      std::memcpy(&sym, bytes.data() + s.sh_offset + i * sizeof sym, sizeof sym);
      // Symbolize needs a size to tell whether an offset lies inside a function, so entries
      // without one are dropped.
      if (ELF64_ST_TYPE(sym.st_info) != STT_FUNC || sym.st_size == 0 || sym.st_name >= strs.sh_size)
        continue;
      // Kept as the linker spelled it: only the few symbols a pool site names are demangled
      // (Symbolize), not the whole table at every load.
      const char *raw = bytes.data() + strs.sh_offset + sym.st_name;
      out.push_back(
          {sym.st_value, sym.st_size, std::string(raw, strnlen(raw, strs.sh_size - sym.st_name))});
    }
  }
  // Symbolize does a binary search and depends on this order.
  std::sort(out.begin(), out.end(), [](auto &a, auto &b) { return a.value < b.value; });
  return out;
}

// A module name as part of a file name: letters, digits and '_' kept, anything else '_', at most
// 64 characters.
std::string TempNamePart(const std::string &name) {
  std::string part;
  for (char c : name.substr(0, 64))
    part += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_';
  return part.empty() ? "image" : part;
}

} // namespace

std::string LoadedImageRec::Symbolize(uint64_t offset) const {
  // Finds the first symbol past the offset, then steps back one. With a function at 0x100 of size
  // 0x40, offset 0x110 gives its name and +0x10, while 0x150 lies in a gap and gives an empty
  // string.
  auto it = std::upper_bound(symbols.begin(), symbols.end(), offset,
                             [](uint64_t off, const Symbol &s) { return off < s.value; });
  if (it == symbols.begin())
    return "";
  --it;
  if (offset >= it->value + it->size)
    return "";
  std::string name = it->name;
  int status = 0;
  // Fails for plain C names, which are then kept as they are. The result comes from malloc and is
  // freed below; freeing null does nothing.
  char *demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (demangled && status == 0) {
    name = demangled;
    // The function name without its parameter list.
    auto paren = name.find('(');
    if (paren != std::string::npos)
      name.resize(paren);
  }
  std::free(demangled);
  char buf[32];
  std::snprintf(buf, sizeof buf, "+0x%llx", static_cast<unsigned long long>(offset - it->value));
  return name + buf;
}

void Boot::Impl::BuildFirmwareVolume() {
  fvDevicePath.assign(sizeof(uefi::FwGuidNode) + 4, 0);
  uefi::FwGuidNode node{{uefi::kMediaDevicePath, uefi::kMediaPiwgFwVol, {20, 0}},
                        uefi::kEmulatorFirmwareVolumeGuid};
  std::memcpy(fvDevicePath.data(), &node, sizeof node);
  fvDevicePath[20] = uefi::kEndDevicePath, fvDevicePath[21] = uefi::kEndEntireDevicePath;
  fvDevicePath[22] = 4;
  EFI_HANDLE h = nullptr;
  // The protocol entry points into this buffer, so fvDevicePath must not be resized or reassigned
  // afterwards.
  Install(&h, uefi::kDevicePathProtocolGuid, fvDevicePath.data(), false);
  fvHandle = h;
}

// The record is added and the handle made only after the file has been mapped and its entry point
// found, so a failed load leaves neither behind.
EFI_STATUS Boot::Impl::LoadImageRec(const std::string &name, const std::filesystem::path &so,
                                    const std::vector<uint8_t> &filePath, EFI_HANDLE parent,
                                    EFI_HANDLE *imageHandle) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(so, ec))
    return EFI_NOT_FOUND;
  auto rec = std::make_unique<LoadedImageRec>();
  rec->name = name;
  // A private copy: dlopen of the same path would share the first copy's globals.  The copy's
  // name carries the module's, so profilers and debuggers can tell the images apart; it is
  // unlinked as soon as it is mapped, so that no way of ending the process (a signal, a fatal
  // sanitizer error) leaves it behind.
  std::string tmpl =
      (std::filesystem::temp_directory_path(ec) / ("fwemu-image-" + TempNamePart(name) + "-XXXXXX"))
          .string();
  // Creates the file under a unique name and writes that name into tmpl, which is why the copy
  // below has to overwrite an existing file.
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0)
    return EFI_OUT_OF_RESOURCES;
  ::close(fd);
  std::filesystem::path copy = tmpl;
  std::filesystem::copy_file(so, copy, std::filesystem::copy_options::overwrite_existing, ec);
  // RTLD_NOW makes a missing symbol fail here instead of midway through a run. RTLD_LOCAL keeps
  // one image's symbols from resolving those of another.
  if (!ec)
    rec->dl = ::dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  const char *dlError = rec->dl ? nullptr : ::dlerror();
  // The reason is saved now because the removal below reuses ec.
  std::string why = ec ? ec.message() : dlError ? dlError : "";
  std::filesystem::remove(copy, ec);
  if (!rec->dl) {
    log.Add("image", {{"op", "load-failed"}, {"name", name}, {"error", why}});
    return EFI_LOAD_ERROR;
  }
  rec->entry = reinterpret_cast<EFI_IMAGE_ENTRY_POINT>(::dlsym(rec->dl, "_ModuleEntryPoint"));
  if (!rec->entry) {
    ::dlclose(rec->dl);
    log.Add("image", {{"op", "load-failed"}, {"name", name}, {"error", "no _ModuleEntryPoint"}});
    return EFI_LOAD_ERROR;
  }
  // The entry point is an address known to lie in this image, so it identifies the right object
  // among all those loaded.
  RangeQuery q{reinterpret_cast<uintptr_t>(rec->entry)};
  ::dl_iterate_phdr(FindRange, &q);
  rec->base = q.base;
  rec->end = q.end;
  rec->filePath = filePath;
  // Read from the original file, since the copy is already gone.
  rec->symbols = ReadSymbols(so);
  auto *r = rec.get();
  images.push_back(std::move(rec));
  // Filled in before Install, whose notifications may read the structure at once. FilePath points
  // into the record's own buffer, so the record has to outlive the protocol.
  r->loaded.Revision = EMU_EFI_LOADED_IMAGE_PROTOCOL_REVISION;
  r->loaded.ParentHandle = parent;
  r->loaded.SystemTable = &st;
  r->loaded.DeviceHandle = fvHandle;
  r->loaded.FilePath = reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(r->filePath.data());
  r->loaded.ImageBase = reinterpret_cast<void *>(r->base);
  r->loaded.ImageSize = r->end - r->base;
  r->loaded.ImageCodeType = EfiBootServicesCode;
  r->loaded.ImageDataType = EfiBootServicesData;
  EFI_HANDLE h = nullptr;
  Install(&h, uefi::kLoadedImageProtocolGuid, &r->loaded, true);
  r->handle = h;
  if (imageHandle)
    *imageHandle = h;
  return EFI_SUCCESS;
}

EFI_STATUS Boot::Impl::StartImageRec(LoadedImageRec *img) {
  // The entry point runs at the caller's TPL, as in firmware (the sequencer dispatches at
  // TPL_APPLICATION).
  img->started = true;
  EFI_STATUS s = StartImageCatchingExit(img->entry, img->app, img->handle, &st);
  // Logged after the entry point returns, so whatever the image itself caused to be logged comes
  // before this entry.
  log.Add("image", {{"op", "start"}, {"name", img->name}, {"status", HexAddr(s)}});
  return s;
}

void Boot::Impl::UnloadImages() {
  // Records stay, but their entry points and any functions registered by the images are gone, so
  // no event may be dispatched into them afterwards. Clearing dl keeps a second call from closing
  // a mapping twice.
  for (auto &img : images) {
    if (img->dl)
      ::dlclose(img->dl);
    img->dl = nullptr;
  }
}

EFI_STATUS Boot::LoadAndStartModule(const std::string &nameOrPath, EFI_HANDLE *imageHandle) {
  auto &im = *impl_;
  std::filesystem::path so = nameOrPath;
  // A bare name such as Foo becomes Foo.so in the image directory; a path ending in .so is used as
  // given.
  if (so.extension() != ".so")
    so = im.imageDir / (nameOrPath + ".so");
  std::string name = so.stem().string();
  EFI_HANDLE h = nullptr;
  EFI_STATUS s = im.LoadImageRec(name, so, FileNodePath(FileGuidFor(name)), nullptr, &h);
  if (EFI_ERROR(s))
    return s;
  // Passed out before the start, so the caller has the handle even if the entry point returns an
  // error.
  if (imageHandle)
    *imageHandle = h;
  // LoadImageRec hands back only a handle, so the record is searched for. Returning from inside
  // the loop matters, because the started image may load others and grow the vector.
  for (auto &img : im.images)
    if (img->handle == h)
      return im.StartImageRec(img.get());
  return EFI_LOAD_ERROR;
}

void Boot::RegisterFirmwareFile(const EFI_GUID &file, const std::filesystem::path &hostImage) {
  // Registering the same GUID again replaces the earlier file or app.
  impl_->firmwareFiles[file] = FirmwareFile{hostImage, "", {}};
}

void Boot::RegisterFirmwareApp(const EFI_GUID &file, const std::string &name, FirmwareApp app) {
  impl_->firmwareFiles[file] = FirmwareFile{{}, name, std::move(app)};
}

EFI_HANDLE Boot::FirmwareVolumeHandle() {
  return impl_->fvHandle;
}

std::string Boot::CallingImage() {
  return impl_->CallerSite().first;
}

} // namespace emu
