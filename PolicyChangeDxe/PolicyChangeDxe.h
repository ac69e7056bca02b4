// PolicyChangeDxe: the integrity-policy store and the confirmation of policy changes.
//
// Consumes:
//   - SMM: GLENVAULT_POLICY_MESSAGE (gSmmGlenvaultPolicyGuid) through the shared SMM channel,
//     scrubbed after every message: the requested value of each policy.
//   - gGlenvaultServiceProtocolGuid: the effective policies (getters hand out pool buffers, the
//     caller frees them), their setters, GetPolicyUpdateGate.
//   - gAdminCredentialStateProtocolGuid (IsProvisioned, called in place), the bypass
//     gPolicyConfirmBypassProtocolGuid (member 6), gPostConfirmActionProtocolGuid (member 0),
//     gUserPromptProtocolGuid (PromptChoice), the popup and dialog scope protocols through the
//     shared dialog helpers, EFI_PCD_PROTOCOL (PcdPolicyChangeApplied).
//   - gPolicyPromptTriggerProtocolGuid (installation only): when the confirmation may be shown.
//   - Variables: "QX_GlenvaultPolicyChange" (gPlatformSetupVariableGuid), "PlatformLang" through
//     the string lookups.
//
// Produces:
//   - GLENVAULT_POLICY_STORE_PROTOCOL on a new handle.
//   - The string package under 2A3E3C46-4F14-467C-BB55-381FEDBC7E55 (15 languages).
//   - "QX_GlenvaultPolicyChange": the confirmed changes (4 bytes, attributes 7), deleted once
//     applied; PcdPolicyChangeApplied TRUE after an apply; a cold reset after an automatic
//     confirmation.
#pragma once

#include <Uefi/Uefi.h>
#include <Uefi/Hii/Hii.h>
#include <Platform/Protocol/GlenvaultPolicyStore.h>
#include <Platform/Protocol/GlenvaultService.h>

// String ids of the package (STR_..., pinned in PolicyChangeDxeStrings.uni).
#include "PolicyChangeDxeStrDefs.h"

// "QX_GlenvaultPolicyChange": one byte per policy, 1 when the user confirmed a change of it.
#define POLICY_CHANGE_VARIABLE_NAME u"QX_GlenvaultPolicyChange"
#define POLICY_CHANGE_RECORD_SIZE   4
#define POLICY_CHANGE_ATTRIBUTES                                                                   \
  (EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS)

#pragma pack(push, 1)
typedef struct {
  UINT8 SecureBiosUpdate;     // byte 0
  UINT8 AggressiveMode;       // byte 1
  UINT8 ManualRecovery;       // byte 2
  UINT8 RuntimeBootBlockScan; // byte 3
} POLICY_CHANGE_RECORD;
#pragma pack(pop)
static_assert(sizeof(POLICY_CHANGE_RECORD) == POLICY_CHANGE_RECORD_SIZE, "the record is 4 bytes");
static_assert(OFFSET_OF(POLICY_CHANGE_RECORD, SecureBiosUpdate) == 0, "SecureBiosUpdate byte 0");
static_assert(OFFSET_OF(POLICY_CHANGE_RECORD, AggressiveMode) == 1, "AggressiveMode byte 1");
static_assert(OFFSET_OF(POLICY_CHANGE_RECORD, ManualRecovery) == 2, "ManualRecovery byte 2");
static_assert(OFFSET_OF(POLICY_CHANGE_RECORD, RuntimeBootBlockScan) == 3,
              "RuntimeBootBlockScan byte 3");

// The policies in record-byte order (also the order of seeding, applying and comparing), with
// the dialog line of each.
typedef struct {
  GLENVAULT_POLICY Policy;
  UINT16 LineId;
} POLICY_RECORD_ROW;
extern const POLICY_RECORD_ROW kPolicyRecordOrder[POLICY_CHANGE_RECORD_SIZE];

// Module state.
extern EFI_HII_HANDLE gPolicyChangeHiiHandle;
extern BOOLEAN gPolicyApplyFailed;
extern GLENVAULT_POLICY_STORE_PROTOCOL gPolicyStore;

// The policy store's one member.
EFI_STATUS EFIAPI PolicyStoreAccess(UINT8 *Value, UINT32 Type, VOID *Reserved);

// The effective value of a policy through the service (a pool buffer the caller frees), and its
// setter.  EFI_NOT_FOUND without the service.
EFI_STATUS GetEffectivePolicy(GLENVAULT_POLICY Policy, UINT8 **Value);
EFI_STATUS SetEffectivePolicy(GLENVAULT_POLICY Policy, UINT8 *Value);
// IsProvisioned of the administrator-credential state; FALSE without the protocol or member.
BOOLEAN PolicyAdminProvisioned(VOID);

// Entry step 2: a policy nobody requested yet gets its effective value as the requested one.
VOID SeedRequestedPolicies(VOID);
// Entry step 6: applies a confirmed record when the gate is open.  *Record receives the record
// buffer read (or NULL); the entry frees it.
VOID ApplyPendingChanges(VOID **Record);
// The display step: the notify function for gPolicyPromptTriggerProtocolGuid (also called once
// directly when the trigger is present at entry).
VOID EFIAPI PolicyDisplayStep(EFI_EVENT Event, VOID *Context);
