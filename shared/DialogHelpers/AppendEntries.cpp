// AppendStringEntry, AppendPopupLine, AppendPopupButton.
#include "DialogInternal.h"

#include <Library/MemoryAllocationLib.h>

// *Count is both the number of entries and the next free slot: with *Count 2 and Capacity 3 the
// string lands in List[2] and *Count becomes 3, and a further call gets EFI_OUT_OF_RESOURCES.
EFI_STATUS EFIAPI AppendStringEntry(CHAR16 **List, UINTN *Count, UINT16 StringId, UINTN Capacity) {
  if (List == nullptr || Count == nullptr || Capacity == 0) {
    return EFI_INVALID_PARAMETER;
  }
  if (*Count >= Capacity) {
    return EFI_OUT_OF_RESOURCES;
  }
  CHAR16 *Text = DialogModuleString(StringId);
  // Stored before the check, so a failed lookup leaves NULL in this slot; *Count stays put and the
  // next append reuses it.
  List[*Count] = Text;
  if (Text == nullptr) {
    return EFI_NOT_FOUND;
  }
  ++*Count;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI AppendPopupLine(POPUP_LINE **Lines, UINTN *Count, UINT16 StringId,
                                  UINTN Capacity) {
  if (Lines == nullptr || Count == nullptr || Capacity == 0) {
    return EFI_INVALID_PARAMETER;
  }
  if (*Count >= Capacity) {
    return EFI_OUT_OF_RESOURCES;
  }
  POPUP_LINE *Line = static_cast<POPUP_LINE *>(AllocateZeroPool(sizeof(POPUP_LINE)));
  if (Line == nullptr) {
    return EFI_OUT_OF_RESOURCES;
  }
  Lines[*Count] = Line;
  CHAR16 *Text = DialogModuleString(StringId);
  if (Text == nullptr) {
    FreePool(Line);
    // The slot already held the freed record; clearing it keeps a caller that walks the whole
    // array from freeing it twice.
    Lines[*Count] = nullptr;
    return EFI_NOT_FOUND;
  }
  Line->Text = Text; // Kind stays 0 (plain text)
  ++*Count;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI AppendPopupButton(POPUP_BUTTON **Buttons, UINTN *Count, UINT16 StringId,
                                    UINT64 Value, UINTN Capacity) {
  if (Buttons == nullptr || Count == nullptr || Capacity == 0) {
    return EFI_INVALID_PARAMETER;
  }
  if (*Count >= Capacity) {
    return EFI_OUT_OF_RESOURCES;
  }
  POPUP_BUTTON *Button = static_cast<POPUP_BUTTON *>(AllocateZeroPool(sizeof(POPUP_BUTTON)));
  if (Button == nullptr) {
    return EFI_OUT_OF_RESOURCES;
  }
  Buttons[*Count] = Button;
  CHAR16 *Label = DialogModuleString(StringId);
  if (Label == nullptr) {
    FreePool(Button);
    Buttons[*Count] = nullptr;
    return EFI_NOT_FOUND;
  }
  Button->Label = Label;
  Button->Value = Value;
  // Counted only once label and value are set, so a failed call adds no half-filled button.
  ++*Count;
  return EFI_SUCCESS;
}
