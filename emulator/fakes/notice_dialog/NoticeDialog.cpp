// Component "notice-dialog": the platform's notice dialog protocol (gNoticeDialogProtocolGuid).
// Scenario keys, answers and events are documented in README.md beside this file.
#include "emulator/fakes/Unexpected.h"
#include "emulator/fakes/dialogs/DialogAnswers.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/Protocol/NoticeDialog.h>

#include <cstdio>
#include <random>

namespace emu::fakes {

namespace {

// Stands in for an on-screen dialog service by answering two protocol calls from scripted answers.
// Attach reads the scenario, prepares the forced status and the random generator, and then offers
// the protocol table to the boot. The table's callbacks are static, so they find their state again
// through Boot::Current() and kName. Unless a forced status ends the call early, a callback
// describes the dialog twice, as a ShownDialog for NextAnswer and as a JSON event for the log, and
// adds that event once the outcome is known.
constexpr char kName[] = "notice-dialog";

// Key names of the answer syntax ("key:F1") and the keys they stand for.
struct NamedKey {
  const char *name;
  UINT16 scanCode;
  CHAR16 unicodeChar;
};
// Searched in both directions, by KeyName from codes to name and by KeyOf from name to codes.
// Enter, Tab and Backspace are told apart by their character, the other keys by their scan code,
// so both fields must match.
constexpr NamedKey kKeys[] = {
    {"Up", SCAN_UP, 0},           {"Down", SCAN_DOWN, 0},
    {"Right", SCAN_RIGHT, 0},     {"Left", SCAN_LEFT, 0},
    {"Home", SCAN_HOME, 0},       {"End", SCAN_END, 0},
    {"Insert", SCAN_INSERT, 0},   {"Delete", SCAN_DELETE, 0},
    {"PageUp", SCAN_PAGE_UP, 0},  {"PageDown", SCAN_PAGE_DOWN, 0},
    {"F1", SCAN_F1, 0},           {"F2", SCAN_F2, 0},
    {"F3", SCAN_F3, 0},           {"F4", SCAN_F4, 0},
    {"F5", SCAN_F5, 0},           {"F6", SCAN_F6, 0},
    {"F7", SCAN_F7, 0},           {"F8", SCAN_F8, 0},
    {"F9", SCAN_F9, 0},           {"F10", SCAN_F10, 0},
    {"F11", 0x0015, 0},           {"F12", 0x0016, 0},
    {"Esc", SCAN_ESC, 0},         {"Enter", SCAN_NULL, CHAR_CARRIAGE_RETURN},
    {"Tab", SCAN_NULL, CHAR_TAB}, {"Backspace", SCAN_NULL, CHAR_BACKSPACE},
};

std::string KeyName(const EFI_INPUT_KEY &key) {
  for (const NamedKey &k : kKeys) {
    if (k.scanCode == key.ScanCode && k.unicodeChar == key.UnicodeChar) {
      return k.name;
    }
  }
  // The range leaves out the space, which would look blank in a log: character 0x79 becomes "y",
  // while 0x20 becomes "scan 0x0 char 0x20". The hex form is for display only; KeyOf does not read
  // it back.
  if (key.ScanCode == SCAN_NULL && key.UnicodeChar > 0x20 && key.UnicodeChar < 0x7F) {
    return std::string(1, static_cast<char>(key.UnicodeChar));
  }
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "scan 0x%X char 0x%X", key.ScanCode, key.UnicodeChar);
  return buffer;
}

// The key an answer value names: a key name or one printable character.
std::optional<EFI_INPUT_KEY> KeyOf(const std::string &value) {
  // Names match exactly, including case: "F1" is found, while "f1" falls through both tests and
  // gives no key.
  for (const NamedKey &k : kKeys) {
    if (value == k.name) {
      return EFI_INPUT_KEY{k.scanCode, k.unicodeChar};
    }
  }
  if (value.size() == 1 && value[0] > 0x20 && value[0] < 0x7F) {
    return EFI_INPUT_KEY{SCAN_NULL, static_cast<CHAR16>(value[0])};
  }
  return std::nullopt;
}

class NoticeDialogFake : public Component {
public:
  NoticeDialogFake() {
    protocol_.PromptForKey = &PromptForKey;
    protocol_.ShowNotice = &ShowNotice;
  }
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    RegisterGuidName(gNoticeDialogProtocolGuid, "gNoticeDialogProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    // The is_object test comes first because the section may be something other than an object;
    // the defaults then apply.
    if (section.is_object() && section.contains("status")) {
      failure_ = scenario::Status(section.at("status"), "notice-dialog.status");
    }
    if (section.is_object() && section.contains("seed")) {
      // Just the low 32 bits of the seed count, so two seeds that differ only above them give the
      // same numbers.
      rng_.seed(static_cast<uint32_t>(scenario::Number(section.at("seed"), "notice-dialog.seed")));
    } else {
      rng_.seed(std::random_device{}());
    }
    // Comes last so that the forced status and the generator are set before the protocol can be
    // called. The table is passed by address and lives in this object, which must therefore stay
    // in place while callers can reach it.
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gNoticeDialogProtocolGuid, &protocol_);
  }

private:
  static NoticeDialogFake &Self() {
    return *static_cast<NoticeDialogFake *>(Boot::Current().FindComponent(kName));
  }

  // Lines [0, count) as shown; a NULL entry ends the list (and is reported).
  static std::vector<std::string> Lines(CHAR16 **lines, UINTN count, nlohmann::json &event) {
    std::vector<std::string> out;
    // A NULL array gives an empty list whatever the count; the event's "line-count" still holds
    // the number the caller passed.
    for (UINTN i = 0; lines != nullptr && i < count; ++i) {
      if (lines[i] == nullptr) {
        event["error"] = "line " + std::to_string(i) + " of " + std::to_string(count) + " is NULL";
        break;
      }
      out.push_back(Text(lines[i]));
    }
    return out;
  }

  static EFI_STATUS EFIAPI PromptForKey(CHAR16 *Title, CHAR16 **Lines, UINTN LineCount,
                                        EFI_INPUT_KEY *Keys, UINTN KeyCount, UINT8 Style,
                                        UINTN Reserved, UINTN *KeyIndex, BOOLEAN ClearScreen) {
    Boot &boot = Boot::Current();
    NoticeDialogFake &self = Self();
    if (self.failure_ != EFI_SUCCESS) {
      LogCall(kName, "PromptForKey", {{"status", "failed"}});
      return self.failure_;
    }
    nlohmann::json event = {{"kind", "key-prompt"}};
    ShownDialog d;
    d.kind = "key-prompt";
    d.hasTitle = Title != nullptr;
    d.title = Text(Title);
    d.lines = NoticeDialogFake::Lines(Lines, LineCount, event);
    std::vector<std::string> keyNames;
    for (UINTN i = 0; Keys != nullptr && i < KeyCount; ++i) {
      keyNames.push_back(KeyName(Keys[i]));
    }
    event["title"] = d.hasTitle ? nlohmann::json(d.title) : nlohmann::json(nullptr);
    event["lines"] = d.lines;
    event["line-count"] = LineCount;
    event["keys"] = keyNames;
    event["style"] = Style;
    event["reserved"] = Reserved;
    event["clear-screen"] = ClearScreen != 0;
    // Checked only after the event is filled, so a rejected call is logged with its arguments. It
    // returns before NextAnswer and uses up no answer.
    if (Keys == nullptr || KeyCount == 0 || KeyIndex == nullptr) {
      event["status"] = "invalid-parameter";
      boot.Log().Add("dialog", event);
      return EFI_INVALID_PARAMETER;
    }
    d.buttons = keyNames; // the terminal lists the keys that answer
    // The dialog waits for one of its keys; other keys are ignored, as the screen would.
    nlohmann::json ignored = nlohmann::json::array();
    // Stays not-ready until a key matches, so running out of answers and an unfitting answer end
    // alike. *KeyIndex is written on a match only.
    EFI_STATUS status = EFI_NOT_READY;
    while (std::optional<std::string> answer = NextAnswer(boot, d)) {
      auto [kind, value] = AnswerQueue::Split(*answer);
      if (kind != "key") {
        event["error"] = "answer does not fit a key prompt: " + *answer;
        break;
      }
      std::optional<EFI_INPUT_KEY> key = KeyOf(value);
      std::optional<UINTN> found;
      // Stops at the first match, so a key listed twice reports its lower index. With Keys {Enter,
      // Esc} and the answers "key:F2" then "key:Esc", the first goes to the ignored list and the
      // second gives index 1. A name KeyOf does not know skips this search and is ignored too.
      for (UINTN i = 0; key && !found && i < KeyCount; ++i) {
        if (Keys[i].ScanCode == key->ScanCode && Keys[i].UnicodeChar == key->UnicodeChar) {
          found = i;
        }
      }
      if (!found) {
        ignored.push_back(*answer);
        continue;
      }
      event["answer"] = *answer;
      *KeyIndex = *found;
      event["index"] = *found;
      status = EFI_SUCCESS;
      break;
    }
    if (!ignored.empty()) {
      event["ignored"] = ignored;
    }
    if (status != EFI_SUCCESS) {
      // Nobody pressed one of the keys: the prompt gives up without a key.
      event["answer"] = "none";
      event["status"] = "not-ready";
    }
    boot.Log().Add("dialog", event);
    return status;
  }

  static EFI_STATUS EFIAPI ShowNotice(CHAR16 *Title, CHAR16 **Lines, UINTN LineCount,
                                      CHAR16 *Footer, UINTN DigitCount, UINT8 Arg5, UINT32 Arg6,
                                      UINTN Arg7, UINT8 Arg8, UINT8 Arg9) {
    Boot &boot = Boot::Current();
    NoticeDialogFake &self = Self();
    if (self.failure_ != EFI_SUCCESS) {
      LogCall(kName, "ShowNotice", {{"status", "failed"}});
      return self.failure_;
    }
    nlohmann::json event = {{"kind", "notice"}};
    ShownDialog d;
    d.kind = "notice";
    d.hasTitle = Title != nullptr;
    d.title = Text(Title);
    d.lines = NoticeDialogFake::Lines(Lines, LineCount, event);
    event["title"] = d.hasTitle ? nlohmann::json(d.title) : nlohmann::json(nullptr);
    event["lines"] = d.lines;
    event["line-count"] = LineCount;
    event["footer"] = Footer != nullptr ? nlohmann::json(Text(Footer)) : nlohmann::json(nullptr);
    event["digits"] = DigitCount;
    event["args"] = {Arg5, Arg6, Arg7, Arg8, Arg9};
    // Nine digits is the most that fits: 10^9 is within a uint32_t, 10^10 is not.
    if (DigitCount == 0 || DigitCount > 9) {
      event["status"] = "invalid-parameter";
      boot.Log().Add("dialog", event);
      return EFI_INVALID_PARAMETER;
    }
    // A fresh number at every showing, DigitCount digits with leading zeros.
    uint32_t limit = 1;
    // Raises limit to 10^DigitCount. Four digits give 10000, so the draw below covers 0 to 9999,
    // and 42 is printed as "0042".
    for (UINTN i = 0; i < DigitCount; ++i) {
      limit *= 10;
    }
    uint32_t value = std::uniform_int_distribution<uint32_t>(0, limit - 1)(self.rng_);
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*u", static_cast<int>(DigitCount), value);
    // Copied out because the "wrong" answer below reuses the digits buffer while the shown number
    // is still needed for the comparison.
    const std::string number = digits;
    event["number"] = number;
    // Footer and number join the shown lines after event["lines"] was taken, so the event keeps
    // them under their own keys.
    if (Footer != nullptr) {
      d.lines.push_back(Text(Footer));
    }
    d.lines.push_back(number);

    std::optional<std::string> answer = NextAnswer(boot, d);
    event["answer"] = answer ? *answer : "none";
    std::optional<std::string> entered;
    // The result unless a number is entered: no answer, Esc and an unfitting answer all end as
    // aborted.
    EFI_STATUS status = EFI_ABORTED;
    if (answer) {
      auto [kind, v] = AnswerQueue::Split(*answer);
      if (kind == "number" && v == "right") {
        entered = number;
      } else if (kind == "number" && v == "wrong") {
        // Any other number of the same length.
        std::snprintf(digits, sizeof digits, "%0*u", static_cast<int>(DigitCount),
                      (value + 1) % limit);
        // The remainder keeps the length when the number is the highest: 9999 becomes 10000 %
        // 10000, printed as "0000". As limit is at least 10, the result differs from the shown
        // number.
        entered = digits;
      } else if (kind == "number" && !v.empty() &&
                 v.find_first_not_of("0123456789") == std::string::npos) {
        entered = v; // typed at the terminal
      } else if (kind == "key" && v == "Esc") {
        status = EFI_ABORTED;
      } else {
        event["error"] = "answer does not fit a number entry";
      }
    }
    if (entered) {
      event["entered"] = *entered;
      // Compared as text, so leading zeros count: "42" entered for "0042" is a security violation.
      status = *entered == number ? EFI_SUCCESS : EFI_SECURITY_VIOLATION;
    }
    // A successful call leaves "status" out of its event, as PromptForKey does.
    if (status != EFI_SUCCESS) {
      event["status"] = status == EFI_ABORTED ? "aborted" : "security-violation";
    }
    boot.Log().Add("dialog", event);
    return status;
  }

  // EFI_SUCCESS means no forced failure; another value makes both calls return it before they look
  // at their arguments.
  EFI_STATUS failure_ = EFI_SUCCESS;
  // Advances with each number drawn, so a seeded run repeats its numbers only if the notices come
  // in the same order with the same digit counts.
  std::mt19937 rng_;
  NOTICE_DIALOG_PROTOCOL protocol_{};
};

} // namespace

// The text must stay equal to kName, by which Self() looks the component up.
EMU_REGISTER_COMPONENT("notice-dialog", NoticeDialogFake);

} // namespace emu::fakes
