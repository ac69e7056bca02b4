// Administrator-credential state: TRUE when BIOS administrator credentials of this kind are set
// up.  Reached through QueryAdminCredentialState (shared support library) or directly.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gAdminCredentialStateProtocolGuid = {
    0x7EC26682, 0x7FBC, 0x4E1B, {0xA2, 0xFD, 0x8F, 0x91, 0x31, 0xAF, 0xE4, 0x2E}};

typedef BOOLEAN(EFIAPI *ADMIN_CREDENTIAL_IS_PROVISIONED)(VOID);

typedef struct {
  ADMIN_CREDENTIAL_IS_PROVISIONED IsProvisioned; // member 0
} ADMIN_CREDENTIAL_STATE_PROTOCOL;
PLATFORM_MEMBER_AT(ADMIN_CREDENTIAL_STATE_PROTOCOL, IsProvisioned, 0);
