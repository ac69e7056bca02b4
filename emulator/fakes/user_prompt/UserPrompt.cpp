// Component "user-prompt": the platform's user prompt protocol (gUserPromptProtocolGuid).
//
//   member 0 PromptPassword  answers "password:<s>" (or "text:<s>") type s, cut to MaxLength
//                            characters; "password:" or no answer is an empty entry (NULL buffer,
//                            length 0); "key:Esc" leaves with EFI_ABORTED.
//   member 1 PromptChoice    answers "button:<label or index>" choose that button; "key:Enter"
//                            or no answer takes DefaultButton; "key:Esc" leaves with EFI_ABORTED.
//
// Every prompt is a "dialog" event {kind: "password" | "choice", title, lines, buttons, answer,
// ...}.  A password entry shows its length, never its text: its answer is logged as "password",
// and an entry of four characters or more is registered with the pool as a secret, so a buffer
// freed without being wiped is a pool error.
//
// Scenario "user-prompt": {"install": "early" | "late" | "absent", "status": <status>,
// "fail": {"PromptPassword" | "PromptChoice": <status>}}; a status makes the member (every
// member for "status") return it without showing anything.  No persistent state.
#include "emulator/fakes/Unexpected.h"
#include "emulator/common/HostText.h"
#include "emulator/fakes/dialogs/DialogAnswers.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/UserPrompt.h>

#include <cstring>
#include <map>

namespace emu::fakes {

namespace {

constexpr char kName[] = "user-prompt";
// Shorter entries are not registered as secrets: their bytes occur in ordinary texts.
constexpr std::size_t kSecretMinimum = 4;

class UserPromptFake : public Component {
public:
  UserPromptFake() {
    protocol_.PromptPassword = &PromptPassword;
    protocol_.PromptChoice = &PromptChoice;
  }
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gUserPromptProtocolGuid, "gUserPromptProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    if (section.is_object() && section.contains("status")) {
      failures_["PromptPassword"] = failures_["PromptChoice"] =
          scenario::Status(section.at("status"), "user-prompt.status");
    }
    const nlohmann::json &fail = scenario::Section(section, "fail");
    if (!fail.is_object()) {
      throw std::invalid_argument("user-prompt.fail: an object of member: status");
    }
    for (auto it = fail.begin(); it != fail.end(); ++it) {
      if (it.key() != "PromptPassword" && it.key() != "PromptChoice") {
        throw std::invalid_argument("user-prompt.fail: unknown member " + it.key());
      }
      failures_[it.key()] = scenario::Status(it.value(), "user-prompt.fail");
    }
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gUserPromptProtocolGuid, &protocol_);
  }

private:
  static UserPromptFake &Self() {
    return *static_cast<UserPromptFake *>(Boot::Current().FindComponent(kName));
  }

  std::optional<EFI_STATUS> Failure(const char *member) const {
    auto it = failures_.find(member);
    return it == failures_.end() ? std::nullopt : std::optional<EFI_STATUS>(it->second);
  }

  static ShownDialog Collect(const char *kind, CHAR16 *title, UINT8 lineCount, CHAR16 **lines,
                             UINT8 buttonCount, CHAR16 **buttons) {
    ShownDialog d;
    d.kind = kind;
    d.hasTitle = title != nullptr;
    d.title = Text(title);
    for (UINT8 i = 0; lines != nullptr && i < lineCount; ++i) {
      d.lines.push_back(Text(lines[i]));
    }
    for (UINT8 i = 0; buttons != nullptr && i < buttonCount; ++i) {
      d.buttons.push_back(Text(buttons[i]));
    }
    return d;
  }

  static nlohmann::json Json(const ShownDialog &d) {
    nlohmann::json j = {{"kind", d.kind},
                        {"title", d.hasTitle ? nlohmann::json(d.title) : nlohmann::json(nullptr)},
                        {"lines", d.lines}};
    if (d.kind != "password") {
      j["buttons"] = d.buttons;
    }
    return j;
  }

  static EFI_STATUS EFIAPI PromptPassword(CHAR16 *Title, UINT8 LineCount, CHAR16 **Lines,
                                          UINT8 Mode, UINT16 MaxLength, UINT16 *Length,
                                          CHAR16 **Password) {
    Boot &boot = Boot::Current();
    if (auto failure = Self().Failure("PromptPassword")) {
      LogCall(kName, "PromptPassword", {{"status", *failure}});
      return *failure;
    }
    ShownDialog d = Collect("password", Title, LineCount, Lines, 0, nullptr);
    nlohmann::json event = Json(d);
    event["mode"] = Mode;
    event["max-length"] = MaxLength;
    if (Length == nullptr || Password == nullptr || (LineCount != 0 && Lines == nullptr)) {
      event["status"] = "invalid-parameter";
      boot.Log().Add("dialog", event);
      return EFI_INVALID_PARAMETER;
    }
    *Length = 0;
    *Password = nullptr;
    std::optional<std::string> answer = NextAnswer(boot, d);
    std::u16string typed;
    EFI_STATUS status = EFI_SUCCESS;
    event["answer"] = "none";
    if (answer) {
      auto [kind, value] = AnswerQueue::Split(*answer);
      if (kind == "password" || kind == "text") {
        event["answer"] = "password"; // never the text
        for (unsigned char c : value) {
          typed += static_cast<char16_t>(c);
        }
        if (typed.size() > MaxLength) {
          typed.resize(MaxLength);
        }
      } else if (kind == "key" && value == "Esc") {
        event["answer"] = *answer;
        status = EFI_ABORTED;
      } else {
        event["answer"] = kind;
        event["error"] = "answer does not fit a password entry";
      }
    }
    if (status == EFI_SUCCESS) {
      if (!typed.empty()) {
        const std::size_t bytes = (typed.size() + 1) * sizeof(CHAR16);
        auto *buffer = static_cast<CHAR16 *>(boot.AllocatePool(bytes));
        std::memcpy(buffer, typed.c_str(), bytes);
        *Password = buffer;
        if (typed.size() >= kSecretMinimum) {
          boot.RegisterSecret(typed, "entered password");
        }
      }
      *Length = static_cast<UINT16>(typed.size());
      event["length"] = typed.size();
    } else {
      event["status"] = "aborted";
    }
    boot.Log().Add("dialog", event);
    return status;
  }

  static EFI_STATUS EFIAPI PromptChoice(CHAR16 *Title, UINT8 LineCount, CHAR16 **Lines,
                                        UINT8 ButtonCount, CHAR16 **Buttons, UINT16 DefaultButton,
                                        UINTN *Selection) {
    Boot &boot = Boot::Current();
    if (auto failure = Self().Failure("PromptChoice")) {
      LogCall(kName, "PromptChoice", {{"status", *failure}});
      return *failure;
    }
    ShownDialog d = Collect("choice", Title, LineCount, Lines, ButtonCount, Buttons);
    nlohmann::json event = Json(d);
    event["default"] = DefaultButton;
    if ((LineCount != 0 && Lines == nullptr) || ButtonCount == 0 || Buttons == nullptr) {
      event["status"] = "invalid-parameter";
      boot.Log().Add("dialog", event);
      return EFI_INVALID_PARAMETER;
    }
    std::size_t chosen = DefaultButton < ButtonCount ? DefaultButton : 0;
    std::optional<std::string> answer = NextAnswer(boot, d);
    event["answer"] = answer ? *answer : "default";
    EFI_STATUS status = EFI_SUCCESS;
    if (answer) {
      auto [kind, value] = AnswerQueue::Split(*answer);
      if (kind == "button") {
        std::optional<std::size_t> found;
        // An index that does not parse or is out of range (however long) names no button.
        std::optional<uint64_t> index = hosttext::ParseNumber(value);
        if (index && *index < ButtonCount) {
          found = static_cast<size_t>(*index);
        }
        for (std::size_t i = 0; !found && i < d.buttons.size(); ++i) {
          if (d.buttons[i] == value) {
            found = i;
          }
        }
        if (found) {
          chosen = *found;
        } else {
          event["error"] = "no button " + value;
        }
      } else if (kind == "key" && value == "Esc") {
        status = EFI_ABORTED;
      } else if (!(kind == "key" && value == "Enter")) {
        event["error"] = "answer does not fit a choice";
      }
    }
    if (status == EFI_SUCCESS) {
      if (Selection != nullptr) {
        *Selection = chosen;
      }
      event["selection"] = chosen;
    } else {
      event["status"] = "aborted";
    }
    boot.Log().Add("dialog", event);
    return status;
  }

  std::map<std::string, EFI_STATUS> failures_;
  USER_PROMPT_PROTOCOL protocol_{};
};

} // namespace

EMU_REGISTER_COMPONENT(kName, UserPromptFake);

} // namespace emu::fakes
