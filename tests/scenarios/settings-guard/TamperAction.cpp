// The "tamper" action of the scenario runner: fwemu tamper on the scenario's state directory,
// the critical settings changed as an attacker outside the firmware would.
//
//   {"action": "tamper"}                                     byte 0 of QX_SecurityOptions
//   {"action": "tamper", "variable": "QX_BootOptions", "offset": 2, "hex": "00"}
//   "exit": the exit code expected (default 0)
#include "tests/scenarios/ScenarioRunner.h"

#include <stdexcept>

namespace {

std::string Text(const nlohmann::json &v) {
  return v.is_string() ? v.get<std::string>() : v.dump();
}

void Tamper(const nlohmann::json &step, emu::scenarios::RunContext &ctx) {
  std::vector<std::string> args = {"tamper"};
  for (const char *key : {"variable", "offset", "hex"}) {
    if (step.contains(key)) {
      args.push_back(std::string("--") + key);
      args.push_back(Text(step.at(key)));
    }
  }
  for (auto it = step.begin(); it != step.end(); ++it) {
    if (it.key() != "action" && it.key() != "variable" && it.key() != "offset" &&
        it.key() != "hex" && it.key() != "exit") {
      throw std::runtime_error("tamper: unknown key \"" + it.key() + "\"");
    }
  }
  std::string out, err;
  int code = emu::scenarios::RunFwemu(args, ctx, &out, &err);
  int want = step.value("exit", 0);
  if (code != want) {
    throw std::runtime_error("fwemu tamper exited " + std::to_string(code) + " (expected " +
                             std::to_string(want) + "): " + err);
  }
}

SCENARIO_ACTION("tamper", Tamper);

} // namespace
