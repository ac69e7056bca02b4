// The protection setting: "BiosDataLock" at boot, the check box's change when setup changes are
// applied, and the notice that the critical settings were saved.
#include "SettingsGuardSetupDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/BiosPassword.h>
#include <Platform/Protocol/SettingsGuardStore.h>
#include <Platform/Protocol/SetupApplyNotify.h>
#include <SupportLib/SupportLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/HiiLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

#include "SettingsGuardSetupDxeStrDefs.h"

extern UINT8 SettingsGuardSetupDxeStrings[];

namespace {

// The value written to "BiosDataLock" at this boot; the check box is compared with it.
UINT8 mBootValue = 0;
SETTINGS_GUARD_STORE_PROTOCOL *mStore = NULL;
BIOS_PASSWORD_PROTOCOL *mBiosPassword = NULL;

// The remote-administration credentials that stand in for an administrator password.
CONST CHAR16 kLocalUserCredential[] = u"DeduLocalUser1";
CONST CHAR16 kRemoteUserCredential[] = u"DeduRemoteUser";

} // namespace

VOID EFIAPI InitProtectionState(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  mBootValue = 0;
  VOID *Interface = NULL;
  if (!EFI_ERROR(gBS->LocateProtocol(&gSettingsGuardStoreProtocolGuid, NULL, &Interface))) {
    mStore = static_cast<SETTINGS_GUARD_STORE_PROTOCOL *>(Interface);
  }
  if (mStore != NULL) {
    BOOLEAN Flag = FALSE;
    mBootValue = mStore->GetBaselineValid(&Flag) == EFI_SUCCESS && Flag ? 1 : 0;
  }
  UINT8 Value = mBootValue;
  if (gRT->SetVariable(const_cast<CHAR16 *>(BIOS_DATA_LOCK_NAME), &gPlatformSetupVariableGuid,
                       BIOS_DATA_LOCK_ATTRIBUTES, sizeof Value, &Value) == EFI_SUCCESS) {
    (VOID) RegisterProtocolCallback(&gSetupApplyNotifyProtocolGuid, TPL_CALLBACK,
                                    ApplyProtectionChoice, NULL, NULL);
  }
}

BOOLEAN CredentialExists(CONST CHAR16 *Name) {
  if (Name == NULL) {
    return FALSE;
  }
  if (mBiosPassword == NULL) {
    VOID *Interface = NULL;
    if (EFI_ERROR(gBS->LocateProtocol(&gBiosPasswordProtocolGuid, NULL, &Interface)) ||
        Interface == NULL) {
      return FALSE;
    }
    mBiosPassword = static_cast<BIOS_PASSWORD_PROTOCOL *>(Interface);
  }
  BIOS_CREDENTIAL_RECORD Record;
  ZeroMem(&Record, sizeof Record);
  UINT32 Selector = 0;
  UINTN Size = sizeof Record;
  UINTN Count = 0;
  EFI_STATUS Status =
      mBiosPassword->FindCredential(const_cast<CHAR16 *>(Name), &Selector, &Size, &Record, &Count);
  // The record is the service's own; nothing of it stays on the stack.
  ZeroMem(&Record, sizeof Record);
  return Status == EFI_SUCCESS && Count == 1 ? TRUE : FALSE;
}

VOID EFIAPI ApplyProtectionChoice(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  UINT8 MiscFlags[SETUP_MISC_MEM_FLAGS_SIZE];
  ZeroMem(MiscFlags, sizeof MiscFlags);
  if (!HiiGetBrowserData(&gPlatformSetupVariableGuid, SETUP_MISC_MEM_FLAGS_NAME, sizeof MiscFlags,
                         MiscFlags)) {
    return;
  }
  // Without an administrator password both remote-administration credentials must exist.
  if (MiscFlags[SETUP_MISC_ADMIN_PASSWORD] != 1 &&
      (!CredentialExists(kLocalUserCredential) || !CredentialExists(kRemoteUserCredential))) {
    return;
  }
  UINT8 Choice = 0;
  if (!HiiGetBrowserData(&gPlatformSetupVariableGuid, BIOS_DATA_LOCK_NAME, sizeof Choice,
                         &Choice)) {
    return;
  }
  if (Choice == mBootValue) {
    return;
  }
  if (Choice == 1) {
    if (mStore != NULL) {
      (VOID) mStore->SetRequested();
    }
    // The notice comes even when the store is absent or refused the request.
    ShowSettingsSavedNotice();
  } else if (mStore != NULL) {
    (VOID) mStore->ClearRequested();
  }
}

VOID ShowSettingsSavedNotice(VOID) {
  EFI_TPL Saved = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(Saved);
  gBS->RestoreTPL(TPL_APPLICATION);

  EFI_HII_HANDLE Strings =
      HiiAddPackages(&kSettingsGuardSetupPackageListGuid, NULL, SettingsGuardSetupDxeStrings, NULL);
  (VOID) ShowMessageDialog(STRING_TOKEN(STR_PROTECTION_TITLE), FALSE, 0, STRING_TOKEN(STR_OK), 2,
                           STRING_TOKEN(STR_SETTINGS_SAVED), STRING_TOKEN(STR_EMPTY_LINE));
  if (Strings != NULL && gHiiDatabase != NULL) {
    (VOID) gHiiDatabase->RemovePackageList(gHiiDatabase, Strings);
  }

  (VOID) gBS->RaiseTPL(Saved);
}
