/*
 * Assembles console text one CHAR16 at a time in a fixed buffer and supplies the small length and
 * comparison helpers used with it. The appending methods all end in Put, the one place that checks
 * the capacity and keeps the terminator, and they return the object so that calls can be chained.
 * Text accumulates until Clear, so a buffer used for several lines has to be cleared between them.
 * PrintLine hands the finished buffer to the console and leaves it unchanged.
 */
#include "TestText.h"

namespace {

struct STATUS_NAME {
  EFI_STATUS Status;
  const CHAR8 *Name;
};

// A status that is not listed here still prints, as hex, because TestText::Status falls back when
// StatusName returns null.
constexpr STATUS_NAME kStatusNames[] = {
    {EFI_SUCCESS, "EFI_SUCCESS"},
    {EFI_LOAD_ERROR, "EFI_LOAD_ERROR"},
    {EFI_INVALID_PARAMETER, "EFI_INVALID_PARAMETER"},
    {EFI_UNSUPPORTED, "EFI_UNSUPPORTED"},
    {EFI_BAD_BUFFER_SIZE, "EFI_BAD_BUFFER_SIZE"},
    {EFI_BUFFER_TOO_SMALL, "EFI_BUFFER_TOO_SMALL"},
    {EFI_NOT_READY, "EFI_NOT_READY"},
    {EFI_DEVICE_ERROR, "EFI_DEVICE_ERROR"},
    {EFI_WRITE_PROTECTED, "EFI_WRITE_PROTECTED"},
    {EFI_OUT_OF_RESOURCES, "EFI_OUT_OF_RESOURCES"},
    {EFI_VOLUME_CORRUPTED, "EFI_VOLUME_CORRUPTED"},
    {EFI_VOLUME_FULL, "EFI_VOLUME_FULL"},
    {EFI_NO_MEDIA, "EFI_NO_MEDIA"},
    {EFI_MEDIA_CHANGED, "EFI_MEDIA_CHANGED"},
    {EFI_NOT_FOUND, "EFI_NOT_FOUND"},
    {EFI_ACCESS_DENIED, "EFI_ACCESS_DENIED"},
    {EFI_NO_RESPONSE, "EFI_NO_RESPONSE"},
    {EFI_NO_MAPPING, "EFI_NO_MAPPING"},
    {EFI_TIMEOUT, "EFI_TIMEOUT"},
    {EFI_NOT_STARTED, "EFI_NOT_STARTED"},
    {EFI_ALREADY_STARTED, "EFI_ALREADY_STARTED"},
    {EFI_ABORTED, "EFI_ABORTED"},
    {EFI_PROTOCOL_ERROR, "EFI_PROTOCOL_ERROR"},
    {EFI_INCOMPATIBLE_VERSION, "EFI_INCOMPATIBLE_VERSION"},
    {EFI_SECURITY_VIOLATION, "EFI_SECURITY_VIOLATION"},
    {EFI_CRC_ERROR, "EFI_CRC_ERROR"},
    {EFI_END_OF_MEDIA, "EFI_END_OF_MEDIA"},
    {EFI_END_OF_FILE, "EFI_END_OF_FILE"},
    {EFI_INVALID_LANGUAGE, "EFI_INVALID_LANGUAGE"},
    {EFI_COMPROMISED_DATA, "EFI_COMPROMISED_DATA"},
    {EFI_WARN_UNKNOWN_GLYPH, "EFI_WARN_UNKNOWN_GLYPH"},
    {EFI_WARN_DELETE_FAILURE, "EFI_WARN_DELETE_FAILURE"},
    {EFI_WARN_WRITE_FAILURE, "EFI_WARN_WRITE_FAILURE"},
    {EFI_WARN_BUFFER_TOO_SMALL, "EFI_WARN_BUFFER_TOO_SMALL"},
    {EFI_WARN_STALE_DATA, "EFI_WARN_STALE_DATA"},
};

} // namespace

const CHAR8 *StatusName(EFI_STATUS Status) {
  for (const STATUS_NAME &Entry : kStatusNames) {
    if (Entry.Status == Status) {
      return Entry.Name;
    }
  }
  return nullptr;
}

// A null pointer counts as an empty string, here and in Char16Length.
UINTN AsciiLength(const CHAR8 *Text) {
  UINTN N = 0;
  while (Text != nullptr && Text[N] != 0) {
    ++N;
  }
  return N;
}

UINTN Char16Length(const CHAR16 *Text) {
  UINTN N = 0;
  while (Text != nullptr && Text[N] != 0) {
    ++N;
  }
  return N;
}

// Size is in bytes and neither pointer is checked, so both must be readable for all of it; a Size
// of 0 compares equal. To compare strings, include the terminator in Size, or a mere prefix will
// match.
BOOLEAN SameBytes(const VOID *A, const VOID *B, UINTN Size) {
  const UINT8 *Pa = static_cast<const UINT8 *>(A);
  const UINT8 *Pb = static_cast<const UINT8 *>(B);
  for (UINTN I = 0; I < Size; ++I) {
    if (Pa[I] != Pb[I]) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOLEAN SameGuid(const EFI_GUID &A, const EFI_GUID &B) {
  return SameBytes(&A, &B, sizeof(A));
}

// Once 256 characters are stored, further ones are dropped silently. Length then stays at 256, and
// the terminator sits in the extra element Buffer[256].
void TestText::Put(CHAR16 C) {
  if (Length < kCapacity) {
    Buffer[Length++] = C;
    Buffer[Length] = 0;
  }
}

TestText &TestText::Add(const CHAR16 *Text) {
  if (Text == nullptr) {
    return Add("(null)");
  }
  for (UINTN I = 0; Text[I] != 0; ++I) {
    Put(Text[I]);
  }
  return *this;
}

TestText &TestText::Add(const CHAR8 *Text) {
  return AddChars(Text == nullptr ? "(null)" : Text,
                  AsciiLength(Text == nullptr ? "(null)" : Text));
}

// Text needs no terminator, but Count characters must be readable.
TestText &TestText::AddChars(const CHAR8 *Text, UINTN Count) {
  for (UINTN I = 0; I < Count; ++I) {
    // Going through UINT8 prevents sign extension where CHAR8 is signed: byte 0xE9 becomes 0x00E9,
    // not 0xFFE9.
    Put(static_cast<CHAR16>(static_cast<UINT8>(Text[I])));
  }
  return *this;
}

TestText &TestText::Dec(UINT64 Value) {
  // The largest UINT64 has 20 decimal digits, so 21 elements suffice. Digits come out lowest first
  // and are put in reverse: 507 is stored as 7, 0, 5. The do loop runs once for 0, which prints
  // "0".
  CHAR16 Digits[21];
  UINTN N = 0;
  do {
    Digits[N++] = static_cast<CHAR16>(u'0' + Value % 10);
    Value /= 10;
  } while (Value != 0);
  while (N > 0) {
    Put(Digits[--N]);
  }
  return *this;
}

TestText &TestText::Hex(UINT64 Value) {
  Put(u'0');
  Put(u'x');
  bool Started = false;
  for (int Shift = 60; Shift >= 0; Shift -= 4) {
    UINT32 Nibble = static_cast<UINT32>(Value >> Shift) & 0xF;
    // Zeros are skipped only before the first nonzero nibble, so 0x1A0 keeps its last 0; the Shift
    // == 0 case makes a value of 0 print as "0x0".
    if (Nibble != 0 || Started || Shift == 0) {
      Started = true;
      Put(static_cast<CHAR16>(Nibble < 10 ? u'0' + Nibble : u'A' + Nibble - 10));
    }
  }
  return *this;
}

TestText &TestText::Status(EFI_STATUS Value) {
  const CHAR8 *Name = StatusName(Value);
  return Name != nullptr ? Add(Name) : Hex(Value);
}

// Data1 to Data3 are printed as numbers and Data4 byte by byte, which gives the usual 8-4-4-4-12
// form whatever the byte order in memory.
TestText &TestText::Guid(const EFI_GUID &G) {
  auto Fixed = [this](UINT64 Value, int Digits) {
    for (int Shift = (Digits - 1) * 4; Shift >= 0; Shift -= 4) {
      UINT32 Nibble = static_cast<UINT32>(Value >> Shift) & 0xF;
      Put(static_cast<CHAR16>(Nibble < 10 ? u'0' + Nibble : u'A' + Nibble - 10));
    }
  };
  Fixed(G.Data1, 8);
  Put(u'-');
  Fixed(G.Data2, 4);
  Put(u'-');
  Fixed(G.Data3, 4);
  Put(u'-');
  Fixed(G.Data4[0], 2);
  Fixed(G.Data4[1], 2);
  Put(u'-');
  for (int I = 2; I < 8; ++I) {
    Fixed(G.Data4[I], 2);
  }
  return *this;
}

void TestText::PrintLine(EFI_SYSTEM_TABLE *SystemTable) const {
  if (SystemTable == nullptr || SystemTable->ConOut == nullptr) {
    return;
  }
  // The line end goes out in a second call, so even a full buffer gets one.
  SystemTable->ConOut->OutputString(SystemTable->ConOut, const_cast<CHAR16 *>(Buffer));
  SystemTable->ConOut->OutputString(SystemTable->ConOut, const_cast<CHAR16 *>(u"\r\n"));
}
