// ConfigFormsDxe: entry and wiring.  What the driver consumes and produces is listed in
// ConfigFormsDxe.h.
#include "ConfigFormsDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/Protocol/FrontEndReady.h>
#include <SupportLib/SharedModule.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

// The strings-only package list that the dialogs read.
DIALOG_HELPERS_DEFINE(
    {0xA0A3FEC9, 0xFE9D, 0x4CE7, {0x8D, 0xB4, 0x9C, 0x54, 0xF3, 0xF1, 0x9E, 0x5A}});

namespace {

EFI_STATUS EFIAPI ConfigFormsDxeEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;

  // A formset that cannot be published stops the formset loop; what follows is done all the
  // same, but the two notifications are armed only when every formset is in place.
  EFI_STATUS FormsetStatus = PublishFormsets();
  PublishMessageStrings();
  (VOID) InstallConfigFormsProtocols();
  WritePlatformSupport();
  WriteStateRecords();
  WriteDisplayRecords();
  if (EFI_ERROR(FormsetStatus)) {
    return FormsetStatus;
  }

  (VOID) RegisterProtocolCallback(&gFrontEndReadyProtocolGuid, TPL_CALLBACK, SystemInformationFill,
                                  gConfigFormsInstances, NULL);

  EFI_EVENT EndOfDxeEvent = NULL;
  return gBS->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, ConfigFormsEndOfDxe, NULL,
                            &gEfiEndOfDxeEventGroupGuid, &EndOfDxeEvent);
}

} // namespace

SHARED_MODULE_DESCRIPTOR(ConfigFormsDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
