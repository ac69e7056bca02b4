// fwemu policies: the four integrity policies of a notebook, each with its requested value (kept
// by the policy SMM handler), its effective value (kept by the integrity service) and whether a
// confirmed change of it waits in "QX_GlenvaultPolicyChange" to be applied at the next boot.
// Read only: nothing in the state directory changes.
#include "cli/frontend/Cli.h"
#include "emulator/Boot.h"
#include "emulator/core/VariableStore.h"

#include <Platform/PlatformGuids.h>

#include <cstdio>

namespace fwemu {

namespace {

// Record-byte order of "QX_GlenvaultPolicyChange", the order the confirmation lists them in.
struct PolicyRow {
  const char *name;    // as the components store it
  const char *setting; // the setup question that requests it
};
constexpr PolicyRow kRows[] = {
    {"SecureBiosUpdate", "Lock BIOS Version"},
    {"AggressiveMode", "Verify Boot Block on every boot"},
    {"ManualRecovery", "BIOS Data Recovery Policy"},
    {"RuntimeBootBlockScan", "Dynamic Runtime Scanning of Boot Block"},
};

// The component's persistent state, or an empty object when it never ran on this notebook.
nlohmann::json ComponentState(const std::filesystem::path &dir, const char *component) {
  auto file = dir / "components" / (std::string(component) + ".json");
  if (!std::filesystem::exists(file)) {
    return nlohmann::json::object();
  }
  nlohmann::json j = emu::ReadJsonFile(file);
  if (!j.is_object()) {
    throw emu::StateError(file.string() + ": not an object");
  }
  return j;
}

std::string ValueText(const nlohmann::json &section, const char *policy) {
  if (!section.is_object() || !section.contains(policy)) {
    return "-";
  }
  const nlohmann::json &v = section.at(policy);
  if (!v.is_number_unsigned() && !v.is_number_integer()) {
    throw emu::StateError(std::string("policy ") + policy + " is not a number: " + v.dump());
  }
  return std::to_string(v.get<long long>());
}

} // namespace

int RunPolicies(const std::string &state) {
  // Read under the directory's shared lock: a boot that writes it is waited for.
  State locked = OpenState(state, hoststate::StateAccess::Read);
  const std::filesystem::path &dir = locked.dir;
  const nlohmann::json smm = ComponentState(dir, "glenvault-policy-smm");
  const nlohmann::json service = ComponentState(dir, "glenvault-service");
  const nlohmann::json requested = smm.value("requested", nlohmann::json::object());
  const nlohmann::json effective = service.value("policies", nlohmann::json::object());

  emu::VariableStore vars;
  vars.Load(dir);
  const emu::StoredVariable *record =
      vars.Find(gPlatformSetupVariableGuid, u"QX_GlenvaultPolicyChange");

  std::printf("%-22s %-40s %-9s %-9s %s\n", "Policy", "Setup question", "Requested", "Effective",
              "Confirmed");
  bool unknown = false;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    // A short record reads as if its missing bytes were 0, as the driver reads it.
    const bool confirmed = record != nullptr && i < record->data.size() && record->data[i] != 0;
    const std::string want = ValueText(requested, kRows[i].name);
    const std::string have = ValueText(effective, kRows[i].name);
    unknown = unknown || want == "-" || have == "-";
    std::printf("%-22s %-40s %-9s %-9s %s\n", kRows[i].name, kRows[i].setting, want.c_str(),
                have.c_str(), confirmed ? "yes" : "-");
  }
  if (record == nullptr) {
    std::printf("No confirmed change is pending.\n");
  } else {
    std::printf("Pending \"QX_GlenvaultPolicyChange\": %s (applied at the next boot whose update "
                "gate is open)\n",
                emu::ToHex(record->data.data(), record->data.size()).c_str());
  }
  if (unknown) {
    std::printf("(\"-\": nothing stored yet; the values appear after the first boot.)\n");
  }
  return 0;
}

} // namespace fwemu
