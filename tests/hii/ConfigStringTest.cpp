// The configuration-string grammar: header encodings, block conversions both ways, the errors
// with the index Progress must report, and alternate configurations.
#include "emulator/hii/ConfigString.h"

#include <gtest/gtest.h>

using namespace emu::hii;

namespace {

// No two bytes are alike, so a wrong byte order shows in the encoded text: 0x12345678 must come
// out as 78563412 and 0x9ABC as bc9a, while the last eight bytes keep their order. The closing A8
// gives the lower-case check a letter.
const EFI_GUID kGuid = {
    0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xA8}};
// The GUID's bytes in memory order, as GUID= carries them.
const std::u16string kGuidHex = u"78563412bc9af0de01020304050607a8";
// A hardware vendor node followed by the end node, as a driver handle's device path.
const Bytes kPath = {0x01, 0x04, 0x14, 0x00, 0xAA, 0xBB, 0xCC, 0xDD, 0,    0,    0,    0,
                     0,    0,    0,    0,    0,    0,    0,    0,    0x7F, 0xFF, 0x04, 0x00};

// Comes to 105 characters: 37 for GUID=, 14 for &NAME= with two code units of four digits, and 54
// for &PATH= with 24 bytes. The tests add Hdr().size() to an index within the tail to get the
// expected Progress.
std::u16string Hdr() {
  return BuildConfigHdr(kGuid, u"Se", kPath);
}

} // namespace

TEST(ConfigHdr, EncodesGuidBytesNameUnitsAndPathBytesInLowerCase) {
  // NAME is written by code unit value, high digit first ('S' is 0053), whereas the GUID and the
  // path are written byte by byte as they lie in memory.
  std::u16string hdr = Hdr();
  EXPECT_EQ(hdr, u"GUID=" + kGuidHex + u"&NAME=00530065&PATH=01041400aabbccdd" +
                     std::u16string(24, u'0') + u"7fff0400");
  // The fixed positions a driver's header parser relies on.
  EXPECT_EQ(hdr[37], u'&');
  // GUID= takes 5 characters and 16 bytes take 32 digits, which puts the ampersand at 37 and NAME=
  // at 38.
  EXPECT_EQ(hdr.substr(38, 5), u"NAME=");

  ConfigHdr parsed;
  // The added element checks that parsing stops at the ampersand after the path digits and returns
  // that index, from which a caller goes on reading elements.
  auto end = ParseConfigHdr(hdr + u"&OFFSET=0", parsed);
  ASSERT_TRUE(end);
  EXPECT_EQ(*end, hdr.size());
  EXPECT_TRUE(SameGuid(parsed.Guid, kGuid));
  EXPECT_EQ(parsed.Name, u"Se");
  EXPECT_EQ(parsed.Path, kPath);
}

TEST(ConfigHdr, RejectsMalformedHeaders) {
  ConfigHdr h;
  for (const std::u16string &bad :
       std::vector<std::u16string>{u"GUID=1234", u"NAME=0053",
                                   u"GUID=" + kGuidHex + u"&NAME=005",    // not whole code units
                                   u"GUID=" + kGuidHex + u"&NAME=00zz",   // not hex
                                   u"GUID=" + kGuidHex + u"&PATH=010"}) { // odd path digits
    EXPECT_FALSE(ParseConfigHdr(bad, h)) << Narrow(bad);
  }
}

// A value reads as a little-endian number: bytes 1 and 2 hold 22 33, so the text is 3322.
TEST(BlockToConfig, FillsValuesMostSignificantByteFirst) {
  const uint8_t block[] = {0x11, 0x22, 0x33, 0x44, 0x55};
  std::u16string out;
  std::u16string req = Hdr() + u"&OFFSET=1&WIDTH=2&OFFSET=4&WIDTH=1";
  Outcome o = BlockToConfig(req, block, sizeof block, out);
  ASSERT_EQ(o.Status, EFI_SUCCESS);
  EXPECT_EQ(o.Progress, req.size());
  EXPECT_EQ(out, Hdr() + u"&OFFSET=1&WIDTH=2&VALUE=3322&OFFSET=4&WIDTH=1&VALUE=55");
}

// With no elements in the request, one element covering the block is made up: offset 0, width 3,
// and bytes 01 00 FE turned round to fe0001.
TEST(BlockToConfig, HeaderOnlyRequestReturnsTheWholeBlock) {
  const uint8_t block[] = {0x01, 0x00, 0xFE};
  std::u16string out;
  Outcome o = BlockToConfig(Hdr(), block, sizeof block, out);
  ASSERT_EQ(o.Status, EFI_SUCCESS);
  // Progress counts characters of the request, not of the longer result.
  EXPECT_EQ(o.Progress, Hdr().size());
  EXPECT_EQ(out, Hdr() + u"&OFFSET=0&WIDTH=3&VALUE=fe0001");
}

// A failure is reported at the ampersand that opens the OFFSET/WIDTH pair, even if WIDTH is the
// bad half, as in the WIDTH=0 case. "&OFFSET=0" has 9 characters and "&WIDTH=1" has 8, so a second
// pair starts at 17. In the last case 3 + 2 = 5 passes the end of the 4-byte block, which is a
// device error and not a syntax error.
TEST(BlockToConfig, ReportsTheFailingElement) {
  const uint8_t block[4] = {};
  struct Case {
    std::u16string tail;
    EFI_STATUS status;
    size_t progressInTail; // index of the failing '&' within the tail
  } cases[] = {
      {u"&OFFSET=0&WIDTH=1&FOO=1", EFI_INVALID_PARAMETER, 17},
      {u"&OFFSET=0&WIDTH=1&OFFSET=3", EFI_INVALID_PARAMETER, 17}, // no WIDTH
      {u"&OFFSET=x&WIDTH=1", EFI_INVALID_PARAMETER, 0},
      {u"&OFFSET=0&WIDTH=0", EFI_INVALID_PARAMETER, 0},
      {u"&OFFSET=0&WIDTH=1&OFFSET=3&WIDTH=2", EFI_DEVICE_ERROR, 17}, // beyond the block
  };
  for (const Case &c : cases) {
    std::u16string out = u"untouched";
    Outcome o = BlockToConfig(Hdr() + c.tail, block, sizeof block, out);
    EXPECT_EQ(o.Status, c.status) << Narrow(c.tail);
    EXPECT_EQ(o.Progress, Hdr().size() + c.progressInTail) << Narrow(c.tail);
    // The output keeps its old content even where the first pair was good and only the second
    // failed.
    EXPECT_EQ(out, u"untouched");
  }
  std::u16string out;
  // A bad header puts Progress at the very start of the request.
  EXPECT_EQ(BlockToConfig(u"GUID=zz", block, 4, out).Progress, 0u);
}

// The block starts out filled with 9 so that bytes no element names can be seen to survive.
TEST(ConfigToBlock, WritesEachElementAndReportsTheLargestIndex) {
  uint8_t block[6] = {9, 9, 9, 9, 9, 9};
  size_t maxIndex = 0;
  size_t needed = 0;
  std::u16string resp = Hdr() + u"&OFFSET=0&WIDTH=2&VALUE=1234&OFFSET=4&WIDTH=1&VALUE=7";
  Outcome o = ConfigToBlock(resp, block, sizeof block, maxIndex, needed);
  ASSERT_EQ(o.Status, EFI_SUCCESS);
  EXPECT_EQ(o.Progress, resp.size());
  // The largest index is that of the last byte written, not a count: offset 4 with width 1 ends at
  // index 4.
  EXPECT_EQ(maxIndex, 4u);
  const uint8_t want[] = {0x34, 0x12, 9, 9, 0x07, 9};
  EXPECT_EQ(0, memcmp(block, want, sizeof want));

  // A value with fewer digits than the width is zero-extended; with more it is refused.
  o = ConfigToBlock(u"OFFSET=2&WIDTH=4&VALUE=abc", block, sizeof block, maxIndex, needed);
  // This string has no header and starts straight at OFFSET=, which is accepted too. abc is
  // 0x0ABC, so bytes 2 to 5 become BC 0A 00 00, replacing the 07 written before.
  ASSERT_EQ(o.Status, EFI_SUCCESS);
  const uint8_t want2[] = {0x34, 0x12, 0xBC, 0x0A, 0, 0};
  EXPECT_EQ(0, memcmp(block, want2, sizeof want2));
  o = ConfigToBlock(Hdr() + u"&OFFSET=0&WIDTH=1&VALUE=123", block, sizeof block, maxIndex, needed);
  // Width 1 holds two digits and 123 has three. Progress again names the ampersand before OFFSET.
  EXPECT_EQ(o.Status, EFI_INVALID_PARAMETER);
  EXPECT_EQ(o.Progress, Hdr().size());
}

// The first element would fit, yet byte 0 keeps its 5, so no element may be written before the
// sizes are known to fit. The size needed is the furthest end, 3 + 2 = 5.
TEST(ConfigToBlock, TooSmallBlockGivesTheSizeNeededAndWritesNothing) {
  uint8_t block[2] = {5, 5};
  size_t maxIndex = 0;
  size_t needed = 0;
  Outcome o = ConfigToBlock(Hdr() + u"&OFFSET=0&WIDTH=1&VALUE=1&OFFSET=3&WIDTH=2&VALUE=0", block,
                            sizeof block, maxIndex, needed);
  EXPECT_EQ(o.Status, EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(needed, 5u);
  EXPECT_EQ(block[0], 5);
}

TEST(ConfigToBlock, RoundTripsWhatBlockToConfigProduced) {
  uint8_t source[40];
  for (size_t i = 0; i < sizeof source; ++i) {
    // The cast wraps past 255 (index 39 gives 276, stored as 20). The 40 values still differ from
    // each other, so a misplaced byte cannot go unnoticed.
    source[i] = static_cast<uint8_t>(i * 7 + 3);
  }
  std::u16string resp;
  ASSERT_EQ(BlockToConfig(Hdr(), source, sizeof source, resp).Status, EFI_SUCCESS);
  uint8_t copy[40] = {};
  size_t maxIndex = 0;
  size_t needed = 0;
  ASSERT_EQ(ConfigToBlock(resp, copy, sizeof copy, maxIndex, needed).Status, EFI_SUCCESS);
  EXPECT_EQ(0, memcmp(source, copy, sizeof copy));
  EXPECT_EQ(maxIndex, 39u);
}

TEST(AltConfig, SplitsConfigsAndFindsDefaultAndAlternateSections) {
  const EFI_GUID other = {0xAAAAAAAA, 0xBBBB, 0xCCCC, {1, 1, 1, 1, 1, 1, 1, 1}};
  std::u16string mine = Hdr();
  std::u16string theirs = BuildConfigHdr(other, u"X", {});
  std::u16string multi = mine + u"&OFFSET=0&WIDTH=1&VALUE=05" + u"&" + mine +
                         u"&ALTCFG=0001&OFFSET=0&WIDTH=1&VALUE=07" + u"&" + theirs +
                         u"&OFFSET=0&WIDTH=1&VALUE=01";
  auto parts = SplitConfigs(multi);
  // Three headers give two parts, because the ALTCFG section repeats the first header and stays
  // with the configuration it belongs to.
  ASSERT_EQ(parts.size(), 2u);
  // A part is a begin and end index pair, with the end excluded and the joining ampersand left
  // out.
  EXPECT_EQ(multi.substr(parts[1].first, parts[1].second - parts[1].first),
            theirs + u"&OFFSET=0&WIDTH=1&VALUE=01");

  // Without an id the default section is returned, cut off before its alternate.
  EXPECT_EQ(GetAltConfig(multi, kGuid, u"Se", kPath, std::nullopt),
            mine + u"&OFFSET=0&WIDTH=1&VALUE=05");
  // The alternate comes back without its ALTCFG element, in the same form as a default section.
  EXPECT_EQ(GetAltConfig(multi, kGuid, u"Se", kPath, 1), mine + u"&OFFSET=0&WIDTH=1&VALUE=07");
  // Id 0 is looked up like any other id and does not mean the default, so it finds nothing here.
  EXPECT_FALSE(GetAltConfig(multi, kGuid, u"Se", kPath, 0));
  EXPECT_FALSE(GetAltConfig(multi, kGuid, u"Other", kPath, std::nullopt));
}
