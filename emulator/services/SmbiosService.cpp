// Component "smbios": EFI_SMBIOS_PROTOCOL and the SMBIOS 3.0 entry point.
//
// Add copies the structure (its size is found from its string set), assigns the lowest free
// handle for SMBIOS_HANDLE_PI_RESERVED and refuses a handle already used (EFI_ALREADY_STARTED).
// UpdateString replaces one string (EFI_NOT_FOUND beyond the structure's strings, EFI_UNSUPPORTED
// when the structure would outgrow 64 KiB).  Remove and GetNext (optionally of one type) work on
// the structures in the order they were added.  Every change is an "smbios" event (op, type,
// handle, bytes) and rebuilds the structure table behind the entry point; the last table of a
// boot is its persistent state ({"version": [major, minor], "table": hex}).
#include "emulator/services/Smbios.h"

#include "emulator/services/Caller.h"
#include "emulator/services/ScenarioValues.h"

#include <Uefi/Protocol/Smbios.h>

#include <cstring>

namespace emu::smbios {

namespace {

// The SMBIOS 3.0 (64-bit) entry point structure.
#pragma pack(push, 1)
struct Smbios3EntryPoint {
  UINT8 AnchorString[5]; // "_SM3_"
  UINT8 EntryPointStructureChecksum;
  UINT8 EntryPointLength; // 0x18
  UINT8 MajorVersion;
  UINT8 MinorVersion;
  UINT8 DocRev;
  UINT8 EntryPointRevision; // 1
  UINT8 Reserved;
  UINT32 TableMaximumSize;
  UINT64 TableAddress;
};
#pragma pack(pop)
static_assert(sizeof(Smbios3EntryPoint) == 0x18, "SMBIOS 3.0 entry point is 24 bytes");
static_assert(offsetof(Smbios3EntryPoint, TableAddress) == 0x10, "table address at 0x10");

EFI_STATUS ToStatus(Result r) {
  switch (r) {
  case Result::Ok:
    return EFI_SUCCESS;
  case Result::InvalidParameter:
    return EFI_INVALID_PARAMETER;
  case Result::AlreadyStarted:
    return EFI_ALREADY_STARTED;
  case Result::NotFound:
    return EFI_NOT_FOUND;
  case Result::Unsupported:
    return EFI_UNSUPPORTED;
  case Result::OutOfResources:
    return EFI_OUT_OF_RESOURCES;
  }
  return EFI_INVALID_PARAMETER;
}

class SmbiosService : public Component {
public:
  const char *Name() const override { return "smbios"; }
  void Attach(Boot &boot) override;

  void Record(const char *op, const Structure &s) {
    nlohmann::json fields = {{"op", op},
                             {"type", s.type},
                             {"handle", s.handle},
                             {"bytes", ToHex(s.bytes.data(), s.bytes.size())}};
    AddCaller(*boot_, fields);
    boot_->Log().Add("smbios", std::move(fields));
    RebuildTable();
  }
  void RebuildTable();

  Store store;
  EFI_SMBIOS_PROTOCOL protocol{};

private:
  Boot *boot_ = nullptr;
  Smbios3EntryPoint entry_{};
  std::vector<uint8_t> table_;
};

SmbiosService &Service() {
  return *static_cast<SmbiosService *>(Boot::Current().FindComponent("smbios"));
}

EFI_STATUS EFIAPI Add(CONST EFI_SMBIOS_PROTOCOL *, EFI_HANDLE producer, EFI_SMBIOS_HANDLE *handle,
                      EFI_SMBIOS_TABLE_HEADER *record) {
  SmbiosService &s = Service();
  Result r = s.store.Add(producer, handle, reinterpret_cast<const uint8_t *>(record));
  if (r == Result::Ok) {
    s.Record("add", *s.store.Find(*handle));
  }
  return ToStatus(r);
}

EFI_STATUS EFIAPI UpdateString(CONST EFI_SMBIOS_PROTOCOL *, EFI_SMBIOS_HANDLE *handle,
                               UINTN *number, CHAR8 *text) {
  if (handle == nullptr || number == nullptr || text == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  SmbiosService &s = Service();
  Result r = s.store.UpdateString(*handle, *number, std::string(text));
  if (r == Result::Ok) {
    s.Record("update-string", *s.store.Find(*handle));
  }
  return ToStatus(r);
}

EFI_STATUS EFIAPI Remove(CONST EFI_SMBIOS_PROTOCOL *, EFI_SMBIOS_HANDLE handle) {
  SmbiosService &s = Service();
  const Structure *found = s.store.Find(handle);
  if (found == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  Structure copy = *found;
  s.store.Remove(handle);
  s.Record("remove", copy);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetNext(CONST EFI_SMBIOS_PROTOCOL *, EFI_SMBIOS_HANDLE *handle,
                          EFI_SMBIOS_TYPE *type, EFI_SMBIOS_TABLE_HEADER **record,
                          EFI_HANDLE *producer) {
  if (handle == nullptr || record == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  SmbiosService &s = Service();
  const Structure *found = nullptr;
  std::optional<uint8_t> filter;
  if (type != nullptr) {
    filter = *type;
  }
  Result r = s.store.GetNext(handle, filter, &found);
  if (r != Result::Ok) {
    return ToStatus(r);
  }
  // The caller reads the structure in place; it stays valid until it is updated or removed.
  *record = reinterpret_cast<EFI_SMBIOS_TABLE_HEADER *>(const_cast<uint8_t *>(found->bytes.data()));
  if (producer != nullptr) {
    *producer = found->producer;
  }
  return EFI_SUCCESS;
}

void SmbiosService::RebuildTable() {
  table_.clear();
  bool hasEnd = false;
  for (const auto &s : store.Structures()) {
    if (s.type == SMBIOS_TYPE_END_OF_TABLE) {
      hasEnd = true;
      continue; // the end-of-table structure goes last
    }
    table_.insert(table_.end(), s.bytes.begin(), s.bytes.end());
  }
  for (const auto &s : store.Structures()) {
    if (s.type == SMBIOS_TYPE_END_OF_TABLE) {
      table_.insert(table_.end(), s.bytes.begin(), s.bytes.end());
      break;
    }
  }
  if (!hasEnd) {
    const uint8_t end[] = {SMBIOS_TYPE_END_OF_TABLE, 4, 0xFF, 0xFE, 0, 0};
    table_.insert(table_.end(), std::begin(end), std::end(end));
  }
  entry_.TableMaximumSize = static_cast<UINT32>(table_.size());
  entry_.TableAddress = reinterpret_cast<uintptr_t>(table_.data());
  entry_.EntryPointStructureChecksum = 0;
  uint8_t sum = 0;
  const auto *bytes = reinterpret_cast<const uint8_t *>(&entry_);
  for (std::size_t i = 0; i < sizeof entry_; ++i) {
    sum = static_cast<uint8_t>(sum + bytes[i]);
  }
  entry_.EntryPointStructureChecksum = static_cast<UINT8>(0x100 - sum);
  // The table as the operating system would find it after this boot, kept in the state
  // directory for fwemu smbios.
  nlohmann::json &state = boot_->PersistentState("smbios");
  state = {{"version", {entry_.MajorVersion, entry_.MinorVersion}},
           {"table", ToHex(table_.data(), table_.size())}};
}

void SmbiosService::Attach(Boot &boot) {
  boot_ = &boot;
  RegisterGuidName(gEfiSmbios3TableGuid, "gEfiSmbios3TableGuid");
  const nlohmann::json &section = scenario::Section(boot.Scenario(), "smbios");
  uint8_t major = 3, minor = 1;
  if (section.contains("version")) {
    const nlohmann::json &v = section.at("version");
    if (!v.is_array() || v.size() != 2) {
      throw std::invalid_argument("smbios.version: [major, minor]");
    }
    major = static_cast<uint8_t>(scenario::Number(v[0], "smbios.version"));
    minor = static_cast<uint8_t>(scenario::Number(v[1], "smbios.version"));
  }
  protocol = {Add, UpdateString, Remove, GetNext, major, minor};
  std::memcpy(entry_.AnchorString, "_SM3_", 5);
  entry_.EntryPointLength = sizeof entry_;
  entry_.MajorVersion = major;
  entry_.MinorVersion = minor;
  entry_.EntryPointRevision = 1;
  RebuildTable();
  boot.InstallConfigurationTable(gEfiSmbios3TableGuid, &entry_);
  boot.InstallProtocol(gEfiSmbiosProtocolGuid, &protocol);
}

} // namespace

const Store *StoreOf(Boot &boot) {
  auto *s = dynamic_cast<SmbiosService *>(boot.FindComponent("smbios"));
  return s == nullptr ? nullptr : &s->store;
}

EMU_REGISTER_COMPONENT("smbios", SmbiosService);

} // namespace emu::smbios
