// The platform's own SMBIOS records of the sample notebook (component "platform-smbios"), as the
// platform's SMBIOS drivers add them before the modules run.  See README.md beside this file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace emu::fakes::platform_smbios {

// One record as the scenario describes it, ready to be built into a structure.
struct Record {
  uint8_t type = 0;
  uint8_t length = 0;             // formatted area with its 4-byte header
  uint16_t handle = 0xFFFE;       // 0xFFFE: the SMBIOS service assigns one
  std::vector<uint8_t> formatted; // the whole formatted area, header included
  std::vector<std::string> strings;

  // The structure: formatted area (type, length and handle filled in) and string set.
  std::vector<uint8_t> Bytes() const;
};

// The sample notebook's records, in the order the platform adds them.
std::vector<Record> SampleRecords();

// The records a scenario section describes (the sample, less "omit-types", plus "records").
// Throws std::invalid_argument for a malformed section.
std::vector<Record> RecordsFor(const nlohmann::json &section);

} // namespace emu::fakes::platform_smbios
