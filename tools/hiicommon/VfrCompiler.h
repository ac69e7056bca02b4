// The form source of a formset (.vfr) and the IFR blob built from it.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "HiiCommon.h"

namespace hii {

struct VfrResult {
  Bytes Blob;         // UINT32 total length (itself included), then one forms package
  std::string Header; // ids of the formset's varstores, named forms and named questions
  std::vector<std::string> Includes; // files read through #include, for build dependencies
};

// Compiles a form source.  Strings are referenced by name and resolved in `strings` (the
// module's string ids); `symbol` names the blob in the generated sources.  Throws SourceError
// naming the file and line of the first fault.
VfrResult CompileVfr(const std::string &file, const std::string &text,
                     const std::map<std::string, uint16_t> &strings, const std::string &symbol);

} // namespace hii
