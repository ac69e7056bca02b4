// RecoveryPolicySetupDxe: entry and wiring.  What the driver consumes and produces is listed in
// RecoveryPolicySetupDxe.h.
#include "RecoveryPolicySetupDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/Protocol/SetupApplyNotify.h>
#include <Platform/Protocol/SetupCallbackRegistry.h>
#include <SupportLib/SharedModule.h>
#include <Library/HiiLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

DIALOG_HELPERS_DEFINE(
    {0x4E78F748, 0x7B46, 0x4CE0, {0x97, 0xE7, 0x66, 0xEF, 0x4B, 0xAB, 0x94, 0x43}});

extern UINT8 RecoveryPolicySetupDxeStrings[];

BOOLEAN gRecoveryPolicyFeatureEnabled = FALSE;

namespace {

// Feature 2 gates the policy writes; decided once, with what the feature-query wait found at
// load.
constexpr UINT32 kSettingsProtectionFeature = 2;

EFI_STATUS EFIAPI RecoveryPolicySetupDxeEntry(EFI_HANDLE ImageHandle,
                                              EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;
  gRecoveryPolicyFeatureEnabled =
      gFeatureQueryProtocol != NULL && gFeatureQueryProtocol->IsFeatureEnabled != NULL &&
      gFeatureQueryProtocol->IsFeatureEnabled(kSettingsProtectionFeature, 0, 0);

  SETUP_CALLBACK_REGISTRY_PROTOCOL *Registry = NULL;
  if (!EFI_ERROR(gBS->LocateProtocol(&gSetupCallbackRegistryProtocolGuid, NULL,
                                     reinterpret_cast<VOID **>(&Registry))) &&
      Registry != NULL) {
    (VOID) HiiAddPackages(&gModulePackageListGuid, NULL, RecoveryPolicySetupDxeStrings, NULL);
    if (Registry->RegisterHandler != NULL) {
      (VOID) Registry->RegisterHandler(RECOVERY_POLICY_QUESTION_ID, OnRecoveryPolicyChanged);
    }
  }

  // A failed registration also closes the pending load announcement (the entry wrapper does it
  // for a failing entry).
  return RegisterProtocolCallback(&gSetupApplyNotifyProtocolGuid, TPL_CALLBACK, ApplyPolicySettings,
                                  NULL, NULL);
}

} // namespace

SHARED_MODULE_DESCRIPTOR(RecoveryPolicySetupDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
