// How the dialog fakes get their answers: from the boot's answer queue first, then from the person
// at the terminal (when standard input is one), else none.
#pragma once

#include "emulator/Boot.h"

#include <optional>
#include <string>
#include <vector>

namespace emu::fakes {

struct ShownDialog {
  std::string kind;  // "popup", "popup-ex", "text-input", "key-prompt", "notice"
  std::string title; // "" for a NULL title
  bool hasTitle = false;
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
};

// The next answer for a dialog: the queue's, or one typed at the terminal, or nullopt.
std::optional<std::string> NextAnswer(Boot &boot, const ShownDialog &dialog);

// UTF-8 of a NUL-terminated CHAR16 string (nullptr: "").
std::string Text(const CHAR16 *s);

} // namespace emu::fakes
