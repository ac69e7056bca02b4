// FlashStateDxe: the integrity feature's recovery notices of this boot and the security
// controller's health check.
//
// Consumes:
//   - GLENVAULT_SERVICE_PROTOCOL (located afresh before each call): the six recovery facts
//     (members 12, 13, 16, 17, 18, 19), IsFeatureActive (10), IsControllerHealthy (22).
//   - POPUP_DIALOG_PROTOCOL ShowPopupEx (member 3) for the notices, ShowPopup (member 10, through
//     ShowChoiceDialog) for the controller problem notice; the dialog scope protocol.
//   - ADMIN_CREDENTIAL_STATE_PROTOCOL (QueryAdminCredentialState): TRUE silences both dialogs.
//   - gFactoryStateProtocolGuid member 2 (absent counts as TRUE).
//   - gFrontEndReadyProtocolGuid and gControllerCheckTriggerProtocolGuid (installation only), the
//     End-of-DXE event group.
//   - Variables: "GlenvaultGbeConfig", "B72460CE", "QX_GlenvaultGbePpiSuppressed"
//     (gPlatformSetupVariableGuid); "QX_MUD", "FactoryConfig", "BuildId"
//     (gFactoryDataVariableGuid).
//   - SMM: FLASH_STATE_SMM_REQUEST (gSmmFlashStateGuid) through the shared SMM channel.
//
// Produces:
//   - "QX_GlenvaultGbePpiSuppressed" (1 byte, value 1, NV + BS + RT), once the user clears the
//     network-controller notice's check box.  Never deleted here.
//   - The string package 49ECEDA5-E195-4EB3-880D-22C79F4ED097 (15 languages), registered with
//     the first dialog and kept for the rest of the boot.
//   - A shutdown at End of DXE when the SMM side accepted the unprovisioned-unit request.
#pragma once

#include <Uefi/Uefi.h>

// Module state (zero at load).
extern BOOLEAN gStringsRegistered; // HiiAddPackages returned a handle
extern BOOLEAN gShutdownRequested; // set by the controller check, read at End of DXE

// String ids of the package (FlashStateDxeStrings.uni pins them).
enum : UINT16 {
  FlashStringEmptyLine = 2,
  FlashStringOk = 3,
  FlashStringNoticesTitle = 4,
  FlashStringSpiRecovered = 5,
  FlashStringGbeMismatch = 6,
  FlashStringDescriptorRecovered = 7,
  FlashStringControllerFlashFailed = 8,
  FlashStringControllerFlashRecovered = 9,
  FlashStringControllerSettingsDefaulted = 10,
  FlashStringGbeShowAgain = 11,
  FlashStringControllerProblem = 12,
  FlashStringContactService = 13,
  FlashStringControllerProblemTitle = 14,
};

// The time-out of both dialogs: "B72460CE" missing, unreadable or 1 waits for the user
// (FALSE, 0); any other value closes the dialog after 15 seconds (TRUE, 15).
VOID GetDialogTimeout(BOOLEAN *TimeoutEnabled, UINT8 *TimeoutSeconds);

// Registers the string package unless that already succeeded at this boot.
VOID RegisterFlashStateStrings(VOID);

// Drops to TPL_APPLICATION for a dialog and returns the level to raise back to afterwards.
EFI_TPL LowerToApplicationLevel(VOID);
VOID RaiseBackTo(EFI_TPL Level);

// Notices step: notify function for installations of gFrontEndReadyProtocolGuid.
VOID EFIAPI ShowRecoveryNotices(EFI_EVENT Event, VOID *Context);

// Controller check: notify function for installations of gControllerCheckTriggerProtocolGuid.
VOID EFIAPI CheckControllerHealth(EFI_EVENT Event, VOID *Context);

// The provisioned-unit test over "QX_MUD", the factory-state protocol, "FactoryConfig" and
// "BuildId".
BOOLEAN IsUnitProvisioned(VOID);
