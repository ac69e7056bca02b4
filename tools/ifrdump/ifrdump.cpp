// ifrdump: prints a forms package as text (format in docs/hii-sources.md).
//
//   ifrdump [--strings <strings.bin>] <forms.bin>
// Both files are as vfrc/strc --out-bin write them (or bare packages).
#include <iostream>

#include "tools/hiicommon/IfrDump.h"

int main(int argc, char **argv) {
  std::string strings, input;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--strings" && i + 1 < argc)
      strings = argv[++i];
    else if (!a.empty() && a[0] == '-') {
      std::cerr << "ifrdump: error: unknown option " << a << "\n";
      return 2;
    } else
      input = a;
  }
  if (input.empty()) {
    std::cerr << "usage: ifrdump [--strings STRINGS.bin] FORMS.bin\n";
    return 2;
  }
  try {
    std::map<uint16_t, std::u16string> table;
    if (!strings.empty())
      table = hii::ReadStringBlob(hii::ReadBinary(strings));
    std::cout << hii::DumpForms(hii::ReadBinary(input), strings.empty() ? nullptr : &table);
  } catch (const std::exception &e) {
    std::cerr << "ifrdump: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
