// SettingsGuardDxe: entry, module state and the small helpers the state machine and the dialogs
// share.  What the driver consumes and produces is listed in SettingsGuardDxe.h.
#include "SettingsGuardDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <SupportLib/SharedModule.h>
#include <SupportLib/SupportLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

// The strings of the dialogs are registered under the module GUID, only while a dialog is up.
DIALOG_HELPERS_DEFINE(kSettingsGuardModuleGuid);

BOOLEAN gSettingsGuardFeatureEnabled = FALSE;
PLATFORM_UTILITY_PROTOCOL *gSettingsGuardUtility = NULL;

namespace {

SETTINGS_GUARD_STORE_PROTOCOL *mStore = NULL;
CRITICAL_SETTINGS_PROTOCOL *mCriticalSettings = NULL;
EFI_PCD_PROTOCOL *mPcd = NULL;

template <typename T>
T *LocateCached(T *&Cache, EFI_GUID *Guid) {
  if (Cache == NULL) {
    VOID *Interface = NULL;
    if (!EFI_ERROR(gBS->LocateProtocol(Guid, NULL, &Interface))) {
      Cache = static_cast<T *>(Interface);
    }
  }
  return Cache;
}

EFI_STATUS EFIAPI SettingsGuardDxeEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;

  // The feature flag is taken once, right after the feature-query wait; a feature-query
  // protocol installed later does not change it.
  gSettingsGuardFeatureEnabled =
      gFeatureQueryProtocol != NULL && gFeatureQueryProtocol->IsFeatureEnabled(2, 0, 0) ? TRUE
                                                                                        : FALSE;

  // The digest service is looked up once, at load.
  VOID *Utility = NULL;
  if (!EFI_ERROR(gBS->LocateProtocol(&gPlatformUtilityProtocolGuid, NULL, &Utility))) {
    gSettingsGuardUtility = static_cast<PLATFORM_UTILITY_PROTOCOL *>(Utility);
  }

  RegisterProtectionHandler();
  return EFI_SUCCESS;
}

} // namespace

SETTINGS_GUARD_STORE_PROTOCOL *LocateSettingsStore(VOID) {
  return LocateCached(mStore, &gSettingsGuardStoreProtocolGuid);
}

CRITICAL_SETTINGS_PROTOCOL *LocateCriticalSettings(VOID) {
  return LocateCached(mCriticalSettings, &gCriticalSettingsProtocolGuid);
}

EFI_PCD_PROTOCOL *LocatePcdProtocol(VOID) {
  return LocateCached(mPcd, &gEfiPcdProtocolGuid);
}

BOOLEAN GetPcdBool(CONST EFI_GUID *TokenSpace, UINTN Token) {
  EFI_PCD_PROTOCOL *Pcd = LocatePcdProtocol();
  return Pcd != NULL && Pcd->GetBool(TokenSpace, Token) ? TRUE : FALSE;
}

VOID SetPcdBool(CONST EFI_GUID *TokenSpace, UINTN Token, BOOLEAN Value) {
  EFI_PCD_PROTOCOL *Pcd = LocatePcdProtocol();
  if (Pcd != NULL) {
    (VOID) Pcd->SetBool(TokenSpace, Token, Value);
  }
}

BOOLEAN ConstantTimeEqual(CONST VOID *A, CONST VOID *B, UINTN Length) {
  CONST volatile UINT8 *Left = static_cast<CONST volatile UINT8 *>(A);
  CONST volatile UINT8 *Right = static_cast<CONST volatile UINT8 *>(B);
  UINT8 Difference = 0;
  for (UINTN Index = 0; Index < Length; ++Index) {
    Difference = static_cast<UINT8>(Difference | (Left[Index] ^ Right[Index]));
  }
  return Difference == 0 ? TRUE : FALSE;
}

SHARED_MODULE_DESCRIPTOR(SettingsGuardDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
