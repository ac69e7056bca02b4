// The system-information filler, run once when the front end is ready.
//
// Filling the strings (SMBIOS records, processor registers, factory data) is not written yet:
// for now the notification only closes its one-shot event.  This file is replaced when the
// filler is written.
#include "ConfigFormsDxe.h"

#include <Library/UefiBootServicesTableLib.h>

VOID EFIAPI SystemInformationFill(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  (VOID) gBS->CloseEvent(Event);
}
