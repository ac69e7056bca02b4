// String, GUID-free arithmetic and conversion helpers of the base library.
//
// The *S functions follow the published bounds-checked semantics: they return
// RETURN_INVALID_PARAMETER for NULL pointers, a zero or oversized DestMax or an oversized Length,
// RETURN_BUFFER_TOO_SMALL when the result does not fit, RETURN_BAD_BUFFER_SIZE when the
// destination of a concatenation holds no terminator within DestMax, and RETURN_ACCESS_DENIED
// when source and destination overlap.  On any error the destination is left untouched.
#pragma once

#include <Uefi/Base.h>

#ifndef RETURN_BAD_BUFFER_SIZE
#define RETURN_BAD_BUFFER_SIZE EFI_BAD_BUFFER_SIZE
#endif
#ifndef RETURN_ACCESS_DENIED
#define RETURN_ACCESS_DENIED EFI_ACCESS_DENIED
#endif

// Largest string length (in characters, without the terminator) the *S functions accept.
#define BASE_LIB_MAX_STRING_LENGTH 1000000u

// UTF-16 strings.
UINTN EFIAPI StrLen(CONST CHAR16 *String);
UINTN EFIAPI StrSize(CONST CHAR16 *String);
UINTN EFIAPI StrnLenS(CONST CHAR16 *String, UINTN MaxSize);
UINTN EFIAPI StrnSizeS(CONST CHAR16 *String, UINTN MaxSize);
INTN EFIAPI StrCmp(CONST CHAR16 *FirstString, CONST CHAR16 *SecondString);
INTN EFIAPI StrnCmp(CONST CHAR16 *FirstString, CONST CHAR16 *SecondString, UINTN Length);
RETURN_STATUS EFIAPI StrCpyS(CHAR16 *Destination, UINTN DestMax, CONST CHAR16 *Source);
RETURN_STATUS EFIAPI StrnCpyS(CHAR16 *Destination, UINTN DestMax, CONST CHAR16 *Source,
                              UINTN Length);
RETURN_STATUS EFIAPI StrCatS(CHAR16 *Destination, UINTN DestMax, CONST CHAR16 *Source);
RETURN_STATUS EFIAPI StrnCatS(CHAR16 *Destination, UINTN DestMax, CONST CHAR16 *Source,
                              UINTN Length);

// ASCII strings.
UINTN EFIAPI AsciiStrLen(CONST CHAR8 *String);
UINTN EFIAPI AsciiStrSize(CONST CHAR8 *String);
UINTN EFIAPI AsciiStrnLenS(CONST CHAR8 *String, UINTN MaxSize);
INTN EFIAPI AsciiStrCmp(CONST CHAR8 *FirstString, CONST CHAR8 *SecondString);
INTN EFIAPI AsciiStrnCmp(CONST CHAR8 *FirstString, CONST CHAR8 *SecondString, UINTN Length);
RETURN_STATUS EFIAPI AsciiStrCpyS(CHAR8 *Destination, UINTN DestMax, CONST CHAR8 *Source);
RETURN_STATUS EFIAPI AsciiStrnCpyS(CHAR8 *Destination, UINTN DestMax, CONST CHAR8 *Source,
                                   UINTN Length);
RETURN_STATUS EFIAPI AsciiStrCatS(CHAR8 *Destination, UINTN DestMax, CONST CHAR8 *Source);

// Conversions between the two.  UnicodeStrToAsciiStrS keeps the low byte of each character.
RETURN_STATUS EFIAPI AsciiStrToUnicodeStrS(CONST CHAR8 *Source, CHAR16 *Destination, UINTN DestMax);
RETURN_STATUS EFIAPI UnicodeStrToAsciiStrS(CONST CHAR16 *Source, CHAR8 *Destination, UINTN DestMax);

// Number parsing: leading blanks and zeros are skipped, parsing stops at the first character
// that is not a digit; a value that does not fit gives MAX_UINTN.  StrHexToUintn accepts an
// optional "x"/"X" after the leading zeros ("0x1F").
UINTN EFIAPI StrDecimalToUintn(CONST CHAR16 *String);
UINTN EFIAPI StrHexToUintn(CONST CHAR16 *String);
UINTN EFIAPI AsciiStrDecimalToUintn(CONST CHAR8 *String);
UINTN EFIAPI AsciiStrHexToUintn(CONST CHAR8 *String);

// 64-bit arithmetic that needs no compiler helper routine on IA32.
UINT64 EFIAPI DivU64x32(UINT64 Dividend, UINT32 Divisor);
UINT64 EFIAPI DivU64x32Remainder(UINT64 Dividend, UINT32 Divisor, UINT32 *Remainder);
UINT32 EFIAPI ModU64x32(UINT64 Dividend, UINT32 Divisor);
// Divisor 0 stops the processor.  The signed remainder takes the sign of the dividend.
UINT64 EFIAPI DivU64x64Remainder(UINT64 Dividend, UINT64 Divisor, UINT64 *Remainder);
INT64 EFIAPI DivS64x64Remainder(INT64 Dividend, INT64 Divisor, INT64 *Remainder);
UINT64 EFIAPI MultU64x32(UINT64 Multiplicand, UINT32 Multiplier);
UINT64 EFIAPI LShiftU64(UINT64 Operand, UINTN Count);
UINT64 EFIAPI RShiftU64(UINT64 Operand, UINTN Count);
