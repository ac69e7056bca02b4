// Helpers that the services, hardware models and fakes share to read their scenario keys and
// persistent state and to install their protocols at the moment a scenario names.  Header-only.
#pragma once

#include "emulator/Boot.h"
#include "emulator/services/JsonValues.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace emu::scenario {

// When a component's protocol appears in a boot.
enum class Presence { Early, Late, Absent };

// "install": "early" (before module dispatch), "late" (after dispatch) or "absent"; `fallback`
// when the key is missing.
inline Presence InstallPresence(const nlohmann::json &section, Presence fallback,
                                const std::string &what) {
  if (!section.is_object() || !section.contains("install")) {
    return fallback;
  }
  const nlohmann::json &v = section.at("install");
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s == "early") {
      return Presence::Early;
    }
    if (s == "late") {
      return Presence::Late;
    }
    if (s == "absent") {
      return Presence::Absent;
    }
  }
  throw std::invalid_argument(what + ".install: expected \"early\", \"late\" or \"absent\", got " +
                              v.dump());
}

// Installs `interface` under `protocol` at the moment `presence` names.
inline void InstallAt(Boot &boot, Presence presence, const EFI_GUID &protocol, void *interface) {
  if (presence == Presence::Absent) {
    return;
  }
  Phase phase = presence == Presence::Early ? Phase::EarlyComponents : Phase::LateComponents;
  EFI_GUID guid = protocol;
  boot.OnPhase(phase, [guid, interface](Boot &b) { b.InstallProtocol(guid, interface); });
}

// An EFI status given by name in a scenario ("device-error", "not-found", ...) or as a number.
inline EFI_STATUS Status(const nlohmann::json &value, const std::string &what) {
  struct Named {
    const char *name;
    EFI_STATUS status;
  };
  static const Named kNames[] = {
      {"success", EFI_SUCCESS},
      {"load-error", EFI_LOAD_ERROR},
      {"invalid-parameter", EFI_INVALID_PARAMETER},
      {"unsupported", EFI_UNSUPPORTED},
      {"bad-buffer-size", EFI_BAD_BUFFER_SIZE},
      {"buffer-too-small", EFI_BUFFER_TOO_SMALL},
      {"not-ready", EFI_NOT_READY},
      {"device-error", EFI_DEVICE_ERROR},
      {"write-protected", EFI_WRITE_PROTECTED},
      {"out-of-resources", EFI_OUT_OF_RESOURCES},
      {"not-found", EFI_NOT_FOUND},
      {"access-denied", EFI_ACCESS_DENIED},
      {"timeout", EFI_TIMEOUT},
      {"aborted", EFI_ABORTED},
      {"security-violation", EFI_SECURITY_VIOLATION},
  };
  if (value.is_string()) {
    for (const auto &n : kNames) {
      if (value.get<std::string>() == n.name) {
        return n.status;
      }
    }
  }
  return static_cast<EFI_STATUS>(Number(value, what));
}

} // namespace emu::scenario
