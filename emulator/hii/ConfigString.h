// The HII configuration-string grammar: <ConfigHdr> (GUID=, NAME=, PATH=), block elements
// (OFFSET=, WIDTH=, VALUE=), alternate configurations (ALTCFG=), and the block conversions that
// the configuration routing protocol offers to drivers.
//
// Encodings, as the routing protocol publishes them: GUID= is the 16 bytes of the GUID in memory
// order, two hex digits each; NAME= is the UTF-16 code units of the name, four hex digits each;
// PATH= is the bytes of the device path in memory order, two hex digits each.  OFFSET=, WIDTH= and
// ALTCFG= are hexadecimal numbers.  VALUE= is the block's bytes read as a little-endian number,
// written most significant digit first (byte Width-1 first).  Hex digits are written in lower
// case; both cases are accepted when reading.
#pragma once

#include <Uefi/Base.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace emu::hii {

using Bytes = std::vector<uint8_t>;

std::u16string Utf16(std::string_view ascii);
std::string Narrow(std::u16string_view text); // UTF-8 of UCS-2 text
std::u16string FromUtf8(std::string_view utf8);

// Length of a NUL-terminated CHAR16 string.
size_t StrLen16(const CHAR16 *s);

void AppendHexBytes(std::u16string &out, const uint8_t *bytes, size_t count);
std::u16string HexNumber(uint64_t value); // lower case, no leading zeros ("0" for 0)

struct ConfigHdr {
  EFI_GUID Guid{};
  std::u16string Name; // decoded
  Bytes Path;          // decoded device path bytes
  bool HasName = false;
  bool HasPath = false;
};

std::u16string BuildConfigHdr(const EFI_GUID &guid, std::u16string_view name, const Bytes &path);

// Parses a <ConfigHdr> at the start of s.  Returns the index just past it (at the '&' that follows
// or at the end), or nullopt when s does not start with a well-formed header.
std::optional<size_t> ParseConfigHdr(std::u16string_view s, ConfigHdr &out);

bool SameGuid(const EFI_GUID &a, const EFI_GUID &b);

// The [begin, end) ranges of the <ConfigString>s of a multi-config string: each starts at
// "GUID=" and ends before the '&' of the next "&GUID=" that starts a new config (not an ALTCFG
// section's header) or at the end.  ALTCFG sections stay with the config they follow.
std::vector<std::pair<size_t, size_t>> SplitConfigs(std::u16string_view multi);

// A failure with the index that Progress must point at.
struct Outcome {
  EFI_STATUS Status = EFI_SUCCESS;
  size_t Progress = 0;
};

// <ConfigRequest> + block -> <ConfigResp>.  A request of only a header asks for the whole block.
// Errors: EFI_INVALID_PARAMETER (an element that is not a well-formed OFFSET/WIDTH pair; Progress
// at the '&' before it, or 0 for a bad header), EFI_DEVICE_ERROR (an element beyond the block).
Outcome BlockToConfig(std::u16string_view request, const uint8_t *block, size_t blockSize,
                      std::u16string &config);

// <ConfigResp> -> block.  The header is optional; the walk stops at an ALTCFG section or at the
// next config header.  On success maxIndex is the largest index written (0 when nothing was).
// Errors: EFI_INVALID_PARAMETER (a malformed element; Progress at the '&' before it),
// EFI_BUFFER_TOO_SMALL (needed holds the size the block must have).
Outcome ConfigToBlock(std::u16string_view resp, uint8_t *block, size_t blockSize, size_t &maxIndex,
                      size_t &needed);

// Finds in a <MultiConfigAltResp> the config matching guid/name/path and returns it as a
// <ConfigResp>: the default configuration when altId is empty, else the ALTCFG section with that
// id (its elements after the config's own header).
std::optional<std::u16string> GetAltConfig(std::u16string_view multi, const EFI_GUID &guid,
                                           std::u16string_view name, const Bytes &path,
                                           std::optional<uint16_t> altId);

// One OFFSET/WIDTH[/VALUE] element list of a config string (after its header).
struct BlockElement {
  size_t Offset = 0;
  size_t Width = 0;
  std::optional<Bytes> Value; // little-endian bytes, Width long
  size_t Start = 0;           // index of the '&' that opens the element
};
// Parses the elements following a header up to the end, an ALTCFG or the next config.
// Returns nullopt (and the failing index in errorAt) on a malformed element.
std::optional<std::vector<BlockElement>> ParseBlockElements(std::u16string_view s, size_t from,
                                                            size_t &errorAt, size_t *stoppedAt);

} // namespace emu::hii
