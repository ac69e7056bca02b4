// The setup side of the integrity policies: the warning on "BIOS Data Recovery Policy" and the
// four policy bytes of the browser's "QX_GlenvaultSetup" copy written to the policy store at
// every apply.
#include "RecoveryPolicySetupDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/GlenvaultPolicyStore.h>
#include <Library/HiiLib.h>
#include <Library/UefiBootServicesTableLib.h>

namespace {

GLENVAULT_POLICY_STORE_PROTOCOL *mPolicyStore = NULL;

// Button values of the warning.
constexpr UINTN kAccept = 0;
constexpr UINTN kCancel = 1;

BOOLEAN ReadBrowserCopy(GLENVAULT_SETUP *Copy) {
  return HiiGetBrowserData(&gPlatformSetupVariableGuid, GLENVAULT_SETUP_VARIABLE_NAME,
                           sizeof(*Copy), reinterpret_cast<UINT8 *>(Copy));
}

GLENVAULT_POLICY_STORE_PROTOCOL *PolicyStore(VOID) {
  if (mPolicyStore == NULL) {
    GLENVAULT_POLICY_STORE_PROTOCOL *Store = NULL;
    if (!EFI_ERROR(gBS->LocateProtocol(&gGlenvaultPolicyStoreProtocolGuid, NULL,
                                       reinterpret_cast<VOID **>(&Store))) &&
        Store != NULL && Store->Access != NULL) {
      mPolicyStore = Store;
    }
  }
  return mPolicyStore;
}

} // namespace

EFI_STATUS EFIAPI OnRecoveryPolicyChanged(SETUP_CALLBACK_CONTEXT *Context) {
  (VOID) Context; // every browser call on the question runs the check
  GLENVAULT_SETUP Copy;
  if (!ReadBrowserCopy(&Copy)) {
    return EFI_NOT_FOUND;
  }
  if (Copy.ManualRecovery != GLENVAULT_SETUP_MANUAL) {
    return EFI_SUCCESS;
  }
  UINTN Selection = kCancel;
  EFI_STATUS Status = ShowChoiceDialog(STR_RECOVERY_WARNING_TITLE, 4, 2, kCancel, &Selection, FALSE,
                                       0, STR_RECOVERY_WARNING_LINE1, STR_RECOVERY_WARNING_LINE2,
                                       STR_RECOVERY_WARNING_LINE3, STR_RECOVERY_WARNING_LINE4,
                                       STR_RECOVERY_ACCEPT, STR_RECOVERY_CANCEL);
  if (Status == EFI_SUCCESS && Selection == kAccept) {
    return EFI_SUCCESS; // "Manual" stands
  }
  // Cancel, or no warning could be shown: back to "Automatic" in the browser's copy.  The
  // browser's answer to the write changes nothing for the user, so success either way.
  Copy.ManualRecovery = GLENVAULT_SETUP_AUTOMATIC;
  (VOID) HiiSetBrowserData(&gPlatformSetupVariableGuid, GLENVAULT_SETUP_VARIABLE_NAME, sizeof(Copy),
                           reinterpret_cast<UINT8 *>(&Copy), NULL);
  return EFI_SUCCESS;
}

VOID EFIAPI ApplyPolicySettings(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  GLENVAULT_SETUP Copy;
  if (!ReadBrowserCopy(&Copy)) {
    return;
  }
  struct {
    UINT8 Value;
    GLENVAULT_POLICY Policy;
  } const Rows[] = {
      {Copy.AggressiveMode, AggressiveMode},
      {Copy.ManualRecovery, ManualRecovery},
      {Copy.SecureBiosUpdate, SecureBiosUpdate},
      {Copy.RuntimeBootBlockScan, RuntimeBootBlockScan},
  };
  POLICY_ACCESS_RESERVED Reserved = {4, 0, 0};
  for (const auto &Row : Rows) {
    GLENVAULT_POLICY_STORE_PROTOCOL *Store = gRecoveryPolicyFeatureEnabled ? PolicyStore() : NULL;
    if (Store != NULL) {
      UINT8 Local = Row.Value;
      (VOID) Store->Access(&Local, GlenvaultPolicyWriteType(Row.Policy), &Reserved);
    }
  }
}
