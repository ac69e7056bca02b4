// The messages the DXE modules send to the platform's SMM handlers through the SMM service
// channel.  Every message buffer is the standard communicate header (16-byte header GUID that
// selects the handler, UINTN MessageLength = payload length: 24 bytes on x64, 20 on IA32)
// followed by the payload; the size passed to Communicate is the whole buffer.  Reply fields are
// preset by the sender and overwritten by the handler.
//
// The layouts are those of the x64 DXE phase, where every sender runs; an IA32 build of a
// module that carries the channel gets the IA32 header, so its messages stay standard too.
#pragma once

#include <Uefi/Protocol/SmmCommunication.h>

// ---------------------------------------------------------------------------------------------
// Header GUIDs, one per message
// ---------------------------------------------------------------------------------------------
inline EFI_GUID gSmmFlagQueryGuid = {
    0xFEFB7305, 0x20A7, 0x4780, {0x88, 0x48, 0xF8, 0xAC, 0xFE, 0xAE, 0xB7, 0x2E}};
inline EFI_GUID gSmmFactoryWriteGuid = {
    0x3B46CDA7, 0x0BD6, 0x4323, {0xA0, 0x3B, 0xBD, 0xF9, 0x4A, 0x02, 0x3F, 0x0A}};
inline EFI_GUID gSmmSettingsGuardGuid = {
    0x06330DD9, 0x3E90, 0x42C6, {0xB4, 0x43, 0x62, 0x09, 0xCE, 0x7E, 0xE5, 0x28}};
inline EFI_GUID gSmmGlenvaultPolicyGuid = {
    0x24249387, 0x8CBF, 0x437C, {0x9A, 0x21, 0xD6, 0x41, 0x0A, 0x42, 0xD7, 0xF2}};
inline EFI_GUID gSmmFlashStateGuid = {
    0xA7149597, 0xCA0A, 0x4FF5, {0xA1, 0x2E, 0x5E, 0x5D, 0xEB, 0x10, 0x51, 0xC8}};

#pragma pack(push, 1)

// The communicate header at the start of every message buffer.
typedef struct {
  EFI_GUID HeaderGuid;
  UINTN MessageLength; // bytes of payload after the header
} SMM_MESSAGE_HEADER;

// ---------------------------------------------------------------------------------------------
// Payloads
// ---------------------------------------------------------------------------------------------

// Asks a yes/no question of the factory-data handler; both bytes are copied back to the caller.
typedef struct {
  UINT8 Request; // 0 or 1
  UINT8 Reply;   // 0 on send; the answer
} SMM_FLAG_QUERY;

#define SMM_FACTORY_WRITE_CHECK_FEATURE_TEXT 0 // check a new feature-byte text
#define SMM_FACTORY_WRITE_FACTORY_CONFIG     1 // write "FactoryConfig"
#define SMM_FACTORY_WRITE_BUILD_ID           2 // write "BuildId"

// Writes a factory-data text.  Text points at a copy of the NUL-terminated UTF-16 text in the
// communication region (or is NULL); Status is preset to EFI_INVALID_PARAMETER by the callers.
typedef struct {
  UINT8 Kind; // SMM_FACTORY_WRITE_*
  UINT8 Reserved[7];
  CHAR16 *Text;
  EFI_STATUS Status;
} SMM_FACTORY_WRITE;

// Asks the settings-protection handler to act; nothing is read back.
typedef struct {
  UINT8 Value; // 0
} SETTINGS_GUARD_SMM_REQUEST;

// Reads (even Type) or writes (odd Type) a requested integrity policy: Type = 2 x policy, plus 1
// for a write.  Status is preset to EFI_NOT_FOUND.
typedef struct {
  UINT32 Type; // 0..7
  UINT8 Value;
  UINT8 Reserved[3];
  EFI_STATUS Status;
} GLENVAULT_POLICY_MESSAGE;

// Asks the flash-state handler for the controller's request status; preset EFI_NOT_FOUND.
typedef struct {
  EFI_STATUS Status;
} FLASH_STATE_SMM_REQUEST;

// ---------------------------------------------------------------------------------------------
// Whole message buffers (header + payload), as handed to Communicate
// ---------------------------------------------------------------------------------------------
typedef struct {
  SMM_MESSAGE_HEADER Header;
  SMM_FLAG_QUERY Payload;
} SMM_FLAG_QUERY_BUFFER;

typedef struct {
  SMM_MESSAGE_HEADER Header;
  SMM_FACTORY_WRITE Payload;
} SMM_FACTORY_WRITE_BUFFER;

typedef struct {
  SMM_MESSAGE_HEADER Header;
  SETTINGS_GUARD_SMM_REQUEST Payload;
} SETTINGS_GUARD_SMM_BUFFER;

typedef struct {
  SMM_MESSAGE_HEADER Header;
  GLENVAULT_POLICY_MESSAGE Payload;
} GLENVAULT_POLICY_BUFFER;

typedef struct {
  SMM_MESSAGE_HEADER Header;
  FLASH_STATE_SMM_REQUEST Payload;
} FLASH_STATE_SMM_BUFFER;

#pragma pack(pop)

// The standard header of the architecture: 24 bytes on x64, 20 on IA32.
#define SMM_MESSAGE_HEADER_SIZE SMM_COMMUNICATE_HEADER_SIZE

static_assert(sizeof(SMM_MESSAGE_HEADER) == SMM_COMMUNICATE_HEADER_SIZE,
              "the same header as EFI_SMM_COMMUNICATE_HEADER on every architecture");
static_assert(sizeof(SMM_MESSAGE_HEADER) == 16 + sizeof(UINTN), "GUID, then a UINTN length");
static_assert(offsetof(SMM_MESSAGE_HEADER, MessageLength) == 16, "MessageLength at byte 16");
static_assert(sizeof(SMM_FLAG_QUERY) == 2, "SMM_FLAG_QUERY payload is 2 bytes");
static_assert(sizeof(SMM_FLAG_QUERY_BUFFER) == SMM_MESSAGE_HEADER_SIZE + 2,
              "SMM_FLAG_QUERY message: header and 2 bytes");
static_assert(offsetof(SMM_FLAG_QUERY_BUFFER, Payload) == SMM_MESSAGE_HEADER_SIZE,
              "payload right after the header");
static_assert(sizeof(SETTINGS_GUARD_SMM_REQUEST) == 1, "settings-guard payload is 1 byte");
static_assert(sizeof(SETTINGS_GUARD_SMM_BUFFER) == SMM_MESSAGE_HEADER_SIZE + 1,
              "settings-guard message: header and 1 byte");
static_assert(offsetof(GLENVAULT_POLICY_MESSAGE, Value) == 4, "policy Value at byte 4");

#if defined(__x86_64__)
static_assert(SMM_MESSAGE_HEADER_SIZE == 24, "the x64 header is 24 bytes");
static_assert(sizeof(SMM_FACTORY_WRITE) == 24, "SMM_FACTORY_WRITE payload is 24 bytes");
static_assert(offsetof(SMM_FACTORY_WRITE, Text) == 8, "SMM_FACTORY_WRITE.Text at byte 8");
static_assert(offsetof(SMM_FACTORY_WRITE, Status) == 16, "SMM_FACTORY_WRITE.Status at byte 16");
static_assert(sizeof(SMM_FACTORY_WRITE_BUFFER) == 48, "SMM_FACTORY_WRITE message is 48 bytes");
static_assert(sizeof(GLENVAULT_POLICY_MESSAGE) == 16, "policy payload is 16 bytes");
static_assert(offsetof(GLENVAULT_POLICY_MESSAGE, Status) == 8, "policy Status at byte 8");
static_assert(sizeof(GLENVAULT_POLICY_BUFFER) == 40, "policy message is 40 bytes");
static_assert(sizeof(FLASH_STATE_SMM_REQUEST) == 8, "flash-state payload is 8 bytes");
static_assert(sizeof(FLASH_STATE_SMM_BUFFER) == 32, "flash-state message is 32 bytes");
#endif
