// EFI_FORM_BROWSER2_PROTOCOL: shows formsets and gives drivers access to the browser's
// uncommitted (edit-buffer) data.
#pragma once

#include <Uefi/Base.h>
#include <Uefi/Hii/HiiPackage.h>
#include <Uefi/Hii/HiiConfigAccess.h>

inline EFI_GUID gEfiFormBrowser2ProtocolGuid = {
    0xB9D4C360, 0xBCFB, 0x4F9B, {0x92, 0x98, 0x53, 0xC1, 0x36, 0x98, 0x22, 0x58}};

typedef struct {
  UINTN LeftColumn;
  UINTN RightColumn;
  UINTN TopRow;
  UINTN BottomRow;
} EFI_SCREEN_DESCRIPTOR;
static_assert(sizeof(EFI_SCREEN_DESCRIPTOR) == 4 * sizeof(UINTN), "four UINTN fields");

typedef struct _EFI_FORM_BROWSER2_PROTOCOL EFI_FORM_BROWSER2_PROTOCOL;

typedef EFI_STATUS(EFIAPI *EFI_SEND_FORM2)(CONST EFI_FORM_BROWSER2_PROTOCOL *This,
                                           EFI_HII_HANDLE *Handle, UINTN HandleCount,
                                           EFI_GUID *FormSetGuid OPTIONAL,
                                           EFI_FORM_ID FormId OPTIONAL,
                                           CONST EFI_SCREEN_DESCRIPTOR *ScreenDimensions OPTIONAL,
                                           EFI_BROWSER_ACTION_REQUEST *ActionRequest OPTIONAL);
// RetrieveData TRUE: ResultsData receives a <ConfigResp> body of the named varstore's edit
// buffer (ResultsDataSize in bytes, in and out); FALSE: ResultsData is applied to it.
typedef EFI_STATUS(EFIAPI *EFI_BROWSER_CALLBACK2)(CONST EFI_FORM_BROWSER2_PROTOCOL *This,
                                                  UINTN *ResultsDataSize, EFI_STRING ResultsData,
                                                  BOOLEAN RetrieveData,
                                                  CONST EFI_GUID *VariableGuid OPTIONAL,
                                                  CONST CHAR16 *VariableName OPTIONAL);

struct _EFI_FORM_BROWSER2_PROTOCOL {
  EFI_SEND_FORM2 SendForm;
  EFI_BROWSER_CALLBACK2 BrowserCallback;
};
static_assert(sizeof(EFI_FORM_BROWSER2_PROTOCOL) == 2 * sizeof(VOID *), "2 members");
