// Reader of the one-byte "SmcInProgress" flag written by the platform's management side.
#include <SupportLib/SupportLib.h>
#include <Platform/PlatformGuids.h>
#include "SharedDeps.h"

EFI_STATUS ReadSmcInProgress(UINT8 *InProgress) {
  UINT8 Value = 0;
  UINTN Size = sizeof(Value);
  UINT32 Attributes = 0;

  if (InProgress == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  EFI_STATUS Status = gRT->GetVariable(const_cast<CHAR16 *>(u"SmcInProgress"),
                                       &gPlatformSetupVariableGuid, &Attributes, &Size, &Value);
  if (Status == EFI_NOT_FOUND) {
    *InProgress = 0;
    return EFI_NOT_FOUND;
  }
  if (Status != EFI_SUCCESS) {
    return Status;
  }
  // The flag waives local confirmations; one the operating system can write is not trusted.
  if ((Attributes & EFI_VARIABLE_RUNTIME_ACCESS) != 0) {
    return EFI_SECURITY_VIOLATION;
  }
  *InProgress = Value;
  return EFI_SUCCESS;
}
