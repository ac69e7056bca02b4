// Component "smm-setup": the platform's SMM handlers behind the setup forms driver's two
// messages.
//
// SMM_FLAG_QUERY (gSmmFlagQueryGuid), payload {Request, Reply}:
//   Request 0: is the "Clear Password Jumper" item offered on this board ("jumper-item", default
//              TRUE);
//   Request 1: is the clear-password jumper set ("jumper", default FALSE);
//   other requests: Reply 0.
// SMM_FACTORY_WRITE (gSmmFactoryWriteGuid), payload {Kind, Text, Status}; Text must point at a
// NUL-terminated UTF-16 text inside one descriptor of the communication region, otherwise Status
// is EFI_INVALID_PARAMETER:
//   Kind 0: checks a new feature-byte text (rule below): EFI_SUCCESS or EFI_CRC_ERROR;
//   Kind 1: writes "FactoryConfig" (500 bytes: the text, zero padded; at most 249 characters);
//   Kind 2: writes "BuildId" (112 bytes: at most 55 characters);
//   a text too long for its variable: EFI_BAD_BUFFER_SIZE; another kind: EFI_INVALID_PARAMETER.
// Both variables are of gFactoryDataVariableGuid and keep their attributes (new ones are
// non-volatile, 7); they are written as the SMM variable service would, without a "variable"
// event of the calling module: the "call" event {member: "FactoryWrite", kind, text, status}
// records the write.
//
// Feature-byte rule (the check of kind 0): a text of at least three characters whose last two are
// hexadecimal digits (either case) giving the low byte of the sum of the UTF-16 code units before
// them; those must be letters, digits or '.'.
//
// Scenario "smm-setup": "jumper-item", "jumper" (fall back to the persistent state), and
// "feature-check": "rule" (default) | "accept" | <status> (returned for every kind-0 check).
#include "emulator/common/HostText.h"
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"
#include "emulator/services/Smm.h"

#include <Platform/FactoryData.h>
#include <Platform/PlatformGuids.h>
#include <Platform/SmmMessages.h>

#include <cstring>
#include <optional>
#include <string>

namespace emu::fakes {

namespace {

constexpr char kName[] = "smm-setup";

constexpr std::size_t kFactoryConfigSize = 500;
constexpr std::size_t kBuildIdSize = 112;

std::string Narrow(const std::u16string &text) {
  std::string out;
  for (char16_t c : text) {
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

bool FeatureByteValid(const std::u16string &text) {
  if (text.size() < 3) {
    return false;
  }
  unsigned sum = 0;
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    char16_t c = text[i];
    bool allowed = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') ||
                   (c >= u'A' && c <= u'Z') || c == u'.';
    if (!allowed) {
      return false;
    }
    sum += c;
  }
  int high = hosttext::HexDigitValue(text[text.size() - 2]);
  int low = hosttext::HexDigitValue(text[text.size() - 1]);
  return high >= 0 && low >= 0 && static_cast<unsigned>(high * 16 + low) == (sum & 0xFF);
}

class SmmSetupFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    boot_ = &boot;
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    const nlohmann::json &state = boot.PersistentState(kName);
    if (const nlohmann::json *v = scenario::Lookup(section, state, "jumper-item")) {
      jumperItem_ = scenario::Flag(*v, "smm-setup.jumper-item");
    }
    if (const nlohmann::json *v = scenario::Lookup(section, state, "jumper")) {
      jumper_ = scenario::Flag(*v, "smm-setup.jumper");
    }
    if (section.contains("feature-check")) {
      const nlohmann::json &v = section.at("feature-check");
      if (v == "accept") {
        featureCheck_ = EFI_SUCCESS;
      } else if (v != "rule") {
        featureCheck_ = scenario::Status(v, "smm-setup.feature-check");
      }
    }
    smm::RegisterHandler(boot, gSmmFlagQueryGuid,
                         [this](std::span<uint8_t> payload) { return FlagQuery(payload); });
    smm::RegisterHandler(boot, gSmmFactoryWriteGuid,
                         [this](std::span<uint8_t> payload) { return FactoryWrite(payload); });
  }

private:
  EFI_STATUS FlagQuery(std::span<uint8_t> payload) {
    if (payload.size() < sizeof(SMM_FLAG_QUERY)) {
      return EFI_BAD_BUFFER_SIZE;
    }
    uint8_t request = payload[0];
    uint8_t reply = request == 0 ? jumperItem_ : request == 1 ? jumper_ : 0;
    payload[1] = reply;
    LogCall(kName, "FlagQuery", {{"request", request}, {"reply", reply}});
    return request <= 1 ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
  }

  // The NUL-terminated text at `address`, when it lies inside one descriptor of the region.
  std::optional<std::u16string> RegionText(uint64_t address) const {
    auto *table = static_cast<const uint8_t *>(smm::RegionTable(*boot_));
    if (table == nullptr || address == 0) {
      return std::nullopt;
    }
    uint32_t entries = 0;
    std::memcpy(&entries, table + 4, sizeof(entries));
    for (uint32_t i = 0; i < entries; ++i) {
      EFI_MEMORY_DESCRIPTOR d;
      std::memcpy(&d, table + 16 + 40 * static_cast<std::size_t>(i), sizeof(d));
      uint64_t end = d.PhysicalStart + d.NumberOfPages * 4096;
      if (address < d.PhysicalStart || address >= end) {
        continue;
      }
      std::u16string text;
      for (uint64_t at = address; at + 2 <= end; at += 2) {
        char16_t unit;
        std::memcpy(&unit, reinterpret_cast<const void *>(at), sizeof(unit));
        if (unit == 0) {
          return text;
        }
        text += unit;
      }
      return std::nullopt;
    }
    return std::nullopt;
  }

  EFI_STATUS Store(const char16_t *name, std::size_t size, const std::u16string &text) {
    if ((text.size() + 1) * 2 > size) {
      return EFI_BAD_BUFFER_SIZE;
    }
    Boot::Variable v;
    v.attributes =
        EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;
    if (auto old = boot_->GetVariable(name, gFactoryDataVariableGuid)) {
      v.attributes = old->attributes;
    }
    v.data.assign(size, 0);
    std::memcpy(v.data.data(), text.data(), text.size() * 2);
    boot_->PutVariable(name, gFactoryDataVariableGuid, std::move(v));
    return EFI_SUCCESS;
  }

  EFI_STATUS FactoryWrite(std::span<uint8_t> payload) {
    if (payload.size() < sizeof(SMM_FACTORY_WRITE)) {
      return EFI_BAD_BUFFER_SIZE;
    }
    SMM_FACTORY_WRITE message;
    std::memcpy(&message, payload.data(), sizeof(message));
    EFI_STATUS status = EFI_INVALID_PARAMETER;
    std::optional<std::u16string> text = RegionText(reinterpret_cast<uint64_t>(message.Text));
    if (text) {
      switch (message.Kind) {
      case SMM_FACTORY_WRITE_CHECK_FEATURE_TEXT:
        status = featureCheck_ ? *featureCheck_
                               : (FeatureByteValid(*text) ? EFI_SUCCESS : EFI_CRC_ERROR);
        break;
      case SMM_FACTORY_WRITE_FACTORY_CONFIG:
        status = Store(u"FactoryConfig", kFactoryConfigSize, *text);
        break;
      case SMM_FACTORY_WRITE_BUILD_ID:
        status = Store(u"BuildId", kBuildIdSize, *text);
        break;
      default:
        break;
      }
    }
    message.Status = status;
    std::memcpy(payload.data(), &message, sizeof(message));
    LogCall(kName, "FactoryWrite",
            {{"kind", message.Kind},
             {"text", text ? nlohmann::json(Narrow(*text)) : nlohmann::json(nullptr)},
             {"status", status}});
    return EFI_SUCCESS;
  }

  Boot *boot_ = nullptr;
  uint8_t jumperItem_ = 1;
  uint8_t jumper_ = 0;
  std::optional<EFI_STATUS> featureCheck_;
};

} // namespace

EMU_REGISTER_COMPONENT("smm-setup", SmmSetupFake);

} // namespace emu::fakes
