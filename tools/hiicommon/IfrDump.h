// Readable text of a forms package, for people and for tests (format in docs/hii-sources.md).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "HiiCommon.h"

namespace hii {

// The en-US strings (or, without en-US, the first language's) of a string blob or of a single
// string package, by id.  Throws std::runtime_error on malformed data.
std::map<uint16_t, std::u16string> ReadStringBlob(const Bytes &data);
// The strings of one language's package; throws std::runtime_error when the blob has none.
std::map<uint16_t, std::u16string> ReadStringBlob(const Bytes &data, const std::string &language);

// One language's package of a string blob: the texts it carries by id, and the id its end
// block stands at (one past the last id it covers, skip blocks included).
struct StringPackage {
  std::string Language;
  std::map<uint16_t, std::u16string> Strings;
  uint32_t EndId = 1;
};
// Every string package of a blob (or of a single package), in order.  Throws
// std::runtime_error on malformed data.
std::vector<StringPackage> ReadStringPackages(const Bytes &data);

// Dumps a forms blob (UINT32 total length + forms package) or a bare forms package.  Prompts
// are followed by their text when `strings` holds the id.  Throws std::runtime_error on
// malformed data.
std::string DumpForms(const Bytes &data, const std::map<uint16_t, std::u16string> *strings);

} // namespace hii
