// Scenario action "events set": stores the integrity service's facts for the next boot through
// `fwemu events set`, as a user would.
//   {"action": "events set", "facts": {"GbeRegionMismatch": true, "IsControllerHealthy": false}}
#include "tests/scenarios/ScenarioRunner.h"

#include <stdexcept>

namespace {

void EventsSet(const nlohmann::json &step, emu::scenarios::RunContext &ctx) {
  if (!step.contains("facts") || !step.at("facts").is_object() || step.at("facts").empty()) {
    throw std::runtime_error("events set: \"facts\" must be an object of fact: true/false");
  }
  std::vector<std::string> args = {"events", "set"};
  for (auto it = step.at("facts").begin(); it != step.at("facts").end(); ++it) {
    if (!it.value().is_boolean()) {
      throw std::runtime_error("events set: fact " + it.key() + " must be true or false");
    }
    args.push_back(it.key() + "=" + (it.value().get<bool>() ? "true" : "false"));
  }
  std::string out, err;
  if (int code = emu::scenarios::RunFwemu(args, ctx, &out, &err); code != 0) {
    throw std::runtime_error("fwemu events set exited " + std::to_string(code) + ": " + err);
  }
}

} // namespace

SCENARIO_ACTION("events set", EventsSet);
