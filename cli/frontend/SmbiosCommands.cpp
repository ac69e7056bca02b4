// fwemu smbios: the SMBIOS table of the last boot of a state directory, decoded field by field,
// or written as a binary dump (an SMBIOS 3.0 entry point at offset 0, the table at offset 32).
#include "cli/frontend/Cli.h"
#include "emulator/common/HostText.h"
#include "emulator/Boot.h"
#include "emulator/core/VariableStore.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

namespace fwemu {

namespace {

using Bytes = std::vector<uint8_t>;

// The kind decides both how many bytes a field takes (SizeOf) and how it is printed (Value), so a
// new kind needs a case in both switches.
enum class Kind { Byte, Word, Dword, Qword, String, Uuid, Handle, Raw };

// One row of the decoding tables. The offset counts from the start of the structure, so 0x04 is
// the first byte after the four-byte header of type, length and handle.
struct Field {
  uint8_t offset;
  Kind kind;
  const char *name;
  // The other kinds have a fixed width in SizeOf and leave this at 0. A Raw row must set it, or it
  // would print no bytes.
  uint8_t size = 0; // Raw only
};

// The order of the fields is the order in which Decode returns them and both output forms print
// them.
struct TypeInfo {
  const char *name;
  std::vector<Field> fields;
};

// The fields of the record types the platform publishes, by their SMBIOS names and offsets.
const std::map<int, TypeInfo> &Types() {
  using K = Kind;
  // Built once, on the first call, and shared by reference afterwards, so pointers to the names
  // stay valid for the whole run. Rows may leave gaps: type 13 jumps from 0x05 to 0x15, and the
  // bytes between show only in the JSON "bytes" value. A type without an entry here is still
  // listed, with its body as hex.
  static const std::map<int, TypeInfo> kTypes = {
      {0,
       {"BIOS Information",
        {{0x04, K::String, "Vendor"},
         {0x05, K::String, "BIOS Version"},
         {0x06, K::Word, "BIOS Starting Address Segment"},
         {0x08, K::String, "BIOS Release Date"},
         {0x09, K::Byte, "BIOS ROM Size"},
         {0x0A, K::Qword, "BIOS Characteristics"},
         {0x12, K::Raw, "Characteristics Extension Bytes", 2},
         {0x14, K::Byte, "System BIOS Major Release"},
         {0x15, K::Byte, "System BIOS Minor Release"},
         {0x16, K::Byte, "Embedded Controller Firmware Major Release"},
         {0x17, K::Byte, "Embedded Controller Firmware Minor Release"},
         {0x18, K::Word, "Extended BIOS ROM Size"}}}},
      {1,
       {"System Information",
        {{0x04, K::String, "Manufacturer"},
         {0x05, K::String, "Product Name"},
         {0x06, K::String, "Version"},
         {0x07, K::String, "Serial Number"},
         {0x08, K::Uuid, "UUID"},
         {0x18, K::Byte, "Wake-up Type"},
         {0x19, K::String, "SKU Number"},
         {0x1A, K::String, "Family"}}}},
      {2,
       {"Base Board Information",
        {{0x04, K::String, "Manufacturer"},
         {0x05, K::String, "Product"},
         {0x06, K::String, "Version"},
         {0x07, K::String, "Serial Number"},
         {0x08, K::String, "Asset Tag"},
         {0x09, K::Byte, "Feature Flags"},
         {0x0A, K::String, "Location in Chassis"},
         {0x0B, K::Handle, "Chassis Handle"},
         {0x0D, K::Byte, "Board Type"},
         {0x0E, K::Byte, "Number of Contained Object Handles"}}}},
      {3,
       {"Chassis Information",
        {{0x04, K::String, "Manufacturer"},
         {0x05, K::Byte, "Type"},
         {0x06, K::String, "Version"},
         {0x07, K::String, "Serial Number"},
         {0x08, K::String, "Asset Tag"},
         {0x09, K::Byte, "Boot-up State"},
         {0x0A, K::Byte, "Power Supply State"},
         {0x0B, K::Byte, "Thermal State"},
         {0x0C, K::Byte, "Security Status"},
         {0x0D, K::Dword, "OEM-defined"},
         {0x11, K::Byte, "Height"},
         {0x12, K::Byte, "Number of Power Cords"},
         {0x13, K::Byte, "Contained Element Count"},
         {0x14, K::Byte, "Contained Element Record Length"}}}},
      {4,
       {"Processor Information",
        {{0x04, K::String, "Socket Designation"},
         {0x05, K::Byte, "Processor Type"},
         {0x06, K::Byte, "Processor Family"},
         {0x07, K::String, "Processor Manufacturer"},
         {0x08, K::Qword, "Processor ID"},
         {0x10, K::String, "Processor Version"},
         {0x11, K::Byte, "Voltage"},
         {0x12, K::Word, "External Clock"},
         {0x14, K::Word, "Max Speed"},
         {0x16, K::Word, "Current Speed"},
         {0x18, K::Byte, "Status"},
         {0x19, K::Byte, "Processor Upgrade"},
         {0x1A, K::Handle, "L1 Cache Handle"},
         {0x1C, K::Handle, "L2 Cache Handle"},
         {0x1E, K::Handle, "L3 Cache Handle"},
         {0x20, K::String, "Serial Number"},
         {0x21, K::String, "Asset Tag"},
         {0x22, K::String, "Part Number"},
         {0x23, K::Byte, "Core Count"},
         {0x24, K::Byte, "Core Enabled"},
         {0x25, K::Byte, "Thread Count"},
         {0x26, K::Word, "Processor Characteristics"},
         {0x28, K::Word, "Processor Family 2"},
         {0x2A, K::Word, "Core Count 2"},
         {0x2C, K::Word, "Core Enabled 2"},
         {0x2E, K::Word, "Thread Count 2"},
         {0x30, K::Word, "Thread Enabled"}}}},
      {7,
       {"Cache Information",
        {{0x04, K::String, "Socket Designation"},
         {0x05, K::Word, "Cache Configuration"},
         {0x07, K::Word, "Maximum Cache Size"},
         {0x09, K::Word, "Installed Size"},
         {0x0B, K::Word, "Supported SRAM Type"},
         {0x0D, K::Word, "Current SRAM Type"},
         {0x0F, K::Byte, "Cache Speed"},
         {0x10, K::Byte, "Error Correction Type"},
         {0x11, K::Byte, "System Cache Type"},
         {0x12, K::Byte, "Associativity"},
         {0x13, K::Dword, "Maximum Cache Size 2"},
         {0x17, K::Dword, "Installed Cache Size 2"}}}},
      {8,
       {"Port Connector Information",
        {{0x04, K::String, "Internal Reference Designator"},
         {0x05, K::Byte, "Internal Connector Type"},
         {0x06, K::String, "External Reference Designator"},
         {0x07, K::Byte, "External Connector Type"},
         {0x08, K::Byte, "Port Type"}}}},
      {9,
       {"System Slot Information",
        {{0x04, K::String, "Slot Designation"},
         {0x05, K::Byte, "Slot Type"},
         {0x06, K::Byte, "Slot Data Bus Width"},
         {0x07, K::Byte, "Current Usage"},
         {0x08, K::Byte, "Slot Length"},
         {0x09, K::Word, "Slot ID"},
         {0x0B, K::Byte, "Slot Characteristics 1"},
         {0x0C, K::Byte, "Slot Characteristics 2"},
         {0x0D, K::Word, "Segment Group Number"},
         {0x0F, K::Byte, "Bus Number"},
         {0x10, K::Byte, "Device/Function Number"}}}},
      {11, {"OEM Strings", {{0x04, K::Byte, "Count"}}}},
      {13,
       {"BIOS Language Information",
        {{0x04, K::Byte, "Installable Languages"},
         {0x05, K::Byte, "Flags"},
         {0x15, K::String, "Current Language"}}}},
      {16,
       {"Physical Memory Array",
        {{0x04, K::Byte, "Location"},
         {0x05, K::Byte, "Use"},
         {0x06, K::Byte, "Memory Error Correction"},
         {0x07, K::Dword, "Maximum Capacity"},
         {0x0B, K::Handle, "Memory Error Information Handle"},
         {0x0D, K::Word, "Number of Memory Devices"},
         {0x0F, K::Qword, "Extended Maximum Capacity"}}}},
      {17,
       {"Memory Device",
        {{0x04, K::Handle, "Physical Memory Array Handle"},
         {0x06, K::Handle, "Memory Error Information Handle"},
         {0x08, K::Word, "Total Width"},
         {0x0A, K::Word, "Data Width"},
         {0x0C, K::Word, "Size"},
         {0x0E, K::Byte, "Form Factor"},
         {0x0F, K::Byte, "Device Set"},
         {0x10, K::String, "Device Locator"},
         {0x11, K::String, "Bank Locator"},
         {0x12, K::Byte, "Memory Type"},
         {0x13, K::Word, "Type Detail"},
         {0x15, K::Word, "Speed"},
         {0x17, K::String, "Manufacturer"},
         {0x18, K::String, "Serial Number"},
         {0x19, K::String, "Asset Tag"},
         {0x1A, K::String, "Part Number"},
         {0x1B, K::Byte, "Attributes"},
         {0x1C, K::Dword, "Extended Size"},
         {0x20, K::Word, "Configured Memory Speed"},
         {0x22, K::Word, "Minimum Voltage"},
         {0x24, K::Word, "Maximum Voltage"},
         {0x26, K::Word, "Configured Voltage"}}}},
      {19,
       {"Memory Array Mapped Address",
        {{0x04, K::Dword, "Starting Address"},
         {0x08, K::Dword, "Ending Address"},
         {0x0C, K::Handle, "Memory Array Handle"},
         {0x0E, K::Byte, "Partition Width"},
         {0x0F, K::Qword, "Extended Starting Address"},
         {0x17, K::Qword, "Extended Ending Address"}}}},
      {20,
       {"Memory Device Mapped Address",
        {{0x04, K::Dword, "Starting Address"},
         {0x08, K::Dword, "Ending Address"},
         {0x0C, K::Handle, "Memory Device Handle"},
         {0x0E, K::Handle, "Memory Array Mapped Address Handle"},
         {0x10, K::Byte, "Partition Row Position"},
         {0x11, K::Byte, "Interleave Position"},
         {0x12, K::Byte, "Interleaved Data Depth"},
         {0x13, K::Qword, "Extended Starting Address"},
         {0x1B, K::Qword, "Extended Ending Address"}}}},
      {21,
       {"Built-in Pointing Device",
        {{0x04, K::Byte, "Type"}, {0x05, K::Byte, "Interface"}, {0x06, K::Byte, "Buttons"}}}},
      {22,
       {"Portable Battery",
        {{0x04, K::String, "Location"},
         {0x05, K::String, "Manufacturer"},
         {0x06, K::String, "Manufacture Date"},
         {0x07, K::String, "Serial Number"},
         {0x08, K::String, "Device Name"},
         {0x09, K::Byte, "Device Chemistry"},
         {0x0A, K::Word, "Design Capacity"},
         {0x0C, K::Word, "Design Voltage"},
         {0x0E, K::String, "SBDS Version Number"},
         {0x0F, K::Byte, "Maximum Error in Battery Data"},
         {0x10, K::Word, "SBDS Serial Number"},
         {0x12, K::Word, "SBDS Manufacture Date"},
         {0x14, K::String, "SBDS Device Chemistry"},
         {0x15, K::Byte, "Design Capacity Multiplier"},
         {0x16, K::Dword, "OEM-specific"}}}},
      {32, {"System Boot Information", {{0x0A, K::Byte, "Boot Status"}}}},
      {41,
       {"Onboard Devices Extended Information",
        {{0x04, K::String, "Reference Designation"},
         {0x05, K::Byte, "Device Type"},
         {0x06, K::Byte, "Device Type Instance"},
         {0x07, K::Word, "Segment Group Number"},
         {0x09, K::Byte, "Bus Number"},
         {0x0A, K::Byte, "Device/Function Number"}}}},
      {127, {"End Of Table", {}}},
  };
  return kTypes;
}

// One structure, copied out of the table so that records can be sorted freely. Split guarantees at
// least four bytes, which is what lets the accessors index without a check.
struct Record {
  // Length() covers only the formatted area, so this vector is longer than Length() by the string
  // set and its terminators.
  Bytes bytes;                      // formatted area and string set
  std::vector<std::string> strings; // string i + 1
  uint8_t Type() const { return bytes[0]; }
  uint8_t Length() const { return bytes[1]; }
  // Little-endian at offset 2: bytes 00 11 give handle 0x1100.
  uint16_t Handle() const { return static_cast<uint16_t>(bytes[2] | bytes[3] << 8); }
};

// The structures of a table, in table order.  A malformed structure stops the walk with an error.
std::vector<Record> Split(const Bytes &table) {
  // Each pass reads the header at `at`, finds the end of the string set in `p`, copies that range
  // and continues from `p`. Because `p` ends up beyond the formatted area, the walk advances with
  // every structure.
  std::vector<Record> out;
  std::size_t at = 0;
  // Fewer than four bytes left cannot hold a header and end the walk quietly, so a table without
  // an end-of-table structure is accepted too.
  while (at + 4 <= table.size()) {
    uint8_t length = table[at + 1];
    // A length below 4 would not even cover the header, and one that runs past the table would
    // make the copy below read out of bounds.
    if (length < 4 || at + length > table.size()) {
      throw std::runtime_error("malformed structure at table offset " + std::to_string(at));
    }
    Record r;
    std::size_t p = at + length;
    // Strings until an empty one; a structure without strings ends with two NULs.
    if (p + 1 < table.size() && table[p] == 0 && table[p + 1] == 0) {
      // This case needs its own branch: the loop below would take the first NUL as the end of the
      // set and leave the second to be read as the type of the next structure.
      p += 2;
    } else {
      // For the bytes "A", NUL, "BC", NUL, NUL the passes store "A" and "BC", then find an empty
      // string and step over the last NUL, which leaves `p` on the next structure.
      for (;;) {
        std::size_t end = p;
        while (end < table.size() && table[end] != 0) {
          ++end;
        }
        // Reached when the table ends before a NUL does, or when it ends where the next string or
        // the closing NUL should start.
        if (end >= table.size()) {
          throw std::runtime_error("unterminated strings at table offset " + std::to_string(at));
        }
        if (end == p) {
          p = end + 1;
          break;
        }
        r.strings.emplace_back(reinterpret_cast<const char *>(&table[p]), end - p);
        p = end + 1;
      }
    }
    // The range runs from the header through the closing NUL of the string set, so a record's
    // bytes can be printed complete.
    r.bytes.assign(table.begin() + static_cast<std::ptrdiff_t>(at),
                   table.begin() + static_cast<std::ptrdiff_t>(p));
    out.push_back(std::move(r));
    // The type 127 structure is kept in the result before the walk stops, so it appears in the
    // listing. Table bytes behind it are not decoded, though a dump still contains them.
    if (out.back().Type() == 127) {
      break;
    }
    at = p;
  }
  return out;
}

// Reads `size` bytes, at most 8, with the lowest byte first: 34 12 gives 0x1234. There is no
// bounds check, so callers must know that the range lies inside `b`.
uint64_t Little(const Bytes &b, std::size_t offset, std::size_t size) {
  uint64_t v = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // The cast comes before the shift because a byte is promoted to int, which is too narrow for
    // the shifts of 32 and more that a Qword needs.
    v |= static_cast<uint64_t>(b[offset + i]) << (8 * i);
  }
  return v;
}

// `digits` is a minimum width padded with zeros: 0x1A with 4 digits gives "0x001A", and a larger
// value is not cut. The longest result, "0x" and 16 digits, fits the buffer with its NUL.
std::string Hex(uint64_t v, int digits) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%0*llX", digits, static_cast<unsigned long long>(v));
  return buf;
}

// SMBIOS byte order: the first three fields little-endian, as a GUID.
std::string UuidText(const Bytes &b, std::size_t o) {
  // Bytes 00 11 22 33 44 55 66 77 print as 33221100-5544-7766, and the last eight follow in stored
  // order. The text is 36 characters plus the NUL. All 16 bytes from `o` must exist.
  char buf[40];
  std::snprintf(buf, sizeof buf,
                "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[o + 3],
                b[o + 2], b[o + 1], b[o], b[o + 5], b[o + 4], b[o + 7], b[o + 6], b[o + 8],
                b[o + 9], b[o + 10], b[o + 11], b[o + 12], b[o + 13], b[o + 14], b[o + 15]);
  return buf;
}

// String numbers count from 1, and 0 means that the field has no string. With two strings, number
// 2 returns strings[1], while 3 gives "(missing string 3)" instead of an error, so one bad
// reference does not stop the listing.
std::string StringText(const Record &r, uint8_t number) {
  if (number == 0) {
    return "(none)";
  }
  if (number > r.strings.size()) {
    return "(missing string " + std::to_string(number) + ")";
  }
  return r.strings[number - 1];
}

// The width inside the formatted area, which Decode compares with the record's length. A String
// takes one byte because the area holds only its number; the text sits behind it in the string
// set.
std::size_t SizeOf(const Field &f) {
  switch (f.kind) {
  case Kind::Byte:
  case Kind::String:
    return 1;
  case Kind::Word:
  case Kind::Handle:
    return 2;
  case Kind::Dword:
    return 4;
  case Kind::Qword:
    return 8;
  case Kind::Uuid:
    return 16;
  case Kind::Raw:
    return f.size;
  }
  return 1;
}

// Does no range check of its own: Decode calls it only for fields that fit the formatted area.
// Without that test a read could land in the string set, which follows in the same vector, and
// print text bytes as a number.
std::string Value(const Record &r, const Field &f) {
  const Bytes &b = r.bytes;
  switch (f.kind) {
  case Kind::Byte:
    // Bytes and words also show their decimal value, as in "0x10 (16)", while wider numbers and
    // handles are hex only.
    return Hex(b[f.offset], 2) + " (" + std::to_string(b[f.offset]) + ")";
  case Kind::Word:
    return Hex(Little(b, f.offset, 2), 4) + " (" + std::to_string(Little(b, f.offset, 2)) + ")";
  case Kind::Handle:
    return Hex(Little(b, f.offset, 2), 4);
  case Kind::Dword:
    return Hex(Little(b, f.offset, 4), 8);
  case Kind::Qword:
    return Hex(Little(b, f.offset, 8), 16);
  case Kind::String:
    return StringText(r, b[f.offset]);
  case Kind::Uuid:
    return UuidText(b, f.offset);
  case Kind::Raw:
    return emu::ToHex(&b[f.offset], f.size);
  }
  return "";
}

// The named fields of a record that lie inside its formatted area, in offset order, plus the
// type 3 SKU number that follows the contained elements.
std::vector<std::pair<std::string, std::string>> Decode(const Record &r) {
  std::vector<std::pair<std::string, std::string>> out;
  auto it = Types().find(r.Type());
  // An unlisted type shows everything after the header as one hex "Data" value, or no fields at
  // all when it is only a header.
  if (it == Types().end()) {
    if (r.Length() > 4) {
      out.emplace_back("Data", emu::ToHex(&r.bytes[4], r.Length() - 4u));
    }
    return out;
  }
  for (const Field &f : it->second.fields) {
    // Structures from older SMBIOS versions are shorter, so fields past their end are left out. A
    // type 4 record of length 0x28 keeps Processor Characteristics, as 0x26 + 2 is 0x28, but drops
    // Processor Family 2 at 0x28.
    if (f.offset + SizeOf(f) <= r.Length()) {
      out.emplace_back(f.name, Value(r, f));
    }
  }
  // The offset of this field depends on the record's own data, so it cannot be a row in the table.
  // A length above 0x14 ensures that both factors, at 0x13 and 0x14, are present.
  if (r.Type() == 3 && r.Length() > 0x14) {
    // Two contained elements of three bytes each put the SKU number at 0x15 + 6 = 0x1B, and it is
    // shown only if the length is at least 0x1C.
    std::size_t sku = 0x15 + static_cast<std::size_t>(r.bytes[0x13]) * r.bytes[0x14];
    if (sku < r.Length()) {
      out.emplace_back("SKU Number", StringText(r, r.bytes[sku]));
    }
  }
  return out;
}

// The result points to a string literal and needs no freeing. Types from 128 up are the OEM range
// in SMBIOS; lower ones without a table entry get the neutral name.
const char *TypeName(uint8_t type) {
  auto it = Types().find(type);
  if (it != Types().end()) {
    return it->second.name;
  }
  return type >= 128 ? "OEM-specific Type" : "Other Type";
}

// Turns the empty result of the hosttext parser into a UsageError that quotes the text and the
// limit. `what` names the argument in that message.
uint64_t ParseNumber(const std::string &text, const std::string &what, uint64_t max) {
  if (auto v = hosttext::ParseNumber(text, max)) {
    return *v;
  }
  throw UsageError("bad " + what + " \"" + text + "\" (decimal or 0x hex, at most " +
                   std::to_string(max) + ")");
}

// The kept table of the state's last boot.
struct KeptTable {
  uint8_t major = 3, minor = 0;
  Bytes table;
};

// A missing file raises NoTable, which RunSmbios reports with exit code 1. A file that is there
// but cannot be used raises UsageError, which RunSmbios lets through to its caller.
KeptTable ReadKeptTable(const std::filesystem::path &dir) {
  std::filesystem::path file = dir / "components" / "smbios.json";
  if (!std::filesystem::exists(file)) {
    throw NoTable("no SMBIOS table in " + dir.string() + " yet: boot it first (fwemu boot)");
  }
  nlohmann::json j;
  try {
    j = emu::ReadJsonFile(file);
  } catch (const emu::StateError &e) {
    // Rewrapped so that an unreadable file leaves this function as the same error type as one with
    // the wrong contents.
    throw UsageError(e.what());
  }
  KeptTable kept;
  // The type tests run before the text is taken, so JSON of another shape gives an empty result
  // instead of a library exception. It then fails the check below, just like text that FromHex
  // rejects.
  auto table = j.is_object() && j.contains("table") && j["table"].is_string()
                   ? emu::FromHex(j["table"].get<std::string>())
                   : std::nullopt;
  // The order matters: each test protects the ones after it, so the version elements are indexed
  // only once they are known to be an array of two. Negative or fractional version numbers are
  // refused.
  if (!table || !j.contains("version") || !j["version"].is_array() || j["version"].size() != 2 ||
      !j["version"][0].is_number_unsigned() || !j["version"][1].is_number_unsigned()) {
    throw UsageError(file.string() + ": not an SMBIOS table record");
  }
  kept.major = j["version"][0].get<uint8_t>();
  kept.minor = j["version"][1].get<uint8_t>();
  kept.table = std::move(*table);
  return kept;
}

// An SMBIOS 3.0 (64-bit) entry point for a table that follows at offset 32 of the dump.
Bytes DumpImage(const KeptTable &kept) {
  // Starting from zeros leaves the reserved byte 11, the upper bytes of the 64-bit address and the
  // padding from 24 to 31 already correct.
  Bytes out(32, 0);
  std::memcpy(out.data(), "_SM3_", 5);
  out[6] = 0x18; // entry point length
  out[7] = kept.major;
  out[8] = kept.minor;
  out[9] = 0;  // docrev
  out[10] = 1; // entry point revision
  // The size field is 32 bits, little-endian, at offset 12: a table of 0x1234 bytes is stored as
  // 34 12 00 00.
  uint32_t size = static_cast<uint32_t>(kept.table.size());
  for (int i = 0; i < 4; ++i) {
    out[12 + i] = static_cast<uint8_t>(size >> (8 * i));
  }
  // One byte is enough for the little-endian address, since 32 fits in it and the other seven are
  // zero.
  out[16] = 32; // table address: the offset in the dump
  // The sum covers the 0x18 bytes of the entry point, not the padding or the table. It must come
  // after the other header fields are set and while byte 5 is still zero.
  uint8_t sum = 0;
  for (int i = 0; i < 0x18; ++i) {
    sum = static_cast<uint8_t>(sum + out[i]);
  }
  // Makes the 24 bytes add up to 0 modulo 256: a sum of 0xF0 stores 0x10, and a sum of 0 gives
  // 0x100, which the cast cuts to 0.
  out[5] = static_cast<uint8_t>(0x100 - sum);
  out.insert(out.end(), kept.table.begin(), kept.table.end());
  return out;
}

// Writes a neighbouring temporary file and renames it over the target, so a failed write leaves an
// existing target as it was. The temporary must be in the same directory because a rename does not
// work across file systems.
void WriteAtomically(const std::filesystem::path &file, const Bytes &data) {
  std::filesystem::path tmp = file;
  // The process id keeps two commands that write the same target from sharing one temporary file.
  tmp += ".tmp." + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data.data()),
              static_cast<std::streamsize>(data.size()));
    // Closed before the test because buffered data may reach the disk only here; a full disk could
    // otherwise go unnoticed. A failed open also shows up in this test.
    out.close();
    if (!out) {
      std::error_code ec;
      // The error code form does not throw, so a failed cleanup cannot replace the write error
      // reported next.
      std::filesystem::remove(tmp, ec);
      throw UsageError("cannot write " + file.string());
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    std::filesystem::remove(tmp, ec);
    throw UsageError("cannot write " + file.string());
  }
}

} // namespace

// Reads the kept table, splits it, then either writes the dump or prints the records. It returns 0
// on success and 1 when there is no table or it is damaged; wrong usage leaves as an exception. A
// type filter that matches nothing prints nothing and still returns 0.
int RunSmbios(const SmbiosArgs &args) {
  // An optional, because 0 is a real type (BIOS Information) and could not stand for "no filter".
  // It is parsed before the state is opened, so a bad number fails without touching the directory.
  std::optional<uint8_t> type;
  if (!args.type.empty()) {
    type = static_cast<uint8_t>(ParseNumber(args.type, "type", 255));
  }
  State state = OpenState(args.state, hoststate::StateAccess::Read);
  // A reference into `state`, which must therefore outlive its uses.
  const std::filesystem::path &dir = state.dir;
  KeptTable kept;
  std::vector<Record> records;
  try {
    kept = ReadKeptTable(dir);
    // Runs for a dump as well, so a table with a malformed structure is reported and no file is
    // written.
    records = Split(kept.table);
  } catch (const NoTable &e) {
    std::fprintf(stderr, "fwemu: %s\n", e.what());
    return 1;
  } catch (const std::runtime_error &e) {
    // A UsageError that arrives here is passed on unchanged; the other runtime errors, such as
    // those from Split, are reported as a damaged table.
    if (dynamic_cast<const UsageError *>(&e) != nullptr) {
      throw;
    }
    std::fprintf(stderr, "fwemu: the kept SMBIOS table is damaged: %s\n", e.what());
    return 1;
  }

  // Comes before sorting and filtering: the dump holds the table's bytes exactly as kept, in table
  // order.
  if (!args.dumpBin.empty()) {
    WriteAtomically(args.dumpBin, DumpImage(kept));
    return 0;
  }

  // Records are listed by handle. The stable sort keeps table order between records that share
  // one, so the output is the same on each run.
  std::stable_sort(records.begin(), records.end(),
                   [](const Record &a, const Record &b) { return a.Handle() < b.Handle(); });
  bool first = true;
  for (const Record &r : records) {
    if (type && r.Type() != *type) {
      continue;
    }
    auto fields = Decode(r);
    if (args.json) {
      nlohmann::json j = {{"handle", r.Handle()},
                          {"type", r.Type()},
                          {"name", TypeName(r.Type())},
                          {"length", r.Length()}};
      // An array rather than an object keeps the fields in offset order, since this JSON type
      // sorts object keys. Creating it as an array also makes a record without fields print []
      // instead of null.
      nlohmann::json named = nlohmann::json::array();
      for (auto &[name, value] : fields) {
        named.push_back({{"name", name}, {"value", value}});
      }
      j["fields"] = std::move(named);
      j["strings"] = r.strings;
      j["bytes"] = emu::ToHex(r.bytes.data(), r.bytes.size());
      // One compact object per line, so a reader can take the output line by line.
      std::cout << j.dump() << "\n";
      continue;
    }
    if (!first) {
      std::cout << "\n";
    }
    // Cleared only once a record is printed, so records skipped by the filter do not cause a
    // leading blank line.
    first = false;
    // The casts matter: a uint8_t sent to the stream would print as a character, not as a number.
    std::cout << "Handle " << Hex(r.Handle(), 4) << ", type " << static_cast<int>(r.Type()) << ", "
              << static_cast<int>(r.Length()) << " bytes: " << TypeName(r.Type()) << "\n";
    for (auto &[name, value] : fields) {
      std::cout << "  " << name << ": " << value << "\n";
    }
    if (!r.strings.empty()) {
      std::cout << "  Strings:\n";
      for (std::size_t i = 0; i < r.strings.size(); ++i) {
        // Numbered from 1 to match the string numbers stored in the formatted area.
        std::cout << "    " << i + 1 << ": " << r.strings[i] << "\n";
      }
    }
  }
  return 0;
}

} // namespace fwemu
