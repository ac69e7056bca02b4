// Pad access of the board module against the PCH model, on both series: every configuration
// field round-trips, the register bits land where the hardware has them, the lock path goes
// through the sideband, and invalid, foreign-owned and unsupported cases write nothing.
#include "GpioPad.h"

#include "emulator/pei/PeiCore.h"

#include <Library/IoLib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using emu::pei::PeiCore;
using namespace GpioCfg;

namespace {

// Fixture that joins the board code to a hardware model. Each test gets its own PeiCore for the
// series in GetParam(); the board functions reach that core's registers through the bound I/O
// table, so a test sets up state in pch(), calls the board function and reads the effect back from
// pch().
class PadAccess : public ::testing::TestWithParam<int> {
protected:
  // The order matters: the core must exist before its table can be looked up, and the table must
  // be bound before a board function is called. A failed lookup ends SetUp early, and gtest then
  // skips the test body.
  void SetUp() override {
    core_ = std::make_unique<PeiCore>(GetParam());
    EFI_GUID guid = EMU_HOST_IO_TABLE_GUID;
    VOID *table = nullptr;
    ASSERT_EQ(core_->LocatePpi(&guid, 0, nullptr, &table), EFI_SUCCESS);
    IoLibBindHostTable(static_cast<const EMU_HOST_IO_TABLE *>(table));
    // The detected series is cached outside the fixture and kept once found, so without this a
    // series 2 run could still be judged by the series 1 id.
    PchSeriesForget();
  }
  void TearDown() override { PchSeriesForget(); }
  emu::hw::PchModel &pch() { return core_->pch; }
  int series() const { return GetParam(); }
  // Builds the id for the series under test; cases that need a pad of a different series call
  // GpioPadId directly.
  uint32_t Pad(uint32_t group, uint32_t pad) const { return GpioPadId(GetParam(), group, pad); }
  // A group without an NMI register.
  uint32_t NoNmiGroup() const { return series() == 1 ? 9 : 5; }
  // Expected offset of the group 0 configuration lock register; the output lock register follows 4
  // bytes later on both series. The tests that use these offsets lock pads of group 0.
  uint32_t LockOffset() const { return series() == 1 ? 0x90 : 0xA0; }
  uint32_t LockTxOffset() const { return series() == 1 ? 0x94 : 0xA4; }
  std::unique_ptr<PeiCore> core_;
};

// The fields of a configuration, as Set takes them and Get gives them back.
struct Fields {
  // Keep these members uint32_t: the comparison below works on the raw bytes of the struct.
  uint32_t mode, hostOwn, txRxDisable, rxInvert, output, routes, trigger, reset;
  uint32_t term, tolerance, rawOverride, lockCfg, lockTx;
};

// Maps the two accepted spellings of a reset byte to the one Get reports, for example 0x0D and
// 0x05 both to 0x05. An unknown byte gives 0, which matches none of those.
uint32_t ResetField(uint32_t byte) {
  switch (byte) {
  case 0x01:
  case 0x09:
    return 0x01;
  case 0x03:
  case 0x0B:
    return 0x03;
  case 0x05:
  case 0x0D:
    return 0x05;
  default:
    return 0;
  }
}

// Splits a pair of configuration words into comparable fields, leaving out the apply bits. With
// 0x0D00A2E1 | (7 << 1) as cw0 from a table row, mode is 7, hostOwn 1, txRxDisable 2, rxInvert 0,
// output 0 and reset 0x05.
Fields Decode(uint32_t cw0, uint32_t cw1, bool fromGet) {
  Fields f{};
  f.mode = (cw0 >> 1) & 7;
  f.hostOwn = (cw0 >> 6) & 1;
  f.txRxDisable = (cw0 >> 8) & 3;
  f.rxInvert = ((cw0 >> 9) & 1) ? 0 : (cw0 >> 11) & 1; // only meaningful with receive on
  f.output = (cw0 >> 14) & 1;
  f.routes = (cw0 >> 16) & 0xF;
  f.trigger = (cw0 >> 21) & 3;
  // Get's byte is taken as it is, so a Get that returned 0x0D where 0x05 is expected fails instead
  // of being mapped to a match.
  f.reset = fromGet ? cw0 >> 24 : ResetField(cw0 >> 24);
  f.term = (cw1 >> 1) & 0xF;
  f.tolerance = (cw1 >> 6) & 1;
  f.rawOverride = (cw1 >> 14) & 1;
  f.lockCfg = (cw1 >> 10) & 1;
  f.lockTx = (cw1 >> 11) & 1;
  return f;
}

// Comparing bytes is valid because the members share one type, which leaves no padding. A member
// of another size could add padding with undefined content and make equal values differ.
bool operator==(const Fields &a, const Fields &b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// gtest finds this by argument-dependent lookup and uses it in failure messages in place of a byte
// dump. The two locks are printed side by side, so "lock 10" means configuration locked, output
// not.
void PrintTo(const Fields &f, std::ostream *os) {
  *os << "mode " << f.mode << " own " << f.hostOwn << " dir " << f.txRxDisable << " inv "
      << f.rxInvert << " out " << f.output << " routes " << f.routes << " trig " << f.trigger
      << " reset " << f.reset << " term " << f.term << " tol " << f.tolerance << " raw "
      << f.rawOverride << " lock " << f.lockCfg << f.lockTx;
}

// Apply bit and value bit together set the field; a row that gives the apply bit alone drives the
// field to 0.
constexpr uint32_t kTolerance = GPIO_CW1_TOLERANCE_APPLY | GPIO_CW1_TOLERANCE_1V8;
constexpr uint32_t kRaw = GPIO_CW1_RAW_OVERRIDE_APPLY | GPIO_CW1_RAW_OVERRIDE_SET;

// Between them, the rows take every field through each of its values.
const GPIO_TABLE_ENTRY kRoundTrips[] = {
    Entry({0, Mode::Gpio, Own::Driver, Dir::Out, Out::High, Route::None, Trig::Level, Rst::Deep,
           Term::None, Lock::None}),
    Entry({0, Mode::Native1, Own::Acpi, Dir::In, Out::Low, Route::Apic, Trig::Edge, Rst::PwrOk,
           Term::Pu20k, Lock::None}),
    Entry({0, Mode::Native2, Own::Driver, Dir::InInv, Out::Low, Route::Sci | Route::Smi, Trig::Off,
           Rst::PltRst, Term::Pd5k, Lock::Config}),
    Entry({0, Mode::Native3, Own::Acpi, Dir::InOut, Out::High, Route::Smi, Trig::BothEdges,
           Rst::Deep, Term::Native, Lock::Output}),
    Entry({0, Mode::Native4, Own::Driver, Dir::Off, Out::High, Route::Sci | Route::Apic,
           Trig::Level, Rst::PltRst, Term::Pu1k, Lock::Both}),
    {0, 0x0D00A2E1 | (7u << 1), GPIO_CW1_TERM_APPLY | (0xB << 1) | kTolerance | kRaw},
    {0, 0x0900E2E1 | (5u << 1),
     GPIO_CW1_TERM_APPLY | (0x4 << 1) | kTolerance | GPIO_CW1_RAW_OVERRIDE_APPLY},
    {0, 0x0B0085E3 | GPIO_CW0_OUTPUT_APPLY, GPIO_CW1_TERM_APPLY | GPIO_CW1_TOLERANCE_APPLY | kRaw},
};

// The rows run on one pad with no reset between them, so each starts from what the previous one
// left, and a field that Set fails to update shows up as a stale value.
TEST_P(PadAccess, EveryFieldRoundTrips) {
  uint32_t pad = Pad(0, 9);
  for (const GPIO_TABLE_ENTRY &row : kRoundTrips) {
    SCOPED_TRACE(testing::Message() << std::hex << row.ConfigWord0 << " " << row.ConfigWord1);
    ASSERT_EQ(GpioSetPadConfig(pad, row.ConfigWord0, row.ConfigWord1), EFI_SUCCESS);
    uint32_t cw0 = 0, cw1 = 0;
    ASSERT_EQ(GpioGetPadConfig(pad, &cw0, &cw1), EFI_SUCCESS);
    Fields want = Decode(row.ConfigWord0, row.ConfigWord1, false);
    // A lock, once set, stays set: the expectation carries the earlier rows' locks.
    want.lockCfg |= pch().LockBit(pad);
    // The model is read after Set, so a lock that was requested but did not reach the register
    // still fails: it is expected as 1 while Get reports 0.
    want.lockTx |= pch().LockTxBit(pad);
    EXPECT_EQ(Decode(cw0, cw1, true), want);
    // Get reports every field as applied.
    EXPECT_EQ(cw0 & 0x001080A1, 0x001080A1u);
    EXPECT_EQ(cw1 & 0x00002221, 0x00002221u);
    // Feeding Get's words back changes nothing.
    uint32_t dw0 = pch().PadDw0(pad), dw1 = pch().PadDw1(pad);
    // Get's words carry the apply bits, so this rewrites the fields for real; the registers stay
    // equal only if Get and Set agree on each encoding.
    ASSERT_EQ(GpioSetPadConfig(pad, cw0, cw1), EFI_SUCCESS);
    EXPECT_EQ(pch().PadDw0(pad), dw0);
    EXPECT_EQ(pch().PadDw1(pad), dw1);
  }
}

// Both words start at zero and are compared whole, so a stray bit fails as surely as a missing
// one. The expected sums are 0x92880D01 for DW0 and 0x02003000 for DW1.
TEST_P(PadAccess, FieldsLandOnTheirRegisterBits) {
  uint32_t pad = Pad(1, 3);
  pch().SetPadDw0(pad, 0);
  pch().SetPadDw1(pad, 0);
  GPIO_TABLE_ENTRY e = Entry({pad, Mode::Native3, Own::Driver, Dir::InInv, Out::High, Route::Sci,
                              Trig::Edge, Rst::PltRst, Term::Pu20k, Lock::None});
  ASSERT_EQ(GpioSetPadConfig(pad, e.ConfigWord0, e.ConfigWord1 | kTolerance | kRaw), EFI_SUCCESS);
  EXPECT_EQ(pch().PadDw0(pad), (2u << 30) | (1u << 28) | (1u << 25) | (1u << 23) | (1u << 19) |
                                   (3u << 10) | (1u << 8) | 1u);
  EXPECT_EQ(pch().PadDw1(pad), (0xCu << 10) | (1u << 25));
  // Host ownership and the GPE enable live outside the two pad words and need their own checks.
  EXPECT_TRUE(pch().HostOwnBit(pad));
  EXPECT_TRUE(pch().GpeEnableBit(pad));
}

TEST_P(PadAccess, ResetConfigBytesMapToTheResetField) {
  struct {
    uint32_t byte;
    EFI_STATUS status;
    uint32_t field; // DW0 bits 31..30 afterwards (they start at 3)
  } const cases[] = {
      {0x01, EFI_SUCCESS, 0},           {0x09, EFI_SUCCESS, 0},           {0x03, EFI_SUCCESS, 1},
      {0x0B, EFI_SUCCESS, 1},           {0x05, EFI_SUCCESS, 2},           {0x0D, EFI_SUCCESS, 2},
      {0x07, EFI_INVALID_PARAMETER, 3}, {0x0F, EFI_INVALID_PARAMETER, 3}, {0x00, EFI_SUCCESS, 3},
  };
  uint32_t pad = Pad(2, 0);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.byte);
    // No reset byte maps to field 3, so a 3 left afterwards shows that the field was not touched,
    // as for 0x00 and the two rejected bytes.
    pch().SetPadDw0(pad, 0xC0000000);
    // The output field is applied whatever the reset byte says.
    EXPECT_EQ(
        GpioSetPadConfig(pad, (c.byte << 24) | GPIO_CW0_OUTPUT_APPLY | GPIO_CW0_OUTPUT_HIGH, 0),
        c.status);
    EXPECT_EQ(pch().PadDw0(pad) >> 30, c.field);
    EXPECT_EQ(pch().PadDw0(pad) & 1, 1u);
  }
  // Reading back: field 3 has no byte of its own and reads as 0x01.
  pch().SetPadDw0(pad, 0xC0000000);
  uint32_t cw0, cw1;
  ASSERT_EQ(GpioGetPadConfig(pad, &cw0, &cw1), EFI_SUCCESS);
  // Field 0 also comes from byte 0x01, so the two cannot be told apart in Get's result, and
  // writing that result back would turn field 3 into 0.
  EXPECT_EQ(cw0 >> 24, 0x01u);
}

// The registers are filled with a mixed pattern so that a field cleared by mistake is visible;
// only bit 0 of DW0 may change, from 0x8A5E1F00 to 0x8A5E1F01.
TEST_P(PadAccess, FieldsWithoutBitsLeaveThePadAlone) {
  uint32_t pad = Pad(0, 4);
  pch().SetPadDw0(pad, 0x8A5E1F00);
  pch().SetPadDw1(pad, 0x02003C00);
  pch().writes.clear();
  ASSERT_EQ(GpioSetPadConfig(pad, GPIO_CW0_OUTPUT_APPLY | GPIO_CW0_OUTPUT_HIGH, 0), EFI_SUCCESS);
  EXPECT_EQ(pch().PadDw0(pad), 0x8A5E1F01u);
  EXPECT_EQ(pch().PadDw1(pad), 0x02003C00u);
  ASSERT_EQ(pch().writes.size(), 1u) << "only DW0 is written";
}

// The three calls use the same pad on purpose: each route set must replace the previous one, which
// means clearing the enable that is no longer asked for.
TEST_P(PadAccess, RoutingClearsAndSetsTheGpeAndNmiEnables) {
  uint32_t pad = Pad(0, 7);
  ASSERT_EQ(GpioSetPadConfig(pad, static_cast<uint32_t>(Route::Sci), 0), EFI_SUCCESS);
  EXPECT_TRUE(pch().GpeEnableBit(pad));
  EXPECT_FALSE(pch().NmiEnableBit(pad));
  ASSERT_EQ(GpioSetPadConfig(pad, static_cast<uint32_t>(Route::Nmi), 0), EFI_SUCCESS);
  EXPECT_FALSE(pch().GpeEnableBit(pad));
  EXPECT_TRUE(pch().NmiEnableBit(pad));
  ASSERT_EQ(GpioSetPadConfig(pad, static_cast<uint32_t>(Route::None), 0), EFI_SUCCESS);
  EXPECT_FALSE(pch().GpeEnableBit(pad));
  EXPECT_FALSE(pch().NmiEnableBit(pad));

  // A group without an NMI register refuses an NMI route, after applying the rest.
  uint32_t noNmi = Pad(NoNmiGroup(), 2);
  pch().SetPadDw0(noNmi, 0);
  // The error does not mean that nothing changed. Both route bits, 17 and 19, are in DW0 and the
  // GPE enable is set by the time the call returns.
  EXPECT_EQ(GpioSetPadConfig(noNmi, static_cast<uint32_t>(Route::Nmi | Route::Sci), 0),
            EFI_UNSUPPORTED);
  EXPECT_EQ(pch().PadDw0(noNmi), (1u << 17) | (1u << 19));
  EXPECT_TRUE(pch().GpeEnableBit(noNmi));
  EXPECT_EQ(GpioSetPadConfig(noNmi, static_cast<uint32_t>(Route::Sci), 0), EFI_SUCCESS);
}

TEST_P(PadAccess, LocksGoThroughTheSidebandWithTheRegisterValue) {
  uint32_t pad = Pad(0, 6);
  // Pad 2 of the group is locked already: its bit is kept.
  pch().SetPcr(0xAF, LockOffset(), 1u << 2);
  // Starting hidden makes the lock path unhide the device first and hide it again afterwards.
  pch().sidebandHidden = true;
  ASSERT_EQ(GpioSetPadConfig(pad, 0, static_cast<uint32_t>(Lock::Both)), EFI_SUCCESS);
  ASSERT_EQ(pch().messages.size(), 2u);
  EXPECT_EQ(pch().messages[0].port, 0xAF);
  EXPECT_EQ(pch().messages[0].offset, LockOffset());
  // The message carries the whole register, not just the new bit: 0x04 for pad 2 and 0x40 for pad
  // 6 give 0x44. Sending 0x40 alone would drop the bit of pad 2.
  EXPECT_EQ(pch().messages[0].data, (1u << 2) | (1u << 6));
  EXPECT_EQ(pch().messages[0].opcode, 0x13);
  EXPECT_EQ(pch().messages[1].port, 0xAF);
  EXPECT_EQ(pch().messages[1].offset, LockTxOffset());
  EXPECT_EQ(pch().messages[1].data, 1u << 6);
  EXPECT_TRUE(pch().LockBit(pad));
  EXPECT_TRUE(pch().LockTxBit(pad));
  EXPECT_TRUE(pch().sidebandHidden) << "the device is hidden again";
  // Nothing tried the lock registers over the private configuration space.
  for (const auto &w : pch().writes) {
    EXPECT_LT(w.address, emu::hw::PchModel::kPcrBase) << std::hex << w.address;
  }
  // The lock bit alone, without its apply bit, locks nothing.
  uint32_t other = Pad(0, 8);
  pch().messages.clear();
  ASSERT_EQ(GpioSetPadConfig(other, 0, GPIO_CW1_LOCK_CONFIG | GPIO_CW1_LOCK_OUTPUT), EFI_SUCCESS);
  EXPECT_TRUE(pch().messages.empty());
}

// The cases sit just past each limit. Series 1 has groups 0 to 9, so group 10 fails; its group 4
// has pads 0 to 12, so pad 13 fails while pad 12 passes.
TEST_P(PadAccess, InvalidPadsWriteNothing) {
  const uint32_t otherSeries = series() == 1 ? 2 : 1;
  const uint32_t groupCount = series() == 1 ? 10 : 8;
  const uint32_t smallGroup = series() == 1 ? 4 : 6; // 13 or 8 pads
  const uint32_t smallCount = series() == 1 ? 13 : 8;
  const uint32_t cases[] = {
      GpioPadId(otherSeries, 0, 0), // the other series' pad
      GpioPadId(series(), 0, 24),   // pad number equal to the group's PadCount
      GpioPadId(series(), smallGroup, smallCount),
      GpioPadId(series(), groupCount, 0), // no such group
      GpioPadId(3, 0, 0),
  };
  for (uint32_t pad : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << pad);
    EXPECT_FALSE(GpioPadIsValid(pad));
    EXPECT_FALSE(GpioPadIsHostOwned(pad));
    // The status differs by function: the output call reports an invalid parameter, while Get and
    // Set report unsupported.
    EXPECT_EQ(GpioSetOutputState(pad, 1), EFI_INVALID_PARAMETER);
    uint32_t cw0 = 0, cw1 = 0;
    EXPECT_EQ(GpioGetPadConfig(pad, &cw0, &cw1), EFI_UNSUPPORTED);
    // The second word has lock bits 10 and 11 set, so a missed check could show up as a sideband
    // message as well as a register write.
    EXPECT_EQ(GpioSetPadConfig(pad, 0x0300E2E1, 0x00000E01), EFI_UNSUPPORTED);
  }
  // Checked after the loop because neither log is cleared between cases; one write from one bad
  // pad is enough to fail.
  EXPECT_TRUE(pch().writes.empty());
  EXPECT_TRUE(pch().messages.empty());
  // The last pad of a group is valid.
  EXPECT_TRUE(GpioPadIsValid(GpioPadId(series(), smallGroup, smallCount - 1)));
}

TEST_P(PadAccess, PadsOwnedByAnotherAgentAreRefused) {
  uint32_t pad = Pad(3, 13);
  for (uint32_t owner : {1u, 2u, 3u}) {
    SCOPED_TRACE(owner);
    pch().SetPadOwner(pad, owner);
    pch().writes.clear();
    EXPECT_FALSE(GpioPadIsHostOwned(pad));
    // A pad that exists but belongs to another agent gives EFI_UNSUPPORTED here, unlike the
    // invalid parameter returned for a pad id that does not exist.
    EXPECT_EQ(GpioSetOutputState(pad, 1), EFI_UNSUPPORTED);
    uint32_t cw0 = 0, cw1 = 0;
    EXPECT_EQ(GpioGetPadConfig(pad, &cw0, &cw1), EFI_UNSUPPORTED);
    EXPECT_EQ(GpioSetPadConfig(pad, 0x0300E2E1, 0x00000E01), EFI_UNSUPPORTED);
    EXPECT_TRUE(pch().writes.empty());
  }
  // Only the low two bits of the pad's nibble name the owner; the neighbour is unaffected.
  pch().SetPcr(0xAE, (series() == 1 ? 0x2C : 0x30) + 4, (0xCu << 20) | (1u << 24));
  // An owner register holds eight pads of four bits, so pad 13 is nibble 5 of the second register,
  // at bit 20. Its value 0xC has the low two bits clear, which means host; pad 14, at bit 24, has
  // owner 1.
  EXPECT_TRUE(GpioPadIsHostOwned(pad));
  EXPECT_FALSE(GpioPadIsHostOwned(Pad(3, 14)));
  EXPECT_EQ(GpioSetOutputState(pad, 1), EFI_SUCCESS);
}

TEST_P(PadAccess, UnknownDeviceIdMakesEveryPadInvalidUntilASupportedIdAppears) {
  // The id is changed before the first detection, while the cache is still empty from SetUp.
  pch().deviceId = 0x1234;
  EXPECT_EQ(PchSeriesDetect(), PCH_SERIES_UNSUPPORTED);
  EXPECT_FALSE(GpioPadIsValid(Pad(0, 0)));
  EXPECT_EQ(GpioSetOutputState(Pad(0, 0), 1), EFI_INVALID_PARAMETER);
  EXPECT_EQ(GpioSetPadConfig(Pad(0, 0), 0x0300E2E1, 1), EFI_UNSUPPORTED);
  EXPECT_TRUE(pch().writes.empty());
  // Detection is repeated while the cache says "unsupported" ...
  pch().deviceId = emu::hw::PchDefaultDeviceId(series());
  EXPECT_EQ(PchSeriesDetect(), static_cast<UINT32>(series()));
  // ... and kept once a series was found.
  pch().deviceId = 0x1234;
  EXPECT_EQ(PchSeriesDetect(), static_cast<UINT32>(series()));
  EXPECT_TRUE(GpioPadIsValid(Pad(0, 0)));
}

// In these cases the message does go out and the failure comes afterwards, so one message is
// expected each time. Every fault runs with the device visible and hidden, since the call must
// leave it as it found it.
TEST_P(PadAccess, SidebandFaultsFailAndHideTheDeviceAgain) {
  struct {
    const char *what;
    bool busyStuck, neverCompletes;
    uint8_t response;
    size_t messages;
  } const cases[] = {
      {"response code 1", false, false, 1, 1},
      {"response code 3", false, false, 3, 1},
      {"busy never clears after the start", false, true, 0, 1},
  };
  for (const auto &c : cases) {
    for (bool hidden : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (hidden ? ", hidden" : ", visible"));
      pch().sidebandBusyStuck = c.busyStuck;
      pch().sidebandNeverCompletes = c.neverCompletes;
      pch().sidebandResponse = c.response;
      pch().sidebandHidden = hidden;
      pch().messages.clear();
      pch().writes.clear();
      pch().sidebandStatusReads = 0;
      // Clear a busy bit a previous case left set.
      pch().Write(emu::hw::PchModel::kSidebandCfg + 0xE1, 1, 0);
      pch().Write(emu::hw::PchModel::kSidebandCfg + 0xD8, 2, 0);
      // The write to offset 0xE1 above has made the device visible, so the hidden state is put
      // back and the log emptied; otherwise the set-up writes would count as the call's own.
      pch().sidebandHidden = hidden;
      pch().writes.clear();
      EXPECT_EQ(SidebandLockWrite(0xAE, 0x12345A0, 0x40), EFI_DEVICE_ERROR);
      EXPECT_EQ(pch().sidebandHidden, hidden);
      EXPECT_EQ(pch().messages.size(), c.messages);
      if (!pch().messages.empty()) {
        EXPECT_EQ(pch().messages[0].port, 0xAE);
        // The offset is wider than 16 bits to exercise both halves: 0x0123 goes in the extended
        // address and 0x45A0 in the low part.
        EXPECT_EQ(pch().messages[0].offset, 0x12345A0u) << "extended address carries bits 31..16";
        EXPECT_EQ(pch().messages[0].data, 0x40u);
      }
      if (c.neverCompletes) {
        EXPECT_EQ(pch().sidebandStatusReads, 1u + 2 + PCH_SIDEBAND_POLL_LIMIT)
            << "one idle poll, two read-modify-writes, then the bounded wait";
      }
      // The device was unhidden and hidden again, in that order, only when it was hidden.
      std::vector<uint64_t> hides;
      for (const auto &w : pch().writes) {
        if (w.address == emu::hw::PchModel::kSidebandCfg + 0xE1) {
          hides.push_back(w.value);
        }
      }
      // Writing 0 unhides and 1 hides. A device that was visible must see no write to this byte at
      // all, not even a redundant one.
      const std::vector<uint64_t> expected =
          hidden ? std::vector<uint64_t>{0, 1} : std::vector<uint64_t>{};
      EXPECT_EQ(hides, expected);
    }
  }
  pch().sidebandNeverCompletes = false;
  pch().sidebandResponse = 0;
}

TEST_P(PadAccess, SidebandBusyBeforeTheStartTimesOutWithoutAMessage) {
  pch().sidebandBusyStuck = true;
  pch().sidebandHidden = true;
  EXPECT_EQ(SidebandLockWrite(0xAF, LockOffset(), 1), EFI_DEVICE_ERROR);
  // The exact count shows that the first wait is bounded and that the status is not read again
  // once it has run out.
  EXPECT_EQ(pch().sidebandStatusReads, PCH_SIDEBAND_POLL_LIMIT);
  EXPECT_TRUE(pch().messages.empty());
  EXPECT_TRUE(pch().sidebandHidden) << "hidden again after the time-out";
  // A pad lock reports the failure.
  pch().sidebandBusyStuck = false;
  pch().sidebandResponse = 2;
  // Here the message is answered with an error code, and the sideband's status has to come back
  // through GpioSetPadConfig with the lock bit still clear.
  EXPECT_EQ(GpioSetPadConfig(Pad(0, 1), GPIO_CW0_OUTPUT_APPLY, static_cast<uint32_t>(Lock::Config)),
            EFI_DEVICE_ERROR);
  EXPECT_FALSE(pch().LockBit(Pad(0, 1)));
  EXPECT_EQ(pch().PadDw0(Pad(0, 1)) & 1, 0u) << "the configuration itself was applied";
}

// Runs each TEST_P once per series. The helpers treat a value other than 1 as series 2, so a
// further series needs their offsets and counts extended first.
INSTANTIATE_TEST_SUITE_P(BothSeries, PadAccess, ::testing::Values(1, 2));

// Ids expected to give 3 lie between accepted ones, such as 0xA14C between 0xA14B and 0xA14D, so a
// plain range check would fail. 0xFFFF is what a PCI read returns when no device answers.
TEST(PchSeries, DeviceIdLists) {
  struct {
    uint16_t id;
    UINT32 series;
  } const cases[] = {
      {0xA141, 1}, {0xA14B, 1}, {0xA14C, 3}, {0xA14D, 1}, {0xA14E, 1}, {0xA14F, 3}, {0xA150, 1},
      {0xA154, 1}, {0xA155, 3}, {0xA156, 1}, {0xA157, 3}, {0xA2C0, 1}, {0xA2C1, 1}, {0xA2C2, 3},
      {0xA2C3, 1}, {0xA2CA, 1}, {0xA2CB, 3}, {0xA2CC, 1}, {0xA2CD, 3}, {0xA2CE, 1}, {0xA2D4, 1},
      {0xA2D5, 3}, {0x9D41, 2}, {0x9D42, 2}, {0x9D43, 2}, {0x9D44, 3}, {0x9D46, 2}, {0x9D48, 2},
      {0x9D4B, 2}, {0x9D4E, 2}, {0x9D50, 2}, {0x9D51, 2}, {0x9D52, 2}, {0x9D53, 2}, {0x9D54, 3},
      {0x9D56, 2}, {0x9D58, 2}, {0x9D59, 3}, {0xFFFF, 3},
  };
  PeiCore core(2);
  EFI_GUID guid = EMU_HOST_IO_TABLE_GUID;
  VOID *table = nullptr;
  ASSERT_EQ(core.LocatePpi(&guid, 0, nullptr, &table), EFI_SUCCESS);
  IoLibBindHostTable(static_cast<const EMU_HOST_IO_TABLE *>(table));
  for (const auto &c : cases) {
    // A series that was found is kept, so without forgetting it each later id would return the
    // first result.
    PchSeriesForget();
    core.pch.deviceId = c.id;
    EXPECT_EQ(PchSeriesDetect(), c.series) << std::hex << c.id;
  }
  PchSeriesForget();
}

} // namespace
