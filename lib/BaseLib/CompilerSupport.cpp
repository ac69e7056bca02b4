// The memory routines the compiler emits calls to (structure copies, zero-initialisation) in
// firmware images, which link no C library.  Host images use the C library's.
//
// The file is compiled freestanding, so the loops below are not turned back into calls to the
// functions they implement.
#include <Library/BaseLib.h>

#if defined(FW_TARGET_BUILD)

extern "C" {

void *memcpy(void *Destination, const void *Source, size_t Count) {
  UINT8 *To = static_cast<UINT8 *>(Destination);
  const UINT8 *From = static_cast<const UINT8 *>(Source);
  while (Count-- != 0) {
    *To++ = *From++;
  }
  return Destination;
}

void *memmove(void *Destination, const void *Source, size_t Count) {
  UINT8 *To = static_cast<UINT8 *>(Destination);
  const UINT8 *From = static_cast<const UINT8 *>(Source);
  if (To < From || To >= From + Count) {
    while (Count-- != 0) {
      *To++ = *From++;
    }
  } else {
    while (Count-- != 0) {
      To[Count] = From[Count];
    }
  }
  return Destination;
}

void *memset(void *Destination, int Value, size_t Count) {
  UINT8 *To = static_cast<UINT8 *>(Destination);
  while (Count-- != 0) {
    *To++ = static_cast<UINT8>(Value);
  }
  return Destination;
}

int memcmp(const void *First, const void *Second, size_t Count) {
  const UINT8 *A = static_cast<const UINT8 *>(First);
  const UINT8 *B = static_cast<const UINT8 *>(Second);
  for (size_t Index = 0; Index < Count; Index++) {
    if (A[Index] != B[Index]) {
      return static_cast<int>(A[Index]) - static_cast<int>(B[Index]);
    }
  }
  return 0;
}

#if defined(__x86_64__)
// Clang refers to this symbol when floating point is used; firmware code uses none, but the
// linker needs it defined when an object mentions it.
int _fltused = 0;
#endif

} // extern "C"

#if defined(__i386__)
// 64-bit division on IA32.  Clang calls the Microsoft helper routines for it: arguments on the
// stack (dividend low, high, divisor low, high), result in EDX:EAX, the callee pops 16 bytes.
// Each helper pushes the four argument words again in the same order and calls a C function.
extern "C" {
UINT64 FwUDiv64(UINT64 A, UINT64 B) {
  return DivU64x64Remainder(A, B, nullptr);
}
UINT64 FwURem64(UINT64 A, UINT64 B) {
  UINT64 Rest;
  DivU64x64Remainder(A, B, &Rest);
  return Rest;
}
INT64 FwSDiv64(INT64 A, INT64 B) {
  return DivS64x64Remainder(A, B, nullptr);
}
INT64 FwSRem64(INT64 A, INT64 B) {
  INT64 Rest;
  DivS64x64Remainder(A, B, &Rest);
  return Rest;
}
UINT64 FwMul64(UINT64 A, UINT64 B) {
  return A * B;
}
}

#define FW_IA32_HELPER(Name, Function)                                                             \
  __asm__(".text\n"                                                                                \
          ".globl " #Name "\n" #Name ":\n"                                                         \
          "  pushl 16(%esp)\n"                                                                     \
          "  pushl 16(%esp)\n"                                                                     \
          "  pushl 16(%esp)\n"                                                                     \
          "  pushl 16(%esp)\n"                                                                     \
          "  call _" #Function "\n"                                                                \
          "  addl $16, %esp\n"                                                                     \
          "  ret $16\n")

FW_IA32_HELPER(__aulldiv, FwUDiv64);
FW_IA32_HELPER(__aullrem, FwURem64);
FW_IA32_HELPER(__alldiv, FwSDiv64);
FW_IA32_HELPER(__allrem, FwSRem64);
FW_IA32_HELPER(__allmul, FwMul64);
#endif

#endif
