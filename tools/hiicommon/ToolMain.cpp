/*
 * Turns a tool's arguments into option values and source names, and writes the compiled results to
 * whichever output paths are set; the single-source overload runs the list one and then limits the
 * count.
 */
#include "tools/hiicommon/ToolMain.h"

#include <iostream>

namespace hii {

bool ParseToolCommandLine(const std::string &tool, int argc, char **argv,
                          const std::map<std::string, std::string *> &options,
                          std::vector<std::string> &inputs) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Looked up before the dash test, which would reject known options too. If `--out-c` is known,
    // `--out-c a.cpp x.uni` stores a.cpp as its value and adds only x.uni to `inputs`.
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
    } else {
      inputs.push_back(a);
    }
  }
  return true;
}

bool ParseToolCommandLine(const std::string &tool, int argc, char **argv,
                          const std::map<std::string, std::string *> &options, std::string &input) {
  std::vector<std::string> inputs;
  if (!ParseToolCommandLine(tool, argc, argv, options, inputs)) {
    return false;
  }
  if (inputs.size() > 1) {
    std::cerr << tool << ": error: more than one source file\n";
    return false;
  }
  // With no source file, `input` becomes empty and the result is still true.
  input = inputs.empty() ? std::string() : inputs[0];
  return true;
}

void WriteToolOutputs(const ToolOutputs &out, const std::string &symbol, const Bytes &blob,
                      const std::string &header, const std::string &source) {
  // Written in turn, so a throw on the header leaves the new C++ source in place.
  if (!out.C.empty())
    WriteFileAtomic(out.C, BlobSource(symbol, blob, source));
  if (!out.H.empty())
    WriteFileAtomic(out.H, header);
  if (!out.Bin.empty())
    WriteFileAtomic(out.Bin, std::string(blob.begin(), blob.end()));
}

} // namespace hii
