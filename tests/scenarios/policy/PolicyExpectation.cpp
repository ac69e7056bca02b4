// The "policies" expectation of the policy scenarios: one row per boot with the four requested
// and effective values in record order (SecureBiosUpdate, AggressiveMode, ManualRecovery,
// RuntimeBootBlockScan), the "QX_GlenvaultPolicyChange" record and whether
// PcdPolicyChangeApplied was set at that boot:
//
//   "policies": {"requested": [0, 0, 1, 0], "effective": [0, 0, 0, 0], "record": "00000100",
//                "pcd": false}
//
// "requested" entries may be null for a policy never requested; "record" null for none.  Keys
// left out are not compared.
#include "tests/scenarios/ScenarioRunner.h"

#include "emulator/core/VariableStore.h"

#include <Platform/PlatformGuids.h>

namespace emu::scenarios {
namespace {

constexpr const char *kRecordOrder[] = {"SecureBiosUpdate", "AggressiveMode", "ManualRecovery",
                                        "RuntimeBootBlockScan"};

nlohmann::json Row(const std::filesystem::path &stateDir, const char *component,
                   const char *section) {
  nlohmann::json values = nlohmann::json::array();
  auto file = stateDir / "components" / (std::string(component) + ".json");
  nlohmann::json state = std::filesystem::exists(file) ? ReadJsonFile(file) : nlohmann::json();
  const nlohmann::json &s =
      state.is_object() && state.contains(section) ? state[section] : nlohmann::json::object();
  for (const char *policy : kRecordOrder) {
    values.push_back(s.contains(policy) ? s[policy] : nlohmann::json());
  }
  return values;
}

std::vector<std::string> ExpectPolicies(const nlohmann::json &want, const BootOutcome &boot) {
  if (!want.is_object()) {
    return {"\"policies\" must be an object"};
  }
  nlohmann::json have = {{"requested", Row(boot.stateDir, "glenvault-policy-smm", "requested")},
                         {"effective", Row(boot.stateDir, "glenvault-service", "policies")}};
  VariableStore vars;
  vars.Load(boot.stateDir);
  const StoredVariable *record = vars.Find(gPlatformSetupVariableGuid, u"QX_GlenvaultPolicyChange");
  have["record"] = record == nullptr
                       ? nlohmann::json()
                       : nlohmann::json(ToHex(record->data.data(), record->data.size()));
  bool pcd = false;
  for (const TranscriptEvent &e : boot.log.Of("pcd")) {
    pcd = pcd || (e.fields.value("name", "") == "PcdPolicyChangeApplied" &&
                  e.fields.value("value", nlohmann::json()) == true);
  }
  have["pcd"] = pcd;
  std::vector<std::string> out;
  for (auto it = want.begin(); it != want.end(); ++it) {
    if (!have.contains(it.key())) {
      out.push_back("\"policies\" has no \"" + it.key() + "\"");
    } else if (have[it.key()] != it.value()) {
      out.push_back("policies " + it.key() + " is " + have[it.key()].dump() + ", wanted " +
                    it.value().dump());
    }
  }
  return out;
}

SCENARIO_EXPECTATION("policies", ExpectPolicies);

} // namespace
} // namespace emu::scenarios
