// The controller check: on a provisioned unit an unhealthy security controller is reported at
// front-end ready; an unprovisioned unit is reported to SMM instead, and powered off at End of
// DXE when the SMM side accepts.
#include "FlashStateDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Library/BaseMemoryLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiLib.h>
#include <Platform/FactoryData.h>
#include <Platform/Protocol/FactoryState.h>
#include <Platform/Protocol/FrontEndReady.h>
#include <Platform/Protocol/GlenvaultService.h>
#include <Platform/SmmMessages.h>
#include <SmmChannel/SmmChannel.h>
#include <SupportLib/SupportLib.h>

static_assert(sizeof(FLASH_STATE_SMM_BUFFER) == 32, "FLASH_STATE_SMM_REQUEST message is 32 bytes");
static_assert(OFFSET_OF(FLASH_STATE_SMM_BUFFER, Payload) == 24, "payload at byte 24");

namespace {

// A factory field passes when not every byte is Blank.
BOOLEAN FieldPasses(CONST VOID *Field, UINTN Length, UINT8 Blank) {
  CONST UINT8 *Bytes = static_cast<CONST UINT8 *>(Field);
  for (UINTN Index = 0; Index < Length; ++Index) {
    if (Bytes[Index] != Blank) {
      return TRUE;
    }
  }
  return FALSE;
}

// Reads a factory variable into Record (RecordSize bytes).  A shorter variable is judged as if
// its missing bytes were zero; nothing beyond what was returned is read.
BOOLEAN ReadFactoryRecord(CONST CHAR16 *Name, VOID *Record, UINTN RecordSize) {
  VOID *Data = NULL;
  UINTN Size = 0;
  if (EFI_ERROR(GetVariable2(Name, &gFactoryDataVariableGuid, &Data, &Size)) || Data == NULL) {
    return FALSE;
  }
  ZeroMem(Record, RecordSize);
  CopyMem(Record, Data, Size < RecordSize ? Size : RecordSize);
  FreeAndClear(&Data);
  return TRUE;
}

// gFactoryStateProtocolGuid member 2; a missing protocol counts as TRUE.
BOOLEAN FactoryStateComplete(VOID) {
  FACTORY_STATE_PROTOCOL *FactoryState = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gFactoryStateProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&FactoryState))) ||
      FactoryState == NULL || FactoryState->IsFactoryStateComplete == NULL) {
    return TRUE;
  }
  return FactoryState->IsFactoryStateComplete() ? TRUE : FALSE;
}

GLENVAULT_SERVICE_PROTOCOL *LocateGlenvaultService(VOID) {
  GLENVAULT_SERVICE_PROTOCOL *Service = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gGlenvaultServiceProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Service)))) {
    return NULL;
  }
  return Service;
}

BOOLEAN FeatureActive(VOID) {
  GLENVAULT_SERVICE_PROTOCOL *Service = LocateGlenvaultService();
  return Service != NULL && Service->IsFeatureActive != NULL && Service->IsFeatureActive();
}

// TRUE only when the service is there and reports a healthy controller.
BOOLEAN ControllerHealthy(VOID) {
  GLENVAULT_SERVICE_PROTOCOL *Service = LocateGlenvaultService();
  return Service != NULL && Service->IsControllerHealthy != NULL && Service->IsControllerHealthy();
}

// FLASH_STATE_SMM_REQUEST: the Status the SMM side wrote, EFI_NOT_FOUND when it did not answer,
// or the channel's allocation failure.
EFI_STATUS SendFlashStateRequest(VOID) {
  FLASH_STATE_SMM_BUFFER *Message = NULL;
  EFI_STATUS Status =
      SmmChannelAllocate(reinterpret_cast<VOID **>(&Message), sizeof(FLASH_STATE_SMM_BUFFER));
  if (EFI_ERROR(Status)) {
    return Status;
  }
  CopyMem(&Message->Header.HeaderGuid, &gSmmFlashStateGuid, sizeof(EFI_GUID));
  Message->Header.MessageLength = sizeof(FLASH_STATE_SMM_REQUEST);
  Message->Payload.Status = EFI_NOT_FOUND;
  UINTN Size = sizeof(FLASH_STATE_SMM_BUFFER);
  (VOID) SmmChannelSend(Message, &Size);
  return Message->Payload.Status;
}

// Problem notice: notify function for installations of gFrontEndReadyProtocolGuid.
VOID EFIAPI ShowControllerProblem(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  BOOLEAN Show = IsUnitProvisioned() && !ControllerHealthy() && !QueryAdminCredentialState();
  if (!FeatureActive() || !Show) {
    return;
  }
  EFI_TPL Level = LowerToApplicationLevel();
  BOOLEAN TimeoutEnabled = FALSE;
  UINT8 TimeoutSeconds = 0;
  GetDialogTimeout(&TimeoutEnabled, &TimeoutSeconds);
  RegisterFlashStateStrings();
  EnterDialogScope();
  UINTN Selection = 0;
  (VOID) ShowChoiceDialog(FlashStringControllerProblemTitle, 3, 1, 0, &Selection, TimeoutEnabled,
                          TimeoutSeconds, FlashStringControllerProblem, FlashStringContactService,
                          FlashStringEmptyLine, FlashStringOk);
  LeaveDialogScope();
  RaiseBackTo(Level);
}

} // namespace

BOOLEAN IsUnitProvisioned(VOID) {
  QX_MUD_RECORD Mud;
  if (!ReadFactoryRecord(QX_MUD_VARIABLE_NAME, &Mud, sizeof(Mud))) {
    return FALSE;
  }
  BOOLEAN FieldsPass = FieldPasses(Mud.SerialNumber, sizeof(Mud.SerialNumber), 0x00);
  FieldsPass = FieldPasses(Mud.SkuNumber, sizeof(Mud.SkuNumber), 0x00) && FieldsPass;
  FieldsPass = FieldPasses(Mud.ProductFamily, sizeof(Mud.ProductFamily), 0x00) && FieldsPass;
  FieldsPass =
      FieldPasses(Mud.SystemBoardCtNumber, sizeof(Mud.SystemBoardCtNumber), 0x00) && FieldsPass;
  FieldsPass = FieldPasses(Mud.ProductName, sizeof(Mud.ProductName), 0x00) && FieldsPass;
  FieldsPass = FieldPasses(Mud.SystemUuid, sizeof(Mud.SystemUuid), 0xFF) && FieldsPass;
  // The factory state is asked whatever the fields say.
  BOOLEAN FactoryState = FactoryStateComplete();
  if (!FieldsPass || !FactoryState) {
    return FALSE;
  }

  FACTORY_CONFIG_RECORD FactoryConfig;
  if (!ReadFactoryRecord(FACTORY_CONFIG_VARIABLE_NAME, &FactoryConfig, sizeof(FactoryConfig)) ||
      !FieldPasses(&FactoryConfig, sizeof(FactoryConfig), 0x00)) {
    return FALSE;
  }
  BUILD_ID_RECORD BuildId;
  return ReadFactoryRecord(BUILD_ID_VARIABLE_NAME, &BuildId, sizeof(BuildId)) &&
         FieldPasses(&BuildId, sizeof(BuildId), 0x00);
}

VOID EFIAPI CheckControllerHealth(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  if (!FeatureActive()) {
    return;
  }
  if (IsUnitProvisioned()) {
    if (ControllerHealthy() || QueryAdminCredentialState()) {
      return;
    }
    (VOID) RegisterProtocolCallback(&gFrontEndReadyProtocolGuid, TPL_CALLBACK,
                                    ShowControllerProblem, NULL, NULL);
    return;
  }
  if (SendFlashStateRequest() == EFI_SUCCESS) {
    gShutdownRequested = TRUE;
  }
}
