// The test driver's control protocol: how the test application drives the outside components the
// test driver provides, and reads back what the modules asked of them.  Test code only.
#pragma once

#include <Uefi/SystemTable.h>

#define FW_TEST_CONTROL_PROTOCOL_GUID                                                              \
  {                                                                                                \
    0x5a682977, 0x9565, 0x489d, {                                                                  \
      0xb3, 0xca, 0x68, 0x5b, 0x34, 0xf8, 0x9f, 0x38                                               \
    }                                                                                              \
  }
inline EFI_GUID gFwTestControlProtocolGuid = FW_TEST_CONTROL_PROTOCOL_GUID;

#define FW_TEST_CONTROL_REVISION 3

// What the test driver records of the calls the modules make.
#define FW_TEST_MAX_LOAD_LOG 16
#define FW_TEST_MAX_NAME     40
#define FW_TEST_MAX_ANSWERS  16
#define FW_TEST_MAX_TITLE    64

typedef struct {
  UINT32 Kind;                  // the first argument of LogModuleLoad
  UINTN Length;                 // the Length argument
  CHAR8 Name[FW_TEST_MAX_NAME]; // the name passed, cut to fit and NUL-terminated
} FW_TEST_LOAD_RECORD;

typedef struct _FW_TEST_CONTROL_PROTOCOL FW_TEST_CONTROL_PROTOCOL;

// Installs the front-end-ready protocol on a new handle (once per boot, as the platform does);
// the notifications registered for it run before this returns.
typedef EFI_STATUS(EFIAPI *FW_TEST_INSTALL_FRONT_END_READY)(FW_TEST_CONTROL_PROTOCOL *This);

// Queues answers for the next popups, in order: a button's Value for ShowPopup and ShowPopupEx.
// Without a queued answer a popup takes its default button (ShowPopup) or keeps the caller's
// preset result (ShowPopupEx).
typedef EFI_STATUS(EFIAPI *FW_TEST_QUEUE_ANSWERS)(FW_TEST_CONTROL_PROTOCOL *This, UINTN Count,
                                                  const UINT64 *Answers);

struct _FW_TEST_CONTROL_PROTOCOL {
  UINT32 Revision;
  FW_TEST_INSTALL_FRONT_END_READY InstallFrontEndReady;
  FW_TEST_QUEUE_ANSWERS QueueAnswers;
  // Read-only for the application: filled by the test driver's components.
  UINTN LoadLogCount; // LogModuleLoad calls, also those beyond the records kept
  FW_TEST_LOAD_RECORD LoadLog[FW_TEST_MAX_LOAD_LOG];
  UINTN PopupCount;     // popups shown (ShowPopup and ShowPopupEx)
  INTN ScopeDepth;      // EnterScope calls minus LeaveScope calls
  UINTN FeatureQueries; // IsFeatureEnabled calls
  // Revision 2: the question registry and the platform capability protocol.
  UINTN HandlerRegistrations;  // RegisterHandler calls
  UINTN CapabilityRecordReads; // GetCapabilityRecord calls
  // Revision 3: the last popup shown (title cut to fit, NUL-terminated; its line and button
  // counts).
  CHAR16 LastPopupTitle[FW_TEST_MAX_TITLE];
  UINTN LastPopupLines;
  UINTN LastPopupButtons;
};
