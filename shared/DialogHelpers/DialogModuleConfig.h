// What each DXE module carries of the dialog and localized-string helpers, one row per module.
//
// A module names itself (FW_MODULE_NAME) and defines its row and its package list GUID with
// DIALOG_HELPERS_DEFINE (DialogHelpers.h).  A call to a helper outside the row does not compile;
// the behavioural switches (default button honoured, single-button mode) are read by the library
// at run time through gDialogModuleConfig.
#pragma once

#include <Uefi/Base.h>

// How the module looks up its strings.
typedef enum : UINT8 {
  DialogLookupModuleString = 0, // GetModuleString (package list found by GUID on every call)
  DialogLookupSplit = 1,        // handle lookup, then GetStringPlatformLangElseEnUs
} DIALOG_STRING_LOOKUP;

typedef struct {
  const CHAR8 *BaseName;
  DIALOG_STRING_LOOKUP StringLookup;
  BOOLEAN MessageDialog;         // ShowMessageDialog (the one-button dialog)
  BOOLEAN ChoiceDialog;          // ShowChoiceDialog
  BOOLEAN PopupHelpers;          // LocatePopupDialog, AppendPopupLine/Button, ShowPopupById
  BOOLEAN DefaultButtonHonoured; // FALSE: the popup always gets default button 0
  BOOLEAN SingleButtonMode;      // ShowPopupById honours SingleButtonId
  BOOLEAN ScopeWrappers;         // EnterDialogScope / LeaveDialogScope
  BOOLEAN AppendStringEntry;
} DIALOG_MODULE_CONFIG;

// clang-format off
inline constexpr DIALOG_MODULE_CONFIG kDialogModuleTable[] = {
  // BaseName                  Lookup                    Message Choice Popup  Default SingleBtn Scope  StrEntry
  {"ConfigFormsDxe",         DialogLookupSplit,        TRUE,   FALSE, TRUE,  FALSE,  TRUE,     FALSE, TRUE},
  {"SettingsGuardDxe",       DialogLookupModuleString, TRUE,   TRUE,  TRUE,  TRUE,   TRUE,     TRUE,  TRUE},
  {"SettingsGuardSetupDxe",  DialogLookupModuleString, TRUE,   FALSE, TRUE,  FALSE,  TRUE,     FALSE, FALSE},
  {"RecoveryPolicySetupDxe", DialogLookupModuleString, FALSE,  TRUE,  TRUE,  TRUE,   FALSE,    FALSE, FALSE},
  {"PolicyChangeDxe",        DialogLookupModuleString, TRUE,   FALSE, TRUE,  FALSE,  TRUE,     TRUE,  TRUE},
  {"FlashStateDxe",          DialogLookupModuleString, FALSE,  TRUE,  TRUE,  TRUE,   FALSE,    TRUE,  FALSE},
  // Calls the scope protocol itself.
  {"BiometricResetDxe",      DialogLookupModuleString, FALSE,  FALSE, FALSE, FALSE,  FALSE,    FALSE, TRUE},
  // Test fixture: every helper.
  {"SampleDxe",              DialogLookupModuleString, TRUE,   TRUE,  TRUE,  TRUE,   TRUE,     TRUE,  TRUE},
};
// clang-format on

inline constexpr UINTN kDialogModuleCount = ARRAY_SIZE(kDialogModuleTable);

constexpr bool DialogNameEquals(const CHAR8 *A, const CHAR8 *B) {
  while (*A != '\0' && *A == *B) {
    ++A;
    ++B;
  }
  return *A == *B;
}

constexpr UINTN DialogModuleIndexOf(const CHAR8 *Name) {
  for (UINTN Index = 0; Index < kDialogModuleCount; ++Index) {
    if (DialogNameEquals(kDialogModuleTable[Index].BaseName, Name)) {
      return Index;
    }
  }
  return kDialogModuleCount;
}

// The row of the module image this code is linked into, and the module's package list GUID (the
// owner passed to the dialog scope protocol).
extern "C" const DIALOG_MODULE_CONFIG gDialogModuleConfig;
extern "C" EFI_GUID gModulePackageListGuid;

// Defines both for the module Name; library tests use it to pick the row they exercise.
#define DIALOG_HELPERS_DEFINE_AS(Name, ...)                                                        \
  static_assert(DialogModuleIndexOf(Name) < kDialogModuleCount,                                    \
                "module " Name " has no row in kDialogModuleTable");                               \
  extern "C" const DIALOG_MODULE_CONFIG gDialogModuleConfig =                                      \
      kDialogModuleTable[DialogModuleIndexOf(Name)];                                               \
  EFI_GUID gModulePackageListGuid = __VA_ARGS__

// In <Module>.cpp: DIALOG_HELPERS_DEFINE({0x..., 0x..., 0x..., {...}});
#define DIALOG_HELPERS_DEFINE(...) DIALOG_HELPERS_DEFINE_AS(FW_MODULE_NAME, __VA_ARGS__)
