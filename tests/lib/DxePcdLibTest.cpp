// The DXE PCD library against protocol tables laid out slot by slot: a call must land in the
// member with the published index (EFI_PCD_PROTOCOL SetBool 13, GetBool 6; PCD_PROTOCOL Set8 15,
// SetPtr 19, SetBool 20), whatever our own structure declarations say.
#include "FakeUefi.h"

#include <Library/PcdLib.h>

#include <gtest/gtest.h>

namespace {

// One record for each service call that reaches a fake. Value is the value being set, the incoming
// size for the pointer setters, and 0 for reads. Guid stays null for the calls that take a token
// number alone.
struct Call {
  int Slot;
  const EFI_GUID *Guid;
  UINTN Token;
  UINT64 Value;
};
// The fakes get no context argument, so they log to this global. Each test has to clear it first,
// because its checks index from 0.
std::vector<Call> gCalls;

// The template argument is the table index the function is meant to be stored at. Each
// instantiation logs its own number, so the record tells which member the library really called.
template <int Slot>
BOOLEAN EFIAPI PiGetBool(CONST EFI_GUID *Guid, UINTN Token) {
  gCalls.push_back({Slot, Guid, Token, 0});
  return TRUE;
}
template <int Slot>
EFI_STATUS EFIAPI PiSetBool(CONST EFI_GUID *Guid, UINTN Token, BOOLEAN Value) {
  gCalls.push_back({Slot, Guid, Token, Value});
  return EFI_SUCCESS;
}
template <int Slot>
UINT32 EFIAPI PiGet32(CONST EFI_GUID *Guid, UINTN Token) {
  gCalls.push_back({Slot, Guid, Token, 0});
  return 0x12345678;
}
// Succeeds just when the first byte of the buffer is 0xEE, so the status proves that the data
// pointer arrived. The size is read without a null check.
template <int Slot>
EFI_STATUS EFIAPI PiSetPtr(CONST EFI_GUID *Guid, UINTN Token, UINTN *Size, VOID *Buffer) {
  gCalls.push_back({Slot, Guid, Token, *Size});
  return *static_cast<UINT8 *>(Buffer) == 0xEE ? EFI_SUCCESS : EFI_INVALID_PARAMETER;
}
template <int Slot>
UINT16 EFIAPI Get16(UINTN Token) {
  gCalls.push_back({Slot, nullptr, Token, 0});
  return 0x0A0B;
}
template <int Slot>
EFI_STATUS EFIAPI Set8(UINTN Token, UINT8 Value) {
  gCalls.push_back({Slot, nullptr, Token, Value});
  return EFI_SUCCESS;
}
// Logs the incoming size before overwriting it, then fails, which lets the test see both the size
// passed in and the one handed back.
template <int Slot>
EFI_STATUS EFIAPI SetPtr(UINTN Token, UINTN *Size, VOID *) {
  gCalls.push_back({Slot, nullptr, Token, *Size});
  *Size = 8; // the maximum size of this PCD
  return EFI_INVALID_PARAMETER;
}
template <int Slot>
EFI_STATUS EFIAPI SetBool(UINTN Token, BOOLEAN Value) {
  gCalls.push_back({Slot, nullptr, Token, Value});
  return EFI_SUCCESS;
}

constexpr EFI_GUID kPlatformSpace = {
    0xAE20B3FA, 0x9CB0, 0x4172, {0x95, 0x0C, 0x6B, 0x3A, 0x52, 0x68, 0x87, 0x61}};

TEST(DxePcdLib, TokenSpaceCallsUseThePublishedMemberSlots) {
  FakeUefi World;
  gCalls.clear();
  // With no protocol installed a setter reports the failure and a getter falls back to FALSE. The
  // failed lookup must not be remembered, since the same calls succeed further down.
  EXPECT_EQ(LibPcdSetExBoolS(&kPlatformSpace, 0x40000002, TRUE), EFI_NOT_FOUND); // no protocol
  EXPECT_FALSE(LibPcdGetExBool(&kPlatformSpace, 0x40000006));
  EXPECT_TRUE(gCalls.empty());

  // Static: the library caches the interface for the life of the image.
  static void *Slots[18] = {};
  // A plain pointer array plays the protocol structure, index for member. Slots left null have no
  // function behind them, so a call through one cannot pass unnoticed.
  Slots[3] = reinterpret_cast<void *>(&PiGet32<3>);
  Slots[6] = reinterpret_cast<void *>(&PiGetBool<6>);
  Slots[12] = reinterpret_cast<void *>(&PiSetPtr<12>);
  Slots[13] = reinterpret_cast<void *>(&PiSetBool<13>);
  World.AddProtocol(gEfiPcdProtocolGuid, Slots);

  EXPECT_EQ(LibPcdSetExBoolS(&kPlatformSpace, 0x40000002, TRUE), EFI_SUCCESS);
  EXPECT_TRUE(LibPcdGetExBool(&kPlatformSpace, 0x40000006));
  EXPECT_EQ(LibPcdGetEx32(&kPlatformSpace, 7), 0x12345678u);
  UINT8 Data[4] = {0xEE};
  UINTN Size = sizeof(Data);
  EXPECT_EQ(LibPcdSetExPtrS(&kPlatformSpace, 9, &Size, Data), EFI_SUCCESS);
  // A null size has to be refused before the service is reached; the count of four records below
  // confirms that no fifth call was made.
  EXPECT_EQ(LibPcdSetExPtrS(&kPlatformSpace, 9, nullptr, Data), EFI_INVALID_PARAMETER);

  ASSERT_EQ(gCalls.size(), 4u);
  EXPECT_EQ(gCalls[0].Slot, 13);
  EXPECT_EQ(gCalls[0].Guid, &kPlatformSpace);
  EXPECT_EQ(gCalls[0].Token, 0x40000002u);
  // TRUE arrives as 1.
  EXPECT_EQ(gCalls[0].Value, 1u);
  EXPECT_EQ(gCalls[1].Slot, 6);
  EXPECT_EQ(gCalls[1].Token, 0x40000006u);
  EXPECT_EQ(gCalls[2].Slot, 3);
  EXPECT_EQ(gCalls[3].Slot, 12);
  EXPECT_EQ(gCalls[3].Value, 4u);
}

TEST(DxePcdLib, TokenNumberCallsUseThePublishedMemberSlots) {
  FakeUefi World;
  gCalls.clear();
  static void *Slots[31] = {};
  Slots[2] = reinterpret_cast<void *>(&Get16<2>);
  Slots[15] = reinterpret_cast<void *>(&Set8<15>);
  Slots[19] = reinterpret_cast<void *>(&SetPtr<19>);
  Slots[20] = reinterpret_cast<void *>(&SetBool<20>);
  World.AddProtocol(gPcdProtocolGuid, Slots);

  EXPECT_EQ(LibPcdGet16(274), 0x0A0Bu);
  EXPECT_EQ(LibPcdSet8S(5, 0x5A), EFI_SUCCESS);
  EXPECT_EQ(LibPcdSetBoolS(6, FALSE), EFI_SUCCESS);
  CHAR16 Text[5] = u"0123";
  // Five CHAR16 units including the terminator, 10 bytes; this is the size logged in the last
  // record, before the fake replaces it with 8.
  UINTN Size = sizeof(Text);
  EXPECT_EQ(LibPcdSetPtrS(305, &Size, Text), EFI_INVALID_PARAMETER);
  EXPECT_EQ(Size, 8u); // the service's maximum comes back to the caller

  ASSERT_EQ(gCalls.size(), 4u);
  EXPECT_EQ(gCalls[0].Slot, 2);
  EXPECT_EQ(gCalls[0].Token, 274u);
  EXPECT_EQ(gCalls[1].Slot, 15);
  EXPECT_EQ(gCalls[1].Value, 0x5Au);
  // Records follow the order of the calls, so slot 20 comes before slot 19.
  EXPECT_EQ(gCalls[2].Slot, 20);
  EXPECT_EQ(gCalls[3].Slot, 19);
  EXPECT_EQ(gCalls[3].Value, 10u);
}

} // namespace
