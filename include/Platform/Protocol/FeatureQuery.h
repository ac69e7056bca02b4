// Feature gating.  The protocol may appear after a module has started; the shared feature-query
// wait caches it as soon as it is there.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gFeatureQueryProtocolGuid = {
    0x2303A642, 0x7CCC, 0x4AC4, {0xBA, 0x62, 0x85, 0x5F, 0xD4, 0x42, 0xFD, 0x39}};

// The only feature asked about: the settings-protection work.
#define FEATURE_ID_SETTINGS_PROTECTION 2u

// Called as IsFeatureEnabled(FeatureId, 0, 0).
typedef BOOLEAN(EFIAPI *FEATURE_QUERY_IS_FEATURE_ENABLED)(UINT32 FeatureId, UINTN Reserved1,
                                                          UINTN Reserved2);

typedef struct {
  FEATURE_QUERY_IS_FEATURE_ENABLED IsFeatureEnabled; // member 0
} FEATURE_QUERY_PROTOCOL;
PLATFORM_MEMBER_AT(FEATURE_QUERY_PROTOCOL, IsFeatureEnabled, 0);
