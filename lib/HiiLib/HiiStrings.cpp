// HiiGetSupportedLanguages, HiiGetString, HiiSetString.
#include <Library/HiiLib.h>

#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiLib.h>

// Reads and writes the strings of an HII package list through the string protocol in gHiiString.
// Reads go in two steps: a call with size 0 learns the size, then a second call fills a pool
// buffer of that size. HiiGetString picks one of the list's languages before it fetches the
// string, while HiiSetString falls back on the same language list when the caller names none.
// Returned buffers belong to the caller, and working buffers are freed before return.
CHAR8 *EFIAPI HiiGetSupportedLanguages(EFI_HII_HANDLE HiiHandle) {
  if (HiiHandle == nullptr || gHiiString == nullptr) {
    return nullptr;
  }
  CHAR8 Probe = 0;
  UINTN Size = 0;
  EFI_STATUS Status = gHiiString->GetLanguages(gHiiString, HiiHandle, &Probe, &Size);
  // Only this status comes with a size to allocate, so an immediate success counts as no
  // languages.
  if (Status != EFI_BUFFER_TOO_SMALL) {
    return nullptr;
  }
  CHAR8 *Languages = static_cast<CHAR8 *>(AllocateZeroPool(Size));
  if (Languages == nullptr) {
    return nullptr;
  }
  if (gHiiString->GetLanguages(gHiiString, HiiHandle, Languages, &Size) != EFI_SUCCESS) {
    FreePool(Languages);
    return nullptr;
  }
  return Languages;
}

EFI_STRING EFIAPI HiiGetString(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId,
                               CONST CHAR8 *Language) {
  if (HiiHandle == nullptr || StringId == 0 || gHiiString == nullptr) {
    return nullptr;
  }
  CHAR8 *Supported = HiiGetSupportedLanguages(HiiHandle);
  if (Supported == nullptr) {
    return nullptr;
  }
  CHAR8 *PlatformLanguage = nullptr;
  if (Language == nullptr) {
    GetEfiGlobalVariable2(u"PlatformLang", reinterpret_cast<VOID **>(&PlatformLanguage), nullptr);
  }
  // The caller's language, else the platform's, else the list's own first language.
  CONST CHAR8 *First = Language != nullptr ? Language : PlatformLanguage;
  // A null ends the candidate list, so a null First would hide Supported behind it; hence the two
  // calls. With Supported "en-US;fr-FR" and First "de-DE", nothing matches First and "en-US" is
  // chosen.
  CHAR8 *Best = First != nullptr ? GetBestLanguage(Supported, FALSE, First, Supported, nullptr)
                                 : GetBestLanguage(Supported, FALSE, Supported, nullptr);
  EFI_STRING String = nullptr;
  if (Best != nullptr) {
    CHAR16 Probe = 0;
    UINTN Size = 0;
    EFI_STATUS Status =
        gHiiString->GetString(gHiiString, Best, HiiHandle, StringId, &Probe, &Size, nullptr);
    if (Status == EFI_BUFFER_TOO_SMALL && Size >= sizeof(CHAR16)) {
      String = static_cast<EFI_STRING>(AllocateZeroPool(Size));
      if (String != nullptr && gHiiString->GetString(gHiiString, Best, HiiHandle, StringId, String,
                                                     &Size, nullptr) != EFI_SUCCESS) {
        FreePool(String);
        String = nullptr;
      }
    }
    FreePool(Best);
  }
  if (PlatformLanguage != nullptr) {
    FreePool(PlatformLanguage);
  }
  FreePool(Supported);
  return String;
}

EFI_STRING_ID EFIAPI HiiSetString(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId,
                                  CONST EFI_STRING String, CONST CHAR8 *SupportedLanguages) {
  if (HiiHandle == nullptr || String == nullptr || gHiiString == nullptr) {
    return 0;
  }
  CHAR8 *Owned = nullptr;
  if (SupportedLanguages == nullptr) {
    Owned = HiiGetSupportedLanguages(HiiHandle);
    if (Owned == nullptr) {
      return 0;
    }
    SupportedLanguages = Owned;
  }
  // One language at a time, each cut out of the ';'-separated list.
  UINTN ListLength = AsciiStrLen(SupportedLanguages);
  // A list without ';' is one piece as long as the whole list, so this size plus the terminator
  // fits any piece.
  CHAR8 *Language = static_cast<CHAR8 *>(AllocateZeroPool(ListLength + 1));
  EFI_STATUS Status = Language != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
  CONST CHAR8 *Next = SupportedLanguages;
  while (Status == EFI_SUCCESS && *Next != '\0') {
    UINTN Length = 0;
    while (Next[Length] != '\0' && Next[Length] != ';') {
      ++Length;
    }
    CopyMem(Language, Next, Length);
    Language[Length] = '\0';
    Next += Length;
    if (*Next == ';') {
      ++Next;
    }
    // Next has already moved on, so an empty piece, as in "en-US;;fr-FR", is skipped without
    // stalling the loop.
    if (Length == 0) {
      continue;
    }
    // NewString stores the new id in StringId, so only the first language creates the string and
    // the later ones go through SetString under the same id.
    if (StringId == 0) {
      Status = gHiiString->NewString(gHiiString, HiiHandle, &StringId, Language, nullptr, String,
                                     nullptr);
    } else {
      Status = gHiiString->SetString(gHiiString, HiiHandle, StringId, Language, String, nullptr);
    }
  }
  if (Language != nullptr) {
    FreePool(Language);
  }
  if (Owned != nullptr) {
    FreePool(Owned);
  }
  // The loop stops at the first failing language, and that failure hides even an id already
  // created.
  return Status == EFI_SUCCESS ? StringId : 0;
}
