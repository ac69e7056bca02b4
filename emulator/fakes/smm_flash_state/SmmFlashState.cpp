// Component "smm-flash-state": the SMM handler behind gSmmFlashStateGuid, which receives
// FLASH_STATE_SMM_REQUEST (an 8-byte Status the sender presets to EFI_NOT_FOUND) when the
// flash-state driver finds the unit unprovisioned.  EFI_SUCCESS tells the driver to power the
// machine off at End of DXE.
//
// Scenario "smm-flash-state": {"answer": "success" | "silent" | <status>}, falling back to the
// state's "answer", default "silent": "success" writes EFI_SUCCESS into the payload, a status
// writes that status, "silent" leaves the payload as it came (the handler does not answer, so a
// blank machine without factory data still boots).  The fake reads its state, never changes it.
// Every message is a call event {member: "FlashStateRequest", preset, answer}; a payload shorter
// than 8 bytes is refused with EFI_BAD_BUFFER_SIZE and left alone.
#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"
#include "emulator/services/Smm.h"

#include <Platform/SmmMessages.h>

#include <cstring>

namespace emu::fakes {

namespace {

constexpr char kName[] = "smm-flash-state";

class SmmFlashStateFake : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gSmmFlashStateGuid, "gSmmFlashStateGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (const nlohmann::json *v =
            scenario::Lookup(section, boot.PersistentState(kName), "answer")) {
      if (*v == "silent") {
        answer_.reset();
      } else {
        answer_ = scenario::Status(*v, "smm-flash-state.answer");
      }
    }
    smm::RegisterHandler(boot, gSmmFlashStateGuid,
                         [this](std::span<uint8_t> payload) { return Request(payload); });
  }

private:
  EFI_STATUS Request(std::span<uint8_t> payload) {
    if (payload.size() < sizeof(FLASH_STATE_SMM_REQUEST)) {
      LogCall(kName, "FlashStateRequest", {{"status", "bad-buffer-size"}});
      return EFI_BAD_BUFFER_SIZE;
    }
    uint64_t preset = 0;
    std::memcpy(&preset, payload.data(), sizeof(preset));
    nlohmann::json fields = {{"preset", preset}};
    if (answer_) {
      uint64_t status = *answer_;
      std::memcpy(payload.data(), &status, sizeof(status));
      fields["answer"] = status;
    } else {
      fields["answer"] = "silent";
    }
    LogCall(kName, "FlashStateRequest", std::move(fields));
    return EFI_SUCCESS;
  }

  std::optional<EFI_STATUS> answer_;
};

} // namespace

EMU_REGISTER_COMPONENT(kName, SmmFlashStateFake);

} // namespace emu::fakes
