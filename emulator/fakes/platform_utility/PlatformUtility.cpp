// Component "platform-utility": digests, the module load log and unique identifiers.
//
// Scenario "platform-utility":
//   "install": "early" | "late" | "absent"            (default early)
//   "log-module-load": "ok" | "null" | <status>       NULL member, or a failing one
//   "compute-digest": "ok" | "zero-size" | <status>   a digest of no bytes, or a failing one
//   "unique-id-seed": <number>                        reproducible identifiers (see below)
// Persistent state: {"unique-id-count": n}, the number of identifiers handed out so far.
//
// ComputeDigest(2, Data, DataSize, Digest, DigestSize) is SHA-256: EFI_UNSUPPORTED for another
// algorithm, EFI_INVALID_PARAMETER for NULL pointers, EFI_BUFFER_TOO_SMALL (and *DigestSize 32)
// for a buffer under 32 bytes; on success *DigestSize is 32 (0 with "zero-size").  LogModuleLoad(7,
// Name, Length) records a "module-load" event with the Length characters of Name.  GenerateUniqueId
// fills the 16 bytes with a random version-4 UUID (RFC 4122 version and variant bits set) from the
// host's random source; with "unique-id-seed" the 16 bytes are SHA-256(seed, count) shaped the same
// way, so a scripted run can reproduce its identifiers.  The other 48 members record an
// "unexpected-call" event.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/PlatformUtility.h>

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>

#include <sys/random.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "platform-utility";

bool Sha256(const void *data, std::size_t size, uint8_t out[32]) {
  unsigned int len = 0;
  return EVP_Digest(data, size, out, &len, EVP_sha256(), nullptr) == 1 && len == 32;
}

class PlatformUtilityFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    boot_ = &boot;
    RegisterGuidName(gPlatformUtilityProtocolGuid, "gPlatformUtilityProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    FillUnexpected<kName, 0>(protocol_.Reserved0);
    FillUnexpected<kName, 3>(protocol_.Reserved3);
    FillUnexpected<kName, 6>(protocol_.Reserved6);
    protocol_.ComputeDigest = ComputeDigest;
    protocol_.LogModuleLoad = LogModuleLoad;
    protocol_.GenerateUniqueId = GenerateUniqueId;
    if (section.contains("log-module-load")) {
      const nlohmann::json &v = section.at("log-module-load");
      if (v == "null") {
        protocol_.LogModuleLoad = nullptr;
      } else if (v != "ok") {
        logFailure_ = scenario::Status(v, "platform-utility.log-module-load");
      }
    }
    if (section.contains("compute-digest") && section.at("compute-digest") == "zero-size") {
      zeroSizeDigest_ = true;
    } else if (section.contains("compute-digest") && section.at("compute-digest") != "ok") {
      digestFailure_ =
          scenario::Status(section.at("compute-digest"), "platform-utility.compute-digest");
    }
    if (section.contains("unique-id-seed")) {
      seed_ = scenario::Number(section.at("unique-id-seed"), "platform-utility.unique-id-seed");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gPlatformUtilityProtocolGuid, &protocol_);
  }

private:
  static PlatformUtilityFake &Self() {
    return *static_cast<PlatformUtilityFake *>(Boot::Current().FindComponent(kName));
  }

  static EFI_STATUS EFIAPI ComputeDigest(UINT32 algorithm, VOID *data, UINT32 dataSize,
                                         VOID *digest, UINTN *digestSize) {
    PlatformUtilityFake &self = Self();
    EFI_STATUS status = EFI_SUCCESS;
    uint8_t out[32] = {};
    if (algorithm != PLATFORM_DIGEST_ALGORITHM) {
      status = EFI_UNSUPPORTED;
    } else if (digest == nullptr || digestSize == nullptr || (data == nullptr && dataSize != 0)) {
      status = EFI_INVALID_PARAMETER;
    } else if (*digestSize < PLATFORM_DIGEST_SIZE) {
      *digestSize = PLATFORM_DIGEST_SIZE;
      status = EFI_BUFFER_TOO_SMALL;
    } else if (self.digestFailure_) {
      status = *self.digestFailure_;
    } else if (!Sha256(data, dataSize, out)) {
      status = EFI_DEVICE_ERROR;
    } else if (self.zeroSizeDigest_) {
      // A broken digest service: success with nothing in the buffer.
      *digestSize = 0;
    } else {
      std::memcpy(digest, out, sizeof out);
      *digestSize = PLATFORM_DIGEST_SIZE;
    }
    nlohmann::json fields = {{"algorithm", algorithm}, {"size", dataSize}, {"status", status}};
    if (status == EFI_SUCCESS) {
      fields["digest"] = self.zeroSizeDigest_ ? std::string() : ToHex(out, sizeof out);
    }
    LogCall(kName, "ComputeDigest", std::move(fields));
    return status;
  }

  static EFI_STATUS EFIAPI LogModuleLoad(UINT32 kind, CHAR8 *name, UINTN length) {
    PlatformUtilityFake &self = Self();
    if (name == nullptr || kind != MODULE_LOAD_LOG_KIND) {
      LogCall(kName, "LogModuleLoad", {{"kind", kind}, {"status", EFI_INVALID_PARAMETER}});
      return EFI_INVALID_PARAMETER;
    }
    std::string text(name, strnlen(name, length));
    nlohmann::json fields = {{"kind", kind}, {"name", text}, {"length", length}};
    AddCaller(*self.boot_, fields);
    self.boot_->Log().Add("module-load", std::move(fields));
    return self.logFailure_.value_or(EFI_SUCCESS);
  }

  static VOID EFIAPI GenerateUniqueId(UINT8 *buffer, UINTN size, VOID *) {
    PlatformUtilityFake &self = Self();
    nlohmann::json &state = self.boot_->PersistentState(kName);
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    uint64_t count = state.value("unique-id-count", uint64_t{0});
    uint8_t id[32] = {};
    if (self.seed_) {
      uint8_t input[16];
      for (int i = 0; i < 8; ++i) {
        input[i] = static_cast<uint8_t>(*self.seed_ >> (8 * i));
        input[8 + i] = static_cast<uint8_t>(count >> (8 * i));
      }
      Sha256(input, sizeof input, id);
    } else {
      std::size_t got = 0;
      while (got < UNIQUE_ID_SIZE) {
        ssize_t n = getrandom(id + got, UNIQUE_ID_SIZE - got, 0);
        if (n > 0) {
          got += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
          break;
        }
      }
    }
    id[7] = static_cast<uint8_t>((id[7] & 0x0F) | 0x40); // version 4 (time_hi_and_version)
    id[8] = static_cast<uint8_t>((id[8] & 0x3F) | 0x80); // RFC 4122 variant
    state["unique-id-count"] = count + 1;
    LogCall(kName, "GenerateUniqueId", {{"size", size}, {"id", ToHex(id, UNIQUE_ID_SIZE)}});
    if (buffer != nullptr) {
      std::memcpy(buffer, id, size < UNIQUE_ID_SIZE ? size : UNIQUE_ID_SIZE);
    }
  }

  Boot *boot_ = nullptr;
  PLATFORM_UTILITY_PROTOCOL protocol_{};
  std::optional<EFI_STATUS> logFailure_;
  std::optional<EFI_STATUS> digestFailure_;
  std::optional<uint64_t> seed_;
  bool zeroSizeDigest_ = false;
};

} // namespace

EMU_REGISTER_COMPONENT(kName, PlatformUtilityFake);

} // namespace emu::fakes
