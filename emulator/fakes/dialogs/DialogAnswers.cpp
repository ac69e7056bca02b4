#include "emulator/fakes/dialogs/DialogAnswers.h"
#include "emulator/common/HostText.h"

#include <cstdio>
#include <iostream>
#include <unistd.h>

namespace emu::fakes {

std::string Text(const CHAR16 *s) {
  if (s == nullptr) {
    return {};
  }
  return hosttext::Ucs2ToUtf8(s);
}

std::optional<std::string> NextAnswer(Boot &boot, const ShownDialog &dialog) {
  if (auto a = boot.Answers().Next()) {
    return a;
  }
  if (isatty(STDIN_FILENO) == 0) {
    return std::nullopt;
  }
  // Show the dialog and ask; the reply uses the answer syntax, a bare word meaning a button.
  std::cerr << "+-- " << (dialog.hasTitle ? dialog.title : "(no title)") << "\n";
  for (const std::string &l : dialog.lines) {
    std::cerr << "| " << l << "\n";
  }
  for (size_t i = 0; i < dialog.buttons.size(); ++i) {
    std::cerr << "| [" << i << "] " << dialog.buttons[i] << "\n";
  }
  const bool typed = dialog.kind == "text-input" || dialog.kind == "password";
  std::cerr << (typed                         ? "text> "
                : dialog.kind == "key-prompt" ? "key> "
                : dialog.kind == "notice"     ? "number> "
                                              : "answer> ")
            << std::flush;
  std::string line;
  if (!std::getline(std::cin, line)) {
    return std::nullopt;
  }
  if (line.find(':') == std::string::npos && line != "timeout") {
    const char *prefix = typed                         ? "text:"
                         : dialog.kind == "key-prompt" ? "key:"
                         : dialog.kind == "notice"     ? "number:"
                                                       : "button:";
    return prefix + line;
  }
  return line;
}

} // namespace emu::fakes
