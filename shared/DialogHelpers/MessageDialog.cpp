/*
 * Shows a one-button popup through ShowPopupByIdList and keeps the selection to itself.
 */
#include "DialogInternal.h"

EFI_STATUS EFIAPI ShowMessageDialogList(UINT16 TitleId, BOOLEAN TimeoutEnabled,
                                        UINT8 TimeoutSeconds, UINT16 ButtonId, UINTN LineCount,
                                        CONST UINT16 *Ids, UINTN IdCount) {
  if (LineCount == 0) {
    return EFI_INVALID_PARAMETER;
  }
  UINTN Selection = 0; // not returned
  // With SingleButtonMode off, ButtonId is ignored and Ids[LineCount] labels the button, so Ids
  // then needs LineCount + 1 entries.
  return ShowPopupByIdList(TitleId, ButtonId, LineCount, 1, 0, &Selection, TimeoutEnabled,
                           TimeoutSeconds, Ids, IdCount);
}
