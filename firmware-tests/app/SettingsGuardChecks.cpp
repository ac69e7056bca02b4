// The settings guard in the firmware: with the test driver's store (protection fully on, a saved
// copy of its settings), critical settings, digest and triggers, one boot check with the settings
// unchanged (nothing restored, no dialog, no reset) and one with a changed byte (the saved copy
// written back through SetSettings, the automatic-recovery notice drawn, "OK" asking for a cold
// reset, which the test driver catches).
#include <Platform/Protocol/GlenvaultPolicyStore.h>

#include <FwTest/SettingsGuardSample.h>

#include "Checks.h"

namespace {

FW_TEST_SETTINGS_GUARD *Guard(TEST_ENV &Env) {
  VOID *Interface = nullptr;
  if (EFI_ERROR(Env.BootServices->LocateProtocol(&gFwTestSettingsGuardGuid, nullptr, &Interface))) {
    return nullptr;
  }
  return static_cast<FW_TEST_SETTINGS_GUARD *>(Interface);
}

BOOLEAN SettingsAreTheSample(const FW_TEST_SETTINGS_GUARD &G) {
  for (UINTN I = 0; I < FW_TEST_GUARD_SETTINGS_SIZE; ++I) {
    if (G.Settings[I] != kFwTestGuardSettings[I]) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOLEAN EndsWith(const CHAR16 *Text, const CHAR16 *Tail) {
  UINTN A = Char16Length(Text), B = Char16Length(Tail);
  if (B > A) {
    return FALSE;
  }
  for (UINTN I = 0; I < B; ++I) {
    if (Text[A - B + I] != Tail[I]) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOLEAN SameText(const CHAR16 *A, const CHAR16 *B) {
  UINTN I = 0;
  for (; A[I] != 0 && A[I] == B[I]; ++I) {
  }
  return A[I] == B[I];
}

// Both images were started by the image checks; the settings guard read the three flags then.
void ReadTheFlagsAtLoad(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_SETTINGS_GUARD *G = Guard(Env);
  if (!Run.True(G != nullptr, "the test driver's settings-guard components")) {
    return;
  }
  Run.Equal("flag reads at load (Requested, Active, BaselineValid)", G->FlagReads, 3);
}

void UnchangedSettingsCheckCleanly(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_SETTINGS_GUARD *G = Guard(Env);
  if (!Run.True(G != nullptr && Env.Control != nullptr, "the test driver's components")) {
    return;
  }
  G->CatchResets(G);
  UINTN Popups = Env.Control->PopupCount;
  Run.Status("install settings-check trigger", G->InstallCheckTrigger(G), EFI_SUCCESS) &&
      Run.Equal("GetSettings calls", G->GetSettingsCalls, 1) &&
      Run.Equal("SetSettings calls", G->SetSettingsCalls, 0) &&
      Run.Status("install settings-prompt trigger", G->InstallPromptTrigger(G), EFI_SUCCESS) &&
      Run.Equal("popups", Env.Control->PopupCount, Popups) &&
      Run.Equal("resets", G->ResetCount, 0) &&
      Run.True(G->Requested && G->Active && G->BaselineValid, "protection still fully on");
  G->ReleaseResets(G);
}

void AChangedByteIsRestoredAndNotified(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_SETTINGS_GUARD *G = Guard(Env);
  if (!Run.True(G != nullptr && Env.Control != nullptr, "the test driver's components")) {
    return;
  }
  // A second instance of the driver: the first one's check has run and closed its event.
  const CHAR16 *Path = nullptr;
  for (UINTN I = 0; I < Env.ImageCount; ++I) {
    if (EndsWith(Env.Images[I], u"\\SettingsGuardDxe.efi")) {
      Path = Env.Images[I];
    }
  }
  if (!Run.True(Path != nullptr, "SettingsGuardDxe.efi on the drive")) {
    return;
  }
  // The automatic policy: the requested manual-recovery policy set to 0 through the policy store
  // (the policy checks before this one leave it requested).
  VOID *Interface = nullptr;
  if (!EFI_ERROR(Env.BootServices->LocateProtocol(&gGlenvaultPolicyStoreProtocolGuid, nullptr,
                                                  &Interface))) {
    UINT8 Automatic = 0;
    UINT32 Record[4] = {2, 0, 0, 0};
    if (!Run.Status("policy store Access(write ManualRecovery = 0)",
                    static_cast<GLENVAULT_POLICY_STORE_PROTOCOL *>(Interface)->Access(
                        &Automatic, GlenvaultPolicyWriteType(ManualRecovery), Record),
                    EFI_SUCCESS)) {
      return;
    }
  }
  G->TamperSettings(G);
  EFI_HANDLE Image = nullptr;
  if (!Run.Status("LoadImage(SettingsGuardDxe)", LoadFromOwnDevice(Env, Path, &Image),
                  EFI_SUCCESS) ||
      !Run.Status("StartImage(SettingsGuardDxe)",
                  Env.BootServices->StartImage(Image, nullptr, nullptr), EFI_SUCCESS)) {
    return;
  }
  G->CatchResets(G);
  const UINT64 Ok = 1; // the notice's buttons: "Enter Setup" 0, "OK" 1
  UINTN Popups = Env.Control->PopupCount;
  Run.Status("install settings-check trigger", G->InstallCheckTrigger(G), EFI_SUCCESS) &&
      Run.Equal("SetSettings calls", G->SetSettingsCalls, 1) &&
      Run.True(SettingsAreTheSample(*G), "the saved copy written back") &&
      Run.Equal("popups before the prompt trigger", Env.Control->PopupCount, Popups) &&
      Run.Status("QueueAnswers(OK)", Env.Control->QueueAnswers(Env.Control, 1, &Ok), EFI_SUCCESS) &&
      Run.Status("install settings-prompt trigger", G->InstallPromptTrigger(G), EFI_SUCCESS) &&
      Run.Equal("popups", Env.Control->PopupCount, Popups + 1) &&
      Run.True(SameText(Env.Control->LastPopupTitle, u"QX Glenvault Recovery"),
               "the notice's title is \"QX Glenvault Recovery\"") &&
      Run.Equal("notice lines", Env.Control->LastPopupLines, 5) &&
      Run.Equal("notice buttons", Env.Control->LastPopupButtons, 2) &&
      Run.Equal("resets", G->ResetCount, 1) &&
      Run.Equal("reset type (EfiResetCold)", G->LastResetType, EfiResetCold) &&
      Run.Equal("dialog scope depth", static_cast<UINT64>(Env.Control->ScopeDepth), 0) &&
      Run.True(G->Requested && G->Active && G->BaselineValid, "protection still fully on");
  G->ReleaseResets(G);
}

const CHECK kChecks[] = {
    {"flags-read-at-load", ReadTheFlagsAtLoad},
    {"unchanged-settings", UnchangedSettingsCheckCleanly},
    {"changed-byte-restored", AChangedByteIsRestoredAndNotified},
};

} // namespace

const CHECK_TABLE gSettingsGuardChecks = {"guard", kChecks, ARRAY_SIZE(kChecks)};
