// Local token numbers (this build's PCD database, PCD_PROTOCOL) of the dynamic PCDs that the
// identification records read and publish.
#pragma once

#include <Uefi/Base.h>

// UINT16, read: the baseboard's product id (the type 2 product string).
inline constexpr UINTN PcdBaseboardProductId = 274;
// Pointer, 10 bytes: UTF-16 "%04d" of the BIOS build number.
inline constexpr UINTN PcdBiosBuildNumberString = 305;
// Pointer: UTF-16 BIOS vendor string with its NUL.
inline constexpr UINTN PcdBiosVendorString = 306;
// UINT16: the BIOS family version.
inline constexpr UINTN PcdBiosFamilyVersion = 319;
// UINT16: the BIOS major version.
inline constexpr UINTN PcdBiosMajorVersion = 320;
// UINT32: FamilyVersion << 16 | MajorVersion << 8 | MinorVersion.
inline constexpr UINTN PcdBiosPackedVersion = 347;

// Bytes of PcdBiosBuildNumberString: four digits and the NUL, UTF-16.
#define PCD_BIOS_BUILD_NUMBER_STRING_SIZE 10
