// An outside protocol told that the user confirmed integrity-policy changes.  Only member 0 is
// called, with the argument 0; its result is ignored.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gPostConfirmActionProtocolGuid = {
    0xE9194373, 0xD7B2, 0x436F, {0xB8, 0x94, 0xCD, 0xAF, 0xF5, 0xF0, 0x1E, 0x7E}};

typedef EFI_STATUS(EFIAPI *POST_CONFIRM_ACTION_RUN)(UINTN Argument);

typedef struct {
  POST_CONFIRM_ACTION_RUN Run; // member 0
} POST_CONFIRM_ACTION_PROTOCOL;
PLATFORM_MEMBER_AT(POST_CONFIRM_ACTION_PROTOCOL, Run, 0);
