// The platform's BIOS password service: keeps the administrator and power-on passwords and the
// remote-administration credentials, applies the password policy, and commits staged changes.
// Members are counted in 8-byte slots; only those listed are called here.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

// DC6FB3A7-45C9-6444-FCDE-379C56AD387B
inline EFI_GUID gBiosPasswordProtocolGuid = {
    0xDC6FB3A7, 0x45C9, 0x6444, {0xFC, 0xDE, 0x37, 0x9C, 0x56, 0xAD, 0x38, 0x7B}};

// Credential names (UTF-16).
#define BIOS_PASSWORD_ADMIN_NAME    u"AdminPW"
#define BIOS_PASSWORD_POWER_ON_NAME u"PowerOnPW"
#define BIOS_CREDENTIAL_LOCAL_USER  u"DeduLocalUser1"
#define BIOS_CREDENTIAL_REMOTE_USER u"DeduRemoteUser"

// The record FindCredential fills: the credential handle, then data that is the service's own.
#define BIOS_CREDENTIAL_RECORD_SIZE 188
typedef UINT64 BIOS_CREDENTIAL_HANDLE;
#pragma pack(push, 1)
typedef struct {
  BIOS_CREDENTIAL_HANDLE Handle;
  UINT8 Opaque[BIOS_CREDENTIAL_RECORD_SIZE - sizeof(BIOS_CREDENTIAL_HANDLE)];
} BIOS_CREDENTIAL_RECORD;
#pragma pack(pop)
static_assert(sizeof(BIOS_CREDENTIAL_RECORD) == 188, "credential record is 188 bytes");
static_assert(OFFSET_OF(BIOS_CREDENTIAL_RECORD, Handle) == 0, "handle in the first 8 bytes");

// The kind argument of ChangePassword and VerifyPassword.
#define BIOS_PASSWORD_KIND_TEXT 1

// EFI_SUCCESS; EFI_SECURITY_VIOLATION when the password does not meet the policy.  *Aux is
// preset to 0xFFFFFFFF by the caller.
typedef EFI_STATUS(EFIAPI *BIOS_PASSWORD_SET)(CHAR16 *Name, CHAR16 *Password, UINT64 *Aux);
// EFI_SECURITY_VIOLATION: the new password does not meet the policy; EFI_ACCESS_DENIED: the old
// password is wrong.
typedef EFI_STATUS(EFIAPI *BIOS_PASSWORD_CHANGE)(BIOS_CREDENTIAL_HANDLE Handle, UINT32 Kind,
                                                 CHAR16 *OldPassword, CHAR16 *NewPassword);
// TRUE when the password was cleared.
typedef BOOLEAN(EFIAPI *BIOS_PASSWORD_CLEAR)(BIOS_CREDENTIAL_HANDLE Handle);
// TRUE when Password (ByteLength bytes, no terminator counted) is the credential's password.
typedef BOOLEAN(EFIAPI *BIOS_PASSWORD_VERIFY)(BIOS_CREDENTIAL_HANDLE Handle, UINT32 Kind,
                                              UINT32 Flags, CHAR16 *Password, UINTN ByteLength);
// EFI_SUCCESS with *Count 1 and the record filled when the credential exists; EFI_NOT_FOUND with
// *Count 0 when it does not.  *Selector is 0, *Size the record size (188).
typedef EFI_STATUS(EFIAPI *BIOS_PASSWORD_FIND_CREDENTIAL)(CHAR16 *Name, UINT32 *Selector,
                                                          UINTN *Size, VOID *Record, UINTN *Count);
// EFI_SUCCESS or EFI_ALREADY_STARTED when password work may be done now.
typedef EFI_STATUS(EFIAPI *BIOS_PASSWORD_READY)(VOID);
// Commits (Value 1) or drops (Value 0) the changes staged since the last commit.
typedef VOID(EFIAPI *BIOS_PASSWORD_COMMIT)(UINT8 Value);

typedef struct {
  BIOS_PASSWORD_SET SetPassword;                // slot 0
  BIOS_PASSWORD_CHANGE ChangePassword;          // slot 1
  BIOS_PASSWORD_CLEAR ClearPassword;            // slot 2
  BIOS_PASSWORD_VERIFY VerifyPassword;          // slot 3
  PLATFORM_PROTOCOL_MEMBER Reserved4[3];        // slots 4..6
  BIOS_PASSWORD_FIND_CREDENTIAL FindCredential; // slot 7
  PLATFORM_PROTOCOL_MEMBER Reserved8[5];        // slots 8..12
  BIOS_PASSWORD_READY Ready;                    // slot 13
  BIOS_PASSWORD_COMMIT Commit;                  // slot 14
} BIOS_PASSWORD_PROTOCOL;
PLATFORM_MEMBER_AT(BIOS_PASSWORD_PROTOCOL, SetPassword, 0);
PLATFORM_MEMBER_AT(BIOS_PASSWORD_PROTOCOL, ChangePassword, 1);
PLATFORM_MEMBER_AT(BIOS_PASSWORD_PROTOCOL, ClearPassword, 2);
PLATFORM_MEMBER_AT(BIOS_PASSWORD_PROTOCOL, VerifyPassword, 3);
PLATFORM_MEMBER_AT(BIOS_PASSWORD_PROTOCOL, FindCredential, 7);
PLATFORM_MEMBER_AT(BIOS_PASSWORD_PROTOCOL, Ready, 13);
PLATFORM_MEMBER_AT(BIOS_PASSWORD_PROTOCOL, Commit, 14);
