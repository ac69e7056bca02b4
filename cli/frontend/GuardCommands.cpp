// fwemu tamper and fwemu protection: the critical settings changed as an attacker outside the
// firmware would, and the settings-guard store's state as the firmware will find it.
#include "cli/frontend/Cli.h"
#include "emulator/Boot.h"
#include "emulator/core/VariableStore.h"
#include "emulator/fakes/settings_guard_store/SettingsGuardStoreState.h"
#include "emulator/services/JsonValues.h"

#include <CLI/CLI.hpp>
#include <openssl/crypto.h>

#include <cstdio>
#include <iostream>

namespace fwemu {

namespace {

namespace guard = emu::fakes::guard;

// Two subcommands work on a state directory: one overwrites bytes of a critical setting, the other
// reports what the settings-guard store holds. Both open the directory through ExistingState and
// keep the returned lock until they return, so loading, comparing and saving see one consistent
// state. Tamper changes the variable store and leaves the guard store's own file alone, so a later
// Protection run can show the settings differing from the saved copy. AddGuardCommands binds the
// options and returns the hooks that start either command after parsing.
struct TamperArgs {
  // Offset and hex stay text so that empty can mean "not given": offset 0, and a flip of the
  // existing byte.
  std::string state, variable = "QX_SecurityOptions", offset, hex;
};

// Narrows each UTF-16 unit to one char, which is exact only for ASCII names.
std::string Utf8(const std::u16string &s) {
  return std::string(s.begin(), s.end());
}

// The state directory, which must exist, under its lock for as long as the command runs.
State ExistingState(const std::string &given, hoststate::StateAccess access) {
  // Only a directory named by the user is checked here; an empty argument goes straight to
  // OpenState.
  if (!given.empty() && !std::filesystem::is_directory(given)) {
    throw UsageError("state directory " + given + " does not exist");
  }
  return OpenState(given, access);
}

std::string Hex(const uint8_t *bytes, std::size_t n) {
  std::string out;
  // Room for a separating space, two digits and the terminator: bytes 0a ff give "0a ff".
  char buf[4];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%s%02x", i ? " " : "", bytes[i]);
    out += buf;
  }
  return out;
}

int Tamper(const TamperArgs &a) {
  State locked = ExistingState(a.state, hoststate::StateAccess::Write);
  const std::filesystem::path &dir = locked.dir;
  std::u16string name(a.variable.begin(), a.variable.end());
  bool critical = false;
  std::string known;
  // The loop runs on after a match because it also builds the full list of names for the error
  // text.
  for (const std::u16string &n : guard::CriticalVariables()) {
    critical = critical || n == name;
    known += (known.empty() ? "" : ", ") + Utf8(n);
  }
  if (!critical) {
    throw UsageError("\"" + a.variable + "\" is not a critical setting (one of " + known + ")");
  }
  std::size_t offset = 0;
  if (!a.offset.empty()) {
    try {
      // The text is wrapped as a JSON string because Number takes a JSON value; its
      // invalid_argument becomes a usage error.
      offset =
          static_cast<std::size_t>(emu::scenario::Number(nlohmann::json(a.offset), "--offset"));
    } catch (const std::invalid_argument &) {
      throw UsageError("--offset: not a number: " + a.offset);
    }
  }
  std::optional<std::vector<uint8_t>> bytes;
  if (!a.hex.empty()) {
    bytes = emu::FromHex(a.hex);
    if (!bytes || bytes->empty()) {
      throw UsageError("--hex: not hex bytes: " + a.hex);
    }
  }

  emu::VariableStore store;
  store.Load(dir);
  const emu::StoredVariable *found = store.Find(gPlatformSetupVariableGuid, name);
  if (found == nullptr) {
    throw UsageError("\"" + a.variable + "\" does not exist in " + dir.string());
  }
  // Works on a copy of the whole record, so whatever it holds besides the data is put back as
  // loaded.
  emu::StoredVariable changed = *found;
  std::vector<uint8_t> write = bytes ? *bytes : std::vector<uint8_t>{};
  if (!bytes) {
    // One byte, flipped in its lowest bit: the smallest change a check must still see.
    if (offset >= changed.data.size()) {
      throw UsageError("--offset " + std::to_string(offset) + " is past the end of \"" +
                       a.variable + "\" (" + std::to_string(changed.data.size()) + " bytes)");
    }
    write = {static_cast<uint8_t>(changed.data[offset] ^ 0x01)};
  }
  // Testing the offset first keeps the subtraction from wrapping. With 8 bytes of data and offset
  // 6, two bytes fit and three are refused, so the variable never changes size.
  if (offset > changed.data.size() || write.size() > changed.data.size() - offset) {
    throw UsageError(std::to_string(write.size()) + " bytes at offset " + std::to_string(offset) +
                     " do not fit in \"" + a.variable + "\" (" +
                     std::to_string(changed.data.size()) + " bytes)");
  }
  // Saved before the copy overwrites these bytes, for the old -> new line printed once Save has
  // returned.
  std::vector<uint8_t> before(changed.data.begin() + offset,
                              changed.data.begin() + offset + write.size());
  std::copy(write.begin(), write.end(), changed.data.begin() + offset);
  store.Put(gPlatformSetupVariableGuid, name, std::move(changed));
  store.Save(dir);
  std::cout << a.variable << " offset " << offset << ": " << Hex(before.data(), before.size())
            << " -> " << Hex(write.data(), write.size()) << "\n";
  return 0;
}

int Protection(const std::string &state) {
  State locked = ExistingState(state, hoststate::StateAccess::Read);
  const std::filesystem::path &dir = locked.dir;
  std::filesystem::path file = dir / "components" / (std::string(guard::kStoreName) + ".json");
  guard::StoreState s;
  // Without a store file the default-constructed state is reported, and that is not an error.
  if (std::filesystem::exists(file)) {
    try {
      s = guard::ReadStoreState(emu::ReadJsonFile(file));
    } catch (const std::invalid_argument &e) {
      throw emu::StateError(file.string() + ": " + e.what());
    }
  }
  auto yes = [](bool v) { return v ? "yes" : "no"; };
  std::cout << "requested        " << yes(s.requested) << "\n"
            << "active           " << yes(s.active) << "\n"
            << "baseline-valid   " << yes(s.baselineValid) << "\n";
  if (!s.savedCopy) {
    std::cout << "saved copy       none\n";
    return 0;
  }
  bool digestMatches = false;
  if (s.savedDigest) {
    auto computed = guard::Sha256(*s.savedCopy);
    // CRYPTO_memcmp returns 0 for equal bytes.
    digestMatches = CRYPTO_memcmp(computed.data(), s.savedDigest->data(), computed.size()) == 0;
  }
  std::cout << "saved copy       " << s.savedCopy->size() << " bytes, "
            << (!s.savedDigest  ? "no digest"
                : digestMatches ? "matches its digest"
                                : "does not match its digest")
            << "\n";

  emu::VariableStore store;
  store.Load(dir);
  std::vector<guard::CriticalEntry> current;
  for (const std::u16string &n : guard::CriticalVariables()) {
    const emu::StoredVariable *v = store.Find(gPlatformSetupVariableGuid, n);
    // A missing variable still gets an entry, without data, so the list keeps every name in
    // CriticalVariables order for the encoding.
    current.push_back({n, v ? std::optional(v->data) : std::nullopt});
  }
  std::vector<uint8_t> now = guard::EncodeCriticalSettings(current);
  // Sizes are compared first because the byte comparison reads now.size() bytes from both buffers.
  bool same = now.size() == s.savedCopy->size() &&
              CRYPTO_memcmp(now.data(), s.savedCopy->data(), now.size()) == 0;
  std::cout << "current settings " << (same ? "equal the saved copy" : "differ from the saved copy")
            << "\n";
  // A mismatch is only printed; the exit code stays 0.
  return 0;
}

} // namespace

std::vector<CommandHook> AddGuardCommands(CLI::App &app) {
  // Parsing fills these fields after this function has returned, so the hook shares ownership to
  // keep them alive.
  auto tamperArgs = std::make_shared<TamperArgs>();
  CLI::App *tamper = app.add_subcommand(
      "tamper", "Change the critical settings in the state directory as an attacker outside the "
                "firmware would (by default one byte of QX_SecurityOptions)");
  tamper->add_option("--state", tamperArgs->state,
                     "State directory (default: the per-user notebook)");
  tamper->add_option("--variable", tamperArgs->variable,
                     "Critical setting to change: QX_SecurityOptions (default), QX_BootOptions, "
                     "QX_DeviceOptions");
  tamper->add_option("--offset", tamperArgs->offset,
                     "Byte offset in the variable (decimal or 0x-hex; default 0)");
  tamper->add_option("--hex", tamperArgs->hex,
                     "Bytes to write at the offset (default: the byte there with its lowest bit "
                     "flipped)");

  auto state = std::make_shared<std::string>();
  CLI::App *protection = app.add_subcommand(
      "protection", "Print the settings-guard store's flags and whether the saved copy matches "
                    "its digest");
  protection->add_option("--state", *state, "State directory (default: the per-user notebook)");

  return {{tamper, [tamperArgs] { return Tamper(*tamperArgs); }},
          {protection, [state] { return Protection(*state); }}};
}

} // namespace fwemu
