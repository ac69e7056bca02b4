// The flash-state notices and the fingerprint reset prompt in the firmware: before the images
// start, the test driver's integrity service is told one recovery fact and the reset request is
// set; once the front end is up, the notices dialog for that fact and the fingerprint prompt's
// eight lines must have reached the test driver, and the prompt, answered with F2, must have
// cleared the request without a counter, a sensor command or a restart.
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/FingerprintSensor.h>

#include <FwTest/FlashSample.h>

#include "Checks.h"

namespace {

constexpr CHAR16 kRequest[] = u"BiometricResetDxe";
constexpr CHAR16 kCounter[] = u"Fpr_7FB41527";
constexpr UINT32 kSetupAttributes = 7; // NV + BS + RT, as the setup forms store the request

const CHAR16 *const kPromptLines[] = {
    u"Users need to register again to use fingerprint authentication. ",
    u" ",
    u"WARNING: Ensure that your current login method does not require fingerprint authetication.",
    u"Otherwise, you will be locked out of your computer if you press <F1>.",
    u" ",
    u" ",
    u"Press <F1> to confirm this Reset request",
    u"Press <F2> to reject this Reset request and continue"};

BOOLEAN SameText(const CHAR16 *A, const CHAR16 *B) {
  UINTN I = 0;
  for (; A[I] != 0 && A[I] == B[I]; ++I) {
  }
  return A[I] == B[I];
}

BOOLEAN TextIs(CheckRun &Run, const CHAR8 *What, const CHAR16 *Got, const CHAR16 *Want) {
  if (SameText(Got, Want)) {
    return TRUE;
  }
  Run.Fail().Add(What).Add(" is \"").Add(Got).Add("\"");
  return FALSE;
}

FW_TEST_FLASH_OBSERVER_PROTOCOL *Observer(TEST_ENV &Env) {
  FW_TEST_FLASH_OBSERVER_PROTOCOL *O = nullptr;
  if (EFI_ERROR(Env.BootServices->LocateProtocol(&gFwTestFlashObserverProtocolGuid, nullptr,
                                                 reinterpret_cast<VOID **>(&O)))) {
    return nullptr;
  }
  return O;
}

// Before the images: one recovery fact, and a reset requested in setup.
void Arm(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_FLASH_OBSERVER_PROTOCOL *O = Observer(Env);
  if (!Run.True(O != nullptr, "the test driver has no flash observer") ||
      !Run.Equal("observer revision", O->Revision, FW_TEST_FLASH_OBSERVER_REVISION)) {
    return;
  }
  O->Facts[FwTestFactControllerFlashFailed] = TRUE;
  O->PromptScanCode = SCAN_F2;
  UINT8 Request = 1;
  Run.Status("SetVariable(BiometricResetDxe)",
             Env.RuntimeServices->SetVariable(const_cast<CHAR16 *>(kRequest),
                                              &gPlatformSetupVariableGuid, kSetupAttributes,
                                              sizeof(Request), &Request),
             EFI_SUCCESS);
}

// After the front end: the notices dialog of that one fact.
void NoticesDialog(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_FLASH_OBSERVER_PROTOCOL *O = Observer(Env);
  if (!Run.True(O != nullptr, "the test driver has no flash observer")) {
    return;
  }
  const FW_TEST_DIALOG_RECORD &N = O->Notices;
  Run.Equal("notices dialogs shown", N.Count, 1) &&
      TextIs(Run, "title", N.Title, u"QX Glenvault Recovery") &&
      Run.Equal("lines", N.LineCount, 2) &&
      TextIs(Run, "line 1", N.Lines[0], u"The Embedded Controller Flash failed.") &&
      TextIs(Run, "line 2", N.Lines[1], u"") && Run.Equal("buttons", N.ButtonCount, 1) &&
      TextIs(Run, "button", N.Buttons[0], u"OK") && Run.Equal("check box", N.CheckBox, 0) &&
      // No "B72460CE" in this firmware's store: the notice waits for the user.
      Run.Equal("time-out enabled", N.TimeoutEnabled, FALSE) &&
      Run.Equal("time-out seconds", N.TimeoutSeconds, 0);
  O->Facts[FwTestFactControllerFlashFailed] = FALSE;
}

// After the front end: the prompt's eight lines, answered with F2.
void FingerprintPrompt(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_FLASH_OBSERVER_PROTOCOL *O = Observer(Env);
  if (!Run.True(O != nullptr, "the test driver has no flash observer")) {
    return;
  }
  const FW_TEST_DIALOG_RECORD &P = O->Prompt;
  BOOLEAN Good = Run.Equal("key prompts shown", P.Count, 1) &&
                 TextIs(Run, "title", P.Title, u"Reset Fingerprint Sensor") &&
                 Run.Equal("lines", P.LineCount, ARRAY_SIZE(kPromptLines));
  for (UINTN I = 0; Good && I < ARRAY_SIZE(kPromptLines); ++I) {
    Good = TextIs(Run, "a prompt line", P.Lines[I], kPromptLines[I]);
  }
  Good = Good && Run.Equal("keys", P.KeyCount, 2) &&
         Run.Equal("key 0 scan code", P.Keys[0].ScanCode, SCAN_F1) &&
         Run.Equal("key 1 scan code", P.Keys[1].ScanCode, SCAN_F2) &&
         Run.Equal("key pressed", P.KeyIndex, 1);

  // Rejected: the request is cleared with its attributes, nothing is counted or sent.
  UINT8 Request = 0xFF;
  UINT32 Attributes = 0;
  UINTN Size = sizeof(Request);
  Good = Good &&
         Run.Status("GetVariable(BiometricResetDxe)",
                    Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(kRequest),
                                                     &gPlatformSetupVariableGuid, &Attributes,
                                                     &Size, &Request),
                    EFI_SUCCESS) &&
         Run.Equal("request after F2", Request, 0) &&
         Run.Equal("request attributes", Attributes, kSetupAttributes);
  UINT8 Counter = 0;
  Size = sizeof(Counter);
  Good = Good &&
         Run.Status("GetVariable(Fpr_7FB41527)",
                    Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(kCounter),
                                                     &gPlatformSetupVariableGuid, nullptr, &Size,
                                                     &Counter),
                    EFI_NOT_FOUND) &&
         Run.Equal("sensor reset commands", O->SensorResets, 0) &&
         Run.Equal("reset preparations", O->PrepareCalls, 0);
  // The request was set when the driver started: it marked the reset as pending.
  VOID *Pending = nullptr;
  Good = Good && Run.Status("LocateProtocol(reset pending)",
                            Env.BootServices->LocateProtocol(&gSensorResetPendingProtocolGuid,
                                                             nullptr, &Pending),
                            EFI_SUCCESS);
  (VOID) Good;
  Env.RuntimeServices->SetVariable(const_cast<CHAR16 *>(kRequest), &gPlatformSetupVariableGuid, 0,
                                   0, nullptr);
}

const CHECK kArmList[] = {{"arm", Arm}};
const CHECK kCheckList[] = {{"notices-dialog", NoticesDialog},
                            {"fingerprint-prompt", FingerprintPrompt}};

} // namespace

const CHECK_TABLE gFlashStateArmChecks = {"flash-state", kArmList, ARRAY_SIZE(kArmList)};
const CHECK_TABLE gFlashStateChecks = {"flash-state", kCheckList, ARRAY_SIZE(kCheckList)};
