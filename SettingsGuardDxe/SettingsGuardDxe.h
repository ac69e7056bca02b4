// SettingsGuardDxe: protection of the critical BIOS settings.
//
// At every boot the driver acts on the three flags of the settings-protection store: it turns
// protection on over two boots (activation, then the saved copy), compares the digest of the
// current critical settings with the saved digest and restores the saved copy when they differ
// (at once, or after asking the user under the manual-recovery policy), asks the user before
// protection is turned off, and turns protection off with an error notice when saving or
// restoring fails.
//
// Consumes:
//   - gSettingsGuardStoreProtocolGuid (the three flags, the saved copy and its digest) and
//     gCriticalSettingsProtocolGuid (the current settings; SetSettings restores them).
//   - gPlatformUtilityProtocolGuid ComputeDigest (algorithm 2, 32 bytes), located once at load.
//   - gFeatureQueryProtocolGuid IsFeatureEnabled(2): the feature flag, and the status-code gate.
//   - gGlenvaultPolicyStoreProtocolGuid Access(Type 4): the requested manual-recovery policy.
//   - gSettingsCheckTriggerProtocolGuid, gSettingsPromptTriggerProtocolGuid (installation only).
//   - gNoticeDialogProtocolGuid ShowNotice (the authorization number), gPopupDialogProtocolGuid
//     (through the dialog helpers), gDialogScopeProtocolGuid, gAdminCredentialStateProtocolGuid,
//     gRecoveryPrepareProtocolGuid.
//   - EFI_PCD_PROTOCOL: PcdSettingsRebaseline and PcdSettingsBaselineHold (read), and
//     PcdEnterSetupRequest (read and set).
//   - Variables of gPlatformSetupVariableGuid: "ManualRecoveryFlag" (1 byte, attributes 7),
//     "SmcInProgress" (read through ReadSmcInProgress).
//
// Produces:
//   - SETTINGS_GUARD_SMM_REQUEST (gSmmSettingsGuardGuid) when the settings differ.
//   - One status code (0x40000001 / 0xF0870000, 16 bytes of extended data) on a mismatch.
//   - PcdSettingsGuardStateChanged and PcdEnterSetupRequest (set TRUE).
//   - "ManualRecoveryFlag" (written by the manual prompt, deleted after a restore).
//   - Its string package under the module GUID, only while a dialog is up.
//   - Cold resets and a shutdown, on the user's choice or after a manual restore.
#pragma once

#include <Uefi/Uefi.h>
#include <Platform/Protocol/SettingsGuardStore.h>
#include <Platform/Protocol/CriticalSettings.h>
#include <Platform/Protocol/PlatformUtility.h>
#include <Uefi/Protocol/Pcd.h>

// The module GUID: caller id of the status code, package-list GUID of the strings and owner of
// the dialog scope.
inline constexpr EFI_GUID kSettingsGuardModuleGuid = {
    0x9AF6BED6, 0x4C56, 0x35D4, {0xAC, 0x8D, 0xD7, 0x8E, 0xF8, 0x54, 0xA8, 0x40}};

// Fixed sizes of the integrity check.
#define SETTINGS_GUARD_RECOVERY_BUFFER_SIZE 0x20000u // the saved copy is read into 128 KiB

// The mismatch report: status code type, value and its 16 bytes of extended data.
#define SETTINGS_GUARD_MISMATCH_CODE_TYPE  0x40000001u
#define SETTINGS_GUARD_MISMATCH_CODE_VALUE 0xF0870000u

#pragma pack(push, 1)
typedef struct {
  UINT8 Reserved0[8]; // zero
  UINT16 Code;        // 0x2B80
  UINT8 Kind;         // 4
  UINT8 Reserved1[5]; // zero
} SETTINGS_GUARD_MISMATCH_DATA;
#pragma pack(pop)
static_assert(sizeof(SETTINGS_GUARD_MISMATCH_DATA) == 16, "the extended data is 16 bytes");
static_assert(OFFSET_OF(SETTINGS_GUARD_MISMATCH_DATA, Code) == 8, "Code at byte 8");
static_assert(OFFSET_OF(SETTINGS_GUARD_MISMATCH_DATA, Kind) == 10, "Kind at byte 10");
static_assert(OFFSET_OF(SETTINGS_GUARD_MISMATCH_DATA, Reserved1) == 11, "then five zero bytes");

// The record passed to the policy store's Access; the provider does not use it.
#pragma pack(push, 1)
typedef struct {
  UINT32 Kind;        // 2
  UINT8 Reserved0[4]; // zero
  UINT8 Reserved1[8]; // zero
} SETTINGS_GUARD_POLICY_RECORD;
#pragma pack(pop)
static_assert(sizeof(SETTINGS_GUARD_POLICY_RECORD) == 16, "the policy record is 16 bytes");

// "ManualRecoveryFlag": 1 byte, NV + BS + RT.
#define MANUAL_RECOVERY_FLAG_NAME       u"ManualRecoveryFlag"
#define MANUAL_RECOVERY_FLAG_ATTRIBUTES 7u

// ---------------------------------------------------------------------------------------------
// Module state (SettingsGuardDxe.cpp)
// ---------------------------------------------------------------------------------------------

// TRUE when the feature-query interface was found at load and IsFeatureEnabled(2, 0, 0) said so.
extern BOOLEAN gSettingsGuardFeatureEnabled;
// The platform utility found at load, for ComputeDigest; NULL when it was absent.
extern PLATFORM_UTILITY_PROTOCOL *gSettingsGuardUtility;

// Locate on first use and cache; NULL when absent.
SETTINGS_GUARD_STORE_PROTOCOL *LocateSettingsStore(VOID);
CRITICAL_SETTINGS_PROTOCOL *LocateCriticalSettings(VOID);
EFI_PCD_PROTOCOL *LocatePcdProtocol(VOID);

// Dynamic-ex BOOLEAN PCDs through EFI_PCD_PROTOCOL; an absent protocol reads FALSE and sets
// nothing.  The status of SetBool is not used.
BOOLEAN GetPcdBool(CONST EFI_GUID *TokenSpace, UINTN Token);
VOID SetPcdBool(CONST EFI_GUID *TokenSpace, UINTN Token, BOOLEAN Value);

// Compares Length bytes in time that depends on Length only; TRUE when equal.
BOOLEAN ConstantTimeEqual(CONST VOID *A, CONST VOID *B, UINTN Length);

// ---------------------------------------------------------------------------------------------
// State machine and integrity check (StateMachine.cpp)
// ---------------------------------------------------------------------------------------------

// Reads the three flags and registers the one handler they call for.
VOID RegisterProtectionHandler(VOID);

VOID EFIAPI OnActivate(EFI_EVENT Event, VOID *Context);
VOID EFIAPI OnDisableRequest(EFI_EVENT Event, VOID *Context);
VOID EFIAPI OnFirstBaseline(EFI_EVENT Event, VOID *Context);
VOID EFIAPI OnDeactivated(EFI_EVENT Event, VOID *Context);
VOID EFIAPI OnCheckSettings(EFI_EVENT Event, VOID *Context);

VOID SaveBaseline(VOID *Data, UINT32 Size);
EFI_STATUS VerifySettings(VOID *Data, UINT32 Size, BOOLEAN *Match);
EFI_STATUS RecoverSettings(VOID);
EFI_STATUS DisableProtection(VOID);

// ---------------------------------------------------------------------------------------------
// Dialogs (Dialogs.cpp)
// ---------------------------------------------------------------------------------------------

BOOLEAN ConfirmDisableRequest(VOID);
VOID EFIAPI ShowProtectionErrorNotice(EFI_EVENT Event, VOID *Context);
VOID EFIAPI ShowManualRecoveryPrompt(EFI_EVENT Event, VOID *Context);
VOID EFIAPI ShowAutomaticRecoveryNotice(EFI_EVENT Event, VOID *Context);
