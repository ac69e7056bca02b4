// FlashStateDxe: entry and wiring, the End-of-DXE handler, and what both dialogs share (the
// string package, the time-out rule, the priority level around a dialog).  What the driver
// consumes and produces is listed in FlashStateDxe.h.
#include "FlashStateDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/ControllerCheckTrigger.h>
#include <Platform/Protocol/FrontEndReady.h>
#include <SupportLib/SharedModule.h>
#include <Uefi/Guid/EventGroup.h>

DIALOG_HELPERS_DEFINE(
    {0x49ECEDA5, 0xE195, 0x4EB3, {0x88, 0x0D, 0x22, 0xC7, 0x9F, 0x4E, 0xD0, 0x97}});

extern UINT8 FlashStateDxeStrings[];

BOOLEAN gStringsRegistered;
BOOLEAN gShutdownRequested;

namespace {

// "Glenvault Security Event Boot Notification": 1 "Require Acknowledgment", 0 "Time out after
// 15 seconds".
constexpr CHAR16 kBootNotificationVariable[] = u"B72460CE";
constexpr UINT8 kRequireAcknowledgment = 1;
constexpr UINT8 kNoticeTimeoutSeconds = 15;

VOID EFIAPI FlashStateEndOfDxe(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  if (gShutdownRequested) {
    gRT->ResetSystem(EfiResetShutdown, EFI_SUCCESS, 0, NULL);
  }
}

EFI_STATUS EFIAPI FlashStateDxeEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;

  // Without the notices there is nothing this driver should do; the entry wrapper closes the
  // pending load announcement on the error.
  if (EFI_ERROR(RegisterProtocolCallback(&gFrontEndReadyProtocolGuid, TPL_CALLBACK,
                                         ShowRecoveryNotices, NULL, NULL))) {
    return EFI_NOT_STARTED;
  }
  if (EFI_ERROR(RegisterProtocolCallback(&gControllerCheckTriggerProtocolGuid, TPL_CALLBACK,
                                         CheckControllerHealth, NULL, NULL))) {
    return EFI_SUCCESS;
  }
  EFI_EVENT EndOfDxeEvent = NULL;
  (VOID) gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, FlashStateEndOfDxe, NULL,
                            &gEfiEndOfDxeEventGroupGuid, &EndOfDxeEvent);
  return EFI_SUCCESS;
}

} // namespace

VOID GetDialogTimeout(BOOLEAN *TimeoutEnabled, UINT8 *TimeoutSeconds) {
  UINT8 *Value = NULL;
  UINTN Size = 0;
  EFI_STATUS Status = GetVariable2(kBootNotificationVariable, &gPlatformSetupVariableGuid,
                                   reinterpret_cast<VOID **>(&Value), &Size);
  BOOLEAN Wait =
      EFI_ERROR(Status) || Value == NULL || Size == 0 || Value[0] == kRequireAcknowledgment;
  FreeAndClear(reinterpret_cast<VOID **>(&Value));
  *TimeoutEnabled = Wait ? FALSE : TRUE;
  *TimeoutSeconds = Wait ? 0 : kNoticeTimeoutSeconds;
}

VOID RegisterFlashStateStrings(VOID) {
  if (gStringsRegistered) {
    return;
  }
  if (HiiAddPackages(&gModulePackageListGuid, NULL, FlashStateDxeStrings, NULL) != NULL) {
    gStringsRegistered = TRUE;
  }
}

EFI_TPL LowerToApplicationLevel(VOID) {
  EFI_TPL Current = gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(Current);
  gBS->RestoreTPL(TPL_APPLICATION);
  return Current;
}

VOID RaiseBackTo(EFI_TPL Level) {
  (VOID) gBS->RaiseTPL(Level);
}

SHARED_MODULE_DESCRIPTOR(FlashStateDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
