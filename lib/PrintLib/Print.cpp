// Formatted output, written once for every pair of output and format character types.
#include <Library/PrintLib.h>
#include <Library/BaseLib.h>

namespace {

// Conversion modifiers collected by Format and handed to the Emit functions. kHavePrecision is
// separate from the precision value because 0 is meaningful: "%.0a" prints no text, while "%a"
// prints all of it.
enum : UINT32 {
  kLeftAlign = 1u << 0,
  kZeroPad = 1u << 1,
  kPlus = 1u << 2,
  kSpace = 1u << 3,
  kLong = 1u << 4,
  kHavePrecision = 1u << 5,
};

// Bounded output. Count never passes Capacity, so Buffer[Count] stays inside the buffer and is
// free for the terminator that Format writes last. Characters beyond Capacity are dropped
// silently, and Count tells how many were stored, not how many the format asked for.
template <typename Out>
struct Sink {
  Out *Buffer;
  UINTN Capacity; // characters that may be written before the terminator
  UINTN Count;

  void Put(UINT32 Character) {
    if (Count < Capacity) {
      // A CHAR8 sink keeps only the low 8 bits here, so UTF-16 text above 0xFF loses its high
      // byte.
      Buffer[Count++] = static_cast<Out>(Character);
    }
  }
  void Repeat(UINT32 Character, UINTN Times) {
    for (UINTN Index = 0; Index < Times; Index++) {
      Put(Character);
    }
  }
};

// Widens through the unsigned type of the same size. If Char is signed, the byte 0xE9 would
// otherwise sign-extend and reach a CHAR16 sink as 0xFFE9 instead of 0x00E9.
template <typename Char>
UINT32 CodeOf(Char C) {
  if constexpr (sizeof(Char) == 1) {
    return static_cast<UINT8>(C);
  } else {
    return static_cast<UINT16>(C);
  }
}

// A text of either width, emitted with width, precision (maximum length) and alignment.
template <typename Out, typename Char>
void EmitText(Sink<Out> &Output, const Char *Text, UINT32 Flags, UINTN Width, UINTN Precision) {
  UINTN Length = 0;
  // Precision caps the text: "%.3a" with "abcdef" stops at Length 3 and emits "abc".
  while (Text[Length] != 0 && (!(Flags & kHavePrecision) || Length < Precision)) {
    Length++;
  }
  // The comparison comes first because the subtraction is unsigned and would wrap for text longer
  // than Width.
  UINTN Pad = Width > Length ? Width - Length : 0;
  if (!(Flags & kLeftAlign)) {
    Output.Repeat(' ', Pad);
  }
  for (UINTN Index = 0; Index < Length; Index++) {
    Output.Put(CodeOf(Text[Index]));
  }
  if (Flags & kLeftAlign) {
    Output.Repeat(' ', Pad);
  }
}

// Digits of Value in Radix, most significant first, into Digits (at least 21 characters).
UINTN ToDigits(UINT64 Value, UINT32 Radix, bool Upper, CHAR8 *Digits) {
  const CHAR8 *Alphabet = Upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // The longest result is 20 digits, the largest UINT64 in radix 10; with the terminator that
  // makes the 21 characters required of Digits.
  CHAR8 Reversed[24];
  UINTN Count = 0;
  // The body runs once even for 0, which therefore yields "0" and not an empty string.
  do {
    UINT32 Remainder;
    Value = DivU64x32Remainder(Value, Radix, &Remainder);
    Reversed[Count++] = Alphabet[Remainder];
  } while (Value != 0);
  // Division delivers the lowest digit first: 305 in radix 10 is collected as 5, 0, 3 and turned
  // round here.
  for (UINTN Index = 0; Index < Count; Index++) {
    Digits[Index] = Reversed[Count - 1 - Index];
  }
  Digits[Count] = 0;
  return Count;
}

// Emits left padding, sign, zeros, digits and right padding, in that order. The value arrives as
// magnitude plus sign, so the digit code deals only with unsigned numbers. For "%+06d" and 42,
// Length is 3 and Pad is 3, which gives "+00042".
template <typename Out>
void EmitNumber(Sink<Out> &Output, UINT64 Magnitude, bool Negative, UINT32 Radix, bool Upper,
                UINT32 Flags, UINTN Width, UINTN Precision) {
  CHAR8 Digits[24];
  UINTN DigitCount = ToDigits(Magnitude, Radix, Upper, Digits);
  CHAR8 Sign = 0;
  if (Negative) {
    Sign = '-';
  } else if (Flags & kPlus) {
    Sign = '+';
  } else if (Flags & kSpace) {
    Sign = ' ';
  }
  UINTN MinDigits = (Flags & kHavePrecision) ? Precision : 0;
  // For numbers, precision is a minimum digit count: "%.5d" with -42 gives "-00042", the sign not
  // being counted. A zero value with precision 0 still prints "0", because DigitCount is at least
  // 1.
  UINTN Zeros = MinDigits > DigitCount ? MinDigits - DigitCount : 0;
  UINTN Length = (Sign != 0 ? 1 : 0) + Zeros + DigitCount;
  UINTN Pad = Width > Length ? Width - Length : 0;
  // Left alignment and an explicit precision both override the '0' flag. "%08.3d" with 7 is padded
  // with five spaces and then prints "007".
  bool ZeroFill = (Flags & kZeroPad) && !(Flags & kLeftAlign) && !(Flags & kHavePrecision);
  if (!(Flags & kLeftAlign) && !ZeroFill) {
    Output.Repeat(' ', Pad);
  }
  // The sign has to precede the zero fill but follow space padding; otherwise -42 in "%06d" would
  // come out as "000-42".
  if (Sign != 0) {
    Output.Put(static_cast<UINT8>(Sign));
  }
  if (ZeroFill) {
    Output.Repeat('0', Pad);
  }
  Output.Repeat('0', Zeros);
  for (UINTN Index = 0; Index < DigitCount; Index++) {
    Output.Put(static_cast<UINT8>(Digits[Index]));
  }
  if (Flags & kLeftAlign) {
    Output.Repeat(' ', Pad);
  }
}

// Indexed by the error code without its top bit, so the order of the entries is the numbering. The
// two null entries hold places 29 and 30; removing them would shift "End of File" away from 31.
const CHAR8 *const kErrorTexts[] = {
    "Success",
    "Load Error",
    "Invalid Parameter",
    "Unsupported",
    "Bad Buffer Size",
    "Buffer Too Small",
    "Not Ready",
    "Device Error",
    "Write Protected",
    "Out of Resources",
    "Volume Corrupt",
    "Volume Full",
    "No Media",
    "Media Changed",
    "Not Found",
    "Access Denied",
    "No Response",
    "No Mapping",
    "Time Out",
    "Not Started",
    "Already Started",
    "Aborted",
    "ICMP Error",
    "TFTP Error",
    "Protocol Error",
    "Incompatible Version",
    "Security Violation",
    "CRC Error",
    "End of Media",
    nullptr,
    nullptr,
    "End of File",
    "Invalid Language",
    "Compromised Data",
};

// Indexed by the whole status value, as warnings have the top bit clear. Entry 0 serves
// EFI_SUCCESS, which also takes this path.
const CHAR8 *const kWarningTexts[] = {
    "Success",
    "Warning Unknown Glyph",
    "Warning Delete Failure",
    "Warning Write Failure",
    "Warning Buffer Too Small",
    "Warning Stale Data",
};

// Returns null for a status without a text, which makes "%r" print the number instead.
const CHAR8 *StatusText(EFI_STATUS Status) {
  UINTN Code = Status & ~MAX_BIT;
  if (EFI_ERROR(Status)) {
    // Code 0 with the error bit set is excluded, or it would be shown as "Success".
    return Code != 0 && Code < ARRAY_SIZE(kErrorTexts) ? kErrorTexts[Code] : nullptr;
  }
  return Code < ARRAY_SIZE(kWarningTexts) ? kWarningTexts[Code] : nullptr;
}

// Writes Value as Count upper-case hex digits into Text.
CHAR8 *PutHex(CHAR8 *Text, UINT64 Value, UINTN Count) {
  for (UINTN Index = 0; Index < Count; Index++) {
    // The highest digit goes first: with Count 4 the shifts are 12, 8, 4 and 0, so 0x1A2B becomes
    // "1A2B".
    UINTN Shift = (Count - 1 - Index) * 4;
    Text[Index] = "0123456789ABCDEF"[static_cast<UINT32>(Value >> Shift) & 0xF];
  }
  // No terminator is written; the returned position lets the caller chain the next field.
  return Text + Count;
}

// The common engine behind the public functions. BufferSize is in bytes, while the result counts
// stored characters without the terminator. Each '%' is parsed as flags, width, precision, size
// and conversion, and arguments are taken from Marker in that same order, so a '*' consumes its
// int before the value itself.
template <typename Out, typename Fmt>
UINTN Format(Out *Buffer, UINTN BufferSize, const Fmt *FormatString, VA_LIST &Marker) {
  if (Buffer == nullptr || BufferSize < sizeof(Out)) {
    return 0;
  }
  // One slot is held back for the terminator: 10 bytes of CHAR16 are 5 slots, so Capacity is 4.
  Sink<Out> Output{Buffer, BufferSize / sizeof(Out) - 1, 0};
  if (FormatString == nullptr) {
    Buffer[0] = 0;
    return 0;
  }

  for (const Fmt *Cursor = FormatString; *Cursor != 0; Cursor++) {
    if (*Cursor != '%') {
      Output.Put(CodeOf(*Cursor));
      continue;
    }

    UINT32 Flags = 0;
    UINTN Width = 0;
    UINTN Precision = 0;
    // Flags.
    for (Cursor++;; Cursor++) {
      if (*Cursor == '-') {
        Flags |= kLeftAlign;
      } else if (*Cursor == '0') {
        Flags |= kZeroPad;
      } else if (*Cursor == '+') {
        Flags |= kPlus;
      } else if (*Cursor == ' ') {
        Flags |= kSpace;
      } else {
        break;
      }
    }
    // Width.
    if (*Cursor == '*') {
      int Value = VA_ARG(Marker, int);
      // A negative '*' width means left alignment in a field of its absolute value: -8 acts like
      // "%-8".
      if (Value < 0) {
        Flags |= kLeftAlign;
        Width = static_cast<UINTN>(-static_cast<INTN>(Value));
      } else {
        Width = static_cast<UINTN>(Value);
      }
      Cursor++;
    } else {
      while (*Cursor >= '0' && *Cursor <= '9') {
        Width = Width * 10 + static_cast<UINTN>(*Cursor - '0');
        Cursor++;
      }
    }
    // Precision.
    if (*Cursor == '.') {
      Flags |= kHavePrecision;
      Cursor++;
      if (*Cursor == '*') {
        int Value = VA_ARG(Marker, int);
        Precision = Value < 0 ? 0 : static_cast<UINTN>(Value);
        Cursor++;
      } else {
        while (*Cursor >= '0' && *Cursor <= '9') {
          Precision = Precision * 10 + static_cast<UINTN>(*Cursor - '0');
          Cursor++;
        }
      }
    }
    // Size.
    while (*Cursor == 'l' || *Cursor == 'L') {
      // Selects a 64-bit argument for d, i, u, x and X, on every architecture. One 'l' or several
      // have the same effect. The flag must agree with what the caller passed, as it decides how
      // much VA_ARG takes.
      Flags |= kLong;
      Cursor++;
    }

    switch (*Cursor) {
    // Stepping back makes the loop's own increment land on the terminator again. Without it the
    // loop would go on reading behind the format string.
    case 0:
      // A lone '%' at the end: nothing more to print.
      Cursor--;
      break;
    case '%':
      Output.Put('%');
      break;
    case 'c': {
      // The character is wrapped in a string to reuse the padding code. The precision flag is
      // removed because "%.0c" would otherwise print nothing. Character 0 ends the string at once,
      // leaving only the padding.
      CHAR16 Text[2] = {static_cast<CHAR16>(VA_ARG(Marker, int) & 0xFFFF), 0};
      EmitText(Output, Text, Flags & ~kHavePrecision, Width, 0);
      break;
    }
    case 's':
    case 'S': {
      // The argument is UTF-16 whatever the types of the output and the format string; CHAR8 text
      // needs "%a".
      const CHAR16 *Text = VA_ARG(Marker, const CHAR16 *);
      if (Text == nullptr) {
        EmitText(Output, "<null string>", Flags, Width, Precision);
      } else {
        EmitText(Output, Text, Flags, Width, Precision);
      }
      break;
    }
    case 'a': {
      const CHAR8 *Text = VA_ARG(Marker, const CHAR8 *);
      EmitText(Output, Text != nullptr ? Text : "<null string>", Flags, Width, Precision);
      break;
    }
    case 'd':
    case 'i': {
      INT64 Value = (Flags & kLong) ? VA_ARG(Marker, INT64) : VA_ARG(Marker, int);
      bool Negative = Value < 0;
      // Negating in unsigned arithmetic also covers the smallest INT64, whose magnitude
      // 0x8000000000000000 has no signed counterpart.
      UINT64 Magnitude = Negative ? 0 - static_cast<UINT64>(Value) : static_cast<UINT64>(Value);
      EmitNumber(Output, Magnitude, Negative, 10, false, Flags, Width, Precision);
      break;
    }
    case 'u':
    case 'x':
    case 'X': {
      // Reading as unsigned int zero-extends, so -1 passed to "%x" prints "ffffffff" and not
      // sixteen digits.
      UINT64 Value = (Flags & kLong) ? VA_ARG(Marker, UINT64) : VA_ARG(Marker, unsigned int);
      UINT32 Radix = *Cursor == 'u' ? 10 : 16;
      EmitNumber(Output, Value, false, Radix, *Cursor == 'X', Flags & ~(kPlus | kSpace), Width,
                 Precision);
      break;
    }
    case 'p': {
      UINTN Value = reinterpret_cast<UINTN>(VA_ARG(Marker, VOID *));
      // Only left alignment survives from the caller's flags. Without a width the pointer is
      // zero-filled to its full size, 16 digits on a 64-bit build.
      EmitNumber(Output, Value, false, 16, true, (Flags & kLeftAlign) | kZeroPad,
                 Width != 0 ? Width : sizeof(VOID *) * 2, 0);
      break;
    }
    case 'g': {
      const EFI_GUID *Guid = VA_ARG(Marker, const EFI_GUID *);
      if (Guid == nullptr) {
        EmitText(Output, "<null guid>", Flags, Width, Precision);
        break;
      }
      // 32 hex digits, 4 hyphens and the terminator.
      CHAR8 Text[37];
      CHAR8 *End = PutHex(Text, Guid->Data1, 8);
      *End++ = '-';
      End = PutHex(End, Guid->Data2, 4);
      *End++ = '-';
      End = PutHex(End, Guid->Data3, 4);
      *End++ = '-';
      // Data4 is a byte array and is printed in memory order, whereas the three fields before it
      // are printed as numbers.
      End = PutHex(End, Guid->Data4[0], 2);
      End = PutHex(End, Guid->Data4[1], 2);
      *End++ = '-';
      for (UINTN Index = 2; Index < 8; Index++) {
        End = PutHex(End, Guid->Data4[Index], 2);
      }
      *End = 0;
      EmitText(Output, Text, Flags, Width, Precision);
      break;
    }
    case 'r': {
      EFI_STATUS Status = VA_ARG(Marker, EFI_STATUS);
      const CHAR8 *Text = StatusText(Status);
      if (Text != nullptr) {
        EmitText(Output, Text, Flags, Width, Precision);
      } else {
        // A status without a text appears as hex digits, normally zero-filled to the full width of
        // a UINTN.
        EmitNumber(Output, Status, false, 16, true, Flags | kZeroPad, sizeof(UINTN) * 2, 0);
      }
      break;
    }
    default:
      // Unknown conversion: shown as written, so the mistake is visible.
      Output.Put('%');
      Output.Put(CodeOf(*Cursor));
      break;
    }
  }

  Buffer[Output.Count] = 0;
  return Output.Count;
}

} // namespace

// The caller started Marker and remains responsible for ending it.
UINTN EFIAPI UnicodeVSPrint(CHAR16 *StartOfBuffer, UINTN BufferSize, CONST CHAR16 *FormatString,
                            VA_LIST Marker) {
  return Format(StartOfBuffer, BufferSize, FormatString, Marker);
}

UINTN EFIAPI UnicodeSPrint(CHAR16 *StartOfBuffer, UINTN BufferSize, CONST CHAR16 *FormatString,
                           ...) {
  VA_LIST Marker;
  VA_START(Marker, FormatString);
  UINTN Count = Format(StartOfBuffer, BufferSize, FormatString, Marker);
  VA_END(Marker);
  return Count;
}

// The AsciiFormat variants differ only in the format's character type; the output is still CHAR16
// and BufferSize is still in bytes.
UINTN EFIAPI UnicodeVSPrintAsciiFormat(CHAR16 *StartOfBuffer, UINTN BufferSize,
                                       CONST CHAR8 *FormatString, VA_LIST Marker) {
  return Format(StartOfBuffer, BufferSize, FormatString, Marker);
}

UINTN EFIAPI UnicodeSPrintAsciiFormat(CHAR16 *StartOfBuffer, UINTN BufferSize,
                                      CONST CHAR8 *FormatString, ...) {
  VA_LIST Marker;
  VA_START(Marker, FormatString);
  UINTN Count = Format(StartOfBuffer, BufferSize, FormatString, Marker);
  VA_END(Marker);
  return Count;
}

UINTN EFIAPI AsciiVSPrint(CHAR8 *StartOfBuffer, UINTN BufferSize, CONST CHAR8 *FormatString,
                          VA_LIST Marker) {
  return Format(StartOfBuffer, BufferSize, FormatString, Marker);
}

UINTN EFIAPI AsciiSPrint(CHAR8 *StartOfBuffer, UINTN BufferSize, CONST CHAR8 *FormatString, ...) {
  VA_LIST Marker;
  VA_START(Marker, FormatString);
  UINTN Count = Format(StartOfBuffer, BufferSize, FormatString, Marker);
  VA_END(Marker);
  return Count;
}

// Narrow output from a wide format: literal characters of the format are also cut to their low
// byte.
UINTN EFIAPI AsciiSPrintUnicodeFormat(CHAR8 *StartOfBuffer, UINTN BufferSize,
                                      CONST CHAR16 *FormatString, ...) {
  VA_LIST Marker;
  VA_START(Marker, FormatString);
  UINTN Count = Format(StartOfBuffer, BufferSize, FormatString, Marker);
  VA_END(Marker);
  return Count;
}
