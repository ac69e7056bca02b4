// Reading numbers, flags and sections of scenario and state JSON.  Header-only and free of the
// emulator core, so that the 32-bit PEI side can read the same keys.
#pragma once

#include "emulator/common/HostText.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace emu::scenario {

// A wrongly typed or valued key of a component's persistent state (components/<name>.json) rather
// than of the scenario: fwemu reports it as bad input under the state file's name.
struct StateValueError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

// The persistent states of the running boot (the emulator core registers each one it loads), so
// that a bad value is reported as the state's rather than the scenario's.
inline std::vector<const nlohmann::json *> &StateRoots() {
  static std::vector<const nlohmann::json *> roots;
  return roots;
}

inline bool Within(const nlohmann::json &tree, const nlohmann::json *value) {
  if (&tree == value) {
    return true;
  }
  if (tree.is_structured()) {
    for (const auto &child : tree) {
      if (Within(child, value)) {
        return true;
      }
    }
  }
  return false;
}

// Throws the error of a bad value: a StateValueError when it belongs to a persistent state, an
// invalid_argument (a scenario error) otherwise.
[[noreturn]] inline void Bad(const nlohmann::json &value, const std::string &message) {
  for (const nlohmann::json *root : StateRoots()) {
    if (Within(*root, &value)) {
      throw StateValueError(message);
    }
  }
  throw std::invalid_argument(message);
}

// A scenario or state value that names a number: a JSON number, a boolean (0/1) or a string in
// decimal or with a 0x prefix (never octal).  Throws std::invalid_argument for anything else.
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
    if (auto v = hosttext::ParseNumber(value.get<std::string>())) {
      return *v;
    }
  }
  Bad(value, what + ": not a number: " + value.dump());
}

inline bool Flag(const nlohmann::json &value, const std::string &what) {
  if (value.is_boolean()) {
    return value.get<bool>();
  }
  return Number(value, what) != 0;
}

// The object under `key` of an object, or an empty object when there is none; a value under
// `key` that is not an object is an error naming the key.
inline const nlohmann::json &Section(const nlohmann::json &object, const std::string &key) {
  static const nlohmann::json empty = nlohmann::json::object();
  if (!object.is_object()) {
    return empty;
  }
  auto it = object.find(key);
  if (it == object.end()) {
    return empty;
  }
  if (!it->is_object()) {
    Bad(*it, key + ": must be an object, not " + it->dump());
  }
  return *it;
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
