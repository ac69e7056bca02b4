/*
 * Turns HII configuration strings into structures and blocks of bytes, and back. Both block
 * conversions run the same way: ParseConfigHdr reads the header and returns the index just past
 * it, and ParseBlockElements walks the elements from that index. GetAltConfig instead cuts a
 * multi-config string with SplitConfigs and reassembles one config from its pieces. The functions
 * share no state, and they pass positions as indices into the caller's text, so a parse failure
 * can be reported as a Progress offset.
 */
#include "emulator/hii/ConfigString.h"
#include "emulator/common/HostText.h"

#include <cstring>

namespace emu::hii {

// Widens each char to one code unit without decoding, so the input must be plain ASCII; FromUtf8
// handles anything beyond that.
std::u16string Utf16(std::string_view ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

std::string Narrow(std::u16string_view text) {
  return hosttext::Ucs2ToUtf8(text);
}

// Decodes leniently: the lead byte gives the number of continuation bytes, and each adds its low
// six bits. For example, E2 82 AC starts as 2, becomes 0x82, then 0x20AC. Continuation bytes are
// not checked, and a stray one in lead position passes through as its own value.
std::u16string FromUtf8(std::string_view utf8) {
  std::u16string out;
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = c;
    size_t extra = 0;
    if (c >= 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else if (c >= 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if (c >= 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    }
    ++i;
    // The test on i ends a sequence cut off by the end of the input, which then yields the bits
    // gathered so far.
    for (size_t k = 0; k < extra && i < utf8.size(); ++k, ++i) {
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    }
    out += static_cast<char16_t>(cp > 0xFFFF ? 0xFFFD : cp); // UCS-2 only
  }
  return out;
}

size_t StrLen16(const CHAR16 *s) {
  size_t n = 0;
  while (s[n] != 0) {
    ++n;
  }
  return n;
}

namespace {

constexpr char16_t kHex[] = u"0123456789abcdef";

using hosttext::HexDigitValue;

// The size test comes first because substr throws when `at` lies past the end; callers can
// therefore probe at any index.
bool StartsAt(std::u16string_view s, size_t at, std::u16string_view what) {
  return s.size() >= at + what.size() && s.substr(at, what.size()) == what;
}

// The run of characters from `at` up to the next '&' or the end.
std::u16string_view Field(std::u16string_view s, size_t at) {
  size_t end = s.find(u'&', at);
  return s.substr(at, end == std::u16string_view::npos ? std::u16string_view::npos : end - at);
}

// Empty input succeeds with an empty result, which is how "PATH=" with nothing after it is
// accepted. On a bad digit, out may already hold the bytes before it.
bool DecodeHexBytes(std::u16string_view hex, Bytes &out) {
  if (hex.size() % 2 != 0) {
    return false;
  }
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigitValue(hex[i]);
    int lo = HexDigitValue(hex[i + 1]);
    if (hi < 0 || lo < 0) {
      return false;
    }
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  return true;
}

// Accepts any number of leading zeros, since digits count only from the first nonzero one. Sixteen
// such digits fill 64 bits, and a seventeenth is refused before the shift could drop the top
// digit.
std::optional<uint64_t> DecodeNumber(std::u16string_view hex) {
  if (hex.empty()) {
    return std::nullopt;
  }
  uint64_t v = 0;
  size_t significant = 0;
  for (char16_t c : hex) {
    int d = HexDigitValue(c);
    if (d < 0) {
      return std::nullopt;
    }
    if (v != 0 || d != 0) {
      ++significant;
    }
    if (significant > 16) {
      return std::nullopt;
    }
    v = v << 4 | static_cast<uint64_t>(d);
  }
  return v;
}

} // namespace

void AppendHexBytes(std::u16string &out, const uint8_t *bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
}

std::u16string HexNumber(uint64_t value) {
  std::u16string out;
  // The body runs once even for zero, which gives "0". Digits come out lowest first and are
  // inserted in front: 0x1a2 yields "2", "a2", "1a2".
  do {
    out.insert(out.begin(), kHex[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return out;
}

bool SameGuid(const EFI_GUID &a, const EFI_GUID &b) {
  return std::memcmp(&a, &b, 16) == 0;
}

// Writes all three keys even when name or path is empty. Each name unit is written high digit
// first, so "AB" becomes "00410042".
std::u16string BuildConfigHdr(const EFI_GUID &guid, std::u16string_view name, const Bytes &path) {
  std::u16string out = u"GUID=";
  AppendHexBytes(out, reinterpret_cast<const uint8_t *>(&guid), sizeof guid);
  out += u"&NAME=";
  for (char16_t c : name) {
    for (int shift = 12; shift >= 0; shift -= 4) {
      out += kHex[(c >> shift) & 0xF];
    }
  }
  out += u"&PATH=";
  AppendHexBytes(out, path.data(), path.size());
  return out;
}

// NAME and PATH may each be missing, but are recognised only in this order. What follows the
// header is left for the caller to judge. On failure, out may be partly filled.
std::optional<size_t> ParseConfigHdr(std::u16string_view s, ConfigHdr &out) {
  out = ConfigHdr{};
  if (!StartsAt(s, 0, u"GUID=")) {
    return std::nullopt;
  }
  Bytes guid;
  if (Field(s, 5).size() != 32 || !DecodeHexBytes(s.substr(5, 32), guid)) {
    return std::nullopt;
  }
  std::memcpy(&out.Guid, guid.data(), 16);
  // "GUID=" takes 5 characters and its digits 32, so the next key can start at 37. With
  // "&NAME=0041" there, the index moves on by 6 + 4 to 47.
  size_t at = 37;
  if (StartsAt(s, at, u"&NAME=")) {
    std::u16string_view hex = Field(s, at + 6);
    if (hex.size() % 4 != 0) {
      return std::nullopt;
    }
    for (size_t i = 0; i < hex.size(); i += 4) {
      uint16_t unit = 0;
      for (size_t k = 0; k < 4; ++k) {
        int d = HexDigitValue(hex[i + k]);
        if (d < 0) {
          return std::nullopt;
        }
        unit = static_cast<uint16_t>(unit << 4 | d);
      }
      out.Name += static_cast<char16_t>(unit);
    }
    out.HasName = true;
    at += 6 + hex.size();
  }
  if (StartsAt(s, at, u"&PATH=")) {
    std::u16string_view hex = Field(s, at + 6);
    if (!DecodeHexBytes(hex, out.Path)) {
      return std::nullopt;
    }
    out.HasPath = true;
    at += 6 + hex.size();
  }
  return at;
}

std::vector<std::pair<size_t, size_t>> SplitConfigs(std::u16string_view multi) {
  std::vector<std::pair<size_t, size_t>> out;
  size_t start = 0;
  size_t at = 0;
  while (true) {
    size_t next = multi.find(u"&GUID=", at);
    if (next == std::u16string_view::npos) {
      break;
    }
    // A header followed by ALTCFG belongs to the config before it.
    ConfigHdr hdr;
    auto end = ParseConfigHdr(multi.substr(next + 1), hdr);
    if (end && StartsAt(multi, next + 1 + *end, u"&ALTCFG=")) {
      // Only the search position moves; start stays, so the ALTCFG section remains inside the
      // current range. Searching from next + 1 keeps the same "&GUID=" from being found again.
      at = next + 1;
      continue;
    }
    out.emplace_back(start, next);
    start = next + 1;
    at = start;
  }
  if (start < multi.size()) {
    out.emplace_back(start, multi.size());
  }
  return out;
}

std::optional<std::vector<BlockElement>> ParseBlockElements(std::u16string_view s, size_t from,
                                                            size_t &errorAt, size_t *stoppedAt) {
  std::vector<BlockElement> out;
  size_t at = from;
  while (at < s.size()) {
    if (StartsAt(s, at, u"&GUID=") || StartsAt(s, at, u"&ALTCFG=")) {
      break;
    }
    // Recorded before any check, so whichever part of the element fails, the caller gets the index
    // of the '&' that opens it.
    errorAt = at;
    if (!StartsAt(s, at, u"&OFFSET=")) {
      return std::nullopt;
    }
    BlockElement e;
    e.Start = at;
    std::u16string_view off = Field(s, at + 8);
    auto offset = DecodeNumber(off);
    at += 8 + off.size();
    if (!offset || !StartsAt(s, at, u"&WIDTH=")) {
      return std::nullopt;
    }
    std::u16string_view wid = Field(s, at + 7);
    auto width = DecodeNumber(wid);
    at += 7 + wid.size();
    // Besides refusing empty elements, these limits keep Offset + Width far from overflowing a
    // 64-bit size_t and bound the value buffer allocated below.
    if (!width || *width == 0 || *width > 0xFFFF || *offset > 0xFFFFFFFF) {
      return std::nullopt;
    }
    e.Offset = static_cast<size_t>(*offset);
    e.Width = static_cast<size_t>(*width);
    if (StartsAt(s, at, u"&VALUE=")) {
      std::u16string_view hex = Field(s, at + 7);
      at += 7 + hex.size();
      if (hex.empty()) {
        return std::nullopt;
      }
      // Starts zeroed, so a value with fewer digits than the width is zero-extended. With width 2,
      // "1ff" gives ff for byte 0, then the lone "1" gives 01 for byte 1. Surplus leading zeros
      // are accepted, but "10000" is refused.
      Bytes value(e.Width, 0);
      // Digits from the right: the last two are byte 0.
      size_t byteIndex = 0;
      for (size_t end = hex.size(); end > 0; ++byteIndex) {
        size_t begin = end >= 2 ? end - 2 : 0;
        int hi = begin + 1 < end ? HexDigitValue(hex[begin]) : 0;
        int lo = HexDigitValue(hex[end - 1]);
        if (hi < 0 || lo < 0) {
          return std::nullopt;
        }
        uint8_t b = static_cast<uint8_t>(hi << 4 | lo);
        if (byteIndex < e.Width) {
          value[byteIndex] = b;
        } else if (b != 0) {
          return std::nullopt; // more significant bytes than the width holds
        }
        end = begin;
      }
      e.Value = std::move(value);
    }
    out.push_back(std::move(e));
  }
  if (stoppedAt != nullptr) {
    *stoppedAt = at;
  }
  return out;
}

// Keeps the request's own spelling of each offset and width and puts the block's bytes after it.
// The config argument is assigned only at the end, so a failure leaves it untouched.
Outcome BlockToConfig(std::u16string_view request, const uint8_t *block, size_t blockSize,
                      std::u16string &config) {
  ConfigHdr hdr;
  auto hdrEnd = ParseConfigHdr(request, hdr);
  if (!hdrEnd) {
    return {EFI_INVALID_PARAMETER, 0};
  }
  size_t errorAt = 0;
  size_t stopped = 0;
  auto elements = ParseBlockElements(request, *hdrEnd, errorAt, &stopped);
  if (!elements) {
    return {EFI_INVALID_PARAMETER, errorAt};
  }
  std::u16string out(request.substr(0, *hdrEnd));
  if (elements->empty()) {
    out += u"&OFFSET=0&WIDTH=" + HexNumber(blockSize) + u"&VALUE=";
    // Runs from the last byte to the first because the value is written most significant byte
    // first: a block of 34 12 becomes "1234".
    for (size_t i = blockSize; i > 0; --i) {
      AppendHexBytes(out, &block[i - 1], 1);
    }
  }
  for (size_t n = 0; n < elements->size(); ++n) {
    const BlockElement &e = (*elements)[n];
    if (e.Offset + e.Width > blockSize) {
      return {EFI_DEVICE_ERROR, e.Start};
    }
    // An element ends where the next one starts; the last ends where the parser stopped, which
    // keeps a following ALTCFG section or config out of the copied text.
    size_t end = n + 1 < elements->size() ? (*elements)[n + 1].Start : stopped;
    std::u16string_view text = request.substr(e.Start, end - e.Start);
    // A value already in the request is cut off and replaced. Without one, find returns npos and
    // the whole element text is kept.
    size_t value = text.find(u"&VALUE=");
    out += text.substr(0, value);
    out += u"&VALUE=";
    for (size_t i = e.Width; i > 0; --i) {
      AppendHexBytes(out, &block[e.Offset + i - 1], 1);
    }
  }
  config = std::move(out);
  return {EFI_SUCCESS, request.size()};
}

// Checks every element and the size needed before the first write, so a failing call leaves the
// block unchanged.
Outcome ConfigToBlock(std::u16string_view resp, uint8_t *block, size_t blockSize, size_t &maxIndex,
                      size_t &needed) {
  size_t from = 0;
  size_t shift = 0; // 1 when a leading '&' was supplied for a response without a header
  std::u16string withAmp;
  std::u16string_view s = resp;
  if (StartsAt(resp, 0, u"GUID=")) {
    ConfigHdr hdr;
    auto hdrEnd = ParseConfigHdr(resp, hdr);
    if (!hdrEnd) {
      return {EFI_INVALID_PARAMETER, 0};
    }
    from = *hdrEnd;
  } else if (StartsAt(resp, 0, u"OFFSET=")) {
    // ParseBlockElements expects an '&' before every element, so one is supplied. The string is
    // declared at function level because s views it until the end.
    withAmp = u"&" + std::u16string(resp);
    s = withAmp;
    shift = 1;
  } else {
    return {EFI_INVALID_PARAMETER, 0};
  }
  size_t errorAt = 0;
  auto elements = ParseBlockElements(s, from, errorAt, nullptr);
  if (!elements) {
    // Positions in the prefixed copy are one higher than in resp, so shift is taken off. In
    // "OFFSET=0&WIDTH=2&VALUE=1234&WIDTH=1" the parser fails at 28, reported as 27. Position 0
    // stays 0 rather than wrapping.
    return {EFI_INVALID_PARAMETER, errorAt > 0 ? errorAt - shift : 0};
  }
  size_t need = 0;
  for (const BlockElement &e : *elements) {
    if (!e.Value) {
      return {EFI_INVALID_PARAMETER, e.Start > 0 ? e.Start - shift : 0};
    }
    need = std::max(need, e.Offset + e.Width);
  }
  if (need > blockSize) {
    needed = need;
    return {EFI_BUFFER_TOO_SMALL, 0};
  }
  // Elements are written in string order, so where two overlap the later one wins.
  for (const BlockElement &e : *elements) {
    std::memcpy(block + e.Offset, e.Value->data(), e.Width);
  }
  maxIndex = need == 0 ? 0 : need - 1;
  return {EFI_SUCCESS, resp.size()};
}

// An empty path matches any path. The first config that matches decides the result: if it lacks
// the requested section, later configs are not tried.
std::optional<std::u16string> GetAltConfig(std::u16string_view multi, const EFI_GUID &guid,
                                           std::u16string_view name, const Bytes &path,
                                           std::optional<uint16_t> altId) {
  for (auto [begin, end] : SplitConfigs(multi)) {
    std::u16string_view config = multi.substr(begin, end - begin);
    ConfigHdr hdr;
    auto hdrEnd = ParseConfigHdr(config, hdr);
    if (!hdrEnd || !SameGuid(hdr.Guid, guid) || hdr.Name != name ||
        (!path.empty() && hdr.Path != path)) {
      continue;
    }
    std::u16string_view header = config.substr(0, *hdrEnd);
    if (!altId) {
      // Within one range from SplitConfigs, a "&GUID=" after the header can only open an ALTCFG
      // section, so the default elements end there.
      size_t alt = config.find(u"&GUID=", *hdrEnd);
      return std::u16string(config.substr(0, alt));
    }
    // Each ALTCFG section: "&GUID=...&NAME=...&PATH=...&ALTCFG=xxxx" then its elements.
    size_t at = *hdrEnd;
    while ((at = config.find(u"&GUID=", at)) != std::u16string_view::npos) {
      ConfigHdr altHdr;
      // The section's header is parsed only to find where it ends; its GUID, name and path are not
      // compared.
      auto altEnd = ParseConfigHdr(config.substr(at + 1), altHdr);
      if (!altEnd) {
        ++at;
        continue;
      }
      size_t idAt = at + 1 + *altEnd;
      if (!StartsAt(config, idAt, u"&ALTCFG=")) {
        ++at;
        continue;
      }
      std::u16string_view idText = Field(config, idAt + 8);
      auto id = DecodeNumber(idText);
      size_t elementsAt = idAt + 8 + idText.size();
      size_t next = config.find(u"&GUID=", elementsAt);
      // Compared as numbers, so "0001" and "1" both match id 1. The section's elements are joined
      // to the config's main header, which gives a string that ConfigToBlock can read.
      if (id && *id == *altId) {
        return std::u16string(header) +
               std::u16string(config.substr(elementsAt, next == std::u16string_view::npos
                                                            ? std::u16string_view::npos
                                                            : next - elementsAt));
      }
      at = elementsAt;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

} // namespace emu::hii
