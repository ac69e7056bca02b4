// The <ConfigHdr> parser shared by ExtractConfig and RouteConfig.
#include "ConfigFormsDxe.h"

#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>

namespace {

constexpr UINTN kGuidDigitsAt = 5; // after "GUID="
constexpr UINTN kGuidEndAt = 37;   // the '&' of "&NAME="
constexpr UINTN kNameAt = 43;      // after "&NAME="

// The value of one hexadecimal digit, or -1.
INTN HexValue(CHAR16 Digit) {
  if (Digit >= u'0' && Digit <= u'9') {
    return Digit - u'0';
  }
  if (Digit >= u'a' && Digit <= u'f') {
    return Digit - u'a' + 10;
  }
  if (Digit >= u'A' && Digit <= u'F') {
    return Digit - u'A' + 10;
  }
  return -1;
}

// Count digits from Text as one number; FALSE when one of them is no hexadecimal digit.
BOOLEAN HexNumber(CONST CHAR16 *Text, UINTN Count, UINT32 *Value) {
  UINT32 Result = 0;
  for (UINTN Index = 0; Index < Count; ++Index) {
    INTN Digit = HexValue(Text[Index]);
    if (Digit < 0) {
      return FALSE;
    }
    Result = (Result << 4) | static_cast<UINT32>(Digit);
  }
  *Value = Result;
  return TRUE;
}

BOOLEAN StartsWith(CONST CHAR16 *Text, CONST CHAR16 *Prefix) {
  for (; *Prefix != 0; ++Text, ++Prefix) {
    if (*Text != *Prefix) {
      return FALSE;
    }
  }
  return TRUE;
}

} // namespace

EFI_STATUS ParseConfigHdr(CONST CHAR16 *ConfigHdr, EFI_GUID *Guid, CHAR16 **Name) {
  if (ConfigHdr == NULL || Guid == NULL || Name == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  *Name = NULL;
  // StrLen is bounded by the name scan below; the header must reach past "&NAME=".
  if (StrLen(ConfigHdr) <= kNameAt || !StartsWith(ConfigHdr, u"GUID=") ||
      ConfigHdr[kGuidEndAt] != u'&' || !StartsWith(ConfigHdr + kGuidEndAt, u"&NAME=")) {
    return EFI_INVALID_PARAMETER;
  }

  UINT8 GuidBytes[sizeof(EFI_GUID)];
  for (UINTN Index = 0; Index < sizeof(GuidBytes); ++Index) {
    UINT32 Byte = 0;
    if (!HexNumber(ConfigHdr + kGuidDigitsAt + 2 * Index, 2, &Byte)) {
      return EFI_INVALID_PARAMETER;
    }
    GuidBytes[Index] = static_cast<UINT8>(Byte);
  }

  CONST CHAR16 *NameDigits = ConfigHdr + kNameAt;
  UINTN DigitCount = 0;
  while (NameDigits[DigitCount] != 0 && NameDigits[DigitCount] != u'&') {
    ++DigitCount;
  }
  if (DigitCount == 0 || DigitCount % 4 != 0) {
    return EFI_INVALID_PARAMETER;
  }
  UINTN Units = DigitCount / 4;
  CHAR16 *Decoded = static_cast<CHAR16 *>(AllocateZeroPool((Units + 1) * sizeof(CHAR16)));
  if (Decoded == NULL) {
    return EFI_OUT_OF_RESOURCES;
  }
  for (UINTN Index = 0; Index < Units; ++Index) {
    UINT32 Unit = 0;
    // A NUL unit would cut the name short and name another variable.
    if (!HexNumber(NameDigits + 4 * Index, 4, &Unit) || Unit == 0) {
      FreePool(Decoded);
      return EFI_INVALID_PARAMETER;
    }
    Decoded[Index] = static_cast<CHAR16>(Unit);
  }
  CopyMem(Guid, GuidBytes, sizeof(GuidBytes));
  *Name = Decoded;
  return EFI_SUCCESS;
}
