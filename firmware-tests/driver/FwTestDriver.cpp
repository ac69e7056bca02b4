// The in-firmware test driver: installs, before the platform's modules are loaded, the outside
// components they locate, with fixed answers and a console line for every call, and a control
// protocol through which the test application drives them.  Test code only; never shipped.
//
// Installed at entry, each on a handle of its own:
//   FEATURE_QUERY_PROTOCOL           feature 2 (settings protection) enabled, every other disabled
//   PLATFORM_UTILITY_PROTOCOL        ComputeDigest = SHA-256, LogModuleLoad recorded,
//                                    GenerateUniqueId = a counter-derived 16-byte pattern
//   ADMIN_CREDENTIAL_STATE_PROTOCOL  not provisioned
//   POPUP_DIALOG_PROTOCOL            prints the popup; answers from the queued script, else the
//                                    default button (ShowPopup) or the caller's preset
//                                    (ShowPopupEx)
//   DIALOG_SCOPE_PROTOCOL            prints and counts the nesting
//   GLENVAULT_SERVICE_PROTOCOL       effective policies kept in memory (all 0 at start), update
//                                    gate open (gFwTestPolicyUpdateGateOpen), feature active, the
//                                    recovery facts the application sets (none at start;
//                                    FlashComponents.cpp), controller healthy
//   SETUP_CALLBACK_REGISTRY_PROTOCOL the question registry: handlers kept per question in
//                                    registration order, handed out one per call
//   PLATFORM_CAPABILITY_PROTOCOL     the sample notebook's 32-byte capability record
//   FW_TEST_CONTROL_PROTOCOL         see FwTest/TestControl.h
// The front-end-ready protocol is installed when the application asks for it.  The components of
// the identification records (firmware information, BIOS language, system-information strings,
// the SMBIOS PCD tokens, the factory data) are in SystemIdComponents.cpp; the notice dialog, the
// fingerprint sensor and its reset preparation in FlashComponents.cpp.  The platform's PCD token
// space is put in front of the firmware's EFI_PCD_PROTOCOL (PlatformPcd.cpp); the components of
// the integrity-policy modules (SMM channel, user prompt, post-confirm action) are in
// PolicyComponents.cpp.
#include <Platform/Protocol/AdminCredentialState.h>
#include <Platform/Protocol/DialogScope.h>
#include <Platform/Protocol/FeatureQuery.h>
#include <Platform/Protocol/FrontEndReady.h>
#include <Platform/Protocol/GlenvaultService.h>
#include <Platform/Protocol/PlatformUtility.h>
#include <Platform/Protocol/PlatformCapability.h>
#include <Platform/Protocol/PopupDialog.h>
#include <Platform/Protocol/SetupCallbackRegistry.h>

#include <FwTest/TestControl.h>

#include "PlatformPcd.h"
#include "PolicyComponents.h"
#include "SettingsGuardComponents.h"
#include "Sha256.h"
#include "FlashComponents.h"
#include "SystemIdComponents.h"
#include "TestEntry.h"
#include "TestText.h"

namespace {

EFI_SYSTEM_TABLE *gSt;
EFI_BOOT_SERVICES *gBs;
UINTN gUniqueIdCount;
BOOLEAN gFrontEndReadyInstalled;
UINT64 gAnswers[FW_TEST_MAX_ANSWERS];
UINTN gAnswerCount;
UINTN gAnswerNext;
UINT8 gEffectivePolicy[4];

FW_TEST_CONTROL_PROTOCOL *Control();

// Every line the driver prints starts with this, so the harness never reads it as a check.
TestText &Line(TestText &Text, const CHAR8 *Component) {
  Text.Clear();
  return Text.Add("[test-driver] ").Add(Component).Add(": ");
}

// ---- feature query -------------------------------------------------------------------------
BOOLEAN EFIAPI IsFeatureEnabled(UINT32 FeatureId, UINTN, UINTN) {
  BOOLEAN Enabled = FeatureId == FEATURE_ID_SETTINGS_PROTECTION;
  ++Control()->FeatureQueries;
  TestText T;
  Line(T, "feature-query")
      .Add("IsFeatureEnabled(")
      .Dec(FeatureId)
      .Add(") -> ")
      .Add(Enabled ? "TRUE" : "FALSE");
  T.PrintLine(gSt);
  return Enabled;
}

FEATURE_QUERY_PROTOCOL gFeatureQuery = {IsFeatureEnabled};

// ---- platform utility ----------------------------------------------------------------------
EFI_STATUS EFIAPI ComputeDigest(UINT32 Algorithm, VOID *Data, UINT32 DataSize, VOID *Digest,
                                UINTN *DigestSize) {
  EFI_STATUS Status = EFI_SUCCESS;
  if (Algorithm != PLATFORM_DIGEST_ALGORITHM) {
    Status = EFI_UNSUPPORTED;
  } else if (Digest == nullptr || DigestSize == nullptr || (Data == nullptr && DataSize != 0)) {
    Status = EFI_INVALID_PARAMETER;
  } else if (*DigestSize < PLATFORM_DIGEST_SIZE) {
    *DigestSize = PLATFORM_DIGEST_SIZE;
    Status = EFI_BUFFER_TOO_SMALL;
  } else {
    Sha256(Data, DataSize, static_cast<UINT8 *>(Digest));
    *DigestSize = PLATFORM_DIGEST_SIZE;
  }
  TestText T;
  Line(T, "platform-utility")
      .Add("ComputeDigest(")
      .Dec(Algorithm)
      .Add(", ")
      .Dec(DataSize)
      .Add(" bytes) -> ")
      .Status(Status);
  T.PrintLine(gSt);
  return Status;
}

EFI_STATUS EFIAPI LogModuleLoad(UINT32 Kind, CHAR8 *ModuleBaseName, UINTN Length) {
  FW_TEST_CONTROL_PROTOCOL *C = Control();
  if (C->LoadLogCount < FW_TEST_MAX_LOAD_LOG) {
    FW_TEST_LOAD_RECORD &R = C->LoadLog[C->LoadLogCount];
    R.Kind = Kind;
    R.Length = Length;
    UINTN N = 0;
    for (; ModuleBaseName != nullptr && N < Length && N + 1 < FW_TEST_MAX_NAME; ++N) {
      R.Name[N] = ModuleBaseName[N];
    }
    R.Name[N] = 0;
  }
  ++C->LoadLogCount;
  TestText T;
  Line(T, "platform-utility").Add("LogModuleLoad(").Dec(Kind).Add(", \"");
  if (ModuleBaseName != nullptr) {
    T.AddChars(ModuleBaseName, Length < 64 ? Length : 64);
  }
  T.Add("\", ").Dec(Length).Add(")");
  T.PrintLine(gSt);
  return EFI_SUCCESS;
}

VOID EFIAPI GenerateUniqueId(UINT8 *Buffer, UINTN Size, VOID *) {
  ++gUniqueIdCount;
  for (UINTN I = 0; Buffer != nullptr && I < Size; ++I) {
    Buffer[I] = static_cast<UINT8>(0xA0 + gUniqueIdCount * 16 + I);
  }
  TestText T;
  Line(T, "platform-utility").Add("GenerateUniqueId(").Dec(Size).Add(")");
  T.PrintLine(gSt);
}

PLATFORM_UTILITY_PROTOCOL gPlatformUtility = {{}, ComputeDigest,   {}, LogModuleLoad,
                                              {}, GenerateUniqueId};

// ---- administrator credentials -------------------------------------------------------------
BOOLEAN EFIAPI IsProvisioned(VOID) {
  TestText T;
  Line(T, "admin-credential").Add("IsProvisioned() -> FALSE");
  T.PrintLine(gSt);
  return FALSE;
}

ADMIN_CREDENTIAL_STATE_PROTOCOL gAdminCredentialState = {IsProvisioned};

// ---- popups and their scope ----------------------------------------------------------------
void PrintPopup(const CHAR8 *Call, CHAR16 *Title, POPUP_LINE **Lines, POPUP_BUTTON **Buttons) {
  FW_TEST_CONTROL_PROTOCOL *C = Control();
  UINTN N = 0;
  for (; Title != nullptr && Title[N] != 0 && N + 1 < FW_TEST_MAX_TITLE; ++N) {
    C->LastPopupTitle[N] = Title[N];
  }
  C->LastPopupTitle[N] = 0;
  C->LastPopupLines = 0;
  C->LastPopupButtons = 0;
  while (Lines != nullptr && Lines[C->LastPopupLines] != nullptr && C->LastPopupLines < 32) {
    ++C->LastPopupLines;
  }
  while (Buttons != nullptr && Buttons[C->LastPopupButtons] != nullptr &&
         C->LastPopupButtons < 32) {
    ++C->LastPopupButtons;
  }
  TestText T;
  Line(T, "popup").Add(Call).Add(" \"").Add(Title).Add("\"");
  T.PrintLine(gSt);
  for (UINTN I = 0; Lines != nullptr && Lines[I] != nullptr && I < 32; ++I) {
    Line(T, "popup").Add("  line ").Dec(Lines[I]->Kind).Add(" \"").Add(Lines[I]->Text).Add("\"");
    T.PrintLine(gSt);
  }
  for (UINTN I = 0; Buttons != nullptr && Buttons[I] != nullptr && I < 32; ++I) {
    Line(T, "popup")
        .Add("  button ")
        .Dec(Buttons[I]->Value)
        .Add(" \"")
        .Add(Buttons[I]->Label)
        .Add("\"");
    T.PrintLine(gSt);
  }
}

BOOLEAN NextAnswer(UINT64 *Answer) {
  if (gAnswerNext >= gAnswerCount) {
    return FALSE;
  }
  *Answer = gAnswers[gAnswerNext++];
  return TRUE;
}

EFI_STATUS EFIAPI ShowPopupEx(CHAR16 *Title, UINTN, POPUP_LINE **Lines, POPUP_BUTTON **Buttons,
                              UINT8, UINT8, UINT16 CheckBox, UINTN *Result, BOOLEAN TimeoutEnabled,
                              UINT8 TimeoutSeconds) {
  ++Control()->PopupCount;
  PrintPopup("ShowPopupEx", Title, Lines, Buttons);
  RecordNoticesPopup(Title, Lines, Buttons, CheckBox, TimeoutEnabled, TimeoutSeconds);
  UINT64 Answer = 0;
  if (Result != nullptr && NextAnswer(&Answer)) {
    *Result = static_cast<UINTN>(Answer);
  }
  TestText T;
  Line(T, "popup").Add("  -> result ");
  if (Result != nullptr) {
    T.Dec(*Result);
  } else {
    T.Add("(none)");
  }
  if (TimeoutEnabled) {
    T.Add(", timeout ").Dec(TimeoutSeconds).Add(" s");
  }
  T.PrintLine(gSt);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ShowPopup(CHAR16 *Title, UINTN, POPUP_LINE **Lines, POPUP_BUTTON **Buttons, UINTN,
                            BOOLEAN, BOOLEAN, UINT16 DefaultButton, UINTN *Selection,
                            BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds, BOOLEAN) {
  ++Control()->PopupCount;
  PrintPopup("ShowPopup", Title, Lines, Buttons);
  UINT64 Answer = DefaultButton;
  NextAnswer(&Answer);
  if (Selection != nullptr) {
    *Selection = static_cast<UINTN>(Answer);
  }
  TestText T;
  Line(T, "popup").Add("  -> selection ").Dec(Answer);
  if (TimeoutEnabled) {
    T.Add(", timeout ").Dec(TimeoutSeconds).Add(" s");
  }
  T.PrintLine(gSt);
  return EFI_SUCCESS;
}

POPUP_DIALOG_PROTOCOL gPopupDialog = {{}, ShowPopupEx, nullptr, {}, ShowPopup};

EFI_STATUS EFIAPI EnterScope(EFI_GUID *Owner) {
  ++Control()->ScopeDepth;
  TestText T;
  Line(T, "dialog-scope").Add("EnterScope(");
  if (Owner != nullptr) {
    T.Guid(*Owner);
  }
  T.Add(")").PrintLine(gSt);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LeaveScope(EFI_GUID *Owner) {
  --Control()->ScopeDepth;
  TestText T;
  Line(T, "dialog-scope").Add("LeaveScope(");
  if (Owner != nullptr) {
    T.Guid(*Owner);
  }
  T.Add(")").PrintLine(gSt);
  return EFI_SUCCESS;
}

DIALOG_SCOPE_PROTOCOL gDialogScope = {EnterScope, LeaveScope};

// ---- the integrity feature's service -------------------------------------------------------
EFI_STATUS GetPolicy(UINTN Policy, UINT8 **Value) {
  if (Value == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  EFI_STATUS Status = gBs->AllocatePool(EfiBootServicesData, 1, reinterpret_cast<VOID **>(Value));
  if (!EFI_ERROR(Status)) {
    **Value = gEffectivePolicy[Policy];
  }
  TestText T;
  Line(T, "glenvault-service").Add("get policy ").Dec(Policy).Add(" -> ").Status(Status);
  T.PrintLine(gSt);
  return Status;
}

EFI_STATUS SetPolicy(UINTN Policy, UINT8 *Value) {
  if (Value == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  gEffectivePolicy[Policy] = *Value;
  TestText T;
  Line(T, "glenvault-service").Add("set policy ").Dec(Policy).Add(" = ").Dec(*Value);
  T.PrintLine(gSt);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetAggressiveMode(UINT8 **V) {
  return GetPolicy(0, V);
}
EFI_STATUS EFIAPI SetAggressiveMode(UINT8 *V) {
  return SetPolicy(0, V);
}
EFI_STATUS EFIAPI GetSecureBiosUpdate(UINT8 **V) {
  return GetPolicy(1, V);
}
EFI_STATUS EFIAPI SetSecureBiosUpdate(UINT8 *V) {
  return SetPolicy(1, V);
}
EFI_STATUS EFIAPI GetManualRecovery(UINT8 **V) {
  return GetPolicy(2, V);
}
EFI_STATUS EFIAPI SetManualRecovery(UINT8 *V) {
  return SetPolicy(2, V);
}
EFI_STATUS EFIAPI GetRuntimeBootBlockScan(UINT8 **V) {
  return GetPolicy(3, V);
}
EFI_STATUS EFIAPI SetRuntimeBootBlockScan(UINT8 *V) {
  return SetPolicy(3, V);
}

EFI_STATUS EFIAPI GetPolicyUpdateGate(BOOLEAN *Open) {
  if (Open == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Open = gFwTestPolicyUpdateGateOpen;
  return EFI_SUCCESS;
}

BOOLEAN EFIAPI Yes(VOID) {
  return TRUE;
}

GLENVAULT_SERVICE_PROTOCOL gGlenvaultService = {GetAggressiveMode,
                                                SetAggressiveMode,
                                                GetSecureBiosUpdate,
                                                SetSecureBiosUpdate,
                                                GetManualRecovery,
                                                SetManualRecovery,
                                                GetRuntimeBootBlockScan,
                                                SetRuntimeBootBlockScan,
                                                GetPolicyUpdateGate,
                                                nullptr,
                                                Yes /* IsFeatureActive */,
                                                nullptr,
                                                FlashFactSpiRecovered,
                                                FlashFactGbeMismatch,
                                                {},
                                                FlashFactDescriptorRecovered,
                                                FlashFactControllerFlashFailed,
                                                FlashFactControllerFlashRecovered,
                                                FlashFactControllerSettingsDefaulted,
                                                {},
                                                Yes /* IsControllerHealthy */};

// ---- question registry ---------------------------------------------------------------------
// Every registration in order; a question's handlers are its entries in that order, and its
// cursor counts the handlers already handed out in the current pass.
constexpr UINTN kMaxRegistrations = 64;
struct REGISTRATION {
  UINTN QuestionId;
  SETUP_CALLBACK_HANDLER Handler;
};
REGISTRATION gRegistrations[kMaxRegistrations];
UINTN gRegistrationCount;
struct CURSOR {
  UINTN QuestionId;
  UINTN Next;
};
CURSOR gCursors[kMaxRegistrations];
UINTN gCursorCount;

EFI_STATUS EFIAPI RegisterHandler(UINTN QuestionId, SETUP_CALLBACK_HANDLER Handler) {
  EFI_STATUS Status = EFI_SUCCESS;
  if (Handler == nullptr) {
    Status = EFI_INVALID_PARAMETER;
  } else if (gRegistrationCount >= kMaxRegistrations) {
    Status = EFI_OUT_OF_RESOURCES;
  } else {
    gRegistrations[gRegistrationCount++] = {QuestionId, Handler};
  }
  ++Control()->HandlerRegistrations;
  TestText T;
  Line(T, "setup-registry").Add("RegisterHandler(").Dec(QuestionId).Add(") -> ").Status(Status);
  T.PrintLine(gSt);
  return Status;
}

EFI_STATUS EFIAPI GetNextHandler(UINTN QuestionId, SETUP_CALLBACK_HANDLER *Handler) {
  if (Handler == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Handler = nullptr;
  UINTN Total = 0;
  for (UINTN I = 0; I < gRegistrationCount; ++I) {
    Total += gRegistrations[I].QuestionId == QuestionId;
  }
  if (Total == 0) {
    return EFI_NOT_FOUND;
  }
  CURSOR *Cursor = nullptr;
  for (UINTN I = 0; I < gCursorCount && Cursor == nullptr; ++I) {
    if (gCursors[I].QuestionId == QuestionId) {
      Cursor = &gCursors[I];
    }
  }
  if (Cursor == nullptr) {
    // At most one cursor per registered question, so there is always room.
    Cursor = &gCursors[gCursorCount++];
    *Cursor = {QuestionId, 0};
  }
  for (UINTN I = 0, Seen = 0; I < gRegistrationCount; ++I) {
    if (gRegistrations[I].QuestionId == QuestionId && Seen++ == Cursor->Next) {
      *Handler = gRegistrations[I].Handler;
      break;
    }
  }
  ++Cursor->Next;
  if (Cursor->Next < Total) {
    return EFI_VOLUME_FULL;
  }
  Cursor->Next = 0;
  return EFI_SUCCESS;
}

SETUP_CALLBACK_REGISTRY_PROTOCOL gSetupCallbackRegistry = {RegisterHandler, {}, GetNextHandler};

// ---- platform capability -------------------------------------------------------------------
// The sample notebook: R6, R8, R9, R10, R17, R18, R19, R23, R25, R26, R30 and R31 set.
constexpr UINT8 kCapabilityRecord[PLATFORM_CAPABILITY_RECORD_SIZE] = {
    0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 1, 0, 0, 0, 1, 1};

EFI_STATUS EFIAPI GetCapabilityRecord(PLATFORM_CAPABILITY_RECORD *Record) {
  EFI_STATUS Status = EFI_INVALID_PARAMETER;
  if (Record != nullptr) {
    for (UINTN I = 0; I < PLATFORM_CAPABILITY_RECORD_SIZE; ++I) {
      Record->Bytes[I] = kCapabilityRecord[I];
    }
    Status = EFI_SUCCESS;
  }
  ++Control()->CapabilityRecordReads;
  TestText T;
  Line(T, "platform-capability").Add("GetCapabilityRecord() -> ").Status(Status);
  T.PrintLine(gSt);
  return Status;
}

PLATFORM_CAPABILITY_PROTOCOL gPlatformCapability = {GetCapabilityRecord};

// ---- control -------------------------------------------------------------------------------
EFI_STATUS EFIAPI InstallFrontEndReady(FW_TEST_CONTROL_PROTOCOL *) {
  if (gFrontEndReadyInstalled) {
    return EFI_ALREADY_STARTED;
  }
  EFI_HANDLE Handle = nullptr;
  EFI_STATUS Status = gBs->InstallProtocolInterface(&Handle, &gFrontEndReadyProtocolGuid,
                                                    EFI_NATIVE_INTERFACE, nullptr);
  gFrontEndReadyInstalled = !EFI_ERROR(Status);
  TestText T;
  Line(T, "control").Add("front end ready installed -> ").Status(Status);
  T.PrintLine(gSt);
  return Status;
}

EFI_STATUS EFIAPI QueueAnswers(FW_TEST_CONTROL_PROTOCOL *, UINTN Count, const UINT64 *Answers) {
  if (Count > FW_TEST_MAX_ANSWERS || (Count != 0 && Answers == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  for (UINTN I = 0; I < Count; ++I) {
    gAnswers[I] = Answers[I];
  }
  gAnswerCount = Count;
  gAnswerNext = 0;
  return EFI_SUCCESS;
}

FW_TEST_CONTROL_PROTOCOL gControl = {
    FW_TEST_CONTROL_REVISION, InstallFrontEndReady, QueueAnswers, 0, {}, 0, 0, 0, 0, 0, {}, 0, 0};

FW_TEST_CONTROL_PROTOCOL *Control() {
  return &gControl;
}

struct COMPONENT {
  EFI_GUID *Guid;
  VOID *Interface;
};

} // namespace

extern "C" EFI_STATUS EFIAPI FwTestMain(EFI_HANDLE, EFI_SYSTEM_TABLE *SystemTable) {
  gSt = SystemTable;
  gBs = SystemTable->BootServices;
  // The identification records' components (they undo their own installs on failure).
  EFI_STATUS SystemIdStatus = InstallSystemIdComponents(SystemTable);
  if (EFI_ERROR(SystemIdStatus)) {
    return SystemIdStatus;
  }
  // The flash-state and fingerprint components (they too undo their own installs on failure).
  EFI_STATUS FlashStatus = InstallFlashComponents(SystemTable);
  if (EFI_ERROR(FlashStatus)) {
    return FlashStatus;
  }
  // The settings guard's store, critical settings and triggers (see FwTest/SettingsGuardSample.h).
  EFI_STATUS GuardStatus = InstallSettingsGuardComponents(SystemTable);
  if (EFI_ERROR(GuardStatus)) {
    return GuardStatus;
  }
  const COMPONENT Components[] = {
      {&gFeatureQueryProtocolGuid, &gFeatureQuery},
      {&gPlatformUtilityProtocolGuid, &gPlatformUtility},
      {&gAdminCredentialStateProtocolGuid, &gAdminCredentialState},
      {&gPopupDialogProtocolGuid, &gPopupDialog},
      {&gDialogScopeProtocolGuid, &gDialogScope},
      {&gGlenvaultServiceProtocolGuid, &gGlenvaultService},
      {&gSetupCallbackRegistryProtocolGuid, &gSetupCallbackRegistry},
      {&gPlatformCapabilityProtocolGuid, &gPlatformCapability},
      {&gFwTestControlProtocolGuid, &gControl},
  };
  EFI_HANDLE Handles[ARRAY_SIZE(Components)] = {};
  for (UINTN I = 0; I < ARRAY_SIZE(Components); ++I) {
    EFI_STATUS Status = gBs->InstallProtocolInterface(
        &Handles[I], Components[I].Guid, EFI_NATIVE_INTERFACE, Components[I].Interface);
    TestText T;
    Line(T, "install").Guid(*Components[I].Guid).Add(" -> ").Status(Status);
    T.PrintLine(gSt);
    if (EFI_ERROR(Status)) {
      // The image is unloaded when its entry fails: take back what points into it.
      while (I-- > 0) {
        gBs->UninstallProtocolInterface(Handles[I], Components[I].Guid, Components[I].Interface);
      }
      return Status;
    }
  }
  // Their statuses are printed; what they install points into this image, so the entry does not
  // fail after them (the checks that need them fail instead).
  (VOID) InstallPlatformPcd(SystemTable);
  (VOID) InstallPolicyComponents(SystemTable);
  return EFI_SUCCESS;
}
