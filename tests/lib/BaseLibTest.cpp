// Bounds-checked string functions, conversions, number parsing, 64-bit division and the memory
// helpers.
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

TEST(BaseLib, LengthsAndComparisons) {
  EXPECT_EQ(StrLen(u"abc"), 3u);
  // Sizes are in bytes and count the terminator: three characters plus one terminator make four
  // CHAR16 units, 8 bytes. The empty string still takes 2.
  EXPECT_EQ(StrSize(u"abc"), 8u);
  EXPECT_EQ(StrSize(u""), 2u);
  // The bound wins over the real length of 6, and a null string counts as length 0 instead of
  // being read.
  EXPECT_EQ(StrnLenS(u"abcdef", 4), 4u);
  EXPECT_EQ(StrnLenS(nullptr, 4), 0u);
  EXPECT_EQ(AsciiStrLen("abc"), 3u);
  EXPECT_EQ(AsciiStrSize("abc"), 4u);

  EXPECT_EQ(StrCmp(u"abc", u"abc"), 0);
  EXPECT_LT(StrCmp(u"abc", u"abd"), 0);
  EXPECT_GT(StrCmp(u"abc", u"ab"), 0);
  // The strings differ at index 3, so a limit of 3 sees them as equal and a limit of 4 does not. A
  // limit of 0 compares nothing and gives 0.
  EXPECT_EQ(StrnCmp(u"abcX", u"abcY", 3), 0);
  EXPECT_NE(StrnCmp(u"abcX", u"abcY", 4), 0);
  EXPECT_EQ(StrnCmp(u"a", u"b", 0), 0);
  EXPECT_EQ(AsciiStrCmp("en-US", "en-US"), 0);
  // The shorter string ends at index 2, where its terminator compares below '-'; the comparison
  // must stop there although the limit is 5.
  EXPECT_LT(AsciiStrnCmp("en", "en-US", 5), 0);
  // Characters compare as unsigned values.
  EXPECT_GT(AsciiStrCmp("\xE9", "e"), 0);
  // As a signed 16-bit value 0xFFFF would be -1 and sort below 'a'.
  EXPECT_GT(StrCmp(u"\xFFFF", u"a"), 0);
}

TEST(BaseLib, BoundedCopyAndConcatenationResults) {
  struct Case {
    const char *What;
    RETURN_STATUS Got;
    RETURN_STATUS Want;
  };
  // D and Big carry state from row to row of the table below, so moving a row can change the
  // result of a later one.
  CHAR16 D[4] = u"xy";
  CHAR16 Big[8] = u"ab";
  CHAR16 Full[3] = {u'a', u'b', u'c'}; // no terminator within DestMax
  // The calls run while this array is initialised, in row order. Big grows from "ab" to "abcdefg",
  // which with its terminator fills 8 units, so adding "h" fails. D holds "ab" after the
  // short-source copy, so one 'z' and the terminator just fit in 4.
  const Case Cases[] = {
      {"copy fits", StrCpyS(D, 4, u"abc"), RETURN_SUCCESS},
      {"copy one too long", StrCpyS(D, 4, u"abcd"), RETURN_BUFFER_TOO_SMALL},
      {"copy null dest", StrCpyS(nullptr, 4, u"a"), RETURN_INVALID_PARAMETER},
      {"copy null source", StrCpyS(D, 4, nullptr), RETURN_INVALID_PARAMETER},
      {"copy zero max", StrCpyS(D, 0, u"a"), RETURN_INVALID_PARAMETER},
      {"copy huge max", StrCpyS(D, BASE_LIB_MAX_STRING_LENGTH + 1, u"a"), RETURN_INVALID_PARAMETER},
      {"copy overlap", StrCpyS(Big + 1, 7, Big), RETURN_ACCESS_DENIED},
      {"ncopy cut by length", StrnCpyS(D, 4, u"abcdef", 3), RETURN_SUCCESS},
      {"ncopy length beyond max", StrnCpyS(D, 4, u"abcdef", 4), RETURN_BUFFER_TOO_SMALL},
      {"ncopy short source, long length", StrnCpyS(D, 4, u"ab", 100), RETURN_SUCCESS},
      {"cat fits", StrCatS(Big, 8, u"cdefg"), RETURN_SUCCESS},
      {"cat one too long", StrCatS(Big, 8, u"h"), RETURN_BUFFER_TOO_SMALL},
      {"cat unterminated dest", StrCatS(Full, 3, u"x"), RETURN_BAD_BUFFER_SIZE},
      {"ncat cut by length", StrnCatS(D, 4, u"zzzz", 1), RETURN_SUCCESS},
      {"ascii copy too long", AsciiStrCpyS(reinterpret_cast<char *>(Big), 3, "abc"),
       RETURN_BUFFER_TOO_SMALL},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(C.Got, C.Want) << C.What;
  }
}

TEST(BaseLib, BoundedFunctionsWriteExactlyTheResult) {
  CHAR16 D[8];
  ASSERT_EQ(StrCpyS(D, 8, u"abc"), RETURN_SUCCESS);
  EXPECT_EQ(std::u16string(D), u"abc");
  // The terminator has to be written after the two copied characters; without it the old 'c' would
  // remain and D would read "wxc".
  ASSERT_EQ(StrnCpyS(D, 8, u"wxyz", 2), RETURN_SUCCESS);
  EXPECT_EQ(std::u16string(D), u"wx");
  ASSERT_EQ(StrCatS(D, 8, u"12"), RETURN_SUCCESS);
  // Three of the seven characters are taken: "wx12" plus "345" is 7 characters, and the terminator
  // fills the eighth unit. One more character would need 9.
  ASSERT_EQ(StrnCatS(D, 8, u"3456789", 3), RETURN_SUCCESS);
  EXPECT_EQ(std::u16string(D), u"wx12345");
  // A failing call leaves the destination as it was.
  EXPECT_EQ(StrCatS(D, 8, u"6"), RETURN_BUFFER_TOO_SMALL);
  EXPECT_EQ(std::u16string(D), u"wx12345");
  // The limit passed in counts, not the real array size: "long" needs 5 units and would fit in D,
  // but DestMax is 3.
  EXPECT_EQ(StrCpyS(D, 3, u"long"), RETURN_BUFFER_TOO_SMALL);
  EXPECT_EQ(std::u16string(D), u"wx12345");
}

TEST(BaseLib, ConversionsBetweenAsciiAndUtf16) {
  CHAR16 Wide[6];
  ASSERT_EQ(AsciiStrToUnicodeStrS("en-US", Wide, 6), RETURN_SUCCESS);
  EXPECT_EQ(std::u16string(Wide), u"en-US");
  // Five characters need a sixth unit for the terminator.
  EXPECT_EQ(AsciiStrToUnicodeStrS("en-US", Wide, 5), RETURN_BUFFER_TOO_SMALL);
  ASSERT_EQ(AsciiStrToUnicodeStrS("\xE9", Wide, 6), RETURN_SUCCESS);
  EXPECT_EQ(Wide[0], u'\xE9'); // bytes above 0x7F widen without sign extension

  char Narrow[6];
  // The source is three units, 'a', 'b' and 0x0143; narrowing the last one drops its high byte
  // 0x01.
  ASSERT_EQ(UnicodeStrToAsciiStrS(u"ab\x0143", Narrow, 6), RETURN_SUCCESS);
  EXPECT_EQ(std::string(Narrow), "ab\x43"); // low byte kept
  EXPECT_EQ(UnicodeStrToAsciiStrS(u"abcdef", Narrow, 6), RETURN_BUFFER_TOO_SMALL);
  EXPECT_EQ(UnicodeStrToAsciiStrS(nullptr, Narrow, 6), RETURN_INVALID_PARAMETER);
}

TEST(BaseLib, NumberParsing) {
  // Leading blanks and zeros are skipped and parsing ends at the first character that is no digit.
  // With no digit at the start the result is 0, and a value too large for UINTN stops at
  // MAX_UINTN.
  EXPECT_EQ(StrDecimalToUintn(u"  0042abc"), 42u);
  EXPECT_EQ(StrDecimalToUintn(u"x1"), 0u);
  EXPECT_EQ(StrDecimalToUintn(u"99999999999999999999999"), MAX_UINTN);
  EXPECT_EQ(StrHexToUintn(u"0x1F"), 0x1Fu);
  // The 0x prefix is optional, both letter cases count, and 'G' ends the number.
  EXPECT_EQ(StrHexToUintn(u"\t00aBcG"), 0xABCu);
  EXPECT_EQ(StrHexToUintn(u"FFFFFFFFFFFFFFFFFF"), MAX_UINTN);
  EXPECT_EQ(AsciiStrDecimalToUintn("2024"), 2024u);
}

TEST(BaseLib, SixtyFourBitDivision) {
  UINT32 Remainder = 0;
  EXPECT_EQ(DivU64x32Remainder(0xFFFFFFFFFFFFFFFFULL, 10, &Remainder), 1844674407370955161ULL);
  EXPECT_EQ(Remainder, 5u);
  // Dividing by 0x10000 drops the low 16 bits, 0x6789.
  EXPECT_EQ(DivU64x32(0x123456789ULL, 0x10000), 0x12345ULL);
  EXPECT_EQ(ModU64x32(1000000000007ULL, 1000), 7u);
  // A dividend below the divisor gives quotient 0 and comes back whole as the remainder.
  EXPECT_EQ(DivU64x32Remainder(5, 7, &Remainder), 0u);
  EXPECT_EQ(Remainder, 5u);
  EXPECT_EQ(LShiftU64(1, 63), 0x8000000000000000ULL);

  // Full 64-bit divisors take the shift-and-subtract path (the IA32 compiler helpers use it).
  struct Case {
    UINT64 Dividend, Divisor;
  };
  // The first row divides exactly: 0xFFFFFFFF times 0x100000001 is 2^64 - 1. The second and fourth
  // have a divisor above the dividend, and the last has a divisor that fits in 32 bits.
  const Case Unsigned[] = {{0xFFFFFFFFFFFFFFFFULL, 0x100000001ULL},
                           {0x8000000000000000ULL, 0xFFFFFFFFFFFFFFFFULL},
                           {0x123456789ABCDEF0ULL, 0x0000000300000007ULL},
                           {42, 0x100000000ULL},
                           {1000000000007ULL, 1000}};
  for (const Case &C : Unsigned) {
    UINT64 Rest = 0;
    EXPECT_EQ(DivU64x64Remainder(C.Dividend, C.Divisor, &Rest), C.Dividend / C.Divisor);
    EXPECT_EQ(Rest, C.Dividend % C.Divisor);
  }
  // Division truncates toward zero and the remainder takes the sign of the dividend: the first row
  // gives -1000000000 and -7, the second -1000000000 and +7.
  const INT64 Signed[][2] = {{-1000000000007LL, 1000},
                             {1000000000007LL, -1000},
                             {-0x123456789ALL, -0x100000001LL},
                             {INT64(-9), INT64(3)}};
  for (const auto &C : Signed) {
    INT64 Rest = 0;
    EXPECT_EQ(DivS64x64Remainder(C[0], C[1], &Rest), C[0] / C[1]);
    EXPECT_EQ(Rest, C[0] % C[1]);
  }
  // C++ leaves a 64-bit shift by 64 undefined, so the function has to produce the 0 itself.
  EXPECT_EQ(RShiftU64(0x8000000000000000ULL, 64), 0u);
}

TEST(BaseMemoryLib, CopiesOverlapAndGuids) {
  UINT8 Bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  // The destination starts inside the source. A plain ascending copy would overwrite bytes 3, 4
  // and 5 before reading them and repeat 1, 2.
  CopyMem(Bytes + 2, Bytes, 5); // forward overlap
  EXPECT_EQ(std::vector<UINT8>(Bytes, Bytes + 8), (std::vector<UINT8>{1, 2, 1, 2, 3, 4, 5, 8}));
  // Here a descending copy would be the wrong one: it would overwrite indexes 3 and 4 before they
  // are read.
  CopyMem(Bytes, Bytes + 3, 5); // backward overlap
  EXPECT_EQ(std::vector<UINT8>(Bytes, Bytes + 8), (std::vector<UINT8>{2, 3, 4, 5, 8, 4, 5, 8}));
  // The length comes before the value. Indexes 0 to 2 are filled, and index 3 keeps the 5 from the
  // move above.
  SetMem(Bytes, 3, 0xAA);
  EXPECT_EQ(Bytes[2], 0xAA);
  EXPECT_EQ(Bytes[3], 5);
  UINT8 Low[1] = {0x01}, High[1] = {0xF0};
  // Bytes compare unsigned; as a signed byte 0xF0 would be negative and the result would flip.
  EXPECT_LT(CompareMem(Low, High, 1), 0);
  EXPECT_EQ(CompareMem(Low, High, 0), 0);

  EFI_GUID A = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EFI_GUID B{};
  EXPECT_TRUE(IsZeroGuid(&B));
  CopyGuid(&B, &A);
  EXPECT_TRUE(CompareGuid(&A, &B));
  // Just the last of the 16 bytes changes, so a comparison that stops early would still report
  // equality.
  B.Data4[7] = 0;
  EXPECT_FALSE(CompareGuid(&A, &B));
  EXPECT_FALSE(IsZeroGuid(&B));
}

} // namespace
