// vfrc: compiles a formset's form source (.vfr) into the C++ source of its IFR blob and a header
// of its varstore, form and question ids.  String names resolve against the module's .uni.
//
//   vfrc --strings <Module>Strings.uni --symbol <Name>Bin --out-c <file.cpp> --out-h <file.h>
//        [--out-bin <file.bin>] [--depfile <file.d>] <source.vfr>
// The depfile names the .uni and every #include'd file for the build's dependency scan.
#include <iostream>

#include "tools/hiicommon/ToolMain.h"
#include "tools/hiicommon/UniSource.h"
#include "tools/hiicommon/VfrCompiler.h"

int main(int argc, char **argv) {
  std::string strings, symbol, depfile, input;
  hii::ToolOutputs out;
  if (!hii::ParseToolCommandLine("vfrc", argc, argv,
                                 {{"--strings", &strings},
                                  {"--symbol", &symbol},
                                  {"--out-c", &out.C},
                                  {"--out-h", &out.H},
                                  {"--out-bin", &out.Bin},
                                  {"--depfile", &depfile}},
                                 input))
    return 2;
  if (input.empty() || symbol.empty() || strings.empty()) {
    std::cerr << "usage: vfrc --strings M.uni --symbol NAME [--out-c F.cpp] [--out-h F.h] "
                 "[--out-bin F.bin] SOURCE.vfr\n";
    return 2;
  }
  try {
    hii::UniModule m = hii::ParseUni(strings, hii::ReadFile(strings));
    hii::VfrResult r = hii::CompileVfr(input, hii::ReadFile(input), m.Ids, symbol);
    hii::WriteToolOutputs(out, symbol, r.Blob, r.Header, input);
    if (!depfile.empty()) {
      auto escape = [](const std::string &p) {
        std::string o;
        for (char c : p) {
          if (c == ' ' || c == '#')
            o.push_back('\\');
          o.push_back(c);
        }
        return o;
      };
      std::string d =
          escape(out.C.empty() ? symbol : out.C) + ": " + escape(input) + " " + escape(strings);
      // Appended piece by piece: g++ 12 at -O3 misreads `" " + string` as an overlapping copy.
      for (const auto &inc : r.Includes) {
        d += ' ';
        d += escape(inc);
      }
      hii::WriteFileAtomic(depfile, d + "\n");
    }
  } catch (const std::exception &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
