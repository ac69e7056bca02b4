// The variable store: every variable of one machine, keyed by vendor GUID and name, with the
// UEFI rules of SetVariable.  The non-volatile part is the state directory's variables.json.
#pragma once

#include <Uefi/Base.h>

#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace emu {

struct StoredVariable {
  uint32_t attributes = 0;
  std::vector<uint8_t> data;
};

struct VariableKey {
  EFI_GUID guid;
  std::u16string name;
  bool operator<(const VariableKey &o) const {
    int c = std::memcmp(&guid, &o.guid, sizeof guid);
    if (c != 0)
      return c < 0;
    return name < o.name;
  }
};

// Thrown for a state file that cannot be read or parsed.
struct StateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class VariableStore {
public:
  // Capacity of the emulated NV store and of one variable.
  static constexpr uint64_t kStorageSize = 128 * 1024;
  static constexpr uint64_t kMaxVariableSize = 32 * 1024;

  const StoredVariable *Find(const EFI_GUID &guid, const std::u16string &name) const;
  // The UEFI rules: returns EFI_SUCCESS, EFI_INVALID_PARAMETER, EFI_NOT_FOUND (delete of a
  // missing variable) or EFI_OUT_OF_RESOURCES.  `deleted` tells whether the call deleted.
  EFI_STATUS Set(const EFI_GUID &guid, const std::u16string &name, uint32_t attributes,
                 const void *data, std::size_t size, bool *deleted = nullptr);
  // Sets without the rules (tests, seeding, scenarios).
  void Put(const EFI_GUID &guid, const std::u16string &name, StoredVariable v);
  bool Erase(const EFI_GUID &guid, const std::u16string &name);
  const std::map<VariableKey, StoredVariable> &All() const { return vars_; }
  uint64_t UsedBytes(bool nonVolatile) const;

  // variables.json of a state directory (non-volatile variables only).  A missing file is an
  // empty store; a malformed one throws StateError.
  void Load(const std::filesystem::path &stateDir);
  void Save(const std::filesystem::path &stateDir) const;
  void DropVolatile();

private:
  std::map<VariableKey, StoredVariable> vars_;
};

// Writes a file through a temporary file and a rename, so readers see the old or the new file.
// A file that already holds exactly this content is left as it is.
void WriteFileAtomic(const std::filesystem::path &path, const std::string &content);
nlohmann::json ReadJsonFile(const std::filesystem::path &path); // throws StateError
// Creates a state directory with the sample notebook (setup variables, factory data).
void SeedSampleNotebook(const std::filesystem::path &stateDir);

} // namespace emu
