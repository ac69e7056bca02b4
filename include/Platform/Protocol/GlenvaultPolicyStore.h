// The integrity-policy store published by the policy-change driver: read or write the requested
// value of each of the four integrity policies.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gGlenvaultPolicyStoreProtocolGuid = {
    0xBEE36516, 0xA393, 0x4F17, {0x84, 0x66, 0x50, 0x62, 0xB5, 0xDB, 0x70, 0x0E}};

typedef enum {
  AggressiveMode = 0,
  SecureBiosUpdate = 1,
  ManualRecovery = 2,
  RuntimeBootBlockScan = 3,
  GlenvaultPolicyCount = 4
} GLENVAULT_POLICY;

// Access Type of a policy: even reads, odd writes.
constexpr UINT32 GlenvaultPolicyReadType(GLENVAULT_POLICY Policy) {
  return 2u * Policy;
}
constexpr UINT32 GlenvaultPolicyWriteType(GLENVAULT_POLICY Policy) {
  return 2u * Policy + 1u;
}
#define GLENVAULT_POLICY_MAX_TYPE 7u

// An even Type reads the requested value into *Value, an odd Type writes *Value.  Reserved is
// ignored.  EFI_INVALID_PARAMETER for a NULL Value or a Type above 7; otherwise the channel's
// failure or the handler's status.  *Value changes only for a read that succeeds.
typedef EFI_STATUS(EFIAPI *GLENVAULT_POLICY_STORE_ACCESS)(UINT8 *Value, UINT32 Type,
                                                          VOID *Reserved);

typedef struct {
  GLENVAULT_POLICY_STORE_ACCESS Access; // member 0
} GLENVAULT_POLICY_STORE_PROTOCOL;
PLATFORM_MEMBER_AT(GLENVAULT_POLICY_STORE_PROTOCOL, Access, 0);
static_assert(GlenvaultPolicyWriteType(RuntimeBootBlockScan) == GLENVAULT_POLICY_MAX_TYPE,
              "the last write type is 7");
