// PolicyChangeDxe: entry and wiring.  What the driver consumes and produces is listed in
// PolicyChangeDxe.h.
#include "PolicyChangeDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/Protocol/PolicyPromptTrigger.h>
#include <SupportLib/SharedModule.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

// Wires up the policy change flow at driver entry: requested policies are seeded and their store
// published, then a record confirmed at an earlier boot is applied, and last the display step runs
// at once or on the trigger protocol's installation. The apply step comes before the display step
// because it sets gPolicyApplyFailed, which makes the display step show the error notice instead
// of comparing policies.
DIALOG_HELPERS_DEFINE(
    {0x2A3E3C46, 0x4F14, 0x467C, {0xBB, 0x55, 0x38, 0x1F, 0xED, 0xBC, 0x7E, 0x55}});

extern UINT8 PolicyChangeDxeStrings[];

EFI_HII_HANDLE gPolicyChangeHiiHandle = NULL;
BOOLEAN gPolicyApplyFailed = FALSE;
GLENVAULT_POLICY_STORE_PROTOCOL gPolicyStore = {PolicyStoreAccess};

// Row order is the byte order of the stored record: bytes 0, 1, 0, 0 apply AggressiveMode alone.
// Reordering rows would change what an already saved record means.
const POLICY_RECORD_ROW kPolicyRecordOrder[POLICY_CHANGE_RECORD_SIZE] = {
    {SecureBiosUpdate, STR_POLICY_SECURE_BIOS_UPDATE_CHANGED},
    {AggressiveMode, STR_POLICY_AGGRESSIVE_MODE_CHANGED},
    {ManualRecovery, STR_POLICY_MANUAL_RECOVERY_CHANGED},
    {RuntimeBootBlockScan, STR_POLICY_RUNTIME_SCAN_CHANGED},
};

namespace {

VOID *mTriggerRegistration = NULL;

EFI_STATUS EFIAPI PolicyChangeDxeEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;

  SeedRequestedPolicies();
  gPolicyChangeHiiHandle =
      HiiAddPackages(&gModulePackageListGuid, NULL, PolicyChangeDxeStrings, NULL);
  EFI_HANDLE StoreHandle = NULL;
  EFI_STATUS Status = gBS->InstallProtocolInterface(
      &StoreHandle, &gGlenvaultPolicyStoreProtocolGuid, EFI_NATIVE_INTERFACE, &gPolicyStore);
  // When only the string package failed, Status is still EFI_SUCCESS: the store stays installed,
  // but nothing is applied or asked.
  if (gPolicyChangeHiiHandle == NULL || EFI_ERROR(Status)) {
    return Status;
  }

  VOID *Record = NULL;
  ApplyPendingChanges(&Record);

  // The confirmation may be shown from the trigger's installation on: at once when it is already
  // there, else at every installation (the event is never closed).
  VOID *Trigger = NULL;
  if (!EFI_ERROR(gBS->LocateProtocol(&gPolicyPromptTriggerProtocolGuid, NULL, &Trigger))) {
    // Both arguments can be NULL because the handler ignores them.
    PolicyDisplayStep(NULL, NULL);
    Status = EFI_SUCCESS;
  } else {
    EFI_EVENT TriggerEvent = NULL;
    Status =
        gBS->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, PolicyDisplayStep, NULL, &TriggerEvent);
    if (!EFI_ERROR(Status)) {
      Status = gBS->RegisterProtocolNotify(&gPolicyPromptTriggerProtocolGuid, TriggerEvent,
                                           &mTriggerRegistration);
    }
  }

  // ApplyPendingChanges leaves the buffer it read to its caller, even when the gate was closed.
  FreeAndClear(&Record);
  return Status;
}

} // namespace

SHARED_MODULE_DESCRIPTOR(PolicyChangeDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
