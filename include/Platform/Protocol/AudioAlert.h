// The platform's audio alerts: a failure tone (slot 0) and a success tone (slot 1).
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

// B4E3E727-A140-4F8E-BCD5-2D71D3DD5241
inline EFI_GUID gAudioAlertProtocolGuid = {
    0xB4E3E727, 0xA140, 0x4F8E, {0xBC, 0xD5, 0x2D, 0x71, 0xD3, 0xDD, 0x52, 0x41}};

typedef VOID(EFIAPI *AUDIO_ALERT_TONE)(VOID);

typedef struct {
  AUDIO_ALERT_TONE FailureTone; // slot 0
  AUDIO_ALERT_TONE SuccessTone; // slot 1
} AUDIO_ALERT_PROTOCOL;
PLATFORM_MEMBER_AT(AUDIO_ALERT_PROTOCOL, FailureTone, 0);
PLATFORM_MEMBER_AT(AUDIO_ALERT_PROTOCOL, SuccessTone, 1);
