// PolicyChangeDxe and RecoveryPolicySetupDxe in OVMF, with the test driver supplying the
// integrity service, the SMM policy handler and the user prompt (driver/PolicyComponents.cpp).
// OVMF's run is one boot, so the driver sets what an earlier boot would have left (ManualRecovery
// requested as 1, its change confirmed in "QX_GlenvaultPolicyChange", the update gate open): the
// driver applied it at its entry.  Then a new request is compared and confirmed at the policy
// prompt trigger.  Run after the images were started.
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/GlenvaultPolicyStore.h>
#include <Platform/Protocol/GlenvaultService.h>
#include <Platform/Protocol/PolicyPromptTrigger.h>
#include <Platform/Protocol/SetupCallbackRegistry.h>
#include <Uefi/Protocol/Pcd.h>

#include <FwTest/PolicyTest.h>

#include "Checks.h"

namespace {

constexpr UINT32 kVariableAttributes = 7;

BOOLEAN SameText(const CHAR16 *A, const CHAR16 *B) {
  for (; *A != 0 && *A == *B; ++A, ++B) {
  }
  return *A == *B;
}

template <typename T>
T *Locate(TEST_ENV &Env, EFI_GUID &Guid) {
  VOID *Interface = nullptr;
  if (EFI_ERROR(Env.BootServices->LocateProtocol(&Guid, nullptr, &Interface))) {
    return nullptr;
  }
  return static_cast<T *>(Interface);
}

EFI_STATUS ReadRecord(TEST_ENV &Env, UINT8 *Record, UINTN *Size, UINT32 *Attributes) {
  return Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(u"QX_GlenvaultPolicyChange"),
                                          &gPlatformSetupVariableGuid, Attributes, Size, Record);
}

// The record confirmed at the "earlier boot" was applied at the driver's entry: the effective
// ManualRecovery is 1 and the record is gone.
void AppliedAtEntry(TEST_ENV &Env, CheckRun &Run) {
  auto *Service = Locate<GLENVAULT_SERVICE_PROTOCOL>(Env, gGlenvaultServiceProtocolGuid);
  UINT8 *Effective = nullptr;
  UINT8 Record[8];
  UINTN Size = sizeof(Record);
  UINT32 Attributes = 0;
  if (Run.True(Service != nullptr, "no integrity service") &&
      Run.Status("GetManualRecovery", Service->GetManualRecovery(&Effective), EFI_SUCCESS) &&
      Run.Equal("effective ManualRecovery", *Effective, 1)) {
    EFI_PCD_PROTOCOL *Pcd = Locate<EFI_PCD_PROTOCOL>(Env, gEfiPcdProtocolGuid);
    Run.Status("GetVariable(QX_GlenvaultPolicyChange)", ReadRecord(Env, Record, &Size, &Attributes),
               EFI_NOT_FOUND) &&
        Run.True(Pcd != nullptr, "no EFI_PCD_PROTOCOL") &&
        Run.True(Pcd->GetBool(&gPlatformPcdTokenSpaceGuid, 0x40000003),
                 "PcdPolicyChangeApplied is not set");
  }
  if (Effective != nullptr) {
    Env.BootServices->FreePool(Effective);
  }
}

// The store refuses bad arguments before any message and reads the requested value.
void StoreAccess(TEST_ENV &Env, CheckRun &Run) {
  auto *Store = Locate<GLENVAULT_POLICY_STORE_PROTOCOL>(Env, gGlenvaultPolicyStoreProtocolGuid);
  auto *Seen = Locate<FW_TEST_POLICY_PROTOCOL>(Env, gFwTestPolicyProtocolGuid);
  if (!Run.True(Store != nullptr, "no GLENVAULT_POLICY_STORE_PROTOCOL") ||
      !Run.True(Seen != nullptr, "no test policy protocol")) {
    return;
  }
  UINT8 Reserved[16] = {4};
  UINT8 Value = 0x5A;
  const UINTN Messages = Seen->SmmMessages;
  if (Run.Status("Access(Type 8)", Store->Access(&Value, 8, Reserved), EFI_INVALID_PARAMETER) &&
      Run.Status("Access(Type 0xFFFFFFFF)", Store->Access(&Value, 0xFFFFFFFF, Reserved),
                 EFI_INVALID_PARAMETER) &&
      Run.Status("Access(NULL, 5)", Store->Access(nullptr, 5, Reserved), EFI_INVALID_PARAMETER) &&
      Run.Equal("SMM messages for refused calls", Seen->SmmMessages, Messages) &&
      Run.Equal("value after refused calls", Value, 0x5A) &&
      Run.Status("Access(read ManualRecovery)", Store->Access(&Value, 4, Reserved), EFI_SUCCESS)) {
    Run.Equal("requested ManualRecovery", Value, 1) &&
        Run.Equal("SMM messages", Seen->SmmMessages, Messages + 1);
  }
}

// A new request (aggressive mode on) is compared at the trigger, shown with its two lines, and
// "Yes" records it; the post-confirm action is told with 0.
void ConfirmAtTrigger(TEST_ENV &Env, CheckRun &Run) {
  auto *Store = Locate<GLENVAULT_POLICY_STORE_PROTOCOL>(Env, gGlenvaultPolicyStoreProtocolGuid);
  auto *Seen = Locate<FW_TEST_POLICY_PROTOCOL>(Env, gFwTestPolicyProtocolGuid);
  if (!Run.True(Store != nullptr && Seen != nullptr, "store or test policy protocol missing")) {
    return;
  }
  UINT8 Reserved[16] = {4};
  UINT8 On = 1;
  const UINTN Prompts = Seen->ChoicePrompts;
  const UINTN PostConfirms = Seen->PostConfirmCalls;
  Seen->NextChoice = 0; // "Yes"
  EFI_HANDLE Trigger = nullptr;
  UINT8 Record[8] = {};
  UINTN Size = sizeof(Record);
  UINT32 Attributes = 0;
  if (Run.Status("Access(write AggressiveMode)", Store->Access(&On, 1, Reserved), EFI_SUCCESS) &&
      Run.Status("InstallProtocolInterface(trigger)",
                 Env.BootServices->InstallProtocolInterface(
                     &Trigger, &gPolicyPromptTriggerProtocolGuid, EFI_NATIVE_INTERFACE, nullptr),
                 EFI_SUCCESS) &&
      Run.Equal("prompts at the trigger", Seen->ChoicePrompts, Prompts + 1) &&
      Run.Equal("lines", Seen->LastLineCount, 2) &&
      Run.True(SameText(Seen->LastLines[0], u"Glenvault aggressive mode policy changed"),
               "line 1 is not the aggressive mode line") &&
      Run.True(SameText(Seen->LastLines[1], u"Confirm to update above Glenvault policy change(s)"),
               "line 2 is not the question") &&
      Run.Status("GetVariable(QX_GlenvaultPolicyChange)",
                 ReadRecord(Env, Record, &Size, &Attributes), EFI_SUCCESS) &&
      Run.Equal("record size", Size, 4) &&
      Run.Equal("record attributes", Attributes, kVariableAttributes)) {
    const UINT8 Want[4] = {0, 1, 0, 0};
    Run.True(SameBytes(Record, Want, 4), "record is not 00 01 00 00") &&
        Run.Equal("post-confirm calls", Seen->PostConfirmCalls, PostConfirms + 1) &&
        Run.Equal("post-confirm argument", Seen->PostConfirmArgument, 0);
  }
  if (Trigger != nullptr) {
    Env.BootServices->UninstallProtocolInterface(Trigger, &gPolicyPromptTriggerProtocolGuid,
                                                 nullptr);
  }
  Env.RuntimeServices->SetVariable(const_cast<CHAR16 *>(u"QX_GlenvaultPolicyChange"),
                                   &gPlatformSetupVariableGuid, 0, 0, nullptr);
}

// RecoveryPolicySetupDxe registered its handler for question 8227 in the question registry.
void RecoveryHandlerRegistered(TEST_ENV &Env, CheckRun &Run) {
  auto *Registry =
      Locate<SETUP_CALLBACK_REGISTRY_PROTOCOL>(Env, gSetupCallbackRegistryProtocolGuid);
  SETUP_CALLBACK_HANDLER Handler = nullptr;
  if (Run.True(Registry != nullptr, "no question registry") &&
      Run.Status("GetNextHandler(8227)", Registry->GetNextHandler(8227, &Handler), EFI_SUCCESS)) {
    Run.True(Handler != nullptr, "no handler for question 8227");
  }
}

const CHECK kPolicyCheckList[] = {
    {"applied-at-entry", AppliedAtEntry},
    {"store-access", StoreAccess},
    {"confirm-at-trigger", ConfirmAtTrigger},
    {"recovery-handler", RecoveryHandlerRegistered},
};

} // namespace

const CHECK_TABLE gPolicyChecks = {"policy", kPolicyCheckList, ARRAY_SIZE(kPolicyCheckList)};
