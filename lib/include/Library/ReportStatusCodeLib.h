// Status code reporting through the status-code runtime protocol.
#pragma once

#include <Uefi/StatusCode.h>

// Reports without extended data.  EFI_UNSUPPORTED when the protocol is absent.
EFI_STATUS EFIAPI ReportStatusCode(EFI_STATUS_CODE_TYPE Type, EFI_STATUS_CODE_VALUE Value);

// Reports with extended data: an EFI_STATUS_CODE_DATA header (HeaderSize 20, Size =
// ExtendedDataSize, Type = ExtendedDataGuid or gEfiStatusCodeSpecificDataGuid when NULL)
// followed by the ExtendedDataSize bytes of ExtendedData.
// EFI_INVALID_PARAMETER when exactly one of ExtendedData and ExtendedDataSize is NULL/0 or the
// data does not fit the 16-bit size; EFI_OUT_OF_RESOURCES when no buffer can be had;
// EFI_UNSUPPORTED when the protocol is absent; otherwise the protocol's status.
EFI_STATUS EFIAPI ReportStatusCodeEx(EFI_STATUS_CODE_TYPE Type, EFI_STATUS_CODE_VALUE Value,
                                     UINT32 Instance, CONST EFI_GUID *CallerId,
                                     CONST EFI_GUID *ExtendedDataGuid, CONST VOID *ExtendedData,
                                     UINTN ExtendedDataSize);
