// Component "setup-registry": the platform's question registry (gSetupCallbackRegistryProtocolGuid)
// that setup drivers register their question handlers in.
//
// RegisterHandler(QuestionId, Handler) appends to the question's list (NULL handler:
// EFI_INVALID_PARAMETER).  GetNextHandler(QuestionId, &Handler) walks the list with one cursor
// per question: each call hands out the next handler, with EFI_VOLUME_FULL while more follow and
// EFI_SUCCESS with the last one, after which the cursor is back at the start; a question without
// handlers gives EFI_NOT_FOUND and a NULL handler.  Member 1 is never called.
//
// Scenario "setup-registry": {"install": "early" | "late" | "absent"} (default early).  No
// persistent state: handlers are code addresses of the boot.  Events: "call" {member:
// "RegisterHandler", question, position} and {member: "GetNextHandler", question, index, status}.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/SetupCallbackRegistry.h>

#include <map>
#include <vector>

namespace emu::fakes {

namespace {

constexpr char kName[] = "setup-registry";

class SetupRegistryFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gSetupCallbackRegistryProtocolGuid, "gSetupCallbackRegistryProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    protocol_.RegisterHandler = RegisterHandler;
    FillUnexpected<kName, 1>(protocol_.Reserved1);
    protocol_.GetNextHandler = GetNextHandler;
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gSetupCallbackRegistryProtocolGuid, &protocol_);
  }

private:
  struct Question {
    std::vector<SETUP_CALLBACK_HANDLER> handlers;
    std::size_t cursor = 0;
  };

  static SetupRegistryFake &Self() {
    return *static_cast<SetupRegistryFake *>(Boot::Current().FindComponent(kName));
  }

  static EFI_STATUS EFIAPI RegisterHandler(UINTN questionId, SETUP_CALLBACK_HANDLER handler) {
    if (handler == nullptr) {
      LogCall(kName, "RegisterHandler",
              {{"question", questionId}, {"status", "invalid-parameter"}});
      return EFI_INVALID_PARAMETER;
    }
    Question &q = Self().questions_[questionId];
    q.handlers.push_back(handler);
    LogCall(kName, "RegisterHandler",
            {{"question", questionId}, {"position", q.handlers.size() - 1}});
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI GetNextHandler(UINTN questionId, SETUP_CALLBACK_HANDLER *handler) {
    if (handler == nullptr) {
      return EFI_INVALID_PARAMETER;
    }
    auto &questions = Self().questions_;
    auto it = questions.find(questionId);
    if (it == questions.end() || it->second.handlers.empty()) {
      *handler = nullptr;
      LogCall(kName, "GetNextHandler", {{"question", questionId}, {"status", "not-found"}});
      return EFI_NOT_FOUND;
    }
    Question &q = it->second;
    std::size_t index = q.cursor;
    *handler = q.handlers[index];
    bool more = index + 1 < q.handlers.size();
    q.cursor = more ? index + 1 : 0;
    LogCall(
        kName, "GetNextHandler",
        {{"question", questionId}, {"index", index}, {"status", more ? "volume-full" : "success"}});
    return more ? EFI_VOLUME_FULL : EFI_SUCCESS;
  }

  std::map<UINTN, Question> questions_;
  SETUP_CALLBACK_REGISTRY_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT("setup-registry", SetupRegistryFake);

} // namespace emu::fakes
