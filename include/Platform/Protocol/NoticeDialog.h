// The platform's notice dialog protocol: a full-screen notice that waits for one of a set of keys
// (member 0), and a notice that asks the user to type a number it shows (member 1).  Both take
// plain string lists, not popup records.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>
#include <Uefi/SystemTable.h>

inline EFI_GUID gNoticeDialogProtocolGuid = {
    0x3846CF22, 0xBDB7, 0x4416, {0x8B, 0xA2, 0x36, 0x89, 0x2F, 0xC8, 0xA9, 0x27}};

// Shows Title and LineCount lines and waits until one of the KeyCount keys is pressed.  On
// EFI_SUCCESS *KeyIndex is the index in Keys of the key pressed.  The fingerprint reset passes
// (Title, Lines, n, Keys, 2, 0, 0, &Index preset to 1, TRUE); the meaning of the three constant
// arguments is the service's.
typedef EFI_STATUS(EFIAPI *NOTICE_DIALOG_PROMPT_FOR_KEY)(CHAR16 *Title, CHAR16 **Lines,
                                                         UINTN LineCount, EFI_INPUT_KEY *Keys,
                                                         UINTN KeyCount, UINT8 Style,
                                                         UINTN Reserved, UINTN *KeyIndex,
                                                         BOOLEAN ClearScreen);

// Shows Title, the LineCount lines of the NULL-terminated Lines, Footer and a number of
// DigitCount digits that the service draws afresh each time; the user types it in.  EFI_SUCCESS
// only when the number entered is the one shown; any other outcome is an error.  The settings
// guard passes (Title, Lines, 1, Footer, 4, 1, 0, 0, 0, 1); the constants other than the digit
// count are the service's own and passed unchanged.
typedef EFI_STATUS(EFIAPI *NOTICE_DIALOG_SHOW_NOTICE)(CHAR16 *Title, CHAR16 **Lines,
                                                      UINTN LineCount, CHAR16 *Footer,
                                                      UINTN DigitCount, UINT8 Arg5, UINT32 Arg6,
                                                      UINTN Arg7, UINT8 Arg8, UINT8 Arg9);

typedef struct {
  NOTICE_DIALOG_PROMPT_FOR_KEY PromptForKey; // member 0
  NOTICE_DIALOG_SHOW_NOTICE ShowNotice;      // member 1
} NOTICE_DIALOG_PROTOCOL;
PLATFORM_MEMBER_AT(NOTICE_DIALOG_PROTOCOL, PromptForKey, 0);
PLATFORM_MEMBER_AT(NOTICE_DIALOG_PROTOCOL, ShowNotice, 1);
