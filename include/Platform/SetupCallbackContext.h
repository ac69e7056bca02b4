// The record the setup forms driver hands to every question handler registered in the outside
// question registry, and the handler type.  Zero-filled before use.
#pragma once

#include <Uefi/Base.h>

typedef struct _EFI_HII_CONFIG_ACCESS_PROTOCOL EFI_HII_CONFIG_ACCESS_PROTOCOL;

#pragma pack(push, 1)
typedef struct {
  EFI_HII_CONFIG_ACCESS_PROTOCOL *This; // the interface the browser called
  UINT64 Action;                        // EFI_BROWSER_ACTION, widened to 64 bits
  UINT16 QuestionId;
  UINT8 Type;           // EFI_IFR_TYPE_* of *Value
  VOID *Value;          // the browser's EFI_IFR_TYPE_VALUE
  UINTN *ActionRequest; // the browser's EFI_BROWSER_ACTION_REQUEST
} SETUP_CALLBACK_CONTEXT;
#pragma pack(pop)

#if defined(__x86_64__)
static_assert(sizeof(SETUP_CALLBACK_CONTEXT) == 35, "SETUP_CALLBACK_CONTEXT is 35 bytes");
static_assert(offsetof(SETUP_CALLBACK_CONTEXT, Action) == 8, "Action at byte 8");
static_assert(offsetof(SETUP_CALLBACK_CONTEXT, QuestionId) == 16, "QuestionId at byte 16");
static_assert(offsetof(SETUP_CALLBACK_CONTEXT, Type) == 18, "Type at byte 18");
static_assert(offsetof(SETUP_CALLBACK_CONTEXT, Value) == 19, "Value at byte 19");
static_assert(offsetof(SETUP_CALLBACK_CONTEXT, ActionRequest) == 27, "ActionRequest at byte 27");
#endif

typedef EFI_STATUS(EFIAPI *SETUP_CALLBACK_HANDLER)(SETUP_CALLBACK_CONTEXT *Context);
