// 64-bit arithmetic.  On IA32 the compiler would call helper routines for 64-bit division,
// which firmware images do not have; the division here uses the processor's 64-by-32 divide.
#include <Library/BaseLib.h>

UINT64 EFIAPI DivU64x32Remainder(UINT64 Dividend, UINT32 Divisor, UINT32 *Remainder) {
  UINT64 Quotient;
  UINT32 Rest;
#if defined(__i386__)
  UINT32 High = static_cast<UINT32>(Dividend >> 32);
  UINT32 Low = static_cast<UINT32>(Dividend);
  UINT32 QuotientHigh = High / Divisor;
  Rest = High % Divisor;
  UINT32 QuotientLow;
  // Rest < Divisor, so the quotient of Rest:Low fits 32 bits.
  __asm__("divl %[d]" : "=a"(QuotientLow), "=d"(Rest) : "a"(Low), "d"(Rest), [d] "rm"(Divisor));
  Quotient = (static_cast<UINT64>(QuotientHigh) << 32) | QuotientLow;
#else
  Quotient = Dividend / Divisor;
  Rest = static_cast<UINT32>(Dividend % Divisor);
#endif
  if (Remainder != nullptr) {
    *Remainder = Rest;
  }
  return Quotient;
}

UINT64 EFIAPI DivU64x32(UINT64 Dividend, UINT32 Divisor) {
  return DivU64x32Remainder(Dividend, Divisor, nullptr);
}

UINT32 EFIAPI ModU64x32(UINT64 Dividend, UINT32 Divisor) {
  UINT32 Remainder;
  DivU64x32Remainder(Dividend, Divisor, &Remainder);
  return Remainder;
}

UINT64 EFIAPI MultU64x32(UINT64 Multiplicand, UINT32 Multiplier) {
  return Multiplicand * Multiplier;
}

UINT64 EFIAPI LShiftU64(UINT64 Operand, UINTN Count) {
  return Count >= 64 ? 0 : Operand << Count;
}

UINT64 EFIAPI RShiftU64(UINT64 Operand, UINTN Count) {
  return Count >= 64 ? 0 : Operand >> Count;
}
