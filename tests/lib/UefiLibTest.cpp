// UEFI helpers against the fake DXE world: language negotiation, whole-variable reads and the
// configuration-table lookup; and the status-code report built by ReportStatusCodeEx.
#include "FakeUefi.h"

#include <Library/MemoryAllocationLib.h>
#include <Library/ReportStatusCodeLib.h>
#include <Library/UefiLib.h>

#include <gtest/gtest.h>

namespace {

std::string Best(const char *Supported, const char *First, const char *Second = nullptr,
                 const char *Third = nullptr) {
  CHAR8 *Result = GetBestLanguage(Supported, FALSE, First, Second, Third, nullptr);
  if (Result == nullptr) {
    return "<none>";
  }
  std::string Text(Result);
  FreePool(Result);
  return Text;
}

TEST(UefiLib, GetBestLanguageFollowsRfc4646Matching) {
  // World comes before the table because the Best calls run, and allocate from pool, while the
  // table is being built.
  FakeUefi World;
  // "de-DE" is not in this list, so it is cut to "de", which is. "en-USX" against "en-US" fails
  // both ways: the whole tag differs although it shares a prefix, and the cut form "en" is not
  // listed.
  const char *Package = "en-US;fr-FR;zh-Hans;de";
  struct Case {
    std::string Got;
    const char *Want;
  } Cases[] = {
      {Best(Package, "fr-FR"), "fr-FR"},
      {Best(Package, "ja-JP", "fr-FR"), "fr-FR"}, // first supported candidate wins
      {Best(Package, "de-DE"), "de"},             // shortened at its last '-'
      {Best(Package, "zh-Hans-CN"), "zh-Hans"},
      {Best(Package, "en"), "<none>"}, // never lengthened
      {Best(Package, "fr"), "<none>"},
      {Best(Package, "ja-JP", "ko"), "<none>"},
      {Best(Package, "", "en-US"), "en-US"},   // empty candidate skipped
      {Best(Package, "en-US;fr-FR"), "en-US"}, // a candidate list: its first entry
      {Best(";;en-US;", "en-US"), "en-US"},
      {Best("en-US", "en-USX"), "<none>"},
  };
  for (const Case &C : Cases) {
    EXPECT_EQ(C.Got, C.Want);
  }
  // A null list of supported languages gives a null result and allocates nothing.
  EXPECT_EQ(GetBestLanguage(nullptr, FALSE, "en-US", nullptr), nullptr);
  EXPECT_EQ(World.LivePool, 0u);
}

TEST(UefiLib, GetBestLanguageIso639UsesThreeLetterCodes) {
  FakeUefi World;
  // ISO 639 lists have no separators, so the string is read in steps of three: eng, fra, spa.
  // "deu" matches none of them and the second candidate is taken.
  CHAR8 *Result = GetBestLanguage("engfraspa", TRUE, "deu", "fra", nullptr);
  ASSERT_NE(Result, nullptr);
  EXPECT_STREQ(Result, "fra");
  FreePool(Result);
  // A two-letter candidate does not match "eng", even though it is a prefix of it.
  EXPECT_EQ(GetBestLanguage("engfra", TRUE, "en", nullptr), nullptr);
  EXPECT_EQ(World.LivePool, 0u);
}

constexpr EFI_GUID kVendor = {
    0xFB3B9ECE, 0x4ABA, 0x4933, {0xB4, 0x9D, 0xB4, 0xD6, 0x7D, 0x89, 0x23, 0x51}};

TEST(UefiLib, GetVariable2ReadsTheWholeVariableIntoPool) {
  FakeUefi World;
  World.SetVariable(u"BuildId", kVendor, {1, 2, 3, 4, 5});
  // The stored bytes include the terminating zero, so the value read back can be compared as a C
  // string below.
  World.SetVariable(u"PlatformLang", gEfiGlobalVariableGuid, {'e', 'n', '-', 'U', 'S', 0});

  VOID *Value = nullptr;
  UINTN Size = 0;
  ASSERT_EQ(GetVariable2(u"BuildId", &kVendor, &Value, &Size), EFI_SUCCESS);
  EXPECT_EQ(Size, 5u);
  EXPECT_EQ(std::memcmp(Value, "\x01\x02\x03\x04\x05", 5), 0);
  FreePool(Value);

  // The size pointer is optional; null means the caller does not want the length.
  ASSERT_EQ(GetEfiGlobalVariable2(u"PlatformLang", &Value, nullptr), EFI_SUCCESS);
  EXPECT_STREQ(static_cast<char *>(Value), "en-US");
  FreePool(Value);

  // Junk in both outputs proves that a failed read resets them, so a caller that ignores the
  // status does not free a stray pointer.
  Value = reinterpret_cast<VOID *>(0x1);
  Size = 99;
  EXPECT_EQ(GetVariable2(u"Missing", &kVendor, &Value, &Size), EFI_NOT_FOUND);
  EXPECT_EQ(Value, nullptr);
  EXPECT_EQ(Size, 0u);

  // BuildId exists, so this failure comes from the buffer allocation and not from the lookup.
  World.FailAllocations = true;
  EXPECT_EQ(GetVariable2(u"BuildId", &kVendor, &Value, &Size), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(Value, nullptr);
  EXPECT_EQ(World.LivePool, 0u);
}

TEST(UefiLib, ConfigurationTableLookup) {
  FakeUefi World;
  int First = 0, Second = 0;
  World.AddConfigurationTable(gEfiSmbiosTableGuid, &First);
  // The wanted table is the second entry, so the lookup has to step past one that does not match.
  World.AddConfigurationTable(gEdkiiPiSmmCommunicationRegionTableGuid, &Second);
  VOID *Table = nullptr;
  ASSERT_EQ(EfiGetSystemConfigurationTable(&gEdkiiPiSmmCommunicationRegionTableGuid, &Table),
            EFI_SUCCESS);
  EXPECT_EQ(Table, &Second);
  // Table still points at Second from the call before; the null below shows that a miss clears it.
  EXPECT_EQ(EfiGetSystemConfigurationTable(&gEfiSmbios3TableGuid, &Table), EFI_NOT_FOUND);
  EXPECT_EQ(Table, nullptr);
}

// Does nothing, since the test reads the order of calls from EventLog and needs just a valid
// function to pass.
VOID EFIAPI IgnoreNotify(EFI_EVENT, VOID *) {}

TEST(UefiLib, ProtocolNotifyEventIsSignalledOnceAfterRegistering) {
  FakeUefi World;
  VOID *Registration = nullptr;
  EFI_EVENT Event = EfiCreateProtocolNotifyEvent(&gEfiSmbiosProtocolGuid, TPL_CALLBACK,
                                                 IgnoreNotify, nullptr, &Registration);
  EXPECT_NE(Event, nullptr);
  // The fake hands out its own address as the registration token, which shows that the value
  // reached the caller.
  EXPECT_EQ(Registration, &World);
  // 512 is EVT_NOTIFY_SIGNAL (0x200) and 8 is TPL_CALLBACK. The signal has to follow the
  // registration: it makes the notification also cover protocol instances installed earlier.
  EXPECT_EQ(World.EventLog, (std::vector<std::string>{"create 512 tpl 8", "register", "signal"}));

  World.EventLog.clear();
  // When registering fails, the event already created has to be closed again, and the caller gets
  // null instead of an event that would not fire.
  World.FailRegisterNotify = true;
  EXPECT_EQ(EfiCreateProtocolNotifyEvent(&gEfiSmbiosProtocolGuid, TPL_CALLBACK, IgnoreNotify,
                                         nullptr, &Registration),
            nullptr);
  EXPECT_EQ(World.EventLog, (std::vector<std::string>{"create 512 tpl 8", "register", "close"}));
}

TEST(MemoryAllocationLib, CopyAndReallocateKeepContentsAndFreeTheOld) {
  FakeUefi World;
  const UINT8 Source[4] = {1, 2, 3, 4};
  UINT8 *Copy = static_cast<UINT8 *>(AllocateCopyPool(4, Source));
  ASSERT_NE(Copy, nullptr);
  UINT8 *Grown = static_cast<UINT8 *>(ReallocatePool(4, 6, Copy));
  ASSERT_NE(Grown, nullptr);
  // Four old bytes are copied and the two added ones are zero.
  EXPECT_EQ(std::vector<UINT8>(Grown, Grown + 6), (std::vector<UINT8>{1, 2, 3, 4, 0, 0}));
  // One live buffer means that growing freed Copy; Copy must not be used after this point.
  EXPECT_EQ(World.LivePool, 1u);
  UINT8 *Shrunk = static_cast<UINT8 *>(ReallocatePool(6, 2, Grown));
  // When shrinking, just the new size is copied: two bytes out of six.
  EXPECT_EQ(std::vector<UINT8>(Shrunk, Shrunk + 2), (std::vector<UINT8>{1, 2}));
  World.FailAllocations = true;
  EXPECT_EQ(ReallocatePool(2, 8, Shrunk), nullptr); // the old buffer stays the caller's
  EXPECT_EQ(Shrunk[1], 2);
  World.FailAllocations = false;
  FreePool(Shrunk);
  // Freeing null is accepted and leaves the pool count unchanged.
  FreePool(nullptr);
  EXPECT_EQ(World.LivePool, 0u);
}

// The status-code protocol fake keeps what it was given.
struct Reported {
  EFI_STATUS_CODE_TYPE Type;
  EFI_STATUS_CODE_VALUE Value;
  UINT32 Instance;
  // Kept as a pointer and compared by address, so the caller's GUID must be passed through rather
  // than copied.
  const EFI_GUID *CallerId;
  // A copy is needed because the library frees its buffer before returning, as the LivePool check
  // shows.
  std::vector<UINT8> Data; // header and extended data, as passed
};
Reported gReported;

// Copies HeaderSize + Size bytes, so the lengths in the header decide how much is kept: 20 + 16 =
// 36 in the test below. Null data is recorded as an empty vector.
EFI_STATUS EFIAPI RecordStatusCode(EFI_STATUS_CODE_TYPE Type, EFI_STATUS_CODE_VALUE Value,
                                   UINT32 Instance, CONST EFI_GUID *CallerId,
                                   EFI_STATUS_CODE_DATA *Data) {
  const UINT8 *Bytes = reinterpret_cast<const UINT8 *>(Data);
  gReported = {Type, Value, Instance, CallerId,
               Data ? std::vector<UINT8>(Bytes, Bytes + Data->HeaderSize + Data->Size)
                    : std::vector<UINT8>{}};
  return EFI_SUCCESS;
}

TEST(ReportStatusCodeLib, BuildsTheExtendedDataHeader) {
  FakeUefi World;
  const UINT8 Event[16] = {0xA0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xAF};
  static const EFI_GUID Caller = {
      0x9AF6BED6, 0x4C56, 0x35D4, {0xAC, 0x8D, 0xD7, 0x8E, 0xF8, 0x54, 0xA8, 0x40}};

  EXPECT_EQ(ReportStatusCodeEx(0x40000001, 0xF0870000, 0, &Caller, &gEfiStatusCodeSpecificDataGuid,
                               Event, sizeof(Event)),
            EFI_UNSUPPORTED); // no protocol yet

  EFI_STATUS_CODE_PROTOCOL Protocol = {RecordStatusCode};
  World.AddProtocol(gEfiStatusCodeRuntimeProtocolGuid, &Protocol);
  // Passing null for the data GUID selects gEfiStatusCodeSpecificDataGuid, which is checked at
  // offset 4 below.
  ASSERT_EQ(ReportStatusCodeEx(0x40000001, 0xF0870000, 0, &Caller, nullptr, Event, sizeof(Event)),
            EFI_SUCCESS);
  EXPECT_EQ(gReported.Type, 0x40000001u);
  EXPECT_EQ(gReported.Value, 0xF0870000u);
  EXPECT_EQ(gReported.CallerId, &Caller);
  // The header is two 16-bit lengths and a 16-byte GUID, 2 + 2 + 16 = 20 bytes. HeaderSize is at
  // offset 0, Size at 2, the GUID at 4 and the event data at 20. The single-byte checks read the
  // low bytes of little-endian lengths.
  ASSERT_EQ(gReported.Data.size(), 20u + 16u);
  EXPECT_EQ(gReported.Data[0], 20); // HeaderSize
  EXPECT_EQ(gReported.Data[2], 16); // Size
  EXPECT_EQ(std::memcmp(&gReported.Data[4], &gEfiStatusCodeSpecificDataGuid, 16), 0);
  EXPECT_EQ(std::memcmp(&gReported.Data[20], Event, 16), 0);
  EXPECT_EQ(World.LivePool, 0u);

  // Data and size have to agree: null data with a length and data without a length are both
  // refused. 0x10000 is one more than the 16-bit Size field can hold and would be stored as 0.
  EXPECT_EQ(ReportStatusCodeEx(1, 2, 0, nullptr, nullptr, nullptr, 4), EFI_INVALID_PARAMETER);
  EXPECT_EQ(ReportStatusCodeEx(1, 2, 0, nullptr, nullptr, Event, 0), EFI_INVALID_PARAMETER);
  EXPECT_EQ(ReportStatusCodeEx(1, 2, 0, nullptr, nullptr, Event, 0x10000), EFI_INVALID_PARAMETER);
  World.FailAllocations = true;
  EXPECT_EQ(ReportStatusCodeEx(1, 2, 0, nullptr, nullptr, Event, 4), EFI_OUT_OF_RESOURCES);
}

} // namespace
