// The test driver's flash-state and fingerprint components; see FlashComponents.h.
#include "FlashComponents.h"

#include <Platform/Protocol/FingerprintSensor.h>
#include <Platform/Protocol/NoticeDialog.h>

#include <FwTest/FlashSample.h>

#include "TestText.h"

namespace {

// Set before any interface is installed, because the callbacks print through it.
EFI_SYSTEM_TABLE *gSt;

// Shared by all components here and published as a protocol: the application sets the facts and
// the key to press, and the callbacks fill in records and counters. Until it is changed, prompts
// are answered with F2 and every fact is FALSE.
FW_TEST_FLASH_OBSERVER_PROTOCOL gObserver = {
    FW_TEST_FLASH_OBSERVER_REVISION, {}, SCAN_F2, {}, {}, 0, 0};

// Keeps at most FW_TEST_FLASH_MAX_TEXT - 1 characters and always terminates; a null From gives an
// empty string.
void Copy(CHAR16 (&To)[FW_TEST_FLASH_MAX_TEXT], const CHAR16 *From) {
  UINTN I = 0;
  for (; From != nullptr && From[I] != 0 && I + 1 < FW_TEST_FLASH_MAX_TEXT; ++I) {
    To[I] = From[I];
  }
  To[I] = 0;
}

TestText &Line(TestText &Text, const CHAR8 *Component) {
  Text.Clear();
  return Text.Add("[test-driver] ").Add(Component).Add(": ");
}

// ---- notice dialog ---------------------------------------------------------------------------
EFI_STATUS EFIAPI PromptForKey(CHAR16 *Title, CHAR16 **Lines, UINTN LineCount, EFI_INPUT_KEY *Keys,
                               UINTN KeyCount, UINT8, UINTN, UINTN *KeyIndex, BOOLEAN) {
  // The record holds only the latest prompt, while Count covers all of them. It is filled before
  // the arguments are checked, so a rejected call leaves its trace too.
  FW_TEST_DIALOG_RECORD &R = gObserver.Prompt;
  ++R.Count;
  Copy(R.Title, Title);
  // The count is kept as passed, even when it exceeds the lines stored, so a reader must also stop
  // at FW_TEST_FLASH_MAX_LINES. Entries past a shorter prompt's count still hold older text.
  R.LineCount = LineCount;
  TestText T;
  Line(T, "notice-dialog").Add("PromptForKey \"").Add(Title).Add("\"");
  T.PrintLine(gSt);
  for (UINTN I = 0; Lines != nullptr && I < LineCount && I < FW_TEST_FLASH_MAX_LINES; ++I) {
    Copy(R.Lines[I], Lines[I]);
    Line(T, "notice-dialog").Add("  line \"").Add(Lines[I]).Add("\"");
    T.PrintLine(gSt);
  }
  R.KeyCount = KeyCount;
  for (UINTN I = 0; Keys != nullptr && I < KeyCount && I < FW_TEST_FLASH_MAX_KEYS; ++I) {
    R.Keys[I] = Keys[I];
  }
  if (Keys == nullptr || KeyIndex == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // The screen waits for one of its keys: press the one the application chose.
  for (UINTN I = 0; I < KeyCount; ++I) {
    // The search covers all KeyCount keys, not just those recorded, and the first match wins. With
    // the keys Esc and F2 and the initial choice of F2, index 1 is returned and "key 1 (scan 0xC)"
    // is printed.
    if (Keys[I].ScanCode == gObserver.PromptScanCode && Keys[I].UnicodeChar == 0) {
      *KeyIndex = I;
      R.KeyIndex = I;
      Line(T, "notice-dialog")
          .Add("  -> key ")
          .Dec(I)
          .Add(" (scan ")
          .Hex(Keys[I].ScanCode)
          .Add(")");
      T.PrintLine(gSt);
      return EFI_SUCCESS;
    }
  }
  Line(T, "notice-dialog").Add("  -> no key of the prompt");
  T.PrintLine(gSt);
  // Here neither *KeyIndex nor the recorded KeyIndex has been written, so both are meaningful only
  // after EFI_SUCCESS.
  return EFI_NOT_READY;
}

// The typed number is never entered here: the notice is refused.
EFI_STATUS EFIAPI ShowNotice(CHAR16 *Title, CHAR16 **, UINTN, CHAR16 *, UINTN, UINT8, UINT32, UINTN,
                             UINT8, UINT8) {
  TestText T;
  Line(T, "notice-dialog").Add("ShowNotice \"").Add(Title).Add("\" -> EFI_ABORTED");
  T.PrintLine(gSt);
  return EFI_ABORTED;
}

NOTICE_DIALOG_PROTOCOL gNoticeDialog = {PromptForKey, ShowNotice};

// ---- fingerprint sensor -----------------------------------------------------------------------
EFI_STATUS EFIAPI SendReset(UINT16 *Command, UINTN, UINTN) {
  ++gObserver.SensorResets;
  TestText T;
  // A null command is logged as 65535, the decimal form of 0xFFFF.
  Line(T, "fingerprint-sensor")
      .Add("SendReset(")
      .Dec(Command != nullptr ? *Command : 0xFFFF)
      .Add(")");
  T.PrintLine(gSt);
  return EFI_SUCCESS;
}

// Counted apart from SendReset. The two counters do not show which call came first; only the order
// of the console lines does.
EFI_STATUS EFIAPI PrepareReset(VOID) {
  ++gObserver.PrepareCalls;
  TestText T;
  Line(T, "sensor-reset-prepare").Add("PrepareReset()");
  T.PrintLine(gSt);
  return EFI_SUCCESS;
}

// The initializers are positional, so they must follow the member order of the protocol
// structures.
FINGERPRINT_SENSOR_PROTOCOL gSensor = {nullptr, SendReset};
SENSOR_RESET_PREPARE_PROTOCOL gPrepare = {PrepareReset};

// The fact is read afresh on each call, so a change by the application shows at the next query.
// Index is not range-checked: pass only FwTestFact values.
BOOLEAN Fact(UINTN Index, const CHAR8 *Name) {
  BOOLEAN Value = gObserver.Facts[Index];
  TestText T;
  Line(T, "glenvault-service").Add(Name).Add("() -> ").Add(Value ? "TRUE" : "FALSE");
  T.PrintLine(gSt);
  return Value;
}

} // namespace

// This and the five functions below are entries of the service table in FwTestDriver.cpp and
// differ only in the fact and the name they log. Each has to keep its own signature without
// arguments, since the table holds plain function pointers.
BOOLEAN EFIAPI FlashFactSpiRecovered(VOID) {
  return Fact(FwTestFactSpiRecovered, "SpiRecoveredFromController");
}
BOOLEAN EFIAPI FlashFactGbeMismatch(VOID) {
  return Fact(FwTestFactGbeMismatch, "GbeRegionMismatch");
}
BOOLEAN EFIAPI FlashFactDescriptorRecovered(VOID) {
  return Fact(FwTestFactDescriptorRecovered, "DescriptorRecovered");
}
BOOLEAN EFIAPI FlashFactControllerFlashFailed(VOID) {
  return Fact(FwTestFactControllerFlashFailed, "ControllerFlashFailed");
}
BOOLEAN EFIAPI FlashFactControllerFlashRecovered(VOID) {
  return Fact(FwTestFactControllerFlashRecovered, "ControllerFlashRecovered");
}
BOOLEAN EFIAPI FlashFactControllerSettingsDefaulted(VOID) {
  return Fact(FwTestFactControllerSettingsDefaulted, "ControllerSettingsDefaulted");
}

// Called for every ShowPopupEx, so the record describes the latest one; ShowPopup does not reach
// it. Lines and Buttons are arrays ended by a null pointer. Unlike in PromptForKey, the counts
// here are of the entries stored, so they never exceed the array limits.
VOID RecordNoticesPopup(CHAR16 *Title, POPUP_LINE **Lines, POPUP_BUTTON **Buttons, UINT16 CheckBox,
                        BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds) {
  FW_TEST_DIALOG_RECORD &R = gObserver.Notices;
  ++R.Count;
  Copy(R.Title, Title);
  R.LineCount = 0;
  for (UINTN I = 0; Lines != nullptr && Lines[I] != nullptr && I < FW_TEST_FLASH_MAX_LINES; ++I) {
    Copy(R.Lines[R.LineCount++], Lines[I]->Text);
  }
  R.ButtonCount = 0;
  for (UINTN I = 0; Buttons != nullptr && Buttons[I] != nullptr && I < FW_TEST_FLASH_MAX_BUTTONS;
       ++I) {
    Copy(R.Buttons[R.ButtonCount++], Buttons[I]->Label);
  }
  R.CheckBox = CheckBox;
  R.TimeoutEnabled = TimeoutEnabled;
  R.TimeoutSeconds = TimeoutSeconds;
}

// Installs the four interfaces in table order and stops at the first failure, returning its status
// after undoing the earlier installs.
EFI_STATUS InstallFlashComponents(EFI_SYSTEM_TABLE *SystemTable) {
  gSt = SystemTable;
  struct {
    EFI_GUID *Guid;
    VOID *Interface;
  } const Components[] = {
      {&gNoticeDialogProtocolGuid, &gNoticeDialog},
      {&gFingerprintSensorProtocolGuid, &gSensor},
      {&gSensorResetPrepareProtocolGuid, &gPrepare},
      {&gFwTestFlashObserverProtocolGuid, &gObserver},
  };
  // A null handle makes InstallProtocolInterface create a new one, so each component gets its own.
  EFI_HANDLE Handles[ARRAY_SIZE(Components)] = {};
  for (UINTN I = 0; I < ARRAY_SIZE(Components); ++I) {
    EFI_STATUS Status = SystemTable->BootServices->InstallProtocolInterface(
        &Handles[I], Components[I].Guid, EFI_NATIVE_INTERFACE, Components[I].Interface);
    TestText T;
    Line(T, "install").Guid(*Components[I].Guid).Add(" -> ").Status(Status);
    T.PrintLine(SystemTable);
    if (EFI_ERROR(Status)) {
      // The interfaces lie inside this image, which is unloaded when its entry fails, so none may
      // stay installed. The decrement skips the failed entry: a failure at index 2 removes 1, then
      // 0.
      while (I-- > 0) {
        SystemTable->BootServices->UninstallProtocolInterface(Handles[I], Components[I].Guid,
                                                              Components[I].Interface);
      }
      return Status;
    }
  }
  return EFI_SUCCESS;
}
