// What the test driver's policy components (driver/PolicyComponents.cpp) record for the test
// application: the SMM policy handler's requested values, the user prompt's last choice, the
// post-confirm action's calls.  Test code only.
#pragma once

#include <Uefi/SystemTable.h>

#define FW_TEST_POLICY_PROTOCOL_GUID                                                               \
  {                                                                                                \
    0x3c0b6f52, 0x8e1d, 0x4b7a, {                                                                  \
      0x9f, 0x21, 0x6d, 0x4e, 0x0a, 0x7c, 0x55, 0x19                                               \
    }                                                                                              \
  }
inline EFI_GUID gFwTestPolicyProtocolGuid = FW_TEST_POLICY_PROTOCOL_GUID;

#define FW_TEST_POLICY_MAX_LINES 6
#define FW_TEST_POLICY_LINE_SIZE 64

typedef struct {
  // The SMM policy handler: requested values (valid where Requested[i] is TRUE), in
  // GLENVAULT_POLICY numbering, and the messages it answered.
  BOOLEAN Requested[4];
  UINT8 RequestedValue[4];
  UINTN SmmMessages;
  // The user prompt: the answer of the next PromptChoice (a button index), the prompts shown,
  // and the lines of the last one (cut to fit, NUL-terminated).
  UINTN NextChoice;
  UINTN ChoicePrompts;
  UINTN LastLineCount;
  CHAR16 LastLines[FW_TEST_POLICY_MAX_LINES][FW_TEST_POLICY_LINE_SIZE];
  // The post-confirm action.
  UINTN PostConfirmCalls;
  UINTN PostConfirmArgument;
} FW_TEST_POLICY_PROTOCOL;
