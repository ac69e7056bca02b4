// The apply step: a record confirmed at an earlier boot is applied to the integrity service when
// the gate is open, then deleted, and PcdPolicyChangeApplied is set, whether the applies
// succeeded or not.
#include "PolicyChangeDxe.h"

#include <Platform/PlatformGuids.h>
#include <Platform/PlatformPcd.h>
#include <Library/PcdLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

BOOLEAN GateOpen(VOID) {
  if (PolicyAdminProvisioned()) {
    return TRUE;
  }
  GLENVAULT_SERVICE_PROTOCOL *Service = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gGlenvaultServiceProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Service))) ||
      Service == NULL || Service->GetPolicyUpdateGate == NULL) {
    return FALSE;
  }
  BOOLEAN Open = FALSE;
  return !EFI_ERROR(Service->GetPolicyUpdateGate(&Open)) && Open;
}

} // namespace

VOID ApplyPendingChanges(VOID **Record) {
  UINTN Size = 0;
  *Record = NULL;
  if (EFI_ERROR(
          GetVariable2(POLICY_CHANGE_VARIABLE_NAME, &gPlatformSetupVariableGuid, Record, &Size)) ||
      *Record == NULL) {
    return;
  }
  if (!GateOpen()) {
    return; // the record stays for a later boot
  }

  // A record shorter than 4 bytes reads as if the missing bytes were 0.
  const UINT8 *Bytes = static_cast<const UINT8 *>(*Record);
  EFI_STATUS Errors = EFI_SUCCESS;
  for (UINTN Index = 0; Index < POLICY_CHANGE_RECORD_SIZE; ++Index) {
    if (Index >= Size || Bytes[Index] == 0) {
      continue;
    }
    GLENVAULT_POLICY Policy = kPolicyRecordOrder[Index].Policy;
    UINT8 Requested = 0;
    if (EFI_ERROR(PolicyStoreAccess(&Requested, GlenvaultPolicyReadType(Policy), NULL))) {
      continue;
    }
    Errors |= SetEffectivePolicy(Policy, &Requested);
  }

  (VOID) gRT->SetVariable(const_cast<CHAR16 *>(POLICY_CHANGE_VARIABLE_NAME),
                          &gPlatformSetupVariableGuid, 0, 0, NULL);
  if (Errors != EFI_SUCCESS) {
    gPolicyApplyFailed = TRUE;
  }
  (VOID) LibPcdSetExBoolS(&gPlatformPcdTokenSpaceGuid, PcdPolicyChangeApplied, TRUE);
}
