// Wrapper of the administrator-credential state query; an absent protocol counts as FALSE.
#include <SupportLib/SupportLib.h>
#include <Platform/Protocol/AdminCredentialState.h>
#include "SharedDeps.h"

BOOLEAN QueryAdminCredentialState(VOID) {
  ADMIN_CREDENTIAL_STATE_PROTOCOL *AdminCredential = NULL;

  EFI_STATUS Status =
      gBS->LocateProtocol(&gAdminCredentialStateProtocolGuid, NULL, (VOID **)&AdminCredential);
  if (EFI_ERROR(Status) || AdminCredential == NULL || AdminCredential->IsProvisioned == NULL) {
    return FALSE;
  }
  return AdminCredential->IsProvisioned() ? TRUE : FALSE;
}
