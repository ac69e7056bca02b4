// The platform's setup-save service: before setup ends with a restart, it saves the user's
// pending changes (asking as the platform does); TRUE lets the caller go on to the restart.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gSetupSaveProtocolGuid = {
    0x6CA54068, 0x7482, 0x4AD6, {0xA4, 0x57, 0x54, 0x2D, 0x32, 0x7B, 0x48, 0x37}};

typedef BOOLEAN(EFIAPI *SETUP_SAVE_OPERATION)(VOID);

typedef struct {
  SETUP_SAVE_OPERATION SaveAndExit;    // member 0: "Save Changes and Exit"
  SETUP_SAVE_OPERATION SaveForRestart; // member 1: before the option-ROM manager restart
} SETUP_SAVE_PROTOCOL;
PLATFORM_MEMBER_AT(SETUP_SAVE_PROTOCOL, SaveAndExit, 0);
PLATFORM_MEMBER_AT(SETUP_SAVE_PROTOCOL, SaveForRestart, 1);
