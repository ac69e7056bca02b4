// Text helpers shared by every host-side program: the emulator core and its units, the 32-bit
// PEI side and the HII tools.  Header-only and free of any library, so that units which do not
// link the emulator core (fwemu-pei, the tools) use the same code: GUID text, hex digits and
// bytes, numbers as the command lines take them, UCS-2 to UTF-8 and the names of variable
// attributes.
#pragma once

#include <Uefi/Base.h>
#include <Uefi/SystemTable.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hosttext {

// The value of one hex digit (either case), -1 for any other character.
constexpr int HexDigitValue(char32_t c) {
  if (c >= U'0' && c <= U'9') {
    return static_cast<int>(c - U'0');
  }
  if (c >= U'a' && c <= U'f') {
    return static_cast<int>(c - U'a') + 10;
  }
  if (c >= U'A' && c <= U'F') {
    return static_cast<int>(c - U'A') + 10;
  }
  return -1;
}

// Registry format, upper case: 4D2B0B66-3C1E-4115-B810-30EF8669EB08.
inline std::string GuidText(const EFI_GUID &g) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                static_cast<unsigned>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buf;
}

// The registry format back (either case): exactly 36 characters, dashes at 8, 13, 18 and 23 and
// hex digits everywhere else; nullopt for anything else.
inline std::optional<EFI_GUID> ParseGuidText(std::string_view t) {
  if (t.size() != 36) {
    return std::nullopt;
  }
  for (std::size_t i = 0; i < t.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? t[i] != '-' : HexDigitValue(static_cast<unsigned char>(t[i])) < 0) {
      return std::nullopt;
    }
  }
  auto hex = [&](std::size_t pos, std::size_t n) {
    uint32_t v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
      v = v << 4 | static_cast<uint32_t>(HexDigitValue(static_cast<unsigned char>(t[i])));
    }
    return v;
  };
  EFI_GUID g{};
  g.Data1 = hex(0, 8);
  g.Data2 = static_cast<UINT16>(hex(9, 4));
  g.Data3 = static_cast<UINT16>(hex(14, 4));
  g.Data4[0] = static_cast<UINT8>(hex(19, 2));
  g.Data4[1] = static_cast<UINT8>(hex(21, 2));
  for (std::size_t i = 0; i < 6; ++i) {
    g.Data4[2 + i] = static_cast<UINT8>(hex(24 + 2 * i, 2));
  }
  return g;
}

// Two lower-case hex digits a byte.
inline std::string HexBytes(const void *data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(size * 2);
  auto p = static_cast<const uint8_t *>(data);
  for (std::size_t i = 0; i < size; ++i) {
    s.push_back(kDigits[p[i] >> 4]);
    s.push_back(kDigits[p[i] & 15]);
  }
  return s;
}

// Two hex digits (either case) a byte, nothing else; nullopt for an odd length or another
// character.
inline std::optional<std::vector<uint8_t>> ParseHexBytes(std::string_view hex) {
  if (hex.size() % 2 != 0) {
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigitValue(static_cast<unsigned char>(hex[i]));
    int lo = HexDigitValue(static_cast<unsigned char>(hex[i + 1]));
    if (hi < 0 || lo < 0) {
      return std::nullopt;
    }
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return out;
}

// A number as every command line of the emulator takes it: decimal, or hex after "0x" or "0X";
// no sign, no blanks, and no leading zero other than "0" itself and the "0x" prefix (so "010" is
// refused rather than read as octal or as ten).  nullopt for anything else or above `max`.
inline std::optional<uint64_t> ParseNumber(std::string_view text, uint64_t max = UINT64_MAX) {
  bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  std::string_view digits = hex ? text.substr(2) : text;
  if (digits.empty() || (!hex && digits.size() > 1 && digits[0] == '0')) {
    return std::nullopt;
  }
  const uint64_t base = hex ? 16 : 10;
  uint64_t value = 0;
  for (char c : digits) {
    int d = HexDigitValue(static_cast<unsigned char>(c));
    if (d < 0 || static_cast<uint64_t>(d) >= base) {
      return std::nullopt;
    }
    if (value > (UINT64_MAX - static_cast<uint64_t>(d)) / base) {
      return std::nullopt; // does not fit 64 bits
    }
    value = value * base + static_cast<uint64_t>(d);
  }
  if (value > max) {
    return std::nullopt;
  }
  return value;
}

// UTF-8 of UCS-2 text: every code unit is one character of one to three bytes (HII strings are
// UCS-2, so surrogate code units are not paired).
inline std::string Ucs2ToUtf8(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The standard attribute bits of a variable as "NV+BS+RT" (those that are set, in that order);
// empty when none of the three is set.  Other bits are left to the caller.
inline std::string VariableAttributeNames(uint64_t attributes) {
  std::string s;
  if (attributes & EFI_VARIABLE_NON_VOLATILE) {
    s += "NV+";
  }
  if (attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS) {
    s += "BS+";
  }
  if (attributes & EFI_VARIABLE_RUNTIME_ACCESS) {
    s += "RT+";
  }
  if (!s.empty()) {
    s.pop_back();
  }
  return s;
}

} // namespace hosttext
