// Protocol-installation notifications without an initial signal.
#include <SupportLib/SupportLib.h>
#include "SharedDeps.h"

EFI_STATUS RegisterProtocolCallback(EFI_GUID *Protocol, EFI_TPL NotifyTpl,
                                    EFI_EVENT_NOTIFY NotifyFunction, VOID *Context,
                                    VOID **Registration) {
  EFI_EVENT Event = NULL;
  VOID *LocalRegistration = NULL;

  // A failed creation leaves Event NULL, which RegisterProtocolNotify refuses.
  (VOID) gBS->CreateEvent(EVT_NOTIFY_SIGNAL, NotifyTpl, NotifyFunction, Context, &Event);
  return gBS->RegisterProtocolNotify(Protocol, Event,
                                     Registration != NULL ? Registration : &LocalRegistration);
}
