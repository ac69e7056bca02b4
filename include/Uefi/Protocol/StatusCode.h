// Status code runtime protocol: where DXE code reports progress and error codes.
#pragma once

#include <Uefi/StatusCode.h>

// A reporter finds this one-function interface by its GUID and passes it a code, the instance and
// caller concerned, and extended data.
#define EFI_STATUS_CODE_RUNTIME_PROTOCOL_GUID                                                      \
  {                                                                                                \
    0xd2b2b828, 0x0826, 0x48a7, {                                                                  \
      0xb3, 0xdf, 0x98, 0x3c, 0x00, 0x60, 0x24, 0xf0                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiStatusCodeRuntimeProtocolGuid = EFI_STATUS_CODE_RUNTIME_PROTOCOL_GUID;

// There is no This parameter, so the pointer is called without the protocol. Type combines a code
// type with a severity: EFI_ERROR_CODE | EFI_ERROR_MAJOR gives 0x80000002. Data points to a
// 20-byte header with its payload directly behind.
typedef EFI_STATUS(EFIAPI *EFI_REPORT_STATUS_CODE)(EFI_STATUS_CODE_TYPE Type,
                                                   EFI_STATUS_CODE_VALUE Value, UINT32 Instance,
                                                   CONST EFI_GUID *CallerId,
                                                   EFI_STATUS_CODE_DATA *Data);

typedef struct {
  EFI_REPORT_STATUS_CODE ReportStatusCode;
} EFI_STATUS_CODE_PROTOCOL;
