// An outside protocol that may waive the console confirmation of integrity-policy changes.  Only
// member 6 is called; the others hold their places.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gPolicyConfirmBypassProtocolGuid = {
    0x084CD9D1, 0x11C9, 0x45DA, {0xAF, 0xB1, 0x4E, 0x80, 0x22, 0xCD, 0x44, 0xAF}};

// EFI_SUCCESS with *Bypass TRUE: the change is confirmed without asking.  Any error counts as
// FALSE; the caller presets *Bypass to FALSE.
typedef EFI_STATUS(EFIAPI *POLICY_CONFIRM_BYPASS_QUERY)(BOOLEAN *Bypass);

typedef struct {
  PLATFORM_PROTOCOL_MEMBER Reserved0[6];   // members 0..5, never called
  POLICY_CONFIRM_BYPASS_QUERY QueryBypass; // member 6
} POLICY_CONFIRM_BYPASS_PROTOCOL;
PLATFORM_MEMBER_AT(POLICY_CONFIRM_BYPASS_PROTOCOL, QueryBypass, 6);
