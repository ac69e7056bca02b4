// The platform's factory-state protocol: member 2 tells whether the unit's factory state lets it
// count as provisioned.  Its other members are never called.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gFactoryStateProtocolGuid = {
    0x6A98311A, 0xEB92, 0x469A, {0x88, 0x45, 0x4D, 0xC2, 0x10, 0x06, 0x66, 0x5E}};

typedef BOOLEAN(EFIAPI *FACTORY_STATE_QUERY)(VOID);

typedef struct {
  PLATFORM_PROTOCOL_MEMBER Reserved0[2];      // members 0, 1
  FACTORY_STATE_QUERY IsFactoryStateComplete; // member 2
} FACTORY_STATE_PROTOCOL;
PLATFORM_MEMBER_AT(FACTORY_STATE_PROTOCOL, IsFactoryStateComplete, 2);
