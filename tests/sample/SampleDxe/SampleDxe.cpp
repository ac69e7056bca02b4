// SampleDxe: a test fixture module that links the support library and is built from this one
// source as a host image, a PE32+ x64 image and a PE32 IA32 image.
//
// Consumes: gFrontEndReadyProtocolGuid (notification), "SmcInProgress", "SampleDxeFail"
// (gPlatformSetupVariableGuid), the SMM communication region and protocol, the outside
// protocols the support library's constructors wait for.
// Produces: the volatile variable "SampleDxeState" (gPlatformSetupVariableGuid) with what the
// entry saw, and one SETTINGS_GUARD_SMM_REQUEST when the front end is ready.
#include <SupportLib/SharedModule.h>
#include <SmmChannel/SmmChannel.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/FrontEndReady.h>
#include <Library/BaseMemoryLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

// What the entry function records, byte by byte.
struct SAMPLE_DXE_STATE {
  UINT8 SmcInProgress;
  UINT8 SmcStatusCode; // low byte of the ReadSmcInProgress status
  UINT8 AdminCredential;
  UINT8 FeatureQueryPresent;
};

VOID EFIAPI OnFrontEndReady(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  (VOID) gBS->CloseEvent(Event);

  SETTINGS_GUARD_SMM_BUFFER *Message = NULL;
  if (EFI_ERROR(SmmChannelAllocate((VOID **)&Message, sizeof(*Message)))) {
    return;
  }
  CopyGuid(&Message->Header.HeaderGuid, &gSmmSettingsGuardGuid);
  Message->Header.MessageLength = sizeof(SETTINGS_GUARD_SMM_REQUEST);
  Message->Payload.Value = 0;
  UINTN Size = sizeof(*Message);
  (VOID) SmmChannelSend(Message, &Size);
  SmmChannelScrub();
}

EFI_STATUS EFIAPI SampleDxeEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;
  SAMPLE_DXE_STATE State = {};
  UINT8 Fail = 0;
  UINTN FailSize = sizeof(Fail);

  if (gRT->GetVariable(const_cast<CHAR16 *>(u"SampleDxeFail"), &gPlatformSetupVariableGuid, NULL,
                       &FailSize, &Fail) == EFI_SUCCESS) {
    return EFI_UNSUPPORTED;
  }

  EFI_STATUS SmcStatus = ReadSmcInProgress(&State.SmcInProgress);
  State.SmcStatusCode = (UINT8)(SmcStatus & 0xFF);
  State.AdminCredential = QueryAdminCredentialState();
  State.FeatureQueryPresent = gFeatureQueryPresent;

  VOID *Scratch = NULL;
  if (AllocateIntoEmpty(&Scratch, sizeof(State)) == EFI_SUCCESS) {
    CopyMem(Scratch, &State, sizeof(State));
    (VOID) gRT->SetVariable(const_cast<CHAR16 *>(u"SampleDxeState"), &gPlatformSetupVariableGuid,
                            EFI_VARIABLE_BOOTSERVICE_ACCESS, sizeof(State), Scratch);
  }
  FreeAndClear(&Scratch);

  return RegisterProtocolCallback(&gFrontEndReadyProtocolGuid, TPL_CALLBACK, OnFrontEndReady, NULL,
                                  NULL);
}

} // namespace

SHARED_MODULE_DESCRIPTOR(SampleDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor);
