// Prepares the platform for a manual recovery of the critical settings that the user asked for.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gRecoveryPrepareProtocolGuid = {
    0xA930F125, 0xC24E, 0x4E80, {0xAB, 0x2A, 0x10, 0x9C, 0x7F, 0x9C, 0x19, 0x53}};

// EFI_SUCCESS lets the recovery request go ahead.
typedef EFI_STATUS(EFIAPI *RECOVERY_PREPARE)(VOID);

typedef struct {
  RECOVERY_PREPARE PrepareRecovery; // member 0
} RECOVERY_PREPARE_PROTOCOL;
PLATFORM_MEMBER_AT(RECOVERY_PREPARE_PROTOCOL, PrepareRecovery, 0);
