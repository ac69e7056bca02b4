// Component "smm": the communication protocol and the communication region table.
//
// Region: descriptor 0 (one page unless the scenario says otherwise) and the free descriptors
// the scenario lists (default 1, 1, 2 and 4 pages), all EfiConventionalMemory, over page-aligned
// memory the emulator owns for the whole boot.  Fresh memory holds a fill pattern, not zeros, so
// a sender that forgets to clear its buffer is seen.
//
// Communicate:
//   - CommBuffer NULL, or a size below the 24-byte header: EFI_INVALID_PARAMETER;
//   - a MessageLength that does not fit the size passed: EFI_BAD_BUFFER_SIZE;
//   - a buffer that does not lie inside one descriptor of the region: EFI_ACCESS_DENIED (SMM
//     only reads the memory the platform published for it);
//   - otherwise the message is recorded ("smm": guid, size, descriptor, payload as sent) and
//     handed to the handler of its header GUID, whose status is returned; no handler:
//     EFI_NOT_FOUND.
// The size passed (CommSize) is optional; without it, 24 + MessageLength is used.
#include "emulator/services/Smm.h"

#include "emulator/services/Caller.h"
#include "emulator/services/ScenarioValues.h"

#include <Uefi/Protocol/SmmCommunication.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace emu::smm {

namespace {

constexpr uint8_t kFillPattern = 0xA5;

struct GuidLess {
  bool operator()(const EFI_GUID &a, const EFI_GUID &b) const {
    return std::memcmp(&a, &b, sizeof a) < 0;
  }
};

struct DescriptorSpec {
  uint64_t pages = 1;
  uint32_t type = EfiConventionalMemory;
  uint64_t attribute = 0;
};

DescriptorSpec SpecFrom(const nlohmann::json &item, const std::string &what) {
  DescriptorSpec d;
  if (item.is_object()) {
    if (item.contains("pages")) {
      d.pages = scenario::Number(item.at("pages"), what + ".pages");
    }
    if (item.contains("type")) {
      d.type = static_cast<uint32_t>(scenario::Number(item.at("type"), what + ".type"));
    }
    if (item.contains("attribute")) {
      d.attribute = scenario::Number(item.at("attribute"), what + ".attribute");
    }
  } else {
    d.pages = scenario::Number(item, what);
  }
  if (d.pages > 256) {
    throw std::invalid_argument(what + ": at most 256 pages per descriptor");
  }
  return d;
}

class SmmService : public Component {
public:
  ~SmmService() override { std::free(memory_); }
  const char *Name() const override { return "smm"; }
  void Attach(Boot &boot) override;

  EFI_STATUS Communicate(VOID *buffer, UINTN *size);

  std::map<EFI_GUID, Handler, GuidLess> handlers;
  EFI_SMM_COMMUNICATION_PROTOCOL protocol{};
  void *Table() { return hasTable_ ? table_.data() : nullptr; }

private:
  void BuildRegion(const std::vector<DescriptorSpec> &specs);
  // Index of the descriptor that holds [address, address + size), or -1.
  int DescriptorOf(uintptr_t address, std::size_t size) const;

  Boot *boot_ = nullptr;
  bool hasTable_ = false;
  std::vector<uint64_t> table_; // 8-byte aligned storage of the table
  uint8_t *memory_ = nullptr;
  struct Range {
    uintptr_t start;
    std::size_t bytes;
  };
  std::vector<Range> ranges_; // the emulator's own record; firmware may scribble on the table
};

EFI_STATUS EFIAPI CommunicateFace(CONST EFI_SMM_COMMUNICATION_PROTOCOL *, VOID *buffer,
                                  UINTN *size) {
  auto *s = static_cast<SmmService *>(Boot::Current().FindComponent("smm"));
  return s->Communicate(buffer, size);
}

void SmmService::BuildRegion(const std::vector<DescriptorSpec> &specs) {
  std::size_t pages = 0;
  for (const auto &d : specs) {
    pages += d.pages;
  }
  std::size_t bytes = pages * EFI_PAGE_SIZE;
  if (bytes != 0) {
    memory_ = static_cast<uint8_t *>(std::aligned_alloc(EFI_PAGE_SIZE, bytes));
    std::memset(memory_, kFillPattern, bytes);
  }
  std::size_t tableBytes = sizeof(EDKII_PI_SMM_COMMUNICATION_REGION_TABLE) +
                           specs.size() * sizeof(EFI_MEMORY_DESCRIPTOR);
  table_.assign((tableBytes + 7) / 8, 0);
  auto *header = reinterpret_cast<EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *>(table_.data());
  header->Version = EDKII_PI_SMM_COMMUNICATION_REGION_TABLE_VERSION;
  header->NumberOfEntries = static_cast<UINT32>(specs.size());
  header->DescriptorSize = sizeof(EFI_MEMORY_DESCRIPTOR);
  auto *entries = reinterpret_cast<EFI_MEMORY_DESCRIPTOR *>(header + 1);
  uint8_t *at = memory_;
  for (std::size_t i = 0; i < specs.size(); ++i) {
    entries[i].Type = specs[i].type;
    entries[i].PhysicalStart = reinterpret_cast<uintptr_t>(at);
    entries[i].VirtualStart = 0;
    entries[i].NumberOfPages = specs[i].pages;
    entries[i].Attribute = specs[i].attribute;
    ranges_.push_back({reinterpret_cast<uintptr_t>(at), specs[i].pages * EFI_PAGE_SIZE});
    at += specs[i].pages * EFI_PAGE_SIZE;
  }
  hasTable_ = true;
}

int SmmService::DescriptorOf(uintptr_t address, std::size_t size) const {
  for (std::size_t i = 0; i < ranges_.size(); ++i) {
    const Range &r = ranges_[i];
    if (address >= r.start && address - r.start <= r.bytes &&
        size <= r.bytes - (address - r.start)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

EFI_STATUS SmmService::Communicate(VOID *buffer, UINTN *size) {
  if (buffer == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // The header is read byte-wise: a sender may place its message at any address.
  auto *bytes = static_cast<uint8_t *>(buffer);
  EFI_GUID guid;
  UINTN messageLength;
  std::memcpy(&guid, bytes + offsetof(EFI_SMM_COMMUNICATE_HEADER, HeaderGuid), sizeof guid);
  std::memcpy(&messageLength, bytes + offsetof(EFI_SMM_COMMUNICATE_HEADER, MessageLength),
              sizeof messageLength);
  std::size_t total = size != nullptr ? *size : SMM_COMMUNICATE_HEADER_SIZE + messageLength;
  if (total < SMM_COMMUNICATE_HEADER_SIZE) {
    return EFI_INVALID_PARAMETER;
  }
  int descriptor = DescriptorOf(reinterpret_cast<uintptr_t>(buffer), total);
  if (descriptor < 0) {
    boot_->Log().Add("smm",
                     {{"guid", GuidToString(guid)}, {"size", total}, {"status", "access-denied"}});
    return EFI_ACCESS_DENIED;
  }
  if (messageLength > total - SMM_COMMUNICATE_HEADER_SIZE) {
    boot_->Log().Add("smm", {{"guid", GuidToString(guid)},
                             {"size", total},
                             {"descriptor", descriptor},
                             {"status", "bad-buffer-size"}});
    return EFI_BAD_BUFFER_SIZE;
  }
  std::span<uint8_t> payload(bytes + SMM_COMMUNICATE_HEADER_SIZE, messageLength);
  auto it = handlers.find(guid);
  nlohmann::json fields = {{"guid", GuidToString(guid)},
                           {"size", total},
                           {"descriptor", descriptor},
                           {"payload", ToHex(payload.data(), payload.size())},
                           {"handled", it != handlers.end()}};
  AddCaller(*boot_, fields);
  boot_->Log().Add("smm", std::move(fields));
  if (it == handlers.end()) {
    return EFI_NOT_FOUND;
  }
  Handler handler = it->second; // a handler may register others while it runs
  EFI_STATUS status = handler(payload);
  if (size != nullptr) {
    *size = SMM_COMMUNICATE_HEADER_SIZE + messageLength;
  }
  return status;
}

void SmmService::Attach(Boot &boot) {
  boot_ = &boot;
  protocol.Communicate = CommunicateFace;
  const nlohmann::json &section = scenario::Section(boot.Scenario(), "smm");

  // The region table.
  std::vector<DescriptorSpec> specs;
  specs.push_back(section.contains("descriptor-0")
                      ? SpecFrom(section.at("descriptor-0"), "smm.descriptor-0")
                      : DescriptorSpec{});
  bool withTable = true;
  if (section.contains("region")) {
    const nlohmann::json &region = section.at("region");
    if (region.is_boolean() && !region.get<bool>()) {
      withTable = false;
    } else if (region.is_array()) {
      for (std::size_t i = 0; i < region.size(); ++i) {
        specs.push_back(SpecFrom(region[i], "smm.region[" + std::to_string(i) + "]"));
      }
    } else {
      throw std::invalid_argument("smm.region: a list of page counts, or false");
    }
  } else {
    for (uint64_t pages : {1, 1, 2, 4}) {
      specs.push_back(DescriptorSpec{pages});
    }
  }
  if (withTable) {
    BuildRegion(specs);
    boot.InstallConfigurationTable(gEdkiiPiSmmCommunicationRegionTableGuid, table_.data());
  }

  // The protocol: early unless the scenario says late or absent.
  scenario::Presence presence =
      scenario::InstallPresence(section, scenario::Presence::Early, "smm");
  if (presence == scenario::Presence::Early) {
    boot.InstallProtocol(gEfiSmmCommunicationProtocolGuid, &protocol);
  } else {
    scenario::InstallAt(boot, presence, gEfiSmmCommunicationProtocolGuid, &protocol);
  }
}

} // namespace

void RegisterHandler(Boot &boot, const EFI_GUID &guid, Handler handler) {
  auto *s = dynamic_cast<SmmService *>(boot.FindComponent("smm"));
  if (s != nullptr) {
    s->handlers[guid] = std::move(handler);
  }
}

void *RegionTable(Boot &boot) {
  auto *s = dynamic_cast<SmmService *>(boot.FindComponent("smm"));
  return s == nullptr ? nullptr : s->Table();
}

EMU_REGISTER_COMPONENT("smm", SmmService);

} // namespace emu::smm
