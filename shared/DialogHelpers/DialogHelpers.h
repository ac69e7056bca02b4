// Dialog and localized-string helpers: a module's own strings by id in the platform language
// (falling back to "en-US"), and popups built from string ids through the platform's popup dialog
// protocol, bracketed by the dialog scope protocol.
//
// The id lists of ShowPopupById, ShowMessageDialog and ShowChoiceDialog are trailing arguments
// taken as a typed pack: each id keeps its place in the order, and only its low 16 bits are used.
// The pack is handed to the library as an array with its length, so an id list shorter than the
// counts announce is refused (EFI_INVALID_PARAMETER) instead of being read past its end.
//
// Every string returned is pool memory owned by the caller; every record, label, text and list the
// helpers allocate themselves is freed before they return.
#pragma once

#include <DialogHelpers/DialogModuleConfig.h>
#include <Platform/Protocol/PopupDialog.h>
#include <Platform/Protocol/DialogScope.h>
#include <Uefi/Hii/HiiPackage.h>

// The records the helpers allocate (x64 DXE code: 8-byte pointers).
#if defined(__x86_64__)
static_assert(sizeof(POPUP_LINE) == 13, "POPUP_LINE is 13 bytes, packed");
static_assert(OFFSET_OF(POPUP_LINE, Text) == 5, "POPUP_LINE.Text at byte 5");
static_assert(sizeof(POPUP_BUTTON) == 16, "POPUP_BUTTON is 16 bytes");
static_assert(OFFSET_OF(POPUP_BUTTON, Value) == 8, "POPUP_BUTTON.Value at byte 8");
#endif

// The string of the module's own package list (found by gModulePackageListGuid) in the language
// "PlatformLang" selects, else in "en-US"; NULL when neither has it.
CHAR16 *EFIAPI GetModuleString(UINT16 StringId);

// The same lookup for an HII handle the caller already has (ConfigFormsDxe's split form).
CHAR16 *EFIAPI GetStringPlatformLangElseEnUs(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId);

EFI_STATUS EFIAPI AppendStringEntry(CHAR16 **List, UINTN *Count, UINT16 StringId, UINTN Capacity);
EFI_STATUS EFIAPI AppendPopupLine(POPUP_LINE **Lines, UINTN *Count, UINT16 StringId,
                                  UINTN Capacity);
EFI_STATUS EFIAPI AppendPopupButton(POPUP_BUTTON **Buttons, UINTN *Count, UINT16 StringId,
                                    UINT64 Value, UINTN Capacity);

// EFI_NOT_FOUND when the protocol is absent; the interface is cached once found.
EFI_STATUS EFIAPI LocatePopupDialog(POPUP_DIALOG_PROTOCOL **PopupDialog);

VOID EFIAPI EnterDialogScope(VOID);
VOID EFIAPI LeaveDialogScope(VOID);

// The library's side of the three popup helpers: the ids as an array of IdCount entries.
EFI_STATUS EFIAPI ShowPopupByIdList(UINT16 TitleId, UINT16 SingleButtonId, UINTN LineCount,
                                    UINTN ButtonCount, UINT16 DefaultButton, UINTN *Selection,
                                    BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds, CONST UINT16 *Ids,
                                    UINTN IdCount);
EFI_STATUS EFIAPI ShowMessageDialogList(UINT16 TitleId, BOOLEAN TimeoutEnabled,
                                        UINT8 TimeoutSeconds, UINT16 ButtonId, UINTN LineCount,
                                        CONST UINT16 *Ids, UINTN IdCount);
EFI_STATUS EFIAPI ShowChoiceDialogList(UINT16 TitleId, UINTN LineCount, UINTN ButtonCount,
                                       UINT16 DefaultButton, UINTN *Selection,
                                       BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds,
                                       CONST UINT16 *Ids, UINTN IdCount);

#if defined(FW_MODULE_NAME)
// DependsOn: the helper template's own parameter pack.  It makes the check a dependent call, so it
// is evaluated where a module calls the helper and not where the helper is defined (clang
// instantiates a non-dependent constexpr call at once unless templates are parsed late, as its
// Windows targets do by default).
template <bool Carried, typename... DependsOn>
constexpr int DialogPieceCheck() {
  static_assert(Carried, "this module's row in kDialogModuleTable does not carry this helper");
  return 0;
}
#define DIALOG_ROW                kDialogModuleTable[DialogModuleIndexOf(FW_MODULE_NAME)]
#define DIALOG_CHECK(Field, Pack) DialogPieceCheck<DIALOG_ROW.Field, Pack...>()
#else
#define DIALOG_CHECK(Field, Pack) 0
#endif

// ShowPopupById(TitleId, SingleButtonId, LineCount, ButtonCount, DefaultButton, Selection,
//               TimeoutEnabled, TimeoutSeconds, line ids..., [button ids...])
template <typename... Ids>
EFI_STATUS ShowPopupById(UINT16 TitleId, UINT16 SingleButtonId, UINTN LineCount, UINTN ButtonCount,
                         UINT16 DefaultButton, UINTN *Selection, BOOLEAN TimeoutEnabled,
                         UINT8 TimeoutSeconds, Ids... IdList) {
  (void)DIALOG_CHECK(PopupHelpers, Ids);
  CONST UINT16 List[] = {static_cast<UINT16>(IdList)..., 0};
  return ShowPopupByIdList(TitleId, SingleButtonId, LineCount, ButtonCount, DefaultButton,
                           Selection, TimeoutEnabled, TimeoutSeconds, List, sizeof...(IdList));
}

// ShowMessageDialog(TitleId, TimeoutEnabled, TimeoutSeconds, ButtonId, LineCount, line ids...)
template <typename... Ids>
EFI_STATUS ShowMessageDialog(UINT16 TitleId, BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds,
                             UINT16 ButtonId, UINTN LineCount, Ids... IdList) {
  (void)DIALOG_CHECK(MessageDialog, Ids);
  CONST UINT16 List[] = {static_cast<UINT16>(IdList)..., 0};
  return ShowMessageDialogList(TitleId, TimeoutEnabled, TimeoutSeconds, ButtonId, LineCount, List,
                               sizeof...(IdList));
}

// ShowChoiceDialog(TitleId, LineCount, ButtonCount, DefaultButton, Selection, TimeoutEnabled,
//                  TimeoutSeconds, line ids..., button ids...)
template <typename... Ids>
EFI_STATUS ShowChoiceDialog(UINT16 TitleId, UINTN LineCount, UINTN ButtonCount,
                            UINT16 DefaultButton, UINTN *Selection, BOOLEAN TimeoutEnabled,
                            UINT8 TimeoutSeconds, Ids... IdList) {
  (void)DIALOG_CHECK(ChoiceDialog, Ids);
  CONST UINT16 List[] = {static_cast<UINT16>(IdList)..., 0};
  return ShowChoiceDialogList(TitleId, LineCount, ButtonCount, DefaultButton, Selection,
                              TimeoutEnabled, TimeoutSeconds, List, sizeof...(IdList));
}

#if defined(FW_MODULE_NAME)
#define GetModuleString(...)                                                                       \
  (DialogPieceCheck<DIALOG_ROW.StringLookup == DialogLookupModuleString>(),                        \
   GetModuleString(__VA_ARGS__))
#define GetStringPlatformLangElseEnUs(...)                                                         \
  (DialogPieceCheck<DIALOG_ROW.StringLookup == DialogLookupSplit>(),                               \
   GetStringPlatformLangElseEnUs(__VA_ARGS__))
#define AppendStringEntry(...)                                                                     \
  (DialogPieceCheck<DIALOG_ROW.AppendStringEntry>(), AppendStringEntry(__VA_ARGS__))
#define AppendPopupLine(...)                                                                       \
  (DialogPieceCheck<DIALOG_ROW.PopupHelpers>(), AppendPopupLine(__VA_ARGS__))
#define AppendPopupButton(...)                                                                     \
  (DialogPieceCheck<DIALOG_ROW.PopupHelpers>(), AppendPopupButton(__VA_ARGS__))
#define LocatePopupDialog(...)                                                                     \
  (DialogPieceCheck<DIALOG_ROW.PopupHelpers>(), LocatePopupDialog(__VA_ARGS__))
#define EnterDialogScope() (DialogPieceCheck<DIALOG_ROW.ScopeWrappers>(), EnterDialogScope())
#define LeaveDialogScope() (DialogPieceCheck<DIALOG_ROW.ScopeWrappers>(), LeaveDialogScope())
#endif
