#include "tools/hiicommon/ToolMain.h"

#include <iostream>

namespace hii {

bool ParseToolCommandLine(const std::string &tool, int argc, char **argv,
                          const std::map<std::string, std::string *> &options, std::string &input) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto it = options.find(a);
    if (it != options.end()) {
      if (i + 1 >= argc) {
        std::cerr << tool << ": error: " << a << " needs a value\n";
        return false;
      }
      *it->second = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << tool << ": error: unknown option " << a << "\n";
      return false;
    } else if (input.empty()) {
      input = a;
    } else {
      std::cerr << tool << ": error: more than one source file\n";
      return false;
    }
  }
  return true;
}

void WriteToolOutputs(const ToolOutputs &out, const std::string &symbol, const Bytes &blob,
                      const std::string &header, const std::string &source) {
  if (!out.C.empty())
    WriteFileAtomic(out.C, BlobSource(symbol, blob, source));
  if (!out.H.empty())
    WriteFileAtomic(out.H, header);
  if (!out.Bin.empty())
    WriteFileAtomic(out.Bin, std::string(blob.begin(), blob.end()));
}

} // namespace hii
