// The CMOS and processor models, reached as firmware reaches them: through the host I/O table.
#include "ServiceBoot.h"

#include "emulator/hw/cmos/Cmos.h"
#include "emulator/hw/cpu/Cpu.h"

#include <lib/IoLib/HostIoTable.h>

#include <fstream>

using namespace servicetest;

namespace {

// Drives the CMOS and processor models through the I/O table that the boot publishes as a
// configuration table. HostIo finds the table, and CmosWrite and CmosRead do the two-step port
// access on top of it. The tests compare what comes back with the scenario's presets, the event
// log, the model's own fields and the state kept for a later boot.
EMU_HOST_IO_TABLE *HostIo(emu::Boot &boot) {
  EFI_GUID guid = EMU_HOST_IO_TABLE_GUID;
  return static_cast<EMU_HOST_IO_TABLE *>(ConfigTable(boot, guid));
}

// The index must go to port 0x72 first, because it selects the byte that port 0x73 then reads or
// writes.
void CmosWrite(EMU_HOST_IO_TABLE *io, uint8_t index, uint8_t value) {
  io->IoWrite(0x72, 1, index);
  io->IoWrite(0x73, 1, value);
}

uint8_t CmosRead(EMU_HOST_IO_TABLE *io, uint8_t index) {
  io->IoWrite(0x72, 1, index);
  return static_cast<uint8_t>(io->IoRead(0x73, 1));
}

TEST(Cmos, BytesSurviveAResetInTheComponentState) {
  TempState state;
  {
    auto boot = Start({"cmos"}, {{"cmos", {{"bytes", {{"0x6D", "0x0D"}}}}}}, state.dir);
    EMU_HOST_IO_TABLE *io = HostIo(*boot);
    ASSERT_NE(io, nullptr);
    EXPECT_EQ(CmosRead(io, 0x6D), 0x0D) << "scenario preset";
    CmosWrite(io, 0x6B, 0x01);
    CmosWrite(io, 0xEC, 0x5A); // the index port keeps seven bits: this is 0x6C
    EXPECT_EQ(io->IoRead(0x72, 1), 0x6Cu);
    auto events = boot->Log().Of("cmos");
    // Just the two writes are logged; the preset and the reads leave no event.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].fields["index"], 0x6B);
    EXPECT_EQ(events[0].fields["value"], 1);
    EXPECT_EQ(events[1].fields["index"], 0x6C);
    // Call returns false because the boot ends inside it, as it does when firmware asks for a
    // reset.
    EXPECT_FALSE(boot->Call([&] { boot->End(emu::BootEnd::ColdReset); }));
    EXPECT_EQ(boot->Finish(), emu::BootEnd::ColdReset);
  }
  {
    auto boot = Start({"cmos"}, {}, state.dir);
    EMU_HOST_IO_TABLE *io = HostIo(*boot);
    EXPECT_EQ(CmosRead(io, 0x6B), 0x01);
    EXPECT_EQ(CmosRead(io, 0x6C), 0x5A);
    // No preset this time, so 0x0D was carried over in the state. Byte 0x20, never written, reads
    // as zero.
    EXPECT_EQ(CmosRead(io, 0x6D), 0x0D);
    EXPECT_EQ(CmosRead(io, 0x20), 0x00);
    // A 16-bit write to the index port sets the index and then the data byte.
    io->IoWrite(0x72, 2, 0x7720);
    EXPECT_EQ(emu::hw::CmosOf(*boot)->bytes[0x20], 0x77);
  }
}

TEST(Cpu, MicrocodeRevisionAppearsInMsr8bAfterCpuidLeaf1) {
  auto boot = Start(
      {"cpu"},
      {{"cpu",
        {{"signature", "0x000906EA"}, {"microcode", "0xDE"}, {"msr-8b", "0x0000001200000000"}}}});
  EMU_HOST_IO_TABLE *io = HostIo(*boot);
  ASSERT_NE(io, nullptr);
  EXPECT_EQ(io->ReadMsr(0x8B), 0x0000001200000000ull) << "the value firmware finds at boot";
  // Clears the register first, so the revision read after CPUID can't be a leftover. It appears in
  // the upper 32 bits: 0xDE becomes 0x000000DE00000000.
  io->WriteMsr(0x8B, 0);
  EXPECT_EQ(io->ReadMsr(0x8B), 0u) << "nothing refreshes the register without CPUID";
  UINT32 eax = 0, ebx = 0, ecx = 0, edx = 0;
  io->Cpuid(1, 0, &eax, &ebx, &ecx, &edx);
  EXPECT_EQ(eax, 0x000906EAu);
  EXPECT_EQ(io->ReadMsr(0x8B), 0x000000DE00000000ull);
  // The mask drops the stepping, the lowest four bits, so 0x906EA becomes 0x906E0.
  EXPECT_EQ(eax & 0x0FFF0FF0u, 0x906E0u);
}

TEST(Cpu, DefaultsComeFromTheStateWhenTheScenarioIsSilent) {
  TempState state;
  std::filesystem::create_directories(state.dir / "components");
  // The state file has to exist before Start, which loads it. JSON has no hexadecimal, and 526048
  // is 0x806E0.
  std::ofstream(state.dir / "components" / "cpu.json") << R"({"signature": 526048})";
  auto boot = Start({"cpu"}, {}, state.dir);
  UINT32 eax = 0;
  HostIo(*boot)->Cpuid(1, 0, &eax, nullptr, nullptr, nullptr);
  EXPECT_EQ(eax, 526048u);
  EXPECT_EQ(emu::hw::CpuOf(*boot)->msr8b, static_cast<uint64_t>(emu::hw::CpuModel{}.microcode)
                                              << 32);
}

} // namespace
