// SettingsGuardSetupDxe: entry and wiring.  What the driver consumes and produces is listed in
// SettingsGuardSetupDxe.h.
#include "SettingsGuardSetupDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/Protocol/SettingsGuardTriggers.h>
#include <SupportLib/SharedModule.h>
#include <SupportLib/SupportLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

DIALOG_HELPERS_DEFINE(kSettingsGuardSetupPackageListGuid);

namespace {

EFI_STATUS EFIAPI SettingsGuardSetupDxeEntry(EFI_HANDLE ImageHandle,
                                             EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;
  EFI_STATUS Status = RegisterProtocolCallback(&gSettingsGuardSetupTriggerProtocolGuid, TPL_NOTIFY,
                                               InitProtectionState, NULL, NULL);
  if (!EFI_ERROR(Status)) {
    (VOID) PublishVariableList();
  }
  // A failed registration is returned; the entry wrapper then closes a pending load
  // announcement.
  return Status;
}

} // namespace

SHARED_MODULE_DESCRIPTOR(SettingsGuardSetupDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
