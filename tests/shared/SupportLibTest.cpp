// Module support library against the fake boot-services world, as the test fixture module
// (whose row carries every piece, with the feature-query "present" flag).
#include "FakeUefi.h"

#include <SupportLib/SharedModule.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/AdminCredentialState.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

SHARED_MODULE_CONFIG_DEFINE_AS("SampleDxe");

namespace {

EFI_GUID kSomeProtocol = {0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};

class SupportLibTest : public ::testing::Test {
protected:
  SupportLibTest() {
    gFeatureQueryProtocol = nullptr;
    gFeatureQueryPresent = FALSE;
    gPlatformUtilityProtocol = nullptr;
    AnnouncementEvent = nullptr;
  }
  ~SupportLibTest() override { EXPECT_EQ(U.LiveAllocations, 0) << "pool leak"; }
  fake::Uefi U;
};

// ---------------------------------------------------------------------------------------------
// RegisterProtocolCallback
// ---------------------------------------------------------------------------------------------
std::vector<VOID *> gNotified;
VOID EFIAPI RecordNotify(EFI_EVENT, VOID *Context) {
  gNotified.push_back(Context);
}

TEST_F(SupportLibTest, CallbackRunsOnlyForInstallsAfterRegistration) {
  gNotified.clear();
  int Before = 0;
  U.Install(kSomeProtocol, &Before);

  int Context = 0;
  VOID *Registration = nullptr;
  EXPECT_EQ(
      RegisterProtocolCallback(&kSomeProtocol, TPL_CALLBACK, RecordNotify, &Context, &Registration),
      EFI_SUCCESS);
  EXPECT_NE(Registration, nullptr);
  ASSERT_EQ(U.Events.size(), 1u);
  EXPECT_EQ(U.Events[0]->Type, EVT_NOTIFY_SIGNAL);
  EXPECT_EQ(U.Events[0]->NotifyTpl, (EFI_TPL)TPL_CALLBACK);
  EXPECT_TRUE(gNotified.empty()) << "no initial signal";

  int After = 0;
  U.Install(kSomeProtocol, &After);
  U.Install(kSomeProtocol, &After);
  EXPECT_EQ(gNotified, (std::vector<VOID *>{&Context, &Context}));
  EXPECT_FALSE(U.Events[0]->Closed) << "the routine never closes its event";

  // Without a Registration output; a failed event creation shows in the status.
  EXPECT_EQ(RegisterProtocolCallback(&kSomeProtocol, TPL_CALLBACK, RecordNotify, nullptr, nullptr),
            EFI_SUCCESS);
  U.FailCreateEvent = true;
  EXPECT_EQ(RegisterProtocolCallback(&kSomeProtocol, TPL_CALLBACK, RecordNotify, nullptr, nullptr),
            EFI_INVALID_PARAMETER);
}

// ---------------------------------------------------------------------------------------------
// Feature-query wait
// ---------------------------------------------------------------------------------------------
FEATURE_QUERY_PROTOCOL gFeatureQuery{};

TEST_F(SupportLibTest, FeatureQueryPresentAtLoadIsCachedWithoutWaiting) {
  U.Install(gFeatureQueryProtocolGuid, &gFeatureQuery);
  EXPECT_EQ(FeatureQueryWaitConstructor(nullptr, &U.SystemTable), EFI_SUCCESS);
  EXPECT_EQ(gFeatureQueryProtocol, &gFeatureQuery);
  EXPECT_TRUE(gFeatureQueryPresent);
  EXPECT_TRUE(U.Events.empty());
}

TEST_F(SupportLibTest, FeatureQueryInstalledLaterIsCachedByTheNotification) {
  EXPECT_EQ(FeatureQueryWaitConstructor(nullptr, &U.SystemTable), EFI_SUCCESS);
  EXPECT_EQ(gFeatureQueryProtocol, nullptr);
  EXPECT_FALSE(gFeatureQueryPresent);
  ASSERT_EQ(U.Registrations.size(), 1u);
  EXPECT_TRUE(fake::SameGuid(U.Registrations[0].Protocol, gFeatureQueryProtocolGuid));
  EXPECT_STREQ(static_cast<const char *>(U.Registrations[0].Target->Context), "SampleDxe");

  U.Install(gFeatureQueryProtocolGuid, &gFeatureQuery);
  EXPECT_EQ(gFeatureQueryProtocol, &gFeatureQuery);
  EXPECT_TRUE(gFeatureQueryPresent);
}

// An installation with a NULL interface is absent for the wait as for the announcement: the
// flag stays clear and the library waits for an installation instead.
TEST_F(SupportLibTest, FeatureQueryWithANullInterfaceIsAbsent) {
  U.Install(gFeatureQueryProtocolGuid, nullptr);
  EXPECT_EQ(FeatureQueryWaitConstructor(nullptr, &U.SystemTable), EFI_SUCCESS);
  EXPECT_EQ(gFeatureQueryProtocol, nullptr);
  EXPECT_FALSE(gFeatureQueryPresent);
  ASSERT_EQ(U.Registrations.size(), 1u);
  EXPECT_TRUE(fake::SameGuid(U.Registrations[0].Protocol, gFeatureQueryProtocolGuid));
}

TEST_F(SupportLibTest, FeatureQueryNotificationThatFindsNothingClearsTheFlagAndWaitsAgain) {
  gFeatureQueryPresent = TRUE;
  FeatureQueryNotify(nullptr, const_cast<char *>("SampleDxe"));
  EXPECT_FALSE(gFeatureQueryPresent);
  ASSERT_EQ(U.Registrations.size(), 1u);
  EXPECT_STREQ(static_cast<const char *>(U.Registrations[0].Target->Context), "SampleDxe");
  U.Install(gFeatureQueryProtocolGuid, &gFeatureQuery);
  EXPECT_TRUE(gFeatureQueryPresent);
}

// ---------------------------------------------------------------------------------------------
// Load announcement
// ---------------------------------------------------------------------------------------------
struct UtilityLog {
  std::vector<std::string> Names;
  std::vector<UINT32> Kinds;
  std::vector<UINTN> Lengths;
  EFI_STATUS Result = EFI_SUCCESS;
} gLog;

EFI_STATUS EFIAPI RecordLoad(UINT32 Kind, CHAR8 *Name, UINTN Length) {
  gLog.Kinds.push_back(Kind);
  gLog.Names.emplace_back(Name);
  gLog.Lengths.push_back(Length);
  return gLog.Result;
}

PLATFORM_UTILITY_PROTOCOL MakeUtility(PLATFORM_UTILITY_LOG_MODULE_LOAD Log) {
  PLATFORM_UTILITY_PROTOCOL P{};
  P.LogModuleLoad = Log;
  return P;
}

TEST_F(SupportLibTest, AnnouncementWithUtilityPresentAtLoad) {
  struct Case {
    const char *Name;
    PLATFORM_UTILITY_LOG_MODULE_LOAD Log;
    EFI_STATUS LogResult;
    EFI_STATUS Expected;
  } Cases[] = {
      {"logged", RecordLoad, EFI_SUCCESS, EFI_SUCCESS},
      {"log refuses", RecordLoad, EFI_ACCESS_DENIED, EFI_SECURITY_VIOLATION},
      {"log warns", RecordLoad, EFI_WARN_WRITE_FAILURE, EFI_SECURITY_VIOLATION},
      {"member NULL", nullptr, EFI_SUCCESS, EFI_SECURITY_VIOLATION},
  };
  for (const Case &C : Cases) {
    fake::Uefi::Current().Protocols.clear();
    fake::Uefi::Current().Events.clear();
    gLog = {};
    gLog.Result = C.LogResult;
    PLATFORM_UTILITY_PROTOCOL Utility = MakeUtility(C.Log);
    U.Install(gPlatformUtilityProtocolGuid, &Utility);
    EXPECT_EQ(LoadAnnouncementConstructor(nullptr, &U.SystemTable), C.Expected) << C.Name;
    EXPECT_TRUE(U.Events.empty()) << C.Name;
    EXPECT_EQ(AnnouncementEvent, nullptr) << C.Name;
    if (C.Log != nullptr) {
      EXPECT_EQ(gLog.Names, std::vector<std::string>{"SampleDxe"}) << C.Name;
      EXPECT_EQ(gLog.Kinds, std::vector<UINT32>{7}) << C.Name;
      EXPECT_EQ(gLog.Lengths, std::vector<UINTN>{9}) << C.Name;
    }
  }
}

TEST_F(SupportLibTest, AnnouncementWaitsAndAnnouncesOncePerInstallation) {
  gLog = {};
  EXPECT_EQ(LoadAnnouncementConstructor(nullptr, &U.SystemTable), EFI_SUCCESS);
  ASSERT_NE(AnnouncementEvent, nullptr);
  EXPECT_TRUE(gLog.Names.empty());

  PLATFORM_UTILITY_PROTOCOL First = MakeUtility(RecordLoad);
  PLATFORM_UTILITY_PROTOCOL Second = MakeUtility(RecordLoad);
  U.Install(gPlatformUtilityProtocolGuid, &First);
  U.Install(gPlatformUtilityProtocolGuid, &Second);
  EXPECT_EQ(gLog.Names.size(), 2u);
  EXPECT_FALSE(static_cast<fake::Event *>(AnnouncementEvent)->Closed) << "the event stays open";

  // A successful entry leaves it open.
  LoadAnnouncementEntryEpilogue(EFI_SUCCESS);
  EXPECT_EQ(U.CloseEventCalls, 0);
}

TEST_F(SupportLibTest, AnnouncementEventCreationFailureIsReturned) {
  U.FailCreateEvent = true;
  EXPECT_EQ(LoadAnnouncementConstructor(nullptr, &U.SystemTable), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(AnnouncementEvent, nullptr);
  LoadAnnouncementEntryEpilogue(EFI_LOAD_ERROR);
  EXPECT_EQ(U.CloseEventCalls, 0) << "nothing to close";
}

// The descriptor the sample module would get: library constructor, then the shared ones.
int gEntryCalls = 0;
EFI_STATUS gEntryResult = EFI_SUCCESS;
EFI_STATUS EFIAPI SampleEntry(EFI_HANDLE, EFI_SYSTEM_TABLE *) {
  ++gEntryCalls;
  return gEntryResult;
}

TEST_F(SupportLibTest, FailingEntryClosesThePendingAnnouncement) {
  gLog = {};
  gEntryResult = EFI_UNSUPPORTED;
  ASSERT_EQ(LoadAnnouncementConstructor(nullptr, &U.SystemTable), EFI_SUCCESS);
  auto *Pending = static_cast<fake::Event *>(AnnouncementEvent);
  ASSERT_NE(Pending, nullptr);

  EFI_STATUS Status =
      SharedModuleEntry<SharedModuleIndexOf("SampleDxe"), SampleEntry>(nullptr, &U.SystemTable);
  EXPECT_EQ(Status, EFI_UNSUPPORTED) << "the entry status is returned unchanged";
  EXPECT_TRUE(Pending->Closed);
  EXPECT_EQ(AnnouncementEvent, nullptr);

  PLATFORM_UTILITY_PROTOCOL Utility = MakeUtility(RecordLoad);
  U.Install(gPlatformUtilityProtocolGuid, &Utility);
  EXPECT_TRUE(gLog.Names.empty()) << "a later installation announces nothing";
}

// ---------------------------------------------------------------------------------------------
// Constructor lists of the rows
// ---------------------------------------------------------------------------------------------
EFI_STATUS EFIAPI LibraryConstructor(EFI_HANDLE, EFI_SYSTEM_TABLE *) {
  return EFI_SUCCESS;
}
constexpr MODULE_CONSTRUCTOR kLibrary[] = {LibraryConstructor};

template <UINTN Index>
std::vector<MODULE_CONSTRUCTOR> ListOf() {
  constexpr auto List = SharedConstructorList<Index>(kLibrary);
  return std::vector<MODULE_CONSTRUCTOR>(List.Items, List.Items + List.Count);
}

TEST(SharedModuleRows, SharedConstructorsFollowTheLibraryOnesInOrder) {
  const MODULE_CONSTRUCTOR L = LibraryConstructor, W = FeatureQueryWaitConstructor,
                           A = LoadAnnouncementConstructor;
  using V = std::vector<MODULE_CONSTRUCTOR>;
  EXPECT_EQ(ListOf<SharedModuleIndexOf("ConfigFormsDxe")>(), (V{L, W}));
  EXPECT_EQ(ListOf<SharedModuleIndexOf("SettingsGuardDxe")>(), (V{L, W, A}));
  EXPECT_EQ(ListOf<SharedModuleIndexOf("SettingsGuardSetupDxe")>(), (V{L, W, A}));
  EXPECT_EQ(ListOf<SharedModuleIndexOf("RecoveryPolicySetupDxe")>(), (V{L, W, A}));
  EXPECT_EQ(ListOf<SharedModuleIndexOf("PolicyChangeDxe")>(), (V{L, A}));
  EXPECT_EQ(ListOf<SharedModuleIndexOf("FlashStateDxe")>(), (V{L, A}));
  EXPECT_EQ(ListOf<SharedModuleIndexOf("BiometricResetDxe")>(), (V{L, W, A}));
  EXPECT_EQ(ListOf<SharedModuleIndexOf("SystemIdStringsDxe")>(), (V{L}));
}

// ---------------------------------------------------------------------------------------------
// QueryAdminCredentialState, ReadSmcInProgress, pool helpers
// ---------------------------------------------------------------------------------------------
BOOLEAN EFIAPI Provisioned() {
  return TRUE;
}
BOOLEAN EFIAPI NotProvisioned() {
  return FALSE;
}

TEST_F(SupportLibTest, AdminCredentialStateFollowsTheProtocol) {
  EXPECT_FALSE(QueryAdminCredentialState()) << "absent";
  U.Install(gAdminCredentialStateProtocolGuid, nullptr);
  EXPECT_FALSE(QueryAdminCredentialState()) << "NULL interface";
  U.Protocols.clear();
  ADMIN_CREDENTIAL_STATE_PROTOCOL No{NotProvisioned};
  U.Install(gAdminCredentialStateProtocolGuid, &No);
  EXPECT_FALSE(QueryAdminCredentialState());
  U.Protocols.clear();
  ADMIN_CREDENTIAL_STATE_PROTOCOL Yes{Provisioned};
  U.Install(gAdminCredentialStateProtocolGuid, &Yes);
  EXPECT_TRUE(QueryAdminCredentialState());
}

TEST_F(SupportLibTest, SmcInProgressIsTrustedOnlyWithoutRuntimeAccess) {
  const UINT32 BS = EFI_VARIABLE_BOOTSERVICE_ACCESS;
  const UINT32 NvBsRt = EFI_VARIABLE_NON_VOLATILE | BS | EFI_VARIABLE_RUNTIME_ACCESS;
  struct Case {
    const char *Name;
    bool Present;
    UINT32 Attributes;
    std::vector<UINT8> Data;
    EFI_STATUS Expected;
    UINT8 After; // *InProgress afterwards, preset 0x55
  } Cases[] = {
      {"absent", false, 0, {}, EFI_NOT_FOUND, 0},
      {"one byte, boot services only", true, BS, {1}, EFI_SUCCESS, 1},
      {"zero, non-volatile boot services",
       true,
       EFI_VARIABLE_NON_VOLATILE | BS,
       {0},
       EFI_SUCCESS,
       0},
      {"runtime access", true, NvBsRt, {1}, EFI_SECURITY_VIOLATION, 0x55},
      {"two bytes", true, BS, {1, 0}, EFI_BUFFER_TOO_SMALL, 0x55},
  };
  for (const Case &C : Cases) {
    U.Variables.clear();
    if (C.Present) {
      U.SetVariable(u"SmcInProgress", gPlatformSetupVariableGuid, C.Attributes, C.Data);
    }
    UINT8 InProgress = 0x55;
    EXPECT_EQ(ReadSmcInProgress(&InProgress), C.Expected) << C.Name;
    EXPECT_EQ(InProgress, C.After) << C.Name;
  }
  // Another vendor GUID is not the flag.
  U.Variables.clear();
  U.SetVariable(u"SmcInProgress", gSetupVariableGuid, BS, {1});
  UINT8 InProgress = 0x55;
  EXPECT_EQ(ReadSmcInProgress(&InProgress), EFI_NOT_FOUND);
  EXPECT_EQ(InProgress, 0);
}

TEST_F(SupportLibTest, AllocateIntoEmptyAndFreeAndClear) {
  VOID *Pointer = nullptr;
  ASSERT_EQ(AllocateIntoEmpty(&Pointer, 24), EFI_SUCCESS);
  ASSERT_NE(Pointer, nullptr);
  std::vector<UINT8> Zero(24, 0);
  EXPECT_EQ(std::memcmp(Pointer, Zero.data(), 24), 0);

  VOID *Held = Pointer;
  EXPECT_EQ(AllocateIntoEmpty(&Pointer, 24), EFI_INVALID_PARAMETER) << "not empty";
  EXPECT_EQ(Pointer, Held);
  EXPECT_EQ(U.LiveAllocations, 1);

  FreeAndClear(&Pointer);
  EXPECT_EQ(Pointer, nullptr);
  EXPECT_EQ(U.LiveAllocations, 0);
  FreeAndClear(&Pointer); // already empty: nothing freed
  EXPECT_EQ(U.LiveAllocations, 0);

  EXPECT_EQ(AllocateIntoEmpty(&Pointer, 0), EFI_INVALID_PARAMETER);
  U.FailAllocatePool = true;
  EXPECT_EQ(AllocateIntoEmpty(&Pointer, 8), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(Pointer, nullptr);
}

} // namespace
