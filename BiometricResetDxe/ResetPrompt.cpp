// The prompt step: at front-end ready, clear the request, ask for F1/F2 (unless the reset needs
// no confirmation), keep the retry counter, send the reset command and restart.
#include "BiometricResetDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/PcdLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>
#include <Platform/PlatformGuids.h>
#include <Platform/PlatformPcd.h>
#include <Platform/Protocol/AdminCredentialState.h>
#include <Platform/Protocol/DialogScope.h>
#include <Platform/Protocol/FingerprintSensor.h>
#include <Platform/Protocol/NoticeDialog.h>
#include <SupportLib/SupportLib.h>

extern UINT8 BiometricResetDxeStrings[];

namespace {

constexpr CHAR16 kRequestVariable[] = u"BiometricResetDxe";
constexpr CHAR16 kRetryCounter[] = u"Fpr_7FB41527";
// The counter is this driver's own: non-volatile, boot services only.  An operating system can
// create only runtime-accessible variables, so one with other attributes was not written here.
constexpr UINT32 kRetryCounterAttributes =
    EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS;
constexpr UINT8 kRetryLimit = 3; // the counter is deleted instead of reaching it
constexpr UINT32 kSetupAttributes =
    EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;

constexpr UINTN kLineCapacity = 22;
constexpr UINT16 kPromptLines[] = {BiometricStringRegisterAgain, BiometricStringBlankLine,
                                   BiometricStringWarning,       BiometricStringLockedOut,
                                   BiometricStringBlankLine,     BiometricStringBlankLine,
                                   BiometricStringConfirm,       BiometricStringReject};
static_assert(ARRAY_SIZE(kPromptLines) == 8, "the prompt has eight lines");
constexpr UINTN kConfirmKey = 0; // index of F1 in the key array; F2 (index 1) rejects

// The string package, registered the first time the prompt step gets that far.
BOOLEAN gStringsTried;
EFI_HII_HANDLE gStringsHandle;

EFI_STATUS DeleteVariable(CONST CHAR16 *Name) {
  return gRT->SetVariable(const_cast<CHAR16 *>(Name), &gPlatformSetupVariableGuid, 0, 0, NULL);
}

// The retry counter, when one of this driver's exists.  A counter with other attributes is
// deleted and counts as absent.
BOOLEAN ReadRetryCounter(UINT8 *Value) {
  UINT32 Attributes = 0;
  UINTN Size = sizeof(*Value);
  if (EFI_ERROR(gRT->GetVariable(const_cast<CHAR16 *>(kRetryCounter), &gPlatformSetupVariableGuid,
                                 &Attributes, &Size, Value))) {
    return FALSE;
  }
  if (Attributes != kRetryCounterAttributes) {
    (VOID) DeleteVariable(kRetryCounter);
    return FALSE;
  }
  return TRUE;
}

BOOLEAN SensorInstalled(VOID) {
  VOID *Sensor = NULL;
  return !EFI_ERROR(gBS->LocateProtocol(&gFingerprintSensorProtocolGuid, NULL, &Sensor)) &&
         Sensor != NULL;
}

BOOLEAN ManagementOperationInProgress(VOID) {
  UINT8 InProgress = 0;
  return !EFI_ERROR(ReadSmcInProgress(&InProgress)) && InProgress != 0;
}

// Clears the request with the attributes the variable has.  Without attributes (no read ever
// succeeded) a write would delete the variable instead: nothing is written then.
VOID ClearRequest(VOID) {
  if (gRequestAttributes != kSetupAttributes) {
    (VOID) ResetRequested();
  }
  if (gRequestAttributes == 0) {
    return;
  }
  UINT8 Cleared = 0;
  (VOID) gRT->SetVariable(const_cast<CHAR16 *>(kRequestVariable), &gPlatformSetupVariableGuid,
                          gRequestAttributes, sizeof(Cleared), &Cleared);
}

// The F1/F2 prompt.  TRUE only when F1 was pressed.
BOOLEAN PromptForConfirmation(VOID) {
  NOTICE_DIALOG_PROTOCOL *Notice = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gNoticeDialogProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Notice))) ||
      Notice == NULL || Notice->PromptForKey == NULL) {
    return FALSE;
  }
  CHAR16 **Lines = static_cast<CHAR16 **>(AllocateZeroPool(kLineCapacity * sizeof(CHAR16 *)));
  if (Lines == NULL) {
    return FALSE;
  }
  UINTN LineCount = 0;
  for (UINT16 Id : kPromptLines) {
    (VOID) AppendStringEntry(Lines, &LineCount, Id, kLineCapacity); // a missing line is skipped
  }
  CHAR16 *Title =
      gStringsHandle != NULL ? HiiGetString(gStringsHandle, BiometricStringTitle, NULL) : NULL;
  EFI_INPUT_KEY Keys[2] = {{SCAN_F1, CHAR_NULL}, {SCAN_F2, CHAR_NULL}};
  UINTN KeyIndex = 1;

  DIALOG_SCOPE_PROTOCOL *Scope = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gDialogScopeProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Scope))) ||
      Scope == NULL || Scope->EnterScope == NULL || Scope->LeaveScope == NULL) {
    Scope = NULL;
  }
  if (Scope != NULL) {
    (VOID) Scope->EnterScope(&gModulePackageListGuid);
  }
  EFI_STATUS Status =
      Notice->PromptForKey(Title, Lines, LineCount, Keys, ARRAY_SIZE(Keys), 0, 0, &KeyIndex, TRUE);
  if (Scope != NULL) {
    (VOID) Scope->LeaveScope(&gModulePackageListGuid);
  }

  for (UINTN Index = 0; Index < LineCount; ++Index) {
    FreeAndClear(reinterpret_cast<VOID **>(&Lines[Index]));
  }
  FreePool(Lines);
  FreeAndClear(reinterpret_cast<VOID **>(&Title));
  return Status == EFI_SUCCESS && KeyIndex == kConfirmKey;
}

// Confirmed without a prompt for a provisioned administrator credential, a management operation
// in progress, or a confirmed reset being retried.
BOOLEAN ResetConfirmed(VOID) {
  ADMIN_CREDENTIAL_STATE_PROTOCOL *Credentials = NULL;
  if (!EFI_ERROR(gBS->LocateProtocol(&gAdminCredentialStateProtocolGuid, NULL,
                                     reinterpret_cast<VOID **>(&Credentials))) &&
      Credentials != NULL && Credentials->IsProvisioned != NULL && Credentials->IsProvisioned()) {
    return TRUE;
  }
  if (ManagementOperationInProgress()) {
    return TRUE;
  }
  UINT8 Counter = 0;
  if (ReadRetryCounter(&Counter)) {
    return TRUE;
  }
  return PromptForConfirmation();
}

// Counts the confirmed reset: created at 0, then 1, 2, and deleted instead of reaching 3.
VOID CountReset(VOID) {
  UINT8 Counter = 0;
  if (!ReadRetryCounter(&Counter)) {
    Counter = 0;
    (VOID) gRT->SetVariable(const_cast<CHAR16 *>(kRetryCounter), &gPlatformSetupVariableGuid,
                            kRetryCounterAttributes, sizeof(Counter), &Counter);
    return;
  }
  UINTN Next = static_cast<UINTN>(Counter) + 1;
  if (Next >= kRetryLimit) {
    (VOID) DeleteVariable(kRetryCounter);
    return;
  }
  Counter = static_cast<UINT8>(Next);
  (VOID) gRT->SetVariable(const_cast<CHAR16 *>(kRetryCounter), &gPlatformSetupVariableGuid,
                          kRetryCounterAttributes, sizeof(Counter), &Counter);
}

VOID SendSensorReset(VOID) {
  FINGERPRINT_SENSOR_PROTOCOL *Sensor = NULL;
  SENSOR_RESET_PREPARE_PROTOCOL *Prepare = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gFingerprintSensorProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Sensor))) ||
      Sensor == NULL || Sensor->SendReset == NULL ||
      EFI_ERROR(gBS->LocateProtocol(&gSensorResetPrepareProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Prepare))) ||
      Prepare == NULL || Prepare->PrepareReset == NULL) {
    return;
  }
  (VOID) Prepare->PrepareReset();
  UINT16 Command = 0;
  (VOID) Sensor->SendReset(&Command, 0, 0);
}

} // namespace

VOID EFIAPI RunResetPrompt(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;

  if (!ResetRequested()) {
    UINT8 Counter = 0;
    if (!ReadRetryCounter(&Counter)) {
      return;
    }
    if (!SensorInstalled()) {
      // The confirmed reset cannot be carried out any more: give it up.
      (VOID) DeleteVariable(kRetryCounter);
      (VOID) LibPcdSetExBoolS(&gPlatformPcdTokenSpaceGuid, PcdSensorResetAbandoned, TRUE);
      return;
    }
  }

  ClearRequest();
  if (!gStringsTried) {
    gStringsTried = TRUE;
    gStringsHandle = HiiAddPackages(&gModulePackageListGuid, NULL, BiometricResetDxeStrings, NULL);
  }
  if (!ResetConfirmed()) {
    return;
  }
  CountReset();
  SendSensorReset();
  if (ManagementOperationInProgress()) {
    return;
  }
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, NULL);
}
