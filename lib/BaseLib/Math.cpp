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

UINT64 EFIAPI DivU64x64Remainder(UINT64 Dividend, UINT64 Divisor, UINT64 *Remainder) {
  if (Divisor == 0) {
    __builtin_trap();
  }
  UINT64 Quotient;
  UINT64 Rest;
  if ((Divisor >> 32) == 0) {
    UINT32 Small;
    Quotient = DivU64x32Remainder(Dividend, static_cast<UINT32>(Divisor), &Small);
    Rest = Small;
  } else {
    // Shift and subtract; the quotient has at most 32 significant bits here.
    Quotient = 0;
    Rest = 0;
    for (int Bit = 63; Bit >= 0; Bit--) {
      Rest = (Rest << 1) | ((Dividend >> Bit) & 1);
      if (Rest >= Divisor) {
        Rest -= Divisor;
        Quotient |= static_cast<UINT64>(1) << Bit;
      }
    }
  }
  if (Remainder != nullptr) {
    *Remainder = Rest;
  }
  return Quotient;
}

INT64 EFIAPI DivS64x64Remainder(INT64 Dividend, INT64 Divisor, INT64 *Remainder) {
  bool NegativeDividend = Dividend < 0;
  bool NegativeDivisor = Divisor < 0;
  UINT64 Magnitude = NegativeDividend ? 0 - static_cast<UINT64>(Dividend) : Dividend;
  UINT64 DivisorMagnitude = NegativeDivisor ? 0 - static_cast<UINT64>(Divisor) : Divisor;
  UINT64 Rest;
  UINT64 Quotient = DivU64x64Remainder(Magnitude, DivisorMagnitude, &Rest);
  if (Remainder != nullptr) {
    // The remainder takes the sign of the dividend, as the C operators do.
    *Remainder = static_cast<INT64>(NegativeDividend ? 0 - Rest : Rest);
  }
  return static_cast<INT64>(NegativeDividend != NegativeDivisor ? 0 - Quotient : Quotient);
}
