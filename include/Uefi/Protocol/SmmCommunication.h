// SMM communication: the protocol that hands a message buffer to the SMM handlers, the message
// header, and the communication region table in which the platform publishes the buffers that
// SMM accepts.
#pragma once

#include <Uefi/SystemTable.h>

#define EFI_SMM_COMMUNICATION_PROTOCOL_GUID                                                        \
  {                                                                                                \
    0xc68ed8e2, 0x9dc6, 0x4cbd, {                                                                  \
      0x9d, 0x94, 0xdb, 0x65, 0xac, 0xc5, 0xc3, 0x32                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiSmmCommunicationProtocolGuid = EFI_SMM_COMMUNICATION_PROTOCOL_GUID;

typedef struct _EFI_SMM_COMMUNICATION_PROTOCOL EFI_SMM_COMMUNICATION_PROTOCOL;

// CommBuffer starts with EFI_SMM_COMMUNICATE_HEADER; *CommSize is the size of the whole buffer.
typedef EFI_STATUS(EFIAPI *EFI_SMM_COMMUNICATE2)(CONST EFI_SMM_COMMUNICATION_PROTOCOL *This,
                                                 VOID *CommBuffer, UINTN *CommSize);

struct _EFI_SMM_COMMUNICATION_PROTOCOL {
  EFI_SMM_COMMUNICATE2 Communicate;
};

// Message header: the handler's GUID, the payload length, then the payload.
typedef struct {
  EFI_GUID HeaderGuid;
  UINTN MessageLength;
  UINT8 Data[];
} EFI_SMM_COMMUNICATE_HEADER;

#define SMM_COMMUNICATE_HEADER_SIZE (offsetof(EFI_SMM_COMMUNICATE_HEADER, Data))

static_assert(offsetof(EFI_SMM_COMMUNICATE_HEADER, MessageLength) == 16, "MessageLength at 16");
#if defined(__x86_64__)
static_assert(SMM_COMMUNICATE_HEADER_SIZE == 24, "payload starts at byte 24 on x64");
static_assert(sizeof(EFI_SMM_COMMUNICATE_HEADER) == 24, "header is 24 bytes on x64");
#elif defined(__i386__)
static_assert(SMM_COMMUNICATE_HEADER_SIZE == 20, "payload starts at byte 20 on IA32");
#endif

// The communication region table (a configuration table): a 16-byte header followed by
// NumberOfEntries memory descriptors of DescriptorSize bytes each.
#define EDKII_PI_SMM_COMMUNICATION_REGION_TABLE_GUID                                               \
  {                                                                                                \
    0x4e28ca50, 0xd582, 0x44ac, {                                                                  \
      0xa1, 0x1f, 0xe3, 0xd5, 0x65, 0x26, 0xdb, 0x34                                               \
    }                                                                                              \
  }
inline EFI_GUID gEdkiiPiSmmCommunicationRegionTableGuid =
    EDKII_PI_SMM_COMMUNICATION_REGION_TABLE_GUID;

#define EDKII_PI_SMM_COMMUNICATION_REGION_TABLE_VERSION 1

typedef struct {
  UINT32 Version;
  UINT32 NumberOfEntries;
  UINT32 DescriptorSize;
  UINT32 Reserved;
  // EFI_MEMORY_DESCRIPTOR Entry[NumberOfEntries] follows.
} EDKII_PI_SMM_COMMUNICATION_REGION_TABLE;
static_assert(sizeof(EDKII_PI_SMM_COMMUNICATION_REGION_TABLE) == 16, "region table header is 16");
static_assert(offsetof(EDKII_PI_SMM_COMMUNICATION_REGION_TABLE, NumberOfEntries) == 4,
              "NumberOfEntries at 4");
static_assert(offsetof(EDKII_PI_SMM_COMMUNICATION_REGION_TABLE, DescriptorSize) == 8,
              "DescriptorSize at 8");
