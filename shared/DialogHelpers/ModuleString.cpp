// GetModuleString and GetStringPlatformLangElseEnUs: one lookup, two faces.
#include "DialogInternal.h"

#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>

CHAR16 *DialogLocalizedString(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId) {
  // No language: HiiGetString picks the best of the package's languages for PlatformLang.
  CHAR16 *String = HiiGetString(HiiHandle, StringId, nullptr);
  if (String == nullptr) {
    String = HiiGetString(HiiHandle, StringId, "en-US");
  }
  return String;
}

CHAR16 *DialogModuleString(UINT16 StringId) {
  // The package list is found again on every call; no handle is kept.
  EFI_HII_HANDLE *Handles = HiiGetHiiHandles(&gModulePackageListGuid);
  if (Handles == nullptr) {
    return nullptr;
  }
  EFI_HII_HANDLE Handle = Handles[0];
  FreePool(Handles);
  return DialogLocalizedString(Handle, StringId);
}

CHAR16 *EFIAPI GetModuleString(UINT16 StringId) {
  return DialogModuleString(StringId);
}

CHAR16 *EFIAPI GetStringPlatformLangElseEnUs(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId) {
  return DialogLocalizedString(HiiHandle, StringId);
}
