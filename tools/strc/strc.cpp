// strc: compiles a module's string source (.uni) into the C++ source of its string blob and a
// header of its string ids.
//
//   strc --symbol <Module>Strings --out-c <file.cpp> --out-h <file.h> [--out-bin <file.bin>]
//        <source.uni>
#include <iostream>

#include "tools/hiicommon/ToolMain.h"
#include "tools/hiicommon/UniSource.h"

int main(int argc, char **argv) {
  std::string symbol, input;
  hii::ToolOutputs out;
  if (!hii::ParseToolCommandLine("strc", argc, argv,
                                 {{"--symbol", &symbol},
                                  {"--out-c", &out.C},
                                  {"--out-h", &out.H},
                                  {"--out-bin", &out.Bin}},
                                 input))
    return 2;
  if (input.empty() || symbol.empty()) {
    std::cerr << "usage: strc --symbol NAME [--out-c F.cpp] [--out-h F.h] [--out-bin F.bin] "
                 "SOURCE.uni\n";
    return 2;
  }
  try {
    hii::UniModule m = hii::ParseUni(input, hii::ReadFile(input));
    hii::Bytes blob = hii::BuildStringBlob(m);
    hii::WriteToolOutputs(out, symbol, blob, hii::BuildStringHeader(m, symbol), input);
  } catch (const std::exception &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
