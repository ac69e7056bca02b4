// The settings guard's dialogs: the authorization of a disable request, the error notice after
// protection was turned off, and the two recovery dialogs.  The string package is registered
// right before each dialog and removed right after it.
#include "SettingsGuardDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/PlatformGuids.h>
#include <Platform/PlatformPcd.h>
#include <Platform/Protocol/AdminCredentialState.h>
#include <Platform/Protocol/NoticeDialog.h>
#include <Platform/Protocol/RecoveryPrepare.h>
#include <SupportLib/SupportLib.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

#include "SettingsGuardDxeStrDefs.h"

// Runs the user-facing side of settings protection. One path decides whether a disable request is
// authorized, trying the silent grounds before it asks for a number; the others are event
// callbacks that show a notice or a recovery choice and act on the button. They share one frame:
// register the strings, enter the dialog scope, show, leave the scope, remove the strings. The
// strings must be registered first because titles and lines are looked up by id. Choices reach the
// rest of the boot through PCDs, a variable or a reset.
extern UINT8 SettingsGuardDxeStrings[];

namespace {

// Button values of the recovery dialogs: each button's index.
enum : UINTN { kEnterSetup = 0, kShutDown = 1, kAttemptRecovery = 2 };
enum : UINTN { kNoticeEnterSetup = 0, kNoticeOk = 1 };

EFI_HII_HANDLE AddStrings(VOID) {
  return HiiAddPackages(&kSettingsGuardModuleGuid, NULL, SettingsGuardDxeStrings, NULL);
}

VOID RemoveStrings(EFI_HII_HANDLE Handle) {
  // Accepts the NULL handle of a failed registration, so callers can pass on what AddStrings
  // returned without a check.
  if (Handle != NULL && gHiiDatabase != NULL) {
    (VOID) gHiiDatabase->RemovePackageList(gHiiDatabase, Handle);
  }
}

BOOLEAN EnterSetupRequested(VOID) {
  return GetPcdBool(&gPlatformPcdTokenSpaceGuid, PcdEnterSetupRequest);
}

// Administrator credentials provisioned: authorizes without asking.
BOOLEAN AdminCredentialsProvisioned(VOID) {
  VOID *Interface = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gAdminCredentialStateProtocolGuid, NULL, &Interface)) ||
      Interface == NULL) {
    return FALSE;
  }
  ADMIN_CREDENTIAL_STATE_PROTOCOL *State =
      static_cast<ADMIN_CREDENTIAL_STATE_PROTOCOL *>(Interface);
  // A missing member counts as not provisioned, which sends the request on to the number dialog.
  return State->IsProvisioned != NULL && State->IsProvisioned() ? TRUE : FALSE;
}

// The user typed the number the notice dialog showed.
BOOLEAN AuthorizationNumberEntered(VOID) {
  VOID *Interface = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gNoticeDialogProtocolGuid, NULL, &Interface)) ||
      Interface == NULL) {
    return FALSE;
  }
  NOTICE_DIALOG_PROTOCOL *Notice = static_cast<NOTICE_DIALOG_PROTOCOL *>(Interface);

  CHAR16 *Title = GetModuleString(STRING_TOKEN(STR_PROTECTION_TITLE));
  CHAR16 *Footer = GetModuleString(STRING_TOKEN(STR_DISABLE_FOOTER));
  // Zeroed, so Lines[0] is NULL rather than garbage when no string gets appended, and the cleanup
  // below can look at it.
  CHAR16 **Lines = static_cast<CHAR16 **>(AllocateZeroPool(2 * sizeof(CHAR16 *)));
  UINTN LineCount = 0;
  if (Lines != NULL) {
    (VOID) AppendStringEntry(Lines, &LineCount, STRING_TOKEN(STR_DISABLE_LINE), 1);
  }

  EnterDialogScope();
  EFI_STATUS Status = Notice->ShowNotice(Title, Lines, 1, Footer, 4, 1, 0, 0, 0, 1);
  LeaveDialogScope();

  if (Lines != NULL) {
    FreeAndClear(reinterpret_cast<VOID **>(&Lines[0]));
  }
  FreeAndClear(reinterpret_cast<VOID **>(&Lines));
  FreeAndClear(reinterpret_cast<VOID **>(&Title));
  FreeAndClear(reinterpret_cast<VOID **>(&Footer));
  // Only EFI_SUCCESS authorizes; warnings and errors alike count as a refusal.
  return Status == EFI_SUCCESS ? TRUE : FALSE;
}

// "Attempt Recovery": prepare the platform, note the choice and reset; the restore follows at
// the next boot.  Any failure leaves the boot going on.
VOID AttemptRecovery(VOID) {
  VOID *Interface = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gRecoveryPrepareProtocolGuid, NULL, &Interface)) ||
      Interface == NULL) {
    return;
  }
  RECOVERY_PREPARE_PROTOCOL *Prepare = static_cast<RECOVERY_PREPARE_PROTOCOL *>(Interface);
  // Preparation comes before the flag: if it fails, nothing is stored and no reset happens, so the
  // next boot finds no request for a restore that was not prepared.
  if (Prepare->PrepareRecovery == NULL || Prepare->PrepareRecovery() != EFI_SUCCESS) {
    return;
  }
  UINT8 Flag = 1;
  // The flag is non-volatile so that it survives the cold reset. The reset depends on the write
  // succeeding, because otherwise the user's choice would be lost with it.
  if (gRT->SetVariable(const_cast<CHAR16 *>(MANUAL_RECOVERY_FLAG_NAME), &gPlatformSetupVariableGuid,
                       MANUAL_RECOVERY_FLAG_ATTRIBUTES, sizeof Flag, &Flag) == EFI_SUCCESS) {
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, NULL);
  }
}

} // namespace

BOOLEAN ConfirmDisableRequest(VOID) {
  // A management operation in progress authorizes without any dialog.
  UINT8 InProgress = 0;
  // A failed read is treated like a zero value: the request then needs one of the other two
  // grounds.
  if (ReadSmcInProgress(&InProgress) == EFI_SUCCESS && InProgress != 0) {
    return TRUE;
  }

  EFI_HII_HANDLE Strings = AddStrings();
  // The order matters: provisioned credentials end the evaluation, so the number dialog appears
  // only when they are absent.
  BOOLEAN Authorized = AdminCredentialsProvisioned() || AuthorizationNumberEntered();
  RemoveStrings(Strings);
  return Authorized;
}

VOID EFIAPI ShowProtectionErrorNotice(EFI_EVENT Event, VOID *Context) {
  // Armed until the end of the boot: shown at every installation of the prompt trigger.
  (VOID) Event;
  (VOID) Context;
  EFI_HII_HANDLE Strings = AddStrings();
  EnterDialogScope();
  (VOID) ShowMessageDialog(STRING_TOKEN(STR_PROTECTION_TITLE), FALSE, 0, STRING_TOKEN(STR_ERROR_OK),
                           3, STRING_TOKEN(STR_ERROR_LINE1), STRING_TOKEN(STR_ERROR_LINE2),
                           STRING_TOKEN(STR_ERROR_LINE3));
  LeaveDialogScope();
  RemoveStrings(Strings);
  // Set even if the dialog could not be shown, since its status is dropped.
  SetPcdBool(&gPlatformPcdTokenSpaceGuid, PcdSettingsGuardStateChanged, TRUE);
}

VOID EFIAPI ShowManualRecoveryPrompt(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  // Makes the prompt one-shot: a later installation of the trigger no longer calls it. Closing
  // comes before the setup check, so a prompt skipped for setup does not return in this boot
  // either.
  gBS->CloseEvent(Event);
  if (EnterSetupRequested()) {
    return;
  }
  EFI_HII_HANDLE Strings = AddStrings();
  EnterDialogScope();
  // Matches no button, so a selection that was never filled in reaches the default case and does
  // nothing.
  UINTN Selection = MAX_UINTN;
  // 8 and 3 count the strings that follow the fixed arguments: eight body lines, then three
  // buttons. The button order must match the enum, as Selection is the button's index; adding a
  // line means raising the count as well.
  EFI_STATUS Status =
      ShowChoiceDialog(STRING_TOKEN(STR_RECOVERY_TITLE), 8, 3, 1, &Selection, FALSE, 0,
                       STRING_TOKEN(STR_MANUAL_LINE1), STRING_TOKEN(STR_MANUAL_LINE2),
                       STRING_TOKEN(STR_MANUAL_LINE3), STRING_TOKEN(STR_MANUAL_LINE4),
                       STRING_TOKEN(STR_MANUAL_LINE5), STRING_TOKEN(STR_MANUAL_LINE6),
                       STRING_TOKEN(STR_MANUAL_LINE7), STRING_TOKEN(STR_RECOVERY_LAST_LINE),
                       STRING_TOKEN(STR_ENTER_SETUP), STRING_TOKEN(STR_SHUT_DOWN),
                       STRING_TOKEN(STR_ATTEMPT_RECOVERY));
  // If the dialog fails, no action is taken; the frame is closed and the boot goes on.
  if (Status == EFI_SUCCESS) {
    switch (Selection) {
    case kEnterSetup:
      // The settings stay changed; the check comes back at the next boot.
      SetPcdBool(&gPlatformPcdTokenSpaceGuid, PcdEnterSetupRequest, TRUE);
      break;
    case kShutDown:
      // ResetSystem does not return, so the cleanup below is not reached on this path.
      gRT->ResetSystem(EfiResetShutdown, EFI_SUCCESS, 0, NULL);
      break;
    case kAttemptRecovery:
      // Comes back only when preparation or the flag write failed; the cleanup below then runs and
      // the boot continues.
      AttemptRecovery();
      break;
    default:
      break;
    }
  }
  LeaveDialogScope();
  RemoveStrings(Strings);
}

VOID EFIAPI ShowAutomaticRecoveryNotice(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  // One-shot like the manual prompt, and also closed before the setup check.
  gBS->CloseEvent(Event);
  if (EnterSetupRequested()) {
    return;
  }
  EFI_HII_HANDLE Strings = AddStrings();
  EnterDialogScope();
  UINTN Selection = MAX_UINTN;
  // Seven strings follow: five lines and two buttons, in the order of the kNotice values.
  EFI_STATUS Status = ShowChoiceDialog(
      STRING_TOKEN(STR_RECOVERY_TITLE), 5, 2, 0, &Selection, FALSE, 0, STRING_TOKEN(STR_AUTO_LINE1),
      STRING_TOKEN(STR_AUTO_LINE2), STRING_TOKEN(STR_AUTO_LINE3), STRING_TOKEN(STR_AUTO_LINE4),
      STRING_TOKEN(STR_RECOVERY_LAST_LINE), STRING_TOKEN(STR_ENTER_SETUP),
      STRING_TOKEN(STR_AUTO_OK));
  if (Status == EFI_SUCCESS) {
    if (Selection == kNoticeEnterSetup) {
      SetPcdBool(&gPlatformPcdTokenSpaceGuid, PcdEnterSetupRequest, TRUE);
    } else if (Selection == kNoticeOk) {
      // OK resets at once without writing the manual-recovery flag, which belongs to the manual
      // prompt alone.
      gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, NULL);
    }
  }
  // Undone in reverse order: the scope is left while the strings are still registered.
  LeaveDialogScope();
  RemoveStrings(Strings);
}
