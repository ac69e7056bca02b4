// The settings guard's outside components in the test driver: the settings-guard store with its
// three flags, saved copy and digest, the critical settings in memory, the check and prompt
// triggers, and a catcher of ResetSystem, so that a restore's cold reset is seen instead of
// ending the run.  Every call prints one console line.  Test code only.
#include <Platform/Protocol/CriticalSettings.h>
#include <Platform/Protocol/SettingsGuardStore.h>
#include <Platform/Protocol/SettingsGuardTriggers.h>

#include <FwTest/SettingsGuardSample.h>

#include "SettingsGuardComponents.h"
#include "Sha256.h"
#include "TestText.h"

namespace {

EFI_SYSTEM_TABLE *gSt;
EFI_BOOT_SERVICES *gBs;
// Non-null exactly while resets are being caught, so it serves both as the saved firmware pointer
// and as the state that CatchResets and ReleaseResets test.
EFI_RESET_SYSTEM gFirmwareReset;

constexpr UINTN kMaxCopy = 256;
UINT8 gSavedCopy[kMaxCopy];
UINT32 gSavedSize;
// Recomputed whenever the saved copy is replaced; the store has no call that sets it by itself.
UINT8 gSavedDigest[32];

// Declared ahead of its definition because gGuard's initializer names functions that themselves
// need gGuard.
FW_TEST_SETTINGS_GUARD &Guard();

void Print(const CHAR8 *Call, EFI_STATUS Status) {
  TestText T;
  T.Add("[test-driver] settings-guard: ").Add(Call).Add(" -> ").Status(Status);
  T.PrintLine(gSt);
}

void CopyBytes(UINT8 *To, const UINT8 *From, UINTN Size) {
  for (UINTN I = 0; I < Size; ++I) {
    To[I] = From[I];
  }
}

// ---- store ---------------------------------------------------------------------------------
EFI_STATUS EFIAPI ReadSavedCopy(VOID *Buffer, UINT32 *Size) {
  // Buffer must be non-null even when the caller only wants the size. A *Size below gSavedSize
  // copies nothing and returns the needed size with EFI_BUFFER_TOO_SMALL; on success *Size becomes
  // the number of bytes copied.
  EFI_STATUS Status = EFI_SUCCESS;
  if (Size == nullptr || Buffer == nullptr) {
    Status = EFI_INVALID_PARAMETER;
  } else if (*Size < gSavedSize) {
    *Size = gSavedSize;
    Status = EFI_BUFFER_TOO_SMALL;
  } else {
    CopyBytes(static_cast<UINT8 *>(Buffer), gSavedCopy, gSavedSize);
    *Size = gSavedSize;
  }
  Print("ReadSavedCopy", Status);
  return Status;
}

EFI_STATUS EFIAPI WriteSavedCopy(VOID *Buffer, UINT32 *Size) {
  EFI_STATUS Status = EFI_SUCCESS;
  // The bound is tested before anything is copied, so a refused write leaves the old copy, size
  // and digest in place. A size of 256 fits, 257 is refused, and 0 is accepted and leaves an empty
  // copy.
  if (Size == nullptr || Buffer == nullptr || *Size > kMaxCopy) {
    Status = EFI_INVALID_PARAMETER;
  } else {
    CopyBytes(gSavedCopy, static_cast<const UINT8 *>(Buffer), *Size);
    gSavedSize = *Size;
    Sha256(gSavedCopy, gSavedSize, gSavedDigest);
  }
  Print("WriteSavedCopy", Status);
  return Status;
}

EFI_STATUS EFIAPI ReadSavedDigest(VOID *Buffer, UINT32 *Size) {
  EFI_STATUS Status = EFI_SUCCESS;
  if (Size == nullptr || Buffer == nullptr) {
    Status = EFI_INVALID_PARAMETER;
  } else if (*Size < sizeof gSavedDigest) {
    *Size = sizeof gSavedDigest;
    Status = EFI_BUFFER_TOO_SMALL;
  } else {
    CopyBytes(static_cast<UINT8 *>(Buffer), gSavedDigest, sizeof gSavedDigest);
    *Size = sizeof gSavedDigest;
  }
  Print("ReadSavedDigest", Status);
  return Status;
}

// Flag arrives by value, already read by the caller. FlagReads is one counter shared by the three
// flags, and a call with a null Value does not count.
EFI_STATUS GetFlag(const CHAR8 *Call, BOOLEAN Flag, BOOLEAN *Value) {
  if (Value == nullptr) {
    Print(Call, EFI_INVALID_PARAMETER);
    return EFI_INVALID_PARAMETER;
  }
  ++Guard().FlagReads;
  *Value = Flag;
  Print(Call, EFI_SUCCESS);
  return EFI_SUCCESS;
}

EFI_STATUS ChangeFlag(const CHAR8 *Call, BOOLEAN *Flag, BOOLEAN Value) {
  *Flag = Value;
  Print(Call, EFI_SUCCESS);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetRequested(BOOLEAN *V) {
  return GetFlag("GetRequested", Guard().Requested, V);
}
EFI_STATUS EFIAPI SetRequested() {
  return ChangeFlag("SetRequested", &Guard().Requested, TRUE);
}
EFI_STATUS EFIAPI ClearRequested() {
  return ChangeFlag("ClearRequested", &Guard().Requested, FALSE);
}
EFI_STATUS EFIAPI GetActive(BOOLEAN *V) {
  return GetFlag("GetActive", Guard().Active, V);
}
EFI_STATUS EFIAPI SetActive() {
  return ChangeFlag("SetActive", &Guard().Active, TRUE);
}
EFI_STATUS EFIAPI ClearActive() {
  return ChangeFlag("ClearActive", &Guard().Active, FALSE);
}
EFI_STATUS EFIAPI GetBaselineValid(BOOLEAN *V) {
  return GetFlag("GetBaselineValid", Guard().BaselineValid, V);
}
EFI_STATUS EFIAPI SetBaselineValid() {
  return ChangeFlag("SetBaselineValid", &Guard().BaselineValid, TRUE);
}
EFI_STATUS EFIAPI ClearBaselineValid() {
  return ChangeFlag("ClearBaselineValid", &Guard().BaselineValid, FALSE);
}

// The initializers are positional and must follow the member order of the protocol. The set and
// clear functions share one signature, so the compiler would not notice two of them swapped.
SETTINGS_GUARD_STORE_PROTOCOL gStore = {ReadSavedCopy,    WriteSavedCopy,   ReadSavedDigest,
                                        GetRequested,     SetRequested,     ClearRequested,
                                        GetActive,        SetActive,        ClearActive,
                                        GetBaselineValid, SetBaselineValid, ClearBaselineValid};

// ---- critical settings ---------------------------------------------------------------------
EFI_STATUS EFIAPI GetSettings(VOID **Buffer, UINT32 *Size) {
  EFI_STATUS Status = EFI_INVALID_PARAMETER;
  if (Buffer != nullptr && Size != nullptr) {
    // Each successful call hands out a fresh pool buffer that the caller owns and has to free, so
    // changing it does not alter the settings held here. If the allocation fails, its status is
    // returned, and neither *Size nor the call counter changes.
    Status = gBs->AllocatePool(EfiBootServicesData, FW_TEST_GUARD_SETTINGS_SIZE, Buffer);
    if (!EFI_ERROR(Status)) {
      CopyBytes(static_cast<UINT8 *>(*Buffer), Guard().Settings, FW_TEST_GUARD_SETTINGS_SIZE);
      *Size = FW_TEST_GUARD_SETTINGS_SIZE;
      ++Guard().GetSettingsCalls;
    }
  }
  Print("GetSettings", Status);
  return Status;
}

EFI_STATUS EFIAPI SetSettings(VOID *Buffer, UINT32 Size) {
  EFI_STATUS Status = EFI_SUCCESS;
  // Only the exact size is accepted, so the settings are replaced as a whole or not at all.
  if (Buffer == nullptr || Size != FW_TEST_GUARD_SETTINGS_SIZE) {
    Status = EFI_INVALID_PARAMETER;
  } else {
    CopyBytes(Guard().Settings, static_cast<const UINT8 *>(Buffer), Size);
    ++Guard().SetSettingsCalls;
  }
  Print("SetSettings", Status);
  return Status;
}

CRITICAL_SETTINGS_PROTOCOL gCriticalSettings = {GetSettings, SetSettings};

// ---- triggers and resets -------------------------------------------------------------------
EFI_STATUS InstallTrigger(const CHAR8 *Call, EFI_GUID *Trigger) {
  // A null handle makes the firmware create a new one, so a trigger can be installed repeatedly.
  // The interface is null because the protocol's arrival is itself the signal; notify callbacks
  // may run before this call returns, and their lines then come before the one printed here.
  EFI_HANDLE Handle = nullptr;
  EFI_STATUS Status =
      gBs->InstallProtocolInterface(&Handle, Trigger, EFI_NATIVE_INTERFACE, nullptr);
  Print(Call, Status);
  return Status;
}

EFI_STATUS EFIAPI InstallCheckTrigger(FW_TEST_SETTINGS_GUARD *) {
  return InstallTrigger("install settings-check trigger", &gSettingsCheckTriggerProtocolGuid);
}
EFI_STATUS EFIAPI InstallPromptTrigger(FW_TEST_SETTINGS_GUARD *) {
  return InstallTrigger("install settings-prompt trigger", &gSettingsPromptTriggerProtocolGuid);
}

EFI_STATUS EFIAPI TamperSettings(FW_TEST_SETTINGS_GUARD *) {
  // Flips the lowest bit of the first byte, for example 0x10 to 0x11, so a second call undoes the
  // first. The saved copy and its digest stay as they were, which makes the live settings differ
  // from them.
  Guard().Settings[0] ^= 0x01;
  Print("TamperSettings", EFI_SUCCESS);
  return EFI_SUCCESS;
}

// Unlike the firmware's ResetSystem this returns, so the caller's code after the reset request
// goes on running.
VOID EFIAPI CaughtReset(EFI_RESET_TYPE Type, EFI_STATUS, UINTN, VOID *) {
  ++Guard().ResetCount;
  Guard().LastResetType = static_cast<UINT32>(Type);
  TestText T;
  T.Add("[test-driver] settings-guard: ResetSystem(").Dec(Type).Add(") caught");
  T.PrintLine(gSt);
}

VOID SwapReset(EFI_RESET_SYSTEM Reset) {
  EFI_RUNTIME_SERVICES *Rt = gSt->RuntimeServices;
  Rt->ResetSystem = Reset;
  // The header's checksum is defined over the table with its own CRC32 field as zero, and it
  // covers the ResetSystem pointer. It must therefore be cleared first and recomputed after every
  // swap.
  Rt->Hdr.CRC32 = 0;
  UINT32 Crc = 0;
  gBs->CalculateCrc32(Rt, Rt->Hdr.HeaderSize, &Crc);
  Rt->Hdr.CRC32 = Crc;
}

EFI_STATUS EFIAPI CatchResets(FW_TEST_SETTINGS_GUARD *) {
  // Without this test a second call would save CaughtReset as the firmware's function and lose the
  // real one.
  if (gFirmwareReset == nullptr) {
    gFirmwareReset = gSt->RuntimeServices->ResetSystem;
    SwapReset(CaughtReset);
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReleaseResets(FW_TEST_SETTINGS_GUARD *) {
  if (gFirmwareReset != nullptr) {
    SwapReset(gFirmwareReset);
    // Clearing the pointer makes a repeated release harmless and lets CatchResets start again.
    gFirmwareReset = nullptr;
  }
  return EFI_SUCCESS;
}

// Also positional. The settings start zeroed until the install function fills them, the three
// flags start as TRUE, and the counters and last reset type start at 0.
FW_TEST_SETTINGS_GUARD gGuard = {InstallCheckTrigger,
                                 InstallPromptTrigger,
                                 TamperSettings,
                                 CatchResets,
                                 ReleaseResets,
                                 {},
                                 TRUE,
                                 TRUE,
                                 TRUE,
                                 0,
                                 0,
                                 0,
                                 0,
                                 0};

FW_TEST_SETTINGS_GUARD &Guard() {
  return gGuard;
}

} // namespace

EFI_STATUS InstallSettingsGuardComponents(EFI_SYSTEM_TABLE *SystemTable) {
  gSt = SystemTable;
  gBs = SystemTable->BootServices;
  // The live settings, saved copy and digest all start from the same sample, so they agree until a
  // test changes one. They are filled before the protocols go in, since an install can already
  // notify a consumer.
  CopyBytes(gGuard.Settings, kFwTestGuardSettings, FW_TEST_GUARD_SETTINGS_SIZE);
  CopyBytes(gSavedCopy, kFwTestGuardSettings, FW_TEST_GUARD_SETTINGS_SIZE);
  gSavedSize = FW_TEST_GUARD_SETTINGS_SIZE;
  Sha256(gSavedCopy, gSavedSize, gSavedDigest);

  struct {
    EFI_GUID *Guid;
    VOID *Interface;
  } const Components[] = {
      {&gSettingsGuardStoreProtocolGuid, &gStore},
      {&gCriticalSettingsProtocolGuid, &gCriticalSettings},
      {&gFwTestSettingsGuardGuid, &gGuard},
  };
  // Null entries give each protocol its own handle, kept here for the rollback.
  EFI_HANDLE Handles[ARRAY_SIZE(Components)] = {};
  for (UINTN I = 0; I < ARRAY_SIZE(Components); ++I) {
    EFI_STATUS Status = gBs->InstallProtocolInterface(
        &Handles[I], Components[I].Guid, EFI_NATIVE_INTERFACE, Components[I].Interface);
    TestText T;
    T.Add("[test-driver] install: ").Guid(*Components[I].Guid).Add(" -> ").Status(Status);
    T.PrintLine(gSt);
    if (EFI_ERROR(Status)) {
      // Undoes only the installs that succeeded, newest first: a failure at index 2 removes 1 and
      // then 0, and a failure at index 0 removes nothing.
      while (I-- > 0) {
        gBs->UninstallProtocolInterface(Handles[I], Components[I].Guid, Components[I].Interface);
      }
      return Status;
    }
  }
  return EFI_SUCCESS;
}
