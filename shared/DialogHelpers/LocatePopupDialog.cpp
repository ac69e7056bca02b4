/*
 * Finds the popup protocol through boot services on first use and hands out the cached pointer
 * after that. A failed lookup caches nothing, so the next call searches again.
 */
#include "DialogInternal.h"

#include <DialogHelpers/DialogHelpersTesting.h>
#include <Library/UefiBootServicesTableLib.h>

namespace {
POPUP_DIALOG_PROTOCOL *mPopupDialog = nullptr;
}

#if defined(FW_HOST_BUILD)
VOID DialogScopeForget(VOID);
VOID EFIAPI DialogHelpersForgetProtocols(VOID) {
  mPopupDialog = nullptr;
  DialogScopeForget();
}
#endif

EFI_STATUS EFIAPI LocatePopupDialog(POPUP_DIALOG_PROTOCOL **PopupDialog) {
  if (PopupDialog == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  if (mPopupDialog == nullptr) {
    VOID *Interface = nullptr;
    // Error statuses and a success with a null interface alike end up as EFI_NOT_FOUND.
    if (gBS->LocateProtocol(&gPopupDialogProtocolGuid, nullptr, &Interface) != EFI_SUCCESS ||
        Interface == nullptr) {
      *PopupDialog = nullptr;
      return EFI_NOT_FOUND;
    }
    mPopupDialog = static_cast<POPUP_DIALOG_PROTOCOL *>(Interface);
  }
  *PopupDialog = mPopupDialog;
  return EFI_SUCCESS;
}
