// The platform's popup dialog protocol and the line and button records its lists hold.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gPopupDialogProtocolGuid = {
    0xB8C7206A, 0x9ADC, 0x4D4B, {0x9B, 0x53, 0xCC, 0xAF, 0x64, 0x1A, 0x56, 0x5D}};

#define POPUP_LINE_KIND_TEXT 0 // plain text
#define POPUP_LINE_KIND_HINT 1 // highlighted hint line

#pragma pack(push, 1)
// One line of a popup.  Allocated zeroed, one per line.
typedef struct {
  UINT8 Kind;        // POPUP_LINE_KIND_*
  UINT8 Reserved[4]; // zero
  CHAR16 *Text;
} POPUP_LINE;
#pragma pack(pop)

// One button of a popup: its label and the value reported when it is chosen.
typedef struct {
  CHAR16 *Label;
  UINT64 Value;
} POPUP_BUTTON;

#if defined(__x86_64__)
static_assert(sizeof(POPUP_LINE) == 13, "POPUP_LINE is 13 bytes");
static_assert(offsetof(POPUP_LINE, Text) == 5, "POPUP_LINE.Text at byte 5");
static_assert(sizeof(POPUP_BUTTON) == 16, "POPUP_BUTTON is 16 bytes");
static_assert(offsetof(POPUP_BUTTON, Value) == 8, "POPUP_BUTTON.Value at byte 8");
#endif

// Lines and Buttons are NULL-terminated arrays of record pointers; the protocol neither keeps nor
// frees them.  *Result is preset by the caller and compared afterwards.
typedef EFI_STATUS(EFIAPI *POPUP_DIALOG_SHOW_POPUP_EX)(CHAR16 *Title, UINTN Reserved,
                                                       POPUP_LINE **Lines, POPUP_BUTTON **Buttons,
                                                       UINT8 Style, UINT8 Flags,
                                                       UINT16 CheckBoxPresent, UINTN *Result,
                                                       BOOLEAN TimeoutEnabled,
                                                       UINT8 TimeoutSeconds);

// Shows the popup and returns once it has closed; *Selection is the Value of the chosen button.
// The dialog helpers pass (Title, 0, Lines, Buttons, 0, TRUE, FALSE, DefaultButton, Selection,
// TimeoutEnabled, TimeoutSeconds, TRUE).
typedef EFI_STATUS(EFIAPI *POPUP_DIALOG_SHOW_POPUP)(CHAR16 *Title, UINTN Reserved,
                                                    POPUP_LINE **Lines, POPUP_BUTTON **Buttons,
                                                    UINTN Reserved2, BOOLEAN Flag1, BOOLEAN Flag2,
                                                    UINT16 DefaultButton, UINTN *Selection,
                                                    BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds,
                                                    BOOLEAN Flag3);

// Text entry: shows Title and the NULL-terminated Lines and lets the user type up to MaxLength
// UTF-16 units.  On success *Input is a pool buffer (freed by the caller) holding *Length typed
// units and a NUL; EFI_ABORTED when the user cancels.  The setup editors pass
// (the empty string, 0, Lines, 0, Limit - 1, &Length, &Input).
typedef EFI_STATUS(EFIAPI *POPUP_DIALOG_TEXT_INPUT)(CHAR16 *Title, UINTN Reserved,
                                                    POPUP_LINE **Lines, UINTN Reserved2,
                                                    UINT16 MaxLength, UINT16 *Length,
                                                    CHAR16 **Input);

typedef struct {
  PLATFORM_PROTOCOL_MEMBER Reserved0[3];  // members 0..2
  POPUP_DIALOG_SHOW_POPUP_EX ShowPopupEx; // member 3
  POPUP_DIALOG_TEXT_INPUT TextInput;      // member 4
  PLATFORM_PROTOCOL_MEMBER Reserved5[5];  // members 5..9
  POPUP_DIALOG_SHOW_POPUP ShowPopup;      // member 10
} POPUP_DIALOG_PROTOCOL;
PLATFORM_MEMBER_AT(POPUP_DIALOG_PROTOCOL, ShowPopupEx, 3);
PLATFORM_MEMBER_AT(POPUP_DIALOG_PROTOCOL, TextInput, 4);
PLATFORM_MEMBER_AT(POPUP_DIALOG_PROTOCOL, ShowPopup, 10);
