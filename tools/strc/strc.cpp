// strc: compiles a module's string source (.uni) into the C++ source of its string blob and a
// header of its string ids.
//
//   strc --symbol <Module>Strings --out-c <file.cpp> --out-h <file.h> [--out-bin <file.bin>]
//        <source.uni> [<tag>.uni ...]
//
// The first source is the module's main file (#langdef lines, every string and its English
// text); each further one is a language file named after its language that adds only that
// language's texts to strings the main file defines.  The ids come from the main file alone.
#include <iostream>

#include "tools/hiicommon/ToolMain.h"
#include "tools/hiicommon/UniSource.h"

int main(int argc, char **argv) {
  std::string symbol;
  std::vector<std::string> inputs;
  hii::ToolOutputs out;
  if (!hii::ParseToolCommandLine("strc", argc, argv,
                                 {{"--symbol", &symbol},
                                  {"--out-c", &out.C},
                                  {"--out-h", &out.H},
                                  {"--out-bin", &out.Bin}},
                                 inputs))
    return 2;
  if (inputs.empty() || symbol.empty()) {
    std::cerr << "usage: strc --symbol NAME [--out-c F.cpp] [--out-h F.h] [--out-bin F.bin] "
                 "SOURCE.uni [LANG.uni ...]\n";
    return 2;
  }
  try {
    hii::UniModule m = hii::ParseUni(inputs[0], hii::ReadFile(inputs[0]));
    for (size_t i = 1; i < inputs.size(); ++i) {
      hii::AddLanguageFile(m, inputs[i], hii::ReadFile(inputs[i]));
    }
    hii::Bytes blob = hii::BuildStringBlob(m);
    hii::WriteToolOutputs(out, symbol, blob, hii::BuildStringHeader(m, symbol), inputs[0]);
  } catch (const std::exception &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
