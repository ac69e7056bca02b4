// Library constructor that caches the feature-query protocol, waiting for it when it is not yet
// installed.
#include <SupportLib/SupportLib.h>
#include "SharedDeps.h"

FEATURE_QUERY_PROTOCOL *gFeatureQueryProtocol = NULL;
BOOLEAN gFeatureQueryPresent = FALSE;

namespace {

BOOLEAN KeepsPresentFlag() {
  return gSharedModuleConfig.FeatureQueryWait == FeatureQueryWaitWithFlag;
}

BOOLEAN LocateFeatureQuery() {
  // An installation with a NULL interface is no protocol to call: absent, as everywhere else in
  // the library.
  EFI_STATUS Status =
      gBS->LocateProtocol(&gFeatureQueryProtocolGuid, NULL, (VOID **)&gFeatureQueryProtocol);
  if (EFI_ERROR(Status) || gFeatureQueryProtocol == NULL) {
    gFeatureQueryProtocol = NULL;
    return FALSE;
  }
  return TRUE;
}

EFI_STATUS WaitForFeatureQuery() {
  return RegisterProtocolCallback(&gFeatureQueryProtocolGuid, TPL_CALLBACK, FeatureQueryNotify,
                                  (VOID *)gSharedModuleConfig.BaseName, NULL);
}

} // namespace

VOID EFIAPI FeatureQueryNotify(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  if (LocateFeatureQuery()) {
    if (KeepsPresentFlag()) {
      gFeatureQueryPresent = TRUE;
    }
    return;
  }
  // The instance is gone again: wait for the next one.
  if (KeepsPresentFlag()) {
    gFeatureQueryPresent = FALSE;
  }
  (VOID) WaitForFeatureQuery();
}

EFI_STATUS EFIAPI FeatureQueryWaitConstructor(EFI_HANDLE ImageHandle,
                                              EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) ImageHandle;
  (VOID) SystemTable;
  if (LocateFeatureQuery()) {
    if (KeepsPresentFlag()) {
      gFeatureQueryPresent = TRUE;
    }
    return EFI_SUCCESS;
  }
  return WaitForFeatureQuery();
}
