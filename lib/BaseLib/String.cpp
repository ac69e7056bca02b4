// String functions of the base library, written once for CHAR8 and CHAR16.
#include <Library/BaseLib.h>

namespace {

// Width-neutral templates do the work here, and the exported CHAR16 and CHAR8 functions at the end
// are thin instantiations of them. Copying, appending and converting share one order of steps:
// check the arguments, measure the source with BoundedLength, refuse a result that would not fit,
// refuse overlapping buffers, and only then write. A failing call therefore leaves the destination
// as it was. Unbounded variants are the bounded ones called with kUnbounded. Nothing is kept
// between calls.
template <typename Char>
UINTN Length(const Char *String) {
  if (String == nullptr) {
    return 0;
  }
  UINTN Count = 0;
  while (String[Count] != 0) {
    Count++;
  }
  return Count;
}

// The count is tested before the character is read, so at most MaxSize characters are touched. A
// result equal to MaxSize means no terminator was found in that range.
template <typename Char>
UINTN BoundedLength(const Char *String, UINTN MaxSize) {
  if (String == nullptr || MaxSize == 0) {
    return 0;
  }
  UINTN Count = 0;
  while (Count < MaxSize && String[Count] != 0) {
    Count++;
  }
  return Count;
}

template <typename Char>
struct UnsignedOf;
template <>
struct UnsignedOf<CHAR8> {
  using Type = UINT8;
};
template <>
struct UnsignedOf<CHAR16> {
  using Type = UINT16;
};

// Going through the unsigned type of the same width turns a CHAR8 of 0xE9 into 0xE9 even where
// char is signed. A direct cast to UINTN would sign-extend it to a huge value.
template <typename Char>
UINTN CodeOf(Char C) {
  return static_cast<typename UnsignedOf<Char>::Type>(C);
}

// Characters are compared as unsigned values of their width.
template <typename Char>
INTN Compare(const Char *First, const Char *Second, UINTN Length) {
  for (UINTN Index = 0; Index < Length; Index++) {
    UINTN A = CodeOf(First[Index]);
    UINTN B = CodeOf(Second[Index]);
    // A zero A that equals B means both strings ended together, and the difference is 0. If only
    // one ended they already differ, and the shorter sorts first: "ab" against "abc" gives 0 - 99
    // = -99.
    if (A != B || A == 0) {
      return static_cast<INTN>(A) - static_cast<INTN>(B);
    }
  }
  // Reached when Length characters matched with no terminator among them. For a Length of 0 that
  // is at once, with neither pointer read.
  return 0;
}

// As the largest UINTN it loses each minimum taken against a buffer size, so the buffer alone sets
// the limit.
constexpr UINTN kUnbounded = ~UINTN(0);

// Do [A, A + ASize) and [B, B + BSize) (in characters) share a byte?
template <typename CharA, typename CharB>
bool Overlap(const CharA *A, UINTN ASize, const CharB *B, UINTN BSize) {
  // The ranges are half-open, so buffers that merely touch do not overlap: 0x100 to 0x110 and
  // 0x110 to 0x120 give false, because 0x110 < 0x110 fails.
  UINTN AStart = reinterpret_cast<UINTN>(A);
  UINTN BStart = reinterpret_cast<UINTN>(B);
  UINTN AEnd = AStart + ASize * sizeof(CharA);
  UINTN BEnd = BStart + BSize * sizeof(CharB);
  return AStart < BEnd && BStart < AEnd;
}

template <typename Char>
RETURN_STATUS CopyBounded(Char *Destination, UINTN DestMax, const Char *Source, UINTN Length) {
  if (Destination == nullptr || Source == nullptr || DestMax == 0) {
    return RETURN_INVALID_PARAMETER;
  }
  if (DestMax > BASE_LIB_MAX_STRING_LENGTH) {
    return RETURN_INVALID_PARAMETER;
  }
  if (Length != kUnbounded && Length > BASE_LIB_MAX_STRING_LENGTH) {
    return RETURN_INVALID_PARAMETER;
  }
  // The source is read no further than could fit or was asked for. With DestMax 4, "abc" measures
  // 3 and fits with its terminator, while "abcd" measures 4 and is refused. With Length 2, "abcd"
  // measures 2 and is cut to "ab" with success.
  UINTN Limit = Length < DestMax ? Length : DestMax;
  UINTN SourceLength = BoundedLength(Source, Limit);
  if (DestMax <= SourceLength) {
    return RETURN_BUFFER_TOO_SMALL;
  }
  // The whole destination capacity counts, not just the part about to be written, and the extra
  // source character stands for its terminator.
  if (Overlap(Source, SourceLength + 1, Destination, DestMax)) {
    return RETURN_ACCESS_DENIED;
  }
  for (UINTN Index = 0; Index < SourceLength; Index++) {
    Destination[Index] = Source[Index];
  }
  // The loop stops short of the source's terminator, and a cut source has none at this point, so
  // it is written separately.
  Destination[SourceLength] = 0;
  return RETURN_SUCCESS;
}

// Finds the end of the string already in Destination, then applies the limits of CopyBounded to
// the room behind it. Destination must hold a terminated string beforehand.
template <typename Char>
RETURN_STATUS CatBounded(Char *Destination, UINTN DestMax, const Char *Source, UINTN Length) {
  if (Destination == nullptr || Source == nullptr || DestMax == 0) {
    return RETURN_INVALID_PARAMETER;
  }
  if (DestMax > BASE_LIB_MAX_STRING_LENGTH) {
    return RETURN_INVALID_PARAMETER;
  }
  if (Length != kUnbounded && Length > BASE_LIB_MAX_STRING_LENGTH) {
    return RETURN_INVALID_PARAMETER;
  }
  UINTN DestLength = BoundedLength(Destination, DestMax);
  // The room includes the terminator's slot: DestMax 8 with "abc" in place leaves 5, enough for 4
  // more characters. It is 0 only when Destination has no terminator within DestMax.
  UINTN CopyLength = DestMax - DestLength;
  if (CopyLength == 0) {
    return RETURN_BAD_BUFFER_SIZE;
  }
  UINTN Limit = Length < CopyLength ? Length : CopyLength;
  UINTN SourceLength = BoundedLength(Source, Limit);
  if (CopyLength <= SourceLength) {
    return RETURN_BUFFER_TOO_SMALL;
  }
  if (Overlap(Source, SourceLength + 1, Destination, DestMax)) {
    return RETURN_ACCESS_DENIED;
  }
  for (UINTN Index = 0; Index < SourceLength; Index++) {
    Destination[DestLength + Index] = Source[Index];
  }
  Destination[DestLength + SourceLength] = 0;
  return RETURN_SUCCESS;
}

template <typename From, typename To>
RETURN_STATUS Convert(const From *Source, To *Destination, UINTN DestMax) {
  if (Destination == nullptr || Source == nullptr || DestMax == 0) {
    return RETURN_INVALID_PARAMETER;
  }
  if (DestMax > BASE_LIB_MAX_STRING_LENGTH) {
    return RETURN_INVALID_PARAMETER;
  }
  UINTN SourceLength = BoundedLength(Source, DestMax);
  if (DestMax <= SourceLength) {
    return RETURN_BUFFER_TOO_SMALL;
  }
  if (Overlap(Source, SourceLength + 1, Destination, DestMax)) {
    return RETURN_ACCESS_DENIED;
  }
  for (UINTN Index = 0; Index < SourceLength; Index++) {
    // The step through UINT8 keeps a signed CHAR8 from sign-extending when widened: 0xE9 becomes
    // 0x00E9, not 0xFFE9. When narrowing, it keeps the low byte.
    Destination[Index] = static_cast<To>(static_cast<UINT8>(Source[Index]));
  }
  Destination[SourceLength] = 0;
  return RETURN_SUCCESS;
}

template <typename Char>
bool IsBlank(Char C) {
  return C == ' ' || C == '\t';
}

// Reads digits up to the first character that is not one and ignores the rest. Text without digits
// gives 0, as null does.
template <typename Char>
UINTN ParseNumber(const Char *String, UINTN Radix) {
  if (String == nullptr) {
    return 0;
  }
  while (IsBlank(*String)) {
    String++;
  }
  // Zeros go before the test for x, so "0x1F" arrives there at its x. In radix 10 the same text
  // stops at the x and gives 0.
  while (*String == '0') {
    String++;
  }
  if (Radix == 16 && (*String == 'x' || *String == 'X')) {
    String++;
    while (*String == '0') {
      String++;
    }
  }
  UINTN Result = 0;
  for (;; String++) {
    UINTN Digit;
    Char C = *String;
    if (C >= '0' && C <= '9') {
      Digit = static_cast<UINTN>(C - '0');
    } else if (Radix == 16 && C >= 'a' && C <= 'f') {
      Digit = static_cast<UINTN>(C - 'a' + 10);
    } else if (Radix == 16 && C >= 'A' && C <= 'F') {
      Digit = static_cast<UINTN>(C - 'A' + 10);
    } else {
      break;
    }
    // Result * Radix + Digit > MAX_UINTN ?
    if (Result > (MAX_UINTN - Digit) / Radix) {
      // Saturates instead of wrapping. With a 64-bit UINTN and radix 10, a Result of
      // 1844674407370955161 still accepts the digit 5, which gives exactly MAX_UINTN, while a 6
      // ends here.
      return MAX_UINTN;
    }
    Result = Result * Radix + Digit;
  }
  return Result;
}

} // namespace

UINTN EFIAPI StrLen(CONST CHAR16 *String) {
  return Length(String);
}
UINTN EFIAPI StrSize(CONST CHAR16 *String) {
  return (Length(String) + 1) * sizeof(CHAR16);
}
UINTN EFIAPI StrnLenS(CONST CHAR16 *String, UINTN MaxSize) {
  return BoundedLength(String, MaxSize);
}
// Null is tested here because the 0 from BoundedLength would otherwise be reported as the size of
// a lone terminator, which is what StrSize returns for null.
UINTN EFIAPI StrnSizeS(CONST CHAR16 *String, UINTN MaxSize) {
  if (String == nullptr) {
    return 0;
  }
  return (BoundedLength(String, MaxSize) + 1) * sizeof(CHAR16);
}
INTN EFIAPI StrCmp(CONST CHAR16 *FirstString, CONST CHAR16 *SecondString) {
  return Compare(FirstString, SecondString, kUnbounded);
}
INTN EFIAPI StrnCmp(CONST CHAR16 *FirstString, CONST CHAR16 *SecondString, UINTN Length) {
  return Compare(FirstString, SecondString, Length);
}
RETURN_STATUS EFIAPI StrCpyS(CHAR16 *Destination, UINTN DestMax, CONST CHAR16 *Source) {
  return CopyBounded(Destination, DestMax, Source, kUnbounded);
}
RETURN_STATUS EFIAPI StrnCpyS(CHAR16 *Destination, UINTN DestMax, CONST CHAR16 *Source,
                              UINTN Length) {
  return CopyBounded(Destination, DestMax, Source, Length);
}
RETURN_STATUS EFIAPI StrCatS(CHAR16 *Destination, UINTN DestMax, CONST CHAR16 *Source) {
  return CatBounded(Destination, DestMax, Source, kUnbounded);
}
RETURN_STATUS EFIAPI StrnCatS(CHAR16 *Destination, UINTN DestMax, CONST CHAR16 *Source,
                              UINTN Length) {
  return CatBounded(Destination, DestMax, Source, Length);
}

UINTN EFIAPI AsciiStrLen(CONST CHAR8 *String) {
  return Length(String);
}
UINTN EFIAPI AsciiStrSize(CONST CHAR8 *String) {
  return Length(String) + 1;
}
UINTN EFIAPI AsciiStrnLenS(CONST CHAR8 *String, UINTN MaxSize) {
  return BoundedLength(String, MaxSize);
}
INTN EFIAPI AsciiStrCmp(CONST CHAR8 *FirstString, CONST CHAR8 *SecondString) {
  return Compare(FirstString, SecondString, kUnbounded);
}
INTN EFIAPI AsciiStrnCmp(CONST CHAR8 *FirstString, CONST CHAR8 *SecondString, UINTN Length) {
  return Compare(FirstString, SecondString, Length);
}
RETURN_STATUS EFIAPI AsciiStrCpyS(CHAR8 *Destination, UINTN DestMax, CONST CHAR8 *Source) {
  return CopyBounded(Destination, DestMax, Source, kUnbounded);
}
RETURN_STATUS EFIAPI AsciiStrnCpyS(CHAR8 *Destination, UINTN DestMax, CONST CHAR8 *Source,
                                   UINTN Length) {
  return CopyBounded(Destination, DestMax, Source, Length);
}
RETURN_STATUS EFIAPI AsciiStrCatS(CHAR8 *Destination, UINTN DestMax, CONST CHAR8 *Source) {
  return CatBounded(Destination, DestMax, Source, kUnbounded);
}

RETURN_STATUS EFIAPI AsciiStrToUnicodeStrS(CONST CHAR8 *Source, CHAR16 *Destination,
                                           UINTN DestMax) {
  return Convert(Source, Destination, DestMax);
}
RETURN_STATUS EFIAPI UnicodeStrToAsciiStrS(CONST CHAR16 *Source, CHAR8 *Destination,
                                           UINTN DestMax) {
  return Convert(Source, Destination, DestMax);
}

UINTN EFIAPI StrDecimalToUintn(CONST CHAR16 *String) {
  return ParseNumber(String, 10);
}
UINTN EFIAPI StrHexToUintn(CONST CHAR16 *String) {
  return ParseNumber(String, 16);
}
UINTN EFIAPI AsciiStrDecimalToUintn(CONST CHAR8 *String) {
  return ParseNumber(String, 10);
}
UINTN EFIAPI AsciiStrHexToUintn(CONST CHAR8 *String) {
  return ParseNumber(String, 16);
}
