// The remote-administration credential policy: while the local-user credential exists, it runs
// the administrator check in place of a typed password (slot 8).
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

// 356F0B71-D78E-4196-8CCF-D107D0D151BC
inline EFI_GUID gCredentialPolicyProtocolGuid = {
    0x356F0B71, 0xD78E, 0x4196, {0x8C, 0xCF, 0xD1, 0x07, 0xD0, 0xD1, 0x51, 0xBC}};

// EFI_SUCCESS when the administrator is authenticated; EFI_ABORTED when the user cancelled.
// Mode is 1.
typedef EFI_STATUS(EFIAPI *CREDENTIAL_POLICY_AUTHENTICATE)(UINT8 Mode);

typedef struct {
  PLATFORM_PROTOCOL_MEMBER Reserved0[8];       // slots 0..7
  CREDENTIAL_POLICY_AUTHENTICATE Authenticate; // slot 8
} CREDENTIAL_POLICY_PROTOCOL;
PLATFORM_MEMBER_AT(CREDENTIAL_POLICY_PROTOCOL, Authenticate, 8);
