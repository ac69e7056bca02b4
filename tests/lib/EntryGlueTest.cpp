// The DXE entry glue and the host backend of the I/O library: the host I/O table is bound from
// the configuration table before the constructors run, the constructors run in descriptor order,
// and the entry function's status is returned; I/O calls reach the bound table with their widths.
#include "FakeUefi.h"

#include <Library/IoLib.h>
#include <Library/UefiDriverEntryPoint.h>

#include <gtest/gtest.h>

namespace {

// gLog records the order in which the entry glue runs things, gIo the calls that reach the host
// table.
std::vector<std::string> gLog;
std::vector<std::string> gIo;
// Returned whole for a read of any width, so narrowing it is left to the library.
UINT64 gMmioValue = 0;

UINT64 EFIAPI HostMmioRead(UINT64 Address, UINT32 Width) {
  gIo.push_back("mmio-read " + std::to_string(Address) + " w" + std::to_string(Width));
  return gMmioValue;
}
VOID EFIAPI HostMmioWrite(UINT64 Address, UINT32 Width, UINT64 Value) {
  gIo.push_back("mmio-write " + std::to_string(Address) + " w" + std::to_string(Width) + " " +
                std::to_string(Value));
}
UINT32 EFIAPI HostIoRead(UINT16 Port, UINT32 Width) {
  gIo.push_back("io-read " + std::to_string(Port) + " w" + std::to_string(Width));
  return 0x5A;
}
VOID EFIAPI HostIoWrite(UINT16 Port, UINT32 Width, UINT32 Value) {
  gIo.push_back("io-write " + std::to_string(Port) + " w" + std::to_string(Width) + " " +
                std::to_string(Value));
}
// The value depends on the index, which shows that the index was passed on. Reads are not logged
// in gIo.
UINT64 EFIAPI HostReadMsr(UINT32 Index) {
  return 0x1000ULL * Index;
}
VOID EFIAPI HostWriteMsr(UINT32 Index, UINT64 Value) {
  gIo.push_back("wrmsr " + std::to_string(Index) + " " + std::to_string(Value));
}
// Writes through all four pointers without a null check, so the library must supply storage for
// outputs its caller leaves out.
VOID EFIAPI HostCpuid(UINT32 Leaf, UINT32 SubLeaf, UINT32 *Eax, UINT32 *Ebx, UINT32 *Ecx,
                      UINT32 *Edx) {
  *Eax = Leaf;
  *Ebx = SubLeaf;
  *Ecx = 0xC;
  *Edx = 0xD;
}
VOID EFIAPI HostStall(UINTN Microseconds) {
  gIo.push_back("stall " + std::to_string(Microseconds));
}

// Initialised by position, so the order must match the members of EMU_HOST_IO_TABLE. The two null
// entries are the services-pointer functions, which these tests do not use.
EMU_HOST_IO_TABLE gHostIo = {EMU_HOST_IO_TABLE_REVISION,
                             0,
                             HostMmioRead,
                             HostMmioWrite,
                             HostIoRead,
                             HostIoWrite,
                             HostReadMsr,
                             HostWriteMsr,
                             HostCpuid,
                             nullptr,
                             nullptr,
                             HostStall};

// Logs whether the table was already bound when the first constructor ran, which checks the order
// from inside the glue.
EFI_STATUS EFIAPI FirstConstructor(EFI_HANDLE, EFI_SYSTEM_TABLE *) {
  gLog.push_back(IoLibHostTable() == &gHostIo ? "first (bound)" : "first (unbound)");
  return EFI_SUCCESS;
}
EFI_STATUS EFIAPI FailingConstructor(EFI_HANDLE, EFI_SYSTEM_TABLE *) {
  gLog.push_back("second");
  return EFI_DEVICE_ERROR; // not acted on
}
EFI_STATUS EFIAPI Entry(EFI_HANDLE Image, EFI_SYSTEM_TABLE *SystemTable) {
  // 0x77 is an arbitrary handle that is never dereferenced; it must match the one the test passes
  // to the entry point.
  gLog.push_back(Image == reinterpret_cast<EFI_HANDLE>(0x77) && SystemTable != nullptr
                     ? "entry"
                     : "entry with wrong arguments");
  // Differs from the status of both constructors, so the caller can tell whose status came back.
  return EFI_ACCESS_DENIED;
}

const MODULE_CONSTRUCTOR kConstructors[] = {FirstConstructor, FailingConstructor};

} // namespace

// Stands outside the unnamed namespace with C linkage because the entry glue finds it by symbol
// name. The count must equal the number of entries in kConstructors.
extern "C" const MODULE_DESCRIPTOR gModuleDescriptor = {kConstructors, 2, Entry};

namespace {

TEST(UefiDriverEntryPoint, BindsRunsConstructorsInOrderAndReturnsTheEntryStatus) {
  FakeUefi World;
  // Removes a binding left by an earlier test, which would otherwise make the check pass without
  // any lookup.
  IoLibBindHostTable(nullptr);
  const EFI_GUID HostIoGuid = EMU_HOST_IO_TABLE_GUID;
  int Other = 0;
  // An unrelated table goes first, so the glue has to search by GUID and cannot just take entry 0.
  World.AddConfigurationTable(gEfiSmbiosTableGuid, &Other);
  World.AddConfigurationTable(HostIoGuid, &gHostIo);
  gLog.clear();

  EXPECT_EQ(_ModuleEntryPoint(reinterpret_cast<EFI_HANDLE>(0x77), &World.SystemTable),
            EFI_ACCESS_DENIED);
  EXPECT_EQ(gLog, (std::vector<std::string>{"first (bound)", "second", "entry"}));
  EXPECT_EQ(IoLibHostTable(), &gHostIo);
}

TEST(IoLib, HostBackendForwardsToTheBoundTable) {
  IoLibBindHostTable(&gHostIo);
  gIo.clear();
  gMmioValue = 0xF0F0F0F0;
  EXPECT_EQ(MmioRead32(0xFD6E0000), 0xF0F0F0F0u);
  // 0xF0F0F0F0 & 0x0000FFFF is 0xF0F0, and OR with 0x00010000 gives 0x0001F0F0. The log shows it
  // as one read and one write of 127216.
  EXPECT_EQ(MmioAndThenOr32(0x100, 0x0000FFFF, 0x00010000), 0x0001F0F0u);
  EXPECT_EQ(MmioRead8(0x200), 0xF0u);
  EXPECT_EQ(IoRead8(0x73), 0x5Au);
  IoWrite8(0x72, 0x6B);
  EXPECT_EQ(AsmReadMsr64(0x8B), 0x8B000ULL);
  AsmWriteMsr64(0x8B, 0);
  UINT32 Eax = 0, Ecx = 0;
  // EBX and EDX are passed as null and must be tolerated; the return value repeats the leaf.
  EXPECT_EQ(AsmCpuid(1, &Eax, nullptr, &Ecx, nullptr), 1u);
  EXPECT_EQ(Eax, 1u);
  EXPECT_EQ(Ecx, 0xCu);
  EXPECT_EQ(MicroSecondDelay(50), 50u);
  // The log is in decimal: port 0x73 is 115, 0x6B is 107 and MSR 0x8B is 139. Widths are in bytes.
  EXPECT_EQ(gIo, (std::vector<std::string>{"mmio-read 4251844608 w4", "mmio-read 256 w4",
                                           "mmio-write 256 w4 127216", "mmio-read 512 w1",
                                           "io-read 115 w1", "io-write 114 w1 107", "wrmsr 139 0",
                                           "stall 50"}));
}

// The threadsafe style runs the statement in a freshly started child process, so the unbinding
// inside it does not reach the tests in this process.
TEST(IoLibDeathTest, CallBeforeBindingStopsWithTheFunctionName) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        IoLibBindHostTable(nullptr);
        MmioRead32(0);
      },
      "MmioRead32 called before the host I/O table was bound");
}

} // namespace
