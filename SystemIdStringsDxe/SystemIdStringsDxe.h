// SystemIdStringsDxe: the platform's identification records in the SMBIOS table.
//
// Consumes:
//   - EFI_SMBIOS_PROTOCOL (Add), PCD_PROTOCOL (DxePcdLib: PcdBaseboardProductId).
//   - gFirmwareInfoProtocolGuid (GetFirmwareInfo: ROM size and the version block),
//     gBiosLanguageProtocolGuid (GetCurrentLanguageIndex), gSystemInfoStringProtocolGuid
//     (SetInfoString, slot 127: the BIOS build number), gPlatformUtilityProtocolGuid
//     (GenerateUniqueId, cached).
//   - Variables: "QX_MUD", "FactoryConfig", "BuildId", "E83D2AA9" (gFactoryDataVariableGuid),
//     "QX_TAGS" (gPlatformSetupVariableGuid), "PlatformLang" (through HiiGetString).
//
// Produces:
//   - SMBIOS records of types 0, 1, 2, 3, 11 and 13, in that order, producer the image handle.
//   - PCDs PcdBiosVendorString, PcdBiosFamilyVersion, PcdBiosMajorVersion, PcdBiosPackedVersion,
//     PcdBiosBuildNumberString.
//   - "QX_MUD" written back once, with a generated system UUID, when it had none.
//   - Its string package (package list 67FA951E-4FA2-9F4E-A658-4DBD954AC22E, no device handle).
//   - gSystemIdStringsReadyProtocolGuid (NULL interface, new handle) after the records.
#pragma once

#include <Uefi/Uefi.h>
#include <Uefi/Smbios.h>
#include <Uefi/Hii/Hii.h>
#include <Platform/FactoryData.h>

// The slot of the BIOS build number among the system-information strings.
#define SYSTEM_ID_BUILD_NUMBER_SLOT 127

// One row of the record table: the formatted area (static, patched in place by Prepare), the
// NULL-terminated list of ASCII strings (filled by Prepare), and Release, which frees every
// string of the list (NULL when the strings are static).
typedef struct {
  SMBIOS_STRUCTURE *Template;
  CONST CHAR8 **Strings;
  VOID (*Prepare)(VOID);
  VOID (*Release)(VOID);
} SMBIOS_RECORD_SOURCE;

#define SMBIOS_RECORD_SOURCE_COUNT 6

// The six rows, processed in this order: types 0, 1, 2, 3, 11, 13.
extern const SMBIOS_RECORD_SOURCE kSmbiosRecordSources[SMBIOS_RECORD_SOURCE_COUNT];

// Module state of the one run.
extern EFI_HANDLE gSystemIdImageHandle;
extern EFI_HII_HANDLE gSystemIdHiiHandle;
extern QX_MUD_RECORD *gQxMud; // NULL when "QX_MUD" could not be read

// ---- ASCII texts for SMBIOS strings (AsciiText.cpp) ---------------------------------------------

// The UTF-16 text of Field (at most Capacity characters, up to its NUL) in ASCII, as a pool
// string.  An absent or empty field gives " ".  NULL when the pool is exhausted.
CHAR8 *FieldToAscii(CONST CHAR16 *Field, UINTN Capacity);

// Length characters of Text in ASCII (each character's low byte; a character whose low byte is
// 0 becomes '?', so the string never ends early), as a pool string; NULL when the pool is
// exhausted.
CHAR8 *UnicodeToAsciiString(CONST CHAR16 *Text, UINTN Length);

// String 2 of the module's package in the platform language, in ASCII; NULL when missing.  When
// Unicode is not NULL it also receives the UTF-16 text (pool; the caller frees it).
CHAR8 *GetManufacturerString(CHAR16 **Unicode OPTIONAL);
