// The display step: the error notice after a failed apply, or the comparison of requested and
// effective policies and the user's confirmation of the changes found.
#include "PolicyChangeDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/PolicyConfirmBypass.h>
#include <Platform/Protocol/PostConfirmAction.h>
#include <Platform/Protocol/UserPrompt.h>
#include <SupportLib/SupportLib.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

// The selection the prompt writes; preset so that a prompt that writes nothing chooses nothing.
constexpr UINTN kNoSelection = MAX_UINTN;
constexpr UINTN kYes = 0;
constexpr UINTN kNo = 1;

BOOLEAN ConfirmationBypassed(VOID) {
  POLICY_CONFIRM_BYPASS_PROTOCOL *Bypass = NULL;
  if (!EFI_ERROR(gBS->LocateProtocol(&gPolicyConfirmBypassProtocolGuid, NULL,
                                     reinterpret_cast<VOID **>(&Bypass))) &&
      Bypass != NULL && Bypass->QueryBypass != NULL) {
    BOOLEAN Skip = FALSE;
    if (Bypass->QueryBypass(&Skip) == EFI_SUCCESS && Skip) {
      return TRUE;
    }
  }
  return PolicyAdminProvisioned();
}

EFI_STATUS WriteRecord(const POLICY_CHANGE_RECORD *Record) {
  return gRT->SetVariable(const_cast<CHAR16 *>(POLICY_CHANGE_VARIABLE_NAME),
                          &gPlatformSetupVariableGuid, POLICY_CHANGE_ATTRIBUTES, sizeof(*Record),
                          const_cast<POLICY_CHANGE_RECORD *>(Record));
}

VOID FreeList(CHAR16 **List, UINTN Count) {
  if (List == NULL) {
    return;
  }
  for (UINTN Index = 0; Index < Count; ++Index) {
    FreeAndClear(reinterpret_cast<VOID **>(&List[Index]));
  }
  FreePool(List);
}

// Asks about the changed policies (lines of the changed ones, then the question; "Yes" and "No")
// and acts on the answer.
VOID Confirm(USER_PROMPT_PROTOCOL *Prompt, const POLICY_CHANGE_RECORD *Record,
             const UINT8 *Effective, UINTN Changes) {
  const UINT8 *Changed = reinterpret_cast<const UINT8 *>(Record);
  const UINTN LineCapacity = Changes + 1;
  CHAR16 **Lines = static_cast<CHAR16 **>(AllocateZeroPool(LineCapacity * sizeof(CHAR16 *)));
  CHAR16 **Buttons = static_cast<CHAR16 **>(AllocateZeroPool(2 * sizeof(CHAR16 *)));
  UINTN LineCount = 0;
  UINTN ButtonCount = 0;
  CHAR16 *Title = NULL;
  if (Lines != NULL && Buttons != NULL) {
    for (UINTN Index = 0; Index < POLICY_CHANGE_RECORD_SIZE; ++Index) {
      if (Changed[Index] != 0) {
        (VOID) AppendStringEntry(Lines, &LineCount, kPolicyRecordOrder[Index].LineId, LineCapacity);
      }
    }
    (VOID) AppendStringEntry(Lines, &LineCount, STR_POLICY_CONFIRM, LineCapacity);
    (VOID) AppendStringEntry(Buttons, &ButtonCount, STR_POLICY_YES, 2);
    (VOID) AppendStringEntry(Buttons, &ButtonCount, STR_POLICY_NO, 2);
    Title = HiiGetString(gPolicyChangeHiiHandle, STR_POLICY_UPDATE_TITLE, NULL);
  }

  // Every entry must be there: the prompt is never handed a missing text.  Without one the
  // request stays and is compared again at the next boot.
  if (LineCount == LineCapacity && ButtonCount == 2) {
    UINTN Selection = kNoSelection;
    EnterDialogScope();
    EFI_STATUS Status =
        Prompt->PromptChoice(Title, static_cast<UINT8>(LineCount), Lines,
                             static_cast<UINT8>(ButtonCount), Buttons, 0, &Selection);
    LeaveDialogScope();
    if (Status == EFI_SUCCESS && Selection == kYes) {
      (VOID) WriteRecord(Record);
      POST_CONFIRM_ACTION_PROTOCOL *Action = NULL;
      if (!EFI_ERROR(gBS->LocateProtocol(&gPostConfirmActionProtocolGuid, NULL,
                                         reinterpret_cast<VOID **>(&Action))) &&
          Action != NULL && Action->Run != NULL) {
        (VOID) Action->Run(0);
      }
    } else if (Status == EFI_SUCCESS && Selection == kNo) {
      // Rejected: the effective values become the requested ones again.
      for (UINTN Index = 0; Index < POLICY_CHANGE_RECORD_SIZE; ++Index) {
        if (Changed[Index] != 0) {
          UINT8 Value = Effective[Index];
          (VOID) PolicyStoreAccess(
              &Value, GlenvaultPolicyWriteType(kPolicyRecordOrder[Index].Policy), NULL);
        }
      }
    }
  }

  FreeAndClear(reinterpret_cast<VOID **>(&Title));
  FreeList(Lines, LineCount);
  FreeList(Buttons, ButtonCount);
}

VOID CompareAndConfirm(USER_PROMPT_PROTOCOL *Prompt) {
  POLICY_CHANGE_RECORD *Record =
      static_cast<POLICY_CHANGE_RECORD *>(AllocateZeroPool(sizeof(POLICY_CHANGE_RECORD)));
  if (Record == NULL) {
    return;
  }
  UINT8 *Changed = reinterpret_cast<UINT8 *>(Record);
  UINT8 Effective[POLICY_CHANGE_RECORD_SIZE] = {};
  UINTN Changes = 0;
  for (UINTN Index = 0; Index < POLICY_CHANGE_RECORD_SIZE; ++Index) {
    GLENVAULT_POLICY Policy = kPolicyRecordOrder[Index].Policy;
    UINT8 Requested = 0;
    if (EFI_ERROR(PolicyStoreAccess(&Requested, GlenvaultPolicyReadType(Policy), NULL))) {
      continue;
    }
    UINT8 *Current = NULL;
    if (!EFI_ERROR(GetEffectivePolicy(Policy, &Current)) && *Current != Requested) {
      Changed[Index] = 1;
      Effective[Index] = *Current;
      ++Changes;
    }
    FreeAndClear(reinterpret_cast<VOID **>(&Current));
  }

  if (Changes != 0 && ConfirmationBypassed()) {
    // Confirmed without asking; the reset makes the next boot apply it.  A record that cannot be
    // written would only bring the same reset again at every boot, so then nothing is reset and
    // the comparison repeats at the next boot.
    POLICY_CHANGE_RECORD Local = *Record;
    FreePool(Record);
    if (!EFI_ERROR(WriteRecord(&Local))) {
      gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, NULL);
    }
    return;
  }
  if (Changes != 0) {
    Confirm(Prompt, Record, Effective, Changes);
  }
  FreePool(Record);
}

} // namespace

VOID EFIAPI PolicyDisplayStep(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  USER_PROMPT_PROTOCOL *Prompt = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gUserPromptProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Prompt))) ||
      Prompt == NULL || Prompt->PromptChoice == NULL) {
    return;
  }
  if (gPolicyApplyFailed) {
    EnterDialogScope();
    (VOID) ShowMessageDialog(STR_POLICY_UPDATE_TITLE, FALSE, 0, STR_POLICY_CONTINUE, 1,
                             STR_POLICY_UPDATE_ERROR);
    LeaveDialogScope();
    return;
  }
  CompareAndConfirm(Prompt);
}
