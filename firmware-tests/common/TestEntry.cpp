// The test images' own entry glue and the three memory routines the compiler may emit calls to.
// The test images link nothing but this folder, so they do not depend on the library
// constructors the platform modules run; both images need only the system table they are given.
#include "TestEntry.h"

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE ImageHandle,
                                               EFI_SYSTEM_TABLE *SystemTable) {
  return FwTestMain(ImageHandle, SystemTable);
}

extern "C" void *memcpy(void *Destination, const void *Source, size_t Count) {
  volatile UINT8 *D = static_cast<UINT8 *>(Destination);
  const UINT8 *S = static_cast<const UINT8 *>(Source);
  while (Count-- != 0) {
    *D++ = *S++;
  }
  return Destination;
}

extern "C" void *memset(void *Buffer, int Value, size_t Count) {
  volatile UINT8 *B = static_cast<UINT8 *>(Buffer);
  while (Count-- != 0) {
    *B++ = static_cast<UINT8>(Value);
  }
  return Buffer;
}

extern "C" void *memmove(void *Destination, const void *Source, size_t Count) {
  volatile UINT8 *D = static_cast<UINT8 *>(Destination);
  const UINT8 *S = static_cast<const UINT8 *>(Source);
  if (D < S) {
    while (Count-- != 0) {
      *D++ = *S++;
    }
  } else {
    while (Count-- != 0) {
      D[Count] = S[Count];
    }
  }
  return Destination;
}
