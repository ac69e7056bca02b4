// Component "platform-capability": the platform capability protocol
// (gPlatformCapabilityProtocolGuid), whose member 0 fills the 32-byte record of what this
// notebook model has.
//
// Scenario "platform-capability" (the record falls back to the persistent state, so a state
// directory can describe its model):
//   "install": "early" | "late" | "absent"     (default early)
//   "record": 64 hex digits, or a list of 32 byte values
//   "status": <status>                         GetCapabilityRecord fails with it, filling nothing
// The default record is the sample notebook: primary battery (R6), remote management and ME
// (R8), embedded controller (R9), RAID (R10), TPM form and writable TPM items (R17, R18),
// communication section (R19), embedded LAN (R23), intrusion detection (R25, R26), CD-ROM boot
// (R30) and panel data (R31) present; everything else 0.
//
// GetCapabilityRecord(NULL) is EFI_INVALID_PARAMETER.  Event: "call" {member:
// "GetCapabilityRecord", status, record}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/PlatformCapability.h>

#include <array>
#include <cstring>
#include <stdexcept>

namespace emu::fakes {

namespace {

constexpr char kName[] = "platform-capability";

using Record = std::array<uint8_t, PLATFORM_CAPABILITY_RECORD_SIZE>;

Record DefaultRecord() {
  Record r{};
  for (int i : {6, 8, 9, 10, 17, 18, 19, 23, 25, 26, 30, 31}) {
    r[i] = 1;
  }
  return r;
}

Record ParseRecord(const nlohmann::json &v) {
  Record r{};
  const std::string what = std::string(kName) + ".record";
  if (v.is_string()) {
    auto bytes = FromHex(v.get<std::string>());
    if (!bytes || bytes->size() != r.size()) {
      throw std::invalid_argument(what + ": expected 64 hex digits, got " + v.dump());
    }
    std::copy(bytes->begin(), bytes->end(), r.begin());
    return r;
  }
  if (v.is_array() && v.size() == r.size()) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      uint64_t b = scenario::Number(v[i], what);
      if (b > 0xFF) {
        throw std::invalid_argument(what + ": byte " + std::to_string(i) + " above 0xFF");
      }
      r[i] = static_cast<uint8_t>(b);
    }
    return r;
  }
  throw std::invalid_argument(what + ": expected 64 hex digits or a list of 32 bytes, got " +
                              v.dump());
}

class PlatformCapabilityFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gPlatformCapabilityProtocolGuid, "gPlatformCapabilityProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    const nlohmann::json &state = boot.PersistentState(kName);
    if (const nlohmann::json *v = scenario::Lookup(section, state, "record")) {
      record_ = ParseRecord(*v);
    }
    if (section.contains("status")) {
      failure_ = scenario::Status(section.at("status"), std::string(kName) + ".status");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gPlatformCapabilityProtocolGuid, &protocol_);
  }

private:
  static EFI_STATUS EFIAPI GetCapabilityRecord(PLATFORM_CAPABILITY_RECORD *record) {
    auto &self = *static_cast<PlatformCapabilityFake *>(Boot::Current().FindComponent(kName));
    EFI_STATUS status = EFI_SUCCESS;
    if (record == nullptr) {
      status = EFI_INVALID_PARAMETER;
    } else if (self.failure_ != EFI_SUCCESS) {
      status = self.failure_;
    } else {
      std::memcpy(record->Bytes, self.record_.data(), self.record_.size());
    }
    LogCall(
        kName, "GetCapabilityRecord",
        {{"status", status},
         {"record", status == EFI_SUCCESS ? ToHex(self.record_.data(), self.record_.size()) : ""}});
    return status;
  }

  Record record_ = DefaultRecord();
  EFI_STATUS failure_ = EFI_SUCCESS;
  PLATFORM_CAPABILITY_PROTOCOL protocol_{GetCapabilityRecord};
};

} // namespace

EMU_REGISTER_COMPONENT("platform-capability", PlatformCapabilityFake);

} // namespace emu::fakes
