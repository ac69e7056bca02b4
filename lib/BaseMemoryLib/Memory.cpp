// Memory and GUID helpers.
//
// The bulk of every copy, fill and compare moves one machine word (UINTN) at a time: the bytes
// before the first aligned destination word and after the last one go singly, the words between
// them as whole loads and stores.  Word accesses go through __builtin_memcpy of a constant size,
// which the compiler turns into one plain move: it is free of alignment and aliasing rules (the
// source need not share the destination's alignment) and, being constant, never becomes a call.
#include <Library/BaseMemoryLib.h>

namespace {

constexpr UINTN kWordSize = sizeof(UINTN);
constexpr UINTN kWordMask = kWordSize - 1;
// Below this length the word loop's setup costs more than it saves.
constexpr UINTN kWordThreshold = 2 * kWordSize;

inline UINTN LoadWord(const UINT8 *Address) {
  UINTN Word;
  __builtin_memcpy(&Word, Address, sizeof Word);
  return Word;
}

inline void StoreWord(UINT8 *Address, UINTN Word) {
  __builtin_memcpy(Address, &Word, sizeof Word);
}

inline UINTN AddressOf(const void *Pointer) {
  return reinterpret_cast<UINTN>(Pointer);
}

// Low to high.  Safe when the destination lies below the source even if they overlap: every word
// is loaded before any store can reach it.
void CopyForward(UINT8 *To, const UINT8 *From, UINTN Length) {
  if (Length >= kWordThreshold) {
    while ((AddressOf(To) & kWordMask) != 0) {
      *To++ = *From++;
      --Length;
    }
    // Four words a step (the large copies are package lists of a hundred KiB and more); all four
    // are loaded before any is stored.
    for (; Length >= 4 * kWordSize; Length -= 4 * kWordSize) {
      const UINTN W0 = LoadWord(From);
      const UINTN W1 = LoadWord(From + kWordSize);
      const UINTN W2 = LoadWord(From + 2 * kWordSize);
      const UINTN W3 = LoadWord(From + 3 * kWordSize);
      StoreWord(To, W0);
      StoreWord(To + kWordSize, W1);
      StoreWord(To + 2 * kWordSize, W2);
      StoreWord(To + 3 * kWordSize, W3);
      To += 4 * kWordSize;
      From += 4 * kWordSize;
    }
    for (; Length >= kWordSize; Length -= kWordSize) {
      StoreWord(To, LoadWord(From));
      To += kWordSize;
      From += kWordSize;
    }
  }
  while (Length-- != 0) {
    *To++ = *From++;
  }
}

// High to low, for a destination that overlaps the source from above.
void CopyBackward(UINT8 *To, const UINT8 *From, UINTN Length) {
  To += Length;
  From += Length;
  if (Length >= kWordThreshold) {
    while ((AddressOf(To) & kWordMask) != 0) {
      *--To = *--From;
      --Length;
    }
    for (; Length >= kWordSize; Length -= kWordSize) {
      To -= kWordSize;
      From -= kWordSize;
      StoreWord(To, LoadWord(From));
    }
  }
  while (Length-- != 0) {
    *--To = *--From;
  }
}

} // namespace

VOID *EFIAPI CopyMem(VOID *DestinationBuffer, CONST VOID *SourceBuffer, UINTN Length) {
  UINT8 *To = static_cast<UINT8 *>(DestinationBuffer);
  const UINT8 *From = static_cast<const UINT8 *>(SourceBuffer);
  if (Length == 0 || To == From) {
    return DestinationBuffer;
  }
  // Addresses as numbers: the two buffers need not be parts of one object.
  const UINTN ToAddress = AddressOf(To);
  const UINTN FromAddress = AddressOf(From);
  if (ToAddress < FromAddress || ToAddress - FromAddress >= Length) {
    CopyForward(To, From, Length);
  } else {
    CopyBackward(To, From, Length);
  }
  return DestinationBuffer;
}

VOID *EFIAPI SetMem(VOID *Buffer, UINTN Length, UINT8 Value) {
  UINT8 *To = static_cast<UINT8 *>(Buffer);
  if (Length >= kWordThreshold) {
    // The byte in every lane of a word: 0x0101...01 times the value.
    const UINTN Pattern = (~static_cast<UINTN>(0) / 0xFF) * Value;
    while ((AddressOf(To) & kWordMask) != 0) {
      *To++ = Value;
      --Length;
    }
    for (; Length >= kWordSize; Length -= kWordSize) {
      StoreWord(To, Pattern);
      To += kWordSize;
    }
  }
  while (Length-- != 0) {
    *To++ = Value;
  }
  return Buffer;
}

VOID *EFIAPI ZeroMem(VOID *Buffer, UINTN Length) {
  return SetMem(Buffer, Length, 0);
}

INTN EFIAPI CompareMem(CONST VOID *DestinationBuffer, CONST VOID *SourceBuffer, UINTN Length) {
  const UINT8 *A = static_cast<const UINT8 *>(DestinationBuffer);
  const UINT8 *B = static_cast<const UINT8 *>(SourceBuffer);
  if (A == B) {
    return 0;
  }
  // Whole words while they match; the first word that differs (and the tail) byte by byte, so
  // the answer is the difference of the first differing bytes in either byte order.
  for (; Length >= kWordSize && LoadWord(A) == LoadWord(B); Length -= kWordSize) {
    A += kWordSize;
    B += kWordSize;
  }
  for (UINTN Index = 0; Index < Length; Index++) {
    if (A[Index] != B[Index]) {
      return static_cast<INTN>(A[Index]) - static_cast<INTN>(B[Index]);
    }
  }
  return 0;
}

GUID *EFIAPI CopyGuid(GUID *DestinationGuid, CONST GUID *SourceGuid) {
  CopyMem(DestinationGuid, SourceGuid, sizeof(GUID));
  return DestinationGuid;
}

BOOLEAN EFIAPI CompareGuid(CONST GUID *Guid1, CONST GUID *Guid2) {
  return CompareMem(Guid1, Guid2, sizeof(GUID)) == 0 ? TRUE : FALSE;
}

BOOLEAN EFIAPI IsZeroGuid(CONST GUID *Guid) {
  const UINT8 *Bytes = reinterpret_cast<const UINT8 *>(Guid);
  UINTN Bits = 0;
  for (UINTN Offset = 0; Offset < sizeof(GUID); Offset += kWordSize) {
    Bits |= LoadWord(Bytes + Offset);
  }
  return Bits == 0 ? TRUE : FALSE;
}
