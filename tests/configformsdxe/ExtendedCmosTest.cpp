// The driver's extended-CMOS writer against the emulated CMOS bank: the checksum of 0x10..0x5D
// at 0x5E (high) / 0x5F (low) is recomputed for a write inside the range and left alone for one
// outside it.
#include "emulator/hw/cmos/Cmos.h"
#include "tests/emulator/BootFixture.h"

#include <ExtendedCmos.h>
#include <IoLib/HostIoTable.h>
#include <Library/IoLib.h>

#include <cstring>

namespace {

class ExtendedCmos : public emu::test::BootFixture {
protected:
  emu::hw::CmosBank &Bank() {
    emu::Boot &b = StartBoot(Options({}, {"cmos"}));
    EFI_GUID guid = EMU_HOST_IO_TABLE_GUID;
    EFI_SYSTEM_TABLE *st = b.SystemTable();
    for (UINTN i = 0; i < st->NumberOfTableEntries; ++i) {
      if (std::memcmp(&st->ConfigurationTable[i].VendorGuid, &guid, sizeof guid) == 0) {
        IoLibBindHostTable(
            static_cast<const EMU_HOST_IO_TABLE *>(st->ConfigurationTable[i].VendorTable));
      }
    }
    return *emu::hw::CmosOf(b);
  }
  void TearDown() override { IoLibBindHostTable(nullptr); }
};

TEST_F(ExtendedCmos, AWriteInsideTheRangeRecomputesTheChecksumAndOneOutsideLeavesIt) {
  struct Case {
    uint8_t index, value;
    uint8_t high, low; // the checksum bytes after the write
  } cases[] = {
      // 0x10..0x5D hold 0x01 each (78 bytes, sum 0x004E) and the stored checksum is stale.
      {0x6B, 0x01, 0xAB, 0xCD}, // outside: untouched
      {0x6E, 0x00, 0xAB, 0xCD},
      {0x20, 0x01, 0x00, 0x4E}, // the same value: the checksum is made right
      {0x20, 0xFF, 0x01, 0x4C}, // 0x4E - 1 + 0xFF
      {0x5D, 0x81, 0x00, 0xCE}, // the last byte of the range
      {0x5E, 0x00, 0x00, 0xCD}, // the checksum byte itself is outside the range
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.index));
    emu::hw::CmosBank &bank = Bank();
    for (int i = 0x10; i <= 0x5D; ++i) {
      bank.bytes[i] = 1;
    }
    bank.bytes[0x5E] = 0xAB;
    bank.bytes[0x5F] = 0xCD;
    ExtendedCmosWrite(c.index, c.value);
    EXPECT_EQ(bank.bytes[c.index], c.value);
    EXPECT_EQ(ExtendedCmosRead(c.index), c.value);
    EXPECT_EQ(bank.bytes[0x5E], c.high);
    EXPECT_EQ(bank.bytes[0x5F], c.low);
    FinishBoot();
  }
}

} // namespace
