// What the test driver's system-information string provider was asked to show: per slot, the
// number of calls, the last text (cut to fit) and the status it answered.  The provider sets each
// slot's string in every language of its package list through the firmware's HII string
// protocol, as the platform's provider does, so the application reads the strings back there.
#pragma once

#include <Uefi/Uefi.h>

#define FW_TEST_INFO_SLOTS_GUID                                                                    \
  {                                                                                                \
    0x3b1e8c57, 0x96d2, 0x4f0a, {                                                                  \
      0x8e, 0x14, 0x7d, 0x52, 0xa9, 0x0c, 0x63, 0xe1                                               \
    }                                                                                              \
  }
inline EFI_GUID gFwTestInfoSlotsGuid = FW_TEST_INFO_SLOTS_GUID;

#define FW_TEST_INFO_SLOT_COUNT 128
#define FW_TEST_INFO_TEXT_CHARS 100

typedef struct {
  UINTN Calls[FW_TEST_INFO_SLOT_COUNT];
  EFI_STATUS Status[FW_TEST_INFO_SLOT_COUNT];
  CHAR16 Text[FW_TEST_INFO_SLOT_COUNT][FW_TEST_INFO_TEXT_CHARS];
  BOOLEAN Cut[FW_TEST_INFO_SLOT_COUNT]; // the text did not fit
} FW_TEST_INFO_SLOTS;
