/*
 * Provides enough of a PEI environment inside an ordinary process for a board module, loaded as a
 * shared library, to run. The PeiCore constructor fills the tables for PEI services, PCDs,
 * read-only variables and host I/O, and publishes the last three as PPIs. Their functions receive
 * no core argument, so they reach their state through PeiCore::Current(), and a core must exist
 * before module code runs. PCD writes, pool blocks and misuse of tokens are recorded along the way
 * for a later report. ModuleImage loads the library and enters it with the core's services.
 */
#include "emulator/pei/PeiCore.h"
#include "emulator/common/HostText.h"

#include <nlohmann/json.hpp>

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace emu::pei {

namespace {

// Points at the newest core. Each core remembers the one before it and restores it when destroyed,
// so nested cores must end in reverse order of creation.
PeiCore *gCurrent = nullptr;
EFI_GUID gHostIoGuid = EMU_HOST_IO_TABLE_GUID;
constexpr uint8_t kPoolFill = 0xAF; // fresh pool is not zeroed
// Each token gets a buffer of this fixed size whatever its type, so reading 8 bytes from it stays
// in bounds.
constexpr uint32_t kPcdCapacity = 64;

bool SameGuid(const EFI_GUID *a, const EFI_GUID *b) {
  return std::memcmp(a, b, sizeof *a) == 0;
}

// ---- PEI services ----
EFI_STATUS EFIAPI SvcInstallPpi(CONST EFI_PEI_SERVICES **, CONST EFI_PEI_PPI_DESCRIPTOR *list) {
  return PeiCore::Current()->InstallPpi(list);
}
EFI_STATUS EFIAPI SvcReInstallPpi(CONST EFI_PEI_SERVICES **, CONST EFI_PEI_PPI_DESCRIPTOR *,
                                  CONST EFI_PEI_PPI_DESCRIPTOR *) {
  return EFI_UNSUPPORTED;
}
EFI_STATUS EFIAPI SvcLocatePpi(CONST EFI_PEI_SERVICES **, CONST EFI_GUID *guid, UINTN instance,
                               EFI_PEI_PPI_DESCRIPTOR **descriptor, VOID **ppi) {
  return PeiCore::Current()->LocatePpi(guid, instance, descriptor, ppi);
}
EFI_STATUS EFIAPI SvcNotifyPpi(CONST EFI_PEI_SERVICES **, CONST EFI_PEI_NOTIFY_DESCRIPTOR *) {
  return EFI_UNSUPPORTED;
}
EFI_STATUS EFIAPI SvcGetBootMode(CONST EFI_PEI_SERVICES **, EFI_BOOT_MODE *mode) {
  if (mode == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *mode = PeiCore::Current()->bootMode;
  return EFI_SUCCESS;
}
EFI_STATUS EFIAPI SvcSetBootMode(CONST EFI_PEI_SERVICES **, EFI_BOOT_MODE mode) {
  PeiCore::Current()->bootMode = mode;
  return EFI_SUCCESS;
}
EFI_STATUS EFIAPI SvcAllocatePool(CONST EFI_PEI_SERVICES **, UINTN size, VOID **buffer) {
  return PeiCore::Current()->AllocatePool(size, buffer);
}
// memmove rather than memcpy, so overlapping ranges copy correctly.
VOID EFIAPI SvcCopyMem(VOID *d, VOID *s, UINTN n) {
  std::memmove(d, s, n);
}
// The service takes the length before the value, the reverse of memset.
VOID EFIAPI SvcSetMem(VOID *b, UINTN n, UINT8 v) {
  std::memset(b, v, n);
}

// ---- PCD_PPI, by token number ----
template <PcdType T, typename V>
V EFIAPI PcdGet(UINTN token) {
  // T is the type the module claims by its choice of getter; GetPcdScalar compares it with the
  // declared one.
  return static_cast<V>(PeiCore::Current()->GetPcdScalar("default", token, T));
}
template <PcdType T, typename V>
V EFIAPI PcdGetEx(CONST EFI_GUID *guid, UINTN token) {
  return static_cast<V>(PeiCore::Current()->GetPcdScalar(GuidText(*guid), token, T));
}
// Handing over the address of the parameter is enough because SetPcd copies the bytes before it
// returns.
template <PcdType T, typename V>
EFI_STATUS EFIAPI PcdSet(UINTN token, V value) {
  return PeiCore::Current()->SetPcd("default", token, T, &value, sizeof value, nullptr);
}
template <PcdType T, typename V>
EFI_STATUS EFIAPI PcdSetEx(CONST EFI_GUID *guid, UINTN token, V value) {
  return PeiCore::Current()->SetPcd(GuidText(*guid), token, T, &value, sizeof value, nullptr);
}
VOID EFIAPI PcdSetSku(UINTN) {}
// Returns the token's buffer itself, not the address stored in it: for a list token the caller
// reads the list's address out of these bytes. An undeclared token gives null and, unlike a scalar
// read, adds nothing to errors.
VOID *EFIAPI PcdGetPtr(UINTN token) {
  PcdValue *v = PeiCore::Current()->FindPcd("default", token);
  return v != nullptr ? v->bytes.data() : nullptr;
}
VOID *EFIAPI PcdGetPtrEx(CONST EFI_GUID *guid, UINTN token) {
  PcdValue *v = PeiCore::Current()->FindPcd(GuidText(*guid), token);
  return v != nullptr ? v->bytes.data() : nullptr;
}
UINTN EFIAPI PcdGetSize(UINTN token) {
  PcdValue *v = PeiCore::Current()->FindPcd("default", token);
  return v != nullptr ? v->size : 0;
}
UINTN EFIAPI PcdGetSizeEx(CONST EFI_GUID *guid, UINTN token) {
  PcdValue *v = PeiCore::Current()->FindPcd(GuidText(*guid), token);
  return v != nullptr ? v->size : 0;
}
// The size is both input and output, since SetPcd stores the largest accepted size there when it
// refuses a long buffer. Calls refused here do not reach SetPcd and leave no entry in pcdWrites.
EFI_STATUS EFIAPI PcdSetPtr(UINTN token, UINTN *size, VOID *buffer) {
  if (size == nullptr || (buffer == nullptr && *size != 0)) {
    return EFI_INVALID_PARAMETER;
  }
  return PeiCore::Current()->SetPcd("default", token, PcdType::Ptr, buffer, *size, size);
}
EFI_STATUS EFIAPI PcdSetPtrEx(CONST EFI_GUID *guid, UINTN token, UINTN *size, VOID *buffer) {
  if (size == nullptr || (buffer == nullptr && *size != 0)) {
    return EFI_INVALID_PARAMETER;
  }
  return PeiCore::Current()->SetPcd(GuidText(*guid), token, PcdType::Ptr, buffer, *size, size);
}
EFI_STATUS EFIAPI PcdCallbackOnSet(CONST EFI_GUID *, UINTN, PCD_PROTOCOL_CALLBACK) {
  return EFI_UNSUPPORTED;
}
EFI_STATUS EFIAPI PcdCancelCallback(CONST EFI_GUID *, UINTN, PCD_PROTOCOL_CALLBACK) {
  return EFI_UNSUPPORTED;
}
// Walks the default space in ascending order, starting from token 0: 0 gives 23, 23 gives 40, and
// after the last token, 300, the result is 0 with EFI_NOT_FOUND.
EFI_STATUS EFIAPI PcdGetNextToken(CONST EFI_GUID *guid, UINTN *token) {
  if (token == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  if (guid != nullptr) {
    return EFI_NOT_FOUND;
  }
  const auto &catalogue = BoardPcdCatalogue();
  auto it = catalogue.upper_bound(static_cast<uint32_t>(*token));
  if (it == catalogue.end()) {
    *token = 0;
    return EFI_NOT_FOUND;
  }
  *token = it->first;
  return EFI_SUCCESS;
}
// No token space besides the default one is listed, so the walk ends at once.
EFI_STATUS EFIAPI PcdGetNextTokenSpace(CONST EFI_GUID **guid) {
  if (guid != nullptr) {
    *guid = nullptr;
  }
  return EFI_NOT_FOUND;
}

// ---- read-only variables ----
EFI_STATUS EFIAPI VarGetVariable(CONST EFI_PEI_READ_ONLY_VARIABLE2_PPI *, CONST CHAR16 *name,
                                 CONST EFI_GUID *guid, UINT32 *attributes, UINTN *dataSize,
                                 VOID *data) {
  return PeiCore::Current()->GetVariable(name, guid, attributes, dataSize, data);
}
EFI_STATUS EFIAPI VarNextName(CONST EFI_PEI_READ_ONLY_VARIABLE2_PPI *, UINTN *, CHAR16 *,
                              EFI_GUID *) {
  return EFI_UNSUPPORTED;
}

// ---- host I/O table ----
UINT64 EFIAPI HostMmioRead(UINT64 address, UINT32 width) {
  PeiCore *core = PeiCore::Current();
  if (core->pch.Handles(address)) {
    return core->pch.Read(address, width);
  }
  // An address outside the controller reads as all ones of the access width: 1 byte gives 0xFF, 2
  // bytes 0xFFFF. Width 8 is handled apart because shifting a 64-bit value by 64 is undefined.
  return width >= 8 ? ~0ull : (1ull << (8 * width)) - 1;
}
VOID EFIAPI HostMmioWrite(UINT64 address, UINT32 width, UINT64 value) {
  PeiCore *core = PeiCore::Current();
  // Writes to other addresses are dropped and do not show up in pch.writes.
  if (core->pch.Handles(address)) {
    core->pch.Write(address, width, value);
  }
}
UINT32 EFIAPI HostIoRead(UINT16, UINT32 width) {
  // Ports have no model behind them and read as all ones; width 4 avoids a shift by 32.
  return width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
}
VOID EFIAPI HostIoWrite(UINT16, UINT32, UINT32) {}
UINT64 EFIAPI HostReadMsr(UINT32) {
  return 0;
}
VOID EFIAPI HostWriteMsr(UINT32, UINT64) {}
// Leaf 0 reports 0x16 as the highest basic leaf and leaf 1 the configured signature; other values
// are zero. Callers may pass null for registers they do not need.
VOID EFIAPI HostCpuid(UINT32 leaf, UINT32, UINT32 *eax, UINT32 *ebx, UINT32 *ecx, UINT32 *edx) {
  UINT32 a = 0, b = 0, c = 0, d = 0;
  if (leaf == 0) {
    a = 0x16;
  } else if (leaf == 1) {
    a = PeiCore::Current()->cpuSignature;
  }
  if (eax)
    *eax = a;
  if (ebx)
    *ebx = b;
  if (ecx)
    *ecx = c;
  if (edx)
    *edx = d;
}
VOID *EFIAPI HostGetPeiServicesPointer(VOID) {
  return PeiCore::Current()->peiServicesPointer;
}
VOID EFIAPI HostSetPeiServicesPointer(VOID *p) {
  PeiCore::Current()->peiServicesPointer = p;
}
// Returns at once, so delays in the module cost no real time.
VOID EFIAPI HostStall(UINTN) {}

} // namespace

const char *PcdTypeName(PcdType type) {
  switch (type) {
  case PcdType::Bool:
    return "bool";
  case PcdType::U8:
    return "uint8";
  case PcdType::U16:
    return "uint16";
  case PcdType::U32:
    return "uint32";
  case PcdType::U64:
    return "uint64";
  case PcdType::Ptr:
    return "ptr";
  }
  return "?";
}

// Declares the tokens the board module may use, with their types and how to read what they point
// at. FindPcd creates values from it, and DescribeWrite uses role and countToken to decode tables.
// It is built once, on first use.
const std::map<uint32_t, PcdToken> &BoardPcdCatalogue() {
  static const std::map<uint32_t, PcdToken> catalogue = [] {
    std::map<uint32_t, PcdToken> c;
    auto put = [&](PcdType t, std::initializer_list<uint32_t> tokens) {
      for (uint32_t n : tokens)
        c[n] = {t};
    };
    // RunBoard takes the dispatcher's address from token 23 and the hook's from 261; the latter
    // has only 32 bits, so the hook must lie below 4 GiB.
    c[23] = {PcdType::U64};
    c[287] = {PcdType::U32};
    c[261] = {PcdType::U32};
    c[270] = {PcdType::U8};
    c[258] = {PcdType::Ptr, PcdRole::Identity};
    // Each pair is a pointer token and the token with its entry count: the list at 51 has as many
    // entries as 52 says.
    for (auto [p, n] : {std::pair{51u, 52u}, {53u, 54u}, {293u, 294u}, {57u, 58u}, {62u, 63u}}) {
      c[p] = {PcdType::Ptr, PcdRole::GpioList, n};
      c[n] = {PcdType::U16};
    }
    for (auto [p, n] : {std::pair{40u, 41u}, {59u, 60u}, {64u, 65u}}) {
      c[p] = {PcdType::Ptr, PcdRole::ValueList, n};
      c[n] = {PcdType::U16};
    }
    c[55] = {PcdType::Ptr, PcdRole::GpioSingle};
    c[56] = {PcdType::Ptr, PcdRole::GpioTerminated};
    c[61] = {PcdType::Ptr, PcdRole::GpioTerminated};
    for (uint32_t t = 44; t <= 50; t++)
      c[t] = {PcdType::Ptr, PcdRole::VerbTable};
    put(PcdType::Bool, {66, 67, 68, 69, 70, 71, 72, 275, 276, 295, 296, 297, 298, 291, 252});
    put(PcdType::U8, {277, 292, 253, 254});
    // Hot-plug groups: 208..229 and the same shape 22 tokens further.
    for (uint32_t base : {208u, 230u}) {
      put(PcdType::U32, {base + 0, base + 4, base + 14, base + 17, base + 20});
      put(PcdType::U8, {base + 1, base + 2, base + 3, base + 12, base + 19});
      put(PcdType::Bool, {base + 6, base + 15, base + 21});
      put(PcdType::U16, {base + 18});
    }
    put(PcdType::U32, {299, 300});
    return c;
  }();
  return catalogue;
}

std::string GuidText(const EFI_GUID &g) {
  return hosttext::GuidText(g);
}

std::optional<EFI_GUID> ParseGuid(const std::string &t) {
  return hosttext::ParseGuidText(t);
}

// Error codes carry the top bit, and the rest is the index into the table, whose order therefore
// matters: top bit plus 14 gives EFI_NOT_FOUND. Nonzero codes without the top bit, and codes
// beyond the table, print as hex.
std::string StatusText(EFI_STATUS status) {
  static const char *kErrors[] = {
      "EFI_SUCCESS",         "EFI_LOAD_ERROR",       "EFI_INVALID_PARAMETER", "EFI_UNSUPPORTED",
      "EFI_BAD_BUFFER_SIZE", "EFI_BUFFER_TOO_SMALL", "EFI_NOT_READY",         "EFI_DEVICE_ERROR",
      "EFI_WRITE_PROTECTED", "EFI_OUT_OF_RESOURCES", "EFI_VOLUME_CORRUPTED",  "EFI_VOLUME_FULL",
      "EFI_NO_MEDIA",        "EFI_MEDIA_CHANGED",    "EFI_NOT_FOUND"};
  UINTN code = status & ~MAX_BIT;
  if ((status == 0 || (status & MAX_BIT)) && code < sizeof kErrors / sizeof kErrors[0]) {
    return kErrors[code];
  }
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(status));
  return buf;
}

// Aborts instead of returning null, so the service functions can use the result unchecked.
PeiCore *PeiCore::Current() {
  if (gCurrent == nullptr) {
    std::fprintf(stderr, "fwemu-pei: a PEI service was called with no PEI core running\n");
    std::abort();
  }
  return gCurrent;
}

PeiCore::PeiCore(int series) : pch(series) {
  previous_ = gCurrent;
  gCurrent = this;
  services_.Hdr.Signature = PEI_SERVICES_SIGNATURE;
  // Major version in the upper half and minor in the lower: 1 and 70 make 0x00010046.
  services_.Hdr.Revision = (1 << 16) | 70;
  services_.Hdr.HeaderSize = sizeof services_;
  services_.InstallPpi = SvcInstallPpi;
  services_.ReInstallPpi = SvcReInstallPpi;
  services_.LocatePpi = SvcLocatePpi;
  services_.NotifyPpi = SvcNotifyPpi;
  services_.GetBootMode = SvcGetBootMode;
  services_.SetBootMode = SvcSetBootMode;
  services_.AllocatePool = SvcAllocatePool;
  services_.CopyMem = SvcCopyMem;
  services_.SetMem = SvcSetMem;
  // The services pointer, the tables and the descriptors refer to members of this object, so it
  // must stay at the same address while a module uses it.
  peiServicesPointer = &servicesPointer_;

  pcdPpi_.SetSku = PcdSetSku;
  pcdPpi_.Get8 = PcdGet<PcdType::U8, UINT8>;
  pcdPpi_.Get16 = PcdGet<PcdType::U16, UINT16>;
  pcdPpi_.Get32 = PcdGet<PcdType::U32, UINT32>;
  pcdPpi_.Get64 = PcdGet<PcdType::U64, UINT64>;
  pcdPpi_.GetPtr = PcdGetPtr;
  // BOOLEAN and UINT8 are both one byte wide; only the PcdType argument lets the type check tell
  // Get8 from GetBool.
  pcdPpi_.GetBool = PcdGet<PcdType::Bool, BOOLEAN>;
  pcdPpi_.GetSize = PcdGetSize;
  pcdPpi_.Get8Ex = PcdGetEx<PcdType::U8, UINT8>;
  pcdPpi_.Get16Ex = PcdGetEx<PcdType::U16, UINT16>;
  pcdPpi_.Get32Ex = PcdGetEx<PcdType::U32, UINT32>;
  pcdPpi_.Get64Ex = PcdGetEx<PcdType::U64, UINT64>;
  pcdPpi_.GetPtrEx = PcdGetPtrEx;
  pcdPpi_.GetBoolEx = PcdGetEx<PcdType::Bool, BOOLEAN>;
  pcdPpi_.GetSizeEx = PcdGetSizeEx;
  pcdPpi_.Set8 = PcdSet<PcdType::U8, UINT8>;
  pcdPpi_.Set16 = PcdSet<PcdType::U16, UINT16>;
  pcdPpi_.Set32 = PcdSet<PcdType::U32, UINT32>;
  pcdPpi_.Set64 = PcdSet<PcdType::U64, UINT64>;
  pcdPpi_.SetPtr = PcdSetPtr;
  pcdPpi_.SetBool = PcdSet<PcdType::Bool, BOOLEAN>;
  pcdPpi_.Set8Ex = PcdSetEx<PcdType::U8, UINT8>;
  pcdPpi_.Set16Ex = PcdSetEx<PcdType::U16, UINT16>;
  pcdPpi_.Set32Ex = PcdSetEx<PcdType::U32, UINT32>;
  pcdPpi_.Set64Ex = PcdSetEx<PcdType::U64, UINT64>;
  pcdPpi_.SetPtrEx = PcdSetPtrEx;
  pcdPpi_.SetBoolEx = PcdSetEx<PcdType::Bool, BOOLEAN>;
  pcdPpi_.CallbackOnSet = PcdCallbackOnSet;
  pcdPpi_.CancelCallback = PcdCancelCallback;
  pcdPpi_.GetNextToken = PcdGetNextToken;
  pcdPpi_.GetNextTokenSpace = PcdGetNextTokenSpace;

  variablePpi_.GetVariable = VarGetVariable;
  variablePpi_.NextVariableName = VarNextName;

  hostIo_.Revision = EMU_HOST_IO_TABLE_REVISION;
  hostIo_.MmioRead = HostMmioRead;
  hostIo_.MmioWrite = HostMmioWrite;
  hostIo_.IoRead = HostIoRead;
  hostIo_.IoWrite = HostIoWrite;
  hostIo_.ReadMsr = HostReadMsr;
  hostIo_.WriteMsr = HostWriteMsr;
  hostIo_.Cpuid = HostCpuid;
  hostIo_.GetPeiServicesPointer = HostGetPeiServicesPointer;
  hostIo_.SetPeiServicesPointer = HostSetPeiServicesPointer;
  hostIo_.Stall = HostStall;

  descriptors_[0] = {EFI_PEI_PPI_DESCRIPTOR_PPI, &gHostIoGuid, &hostIo_};
  descriptors_[1] = {EFI_PEI_PPI_DESCRIPTOR_PPI, &gPcdPpiGuid, &pcdPpi_};
  // The terminate flag on the last descriptor is what stops the loop in InstallPpi; a descriptor
  // added after this one has to take the flag over.
  descriptors_[2] = {EFI_PEI_PPI_DESCRIPTOR_PPI | EFI_PEI_PPI_DESCRIPTOR_TERMINATE_LIST,
                     &gEfiPeiReadOnlyVariable2PpiGuid, &variablePpi_};
  InstallPpi(descriptors_);
}

PeiCore::~PeiCore() {
  // Blocks still referenced by a PCD are freed too, so addresses taken from this core's tokens are
  // dead afterwards.
  for (const PoolBlock &b : pool) {
    std::free(b.address);
  }
  gCurrent = previous_;
}

// Keeps pointers to the caller's descriptors and copies nothing, so the list and its GUIDs must
// outlive their use. The entry with the terminate flag is itself installed and must be valid like
// the others.
EFI_STATUS PeiCore::InstallPpi(const EFI_PEI_PPI_DESCRIPTOR *list) {
  if (list == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  for (const EFI_PEI_PPI_DESCRIPTOR *d = list;; d++) {
    if ((d->Flags & EFI_PEI_PPI_DESCRIPTOR_PPI) == 0 || d->Guid == nullptr) {
      return EFI_INVALID_PARAMETER;
    }
    ppis_.push_back(d);
    if (d->Flags & EFI_PEI_PPI_DESCRIPTOR_TERMINATE_LIST) {
      return EFI_SUCCESS;
    }
  }
}

EFI_STATUS PeiCore::LocatePpi(const EFI_GUID *guid, UINTN instance,
                              EFI_PEI_PPI_DESCRIPTOR **descriptor, VOID **ppi) {
  if (guid == nullptr || ppi == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  for (const EFI_PEI_PPI_DESCRIPTOR *d : ppis_) {
    // The count goes down only on a matching GUID, because && skips the right side otherwise.
    // Instance 1 thus passes over the first match and returns the second, in order of
    // installation.
    if (SameGuid(d->Guid, guid) && instance-- == 0) {
      if (descriptor != nullptr) {
        *descriptor = const_cast<EFI_PEI_PPI_DESCRIPTOR *>(d);
      }
      *ppi = d->Ppi;
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS PeiCore::AllocatePool(UINTN size, VOID **buffer) {
  if (buffer == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // Refused requests are counted as well. With failPoolFrom at 2, requests 0 and 1 can succeed and
  // later ones fail.
  uint32_t index = poolRequests++;
  // 0x10000 bytes is the largest size granted, whether or not a failure is being injected.
  if ((failPoolFrom && index >= *failPoolFrom) || size > 0x10000) {
    *buffer = nullptr;
    return EFI_OUT_OF_RESOURCES;
  }
  // A request for 0 bytes still gets a real, non-null address.
  void *p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) {
    return EFI_OUT_OF_RESOURCES;
  }
  std::memset(p, kPoolFill, size);
  pool.push_back({p, static_cast<uint32_t>(size)});
  *buffer = p;
  return EFI_SUCCESS;
}

// A block counts as kept when a PCD holds its start address. A pointer into its middle, or one
// saved only in the module's own variables, does not count, and the block is listed.
std::vector<PoolBlock> PeiCore::Leaks() const {
  std::vector<PoolBlock> leaks;
  for (const PoolBlock &b : pool) {
    uint64_t address = reinterpret_cast<uintptr_t>(b.address);
    bool kept = false;
    for (const auto &[key, v] : pcds_) {
      uint64_t held = 0;
      // Copies only the bytes in use into a zeroed 64-bit value, so a 4-byte pointer compares
      // correctly with the widened address.
      std::memcpy(&held, v.bytes.data(), std::min<uint32_t>(v.size, 8));
      // Types of one or two bytes cannot hold an address, so a chance match with them is ruled
      // out.
      if (v.type != PcdType::Bool && v.type != PcdType::U8 && v.type != PcdType::U16 &&
          held == address) {
        kept = true;
      }
    }
    if (!kept) {
      leaks.push_back(b);
    }
  }
  return leaks;
}

void PeiCore::PutVariable(const EFI_GUID &guid, const std::u16string &name,
                          std::vector<uint8_t> data, uint32_t attributes) {
  // The key uses the GUID's text as GuidText prints it, the same form GetVariable looks up. An
  // existing variable of that name and GUID is replaced.
  variables[{GuidText(guid), name}] = {attributes, std::move(data)};
}

void PeiCore::LoadVariables(const std::filesystem::path &file) {
  std::ifstream in(file);
  // A file that cannot be opened is no error and leaves the variables as they are; malformed
  // content throws.
  if (!in) {
    return;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception &e) {
    throw PeiError(file.string() + ": not valid JSON");
  }
  // The object test comes first because value() throws on other JSON types.
  if (!j.is_object() || j.value("format", 0) != 1 || !j.contains("variables") ||
      !j["variables"].is_array()) {
    throw PeiError(file.string() + ": not a variable store of format 1");
  }
  for (const auto &v : j["variables"]) {
    if (!v.is_object() || !v.contains("name") || !v.contains("guid") || !v.contains("data") ||
        !v["name"].is_string() || !v["guid"].is_string() || !v["data"].is_string()) {
      throw PeiError(file.string() + ": a variable lacks its name, guid or data");
    }
    auto guid = ParseGuid(v["guid"].get<std::string>());
    auto data = hosttext::ParseHexBytes(v["data"].get<std::string>());
    if (!guid || !data) {
      throw PeiError(file.string() + ": bad guid or data of variable " +
                     v["name"].get<std::string>());
    }
    // A variable always holds at least one byte; an empty one is not a variable.
    if (data->empty()) {
      throw PeiError(file.string() + ": variable " + v["name"].get<std::string>() + " has no data");
    }
    // Checked before value() converts it, which turns a string or a negative number into a
    // PeiError naming the variable.
    if (v.contains("attributes") && !v["attributes"].is_number_unsigned()) {
      throw PeiError(file.string() + ": the attributes of variable " +
                     v["name"].get<std::string>() + " are not a number");
    }
    std::u16string name;
    // One UTF-16 unit per byte, which fits ASCII names. The unsigned type keeps bytes from 0x80 up
    // from being sign-extended.
    for (unsigned char c : v["name"].get<std::string>())
      name += static_cast<char16_t>(c);
    PutVariable(*guid, name, std::move(*data), v.value("attributes", 7u));
  }
}

// Serves the usual two-step call: for a 3-byte variable, a size of 0 returns EFI_BUFFER_TOO_SMALL
// and sets the size to 3, and a second call with a buffer gets the data.
EFI_STATUS PeiCore::GetVariable(const CHAR16 *name, const EFI_GUID *guid, UINT32 *attributes,
                                UINTN *dataSize, VOID *data) {
  if (name == nullptr || guid == nullptr || dataSize == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  std::u16string key(reinterpret_cast<const char16_t *>(name));
  auto it = variables.find({GuidText(*guid), key});
  if (it == variables.end()) {
    return EFI_NOT_FOUND;
  }
  const Variable &v = it->second;
  // Tested before the null check on data, so a caller asking only for the size may pass no buffer.
  if (*dataSize < v.data.size()) {
    *dataSize = v.data.size();
    return EFI_BUFFER_TOO_SMALL;
  }
  if (data == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  if (!v.data.empty()) {
    std::memcpy(data, v.data.data(), v.data.size());
  }
  *dataSize = v.data.size();
  if (attributes != nullptr) {
    *attributes = v.attributes;
  }
  return EFI_SUCCESS;
}

// Creates a catalogued token on first access, even when it is only read. Tokens of other spaces
// are found but not created here.
PcdValue *PeiCore::FindPcd(const std::string &space, uint32_t token) {
  auto it = pcds_.find({space, token});
  if (it != pcds_.end()) {
    return &it->second;
  }
  if (space != "default") {
    return nullptr;
  }
  const auto &catalogue = BoardPcdCatalogue();
  auto c = catalogue.find(token);
  if (c == catalogue.end()) {
    return nullptr;
  }
  // A declared token holds 0 (or an empty buffer) until set.
  PcdValue &v = pcds_[{space, token}];
  v.type = c->second.type;
  v.bytes.assign(kPcdCapacity, 0);
  v.size = c->second.type == PcdType::Ptr ? 0 : 8;
  return &v;
}

// Unlike FindPcd it creates nothing, so null means that no access or preset has touched the token.
const PcdValue *PeiCore::Pcd(uint32_t token) const {
  auto it = pcds_.find({"default", token});
  return it == pcds_.end() ? nullptr : &it->second;
}

std::optional<uint64_t> PeiCore::PcdScalar(uint32_t token) const {
  const PcdValue *v = Pcd(token);
  if (v == nullptr) {
    return std::nullopt;
  }
  uint64_t value = 0;
  // Scalars can be read at the full 8 bytes whatever their width because the rest of the buffer is
  // zero. A pointer value uses no more than its stored size.
  std::memcpy(&value, v->bytes.data(),
              std::min<uint32_t>(v->type == PcdType::Ptr ? v->size : 8, 8));
  return value;
}

// Sets a default-space token directly, without a catalogue check and without an entry in
// pcdWrites, so presets do not appear as writes of the module.
void PeiCore::PresetPcd(uint32_t token, PcdType type, const void *data, uint32_t size) {
  PcdValue &v = pcds_[{"default", token}];
  v.type = type;
  v.bytes.assign(kPcdCapacity, 0);
  std::memcpy(v.bytes.data(), data, std::min(size, kPcdCapacity));
  v.size = type == PcdType::Ptr ? size : 8;
}

void PeiCore::SetBoardIdentity(uint16_t boardId, uint16_t variant) {
  // Forms a 4-byte buffer with the board id at offset 0 and the variant at offset 2.
  uint16_t identity[2] = {boardId, variant};
  PresetPcd(258, PcdType::Ptr, identity, sizeof identity);
}

static uint32_t SizeOf(PcdType t) {
  switch (t) {
  case PcdType::Bool:
  case PcdType::U8:
    return 1;
  case PcdType::U16:
    return 2;
  case PcdType::U32:
    return 4;
  default:
    return 8;
  }
}

// Getters have no status to return, so problems go to errors: an undeclared token reads as 0, and
// a wrong type still yields a value.
uint64_t PeiCore::GetPcdScalar(const std::string &space, uint32_t token, PcdType type) {
  PcdValue *v = FindPcd(space, token);
  if (v == nullptr) {
    errors.push_back("read of undeclared PCD token " + std::to_string(token));
    return 0;
  }
  if (v->type != type) {
    errors.push_back("PCD token " + std::to_string(token) + " is " + PcdTypeName(v->type) +
                     ", read as " + PcdTypeName(type));
  }
  uint64_t value = 0;
  // The width follows the type asked for: a 32-bit token holding 0x12345678, read as uint8, gives
  // 0x78 plus an error entry.
  std::memcpy(&value, v->bytes.data(), SizeOf(type));
  return value;
}

// Checks run from undeclared token to wrong type to oversized address, and the first that fails
// sets the status. Failed writes are recorded as well, with value 0.
EFI_STATUS PeiCore::SetPcd(const std::string &space, uint32_t token, PcdType type, const void *data,
                           uint32_t size, UINTN *sizeOfBuffer) {
  PcdValue *v = FindPcd(space, token);
  EFI_STATUS status = EFI_SUCCESS;
  uint64_t value = 0;
  if (v == nullptr) {
    errors.push_back("write of undeclared PCD token " + std::to_string(token));
    status = EFI_NOT_FOUND;
  } else if (v->type != type) {
    errors.push_back("PCD token " + std::to_string(token) + " is " + PcdTypeName(v->type) +
                     ", written as " + PcdTypeName(type));
    status = EFI_INVALID_PARAMETER;
  } else if (type == PcdType::Ptr && size > sizeof(void *) &&
             BoardPcdCatalogue().at(token).role != PcdRole::Plain) {
    // Tokens with a role other than Plain take at most one pointer's worth of bytes; the caller
    // learns that limit through sizeOfBuffer.
    errors.push_back("PCD token " + std::to_string(token) + " holds an address; " +
                     std::to_string(size) + " bytes given");
    if (sizeOfBuffer != nullptr) {
      *sizeOfBuffer = sizeof(void *);
    }
    status = EFI_INVALID_PARAMETER;
  } else {
    // Cleared in place before the copy: a shorter value leaves no old bytes behind, and a buffer
    // address handed out by PcdGetPtr stays valid.
    std::fill(v->bytes.begin(), v->bytes.end(), 0);
    std::memcpy(v->bytes.data(), data, std::min(size, kPcdCapacity));
    v->size = type == PcdType::Ptr ? size : 8;
    std::memcpy(&value, v->bytes.data(), std::min<uint32_t>(size, 8));
    // Normalises only the recorded value, so a BOOLEAN of 5 is logged as 1 while the buffer keeps
    // 5.
    if (type == PcdType::Bool) {
      value = value != 0;
    }
  }
  pcdWrites.push_back({space, token, type, value, status});
  return status;
}

// ---- images ----
ModuleImage::ModuleImage(const std::filesystem::path &image) {
  // A private copy, unlinked as soon as it is mapped: no way of ending the process leaves it.
  // The copy's name carries the image's, so profilers and debuggers can tell it apart.
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "fwemu-pei-").string();
  // Characters other than letters, digits and underscore become underscores, so "Board Gpio" turns
  // into "Board_Gpio"; the cut at 64 keeps the file name short.
  for (char c : image.stem().string().substr(0, 64)) {
    pattern += std::isalnum(static_cast<unsigned char>(c)) || c == '_' ? c : '_';
  }
  pattern += "-XXXXXX";
  // mkstemp needs the six X at the end and replaces them in place, so pattern then holds the real
  // name of the created file.
  int fd = mkstemp(pattern.data());
  if (fd < 0) {
    throw PeiError("cannot create a copy of " + image.string());
  }
  close(fd);
  std::filesystem::path copy = pattern;
  // overwrite_existing is required because mkstemp has already created the empty target.
  std::filesystem::copy_file(image, copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    std::filesystem::remove(copy, ec);
    throw PeiError("cannot read the module image " + image.string() + ": " + ec.message());
  }
  // The copy is a file of its own, so the loader does not hand back an instance already loaded and
  // the module starts with fresh globals. RTLD_NOW makes unresolved functions fail here instead of
  // in the middle of a run.
  handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Fetched before the next library call, which could replace the loader's message.
  std::string why = handle_ == nullptr ? dlerror() : "";
  std::filesystem::remove(copy, ec);
  if (handle_ == nullptr) {
    throw PeiError("cannot load " + image.string() + ": " + why);
  }
  entry_ = reinterpret_cast<decltype(entry_)>(dlsym(handle_, "_ModuleEntryPoint"));
  if (entry_ == nullptr) {
    // The destructor does not run for a constructor that throws, so the handle is closed here.
    dlclose(handle_);
    throw PeiError(image.string() + " has no _ModuleEntryPoint");
  }
}

// Unmaps the module's code and static data; PCD values pointing into them must not be followed
// afterwards.
ModuleImage::~ModuleImage() {
  dlclose(handle_);
}

// The file handle is only the address of a dummy integer. The core passed in should also be the
// current one, since the services act on PeiCore::Current().
EFI_STATUS ModuleImage::Enter(PeiCore &core) {
  static int fileHandle;
  return entry_(&fileHandle, core.Services());
}

} // namespace emu::pei
