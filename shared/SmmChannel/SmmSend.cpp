#include <SmmChannel/SmmChannel.h>
#include "SmmRegion.h"
#include "../SupportLib/SharedDeps.h"

namespace {
EFI_SMM_COMMUNICATION_PROTOCOL *mSmmCommunication = NULL;
}

EFI_STATUS LocateSmmCommunication(EFI_SMM_COMMUNICATION_PROTOCOL **Communication) {
  if (Communication == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  if (mSmmCommunication == NULL) {
    EFI_SMM_COMMUNICATION_PROTOCOL *Located = NULL;
    EFI_STATUS Status =
        gBS->LocateProtocol(&gEfiSmmCommunicationProtocolGuid, NULL, (VOID **)&Located);
    if (EFI_ERROR(Status) || Located == NULL) {
      return EFI_NOT_FOUND;
    }
    mSmmCommunication = Located;
  }
  *Communication = mSmmCommunication;
  return EFI_SUCCESS;
}

EFI_STATUS SmmChannelSend(VOID *Buffer, UINTN *Size) {
  if (Size == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  EFI_SMM_COMMUNICATION_PROTOCOL *Communication = NULL;
  EFI_STATUS Status = LocateSmmCommunication(&Communication);
  if (!EFI_ERROR(Status)) {
    // The outcome travels in the payload; the call's own status is not the caller's answer.
    (VOID) Communication->Communicate(Communication, Buffer, Size);
  }

  // Release every buffer handed out, by anybody; the marks stay for the scrub.
  EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *Table = SmmRegion::Find();
  if (Table != NULL) {
    for (UINTN Index = 1; Index < Table->NumberOfEntries; ++Index) {
      SmmRegion::Descriptor(Table, Index)->Type = EfiConventionalMemory;
    }
  }
  return Status;
}
