// The platform's user prompt protocol: a password entry and a choice among plain-text buttons.
// Texts are plain NUL-terminated CHAR16 strings owned by the caller; the prompt neither keeps nor
// frees them.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gUserPromptProtocolGuid = {
    0x6CFCB09A, 0xA74D, 0x4CC2, {0xB5, 0x80, 0x50, 0xE5, 0x68, 0x79, 0x88, 0xCF}};

// Asks for a password under Title with LineCount lines of text (the setup passwords pass one
// line and Mode 1).  At most MaxLength characters are taken.  On EFI_SUCCESS, *Length is the
// number of characters entered and *Password a NUL-terminated pool buffer the caller wipes and
// frees, or NULL for an empty entry.  An error (for example the user leaving with Esc) leaves no
// buffer.
typedef EFI_STATUS(EFIAPI *USER_PROMPT_PASSWORD)(CHAR16 *Title, UINT8 LineCount, CHAR16 **Lines,
                                                 UINT8 Mode, UINT16 MaxLength, UINT16 *Length,
                                                 CHAR16 **Password);

// Shows Title, LineCount lines and ButtonCount buttons and waits for a choice.  DefaultButton is
// the index of the button that is preselected.  On EFI_SUCCESS *Selection (when not NULL) is the
// index of the chosen button, 0 for the first.  With one button and a NULL Selection the prompt
// is a message.
typedef EFI_STATUS(EFIAPI *USER_PROMPT_CHOICE)(CHAR16 *Title, UINT8 LineCount, CHAR16 **Lines,
                                               UINT8 ButtonCount, CHAR16 **Buttons,
                                               UINT16 DefaultButton, UINTN *Selection);

typedef struct {
  USER_PROMPT_PASSWORD PromptPassword; // member 0
  USER_PROMPT_CHOICE PromptChoice;     // member 1
} USER_PROMPT_PROTOCOL;
PLATFORM_MEMBER_AT(USER_PROMPT_PROTOCOL, PromptPassword, 0);
PLATFORM_MEMBER_AT(USER_PROMPT_PROTOCOL, PromptChoice, 1);
