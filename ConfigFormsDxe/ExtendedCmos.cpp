// Extended CMOS access through the index and data ports, with the checksum of 0x10..0x5D.
#include "ExtendedCmos.h"

#include <Library/IoLib.h>

namespace {

// The index must go out first, because it selects the byte that the data port then accesses.
VOID PutByte(UINT8 Index, UINT8 Value) {
  IoWrite8(EXTENDED_CMOS_INDEX_PORT, Index);
  IoWrite8(EXTENDED_CMOS_DATA_PORT, Value);
}

} // namespace

UINT8 ExtendedCmosRead(UINT8 Index) {
  IoWrite8(EXTENDED_CMOS_INDEX_PORT, Index);
  return IoRead8(EXTENDED_CMOS_DATA_PORT);
}

VOID ExtendedCmosWrite(UINT8 Index, UINT8 Value) {
  PutByte(Index, Value);
  if (Index < EXTENDED_CMOS_CHECKED_FIRST || Index > EXTENDED_CMOS_CHECKED_LAST) {
    return;
  }
  UINT16 Sum = 0;
  for (UINT8 At = EXTENDED_CMOS_CHECKED_FIRST; At <= EXTENDED_CMOS_CHECKED_LAST; ++At) {
    // The range holds 78 bytes, so the sum is at most 78 * 255 = 19890 and cannot overflow 16
    // bits. A sum of 0x1234 is stored as 0x12 and 0x34.
    Sum = static_cast<UINT16>(Sum + ExtendedCmosRead(At));
  }
  PutByte(EXTENDED_CMOS_CHECKSUM_HIGH, static_cast<UINT8>(Sum >> 8));
  PutByte(EXTENDED_CMOS_CHECKSUM_LOW, static_cast<UINT8>(Sum & 0xFF));
}
