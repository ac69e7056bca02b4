// Formatted output: every format the modules use, widths and padding, and truncation at the end
// of the caller's buffer.  Built in both host worlds: 64-bit arguments travel differently in
// 32-bit variable argument lists.
#include <Library/PrintLib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The 'Z' fill means a missing terminator cannot pass by luck: strlen would run on into the filler
// and disagree with the returned count. That count therefore excludes the terminator. Results here
// have to fit in 127 characters.
template <typename... Args>
std::string A(const char *Format, Args... Arguments) {
  char Buffer[128];
  std::memset(Buffer, 'Z', sizeof(Buffer));
  UINTN Count = AsciiSPrint(Buffer, sizeof(Buffer), Format, Arguments...);
  EXPECT_EQ(Count, std::strlen(Buffer)) << Format;
  return Buffer;
}

// Same check for UTF-16 output. The size argument is in bytes (256 here) while the returned count
// is in characters, so Count is compared with the length of the string.
template <typename... Args>
std::u16string U(const char16_t *Format, Args... Arguments) {
  CHAR16 Buffer[128];
  UINTN Count = UnicodeSPrint(Buffer, sizeof(Buffer), Format, Arguments...);
  std::u16string Text(Buffer);
  EXPECT_EQ(Count, Text.size());
  return Text;
}

constexpr EFI_GUID kGuid = {
    0x20AB3EB1, 0x3C8F, 0x4A4C, {0xB8, 0x7E, 0x37, 0x24, 0x26, 0x06, 0x6D, 0x97}};

TEST(PrintLib, FormatsWidthsAndFlags) {
  // Got is a std::string, so the comparison with Want is by content; two char pointers would
  // compare addresses.
  struct Case {
    std::string Got;
    const char *Want;
  };
  // The A calls run while this array is built, so a wrong count is reported with its format before
  // the loop starts. 64-bit values are cast because variable arguments are not converted to the
  // format's width; "%ld after %d" prints 7 correctly only if the 64-bit value before it was
  // consumed whole. A sign counts towards the width: -12 with %05d gives -0012, five characters.
  const Case Cases[] = {
      {A("plain %% text"), "plain % text"},
      {A("%d|%d|%d", 0, -42, 2147483647), "0|-42|2147483647"},
      {A("%u", 4000000000u), "4000000000"},
      {A("%x|%X", 0xBEEFu, 0xBEEFu), "beef|BEEF"},
      {A("%04x", 0x1Au), "001a"},
      {A("%08X", 0xABCu), "00000ABC"},
      {A("%02d/%02d/%04d", 7, 4, 2024), "07/04/2024"},
      {A("%05d %04d", 123, 5), "00123 0005"},
      {A("%5d|%-5d|%05d", -12, -12, -12), "  -12|-12  |-0012"},
      {A("%+d|% d", 5, 5), "+5| 5"},
      {A("%ld|%lu", static_cast<INT64>(-5000000000LL),
         static_cast<UINT64>(18446744073709551615ULL)),
       "-5000000000|18446744073709551615"},
      {A("%lx|%lX", static_cast<UINT64>(0x123456789ABCDEFULL),
         static_cast<UINT64>(0xFEDCBA9876ULL)),
       "123456789abcdef|FEDCBA9876"},
      {A("%016lX", static_cast<UINT64>(0x1ULL)), "0000000000000001"},
      {A("%ld after %d", static_cast<INT64>(1) << 40, 7), "1099511627776 after 7"},
      {A("%a Ver. %02d.%02d.%02d", "Q85", 1, 2, 3), "Q85 Ver. 01.02.03"},
      {A("[%s]", u"wide"), "[wide]"},
      {A("[%c%c]", 'o', u'k'), "[ok]"},
      {A("[%8a][%-8a]", "ab", "ab"), "[      ab][ab      ]"},
      {A("[%.3a][%.2s]", "abcdef", u"xyz"), "[abc][xy]"},
      {A("[%*d]", 6, 42), "[    42]"},
      {A("%a", static_cast<const char *>(nullptr)), "<null string>"},
      {A("%g", &kGuid), "20AB3EB1-3C8F-4A4C-B87E-372426066D97"},
      {A("%r|%r|%r", EFI_SUCCESS, EFI_NOT_FOUND, EFI_BUFFER_TOO_SMALL),
       "Success|Not Found|Buffer Too Small"},
      {A("%r", EFI_WARN_BUFFER_TOO_SMALL), "Warning Buffer Too Small"},
      {A("trailing %"), "trailing "},
  };
  for (size_t Index = 0; Index < sizeof(Cases) / sizeof(Cases[0]); Index++) {
    EXPECT_EQ(Cases[Index].Got, Cases[Index].Want) << "case " << Index;
  }
}

TEST(PrintLib, UnknownStatusPrintsItsValue) {
  // ENCODE_ERROR sets the top bit of a UINTN, so the text is 80000063 in a 32-bit build and
  // 8000000000000063 in a 64-bit one: two digits for each byte, first digit 8.
  std::string Text = A("%r", ENCODE_ERROR(99));
  EXPECT_EQ(Text.size(), sizeof(UINTN) * 2);
  EXPECT_EQ(Text.back(), '3'); // 99 = 0x63
  EXPECT_EQ(Text.front(), '8');
}

TEST(PrintLib, UnicodeOutputWithBothFormatKinds) {
  EXPECT_EQ(U(u"%s : %d characters", u"Name", 12), u"Name : 12 characters");
  EXPECT_EQ(U(u"%a/%a/%a", "12", "31", "2023"), u"12/31/2023");
  EXPECT_EQ(U(u"%g", &kGuid), u"20AB3EB1-3C8F-4A4C-B87E-372426066D97");
  EXPECT_EQ(U(u"%d%s", 512, u" KB"), u"512 KB");

  // These two functions take a format of the other character width than the buffer; the count is
  // still in output characters.
  CHAR16 Buffer[32];
  UINTN Count = UnicodeSPrintAsciiFormat(Buffer, sizeof(Buffer), "%04d", 42);
  EXPECT_EQ(Count, 4u);
  EXPECT_EQ(std::u16string(Buffer), u"0042");

  char Narrow[32];
  Count = AsciiSPrintUnicodeFormat(Narrow, sizeof(Narrow), u"%a-%d", "x", 9);
  EXPECT_EQ(std::string(Narrow), "x-9");
  EXPECT_EQ(Count, 3u);
}

TEST(PrintLib, TruncatesAtTheBufferEndAndAlwaysTerminates) {
  // BufferSize is in bytes: 8 bytes hold three UTF-16 characters and the terminator.
  CHAR16 Wide[8];
  std::fill(std::begin(Wide), std::end(Wide), u'Z');
  EXPECT_EQ(UnicodeSPrint(Wide, 8, u"%s", u"abcdef"), 3u);
  EXPECT_EQ(std::u16string(Wide), u"abc");
  // Eight bytes cover Wide[0] to Wide[3], so index 4 is the first character the call must leave
  // alone.
  EXPECT_EQ(Wide[4], u'Z');

  // An odd byte count rounds down to whole characters.
  EXPECT_EQ(UnicodeSPrint(Wide, 7, u"%d", 123456), 2u);
  // 7 / 2 gives three characters: two digits and the terminator.
  EXPECT_EQ(std::u16string(Wide), u"12");

  char Narrow[6];
  std::memset(Narrow, 'Z', sizeof(Narrow));
  // The full text would be 00007; four bytes leave room for its first three digits and the
  // terminator.
  EXPECT_EQ(AsciiSPrint(Narrow, 4, "%05d", 7), 3u);
  EXPECT_STREQ(Narrow, "000");
  EXPECT_EQ(Narrow[4], 'Z');

  // Room for the terminator only; no room at all.
  EXPECT_EQ(AsciiSPrint(Narrow, 1, "abc"), 0u);
  EXPECT_EQ(Narrow[0], '\0');
  // Earlier calls wrote here, so the marker is restored. One byte is less than a UTF-16 character,
  // and not even a terminator may be written.
  Wide[0] = u'Z';
  EXPECT_EQ(UnicodeSPrint(Wide, 1, u"abc"), 0u);
  EXPECT_EQ(Wide[0], u'Z');
  EXPECT_EQ(AsciiSPrint(nullptr, 10, "abc"), 0u);
}

} // namespace
