// RecoveryPolicySetupDxe: the warning before the manual recovery policy is chosen in setup, and
// the four integrity-policy choices of the setup page written to the policy store when the
// user's changes are applied.
//
// Consumes:
//   - gSetupCallbackRegistryProtocolGuid: RegisterHandler for question 8227 ("BIOS Data Recovery
//     Policy").
//   - gSetupApplyNotifyProtocolGuid (installation only): the user's setup changes are applied.
//   - The form browser (HiiGetBrowserData / HiiSetBrowserData) on "QX_GlenvaultSetup"
//     (gPlatformSetupVariableGuid, 6 bytes).
//   - gFeatureQueryProtocolGuid (feature 2, once at load), the popup protocol through the shared
//     choice dialog, GLENVAULT_POLICY_STORE_PROTOCOL (Access).
//
// Produces:
//   - The string package under 4E78F748-7B46-4CE0-97E7-66EF4BAB9443 (15 languages), registered
//     when the question registry is present.
//   - Requested policy values through the policy store.  The driver never writes the
//     "QX_GlenvaultSetup" variable itself.
#pragma once

#include <Uefi/Uefi.h>
#include <Platform/SetupCallbackContext.h>

// String ids of the package (STR_..., pinned in RecoveryPolicySetupDxeStrings.uni).
#include "RecoveryPolicySetupDxeStrDefs.h"

// Question 8227, the one-of "BIOS Data Recovery Policy".
#define RECOVERY_POLICY_QUESTION_ID 8227

// The setup varstore "QX_GlenvaultSetup".
#define GLENVAULT_SETUP_VARIABLE_NAME u"QX_GlenvaultSetup"

#pragma pack(push, 1)
typedef struct {
  UINT8 AggressiveMode;       // byte 0 "Verify Boot Block on every boot"
  UINT8 ManualRecovery;       // byte 1 "BIOS Data Recovery Policy": 0 Automatic, 1 Manual
  UINT8 SecureBiosUpdate;     // byte 2 "Lock BIOS Version"
  UINT8 NetworkRestoreGray;   // byte 3 form use only
  UINT8 NetworkRestoreShown;  // byte 4 form use only
  UINT8 RuntimeBootBlockScan; // byte 5 "Dynamic Runtime Scanning of Boot Block"
} GLENVAULT_SETUP;

// The caller's record passed as the Reserved argument of every Access call.
typedef struct {
  UINT32 Version; // 4
  UINT32 Reserved;
  UINT64 Zero; // 0
} POLICY_ACCESS_RESERVED;
#pragma pack(pop)
static_assert(sizeof(GLENVAULT_SETUP) == 6, "QX_GlenvaultSetup is 6 bytes");
static_assert(OFFSET_OF(GLENVAULT_SETUP, ManualRecovery) == 1, "ManualRecovery byte 1");
static_assert(OFFSET_OF(GLENVAULT_SETUP, SecureBiosUpdate) == 2, "SecureBiosUpdate byte 2");
static_assert(OFFSET_OF(GLENVAULT_SETUP, RuntimeBootBlockScan) == 5, "RuntimeBootBlockScan byte 5");
static_assert(sizeof(POLICY_ACCESS_RESERVED) == 16, "the Access record is 16 bytes");
static_assert(OFFSET_OF(POLICY_ACCESS_RESERVED, Zero) == 8, "its last 8 bytes");

#define GLENVAULT_SETUP_AUTOMATIC 0
#define GLENVAULT_SETUP_MANUAL    1

// TRUE when feature 2 was enabled at load (not recomputed later).
extern BOOLEAN gRecoveryPolicyFeatureEnabled;

EFI_STATUS EFIAPI OnRecoveryPolicyChanged(SETUP_CALLBACK_CONTEXT *Context);
VOID EFIAPI ApplyPolicySettings(EFI_EVENT Event, VOID *Context);
