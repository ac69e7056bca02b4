// Component "popup-dialog": the platform's popup dialog protocol.
//
// Members 3 (ShowPopupEx: popup with an optional check box and a result word), 4 (text input) and
// 10 (ShowPopup: popup with a button selection and an optional time-out) are real; the others
// hold their places and record an unexpected call.  Every dialog shown is a "dialog" event
// {kind, title, lines, buttons, answer, ...}.  Answers come from the answer queue, then the
// terminal:
//   ShowPopup    "button:<label or index>" selects that button (*Selection = its Value);
//                "timeout" closes a popup that has a time-out as its default button would;
//                "key:Enter" or no answer at all takes the default button.
//   ShowPopupEx  the check box is shown as the caller preset the result word (1: checked);
//                "checkbox:off" clears it (the word becomes 0), "checkbox:on", "button:...",
//                "timeout" and no answer leave the word as preset.
//   text input   "text:<s>" or "password:<s>" types s (cut to MaxLength units; a password is
//                recorded as its length only); "key:Esc" cancels (EFI_ABORTED); "timeout" gives
//                EFI_TIMEOUT; no answer types nothing.
// Scenario "popup-dialog": {"install": "early" | "late" | "absent", "status": <status>}; a status
// makes every member fail with it without showing anything.
#include "emulator/fakes/Unexpected.h"
#include "emulator/common/HostText.h"
#include "emulator/fakes/dialogs/DialogAnswers.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/PopupDialog.h>

#include <cstring>

namespace emu::fakes {

namespace {

constexpr char kName[] = "popup-dialog";

nlohmann::json Json(const ShownDialog &d) {
  return {{"kind", d.kind},
          {"title", d.hasTitle ? nlohmann::json(d.title) : nlohmann::json(nullptr)},
          {"lines", d.lines},
          {"buttons", d.buttons}};
}

ShownDialog Collect(const char *kind, CHAR16 *title, POPUP_LINE **lines, POPUP_BUTTON **buttons,
                    std::vector<UINT64> *values, std::vector<size_t> *hints) {
  ShownDialog d;
  d.kind = kind;
  d.hasTitle = title != nullptr;
  d.title = Text(title);
  for (size_t i = 0; lines != nullptr && lines[i] != nullptr; ++i) {
    POPUP_LINE line;
    std::memcpy(&line, lines[i], sizeof line); // the record is packed: read it whole
    d.lines.push_back(Text(line.Text));
    if (line.Kind != POPUP_LINE_KIND_TEXT && hints != nullptr) {
      hints->push_back(i);
    }
  }
  for (size_t i = 0; buttons != nullptr && buttons[i] != nullptr; ++i) {
    d.buttons.push_back(Text(buttons[i]->Label));
    if (values != nullptr) {
      values->push_back(buttons[i]->Value);
    }
  }
  return d;
}

class PopupDialogFake : public Component {
public:
  PopupDialogFake() {
    FillUnexpected<kName, 0>(protocol_.Reserved0);
    FillUnexpected<kName, 5>(protocol_.Reserved5);
    protocol_.TextInput = &TextInput;
    protocol_.ShowPopupEx = &ShowPopupEx;
    protocol_.ShowPopup = &ShowPopup;
  }
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.contains("status")) {
      failure_ = scenario::Status(section.at("status"), "popup-dialog.status");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gPopupDialogProtocolGuid, &protocol_);
  }

private:
  static PopupDialogFake &Self() {
    return *static_cast<PopupDialogFake *>(Boot::Current().FindComponent(kName));
  }

  static EFI_STATUS EFIAPI ShowPopup(CHAR16 *Title, UINTN, POPUP_LINE **Lines,
                                     POPUP_BUTTON **Buttons, UINTN, BOOLEAN, BOOLEAN,
                                     UINT16 DefaultButton, UINTN *Selection, BOOLEAN TimeoutEnabled,
                                     UINT8 TimeoutSeconds, BOOLEAN) {
    Boot &boot = Boot::Current();
    if (Self().failure_ != EFI_SUCCESS) {
      LogCall(kName, "ShowPopup", {{"status", "failed"}});
      return Self().failure_;
    }
    std::vector<UINT64> values;
    std::vector<size_t> hints;
    ShownDialog d = Collect("popup", Title, Lines, Buttons, &values, &hints);
    nlohmann::json event = Json(d);
    event["default"] = DefaultButton;
    event["timeout"] = TimeoutEnabled ? nlohmann::json(TimeoutSeconds) : nlohmann::json(false);
    if (!hints.empty()) {
      event["hints"] = hints;
    }
    if (Selection == nullptr) {
      event["status"] = "invalid-parameter";
      boot.Log().Add("dialog", event);
      return EFI_INVALID_PARAMETER;
    }
    size_t chosen = DefaultButton < values.size() ? DefaultButton : 0;
    std::optional<std::string> answer = NextAnswer(boot, d);
    std::string how = "default";
    if (answer) {
      auto [kind, value] = AnswerQueue::Split(*answer);
      how = *answer;
      if (kind == "button") {
        std::optional<size_t> found;
        // An index that does not parse or is out of range (however long) names no button.
        std::optional<uint64_t> index = hosttext::ParseNumber(value);
        if (index && *index < values.size()) {
          found = static_cast<size_t>(*index);
        }
        for (size_t i = 0; !found && i < d.buttons.size(); ++i) {
          if (d.buttons[i] == value) {
            found = i;
          }
        }
        if (found) {
          chosen = *found;
        } else {
          event["error"] = "no button " + value;
        }
      } else if (kind == "timeout") {
        if (!TimeoutEnabled) {
          event["error"] = "the popup has no time-out";
        }
      } else if (!(kind == "key" && value == "Enter")) {
        event["error"] = "answer does not fit a popup";
      }
    }
    event["answer"] = how;
    if (!values.empty()) {
      *Selection = static_cast<UINTN>(values[chosen]);
      event["selection"] = values[chosen];
    }
    boot.Log().Add("dialog", event);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI ShowPopupEx(CHAR16 *Title, UINTN, POPUP_LINE **Lines,
                                       POPUP_BUTTON **Buttons, UINT8 Style, UINT8 Flags,
                                       UINT16 CheckBoxPresent, UINTN *Result,
                                       BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds) {
    Boot &boot = Boot::Current();
    if (Self().failure_ != EFI_SUCCESS) {
      LogCall(kName, "ShowPopupEx", {{"status", "failed"}});
      return Self().failure_;
    }
    std::vector<size_t> hints;
    ShownDialog d = Collect("popup-ex", Title, Lines, Buttons, nullptr, &hints);
    nlohmann::json event = Json(d);
    event["style"] = Style;
    event["flags"] = Flags;
    event["checkbox"] = CheckBoxPresent != 0;
    event["timeout"] = TimeoutEnabled ? nlohmann::json(TimeoutSeconds) : nlohmann::json(false);
    if (!hints.empty()) {
      event["hints"] = hints;
    }
    std::optional<std::string> answer = NextAnswer(boot, d);
    event["answer"] = answer ? *answer : "default";
    if (CheckBoxPresent != 0 && Result != nullptr) {
      event["checked"] = *Result != 0;
    }
    if (answer && (*answer == "checkbox:on" || *answer == "checkbox:off")) {
      if (CheckBoxPresent == 0) {
        event["error"] = "the popup has no check box";
      } else if (Result != nullptr && *answer == "checkbox:off") {
        *Result = 0;
      }
    }
    if (Result != nullptr) {
      event["result"] = *Result;
    }
    boot.Log().Add("dialog", event);
    return EFI_SUCCESS;
  }

  static EFI_STATUS EFIAPI TextInput(CHAR16 *Title, UINTN, POPUP_LINE **Lines, UINTN,
                                     UINT16 MaxLength, UINT16 *Length, CHAR16 **Input) {
    Boot &boot = Boot::Current();
    if (Self().failure_ != EFI_SUCCESS) {
      LogCall(kName, "TextInput", {{"status", "failed"}});
      return Self().failure_;
    }
    std::vector<size_t> hints;
    ShownDialog d = Collect("text-input", Title, Lines, nullptr, nullptr, &hints);
    nlohmann::json event = Json(d);
    event.erase("buttons");
    if (!hints.empty()) {
      event["hints"] = hints;
    }
    event["max-length"] = MaxLength;
    if (Length == nullptr || Input == nullptr) {
      event["status"] = "invalid-parameter";
      boot.Log().Add("dialog", event);
      return EFI_INVALID_PARAMETER;
    }
    *Length = 0;
    *Input = nullptr;
    std::optional<std::string> answer = NextAnswer(boot, d);
    // A typed password is recorded by its length only, never as text.
    event["answer"] = !answer                                           ? "none"
                      : AnswerQueue::Split(*answer).first == "password" ? "password"
                                                                        : *answer;
    std::u16string typed;
    EFI_STATUS status = EFI_SUCCESS;
    if (answer) {
      auto [kind, value] = AnswerQueue::Split(*answer);
      if (kind == "text" || kind == "password") {
        for (size_t i = 0; i < value.size(); ++i) {
          typed += static_cast<char16_t>(static_cast<unsigned char>(value[i]));
        }
        if (typed.size() > MaxLength) {
          typed.resize(MaxLength);
        }
      } else if (kind == "key" && value == "Esc") {
        status = EFI_ABORTED;
      } else if (kind == "timeout") {
        status = EFI_TIMEOUT;
      } else {
        event["error"] = "answer does not fit a text input";
      }
    }
    if (status == EFI_SUCCESS) {
      auto *buffer = static_cast<CHAR16 *>(boot.AllocatePool((typed.size() + 1) * sizeof(CHAR16)));
      std::memcpy(buffer, typed.c_str(), (typed.size() + 1) * sizeof(CHAR16));
      *Input = buffer;
      *Length = static_cast<UINT16>(typed.size());
      event["length"] = typed.size();
    } else {
      event["status"] = status == EFI_ABORTED ? "aborted" : "timeout";
    }
    boot.Log().Add("dialog", event);
    return status;
  }

  EFI_STATUS failure_ = EFI_SUCCESS;
  POPUP_DIALOG_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT("popup-dialog", PopupDialogFake);

} // namespace emu::fakes
