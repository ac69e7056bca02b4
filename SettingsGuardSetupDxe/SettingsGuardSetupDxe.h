// SettingsGuardSetupDxe: the protection setting in setup.
//
// At every boot it publishes the protection state behind the setup check box "Glenvault BIOS
// Settings Protection" in "BiosDataLock"; when setup changes are applied it turns a changed
// check box into a request to the settings-protection store (with an administrator password, or
// both remote-administration credentials), and confirms turning protection on with a notice.
// Once, at load, it publishes the list of the variables it protects, before SMM is locked.
//
// Consumes:
//   - gSettingsGuardSetupTriggerProtocolGuid (installation: the boot-time state, at TPL_NOTIFY)
//     and gSetupApplyNotifyProtocolGuid (installation: setup changes being applied).
//   - gSettingsGuardStoreProtocolGuid: GetBaselineValid, SetRequested, ClearRequested.
//   - gBiosPasswordProtocolGuid FindCredential: "DeduLocalUser1", "DeduRemoteUser".
//   - EFI_FORM_BROWSER2_PROTOCOL (HiiGetBrowserData): the browser's "SetupMiscMemFlags" (byte 1:
//     an administrator password exists) and "BiosDataLock".
//   - gFeatureQueryProtocolGuid IsFeatureEnabled(2); gEfiDxeSmmReadyToLockProtocolGuid.
//   - gPopupDialogProtocolGuid (through the dialog helpers).
//
// Produces:
//   - "BiosDataLock" (gPlatformSetupVariableGuid, attributes BS + RT, 1 byte) at every boot.
//   - gSettingsGuardVariableListProtocolGuid on a new handle (the list and its entries are
//     boot-services pool, never freed).
//   - Its string package (D84BA0ED-FB3D-4476-9460-2DEC96CF3523), only while its notice is up.
#pragma once

#include <Uefi/Uefi.h>

inline constexpr EFI_GUID kSettingsGuardSetupPackageListGuid = {
    0xD84BA0ED, 0xFB3D, 0x4476, {0x94, 0x60, 0x2D, 0xEC, 0x96, 0xCF, 0x35, 0x23}};

#define BIOS_DATA_LOCK_NAME       u"BiosDataLock"
#define BIOS_DATA_LOCK_ATTRIBUTES 6u // BOOTSERVICE_ACCESS | RUNTIME_ACCESS: volatile
#define SETUP_MISC_MEM_FLAGS_NAME u"SetupMiscMemFlags"
#define SETUP_MISC_MEM_FLAGS_SIZE 6u
#define SETUP_MISC_ADMIN_PASSWORD 1u // byte 1: 1 when a BIOS administrator password exists

VOID EFIAPI InitProtectionState(EFI_EVENT Event, VOID *Context);
VOID EFIAPI ApplyProtectionChoice(EFI_EVENT Event, VOID *Context);
VOID ShowSettingsSavedNotice(VOID);
EFI_STATUS PublishVariableList(VOID);
BOOLEAN CredentialExists(CONST CHAR16 *Name);
