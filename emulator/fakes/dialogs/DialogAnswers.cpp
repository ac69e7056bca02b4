#include "emulator/fakes/dialogs/DialogAnswers.h"
#include "emulator/common/HostText.h"

#include <cstdio>
#include <iostream>
#include <termios.h>
#include <unistd.h>

namespace emu::fakes {

namespace {

// Reads one line from the terminal with echo off (a password entry), restoring the terminal's
// mode whatever happens.
bool ReadHiddenLine(std::string &line) {
  termios saved{};
  const bool terminal = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    termios hidden = saved;
    hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
  }
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << "\n";
  }
  return read;
}

} // namespace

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
  const bool password = dialog.kind == "password";
  const bool typed = dialog.kind == "text-input" || password;
  std::cerr << (password                      ? "password (hidden, key:Esc leaves)> "
                : typed                       ? "text> "
                : dialog.kind == "key-prompt" ? "key> "
                : dialog.kind == "notice"     ? "number> "
                                              : "answer> ")
            << std::flush;
  std::string line;
  if (password ? !ReadHiddenLine(line) : !std::getline(std::cin, line)) {
    return std::nullopt;
  }
  if (password) {
    // Whatever is typed is the password (colons included); only Esc leaves the entry.
    return line == "key:Esc" || line.rfind("password:", 0) == 0 ? line : "password:" + line;
  }
  // In a text entry only the answer kinds are answers: any other line, a colon in it or not, is
  // the text typed.
  auto startsWith = [&line](const char *prefix) { return line.rfind(prefix, 0) == 0; };
  const bool answer = line == "timeout" || startsWith("key:") ||
                      (typed ? startsWith("text:") || startsWith("password:")
                             : line.find(':') != std::string::npos);
  if (!answer) {
    const char *prefix = typed                         ? "text:"
                         : dialog.kind == "key-prompt" ? "key:"
                         : dialog.kind == "notice"     ? "number:"
                                                       : "button:";
    return prefix + line;
  }
  return line;
}

} // namespace emu::fakes
