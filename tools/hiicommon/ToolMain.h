// The command line and the outputs the string and form compilers share.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/hiicommon/HiiCommon.h"

namespace hii {

// Reads `argv`: every option named in `options` takes one value, stored where it points, and
// exactly one argument that is not an option is the source file.  On a missing value, an
// unknown option or a second source file it prints "<tool>: error: ..." on stderr and returns
// false (the tool then exits with 2).
bool ParseToolCommandLine(const std::string &tool, int argc, char **argv,
                          const std::map<std::string, std::string *> &options, std::string &input);
// The same for a tool that takes one or more source files, in command-line order.
bool ParseToolCommandLine(const std::string &tool, int argc, char **argv,
                          const std::map<std::string, std::string *> &options,
                          std::vector<std::string> &inputs);

// Where a compiler writes its results (--out-c, --out-h, --out-bin); an empty path is not
// written.
struct ToolOutputs {
  std::string C;   // the C++ source defining the blob
  std::string H;   // the header of ids
  std::string Bin; // the raw blob
};

// Writes the outputs that were asked for, each through a temporary file; `source` names the
// input in the generated source's comment.  Throws on a write failure.
void WriteToolOutputs(const ToolOutputs &out, const std::string &symbol, const Bytes &blob,
                      const std::string &header, const std::string &source);

} // namespace hii
