// GUID text both ways, hex bytes both ways, UCS-2 to UTF-8 at the byte-length boundaries and the
// attribute names.
#include "emulator/common/HostText.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace hosttext;

// Pins down the text conversions of hosttext with literal expected values, mostly from tables of
// accepted and refused input. The parsers return an optional, so a refusal is distinct from a
// valid zero or empty result, and the formatters are compared with exact strings.
TEST(HostText, GuidTextRoundTripsAndParsesOnlyTheRegistryFormat) {
  const EFI_GUID g = {0x0FD96974, 0x23AA, 0x4CDC, {0xB9, 0xCB, 0x98, 0xD1, 0x77, 0x50, 0x32, 0x2A}};
  EXPECT_EQ(GuidText(g), "0FD96974-23AA-4CDC-B9CB-98D17750322A");
  for (const char *text :
       {"0FD96974-23AA-4CDC-B9CB-98D17750322A", "0fd96974-23aa-4cdc-b9cb-98d17750322a"}) {
    auto back = ParseGuidText(text);
    ASSERT_TRUE(back) << text;
    // The GUID's fields add up to 16 bytes without padding, so a raw byte comparison is exact.
    EXPECT_EQ(std::memcmp(&*back, &g, sizeof g), 0) << text;
  }
  // The last four keep the full 36 characters, so a length check alone would not refuse them. A
  // blank or sign is what strtoul-style parsing would let through.
  for (const char *bad : {
           "",
           "0FD96974-23AA-4CDC-B9CB-98D17750322",   // one digit short
           "0FD96974-23AA-4CDC-B9CB-98D17750322AB", // one digit long
           "0FD96974-23AA-4CDC-B9CB_98D17750322A",  // a dash replaced
           "0FD9697G-23AA-4CDC-B9CB-98D17750322A",  // not a hex digit
           " FD96974-23AA-4CDC-B9CB-98D17750322A",  // leading blank
           "+FD96974-23AA-4CDC-B9CB-98D17750322A",  // sign
       }) {
    EXPECT_FALSE(ParseGuidText(bad)) << bad;
  }
}

TEST(HostText, HexBytesBothWays) {
  const uint8_t bytes[] = {0x00, 0x0F, 0xA5, 0xFF};
  EXPECT_EQ(HexBytes(bytes, sizeof bytes), "000fa5ff");
  EXPECT_EQ(HexBytes(nullptr, 0), "");
  auto back = ParseHexBytes("000FA5ff");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, std::vector<uint8_t>(bytes, bytes + sizeof bytes));
  // Empty text is a success with no bytes, not a refusal.
  EXPECT_EQ(ParseHexBytes(""), std::vector<uint8_t>{});
  // "0x00" has an even length, so it is the 'x' that makes it fail.
  for (const char *bad : {"0", "abc", "0g", " 00", "0x00"}) {
    EXPECT_FALSE(ParseHexBytes(bad)) << bad;
  }
}

TEST(HostText, Ucs2ToUtf8UsesOneToThreeBytesPerCodeUnit) {
  EXPECT_EQ(Ucs2ToUtf8(u"A\u007F"), "A\x7F");
  // These are the ends of the two-byte range: 0x7FF splits into 11111 and 111111, giving DF BF.
  // One higher, 0x800, needs three bytes.
  EXPECT_EQ(Ucs2ToUtf8(u"\u0080\u07FF"), "\xC2\x80\xDF\xBF");
  EXPECT_EQ(Ucs2ToUtf8(u"\u0800\uFFFF"), "\xE0\xA0\x80\xEF\xBF\xBF");
  // The expected literal is split because a hex escape takes every hex digit after it, and the 'a'
  // of "ais" would join \xA7.
  EXPECT_EQ(Ucs2ToUtf8(u"Fran\u00E7ais"), "Fran\xC3\xA7"
                                          "ais");
}

TEST(HostText, VariableAttributeNamesInFixedOrder) {
  // Names come out as NV, BS, RT, and a missing one leaves no stray plus sign.
  const struct {
    uint64_t attributes;
    const char *names;
  } cases[] = {
      {0, ""},
      {EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS,
       "NV+BS+RT"},
      {EFI_VARIABLE_RUNTIME_ACCESS | EFI_VARIABLE_NON_VOLATILE, "NV+RT"},
      {EFI_VARIABLE_BOOTSERVICE_ACCESS | 0x40, "BS"}, // other bits are the caller's
  };
  for (const auto &c : cases) {
    EXPECT_EQ(VariableAttributeNames(c.attributes), c.names) << c.attributes;
  }
}

TEST(HostText, NumbersAreDecimalOrHexAndNeverOctal) {
  struct Case {
    const char *text;
    std::optional<uint64_t> value;
  };
  // A lone "0" is valid, but a zero followed by more decimal digits is refused, even "00". The
  // largest 64-bit value passes in both bases and one more is refused, not wrapped to 0.
  const Case cases[] = {
      {"0", 0},
      {"8", 8},
      {"1392", 1392},
      {"0x10", 16},
      {"0X1f", 31},
      {"0x0001", 1}, // zeros after the prefix are digits of the hex number
      {"18446744073709551615", UINT64_MAX},
      {"0xFFFFFFFFFFFFFFFF", UINT64_MAX},
      {"010", std::nullopt},   // would be 8 as octal
      {"01205", std::nullopt}, // would be 645 as octal
      {"00", std::nullopt},
      {"0x", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"12a", std::nullopt},
      {"0x1g", std::nullopt},
      {"0b1", std::nullopt},
      {"18446744073709551616", std::nullopt}, // 2^64
      {"0x10000000000000000", std::nullopt},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
  }
  // The optional second argument is an inclusive maximum: 255 passes, while 256 fails in decimal
  // and as 0x100.
  EXPECT_EQ(ParseNumber("255", 255), 255u);
  EXPECT_EQ(ParseNumber("256", 255), std::nullopt);
  EXPECT_EQ(ParseNumber("0x100", 0xFF), std::nullopt);
}
