// The persistent state of the settings-guard store and the critical settings, shared by the
// fakes and by the fwemu commands that inspect or tamper with them.  Host code.
#pragma once

#include "emulator/Boot.h"

#include <Platform/PlatformGuids.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace emu::fakes::guard {

inline constexpr char kStoreName[] = "settings-guard-store";
inline constexpr char kSettingsName[] = "critical-settings";

// The NV setup variables (gPlatformSetupVariableGuid) whose bytes are the critical settings, in
// the order they are laid out.
inline const std::vector<std::u16string> &CriticalVariables() {
  static const std::vector<std::u16string> names = {u"QX_SecurityOptions", u"QX_BootOptions",
                                                    u"QX_DeviceOptions"};
  return names;
}

// What components/settings-guard-store.json holds.
struct StoreState {
  bool requested = false;
  bool active = false;
  bool baselineValid = false;
  std::optional<std::vector<uint8_t>> savedCopy;      // absent until the first write
  std::optional<std::array<uint8_t, 32>> savedDigest; // SHA-256 of the copy as written
};

// Reads the state object (missing fields are defaults); throws std::invalid_argument with the
// field named when a field is malformed.
StoreState ReadStoreState(const nlohmann::json &state);
void WriteStoreState(const StoreState &s, nlohmann::json &state);

std::array<uint8_t, 32> Sha256(const std::vector<uint8_t> &bytes);

// The critical-settings layout: for each variable of CriticalVariables(), in order, a UINT32
// little-endian data size (0xFFFFFFFF when the variable does not exist) and then its bytes.
inline constexpr uint32_t kAbsentVariable = 0xFFFFFFFFu;
struct CriticalEntry {
  std::u16string name;
  std::optional<std::vector<uint8_t>> data; // nullopt: absent
};
std::vector<uint8_t> EncodeCriticalSettings(const std::vector<CriticalEntry> &entries);
// nullopt when the bytes are not exactly one entry per critical variable.
std::optional<std::vector<CriticalEntry>> DecodeCriticalSettings(const uint8_t *data,
                                                                 std::size_t size);

} // namespace emu::fakes::guard
