// Library constructor that records the module's load through the platform utility protocol, now
// or when the protocol is installed.
#include <SupportLib/SupportLib.h>
#include "SharedDeps.h"

PLATFORM_UTILITY_PROTOCOL *gPlatformUtilityProtocol = NULL;
EFI_EVENT AnnouncementEvent = NULL;

namespace {

VOID *mAnnouncementRegistration = NULL;

// Writes straight into the global that LoadAnnounce reads, so it has to run first.
BOOLEAN LocatePlatformUtility() {
  EFI_STATUS Status =
      gBS->LocateProtocol(&gPlatformUtilityProtocolGuid, NULL, (VOID **)&gPlatformUtilityProtocol);
  return !EFI_ERROR(Status) && gPlatformUtilityProtocol != NULL;
}

} // namespace

EFI_STATUS LoadAnnounce(VOID) {
  const CHAR8 *BaseName = gSharedModuleConfig.BaseName;

  if (gPlatformUtilityProtocol == NULL || gPlatformUtilityProtocol->LogModuleLoad == NULL) {
    return EFI_SECURITY_VIOLATION;
  }
  // The name is read, never written, by the log.
  EFI_STATUS Status = gPlatformUtilityProtocol->LogModuleLoad(
      MODULE_LOAD_LOG_KIND, const_cast<CHAR8 *>(BaseName), AsciiStrLen(BaseName));
  // Warning statuses count as failure too, since only EFI_SUCCESS passes.
  return Status == EFI_SUCCESS ? EFI_SUCCESS : EFI_SECURITY_VIOLATION;
}

VOID EFIAPI LoadAnnounceNotify(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  // A failed lookup needs no new registration: the event stays registered for the next
  // installation.
  if (LocatePlatformUtility()) {
    (VOID) LoadAnnounce();
  }
}

// If the protocol is already there, the result of the announcement becomes the constructor's own
// status and no event is created.
EFI_STATUS EFIAPI LoadAnnouncementConstructor(EFI_HANDLE ImageHandle,
                                              EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;
  if (LocatePlatformUtility()) {
    return LoadAnnounce();
  }
  EFI_STATUS Status = gBS->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, LoadAnnounceNotify, NULL,
                                       &AnnouncementEvent);
  if (EFI_ERROR(Status)) {
    AnnouncementEvent = NULL;
    return Status;
  }
  // The event is not signalled here, because the lookup above has just failed.
  return gBS->RegisterProtocolNotify(&gPlatformUtilityProtocolGuid, AnnouncementEvent,
                                     &mAnnouncementRegistration);
}

VOID LoadAnnouncementEntryEpilogue(EFI_STATUS EntryStatus) {
  // AnnouncementEvent is null when the module was announced directly or the event could not be
  // created. Otherwise it must be closed, because a driver whose entry fails is unloaded and a
  // later signal would call a notify function that is no longer in memory.
  if (EFI_ERROR(EntryStatus) && AnnouncementEvent != NULL) {
    (VOID) gBS->CloseEvent(AnnouncementEvent);
    AnnouncementEvent = NULL;
  }
}
