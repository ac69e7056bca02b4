// The dialog scope protocol: brackets every dialog a module shows.  Owner is the calling module's
// HII package list GUID.  Results are ignored; without the protocol dialogs are shown all the same.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gDialogScopeProtocolGuid = {
    0x73C12846, 0x1516, 0x4EF7, {0xB0, 0x03, 0xE0, 0x69, 0x33, 0x24, 0x90, 0x2E}};

typedef EFI_STATUS(EFIAPI *DIALOG_SCOPE_ENTER)(EFI_GUID *Owner);
typedef EFI_STATUS(EFIAPI *DIALOG_SCOPE_LEAVE)(EFI_GUID *Owner);

typedef struct {
  DIALOG_SCOPE_ENTER EnterScope; // member 0
  DIALOG_SCOPE_LEAVE LeaveScope; // member 1
} DIALOG_SCOPE_PROTOCOL;
PLATFORM_MEMBER_AT(DIALOG_SCOPE_PROTOCOL, EnterScope, 0);
PLATFORM_MEMBER_AT(DIALOG_SCOPE_PROTOCOL, LeaveScope, 1);
