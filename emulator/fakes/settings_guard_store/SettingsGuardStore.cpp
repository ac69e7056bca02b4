// Component "settings-guard-store": SETTINGS_GUARD_STORE_PROTOCOL, the three protection flags,
// the saved copy of the critical settings and its SHA-256 digest, all kept across resets in
// components/settings-guard-store.json.  Scenario keys and state: README.md beside this file.
#include "emulator/fakes/Unexpected.h"
#include "emulator/fakes/settings_guard_store/SettingsGuardStoreState.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/SettingsGuardStore.h>

#include <openssl/evp.h>

#include <cstring>
#include <map>

namespace emu::fakes::guard {

// Keeps a saved copy of settings, its digest and three flags in memory, mirrors them to the boot's
// persistent JSON and serves them to firmware through a protocol table. Attach loads the JSON,
// applies the scenario's overrides, saves the result and only then installs the protocol. From
// then on the calls run through Guarded, which handles scripted failures and exceptions, and end
// in Finish, which logs them. Calls that change state_ must call Save, or the change is lost at
// the next reset. Hashing throws on failure, so a wrong digest is never stored in place of an
// error.
std::array<uint8_t, 32> Sha256(const std::vector<uint8_t> &bytes) {
  std::array<uint8_t, 32> out{};
  unsigned int len = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), out.data(), &len, EVP_sha256(), nullptr) != 1 ||
      len != out.size()) {
    throw std::runtime_error("SHA-256 failed");
  }
  return out;
}

namespace {

// A missing key reads as false, but a value of another type throws, so a damaged state file is not
// mistaken for cleared flags.
bool FlagField(const nlohmann::json &state, const char *key) {
  if (!state.contains(key)) {
    return false;
  }
  if (!state.at(key).is_boolean()) {
    throw std::invalid_argument(std::string(kStoreName) + "." + key + ": expected true or false");
  }
  return state.at(key).get<bool>();
}

// Only a missing key gives an empty result. A value that is not a string and a string that FromHex
// refuses both throw.
std::optional<std::vector<uint8_t>> HexField(const nlohmann::json &state, const char *key) {
  if (!state.contains(key)) {
    return std::nullopt;
  }
  const nlohmann::json &v = state.at(key);
  std::optional<std::vector<uint8_t>> bytes;
  if (v.is_string()) {
    bytes = FromHex(v.get<std::string>());
  }
  if (!bytes) {
    throw std::invalid_argument(std::string(kStoreName) + "." + key + ": expected hex bytes");
  }
  return bytes;
}

} // namespace

// Turns the persisted JSON into a StoreState. Copy and digest are read independently and not
// checked against each other, so a mismatch between them survives a reset and stays visible to
// firmware.
StoreState ReadStoreState(const nlohmann::json &state) {
  StoreState s;
  // Null means nothing has been persisted yet, and the default-constructed state is used.
  if (state.is_null()) {
    return s;
  }
  if (!state.is_object()) {
    throw std::invalid_argument(std::string(kStoreName) + ": expected an object");
  }
  s.requested = FlagField(state, "requested");
  s.active = FlagField(state, "active");
  s.baselineValid = FlagField(state, "baseline-valid");
  s.savedCopy = HexField(state, "saved-copy");
  if (auto digest = HexField(state, "saved-digest")) {
    // The length is checked first because the copy below always takes 32 bytes.
    if (digest->size() != 32) {
      throw std::invalid_argument(std::string(kStoreName) + ".saved-digest: expected 32 bytes");
    }
    s.savedDigest.emplace();
    std::memcpy(s.savedDigest->data(), digest->data(), 32);
  }
  return s;
}

// The object is rebuilt from scratch, so a copy or digest that is not set leaves no stale key
// behind and reads back as absent.
void WriteStoreState(const StoreState &s, nlohmann::json &state) {
  state = nlohmann::json::object();
  state["requested"] = s.requested;
  state["active"] = s.active;
  state["baseline-valid"] = s.baselineValid;
  if (s.savedCopy) {
    state["saved-copy"] = ToHex(s.savedCopy->data(), s.savedCopy->size());
  }
  if (s.savedDigest) {
    state["saved-digest"] = ToHex(s.savedDigest->data(), s.savedDigest->size());
  }
}

namespace {

class SettingsGuardStoreFake : public Component {
public:
  const char *Name() const override { return kStoreName; }

  void Attach(Boot &boot) override {
    boot_ = &boot;
    RegisterGuidName(gSettingsGuardStoreProtocolGuid, "gSettingsGuardStoreProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kStoreName);
    // The persisted state must be loaded before the scenario is applied, because the scenario
    // overrides single fields and the corruption below needs the copy from an earlier boot.
    state_ = ReadStoreState(boot.PersistentState(kStoreName));
    // Scenario flags are a starting state, kept like any change the firmware makes.
    for (auto [key, flag] :
         {std::pair{"requested", &state_.requested}, std::pair{"active", &state_.active},
          std::pair{"baseline-valid", &state_.baselineValid}}) {
      if (section.contains(key)) {
        *flag = scenario::Flag(section.at(key), std::string(kStoreName) + "." + key);
      }
    }
    // XOR with 0xFF changes the first byte whatever its value, for example 0x5A to 0xA5.
    // savedDigest is deliberately not recomputed, and Save below persists the altered copy.
    if (section.contains("corrupt-saved-copy") &&
        scenario::Flag(section.at("corrupt-saved-copy"),
                       "settings-guard-store.corrupt-saved-copy")) {
      // A saved copy changed behind the store's back: its digest no longer matches it.
      if (!state_.savedCopy || state_.savedCopy->empty()) {
        // An empty copy is refused like a missing one, since it has no first byte to flip.
        throw std::invalid_argument("settings-guard-store.corrupt-saved-copy: no saved copy");
      }
      (*state_.savedCopy)[0] ^= 0xFF;
    }
    // The two size overrides change only what the read calls report; the stored copy and digest
    // keep their real lengths.
    if (section.contains("saved-copy-size")) {
      reportedCopySize_ = static_cast<uint32_t>(
          scenario::Number(section.at("saved-copy-size"), "settings-guard-store.saved-copy-size"));
    }
    if (section.contains("saved-digest-size")) {
      reportedDigestSize_ = static_cast<uint32_t>(scenario::Number(
          section.at("saved-digest-size"), "settings-guard-store.saved-digest-size"));
    }
    if (section.contains("fail")) {
      const nlohmann::json &fail = section.at("fail");
      if (!fail.is_object()) {
        throw std::invalid_argument("settings-guard-store.fail: expected an object");
      }
      // Keys must match the member names passed to Guarded, such as "SetActive". A key that
      // matches none is accepted here and has no effect.
      for (auto it = fail.begin(); it != fail.end(); ++it) {
        failures_[it.key()] = scenario::Status(it.value(), "settings-guard-store.fail." + it.key());
      }
    }
    Save();
    scenario::InstallAt(boot,
                        scenario::InstallPresence(section, scenario::Presence::Early, kStoreName),
                        gSettingsGuardStoreProtocolGuid, &protocol_);
  }

private:
  static SettingsGuardStoreFake &Self() {
    return *static_cast<SettingsGuardStoreFake *>(Boot::Current().FindComponent(kStoreName));
  }

  void Save() { WriteStoreState(state_, boot_->PersistentState(kStoreName)); }

  // A member's scripted failure, if any.
  std::optional<EFI_STATUS> Failure(const char *member) const {
    auto it = failures_.find(member);
    if (it == failures_.end()) {
      return std::nullopt;
    }
    return it->second;
  }

  // Logs the call and hands the status back, so that a body can end with a single return. The
  // default for fields is JSON null, which is turned into an object before the status is added.
  static EFI_STATUS Finish(const char *member, EFI_STATUS status, nlohmann::json fields = {}) {
    if (!fields.is_object()) {
      fields = nlohmann::json::object();
    }
    fields["status"] = status;
    LogCall(kStoreName, member, std::move(fields));
    return status;
  }

  // Runs a member body; an emulator fault inside becomes EFI_DEVICE_ERROR instead of unwinding
  // through firmware frames.
  template <typename Body>
  static EFI_STATUS Guarded(const char *member, Body body) {
    try {
      SettingsGuardStoreFake &self = Self();
      // A scripted failure is answered before the body runs, so it takes precedence over argument
      // checks and leaves outputs and stored state untouched.
      if (auto failure = self.Failure(member)) {
        return Finish(member, *failure, {{"scripted", true}});
      }
      return body(self);
    } catch (const std::exception &e) {
      return Finish(member, EFI_DEVICE_ERROR, {{"fault", e.what()}});
    }
  }

  // *Size is the capacity on entry and the copy's length on return. For a 40-byte copy, a call
  // with *Size 16 gets EFI_BUFFER_TOO_SMALL and *Size 40, and no bytes are copied; a second call
  // with 40 succeeds.
  static EFI_STATUS EFIAPI ReadSavedCopy(VOID *Buffer, UINT32 *Size) {
    return Guarded("ReadSavedCopy", [&](SettingsGuardStoreFake &self) {
      // A null Buffer is accepted when *Size is 0, so a caller can ask for the length first. Size
      // is tested before it is dereferenced.
      if (Size == nullptr || (Buffer == nullptr && *Size != 0)) {
        return Finish("ReadSavedCopy", EFI_INVALID_PARAMETER);
      }
      if (!self.state_.savedCopy) {
        return Finish("ReadSavedCopy", EFI_NOT_FOUND);
      }
      const std::vector<uint8_t> &copy = *self.state_.savedCopy;
      // Kept aside because *Size is overwritten below while the log still reports the capacity.
      uint32_t capacity = *Size;
      // This path skips the too-small answer. With a 40-byte copy, a capacity of 16 and a scripted
      // size of 100, 16 bytes are copied and the call succeeds with *Size 100.
      if (self.reportedCopySize_) {
        // A faulty store: fills what fits and reports the size it was told to.
        std::memcpy(Buffer, copy.data(), std::min<std::size_t>(copy.size(), capacity));
        *Size = *self.reportedCopySize_;
        return Finish("ReadSavedCopy", EFI_SUCCESS, {{"capacity", capacity}, {"size", *Size}});
      }
      if (copy.size() > capacity) {
        *Size = static_cast<UINT32>(copy.size());
        return Finish("ReadSavedCopy", EFI_BUFFER_TOO_SMALL,
                      {{"capacity", capacity}, {"size", copy.size()}});
      }
      std::memcpy(Buffer, copy.data(), copy.size());
      *Size = static_cast<UINT32>(copy.size());
      return Finish("ReadSavedCopy", EFI_SUCCESS, {{"capacity", capacity}, {"size", *Size}});
    });
  }

  // Replaces copy and digest together, so after a successful write the digest always belongs to
  // the stored copy. *Size is only read.
  static EFI_STATUS EFIAPI WriteSavedCopy(VOID *Buffer, UINT32 *Size) {
    return Guarded("WriteSavedCopy", [&](SettingsGuardStoreFake &self) {
      if (Size == nullptr || (Buffer == nullptr && *Size != 0)) {
        return Finish("WriteSavedCopy", EFI_INVALID_PARAMETER);
      }
      const auto *bytes = static_cast<const uint8_t *>(Buffer);
      std::vector<uint8_t> copy(bytes, bytes + *Size);
      // The digest is computed before the move empties copy. If hashing throws, the earlier copy
      // and digest both remain.
      self.state_.savedDigest = Sha256(copy);
      self.state_.savedCopy = std::move(copy);
      self.Save();
      return Finish("WriteSavedCopy", EFI_SUCCESS,
                    {{"size", *Size}, {"digest", ToHex(self.state_.savedDigest->data(), 32)}});
    });
  }

  static EFI_STATUS EFIAPI ReadSavedDigest(VOID *Buffer, UINT32 *Size) {
    return Guarded("ReadSavedDigest", [&](SettingsGuardStoreFake &self) {
      // Unlike ReadSavedCopy, a null Buffer is refused even when *Size is 0; the needed size is
      // obtained by passing a real buffer that is too small.
      if (Size == nullptr || Buffer == nullptr) {
        return Finish("ReadSavedDigest", EFI_INVALID_PARAMETER);
      }
      if (!self.state_.savedDigest) {
        return Finish("ReadSavedDigest", EFI_NOT_FOUND);
      }
      if (*Size < SETTINGS_GUARD_DIGEST_SIZE) {
        *Size = SETTINGS_GUARD_DIGEST_SIZE;
        return Finish("ReadSavedDigest", EFI_BUFFER_TOO_SMALL);
      }
      // The full stored digest is copied even when a scripted size is set; the override affects
      // *Size alone.
      std::memcpy(Buffer, self.state_.savedDigest->data(), SETTINGS_GUARD_DIGEST_SIZE);
      *Size = self.reportedDigestSize_.value_or(SETTINGS_GUARD_DIGEST_SIZE);
      return Finish("ReadSavedDigest", EFI_SUCCESS,
                    {{"size", *Size}, {"digest", ToHex(self.state_.savedDigest->data(), 32)}});
    });
  }

  // The flag is chosen at compile time by a pointer to a StoreState field, so one body serves the
  // three getters.
  template <bool StoreState::*Flag>
  static EFI_STATUS GetFlag(const char *member, BOOLEAN *Value) {
    return Guarded(member, [&](SettingsGuardStoreFake &self) {
      if (Value == nullptr) {
        return Finish(member, EFI_INVALID_PARAMETER);
      }
      *Value = self.state_.*Flag ? TRUE : FALSE;
      return Finish(member, EFI_SUCCESS, {{"value", self.state_.*Flag}});
    });
  }

  // Shared by the six set and clear calls. It changes one flag and leaves the other two, the copy
  // and the digest alone; it saves even if the value was already the same.
  template <bool StoreState::*Flag>
  static EFI_STATUS ChangeFlag(const char *member, bool value) {
    return Guarded(member, [&](SettingsGuardStoreFake &self) {
      self.state_.*Flag = value;
      self.Save();
      return Finish(member, EFI_SUCCESS);
    });
  }

  // The string given here and in the wrappers below is both the logged name and the key looked up
  // in failures_, so renaming it also changes which scenario entries apply.
  static EFI_STATUS EFIAPI GetRequested(BOOLEAN *V) {
    return GetFlag<&StoreState::requested>("GetRequested", V);
  }
  static EFI_STATUS EFIAPI SetRequested() {
    return ChangeFlag<&StoreState::requested>("SetRequested", true);
  }
  static EFI_STATUS EFIAPI ClearRequested() {
    return ChangeFlag<&StoreState::requested>("ClearRequested", false);
  }
  static EFI_STATUS EFIAPI GetActive(BOOLEAN *V) {
    return GetFlag<&StoreState::active>("GetActive", V);
  }
  static EFI_STATUS EFIAPI SetActive() {
    return ChangeFlag<&StoreState::active>("SetActive", true);
  }
  static EFI_STATUS EFIAPI ClearActive() {
    return ChangeFlag<&StoreState::active>("ClearActive", false);
  }
  static EFI_STATUS EFIAPI GetBaselineValid(BOOLEAN *V) {
    return GetFlag<&StoreState::baselineValid>("GetBaselineValid", V);
  }
  static EFI_STATUS EFIAPI SetBaselineValid() {
    return ChangeFlag<&StoreState::baselineValid>("SetBaselineValid", true);
  }
  static EFI_STATUS EFIAPI ClearBaselineValid() {
    return ChangeFlag<&StoreState::baselineValid>("ClearBaselineValid", false);
  }

  Boot *boot_ = nullptr;
  // Working copy that answers the reads; the persistent JSON is read only in Attach and afterwards
  // just overwritten by Save.
  StoreState state_;
  // Empty means that the real length is reported.
  std::optional<uint32_t> reportedCopySize_;
  std::optional<uint32_t> reportedDigestSize_;
  std::map<std::string, EFI_STATUS> failures_;
  // Initialised by position, so the order must follow the protocol struct. Several members share a
  // signature, for example SetActive and ClearActive, and the compiler would not notice if they
  // were swapped.
  SETTINGS_GUARD_STORE_PROTOCOL protocol_{ReadSavedCopy,    WriteSavedCopy,   ReadSavedDigest,
                                          GetRequested,     SetRequested,     ClearRequested,
                                          GetActive,        SetActive,        ClearActive,
                                          GetBaselineValid, SetBaselineValid, ClearBaselineValid};
};

} // namespace

EMU_REGISTER_COMPONENT(kStoreName, SettingsGuardStoreFake);

} // namespace emu::fakes::guard
