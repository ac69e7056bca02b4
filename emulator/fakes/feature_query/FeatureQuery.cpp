// Component "feature-query": the platform's feature gating.
//
// Scenario "feature-query": {"install": "early" | "late" | "absent", "features": {"2": true}}.
// "features" falls back to the persistent state of the component; a feature not listed is off,
// except feature 2 (settings protection), which this notebook has unless told otherwise.
// Every query is a "call" event {member: "IsFeatureEnabled", feature, result}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/FeatureQuery.h>

#include <map>

namespace emu::fakes {

namespace {

class FeatureQueryFake : public Component {
public:
  const char *Name() const override { return "feature-query"; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gFeatureQueryProtocolGuid, "gFeatureQueryProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), "feature-query");
    features_[FEATURE_ID_SETTINGS_PROTECTION] = true;
    if (const nlohmann::json *list =
            scenario::Lookup(section, boot.PersistentState("feature-query"), "features")) {
      if (!list->is_object()) {
        throw std::invalid_argument("feature-query.features: an object of id: on/off");
      }
      for (auto it = list->begin(); it != list->end(); ++it) {
        uint64_t id = scenario::Number(nlohmann::json(it.key()), "feature-query.features id");
        features_[static_cast<uint32_t>(id)] =
            scenario::Flag(it.value(), "feature-query.features value");
      }
    }
    scenario::InstallAt(
        boot, scenario::InstallPresence(section, scenario::Presence::Early, "feature-query"),
        gFeatureQueryProtocolGuid, &protocol_);
  }

private:
  static BOOLEAN EFIAPI IsFeatureEnabled(UINT32 featureId, UINTN, UINTN) {
    auto *self = static_cast<FeatureQueryFake *>(Boot::Current().FindComponent("feature-query"));
    auto it = self->features_.find(featureId);
    bool on = it != self->features_.end() && it->second;
    LogCall("feature-query", "IsFeatureEnabled", {{"feature", featureId}, {"result", on}});
    return on ? TRUE : FALSE;
  }

  std::map<uint32_t, bool> features_;
  FEATURE_QUERY_PROTOCOL protocol_{IsFeatureEnabled};
};

} // namespace

EMU_REGISTER_COMPONENT("feature-query", FeatureQueryFake);

} // namespace emu::fakes
