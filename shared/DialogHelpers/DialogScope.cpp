// EnterDialogScope / LeaveDialogScope: the scope protocol is located on first use and cached;
// without it the calls do nothing and the dialog is shown all the same.
#include "DialogInternal.h"

#include <Library/UefiBootServicesTableLib.h>

namespace {

DIALOG_SCOPE_PROTOCOL *mDialogScope = nullptr;

DIALOG_SCOPE_PROTOCOL *Scope() {
  if (mDialogScope == nullptr) {
    VOID *Interface = nullptr;
    if (gBS->LocateProtocol(&gDialogScopeProtocolGuid, nullptr, &Interface) == EFI_SUCCESS) {
      mDialogScope = static_cast<DIALOG_SCOPE_PROTOCOL *>(Interface);
    }
  }
  return mDialogScope;
}

} // namespace

#if defined(FW_HOST_BUILD)
VOID DialogScopeForget(VOID) {
  mDialogScope = nullptr;
}
#endif

VOID EFIAPI EnterDialogScope(VOID) {
  if (DIALOG_SCOPE_PROTOCOL *S = Scope()) {
    S->EnterScope(&gModulePackageListGuid);
  }
}

VOID EFIAPI LeaveDialogScope(VOID) {
  if (DIALOG_SCOPE_PROTOCOL *S = Scope()) {
    S->LeaveScope(&gModulePackageListGuid);
  }
}
