// The platform's firmware update from local media (a USB key or a disk partition).
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gLocalMediaFlashProtocolGuid = {
    0x06F317DC, 0x2AFA, 0x4A2A, {0xBD, 0x74, 0x8F, 0xAE, 0xF8, 0x91, 0x8D, 0x7C}};

typedef EFI_STATUS(EFIAPI *LOCAL_MEDIA_FLASH_UPDATE)(VOID);

typedef struct {
  LOCAL_MEDIA_FLASH_UPDATE UpdateFromLocalMedia; // member 0
} LOCAL_MEDIA_FLASH_PROTOCOL;
PLATFORM_MEMBER_AT(LOCAL_MEDIA_FLASH_PROTOCOL, UpdateFromLocalMedia, 0);
