// The platform utility protocol: digests, the module load log and unique identifiers.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gPlatformUtilityProtocolGuid = {
    0xEBE5F44E, 0xBE74, 0x4A52, {0x96, 0xBE, 0xA0, 0xB9, 0xDF, 0x0A, 0xD0, 0x50}};

#define PLATFORM_DIGEST_ALGORITHM 2u  // the digest the settings guard uses
#define PLATFORM_DIGEST_SIZE      32u // bytes of that digest
#define MODULE_LOAD_LOG_KIND      7u  // first argument of LogModuleLoad
#define UNIQUE_ID_SIZE            16u // bytes GenerateUniqueId fills

// Fills Digest with the digest of DataSize bytes at Data; *DigestSize is 32 on the way in.
typedef EFI_STATUS(EFIAPI *PLATFORM_UTILITY_COMPUTE_DIGEST)(UINT32 Algorithm, VOID *Data,
                                                            UINT32 DataSize, VOID *Digest,
                                                            UINTN *DigestSize);
// Records that a module was loaded; Length counts the ASCII characters without the terminator.
typedef EFI_STATUS(EFIAPI *PLATFORM_UTILITY_LOG_MODULE_LOAD)(UINT32 Kind, CHAR8 *ModuleBaseName,
                                                             UINTN Length);
// Fills Size (16) bytes at Buffer; Context is the record that holds the buffer.
typedef VOID(EFIAPI *PLATFORM_UTILITY_GENERATE_UNIQUE_ID)(UINT8 *Buffer, UINTN Size, VOID *Context);

typedef struct {
  PLATFORM_PROTOCOL_MEMBER Reserved0[2];                // members 0, 1
  PLATFORM_UTILITY_COMPUTE_DIGEST ComputeDigest;        // member 2
  PLATFORM_PROTOCOL_MEMBER Reserved3[2];                // members 3, 4
  PLATFORM_UTILITY_LOG_MODULE_LOAD LogModuleLoad;       // member 5
  PLATFORM_PROTOCOL_MEMBER Reserved6[44];               // members 6..49
  PLATFORM_UTILITY_GENERATE_UNIQUE_ID GenerateUniqueId; // member 50
} PLATFORM_UTILITY_PROTOCOL;
PLATFORM_MEMBER_AT(PLATFORM_UTILITY_PROTOCOL, ComputeDigest, 2);
PLATFORM_MEMBER_AT(PLATFORM_UTILITY_PROTOCOL, LogModuleLoad, 5);
PLATFORM_MEMBER_AT(PLATFORM_UTILITY_PROTOCOL, GenerateUniqueId, 50);
