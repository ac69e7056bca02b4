// The notices step: what the integrity feature recovered or found during this boot, in one
// dialog, once per installation of the front-end-ready protocol.
#include "FlashStateDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/GlenvaultService.h>
#include <SupportLib/SupportLib.h>

namespace {

constexpr CHAR16 kGbeConfigVariable[] = u"GlenvaultGbeConfig";
constexpr CHAR16 kGbeSuppressedVariable[] = u"QX_GlenvaultGbePpiSuppressed";
constexpr UINT32 kGbeSuppressedAttributes =
    EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;

// Line list: 9 entries and the NULL terminator; button list: 2 entries and the terminator.
constexpr UINTN kLineCapacity = 9;
constexpr UINTN kButtonCapacity = 2;
constexpr UINTN kOkButtonIndex = 0;
constexpr UINTN kCheckBoxButtonIndex = 1;
constexpr UINT64 kOkValue = 0;
constexpr UINT64 kCheckBoxValue = 1;
// The result word: preset to 1 (check box checked, "show again"); anything else after the
// dialog means the user cleared the box.
constexpr UINTN kShowAgain = 1;

// The six recovery facts, in the order they are collected and shown.
enum : UINTN {
  FactSpiRecovered,
  FactGbeMismatch,
  FactDescriptorRecovered,
  FactControllerFlashFailed,
  FactControllerFlashRecovered,
  FactControllerSettingsDefaulted,
  FactCount
};

struct RECOVERY_FACT {
  GLENVAULT_QUERY GLENVAULT_SERVICE_PROTOCOL::*Member;
  UINT16 NoticeId;
};

constexpr RECOVERY_FACT kFacts[FactCount] = {
    {&GLENVAULT_SERVICE_PROTOCOL::SpiRecoveredFromController, FlashStringSpiRecovered},
    {&GLENVAULT_SERVICE_PROTOCOL::GbeRegionMismatch, FlashStringGbeMismatch},
    {&GLENVAULT_SERVICE_PROTOCOL::DescriptorRecovered, FlashStringDescriptorRecovered},
    {&GLENVAULT_SERVICE_PROTOCOL::ControllerFlashFailed, FlashStringControllerFlashFailed},
    {&GLENVAULT_SERVICE_PROTOCOL::ControllerFlashRecovered, FlashStringControllerFlashRecovered},
    {&GLENVAULT_SERVICE_PROTOCOL::ControllerSettingsDefaulted,
     FlashStringControllerSettingsDefaulted},
};

// One fact, asked of a freshly located service; a missing service or member makes it FALSE.
BOOLEAN QueryFact(UINTN Fact) {
  GLENVAULT_SERVICE_PROTOCOL *Service = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gGlenvaultServiceProtocolGuid, NULL,
                                    reinterpret_cast<VOID **>(&Service))) ||
      Service == NULL) {
    return FALSE;
  }
  GLENVAULT_QUERY Query = Service->*kFacts[Fact].Member;
  return Query != NULL && Query() ? TRUE : FALSE;
}

// "Prompt on Network Controller Configuration Change": a missing variable counts as enabled.
BOOLEAN GbeNoticeEnabled(VOID) {
  UINT8 *Value = NULL;
  UINTN Size = 0;
  EFI_STATUS Status = GetVariable2(kGbeConfigVariable, &gPlatformSetupVariableGuid,
                                   reinterpret_cast<VOID **>(&Value), &Size);
  BOOLEAN Enabled = EFI_ERROR(Status) || Value == NULL || Size == 0 || Value[0] != 0;
  FreeAndClear(reinterpret_cast<VOID **>(&Value));
  return Enabled;
}

VOID FreeLines(POPUP_LINE **Lines) {
  for (UINTN Index = 0; Lines != NULL && Index <= kLineCapacity; ++Index) {
    if (Lines[Index] != NULL) {
      CHAR16 *Text = Lines[Index]->Text; // packed record: read the pointer out first
      FreeAndClear(reinterpret_cast<VOID **>(&Text));
      FreeAndClear(reinterpret_cast<VOID **>(&Lines[Index]));
    }
  }
}

VOID FreeButtons(POPUP_BUTTON **Buttons) {
  for (UINTN Index = 0; Buttons != NULL && Index <= kButtonCapacity; ++Index) {
    if (Buttons[Index] != NULL) {
      FreeAndClear(reinterpret_cast<VOID **>(&Buttons[Index]->Label));
      FreeAndClear(reinterpret_cast<VOID **>(&Buttons[Index]));
    }
  }
}

// The title: string 4 of the package, found by its list GUID, in the platform language.
CHAR16 *NoticesTitle(VOID) {
  EFI_HII_HANDLE *Handles = HiiGetHiiHandles(&gModulePackageListGuid);
  if (Handles == NULL) {
    return NULL;
  }
  EFI_HII_HANDLE Handle = Handles[0];
  FreePool(Handles);
  return Handle != NULL ? HiiGetString(Handle, FlashStringNoticesTitle, NULL) : NULL;
}

// Builds the dialog into Lines and Buttons and shows it.  Everything allocated into the lists
// is freed by the caller.
VOID BuildAndShow(CONST BOOLEAN (&Flags)[FactCount], POPUP_DIALOG_PROTOCOL *Popup,
                  POPUP_LINE **Lines, POPUP_BUTTON **Buttons) {
  UINTN LineCount = 0;
  UINTN NoticeCount = 0;
  UINT16 CheckBox = 0;
  BOOLEAN GbeSuppressed = FALSE;
  UINT8 SuppressedByte = 1;

  for (UINTN Fact = 0; Fact < FactCount; ++Fact) {
    if (!Flags[Fact]) {
      continue;
    }
    if (Fact == FactGbeMismatch) {
      // The presence of the suppression variable alone silences the notice.
      UINTN Size = sizeof(SuppressedByte);
      EFI_STATUS Status =
          gRT->GetVariable(const_cast<CHAR16 *>(kGbeSuppressedVariable),
                           &gPlatformSetupVariableGuid, NULL, &Size, &SuppressedByte);
      if (Status != EFI_NOT_FOUND) {
        GbeSuppressed = TRUE;
        continue;
      }
      if (EFI_ERROR(AppendPopupLine(Lines, &LineCount, kFacts[Fact].NoticeId, kLineCapacity))) {
        return;
      }
      UINTN Slot = kCheckBoxButtonIndex;
      if (EFI_ERROR(AppendPopupButton(Buttons, &Slot, FlashStringGbeShowAgain, kCheckBoxValue,
                                      kButtonCapacity))) {
        return;
      }
      CheckBox = 1;
      ++NoticeCount;
      continue;
    }
    if (EFI_ERROR(AppendPopupLine(Lines, &LineCount, kFacts[Fact].NoticeId, kLineCapacity))) {
      return;
    }
    ++NoticeCount;
  }
  if (EFI_ERROR(AppendPopupLine(Lines, &LineCount, FlashStringEmptyLine, kLineCapacity))) {
    return;
  }
  UINTN Slot = kOkButtonIndex;
  if (EFI_ERROR(AppendPopupButton(Buttons, &Slot, FlashStringOk, kOkValue, kButtonCapacity))) {
    return;
  }

  // Only the network notice was due, and the user silenced it at an earlier boot.
  if (GbeSuppressed && NoticeCount == 0) {
    return;
  }

  CHAR16 *Title = NoticesTitle();
  EnterDialogScope();
  BOOLEAN TimeoutEnabled = FALSE;
  UINT8 TimeoutSeconds = 0;
  GetDialogTimeout(&TimeoutEnabled, &TimeoutSeconds);
  UINTN Result = kShowAgain;
  (VOID) Popup->ShowPopupEx(Title, 0, Lines, Buttons, TRUE, FALSE, CheckBox, &Result,
                            TimeoutEnabled, TimeoutSeconds);
  // The user cleared "show again".  Only a dialog that carried the check box can say so: what
  // the popup leaves in the word without one is not the user's choice.
  if (CheckBox != 0 && Result != kShowAgain) {
    (VOID)
        gRT->SetVariable(const_cast<CHAR16 *>(kGbeSuppressedVariable), &gPlatformSetupVariableGuid,
                         kGbeSuppressedAttributes, sizeof(SuppressedByte), &SuppressedByte);
  }
  LeaveDialogScope();
  FreeAndClear(reinterpret_cast<VOID **>(&Title));
}

} // namespace

VOID EFIAPI ShowRecoveryNotices(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;

  BOOLEAN Flags[FactCount] = {};
  BOOLEAN Any = FALSE;
  for (UINTN Fact = 0; Fact < FactCount; ++Fact) {
    Flags[Fact] = QueryFact(Fact);
    if (Fact == FactGbeMismatch && Flags[Fact]) {
      Flags[Fact] = GbeNoticeEnabled();
    }
    Any = Any || Flags[Fact];
  }

  EFI_TPL Level = LowerToApplicationLevel();
  if (!Any || QueryAdminCredentialState()) {
    RaiseBackTo(Level);
    return;
  }
  RegisterFlashStateStrings();
  POPUP_DIALOG_PROTOCOL *Popup = NULL;
  if (EFI_ERROR(LocatePopupDialog(&Popup)) || Popup == NULL || Popup->ShowPopupEx == NULL) {
    RaiseBackTo(Level);
    return;
  }

  POPUP_LINE **Lines = NULL;
  POPUP_BUTTON **Buttons = NULL;
  if (!EFI_ERROR(AllocateIntoEmpty(reinterpret_cast<VOID **>(&Lines),
                                   (kLineCapacity + 1) * sizeof(POPUP_LINE *))) &&
      !EFI_ERROR(AllocateIntoEmpty(reinterpret_cast<VOID **>(&Buttons),
                                   (kButtonCapacity + 1) * sizeof(POPUP_BUTTON *)))) {
    BuildAndShow(Flags, Popup, Lines, Buttons);
  }
  FreeLines(Lines);
  FreeButtons(Buttons);
  FreeAndClear(reinterpret_cast<VOID **>(&Lines));
  FreeAndClear(reinterpret_cast<VOID **>(&Buttons));
  RaiseBackTo(Level);
}
