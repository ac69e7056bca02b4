// UTF-16 texts (factory data, the module's own strings) as ASCII SMBIOS strings.
//
// An SMBIOS string ends at its first NUL and the string set at an empty string, so no text
// produced here contains a NUL byte or is empty: a character whose low byte is 0 becomes '?',
// and an empty field becomes " ".
#include "SystemIdStringsDxe.h"

#include "SystemIdStringsDxeStrDefs.h"

#include <Library/BaseLib.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>

CHAR8 *UnicodeToAsciiString(CONST CHAR16 *Text, UINTN Length) {
  CHAR8 *Ascii = static_cast<CHAR8 *>(AllocatePool(Length + 1));
  if (Ascii == NULL) {
    return NULL;
  }
  for (UINTN Index = 0; Index < Length; ++Index) {
    UINT8 Low = static_cast<UINT8>(Text[Index] & 0xFF);
    Ascii[Index] = static_cast<CHAR8>(Low == 0 ? '?' : Low);
  }
  Ascii[Length] = '\0';
  return Ascii;
}

CHAR8 *FieldToAscii(CONST CHAR16 *Field, UINTN Capacity) {
  // A field without a NUL is taken as exactly its Capacity characters.  An all-zero field has
  // its NUL first and is empty like an absent one.
  UINTN Length = Field == NULL ? 0 : StrnLenS(Field, Capacity);
  if (Length == 0) {
    return UnicodeToAsciiString(u" ", 1);
  }
  return UnicodeToAsciiString(Field, Length);
}

CHAR8 *GetManufacturerString(CHAR16 **Unicode) {
  if (Unicode != NULL) {
    *Unicode = NULL;
  }
  EFI_STRING Text = HiiGetString(gSystemIdHiiHandle, STRING_TOKEN(STR_MANUFACTURER), NULL);
  if (Text == NULL) {
    return NULL;
  }
  UINTN Length = StrLen(Text);
  CHAR8 *Ascii = Length == 0 ? NULL : UnicodeToAsciiString(Text, Length);
  if (Ascii != NULL && Unicode != NULL) {
    *Unicode = Text;
  } else {
    FreePool(Text);
  }
  return Ascii;
}
