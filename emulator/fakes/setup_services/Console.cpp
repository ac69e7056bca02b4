// Component "console-output": the platform's text console.  At the core-services phase it
// installs EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL on a new handle and makes it the system table's
// console output (ConsoleOutHandle, ConOut), where the graphics output fake joins it.
//
// Every clear is a "console" event {op: "clear"}; every text written is {op: "output", text};
// a mode or attribute change {op: "set-mode" | "set-attribute", ...}.  One text mode, 80 x 25.
// Scenario "console-output": {"install": "early" | "absent"}.  No persistent state.
#include "emulator/fakes/Unexpected.h"
#include "emulator/fakes/dialogs/DialogAnswers.h"
#include "emulator/services/ScenarioValues.h"

#include <Uefi/Protocol/SimpleTextOut.h>

namespace emu::fakes {

namespace {

constexpr char kName[] = "console-output";

void Log(nlohmann::json fields) {
  AddCaller(Boot::Current(), fields);
  Boot::Current().Log().Add("console", std::move(fields));
}

class ConsoleOutputFake : public Component {
public:
  ConsoleOutputFake() {
    protocol_.Reset = &Reset;
    protocol_.OutputString = &OutputString;
    protocol_.TestString = &TestString;
    protocol_.QueryMode = &QueryMode;
    protocol_.SetMode = &SetMode;
    protocol_.SetAttribute = &SetAttribute;
    protocol_.ClearScreen = &ClearScreen;
    protocol_.SetCursorPosition = &SetCursorPosition;
    protocol_.EnableCursor = &EnableCursor;
    protocol_.Mode = &mode_;
    mode_.MaxMode = 1;
    mode_.Attribute = 0x07;
    mode_.CursorVisible = TRUE;
  }
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gEfiSimpleTextOutProtocolGuid, "gEfiSimpleTextOutProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (scenario::InstallPresence(section, scenario::Presence::Early, kName) ==
        scenario::Presence::Absent) {
      return;
    }
    // The console exists before any other component or module looks for it.
    boot.OnPhase(Phase::CoreServices, [this](Boot &b) {
      EFI_HANDLE handle = b.InstallProtocol(gEfiSimpleTextOutProtocolGuid, &protocol_);
      b.SystemTable()->ConsoleOutHandle = handle;
      b.SystemTable()->ConOut = &protocol_;
    });
  }

private:
  static ConsoleOutputFake &Self() {
    return *static_cast<ConsoleOutputFake *>(Boot::Current().FindComponent(kName));
  }

  static EFI_STATUS EFIAPI Reset(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *, BOOLEAN) {
    Self().mode_.CursorColumn = 0;
    Self().mode_.CursorRow = 0;
    Log({{"op", "reset"}});
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI OutputString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *, CHAR16 *String) {
    if (String == nullptr) {
      return EFI_INVALID_PARAMETER;
    }
    Log({{"op", "output"}, {"text", Text(String)}});
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI TestString(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *, CHAR16 *String) {
    return String == nullptr ? EFI_INVALID_PARAMETER : EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI QueryMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *, UINTN ModeNumber,
                                     UINTN *Columns, UINTN *Rows) {
    if (Columns == nullptr || Rows == nullptr) {
      return EFI_INVALID_PARAMETER;
    }
    if (ModeNumber != 0) {
      return EFI_UNSUPPORTED;
    }
    *Columns = 80;
    *Rows = 25;
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI SetMode(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *, UINTN ModeNumber) {
    Log({{"op", "set-mode"}, {"mode", ModeNumber}});
    return ModeNumber == 0 ? EFI_SUCCESS : EFI_UNSUPPORTED;
  }
  static EFI_STATUS EFIAPI SetAttribute(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *, UINTN Attribute) {
    if (Attribute > 0x7F) {
      return EFI_UNSUPPORTED;
    }
    Self().mode_.Attribute = static_cast<INT32>(Attribute);
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI ClearScreen(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *) {
    Self().mode_.CursorColumn = 0;
    Self().mode_.CursorRow = 0;
    Log({{"op", "clear"}});
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI SetCursorPosition(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *, UINTN Column,
                                             UINTN Row) {
    if (Column >= 80 || Row >= 25) {
      return EFI_UNSUPPORTED;
    }
    Self().mode_.CursorColumn = static_cast<INT32>(Column);
    Self().mode_.CursorRow = static_cast<INT32>(Row);
    return EFI_SUCCESS;
  }
  static EFI_STATUS EFIAPI EnableCursor(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *, BOOLEAN Visible) {
    Self().mode_.CursorVisible = Visible;
    return EFI_SUCCESS;
  }

  EFI_SIMPLE_TEXT_OUTPUT_MODE mode_{};
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT("console-output", ConsoleOutputFake);

} // namespace emu::fakes
