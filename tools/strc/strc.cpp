// strc: compiles a module's string source (.uni) into the C++ source of its string blob and a
// header of its string ids.
//
//   strc --symbol <Module>Strings --out-c <file.cpp> --out-h <file.h> [--out-bin <file.bin>]
//        <source.uni>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tools/hiicommon/UniSource.h"

int main(int argc, char **argv) {
  std::string symbol, outC, outH, outBin, input;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string &dst) {
      if (i + 1 >= argc) {
        std::cerr << "strc: error: " << a << " needs a value\n";
        std::exit(2);
      }
      dst = argv[++i];
    };
    if (a == "--symbol")
      value(symbol);
    else if (a == "--out-c")
      value(outC);
    else if (a == "--out-h")
      value(outH);
    else if (a == "--out-bin")
      value(outBin);
    else if (!a.empty() && a[0] == '-') {
      std::cerr << "strc: error: unknown option " << a << "\n";
      return 2;
    } else if (input.empty())
      input = a;
    else {
      std::cerr << "strc: error: more than one source file\n";
      return 2;
    }
  }
  if (input.empty() || symbol.empty()) {
    std::cerr << "usage: strc --symbol NAME [--out-c F.cpp] [--out-h F.h] [--out-bin F.bin] "
                 "SOURCE.uni\n";
    return 2;
  }
  try {
    hii::UniModule m = hii::ParseUni(input, hii::ReadFile(input));
    hii::Bytes blob = hii::BuildStringBlob(m);
    if (!outC.empty())
      hii::WriteFileAtomic(outC, hii::BlobSource(symbol, blob, input));
    if (!outH.empty())
      hii::WriteFileAtomic(outH, hii::BuildStringHeader(m, symbol));
    if (!outBin.empty())
      hii::WriteFileAtomic(outBin, std::string(blob.begin(), blob.end()));
  } catch (const std::exception &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
