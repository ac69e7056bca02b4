// Component "firmware-info": the firmware-information protocol (gFirmwareInfoProtocolGuid).
// See README.md beside this file.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/FirmwareInfo.h>

#include <cstring>

namespace emu::fakes {

namespace {

// Answers firmware information queries from values fixed at boot start: a ROM size and a version
// block. Attach loads the defaults, lets the scenario override them and installs the protocol.
// GetFirmwareInfo then hands out those values, or a configured status, and logs the outcome.
// Nothing is kept in the persistent state.
constexpr char kName[] = "firmware-info";

// The sample notebook's firmware: a 32 MiB flash part, "Q78 Ver. 01.16.00" of 02/10/2025.
constexpr uint64_t kDefaultRomSize = 0x2000000;
constexpr char kDefaultFamilyName[] = "Q78";

class FirmwareInfoFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gFirmwareInfoProtocolGuid, "gFirmwareInfoProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("status")) {
      failure_ = scenario::Status(section.at("status"), "firmware-info.status");
    }
    if (section.contains("rom-size")) {
      romSize_ = scenario::Number(section.at("rom-size"), "firmware-info.rom-size");
    }
    // The defaults go in before ReadVersion, which keeps the current value of each key it does not
    // find: {"minor": 5} changes MinorVersion alone. strncpy also fills the rest of the field with
    // NULs.
    std::strncpy(block_.FamilyName, kDefaultFamilyName, sizeof block_.FamilyName);
    block_.Year = 2025;
    block_.Month = 2;
    block_.Day = 10;
    block_.MajorVersion = 16;
    block_.MinorVersion = 0;
    block_.BuildNumber = 1102;
    block_.FamilyVersion = 1;
    if (section.contains("version")) {
      ReadVersion(section.at("version"));
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gFirmwareInfoProtocolGuid, &protocol_);
  }

private:
  // The value of a key of the version object, or `current` when it is not given.  The block is
  // packed, so values are passed by value, never by reference into it.
  template <typename T>
  static T Field(const nlohmann::json &v, const char *key, T current) {
    if (!v.contains(key)) {
      return current;
    }
    uint64_t n = scenario::Number(v.at(key), std::string("firmware-info.version.") + key);
    // The limit is all bits of T set, so T must be unsigned. The comparison is made in 64 bits
    // before narrowing: for UINT16 the limit is 65535, and 65536 throws instead of wrapping to 0.
    if (n > static_cast<uint64_t>(static_cast<T>(~T{0}))) {
      throw std::invalid_argument(std::string("firmware-info.version.") + key + ": out of range");
    }
    return static_cast<T>(n);
  }

  void ReadVersion(const nlohmann::json &v) {
    // Null or false means firmware without a version block: the query still succeeds and reports
    // the ROM size, but VersionBlock is null. True falls through to the object check and is
    // rejected.
    if (v.is_null() || (v.is_boolean() && !v.get<bool>())) {
      hasBlock_ = false;
      return;
    }
    if (!v.is_object()) {
      throw std::invalid_argument("firmware-info.version: an object, null or false");
    }
    if (v.contains("family-name")) {
      if (!v.at("family-name").is_string()) {
        throw std::invalid_argument("firmware-info.version.family-name: a text");
      }
      // Up to 16 bytes; a name of exactly 16 has no NUL in the block.
      std::string name = v.at("family-name").get<std::string>();
      if (name.size() > sizeof block_.FamilyName) {
        throw std::invalid_argument("firmware-info.version.family-name: at most 16 characters");
      }
      // Clears the default name first; otherwise "AB" over "Q78" would read "AB8".
      std::memset(block_.FamilyName, 0, sizeof block_.FamilyName);
      std::memcpy(block_.FamilyName, name.data(), name.size());
    }
    block_.Year = Field<UINT32>(v, "year", block_.Year);
    block_.Month = Field<UINT16>(v, "month", block_.Month);
    block_.Day = Field<UINT16>(v, "day", block_.Day);
    block_.MajorVersion = Field<UINT16>(v, "major", block_.MajorVersion);
    block_.MinorVersion = Field<UINT16>(v, "minor", block_.MinorVersion);
    block_.BuildNumber = Field<UINT16>(v, "build", block_.BuildNumber);
    block_.FamilyVersion = Field<UINT16>(v, "family-version", block_.FamilyVersion);
  }

  // A null info is refused before the configured failure is looked at, so it yields
  // EFI_INVALID_PARAMETER in either case.
  static EFI_STATUS EFIAPI GetFirmwareInfo(FIRMWARE_INFO_RECORD *info) {
    auto &self = *static_cast<FirmwareInfoFake *>(Boot::Current().FindComponent(kName));
    EFI_STATUS status = EFI_SUCCESS;
    if (info == nullptr) {
      status = EFI_INVALID_PARAMETER;
    } else if (self.failure_) {
      status = *self.failure_;
    } else {
      info->RomSize = self.romSize_;
      // The caller gets a pointer into this component, not a copy. It must not free it, and
      // anything written through it shows up in later answers.
      info->VersionBlock = self.hasBlock_ ? &self.block_ : nullptr;
    }
    nlohmann::json fields = {{"status", status}};
    if (status == EFI_SUCCESS) {
      fields["rom-size"] = self.romSize_;
      fields["version-block"] = self.hasBlock_;
    }
    LogCall(kName, "GetFirmwareInfo", std::move(fields));
    return status;
  }

  // Empty when the scenario gives no status, in which case queries are answered normally.
  std::optional<EFI_STATUS> failure_;
  uint64_t romSize_ = kDefaultRomSize;
  bool hasBlock_ = true;
  // A packed type has no alignment of its own to rely on, so this puts the address given to
  // callers on an 8-byte boundary.
  alignas(8) FIRMWARE_VERSION_BLOCK block_{};
  FIRMWARE_INFO_PROTOCOL protocol_{GetFirmwareInfo};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, FirmwareInfoFake);

} // namespace emu::fakes
