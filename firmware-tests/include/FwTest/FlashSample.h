// The flash-state and fingerprint components of the test driver, and what they saw: the
// application sets the integrity service's recovery facts before the modules' front end comes up,
// then reads back the notices popup, the key prompt and the sensor calls.  Test code only.
#pragma once

#include <Uefi/SystemTable.h>

#define FW_TEST_FLASH_OBSERVER_PROTOCOL_GUID                                                       \
  {                                                                                                \
    0x3e1b6c5a, 0x7d42, 0x4f08, {                                                                  \
      0x9a, 0x61, 0x2c, 0x5e, 0x83, 0x17, 0xd4, 0xb9                                               \
    }                                                                                              \
  }
inline EFI_GUID gFwTestFlashObserverProtocolGuid = FW_TEST_FLASH_OBSERVER_PROTOCOL_GUID;

#define FW_TEST_FLASH_OBSERVER_REVISION 1
#define FW_TEST_FLASH_MAX_LINES         22
#define FW_TEST_FLASH_MAX_TEXT          128
#define FW_TEST_FLASH_MAX_BUTTONS       3
#define FW_TEST_FLASH_MAX_KEYS          4

// The six recovery facts in the service's member order (12, 13, 16, 17, 18, 19).
enum {
  FwTestFactSpiRecovered,
  FwTestFactGbeMismatch,
  FwTestFactDescriptorRecovered,
  FwTestFactControllerFlashFailed,
  FwTestFactControllerFlashRecovered,
  FwTestFactControllerSettingsDefaulted,
  FwTestFactCount
};

// One dialog as it reached the test driver: texts cut to fit, NUL-terminated.
typedef struct {
  UINTN Count; // times this kind of dialog was shown
  CHAR16 Title[FW_TEST_FLASH_MAX_TEXT];
  UINTN LineCount; // lines passed (the key prompt's LineCount, the popup's list length)
  CHAR16 Lines[FW_TEST_FLASH_MAX_LINES][FW_TEST_FLASH_MAX_TEXT];
  UINTN ButtonCount;
  CHAR16 Buttons[FW_TEST_FLASH_MAX_BUTTONS][FW_TEST_FLASH_MAX_TEXT];
  UINT16 CheckBox; // ShowPopupEx's check-box argument
  BOOLEAN TimeoutEnabled;
  UINT8 TimeoutSeconds;
  UINTN KeyCount; // PromptForKey's keys
  EFI_INPUT_KEY Keys[FW_TEST_FLASH_MAX_KEYS];
  UINTN KeyIndex; // the index answered
} FW_TEST_DIALOG_RECORD;

typedef struct {
  UINT32 Revision;
  // Set by the application: what GLENVAULT_SERVICE_PROTOCOL reports for this boot.
  BOOLEAN Facts[FwTestFactCount];
  // Set by the application: the key PromptForKey presses (a scan code; SCAN_F2 at start, so a
  // prompt never confirms a reset that would restart the firmware under test).
  UINT16 PromptScanCode;
  // Recorded by the test driver.
  FW_TEST_DIALOG_RECORD Notices; // ShowPopupEx
  FW_TEST_DIALOG_RECORD Prompt;  // PromptForKey
  UINTN SensorResets;            // the sensor's reset command
  UINTN PrepareCalls;            // the reset-prepare protocol
} FW_TEST_FLASH_OBSERVER_PROTOCOL;
