// Status code types, values and the extended-data header, shared by the DXE status-code
// protocol and the PEI services' ReportStatusCode.
#pragma once

#include <Uefi/Base.h>

typedef UINT32 EFI_STATUS_CODE_TYPE;
typedef UINT32 EFI_STATUS_CODE_VALUE;

// Code type (low byte) and severity (high bits) of EFI_STATUS_CODE_TYPE.
#define EFI_STATUS_CODE_TYPE_MASK     0x000000FFu
#define EFI_STATUS_CODE_SEVERITY_MASK 0xFF000000u
#define EFI_STATUS_CODE_RESERVED_MASK 0x00FFFF00u
#define EFI_PROGRESS_CODE             0x00000001u
#define EFI_ERROR_CODE                0x00000002u
#define EFI_DEBUG_CODE                0x00000003u
#define EFI_ERROR_MINOR               0x40000000u
#define EFI_ERROR_MAJOR               0x80000000u
#define EFI_ERROR_UNRECOVERED         0x90000000u
#define EFI_ERROR_UNCONTAINED         0xA0000000u

// Class, subclass and operation of EFI_STATUS_CODE_VALUE.
#define EFI_STATUS_CODE_CLASS_MASK     0xFF000000u
#define EFI_STATUS_CODE_SUBCLASS_MASK  0x00FF0000u
#define EFI_STATUS_CODE_OPERATION_MASK 0x0000FFFFu
#define EFI_COMPUTING_UNIT             0x00000000u
#define EFI_PERIPHERAL                 0x01000000u
#define EFI_IO_BUS                     0x02000000u
#define EFI_SOFTWARE                   0x03000000u

// Header of the extended data: Size bytes of data of the kind Type follow the header.
typedef struct {
  UINT16 HeaderSize;
  UINT16 Size;
  EFI_GUID Type;
} EFI_STATUS_CODE_DATA;
static_assert(sizeof(EFI_STATUS_CODE_DATA) == 20, "status code data header is 20 bytes");
static_assert(offsetof(EFI_STATUS_CODE_DATA, Type) == 4, "Type at 4");

// Extended data whose meaning is specific to the reporter.
#define EFI_STATUS_CODE_SPECIFIC_DATA_GUID                                                         \
  {                                                                                                \
    0x335984bd, 0xe805, 0x409a, {                                                                  \
      0xb8, 0xf8, 0xd2, 0x7e, 0xce, 0x5f, 0xf7, 0xa6                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiStatusCodeSpecificDataGuid = EFI_STATUS_CODE_SPECIFIC_DATA_GUID;
