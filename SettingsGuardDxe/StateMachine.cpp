// The protection state machine and the integrity check: the handler the three store flags call
// for, the saved copy, the digest comparison, recovery and turning protection off.
#include "SettingsGuardDxe.h"

#include <Platform/PlatformGuids.h>
#include <Platform/PlatformPcd.h>
#include <Platform/Protocol/GlenvaultPolicyStore.h>
#include <Platform/Protocol/SettingsGuardTriggers.h>
#include <SmmChannel/SmmChannel.h>
#include <SupportLib/SupportLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/ReportStatusCodeLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

// Picks one handler from the store's three flags and runs it when its trigger protocol appears.
// Turning protection on takes several runs of RegisterProtectionHandler: Requested leads to
// Active, then to BaselineValid, and from then on OnCheckSettings compares the live settings with
// the saved digest. Settings that differ or cannot be read go to recovery, manual or automatic; a
// comparison that cannot be made ends in DisableProtection, which clears the flags. The flags live
// in the store, so each handler's result is seen when they are next read.
GLENVAULT_POLICY_STORE_PROTOCOL *mPolicyStore = NULL;

// The type of the policy store's Access that reads the requested manual-recovery policy.
constexpr UINT32 kManualRecoveryReadType = GlenvaultPolicyReadType(ManualRecovery);
static_assert(kManualRecoveryReadType == 4, "Type 4 reads the requested manual-recovery policy");

// A NULL Handler means there is nothing to register; Trigger is then NULL as well and must not be
// used.
struct PROTECTION_HANDLER {
  EFI_EVENT_NOTIFY Handler;
  EFI_GUID *Trigger;
};

// The decision table: one handler per combination of Requested, Active and BaselineValid, or
// none.
PROTECTION_HANDLER PickHandler(BOOLEAN Requested, BOOLEAN Active, BOOLEAN BaselineValid) {
  // With Requested and Active set, a clear BaselineValid gives OnFirstBaseline and a set one
  // OnCheckSettings. While Active is still clear BaselineValid is not looked at, so a leftover one
  // cannot skip activation.
  if (Requested) {
    if (!Active) {
      return {OnActivate, &gSettingsCheckTriggerProtocolGuid};
    }
    return {BaselineValid ? OnCheckSettings : OnFirstBaseline, &gSettingsCheckTriggerProtocolGuid};
  }
  if (Active) {
    return {OnDisableRequest, &gSettingsPromptTriggerProtocolGuid};
  }
  // Protection is already off here. The leftover flag is cleared so that a later activation saves
  // a new baseline instead of checking against the old copy.
  if (BaselineValid) {
    return {OnDeactivated, &gSettingsCheckTriggerProtocolGuid};
  }
  return {NULL, NULL};
}

VOID RegisterForTrigger(EFI_GUID *Trigger, EFI_EVENT_NOTIFY Handler) {
  (VOID) RegisterProtocolCallback(Trigger, TPL_CALLBACK, Handler, NULL, NULL);
}

VOID MarkStateChanged(VOID) {
  SetPcdBool(&gPlatformPcdTokenSpaceGuid, PcdSettingsGuardStateChanged, TRUE);
}

// SETTINGS_GUARD_SMM_REQUEST: nothing is read back and no status matters; the channel's buffers
// are scrubbed in every case.
VOID SendSmmRequest(VOID) {
  VOID *Buffer = NULL;
  if (!EFI_ERROR(SmmChannelAllocate(&Buffer, sizeof(SETTINGS_GUARD_SMM_BUFFER)))) {
    SETTINGS_GUARD_SMM_BUFFER *Message = static_cast<SETTINGS_GUARD_SMM_BUFFER *>(Buffer);
    CopyGuid(&Message->Header.HeaderGuid, &gSmmSettingsGuardGuid);
    // The message length counts the payload alone, while Size below covers header and payload
    // together.
    Message->Header.MessageLength = sizeof(SETTINGS_GUARD_SMM_REQUEST);
    Message->Payload.Value = 0;
    UINTN Size = sizeof(SETTINGS_GUARD_SMM_BUFFER);
    (VOID) SmmChannelSend(Buffer, &Size);
  }
  SmmChannelScrub();
}

// TRUE when the requested manual-recovery policy is set (and the feature is on).
BOOLEAN ManualRecoveryApplies(VOID) {
  if (!gSettingsGuardFeatureEnabled) {
    return FALSE;
  }
  // The pointer is looked up on first use and kept. A missing policy store or a failed read gives
  // FALSE, which sends OnCheckSettings to automatic recovery.
  if (mPolicyStore == NULL) {
    VOID *Interface = NULL;
    if (EFI_ERROR(gBS->LocateProtocol(&gGlenvaultPolicyStoreProtocolGuid, NULL, &Interface))) {
      return FALSE;
    }
    mPolicyStore = static_cast<GLENVAULT_POLICY_STORE_PROTOCOL *>(Interface);
  }
  UINT8 Value = 0;
  SETTINGS_GUARD_POLICY_RECORD Record;
  ZeroMem(&Record, sizeof Record);
  Record.Kind = 2;
  if (EFI_ERROR(mPolicyStore->Access(&Value, kManualRecoveryReadType, &Record))) {
    return FALSE;
  }
  return Value != 0 ? TRUE : FALSE;
}

VOID ReportMismatch(VOID) {
  SETTINGS_GUARD_MISMATCH_DATA Data;
  ZeroMem(&Data, sizeof Data);
  Data.Code = 0x2B80;
  Data.Kind = 4;
  // Without the feature query protocol, or with the feature off, the prepared data is dropped and
  // no status code goes out.
  if (gFeatureQueryProtocol == NULL || !gFeatureQueryProtocol->IsFeatureEnabled(2, 0, 0)) {
    return;
  }
  (VOID) ReportStatusCodeEx(SETTINGS_GUARD_MISMATCH_CODE_TYPE, SETTINGS_GUARD_MISMATCH_CODE_VALUE,
                            0, &kSettingsGuardModuleGuid, &gEfiStatusCodeSpecificDataGuid, &Data,
                            sizeof Data);
}

// The manual policy's part of the boot check, once the settings were found changed.
VOID RunManualRecovery(VOID) {
  // An absent flag variable registers the prompt, a value of 0 does nothing, and any other value
  // restores the saved copy. A variable longer than one byte fails the read with
  // EFI_BUFFER_TOO_SMALL and also does nothing.
  UINT8 Flag = 0;
  UINTN Size = sizeof Flag;
  EFI_STATUS Status = gRT->GetVariable(const_cast<CHAR16 *>(MANUAL_RECOVERY_FLAG_NAME),
                                       &gPlatformSetupVariableGuid, NULL, &Size, &Flag);
  if (Status == EFI_SUCCESS) {
    if (Flag == 0) {
      return;
    }
    Status = RecoverSettings();
    if (Status == EFI_SUCCESS) {
      // Writing zero bytes deletes the variable. It is done after the recovery, so a failed one
      // keeps the flag, and before the reset, so the next boot does not find the flag and recover
      // again.
      Status =
          gRT->SetVariable(const_cast<CHAR16 *>(MANUAL_RECOVERY_FLAG_NAME),
                           &gPlatformSetupVariableGuid, MANUAL_RECOVERY_FLAG_ATTRIBUTES, 0, NULL);
      if (Status == EFI_SUCCESS) {
        gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, NULL);
      }
    }
  }
  if (Status == EFI_NOT_FOUND) {
    RegisterForTrigger(&gSettingsPromptTriggerProtocolGuid, ShowManualRecoveryPrompt);
  }
}

} // namespace

VOID RegisterProtectionHandler(VOID) {
  SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
  if (Store == NULL) {
    return;
  }
  BOOLEAN Requested = FALSE;
  BOOLEAN Active = FALSE;
  BOOLEAN BaselineValid = FALSE;
  // One unreadable flag stops everything: the FALSE defaults would otherwise pick a handler for a
  // state the store is not in.
  if (EFI_ERROR(Store->GetRequested(&Requested)) || EFI_ERROR(Store->GetActive(&Active)) ||
      EFI_ERROR(Store->GetBaselineValid(&BaselineValid))) {
    return;
  }
  PROTECTION_HANDLER Pick = PickHandler(Requested, Active, BaselineValid);
  if (Pick.Handler != NULL) {
    RegisterForTrigger(Pick.Trigger, Pick.Handler);
  }
}

VOID EFIAPI OnActivate(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  // Closing the event makes this a one-time handler; a protocol notification would otherwise fire
  // again at each later installation of the trigger. The other handlers do the same.
  gBS->CloseEvent(Event);
  SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
  // Only Active changes here. The baseline is saved by OnFirstBaseline, picked when the flags are
  // next read.
  if (Store != NULL && Store->SetActive() == EFI_SUCCESS) {
    MarkStateChanged();
  }
}

VOID EFIAPI OnDisableRequest(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  gBS->CloseEvent(Event);
  SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
  if (Store == NULL) {
    return;
  }
  // Not authorized: setting Requested again withdraws the request and protection stays on.
  EFI_STATUS Status = ConfirmDisableRequest() ? Store->ClearActive() : Store->SetRequested();
  // ClearActive leaves BaselineValid alone; if it is set, OnDeactivated is picked next and clears
  // it. The state-changed PCD is set for either answer, but only once the store has accepted it.
  if (Status == EFI_SUCCESS) {
    MarkStateChanged();
  }
}

VOID EFIAPI OnDeactivated(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  gBS->CloseEvent(Event);
  SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
  if (Store != NULL) {
    (VOID) Store->ClearBaselineValid();
  }
}

VOID EFIAPI OnFirstBaseline(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  gBS->CloseEvent(Event);
  // While the hold PCD is set no flag changes, so the same handler is picked again next time.
  if (GetPcdBool(&gSettingsGuardPcdTokenSpaceGuid, PcdSettingsBaselineHold)) {
    return;
  }
  CRITICAL_SETTINGS_PROTOCOL *Settings = LocateCriticalSettings();
  if (Settings == NULL) {
    return;
  }
  VOID *Buffer = NULL;
  UINT32 Size = 0;
  // An empty result is not tested here: SaveBaseline cannot verify it and turns protection off.
  if (Settings->GetSettings(&Buffer, &Size) == EFI_SUCCESS) {
    SaveBaseline(Buffer, Size);
  }
  FreeAndClear(&Buffer);
}

// BaselineValid is set only after the store's digest matches one computed from Data. A failed
// write or verification turns protection off, and callers get no status to tell them so.
VOID SaveBaseline(VOID *Data, UINT32 Size) {
  SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
  if (Store == NULL) {
    return;
  }
  UINT32 Written = Size;
  if (!EFI_ERROR(Store->WriteSavedCopy(Data, &Written))) {
    // The copy is verified with the size as it was before the write.
    BOOLEAN Match = FALSE;
    (VOID) VerifySettings(Data, Size, &Match);
    if (Match) {
      (VOID) Store->SetBaselineValid();
      return;
    }
  }
  (VOID) DisableProtection();
}

// The status tells whether the comparison could be made, *Match how it came out, so callers must
// test both: a plain mismatch returns no error. Invalid arguments leave *Match untouched, so
// callers set it beforehand.
EFI_STATUS VerifySettings(VOID *Data, UINT32 Size, BOOLEAN *Match) {
  if (Data == NULL || Size == 0 || Match == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  *Match = FALSE;
  SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
  if (Store == NULL) {
    return EFI_NOT_FOUND;
  }
  VOID *Saved = NULL;
  VOID *Computed = NULL;
  // From here each step runs only if the one before succeeded, and every path reaches the two
  // frees at the end.
  EFI_STATUS Status = AllocateIntoEmpty(&Saved, SETTINGS_GUARD_DIGEST_SIZE);
  if (!EFI_ERROR(Status)) {
    Status = AllocateIntoEmpty(&Computed, SETTINGS_GUARD_DIGEST_SIZE);
  }

  // The sizes go in as the buffers' capacity and are checked again afterwards. A saved digest of
  // 20 bytes against a computed one of 32 is a mismatch without any bytes being compared.
  UINT32 SavedSize = SETTINGS_GUARD_DIGEST_SIZE;
  UINTN ComputedSize = SETTINGS_GUARD_DIGEST_SIZE;
  if (!EFI_ERROR(Status)) {
    Status = Store->ReadSavedDigest(Saved, &SavedSize);
  }
  if (!EFI_ERROR(Status)) {
    Status = gSettingsGuardUtility == NULL || gSettingsGuardUtility->ComputeDigest == NULL
                 ? EFI_NOT_FOUND
                 : gSettingsGuardUtility->ComputeDigest(PLATFORM_DIGEST_ALGORITHM, Data, Size,
                                                        Computed, &ComputedSize);
  }
  if (!EFI_ERROR(Status)) {
    if (ComputedSize == 0) {
      // An empty digest proves nothing about the settings.
      Status = EFI_SECURITY_VIOLATION;
    } else if (ComputedSize > SETTINGS_GUARD_DIGEST_SIZE ||
               SavedSize > SETTINGS_GUARD_DIGEST_SIZE) {
      // A size beyond the 32-byte buffers cannot be compared without reading past them.
      Status = EFI_BAD_BUFFER_SIZE;
    } else if (ComputedSize == SavedSize && ConstantTimeEqual(Saved, Computed, ComputedSize)) {
      *Match = TRUE;
    } else {
      // A mismatch is reported unless the user already chose a manual recovery.
      UINTN ProbeSize = 0;
      // A probe with size 0 and no buffer asks only whether the variable exists:
      // EFI_BUFFER_TOO_SMALL means it does, whatever its value.
      if (gRT->GetVariable(const_cast<CHAR16 *>(MANUAL_RECOVERY_FLAG_NAME),
                           &gPlatformSetupVariableGuid, NULL, &ProbeSize,
                           NULL) != EFI_BUFFER_TOO_SMALL) {
        ReportMismatch();
      }
    }
  }
  FreeAndClear(&Saved);
  FreeAndClear(&Computed);
  return Status;
}

// Nothing reaches SetSettings before its digest has matched. A failure up to that point turns
// protection off; a failure of SetSettings itself is only returned and leaves the flags as they
// are.
EFI_STATUS RecoverSettings(VOID) {
  SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
  CRITICAL_SETTINGS_PROTOCOL *Settings = LocateCriticalSettings();
  EFI_STATUS Status = Store == NULL || Settings == NULL ? EFI_NOT_FOUND : EFI_SUCCESS;
  VOID *Buffer = NULL;
  if (!EFI_ERROR(Status)) {
    Status = AllocateIntoEmpty(&Buffer, SETTINGS_GUARD_RECOVERY_BUFFER_SIZE);
  }
  UINT32 Size = SETTINGS_GUARD_RECOVERY_BUFFER_SIZE;
  if (!EFI_ERROR(Status)) {
    Status = Store->ReadSavedCopy(Buffer, &Size);
  }
  if (!EFI_ERROR(Status) && Size > SETTINGS_GUARD_RECOVERY_BUFFER_SIZE) {
    // A copy larger than the buffer was not read whole; nothing past the buffer is used.
    Status = EFI_BUFFER_TOO_SMALL;
  }
  BOOLEAN Match = FALSE;
  if (!EFI_ERROR(Status)) {
    Status = VerifySettings(Buffer, Size, &Match);
  }
  if (!EFI_ERROR(Status) && Match) {
    Status = Settings->SetSettings(Buffer, Size);
  } else {
    if (!EFI_ERROR(Status)) {
      // A completed check with a mismatch carries no error, so one is set here; otherwise callers
      // would take the settings for restored.
      Status = EFI_SECURITY_VIOLATION;
    }
    (VOID) DisableProtection();
  }
  FreeAndClear(&Buffer);
  return Status;
}

// The clears ignore their statuses so that one failure does not stop the others. With all three
// flags clear PickHandler returns no handler. The returned status is that of registering the
// notice.
EFI_STATUS DisableProtection(VOID) {
  SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
  if (Store == NULL) {
    return EFI_NOT_FOUND;
  }
  (VOID) Store->ClearRequested();
  (VOID) Store->ClearActive();
  (VOID) Store->ClearBaselineValid();
  return RegisterProtocolCallback(&gSettingsPromptTriggerProtocolGuid, TPL_CALLBACK,
                                  ShowProtectionErrorNotice, NULL, NULL);
}

VOID EFIAPI OnCheckSettings(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  gBS->CloseEvent(Event);
  // Match starts as TRUE because the rebaseline path makes no comparison. The two statuses stay
  // apart because unreadable settings lead to recovery, while a failed comparison turns protection
  // off.
  BOOLEAN Match = TRUE;
  EFI_STATUS CheckStatus = EFI_SUCCESS;
  EFI_STATUS GetStatus = EFI_SUCCESS;

  VOID *Buffer = NULL;
  UINT32 Size = 0;
  CRITICAL_SETTINGS_PROTOCOL *Settings = LocateCriticalSettings();
  GetStatus = Settings == NULL ? EFI_NOT_FOUND : Settings->GetSettings(&Buffer, &Size);
  if (GetStatus == EFI_SUCCESS && (Buffer == NULL || Size == 0)) {
    // Settings that read back empty cannot be checked: they count as unreadable.
    GetStatus = EFI_BAD_BUFFER_SIZE;
  }

  if (GetStatus == EFI_SUCCESS) {
    if (GetPcdBool(&gSettingsGuardPcdTokenSpaceGuid, PcdSettingsRebaseline)) {
      SETTINGS_GUARD_STORE_PROTOCOL *Store = LocateSettingsStore();
      // The flag is cleared before the copy is rewritten, so a save cut short leads to
      // OnFirstBaseline next time, not to a check against a partial copy.
      GetStatus = Store == NULL ? EFI_NOT_FOUND : Store->ClearBaselineValid();
      if (GetStatus == EFI_SUCCESS) {
        SaveBaseline(Buffer, Size);
      }
    } else {
      CheckStatus = VerifySettings(Buffer, Size, &Match);
    }
  }
  FreeAndClear(&Buffer);

  // If GetSettings fails, Match is still TRUE, but GetStatus blocks this return and recovery
  // follows.
  if (Match && GetStatus == EFI_SUCCESS) {
    return;
  }
  if (EFI_ERROR(CheckStatus)) {
    (VOID) DisableProtection();
    return;
  }

  // The settings differ from the saved copy, or could not be read.
  SendSmmRequest();
  if (ManualRecoveryApplies()) {
    RunManualRecovery();
    return;
  }
  // This path does not reset the system. If the saved copy fails verification, DisableProtection
  // registers its own error notice instead.
  if (RecoverSettings() == EFI_SUCCESS) {
    RegisterForTrigger(&gSettingsPromptTriggerProtocolGuid, ShowAutomaticRecoveryNotice);
  }
}
