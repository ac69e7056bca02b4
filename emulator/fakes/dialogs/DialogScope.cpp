// Component "dialog-scope": brackets the dialogs of the modules.  It keeps the stack of owners
// entered; every call is a "call" event {member, owner, depth}, and a LeaveScope that does not
// match the innermost EnterScope is marked "unbalanced".
// Scenario "dialog-scope": {"install": "early" | "late" | "absent"}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/DialogScope.h>

#include <vector>

namespace emu::fakes {

namespace {

constexpr char kName[] = "dialog-scope";

class DialogScopeFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gDialogScopeProtocolGuid, &protocol_);
  }

private:
  static DialogScopeFake &Self() {
    return *static_cast<DialogScopeFake *>(Boot::Current().FindComponent(kName));
  }
  static std::string Owner(const EFI_GUID *owner) {
    return owner != nullptr ? GuidToString(*owner) : std::string("null");
  }

  static EFI_STATUS EFIAPI EnterScope(EFI_GUID *Owner) {
    DialogScopeFake &self = Self();
    self.stack_.push_back(Owner != nullptr ? *Owner : EFI_GUID{});
    LogCall(kName, "EnterScope",
            {{"owner", DialogScopeFake::Owner(Owner)}, {"depth", self.stack_.size()}});
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI LeaveScope(EFI_GUID *Owner) {
    DialogScopeFake &self = Self();
    nlohmann::json fields = {{"owner", DialogScopeFake::Owner(Owner)}};
    EFI_GUID given = Owner != nullptr ? *Owner : EFI_GUID{};
    if (self.stack_.empty() || !(self.stack_.back() == given)) {
      fields["unbalanced"] = true;
    } else {
      self.stack_.pop_back();
    }
    fields["depth"] = self.stack_.size();
    LogCall(kName, "LeaveScope", fields);
    return EFI_SUCCESS;
  }

  std::vector<EFI_GUID> stack_;
  DIALOG_SCOPE_PROTOCOL protocol_{&EnterScope, &LeaveScope};
};

} // namespace

EMU_REGISTER_COMPONENT("dialog-scope", DialogScopeFake);

} // namespace emu::fakes
