// HII helpers with their published behaviour, built only on the HII protocols (the database,
// string and config-routing protocols cached by UefiHiiServicesLib, and the form browser), so
// that they work unchanged in real firmware.  Every buffer they return is pool memory owned by
// the caller.
#pragma once

#include <Uefi/SystemTable.h>
#include <Uefi/Hii/Hii.h>

// Builds a package list under PackageListGuid from the NULL-terminated list of package blobs that
// follows DeviceHandle (each blob: a UINT32 length, itself included, then packages) and adds it
// to the database with DeviceHandle as its driver handle.  Returns the new handle, or NULL.
EFI_HII_HANDLE EFIAPI HiiAddPackages(CONST EFI_GUID *PackageListGuid,
                                     EFI_HANDLE DeviceHandle OPTIONAL, ...);

// Removes a package list added with HiiAddPackages.
VOID EFIAPI HiiRemovePackages(EFI_HII_HANDLE HiiHandle);

// The NULL-terminated array of the handles of every package list (PackageListGuid NULL) or of
// those with that GUID; NULL when there is none.
EFI_HII_HANDLE *EFIAPI HiiGetHiiHandles(CONST EFI_GUID *PackageListGuid OPTIONAL);

// The package list's languages, ';'-separated; NULL on failure.
CHAR8 *EFIAPI HiiGetSupportedLanguages(EFI_HII_HANDLE HiiHandle);

// The string in Language, or (Language NULL) in the best of the package list's languages for
// the "PlatformLang" variable, else its first language.  NULL when the id has no string there.
EFI_STRING EFIAPI HiiGetString(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId,
                               CONST CHAR8 *Language OPTIONAL);

// Sets String in each of SupportedLanguages (NULL: every language of the list); StringId 0
// creates a new string.  Returns the string id, or 0 on failure.
EFI_STRING_ID EFIAPI HiiSetString(EFI_HII_HANDLE HiiHandle, EFI_STRING_ID StringId OPTIONAL,
                                  CONST EFI_STRING String,
                                  CONST CHAR8 *SupportedLanguages OPTIONAL);

// Copies the form browser's edit buffer of the varstore (NULL GUID and name: the one of the
// question being processed) into Buffer.  FALSE when the browser has no such buffer.
BOOLEAN EFIAPI HiiGetBrowserData(CONST EFI_GUID *VariableGuid OPTIONAL,
                                 CONST CHAR16 *VariableName OPTIONAL, UINTN BufferSize,
                                 UINT8 *Buffer);

// Writes Buffer into the browser's edit buffer: the whole of it, or only the OFFSET/WIDTH
// elements of RequestElement ("&OFFSET=..&WIDTH=..").  FALSE on failure.
BOOLEAN EFIAPI HiiSetBrowserData(CONST EFI_GUID *VariableGuid OPTIONAL,
                                 CONST CHAR16 *VariableName OPTIONAL, UINTN BufferSize,
                                 CONST UINT8 *Buffer, CONST CHAR16 *RequestElement OPTIONAL);

// "GUID=<guid bytes>&NAME=<name units>&PATH=<device path of DriverHandle>" in lower-case hex;
// NULL on failure.
EFI_STRING EFIAPI HiiConstructConfigHdr(CONST EFI_GUID *Guid, CONST CHAR16 *Name OPTIONAL,
                                        EFI_HANDLE DriverHandle);
