// Boots with SettingsGuardDxe and every component of the platform on one state directory, the
// critical settings given as NV variables, and helpers to read what the boots left behind.
#pragma once

#include "tests/emulator/BootFixture.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/GlenvaultPolicyStore.h>
#include <Uefi/Hii/Hii.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace guard::test {

inline constexpr char kModuleGuid[] = "9AF6BED6-4C56-35D4-AC8D-D78EF854A840";
inline constexpr char kSetupGuid[] = "FB3B9ECE-4ABA-4933-B49D-B4D67D892351";
inline constexpr char kSmmGuardGuid[] = "06330DD9-3E90-42C6-B443-6209CE7EE528";

// The texts of the dialogs, as the English strings give them.
inline const std::vector<std::string> kAutomaticLines = {
    "QX Glenvault detected an unauthorized change to Critical BIOS Settings.",
    "These settings were restored automatically and there is no further action required.",
    "The repeated occurrence of this problem indicates a security problem that should not be "
    "ignored.",
    "Please see the QX Glenvault whitepaper\u00A0for more information.", ""};
inline const std::vector<std::string> kErrorLines = {
    "Error occurred in changing Glenvault BIOS Settings Protection configuration.",
    "Glenvault BIOS Settings Protection is disabled.", " "};

struct Flags {
  bool requested, active, baselineValid;
  bool operator==(const Flags &) const = default;
};
inline std::ostream &operator<<(std::ostream &os, const Flags &f) {
  return os << (f.requested ? 'T' : 'F') << '/' << (f.active ? 'T' : 'F') << '/'
            << (f.baselineValid ? 'T' : 'F');
}

// A policy store standing in for the policy-change driver: Access(Type 4) reads the requested
// manual-recovery policy.
struct PolicyStoreDouble {
  static inline UINT8 manualRecovery = 0;
  static inline int calls = 0;
  static EFI_STATUS EFIAPI Access(UINT8 *Value, UINT32 Type, VOID *Reserved) {
    ++calls;
    if (Value == nullptr || Type > GLENVAULT_POLICY_MAX_TYPE || Reserved == nullptr ||
        *static_cast<UINT32 *>(Reserved) != 2) {
      return EFI_INVALID_PARAMETER;
    }
    if (Type == 4) {
      *Value = manualRecovery;
    }
    return EFI_SUCCESS;
  }
  static inline GLENVAULT_POLICY_STORE_PROTOCOL protocol{Access};
};

class GuardTest : public emu::test::BootFixture {
public:
  GuardTest() {
    PolicyStoreDouble::manualRecovery = 0;
    PolicyStoreDouble::calls = 0;
  }

  // The critical settings the tests start from.
  static nlohmann::json SettingsVariables() {
    return nlohmann::json::array({
        {{"name", "QX_SecurityOptions"}, {"data", "0800000000000000000000000000000a"}},
        {{"name", "QX_BootOptions"}, {"data", "010000000101"}},
        {{"name", "QX_DeviceOptions"}, {"data", "0000000100"}},
    });
  }

  // One whole boot with the scenario; `adjust` runs once the services are built (hooks,
  // extra protocols).  The answers are queued first.
  emu::Transcript RunBoot(nlohmann::json scenario = nlohmann::json::object(),
                          std::vector<std::string> answerList = {},
                          std::function<void(emu::Boot &)> adjust = {}) {
    for (auto &a : answerList) {
      answers->Push(a);
    }
    emu::BootOptions o = Options({"SettingsGuardDxe"}, AllComponents());
    o.scenario = std::move(scenario);
    o.onEvent = onEvent;
    emu::Boot &b = StartBoot(std::move(o));
    if (withPolicyStore) {
      b.OnPhase(emu::Phase::EarlyComponents, [](emu::Boot &bb) {
        bb.InstallProtocol(gGlenvaultPolicyStoreProtocolGuid, &PolicyStoreDouble::protocol);
      });
    }
    if (adjust) {
      adjust(b);
    }
    emu::Transcript t = FinishBoot();
    last = t;
    return t;
  }

  // Protection fully on (T/T/T) with a saved copy of the current settings, the way a user gets
  // there: requested, then activated at one boot and the copy taken at the next.
  void ProtectionOn() {
    nlohmann::json s = {{"variables", SettingsVariables()},
                        {"settings-guard-store", {{"requested", true}}}};
    RunBoot(s);
    RunBoot();
    ASSERT_EQ(StoreFlags(), (Flags{true, true, true}));
  }

  nlohmann::json StoreState() {
    std::ifstream in(stateDir / "components" / "settings-guard-store.json");
    return in ? nlohmann::json::parse(in) : nlohmann::json();
  }
  Flags StoreFlags() {
    nlohmann::json s = StoreState();
    return {s.value("requested", false), s.value("active", false),
            s.value("baseline-valid", false)};
  }

  // The NV variables of the state directory.
  std::optional<nlohmann::json> Variable(const std::string &name) {
    std::ifstream in(stateDir / "variables.json");
    if (!in) {
      return std::nullopt;
    }
    nlohmann::json all = nlohmann::json::parse(in);
    for (auto &v : all["variables"]) {
      if (v["name"] == name) {
        return v;
      }
    }
    return std::nullopt;
  }

  static std::vector<nlohmann::json> Events(const emu::Transcript &t, const std::string &kind) {
    std::vector<nlohmann::json> out;
    for (auto &e : t.Of(kind)) {
      out.push_back(e.fields);
    }
    return out;
  }
  static std::vector<nlohmann::json> Calls(const emu::Transcript &t, const std::string &component,
                                           const std::string &member = "") {
    std::vector<nlohmann::json> out;
    for (auto &e : t.Of("call")) {
      if (e.fields.value("component", "") == component &&
          (member.empty() || e.fields.value("member", "") == member)) {
        out.push_back(e.fields);
      }
    }
    return out;
  }
  // The popups and notices shown (dialog events that carry a title).
  static std::vector<nlohmann::json> Dialogs(const emu::Transcript &t) {
    return Events(t, "dialog");
  }
  static std::vector<nlohmann::json> PcdWrites(const emu::Transcript &t) {
    return Events(t, "pcd");
  }
  static bool HasPcdWrite(const emu::Transcript &t, uint64_t token) {
    for (auto &p : PcdWrites(t)) {
      if (p.value("token", uint64_t{0}) == token && p.value("value", false) == true) {
        return true;
      }
    }
    return false;
  }

  bool withPolicyStore = false;
  std::function<void(const emu::TranscriptEvent &)> onEvent;
  emu::Transcript last;
};

} // namespace guard::test
