// The platform's setup-defaults service: loads the factory or the custom defaults of the setup
// settings, saves the current settings as the custom defaults, and restores the security settings
// to their factory defaults.  Each member takes one request naming a shared parameter block.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gSetupDefaultsProtocolGuid = {
    0xB62097BB, 0x458D, 0x48FE, {0xB1, 0x0E, 0x17, 0x73, 0xB0, 0x43, 0x5B, 0x52}};

#define SETUP_DEFAULTS_REQUEST_COUNT  1 // every request names one parameter block
#define SETUP_DEFAULTS_PARAMETER_KIND 4

#pragma pack(push, 1)
// The parameter block the requests point at.  Data: NULL, or the administrator password (UTF-16)
// for the security restore.
typedef struct {
  UINT32 Kind; // SETUP_DEFAULTS_PARAMETER_KIND
  UINT8 Reserved[4];
  VOID *Data;
} SETUP_DEFAULTS_PARAMETER;

typedef struct {
  UINT8 Count; // SETUP_DEFAULTS_REQUEST_COUNT
  UINT8 Reserved[7];
  SETUP_DEFAULTS_PARAMETER *Parameter;
} SETUP_DEFAULTS_REQUEST;
#pragma pack(pop)

#if defined(__x86_64__)
static_assert(sizeof(SETUP_DEFAULTS_PARAMETER) == 16, "the defaults parameter is 16 bytes");
static_assert(offsetof(SETUP_DEFAULTS_PARAMETER, Data) == 8, "Data at byte 8");
static_assert(sizeof(SETUP_DEFAULTS_REQUEST) == 16, "a defaults request is 16 bytes");
static_assert(offsetof(SETUP_DEFAULTS_REQUEST, Parameter) == 8, "Parameter at byte 8");
#endif

typedef EFI_STATUS(EFIAPI *SETUP_DEFAULTS_OPERATION)(SETUP_DEFAULTS_REQUEST *Request);

typedef struct {
  SETUP_DEFAULTS_OPERATION ApplyFactoryDefaults;    // member 0
  SETUP_DEFAULTS_OPERATION ApplyCustomDefaults;     // member 1
  SETUP_DEFAULTS_OPERATION SaveCustomDefaults;      // member 2
  SETUP_DEFAULTS_OPERATION RestoreSecurityDefaults; // member 3
} SETUP_DEFAULTS_PROTOCOL;
PLATFORM_MEMBER_AT(SETUP_DEFAULTS_PROTOCOL, ApplyFactoryDefaults, 0);
PLATFORM_MEMBER_AT(SETUP_DEFAULTS_PROTOCOL, ApplyCustomDefaults, 1);
PLATFORM_MEMBER_AT(SETUP_DEFAULTS_PROTOCOL, SaveCustomDefaults, 2);
PLATFORM_MEMBER_AT(SETUP_DEFAULTS_PROTOCOL, RestoreSecurityDefaults, 3);
