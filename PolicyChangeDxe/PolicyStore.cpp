// The policy store: the requested value of each policy, kept by the platform's SMM handler and
// reached with one GLENVAULT_POLICY_MESSAGE per access; the effective values of the integrity
// service; the seeding of requested values that nobody has set yet.
#include "PolicyChangeDxe.h"

#include <Platform/Protocol/AdminCredentialState.h>
#include <SmmChannel/SmmChannel.h>
#include <SupportLib/SupportLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>

// Moves integrity-policy values between two places: the requested values reached through the SMM
// channel and the effective values held by the integrity service. Each store access is one message
// round trip, and its type number selects both the policy and the direction. Seeding joins the two
// sides: it probes each requested value and, where the answer is EFI_NOT_FOUND, writes the
// effective value as the request. Protocols are located again on each call, so no interface
// pointer is kept between calls.
static_assert(sizeof(GLENVAULT_POLICY_BUFFER) == 40, "the policy message is 40 bytes");

EFI_STATUS EFIAPI PolicyStoreAccess(UINT8 *Value, UINT32 Type, VOID *Reserved) {
  (VOID) Reserved;
  // The byte is copied into the request for reads as well as writes, so a reader must also pass an
  // initialized one.
  if (Value == NULL || Type > GLENVAULT_POLICY_MAX_TYPE) {
    return EFI_INVALID_PARAMETER;
  }
  GLENVAULT_POLICY_BUFFER *Message = NULL;
  EFI_STATUS Status = SmmChannelAllocate(reinterpret_cast<VOID **>(&Message), sizeof(*Message));
  if (EFI_ERROR(Status)) {
    return Status;
  }
  CopyGuid(&Message->Header.HeaderGuid, &gSmmGlenvaultPolicyGuid);
  Message->Header.MessageLength = sizeof(GLENVAULT_POLICY_MESSAGE);
  Message->Payload.Type = Type;
  Message->Payload.Value = *Value;
  // Preset so that a message the handler leaves untouched comes back as EFI_NOT_FOUND instead of
  // success.
  Message->Payload.Status = EFI_NOT_FOUND;
  UINTN Size = sizeof(*Message);
  Status = SmmChannelSend(Message, &Size);
  if (!EFI_ERROR(Status)) {
    // The reply is read before the scrub clears the buffer.
    Status = Message->Payload.Status;
    // Only an even type copies the reply out: for type 4, 4 & 1 is 0 and *Value is replaced; for
    // type 5 the caller's byte stays as it was.
    if (Status == EFI_SUCCESS && (Type & 1u) == 0) {
      *Value = Message->Payload.Value;
    }
  }
  // Runs after a failed send too; the message must not be read past this point.
  SmmChannelScrub();
  return Status;
}

namespace {

GLENVAULT_SERVICE_PROTOCOL *LocateService(VOID) {
  GLENVAULT_SERVICE_PROTOCOL *Service = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gGlenvaultServiceProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Service)))) {
    return NULL;
  }
  return Service;
}

} // namespace

EFI_STATUS GetEffectivePolicy(GLENVAULT_POLICY Policy, UINT8 **Value) {
  GLENVAULT_SERVICE_PROTOCOL *Service = LocateService();
  if (Service == NULL) {
    return EFI_NOT_FOUND;
  }
  // The last branch has no test of its own: a value other than the first three policies selects
  // the boot block scan getter.
  GLENVAULT_GET_POLICY Get = Policy == AggressiveMode     ? Service->GetAggressiveMode
                             : Policy == SecureBiosUpdate ? Service->GetSecureBiosUpdate
                             : Policy == ManualRecovery   ? Service->GetManualRecovery
                                                          : Service->GetRuntimeBootBlockScan;
  if (Get == NULL) {
    return EFI_NOT_FOUND;
  }
  *Value = NULL;
  EFI_STATUS Status = Get(Value);
  if (!EFI_ERROR(Status) && *Value == NULL) {
    return EFI_NOT_FOUND; // success without a buffer: nothing to compare
  }
  return Status;
}

EFI_STATUS SetEffectivePolicy(GLENVAULT_POLICY Policy, UINT8 *Value) {
  GLENVAULT_SERVICE_PROTOCOL *Service = LocateService();
  if (Service == NULL) {
    return EFI_NOT_FOUND;
  }
  GLENVAULT_SET_POLICY Set = Policy == AggressiveMode     ? Service->SetAggressiveMode
                             : Policy == SecureBiosUpdate ? Service->SetSecureBiosUpdate
                             : Policy == ManualRecovery   ? Service->SetManualRecovery
                                                          : Service->SetRuntimeBootBlockScan;
  return Set == NULL ? EFI_NOT_FOUND : Set(Value);
}

BOOLEAN PolicyAdminProvisioned(VOID) {
  ADMIN_CREDENTIAL_STATE_PROTOCOL *Admin = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gAdminCredentialStateProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Admin))) ||
      Admin == NULL || Admin->IsProvisioned == NULL) {
    return FALSE;
  }
  return Admin->IsProvisioned();
}

VOID SeedRequestedPolicies(VOID) {
  for (const POLICY_RECORD_ROW &Row : kPolicyRecordOrder) {
    UINT8 Requested = 0;
    // Only EFI_NOT_FOUND means unset. Success or a different error skips the policy, so an
    // existing request is not overwritten.
    if (PolicyStoreAccess(&Requested, GlenvaultPolicyReadType(Row.Policy), NULL) != EFI_NOT_FOUND) {
      continue;
    }
    UINT8 *Effective = NULL;
    if (!EFI_ERROR(GetEffectivePolicy(Row.Policy, &Effective))) {
      UINT8 Local = *Effective;
      (VOID) PolicyStoreAccess(&Local, GlenvaultPolicyWriteType(Row.Policy), NULL);
    }
    // The getter's pool buffer is owned by this loop and is released in each round, after its byte
    // was copied to Local.
    FreeAndClear(reinterpret_cast<VOID **>(&Effective));
  }
}
