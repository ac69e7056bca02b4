// SMBIOS protocol: adds, updates, removes and enumerates the records of the SMBIOS table.
#pragma once

#include <Uefi/Smbios.h>

// Callers find the interface by this GUID and call through a table of function pointers, passing
// the table itself as This. Add yields a 16-bit handle, which UpdateString and Remove take to pick
// the record, while GetNext moves a handle from record to record. Records travel as pointers to
// their 4-byte header, with the rest of the formatted area and the string set behind it.
#define EFI_SMBIOS_PROTOCOL_GUID                                                                   \
  {                                                                                                \
    0x03583ff6, 0xcb36, 0x4940, {                                                                  \
      0x94, 0x7e, 0xb9, 0xb3, 0x9f, 0x4a, 0xfa, 0xf7                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiSmbiosProtocolGuid = EFI_SMBIOS_PROTOCOL_GUID;

typedef SMBIOS_TYPE EFI_SMBIOS_TYPE;
typedef SMBIOS_HANDLE EFI_SMBIOS_HANDLE;
typedef SMBIOS_STRUCTURE EFI_SMBIOS_TABLE_HEADER;
typedef UINTN EFI_SMBIOS_STRING;

typedef struct _EFI_SMBIOS_PROTOCOL EFI_SMBIOS_PROTOCOL;

// *SmbiosHandle SMBIOS_HANDLE_PI_RESERVED asks for a new handle, returned in *SmbiosHandle.
typedef EFI_STATUS(EFIAPI *EFI_SMBIOS_ADD)(CONST EFI_SMBIOS_PROTOCOL *This,
                                           EFI_HANDLE ProducerHandle,
                                           EFI_SMBIOS_HANDLE *SmbiosHandle,
                                           EFI_SMBIOS_TABLE_HEADER *Record);
// StringNumber is 1-based, like the string fields of a record. Those fields are one byte wide, so
// copy the value into a UINTN variable first instead of passing the field's address.
typedef EFI_STATUS(EFIAPI *EFI_SMBIOS_UPDATE_STRING)(CONST EFI_SMBIOS_PROTOCOL *This,
                                                     EFI_SMBIOS_HANDLE *SmbiosHandle,
                                                     UINTN *StringNumber, CHAR8 *String);
typedef EFI_STATUS(EFIAPI *EFI_SMBIOS_REMOVE)(CONST EFI_SMBIOS_PROTOCOL *This,
                                              EFI_SMBIOS_HANDLE SmbiosHandle);
// Starting from *SmbiosHandle (SMBIOS_HANDLE_PI_RESERVED: the first), the next record, of *Type
// when Type is not NULL.
typedef EFI_STATUS(EFIAPI *EFI_SMBIOS_GET_NEXT)(CONST EFI_SMBIOS_PROTOCOL *This,
                                                EFI_SMBIOS_HANDLE *SmbiosHandle,
                                                EFI_SMBIOS_TYPE *Type,
                                                EFI_SMBIOS_TABLE_HEADER **Record,
                                                EFI_HANDLE *ProducerHandle);

struct _EFI_SMBIOS_PROTOCOL {
  EFI_SMBIOS_ADD Add;
  EFI_SMBIOS_UPDATE_STRING UpdateString;
  EFI_SMBIOS_REMOVE Remove;
  EFI_SMBIOS_GET_NEXT GetNext;
  UINT8 MajorVersion;
  UINT8 MinorVersion;
};

// Callers reach the members by offset, so their order and width are fixed: the versions start at
// byte 32 with 8-byte pointers and at byte 16 with 4-byte ones.
static_assert(offsetof(EFI_SMBIOS_PROTOCOL, MajorVersion) == 4 * sizeof(VOID *),
              "versions follow the four members");
