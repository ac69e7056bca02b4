// Memory and GUID helpers.
#include <Library/BaseMemoryLib.h>

VOID *EFIAPI CopyMem(VOID *DestinationBuffer, CONST VOID *SourceBuffer, UINTN Length) {
  UINT8 *To = static_cast<UINT8 *>(DestinationBuffer);
  const UINT8 *From = static_cast<const UINT8 *>(SourceBuffer);
  if (Length == 0 || To == From) {
    return DestinationBuffer;
  }
  if (To < From || To >= From + Length) {
    for (UINTN Index = 0; Index < Length; Index++) {
      To[Index] = From[Index];
    }
  } else {
    while (Length-- != 0) {
      To[Length] = From[Length];
    }
  }
  return DestinationBuffer;
}

VOID *EFIAPI SetMem(VOID *Buffer, UINTN Length, UINT8 Value) {
  UINT8 *To = static_cast<UINT8 *>(Buffer);
  for (UINTN Index = 0; Index < Length; Index++) {
    To[Index] = Value;
  }
  return Buffer;
}

VOID *EFIAPI ZeroMem(VOID *Buffer, UINTN Length) {
  return SetMem(Buffer, Length, 0);
}

INTN EFIAPI CompareMem(CONST VOID *DestinationBuffer, CONST VOID *SourceBuffer, UINTN Length) {
  const UINT8 *A = static_cast<const UINT8 *>(DestinationBuffer);
  const UINT8 *B = static_cast<const UINT8 *>(SourceBuffer);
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
  for (UINTN Index = 0; Index < sizeof(GUID); Index++) {
    if (Bytes[Index] != 0) {
      return FALSE;
    }
  }
  return TRUE;
}
