// Component "settings-guard-variable-list": the platform's consumer of
// gSettingsGuardVariableListProtocolGuid.  At End of DXE (before SMM ready-to-lock, whose hook
// comes later in the phase) it reads the list and records it as a "variable-list" event {count,
// entries: [{guid, name}]}, or {error} when the list is malformed.  The list and its pieces are
// the publisher's for the life of the firmware, so they are declared permanent allocations of
// the image that installed them.  Scenario "settings-guard-variable-list": false leaves the
// consumer out.  No persistent state.
#include "emulator/Boot.h"

#include <Platform/Protocol/SettingsGuardVariableList.h>

#include <string>

namespace emu::fakes {

namespace {

constexpr char kName[] = "settings-guard-variable-list";
constexpr std::size_t kMaxEntries = 64;
constexpr std::size_t kMaxNameUnits = 512;

std::string Utf8Name(const CHAR16 *name, std::size_t *units) {
  std::string out;
  std::size_t n = 0;
  for (; n < kMaxNameUnits && name[n] != 0; ++n) {
    char16_t c = name[n];
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  *units = n;
  return out;
}

class VariableListConsumer : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gSettingsGuardVariableListProtocolGuid,
                     "gSettingsGuardVariableListProtocolGuid");
    const nlohmann::json &root = boot.Scenario();
    if (root.is_object() && root.contains(kName) && root.at(kName) == false) {
      return;
    }
    boot.OnPhase(Phase::EndOfDxe, [](Boot &b) { Read(b); });
  }

private:
  static void Read(Boot &b) {
    std::vector<EFI_HANDLE> handles = b.HandlesWith(gSettingsGuardVariableListProtocolGuid);
    if (handles.empty()) {
      return;
    }
    auto *list = static_cast<SETTINGS_GUARD_VARIABLE_LIST *>(
        b.LocateProtocol(gSettingsGuardVariableListProtocolGuid));
    nlohmann::json fields = {{"handle", b.HandleId(handles[0])}};
    if (list == nullptr || list->Entries == nullptr || list->Count == 0 ||
        list->Count > kMaxEntries) {
      fields["error"] = "malformed list";
      b.Log().Add("variable-list", std::move(fields));
      return;
    }
    // The settings-guard setup driver is the one publisher of the list.
    const std::string owner = "SettingsGuardSetupDxe";
    b.ExpectPermanent(owner, sizeof(SETTINGS_GUARD_VARIABLE_LIST), "variable list");
    b.ExpectPermanent(owner, list->Count * sizeof(SETTINGS_GUARD_VARIABLE_ENTRY),
                      "variable list entries");
    nlohmann::json entries = nlohmann::json::array();
    for (UINTN i = 0; i < list->Count; ++i) {
      const SETTINGS_GUARD_VARIABLE_ENTRY &e = list->Entries[i];
      if (e.VendorGuid == nullptr || e.Name == nullptr) {
        fields["error"] = "entry " + std::to_string(i) + " incomplete";
        break;
      }
      std::size_t units = 0;
      std::string name = Utf8Name(e.Name, &units);
      entries.push_back({{"guid", GuidToString(*e.VendorGuid)}, {"name", name}});
      b.ExpectPermanent(owner, sizeof(EFI_GUID), "variable list vendor GUID");
      b.ExpectPermanent(owner, (units + 1) * sizeof(CHAR16), "variable list name");
    }
    fields["count"] = list->Count;
    fields["entries"] = entries;
    b.Log().Add("variable-list", std::move(fields));
  }
};

} // namespace

EMU_REGISTER_COMPONENT(kName, VariableListConsumer);

} // namespace emu::fakes
