// The extended CMOS bank behind index port 0x72 and data port 0x73.  Bytes 0x10..0x5D are
// covered by a 16-bit checksum kept at 0x5E (high byte) and 0x5F (low byte).
#pragma once

#include <Uefi/Base.h>

#define EXTENDED_CMOS_INDEX_PORT    0x72
#define EXTENDED_CMOS_DATA_PORT     0x73
#define EXTENDED_CMOS_CHECKED_FIRST 0x10
#define EXTENDED_CMOS_CHECKED_LAST  0x5D
#define EXTENDED_CMOS_CHECKSUM_HIGH 0x5E
#define EXTENDED_CMOS_CHECKSUM_LOW  0x5F

UINT8 ExtendedCmosRead(UINT8 Index);

// Writes one byte; a byte inside the checksummed range then gets the checksum recomputed from the
// bank (read back byte by byte) and stored.  Bytes outside it leave the checksum alone.
VOID ExtendedCmosWrite(UINT8 Index, UINT8 Value);
