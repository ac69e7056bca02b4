// Shared by the pieces of the dialog helpers; not for modules.
#pragma once

#include <DialogHelpers/DialogHelpers.h>

// The module's string by id through the row's lookup (platform language, then "en-US").
CHAR16 *DialogModuleString(UINT16 StringId);
// The language fallback for one HII handle.
CHAR16 *DialogLocalizedString(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId);
