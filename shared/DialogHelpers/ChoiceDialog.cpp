/*
 * Refuses a choice dialog without lines, buttons or a place for the selection, and hands the rest
 * to ShowPopupByIdList.
 */
#include "DialogInternal.h"

EFI_STATUS EFIAPI ShowChoiceDialogList(UINT16 TitleId, UINTN LineCount, UINTN ButtonCount,
                                       UINT16 DefaultButton, UINTN *Selection,
                                       BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds,
                                       CONST UINT16 *Ids, UINTN IdCount) {
  if (LineCount == 0 || ButtonCount == 0 || Selection == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // The 0 is SingleButtonId; button ids follow the line ids in Ids.
  return ShowPopupByIdList(TitleId, 0, LineCount, ButtonCount, DefaultButton, Selection,
                           TimeoutEnabled, TimeoutSeconds, Ids, IdCount);
}
