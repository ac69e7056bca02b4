// Tells the platform that a password was set or changed (Set 1) or cleared (Set 0).
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

// 5CEE1652-7C4E-4A1D-8A77-8A77BF5F1D2E
inline EFI_GUID gPasswordChangeNotifyProtocolGuid = {
    0x5CEE1652, 0x7C4E, 0x4A1D, {0x8A, 0x77, 0x8A, 0x77, 0xBF, 0x5F, 0x1D, 0x2E}};

typedef VOID(EFIAPI *PASSWORD_CHANGE_NOTIFY)(CHAR16 *Name, UINT8 Set);

typedef struct {
  PLATFORM_PROTOCOL_MEMBER Reserved0;     // slot 0
  PASSWORD_CHANGE_NOTIFY PasswordChanged; // slot 1
} PASSWORD_CHANGE_NOTIFY_PROTOCOL;
PLATFORM_MEMBER_AT(PASSWORD_CHANGE_NOTIFY_PROTOCOL, PasswordChanged, 1);
