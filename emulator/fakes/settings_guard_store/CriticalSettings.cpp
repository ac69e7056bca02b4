// Component "critical-settings": CRITICAL_SETTINGS_PROTOCOL over the platform's NV setup
// variables.  The critical settings are the bytes of the variables of CriticalVariables(), so a
// change of any of them outside the firmware is tampering the boot check must see; SetSettings
// writes them back through the variable services.  Scenario keys: README.md beside this file.
#include "emulator/fakes/Unexpected.h"
#include "emulator/fakes/settings_guard_store/SettingsGuardStoreState.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/CriticalSettings.h>

#include <cstring>

namespace emu::fakes::guard {

// Presents a fixed list of platform setup variables to firmware as one byte string and writes such
// a string back. GetSettings reads the variables afresh through Current, encodes them and hands
// out a pool buffer; SetSettings decodes the whole buffer before it writes a variable. An entry is
// a four-byte little-endian length and then the data, so three bytes of data start with 03 00 00
// 00, while an absent variable is kAbsentVariable alone. Names are not stored, so both directions
// depend on the same CriticalVariables order. Attach must run first, since both calls use boot_.
std::vector<uint8_t> EncodeCriticalSettings(const std::vector<CriticalEntry> &entries) {
  std::vector<uint8_t> out;
  for (const CriticalEntry &e : entries) {
    uint32_t size = e.data ? static_cast<uint32_t>(e.data->size()) : kAbsentVariable;
    for (int i = 0; i < 4; ++i) {
      out.push_back(static_cast<uint8_t>(size >> (8 * i)));
    }
    if (e.data) {
      out.insert(out.end(), e.data->begin(), e.data->end());
    }
  }
  return out;
}

// Takes each name from CriticalVariables by position and succeeds only if the entries use up
// exactly size bytes. No partial result is returned, which lets SetSettings refuse a bad buffer
// before writing.
std::optional<std::vector<CriticalEntry>> DecodeCriticalSettings(const uint8_t *data,
                                                                 std::size_t size) {
  std::vector<CriticalEntry> entries;
  std::size_t at = 0;
  for (const std::u16string &name : CriticalVariables()) {
    // at never passes size, so the unsigned subtraction cannot wrap. With size 0 the first name
    // already stops here, before data is dereferenced.
    if (size - at < 4) {
      return std::nullopt;
    }
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) {
      length |= static_cast<uint32_t>(data[at + i]) << (8 * i);
    }
    at += 4;
    CriticalEntry e{name, std::nullopt};
    if (length != kAbsentVariable) {
      // The length is compared with the bytes left: with size 10 and at 4, a length of 7 exceeds
      // the remaining 6 and the buffer is refused.
      if (size - at < length) {
        return std::nullopt;
      }
      e.data.emplace(data + at, data + at + length);
      at += length;
    }
    entries.push_back(std::move(e));
  }
  // Bytes left over after the last name also make the buffer invalid, such as one encoded from a
  // longer list.
  if (at != size) {
    return std::nullopt;
  }
  return entries;
}

namespace {

class CriticalSettingsFake : public Component {
public:
  const char *Name() const override { return kSettingsName; }

  void Attach(Boot &boot) override {
    boot_ = &boot;
    RegisterGuidName(gCriticalSettingsProtocolGuid, "gCriticalSettingsProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kSettingsName);
    if (section.contains("zero-size")) {
      zeroSize_ = scenario::Flag(section.at("zero-size"), "critical-settings.zero-size");
    }
    if (section.contains("get-status")) {
      getFailure_ = scenario::Status(section.at("get-status"), "critical-settings.get-status");
    }
    if (section.contains("set-status")) {
      setFailure_ = scenario::Status(section.at("set-status"), "critical-settings.set-status");
    }
    scenario::InstallAt(
        boot, scenario::InstallPresence(section, scenario::Presence::Early, kSettingsName),
        gCriticalSettingsProtocolGuid, &protocol_);
  }

private:
  // The protocol members are static functions with no object argument, so the instance is looked
  // up by name in the current boot.
  static CriticalSettingsFake &Self() {
    return *static_cast<CriticalSettingsFake *>(Boot::Current().FindComponent(kSettingsName));
  }

  // A missing variable still gets an entry, without data, so later entries keep their positions
  // and a deletion changes the encoded bytes.
  std::vector<CriticalEntry> Current() const {
    std::vector<CriticalEntry> entries;
    for (const std::u16string &name : CriticalVariables()) {
      auto v = boot_->GetVariable(name, gPlatformSetupVariableGuid);
      entries.push_back({name, v ? std::optional(v->data) : std::nullopt});
    }
    return entries;
  }

  // Null pointers are rejected before the scripted failure is considered, and *Buffer and *Size
  // are written only on the success path.
  static EFI_STATUS EFIAPI GetSettings(VOID **Buffer, UINT32 *Size) {
    try {
      CriticalSettingsFake &self = Self();
      if (Buffer == nullptr || Size == nullptr) {
        LogCall(kSettingsName, "GetSettings", {{"status", EFI_INVALID_PARAMETER}});
        return EFI_INVALID_PARAMETER;
      }
      if (self.getFailure_) {
        LogCall(kSettingsName, "GetSettings", {{"status", *self.getFailure_}});
        return *self.getFailure_;
      }
      std::vector<uint8_t> bytes = EncodeCriticalSettings(self.Current());
      // The scripted empty result is still a success: the caller gets a one-byte buffer and a Size
      // of 0.
      if (self.zeroSize_) {
        bytes.clear();
      }
      // The buffer belongs to the caller, who frees it (never a zero-byte allocation).
      void *out = self.boot_->AllocatePool(bytes.empty() ? 1 : bytes.size());
      if (!bytes.empty()) {
        std::memcpy(out, bytes.data(), bytes.size());
      }
      *Buffer = out;
      *Size = static_cast<UINT32>(bytes.size());
      LogCall(kSettingsName, "GetSettings", {{"status", EFI_SUCCESS}, {"size", *Size}});
      return EFI_SUCCESS;
    } catch (const std::exception &e) {
      LogCall(kSettingsName, "GetSettings", {{"status", EFI_DEVICE_ERROR}, {"fault", e.what()}});
      return EFI_DEVICE_ERROR;
    }
  }

  static EFI_STATUS EFIAPI SetSettings(VOID *Buffer, UINT32 Size) {
    try {
      CriticalSettingsFake &self = Self();
      if (Buffer == nullptr && Size != 0) {
        LogCall(kSettingsName, "SetSettings", {{"status", EFI_INVALID_PARAMETER}});
        return EFI_INVALID_PARAMETER;
      }
      if (self.setFailure_) {
        LogCall(kSettingsName, "SetSettings", {{"status", *self.setFailure_}, {"size", Size}});
        return *self.setFailure_;
      }
      auto entries = DecodeCriticalSettings(static_cast<const uint8_t *>(Buffer), Size);
      if (!entries) {
        // Not the layout of the critical settings: nothing is written.
        LogCall(kSettingsName, "SetSettings", {{"status", EFI_INVALID_PARAMETER}, {"size", Size}});
        return EFI_INVALID_PARAMETER;
      }
      EFI_STATUS status = EFI_SUCCESS;
      EFI_RUNTIME_SERVICES *rt = self.boot_->RuntimeServices();
      // There is no rollback: after a failed write the loop goes on with the remaining variables.
      for (CriticalEntry &e : *entries) {
        auto existing = self.boot_->GetVariable(e.name, gPlatformSetupVariableGuid);
        // Variables that already hold the wanted bytes are skipped, so restoring unchanged
        // settings makes no SetVariable call.
        if (e.data && existing && existing->data == *e.data) {
          continue;
        }
        if (!e.data && !existing) {
          continue;
        }
        // Existing attributes are reused because UEFI rejects a write whose attributes differ from
        // the stored variable's; the defaults apply only when the variable is being created.
        uint32_t attributes = existing
                                  ? existing->attributes
                                  : EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS |
                                        EFI_VARIABLE_RUNTIME_ACCESS;
        std::u16string name = e.name;
        // An entry without data passes size 0, which in UEFI deletes the variable.
        EFI_STATUS s =
            rt->SetVariable(name.data(), &gPlatformSetupVariableGuid, attributes,
                            e.data ? e.data->size() : 0, e.data ? e.data->data() : nullptr);
        // Only the first error is kept for the return value; later ones do not replace it.
        if (EFI_ERROR(s) && status == EFI_SUCCESS) {
          status = s;
        }
      }
      LogCall(kSettingsName, "SetSettings", {{"status", status}, {"size", Size}});
      return status;
    } catch (const std::exception &e) {
      LogCall(kSettingsName, "SetSettings", {{"status", EFI_DEVICE_ERROR}, {"fault", e.what()}});
      return EFI_DEVICE_ERROR;
    }
  }

  Boot *boot_ = nullptr;
  bool zeroSize_ = false;
  std::optional<EFI_STATUS> getFailure_;
  std::optional<EFI_STATUS> setFailure_;
  CRITICAL_SETTINGS_PROTOCOL protocol_{GetSettings, SetSettings};
};

} // namespace

EMU_REGISTER_COMPONENT(kSettingsName, CriticalSettingsFake);

} // namespace emu::fakes::guard
