// Component "setup-defaults": the platform's setup-defaults service (gSetupDefaultsProtocolGuid).
//
// Each member takes a request {Count 1, parameter {Kind 4, Data}}; any other shape is
// EFI_INVALID_PARAMETER and changes nothing.  The service works on the non-volatile variables
// behind the buffer varstores of the setup formsets in the HII database (gPlatformSetupVariableGuid
// only: factory data is not a setting), so the effect shows at the next boot:
//   member 0, apply factory defaults: every question of every formset that has a standard default
//     (an explicit default, a default option, a check box's default flag) gets it in its
//     variable; questions without a default keep their value;
//   member 1, apply custom defaults: the saved custom defaults are written back into their
//     variables (EFI_NOT_FOUND when none were saved);
//   member 2, save custom defaults: the "<varstore>_CUSTOM_BS" copies the setup driver wrote this
//     boot are kept in the persistent state as the custom defaults;
//   member 3, restore security defaults: as member 0 for the questions of the Security formset
//     (D6E5D4DD-1537-4680-B804-676FB7E36DB5).  Data is the administrator password or NULL; only
//     whether it was given is recorded, never its text.
// Variables that do not exist or are volatile are left alone.  Every call is a "call" event
// {member, status, variables: [names written]}.
//
// Scenario "setup-defaults": {"install": "early" | "late" | "absent",
//                             "status": {"<member name>": <status>}} (a status set for a member
// makes it fail with that status without doing anything).  Persistent state: {"custom": [{name,
// guid, data}]}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/hii/HiiComponent.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/SetupDefaults.h>
#include <Uefi/Hii/Ifr.h>

#include <cstring>
#include <map>
#include <set>

namespace emu::fakes {

namespace {

constexpr char kName[] = "setup-defaults";
constexpr char kCustomSuffix[] = "_CUSTOM_BS";
const EFI_GUID kSecurityFormset = {
    0xD6E5D4DD, 0x1537, 0x4680, {0xB8, 0x04, 0x67, 0x6F, 0xB7, 0xE3, 0x6D, 0xB5}};
const char *const kMembers[] = {"ApplyFactoryDefaults", "ApplyCustomDefaults", "SaveCustomDefaults",
                                "RestoreSecurityDefaults"};

std::u16string Wide(const std::string &s) {
  return std::u16string(s.begin(), s.end());
}

// The standard default of a question, or nullopt when it has none (its value stays).
std::optional<uint64_t> StandardDefault(const hii::ifr::Statement &q) {
  for (const hii::ifr::Default &d : q.Defaults) {
    if (d.DefaultId == EFI_HII_DEFAULT_CLASS_STANDARD) {
      return d.Value;
    }
  }
  for (const hii::ifr::Option &o : q.Options) {
    if (o.Flags & EFI_IFR_OPTION_DEFAULT) {
      return o.Value;
    }
  }
  if (q.OpCode == EFI_IFR_CHECKBOX_OP) {
    return (q.Flags & EFI_IFR_CHECKBOX_DEFAULT) ? 1 : 0;
  }
  return std::nullopt;
}

class SetupDefaultsFake : public Component {
public:
  SetupDefaultsFake() {
    protocol_.ApplyFactoryDefaults = &ApplyFactory;
    protocol_.ApplyCustomDefaults = &ApplyCustom;
    protocol_.SaveCustomDefaults = &SaveCustom;
    protocol_.RestoreSecurityDefaults = &RestoreSecurity;
  }
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gSetupDefaultsProtocolGuid, "gSetupDefaultsProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("status")) {
      const nlohmann::json &statuses = section.at("status");
      if (!statuses.is_object()) {
        throw std::invalid_argument("setup-defaults.status: want {member: status}");
      }
      for (auto &[member, value] : statuses.items()) {
        int index = -1;
        for (int i = 0; i < 4; ++i) {
          if (member == kMembers[i]) {
            index = i;
          }
        }
        if (index < 0) {
          throw std::invalid_argument("setup-defaults.status: no member " + member);
        }
        failure_[index] = scenario::Status(value, "setup-defaults.status." + member);
      }
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gSetupDefaultsProtocolGuid, &protocol_);
  }

private:
  static SetupDefaultsFake &Self() {
    return *static_cast<SetupDefaultsFake *>(Boot::Current().FindComponent(kName));
  }

  // The request's Data when its shape is right.
  static std::optional<VOID *> RequestData(SETUP_DEFAULTS_REQUEST *Request) {
    if (Request == nullptr) {
      return std::nullopt;
    }
    SETUP_DEFAULTS_REQUEST r;
    std::memcpy(&r, Request, sizeof r);
    if (r.Count != SETUP_DEFAULTS_REQUEST_COUNT || r.Parameter == nullptr) {
      return std::nullopt;
    }
    SETUP_DEFAULTS_PARAMETER p;
    std::memcpy(&p, r.Parameter, sizeof p);
    if (p.Kind != SETUP_DEFAULTS_PARAMETER_KIND) {
      return std::nullopt;
    }
    return p.Data;
  }

  // Writes the standard defaults of the questions of the setup formsets (only `formset` when
  // given) into their non-volatile variables; returns the names written.
  static std::vector<std::string> WriteDefaults(const EFI_GUID *formset) {
    Boot &boot = Boot::Current();
    hii::HiiService &hii = hii::HiiService::Current();
    std::map<std::pair<std::string, std::string>, Boot::Variable> changed; // (guid, name)
    for (const auto &list : hii.Db().Lists()) {
      for (const hii::ifr::FormSet &fs : hii.FormSetsOf(*list)) {
        if (formset != nullptr && !(fs.Guid == *formset)) {
          continue;
        }
        for (const hii::ifr::Form &form : fs.Forms) {
          for (const hii::ifr::Statement &q : form.Statements) {
            const hii::ifr::Varstore *vs = q.IsQuestion ? fs.FindVarstore(q.VarStoreId) : nullptr;
            if (vs == nullptr || q.Width == 0 || q.Width > 8 ||
                !(vs->Guid == gPlatformSetupVariableGuid)) {
              continue;
            }
            std::optional<uint64_t> value = StandardDefault(q);
            if (!value) {
              continue;
            }
            auto key = std::make_pair(GuidToString(vs->Guid), vs->Name);
            if (!changed.count(key)) {
              auto v = boot.GetVariable(Wide(vs->Name), vs->Guid);
              if (!v || (v->attributes & EFI_VARIABLE_NON_VOLATILE) == 0) {
                continue;
              }
              changed[key] = *v;
            }
            Boot::Variable &v = changed[key];
            if (size_t{q.VarOffset} + q.Width <= v.data.size()) {
              std::memcpy(v.data.data() + q.VarOffset, &*value, q.Width);
            }
          }
        }
      }
    }
    std::vector<std::string> written;
    for (auto &[key, v] : changed) {
      auto guid = GuidFromString(key.first);
      auto old = boot.GetVariable(Wide(key.second), *guid);
      if (old && old->data != v.data) {
        boot.PutVariable(Wide(key.second), *guid, v);
        written.push_back(key.second);
      }
    }
    return written;
  }

  static EFI_STATUS Finish(int member, EFI_STATUS status, nlohmann::json fields = {}) {
    if (!fields.is_object()) {
      fields = nlohmann::json::object();
    }
    fields["status"] = status == EFI_SUCCESS             ? "ok"
                       : status == EFI_INVALID_PARAMETER ? "invalid-parameter"
                       : status == EFI_NOT_FOUND         ? "not-found"
                                                         : "failed";
    LogCall(kName, kMembers[member], std::move(fields));
    return status;
  }

  // The common checks: the request's shape, then a failure the scenario sets.
  static std::optional<EFI_STATUS> Refused(int member, SETUP_DEFAULTS_REQUEST *Request) {
    if (!RequestData(Request)) {
      return Finish(member, EFI_INVALID_PARAMETER);
    }
    if (Self().failure_[member] != EFI_SUCCESS) {
      return Finish(member, Self().failure_[member]);
    }
    return std::nullopt;
  }

  static EFI_STATUS EFIAPI ApplyFactory(SETUP_DEFAULTS_REQUEST *Request) {
    if (auto refused = Refused(0, Request)) {
      return *refused;
    }
    return Finish(0, EFI_SUCCESS, {{"variables", WriteDefaults(nullptr)}});
  }

  static EFI_STATUS EFIAPI RestoreSecurity(SETUP_DEFAULTS_REQUEST *Request) {
    if (auto refused = Refused(3, Request)) {
      return *refused;
    }
    bool password = *RequestData(Request) != nullptr;
    return Finish(3, EFI_SUCCESS,
                  {{"password", password}, {"variables", WriteDefaults(&kSecurityFormset)}});
  }

  static EFI_STATUS EFIAPI SaveCustom(SETUP_DEFAULTS_REQUEST *Request) {
    if (auto refused = Refused(2, Request)) {
      return *refused;
    }
    Boot &boot = Boot::Current();
    hii::HiiService &hii = hii::HiiService::Current();
    nlohmann::json custom = nlohmann::json::array();
    std::set<std::pair<std::string, std::string>> seen;
    std::vector<std::string> names;
    for (const auto &list : hii.Db().Lists()) {
      for (const hii::ifr::FormSet &fs : hii.FormSetsOf(*list)) {
        for (const hii::ifr::Varstore &vs : fs.Varstores) {
          if (!(vs.Guid == gPlatformSetupVariableGuid) ||
              !seen.insert({GuidToString(vs.Guid), vs.Name}).second) {
            continue;
          }
          auto copy = boot.GetVariable(Wide(vs.Name + kCustomSuffix), vs.Guid);
          auto target = boot.GetVariable(Wide(vs.Name), vs.Guid);
          if (!copy || !target || (target->attributes & EFI_VARIABLE_NON_VOLATILE) == 0) {
            continue; // only settings kept in flash have custom defaults
          }
          custom.push_back({{"name", vs.Name},
                            {"guid", GuidToString(vs.Guid)},
                            {"data", ToHex(copy->data.data(), copy->data.size())}});
          names.push_back(vs.Name);
        }
      }
    }
    nlohmann::json &state = boot.PersistentState(kName);
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    state["custom"] = custom;
    return Finish(2, EFI_SUCCESS, {{"variables", names}});
  }

  static EFI_STATUS EFIAPI ApplyCustom(SETUP_DEFAULTS_REQUEST *Request) {
    if (auto refused = Refused(1, Request)) {
      return *refused;
    }
    Boot &boot = Boot::Current();
    const nlohmann::json &state = boot.PersistentState(kName);
    if (!state.is_object() || !state.contains("custom") || !state.at("custom").is_array() ||
        state.at("custom").empty()) {
      return Finish(1, EFI_NOT_FOUND);
    }
    std::vector<std::string> written;
    for (const nlohmann::json &entry : state.at("custom")) {
      if (!entry.is_object() || !entry.contains("name") || !entry.contains("guid") ||
          !entry.contains("data")) {
        continue;
      }
      auto guid = GuidFromString(entry.value("guid", ""));
      auto data = FromHex(entry.value("data", ""));
      std::string name = entry.value("name", "");
      if (!guid || !data) {
        continue;
      }
      auto v = boot.GetVariable(Wide(name), *guid);
      if (!v || (v->attributes & EFI_VARIABLE_NON_VOLATILE) == 0 ||
          v->data.size() != data->size()) {
        continue;
      }
      if (v->data != *data) {
        v->data = *data;
        boot.PutVariable(Wide(name), *guid, *v);
        written.push_back(name);
      }
    }
    return Finish(1, EFI_SUCCESS, {{"variables", written}});
  }

  EFI_STATUS failure_[4] = {EFI_SUCCESS, EFI_SUCCESS, EFI_SUCCESS, EFI_SUCCESS};
  SETUP_DEFAULTS_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT("setup-defaults", SetupDefaultsFake);

} // namespace emu::fakes
