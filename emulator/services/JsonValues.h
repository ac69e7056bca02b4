// Reading numbers, flags and sections of scenario and state JSON.  Header-only and free of the
// emulator core, so that the 32-bit PEI side can read the same keys.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace emu::scenario {

// A scenario or state value that names a number: a JSON number, a boolean (0/1) or a string in
// decimal or with a 0x prefix.  Throws std::invalid_argument for anything else.
inline uint64_t Number(const nlohmann::json &value, const std::string &what) {
  if (value.is_boolean()) {
    return value.get<bool>() ? 1 : 0;
  }
  if (value.is_number_unsigned()) {
    return value.get<uint64_t>();
  }
  if (value.is_number_integer()) {
    int64_t v = value.get<int64_t>();
    if (v >= 0) {
      return static_cast<uint64_t>(v);
    }
  }
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    try {
      std::size_t used = 0;
      uint64_t v = std::stoull(text, &used, 0);
      if (used == text.size() && !text.empty() && text[0] != '-') {
        return v;
      }
    } catch (const std::exception &) {
    }
  }
  throw std::invalid_argument(what + ": not a number: " + value.dump());
}

inline bool Flag(const nlohmann::json &value, const std::string &what) {
  if (value.is_boolean()) {
    return value.get<bool>();
  }
  return Number(value, what) != 0;
}

// The object under `key` of an object, or an empty object.
inline const nlohmann::json &Section(const nlohmann::json &object, const std::string &key) {
  static const nlohmann::json empty = nlohmann::json::object();
  if (!object.is_object()) {
    return empty;
  }
  auto it = object.find(key);
  return it == object.end() ? empty : *it;
}

// The value of a key looked up first in the scenario section, then in the persistent state.
inline const nlohmann::json *Lookup(const nlohmann::json &scenarioSection,
                                    const nlohmann::json &state, const std::string &key) {
  if (scenarioSection.is_object() && scenarioSection.contains(key)) {
    return &scenarioSection.at(key);
  }
  if (state.is_object() && state.contains(key)) {
    return &state.at(key);
  }
  return nullptr;
}

} // namespace emu::scenario
