// The PEI side in 32 bits: the PEIM entry glue binds the host I/O table found as a PPI, the
// services pointer comes from the bound table, and the PCD library reaches PCD_PPI members by
// their published slots with 4-byte token numbers and 64-bit values intact.
#include <Library/IoLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/PcdLib.h>
#include <Library/PeiServicesLib.h>
#include <Library/PeiServicesTablePointerLib.h>
#include <Library/PeimEntryPoint.h>
#include <Uefi/Pi/PcdPpi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One record for each PCD service call. Value is the value set, the size for SetPtr, and 0 for
// reads.
struct Call {
  int Slot;
  UINTN Token;
  UINT64 Value;
};
std::vector<Call> gCalls;
std::vector<std::string> gLog;
bool gPcdPresent = true;
// Blocks handed out by the fake pool service, kept here so that TearDown can release them.
std::vector<void *> gAllocations;

// As a template argument the slot number becomes part of the function, so the log shows which
// table entry was called.
template <int Slot>
BOOLEAN EFIAPI GetBool(UINTN Token) {
  gCalls.push_back({Slot, Token, 0});
  return TRUE;
}
// Eight different bytes, so a lost or swapped 32-bit half would change the result.
template <int Slot>
UINT64 EFIAPI Get64(UINTN Token) {
  gCalls.push_back({Slot, Token, 0});
  return 0x0102030405060708ULL;
}
template <int Slot>
EFI_STATUS EFIAPI Set32(UINTN Token, UINT32 Value) {
  gCalls.push_back({Slot, Token, Value});
  return EFI_SUCCESS;
}
template <int Slot>
EFI_STATUS EFIAPI Set64(UINTN Token, UINT64 Value) {
  gCalls.push_back({Slot, Token, Value});
  return EFI_SUCCESS;
}
template <int Slot>
EFI_STATUS EFIAPI SetPtr(UINTN Token, UINTN *Size, VOID *) {
  gCalls.push_back({Slot, Token, *Size});
  return EFI_SUCCESS;
}
template <int Slot>
EFI_STATUS EFIAPI Set8Ex(CONST EFI_GUID *, UINTN Token, UINT8 Value) {
  gCalls.push_back({Slot, Token, Value});
  return EFI_SUCCESS;
}

// Stands for the PPI structure, one pointer for each member; entries not filled in SetUp stay
// null.
void *gPcdSlots[31];

EFI_PEI_SERVICES gServices;
// PEI code passes the services table as a pointer to a pointer. The address of this variable is
// what the glue, the constructor and the host table must agree on.
const EFI_PEI_SERVICES *gServicesPointer = &gServices;

VOID *EFIAPI GetServicesPointer(VOID) {
  return &gServicesPointer;
}
// Ignores its argument, so GetServicesPointer keeps returning the address of gServicesPointer.
VOID EFIAPI SetServicesPointer(VOID *) {}
// Filled by position. Just the two services-pointer functions are present, so tests on this table
// must not make I/O, MSR or delay calls.
EMU_HOST_IO_TABLE gHostIo = {EMU_HOST_IO_TABLE_REVISION,
                             0,
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             nullptr,
                             GetServicesPointer,
                             SetServicesPointer,
                             nullptr};

// Knows two PPIs, each with instance 0 alone. Clearing gPcdPresent hides the PCD one, and a failed
// lookup leaves Ppi unchanged.
EFI_STATUS EFIAPI LocatePpi(CONST EFI_PEI_SERVICES **, CONST EFI_GUID *Guid, UINTN Instance,
                            EFI_PEI_PPI_DESCRIPTOR **, VOID **Ppi) {
  const EFI_GUID HostIoGuid = EMU_HOST_IO_TABLE_GUID;
  if (Instance == 0 && std::memcmp(Guid, &HostIoGuid, sizeof(EFI_GUID)) == 0) {
    *Ppi = &gHostIo;
    return EFI_SUCCESS;
  }
  if (Instance == 0 && gPcdPresent && std::memcmp(Guid, &gPcdPpiGuid, sizeof(EFI_GUID)) == 0) {
    *Ppi = gPcdSlots;
    return EFI_SUCCESS;
  }
  return EFI_NOT_FOUND;
}

// Uses operator new because TearDown releases the blocks with operator delete; the two have to
// stay paired.
EFI_STATUS EFIAPI AllocatePoolService(CONST EFI_PEI_SERVICES **, UINTN Size, VOID **Buffer) {
  *Buffer = ::operator new(Size);
  gAllocations.push_back(*Buffer);
  return EFI_SUCCESS;
}

// Asks the library for the services pointer, which works here because the host table is bound
// before constructors run. Its error status must not keep Entry from running.
EFI_STATUS EFIAPI Constructor(EFI_PEI_FILE_HANDLE, CONST EFI_PEI_SERVICES **PeiServices) {
  gLog.push_back(GetPeiServicesTablePointer() == PeiServices ? "constructor" : "wrong pointer");
  return EFI_DEVICE_ERROR;
}
EFI_STATUS EFIAPI Entry(EFI_PEI_FILE_HANDLE File, CONST EFI_PEI_SERVICES **) {
  gLog.push_back(File == reinterpret_cast<EFI_PEI_FILE_HANDLE>(0x55) ? "entry" : "wrong file");
  return EFI_SUCCESS;
}
const PEIM_CONSTRUCTOR kConstructors[] = {Constructor};

class PeiLib : public ::testing::Test {
protected:
  // The services, slots and logs are globals, so each test starts by resetting them; otherwise a
  // hidden PPI or old records would leak into the next test.
  void SetUp() override {
    gServices = {};
    gServices.Hdr.Signature = PEI_SERVICES_SIGNATURE;
    gServices.LocatePpi = LocatePpi;
    gServices.AllocatePool = AllocatePoolService;
    gPcdPresent = true;
    gCalls.clear();
    gLog.clear();
    std::fill(std::begin(gPcdSlots), std::end(gPcdSlots), nullptr);
    gPcdSlots[4] = reinterpret_cast<void *>(&Get64<4>);
    gPcdSlots[6] = reinterpret_cast<void *>(&GetBool<6>);
    gPcdSlots[17] = reinterpret_cast<void *>(&Set32<17>);
    gPcdSlots[18] = reinterpret_cast<void *>(&Set64<18>);
    gPcdSlots[19] = reinterpret_cast<void *>(&SetPtr<19>);
    gPcdSlots[21] = reinterpret_cast<void *>(&Set8Ex<21>);
    // Lets tests call the libraries directly, without going through the entry glue.
    IoLibBindHostTable(&gHostIo);
  }
  void TearDown() override {
    for (void *Buffer : gAllocations) {
      ::operator delete(Buffer);
    }
    gAllocations.clear();
  }
};

} // namespace

// Needs C linkage and a place outside the unnamed namespace so that the entry glue can link to it.
// The 1 is the length of kConstructors.
extern "C" const PEIM_DESCRIPTOR gModuleDescriptor = {kConstructors, 1, Entry};

namespace {

TEST_F(PeiLib, EntryGlueBindsFromThePpiAndRunsConstructorsFirst) {
  // Undoes the binding made in SetUp, so the table can come back just by way of LocatePpi.
  IoLibBindHostTable(nullptr);
  EXPECT_EQ(_ModuleEntryPoint(reinterpret_cast<EFI_PEI_FILE_HANDLE>(0x55), &gServicesPointer),
            EFI_SUCCESS);
  EXPECT_EQ(IoLibHostTable(), &gHostIo);
  EXPECT_EQ(gLog, (std::vector<std::string>{"constructor", "entry"}));
}

TEST_F(PeiLib, PcdCallsUseThePublishedPpiSlots) {
  // The tokens run from 0x10 to 0x15 in call order, which lets the loop below derive each expected
  // token from the index.
  EXPECT_TRUE(LibPcdGetBool(0x10));
  EXPECT_EQ(LibPcdGet64(0x11), 0x0102030405060708ULL);
  EXPECT_EQ(LibPcdSet32S(0x12, 0xFED00000u), EFI_SUCCESS);
  EXPECT_EQ(LibPcdSet64S(0x13, 0x1122334455667788ULL), EFI_SUCCESS);
  UINT8 Table[64] = {};
  UINTN Size = sizeof(Table);
  EXPECT_EQ(LibPcdSetPtrS(0x14, &Size, Table), EFI_SUCCESS);
  const EFI_GUID Space = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(LibPcdSetEx8S(&Space, 0x15, 0x7F), EFI_SUCCESS);

  // Stops the test on a wrong count, because the arrays below have six entries and the loop runs
  // over gCalls.
  ASSERT_EQ(gCalls.size(), 6u);
  const int Slots[] = {6, 4, 17, 18, 19, 21};
  // The first two calls are reads and log 0; 64 is the byte size of Table. The value of the fourth
  // call needs more than 32 bits and must arrive whole.
  const UINT64 Values[] = {0, 0, 0xFED00000u, 0x1122334455667788ULL, 64, 0x7F};
  for (size_t Index = 0; Index < gCalls.size(); Index++) {
    EXPECT_EQ(gCalls[Index].Slot, Slots[Index]) << Index;
    EXPECT_EQ(gCalls[Index].Token, 0x10u + Index) << Index;
    EXPECT_EQ(gCalls[Index].Value, Values[Index]) << Index;
  }

  // The PPI was found a moment ago, yet hiding it takes effect at once: the library has to look it
  // up again instead of keeping the earlier pointer.
  gPcdPresent = false;
  EXPECT_EQ(LibPcdSet32S(0x12, 1), EFI_NOT_FOUND);
  EXPECT_FALSE(LibPcdGetBool(0x10));
}

TEST_F(PeiLib, PoolComesFromThePeiServices) {
  UINT8 Source[3] = {7, 8, 9};
  UINT8 *Copy = static_cast<UINT8 *>(AllocateCopyPool(3, Source));
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy[2], 9);
  ASSERT_EQ(gAllocations.size(), 1u);
  // The caller gets the very pointer the service returned, with no header placed in front of it.
  EXPECT_EQ(gAllocations[0], Copy);
  FreePool(Copy); // PEI pool is never given back; the fixture releases it
}

} // namespace
