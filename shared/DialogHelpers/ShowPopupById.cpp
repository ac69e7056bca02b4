/*
 * Builds a popup from string ids, shows it and returns the status. Ids holds the line ids first
 * and the button ids after them, unless a single button id takes the place of the latter. Lines
 * and buttons become null-terminated pointer arrays that live only for the ShowPopup call. They
 * are freed here together with the title, whether or not the popup was shown.
 */
#include "DialogInternal.h"

#include <Library/MemoryAllocationLib.h>

namespace {

VOID FreeLines(POPUP_LINE **Lines) {
  for (UINTN Index = 0; Lines[Index] != nullptr; ++Index) {
    FreePool(Lines[Index]->Text);
    FreePool(Lines[Index]);
  }
  FreePool(Lines);
}

VOID FreeButtons(POPUP_BUTTON **Buttons) {
  for (UINTN Index = 0; Buttons[Index] != nullptr; ++Index) {
    FreePool(Buttons[Index]->Label);
    FreePool(Buttons[Index]);
  }
  FreePool(Buttons);
}

} // namespace

EFI_STATUS EFIAPI ShowPopupByIdList(UINT16 TitleId, UINT16 SingleButtonId, UINTN LineCount,
                                    UINTN ButtonCount, UINT16 DefaultButton, UINTN *Selection,
                                    BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds, CONST UINT16 *Ids,
                                    UINTN IdCount) {
  if (LineCount == 0 || Selection == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // Must come before the id count check: once the single id is dropped, the buttons have to come
  // from Ids.
  if (!gDialogModuleConfig.SingleButtonMode) {
    SingleButtonId = 0;
  }
  if (!gDialogModuleConfig.DefaultButtonHonoured) {
    DefaultButton = 0;
  }
  // The ids the counts announce must all be there.
  UINTN Wanted = LineCount + (SingleButtonId != 0 ? 0 : ButtonCount);
  // Wanted < LineCount catches a sum that wrapped around. For 3 lines and 2 buttons, 5 ids are
  // needed, or 3 when a single button id is in force.
  if (Ids == nullptr || IdCount < Wanted || Wanted < LineCount) {
    return EFI_INVALID_PARAMETER;
  }
  POPUP_DIALOG_PROTOCOL *PopupDialog = nullptr;
  EFI_STATUS Status = LocatePopupDialog(&PopupDialog);
  if (Status != EFI_SUCCESS) {
    return Status;
  }
  UINTN ButtonCapacity = SingleButtonId != 0 ? 1 : ButtonCount;
  // The extra zeroed slot keeps the array null-terminated even when it is full; FreeLines and
  // FreeButtons stop at the first null entry.
  POPUP_LINE **Lines =
      static_cast<POPUP_LINE **>(AllocateZeroPool((LineCount + 1) * sizeof(POPUP_LINE *)));
  POPUP_BUTTON **Buttons =
      static_cast<POPUP_BUTTON **>(AllocateZeroPool((ButtonCapacity + 1) * sizeof(POPUP_BUTTON *)));
  if (Lines == nullptr || Buttons == nullptr) {
    if (Lines != nullptr) {
      FreePool(Lines);
    }
    if (Buttons != nullptr) {
      FreePool(Buttons);
    }
    return EFI_OUT_OF_RESOURCES;
  }

  CHAR16 *Title = DialogModuleString(TitleId); // may be NULL, passed as is

  // A line whose string is missing ends the list there; the lines before it are shown.
  UINTN Count = 0;
  for (UINTN Index = 0; Index < LineCount; ++Index) {
    if (AppendPopupLine(Lines, &Count, Ids[Index], LineCount) != EFI_SUCCESS) {
      break;
    }
  }

  // Buttons follow all LineCount line ids; a button that cannot be added aborts the popup.
  UINTN Added = 0;
  if (SingleButtonId != 0) {
    Status = AppendPopupButton(Buttons, &Added, SingleButtonId, 0, 1);
  } else {
    // Status is still EFI_SUCCESS from LocatePopupDialog, so the loop can start. With 3 lines, the
    // first button id is Ids[3].
    for (UINTN Index = 0; Index < ButtonCount && Status == EFI_SUCCESS; ++Index) {
      Status = AppendPopupButton(Buttons, &Added, Ids[LineCount + Index], Added, ButtonCount);
    }
  }

  if (Status == EFI_SUCCESS) {
    Status = PopupDialog->ShowPopup(Title, 0, Lines, Buttons, 0, TRUE, FALSE, DefaultButton,
                                    Selection, TimeoutEnabled, TimeoutSeconds, TRUE);
  }

  // Also reached when a button failed, so the entries appended before it are released too.
  FreeLines(Lines);
  FreeButtons(Buttons);
  if (Title != nullptr) {
    FreePool(Title);
  }
  return Status;
}
