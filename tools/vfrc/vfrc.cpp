// vfrc: compiles a formset's form source (.vfr) into the C++ source of its IFR blob and a header
// of its varstore, form and question ids.  String names resolve against the module's .uni.
//
//   vfrc --strings <Module>Strings.uni --symbol <Name>Bin --out-c <file.cpp> --out-h <file.h>
//        [--out-bin <file.bin>] [--depfile <file.d>] <source.vfr>
// The depfile names the .uni and every #include'd file for the build's dependency scan.
#include <cstdlib>
#include <iostream>

#include "tools/hiicommon/UniSource.h"
#include "tools/hiicommon/VfrCompiler.h"

int main(int argc, char **argv) {
  std::string strings, symbol, outC, outH, outBin, depfile, input;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string &dst) {
      if (i + 1 >= argc) {
        std::cerr << "vfrc: error: " << a << " needs a value\n";
        std::exit(2);
      }
      dst = argv[++i];
    };
    if (a == "--strings")
      value(strings);
    else if (a == "--symbol")
      value(symbol);
    else if (a == "--out-c")
      value(outC);
    else if (a == "--out-h")
      value(outH);
    else if (a == "--out-bin")
      value(outBin);
    else if (a == "--depfile")
      value(depfile);
    else if (!a.empty() && a[0] == '-') {
      std::cerr << "vfrc: error: unknown option " << a << "\n";
      return 2;
    } else if (input.empty())
      input = a;
    else {
      std::cerr << "vfrc: error: more than one source file\n";
      return 2;
    }
  }
  if (input.empty() || symbol.empty() || strings.empty()) {
    std::cerr << "usage: vfrc --strings M.uni --symbol NAME [--out-c F.cpp] [--out-h F.h] "
                 "[--out-bin F.bin] SOURCE.vfr\n";
    return 2;
  }
  try {
    hii::UniModule m = hii::ParseUni(strings, hii::ReadFile(strings));
    hii::VfrResult r = hii::CompileVfr(input, hii::ReadFile(input), m.Ids, symbol);
    if (!outC.empty())
      hii::WriteFileAtomic(outC, hii::BlobSource(symbol, r.Blob, input));
    if (!outH.empty())
      hii::WriteFileAtomic(outH, r.Header);
    if (!outBin.empty())
      hii::WriteFileAtomic(outBin, std::string(r.Blob.begin(), r.Blob.end()));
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
          escape(outC.empty() ? symbol : outC) + ": " + escape(input) + " " + escape(strings);
      for (const auto &inc : r.Includes)
        d += " " + escape(inc);
      hii::WriteFileAtomic(depfile, d + "\n");
    }
  } catch (const std::exception &e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
