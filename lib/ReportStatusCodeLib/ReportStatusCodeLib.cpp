// Status codes through the status-code runtime protocol, located on every report (it may be
// installed after this image started).
#include <Library/ReportStatusCodeLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Uefi/Protocol/StatusCode.h>

namespace {

// Gives null both before the boot services pointer is set and while no protocol is installed; the
// report functions turn either case into EFI_UNSUPPORTED.
EFI_STATUS_CODE_PROTOCOL *Locate() {
  if (gBS == nullptr) {
    return nullptr;
  }
  VOID *Interface = nullptr;
  if (EFI_ERROR(gBS->LocateProtocol(&gEfiStatusCodeRuntimeProtocolGuid, nullptr, &Interface))) {
    return nullptr;
  }
  return static_cast<EFI_STATUS_CODE_PROTOCOL *>(Interface);
}

} // namespace

EFI_STATUS EFIAPI ReportStatusCode(EFI_STATUS_CODE_TYPE Type, EFI_STATUS_CODE_VALUE Value) {
  EFI_STATUS_CODE_PROTOCOL *StatusCode = Locate();
  if (StatusCode == nullptr) {
    return EFI_UNSUPPORTED;
  }
  return StatusCode->ReportStatusCode(Type, Value, 0, nullptr, nullptr);
}

EFI_STATUS EFIAPI ReportStatusCodeEx(EFI_STATUS_CODE_TYPE Type, EFI_STATUS_CODE_VALUE Value,
                                     UINT32 Instance, CONST EFI_GUID *CallerId,
                                     CONST EFI_GUID *ExtendedDataGuid, CONST VOID *ExtendedData,
                                     UINTN ExtendedDataSize) {
  // Pointer and size must be given together or both be absent; one without the other is rejected.
  if ((ExtendedData == nullptr) != (ExtendedDataSize == 0)) {
    return EFI_INVALID_PARAMETER;
  }
  // Keeps header plus payload within 16 bits, so the narrowing casts below lose nothing.
  if (ExtendedDataSize > MAX_UINT16 - sizeof(EFI_STATUS_CODE_DATA)) {
    return EFI_INVALID_PARAMETER;
  }
  EFI_STATUS_CODE_PROTOCOL *StatusCode = Locate();
  if (StatusCode == nullptr) {
    return EFI_UNSUPPORTED;
  }

  // Header and payload share one allocation, with the payload starting directly behind the header
  // at Data + 1.
  UINTN Size = sizeof(EFI_STATUS_CODE_DATA) + ExtendedDataSize;
  EFI_STATUS_CODE_DATA *Data = static_cast<EFI_STATUS_CODE_DATA *>(AllocateZeroPool(Size));
  if (Data == nullptr) {
    return EFI_OUT_OF_RESOURCES;
  }
  Data->HeaderSize = static_cast<UINT16>(sizeof(EFI_STATUS_CODE_DATA));
  Data->Size = static_cast<UINT16>(ExtendedDataSize);
  // A caller that names no data type gets the generic status code GUID.
  CopyGuid(&Data->Type,
           ExtendedDataGuid != nullptr ? ExtendedDataGuid : &gEfiStatusCodeSpecificDataGuid);
  if (ExtendedDataSize != 0) {
    CopyMem(Data + 1, ExtendedData, ExtendedDataSize);
  }
  EFI_STATUS Status = StatusCode->ReportStatusCode(Type, Value, Instance, CallerId, Data);
  // The record lives only for the duration of the call, so a receiver that wants to keep it must
  // copy it.
  FreePool(Data);
  return Status;
}
