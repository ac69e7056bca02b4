// A small bounded text buffer for the test driver and the test application: what they print on
// the console is assembled here (no format strings, so a wrong argument cannot misprint).
#pragma once

#include <Uefi/SystemTable.h>

class TestText {
public:
  static constexpr UINTN kCapacity = 256;

  TestText &Add(const CHAR16 *Text);
  TestText &Add(const CHAR8 *Text);
  TestText &AddChars(const CHAR8 *Text, UINTN Length);
  TestText &Dec(UINT64 Value);
  TestText &Hex(UINT64 Value);         // 0x-prefixed, no leading zeros
  TestText &Status(EFI_STATUS Status); // name of the status code, or its hex value
  TestText &Guid(const EFI_GUID &Guid);
  void Clear() {
    Length = 0;
    Buffer[0] = 0;
  }
  const CHAR16 *Get() const { return Buffer; }
  UINTN Size() const { return Length; }

  // Writes the text and a line end to the system table's console output.
  void PrintLine(EFI_SYSTEM_TABLE *SystemTable) const;

private:
  void Put(CHAR16 C);
  CHAR16 Buffer[kCapacity + 1] = {};
  UINTN Length = 0;
};

// Name of a status code as the UEFI specification spells it ("EFI_NOT_FOUND"), or NULL.
const CHAR8 *StatusName(EFI_STATUS Status);

// Freestanding helpers the test code needs.
UINTN AsciiLength(const CHAR8 *Text);
UINTN Char16Length(const CHAR16 *Text);
BOOLEAN SameGuid(const EFI_GUID &A, const EFI_GUID &B);
BOOLEAN SameBytes(const VOID *A, const VOID *B, UINTN Size);
