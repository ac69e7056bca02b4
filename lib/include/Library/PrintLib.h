// Formatted output into caller buffers.
//
// BufferSize is in bytes; the output always ends with a NUL within it (nothing is written when
// BufferSize cannot hold one character).  The result is the number of characters written,
// without the NUL.  Formats: %[flags][width][.precision][l|L]type with flags '-' (left-align),
// '0' (zero-pad), '+', ' ', and '*' for width or precision taken from the arguments; types
//   %s CHAR16 string   %a CHAR8 string   %c character   %d signed   %u unsigned
//   %x lower-case hex  %X upper-case hex %p pointer     %g EFI_GUID * (upper-case 8-4-4-4-12)
//   %r EFI_STATUS text %%
// Integers are int-sized unless 'l' or 'L' makes them 64-bit.  NULL strings print "<null string>".
#pragma once

#include <Uefi/Base.h>

UINTN EFIAPI UnicodeSPrint(CHAR16 *StartOfBuffer, UINTN BufferSize, CONST CHAR16 *FormatString,
                           ...);
UINTN EFIAPI UnicodeVSPrint(CHAR16 *StartOfBuffer, UINTN BufferSize, CONST CHAR16 *FormatString,
                            VA_LIST Marker);
UINTN EFIAPI UnicodeSPrintAsciiFormat(CHAR16 *StartOfBuffer, UINTN BufferSize,
                                      CONST CHAR8 *FormatString, ...);
UINTN EFIAPI UnicodeVSPrintAsciiFormat(CHAR16 *StartOfBuffer, UINTN BufferSize,
                                       CONST CHAR8 *FormatString, VA_LIST Marker);
UINTN EFIAPI AsciiSPrint(CHAR8 *StartOfBuffer, UINTN BufferSize, CONST CHAR8 *FormatString, ...);
UINTN EFIAPI AsciiVSPrint(CHAR8 *StartOfBuffer, UINTN BufferSize, CONST CHAR8 *FormatString,
                          VA_LIST Marker);
UINTN EFIAPI AsciiSPrintUnicodeFormat(CHAR8 *StartOfBuffer, UINTN BufferSize,
                                      CONST CHAR16 *FormatString, ...);
