// The platform's question registry: setup question handlers of every driver, kept per question
// id.  The setup forms driver registers its own handlers and, on every browser callback, calls
// each handler registered for the question in registration order.
//
// GetNextHandler keeps its own iteration state per question: it hands out the handlers of a
// question one per call, returning EFI_VOLUME_FULL while further handlers follow and EFI_SUCCESS
// with the last one (the next call starts the list again); any other status means that the
// question has no handler.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>
#include <Platform/SetupCallbackContext.h>

inline EFI_GUID gSetupCallbackRegistryProtocolGuid = {
    0xEE63CE96, 0xB809, 0x41D5, {0xAB, 0x97, 0xFC, 0x97, 0x8D, 0xA5, 0x26, 0xF0}};

// Adds Handler at the end of the question's list.
typedef EFI_STATUS(EFIAPI *SETUP_CALLBACK_REGISTER_HANDLER)(UINTN QuestionId,
                                                            SETUP_CALLBACK_HANDLER Handler);

// The question's next handler (see above).
typedef EFI_STATUS(EFIAPI *SETUP_CALLBACK_GET_NEXT_HANDLER)(UINTN QuestionId,
                                                            SETUP_CALLBACK_HANDLER *Handler);

typedef struct {
  SETUP_CALLBACK_REGISTER_HANDLER RegisterHandler; // member 0
  PLATFORM_PROTOCOL_MEMBER Reserved1;              // member 1, never called
  SETUP_CALLBACK_GET_NEXT_HANDLER GetNextHandler;  // member 2
} SETUP_CALLBACK_REGISTRY_PROTOCOL;
PLATFORM_MEMBER_AT(SETUP_CALLBACK_REGISTRY_PROTOCOL, RegisterHandler, 0);
PLATFORM_MEMBER_AT(SETUP_CALLBACK_REGISTRY_PROTOCOL, GetNextHandler, 2);
