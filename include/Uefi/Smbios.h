// SMBIOS structure header, handles, table GUIDs and the formatted areas of the record types the
// platform publishes (types 0, 1, 2, 3, 11 and 13).
//
// A record is its formatted area (Length bytes, starting with the header) followed by its string
// set: each string NUL-terminated, the set ended by one more NUL (two NULs when it is empty).
// String fields hold 1-based string numbers; 0 means "no string".
#pragma once

#include <Uefi/Base.h>

#define SMBIOS_TABLE_GUID                                                                          \
  {                                                                                                \
    0xeb9d2d31, 0x2d88, 0x11d3, {                                                                  \
      0x9a, 0x16, 0x00, 0x90, 0x27, 0x3f, 0xc1, 0x4d                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiSmbiosTableGuid = SMBIOS_TABLE_GUID;

#define SMBIOS3_TABLE_GUID                                                                         \
  {                                                                                                \
    0xf2fd1544, 0x9794, 0x4a2c, {                                                                  \
      0x99, 0x2e, 0xe5, 0xbb, 0xcf, 0x20, 0xe3, 0x94                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiSmbios3TableGuid = SMBIOS3_TABLE_GUID;

typedef UINT8 SMBIOS_TABLE_STRING;
typedef UINT16 SMBIOS_HANDLE;
typedef UINT8 SMBIOS_TYPE;

// Handle values with a meaning of their own.
#define SMBIOS_HANDLE_PI_RESERVED 0xFFFE // Add: assign a unique handle; GetNext: start
#define SMBIOS_HANDLE_RESERVED    0xFFFF

#define SMBIOS_TYPE_BIOS_INFORMATION          0
#define SMBIOS_TYPE_SYSTEM_INFORMATION        1
#define SMBIOS_TYPE_BASEBOARD_INFORMATION     2
#define SMBIOS_TYPE_SYSTEM_ENCLOSURE          3
#define SMBIOS_TYPE_OEM_STRINGS               11
#define SMBIOS_TYPE_BIOS_LANGUAGE_INFORMATION 13
#define SMBIOS_TYPE_END_OF_TABLE              127

#define SMBIOS_STRING_MAX_LENGTH 64

#pragma pack(push, 1)

typedef struct {
  SMBIOS_TYPE Type;
  UINT8 Length; // of the formatted area, header included
  SMBIOS_HANDLE Handle;
} SMBIOS_STRUCTURE;

// Type 0: BIOS information.
typedef struct {
  SMBIOS_STRUCTURE Hdr;
  SMBIOS_TABLE_STRING Vendor;
  SMBIOS_TABLE_STRING BiosVersion;
  UINT16 BiosSegment;
  SMBIOS_TABLE_STRING BiosReleaseDate;
  UINT8 BiosSize; // (size in 64 KiB) - 1; 0xFF: see ExtendedBiosSize
  UINT64 BiosCharacteristics;
  UINT8 BIOSCharacteristicsExtensionBytes[2];
  UINT8 SystemBiosMajorRelease;
  UINT8 SystemBiosMinorRelease;
  UINT8 EmbeddedControllerFirmwareMajorRelease;
  UINT8 EmbeddedControllerFirmwareMinorRelease;
  UINT16 ExtendedBiosSize; // bits 13:0 size, bits 15:14 unit (00 MiB, 01 GiB)
} SMBIOS_TABLE_TYPE0;

// Type 1: system information.
typedef struct {
  SMBIOS_STRUCTURE Hdr;
  SMBIOS_TABLE_STRING Manufacturer;
  SMBIOS_TABLE_STRING ProductName;
  SMBIOS_TABLE_STRING Version;
  SMBIOS_TABLE_STRING SerialNumber;
  UINT8 Uuid[16];
  UINT8 WakeUpType;
  SMBIOS_TABLE_STRING SKUNumber;
  SMBIOS_TABLE_STRING Family;
} SMBIOS_TABLE_TYPE1;

// Type 2: baseboard information; NumberOfContainedObjectHandles UINT16 handles follow.
typedef struct {
  SMBIOS_STRUCTURE Hdr;
  SMBIOS_TABLE_STRING Manufacturer;
  SMBIOS_TABLE_STRING ProductName;
  SMBIOS_TABLE_STRING Version;
  SMBIOS_TABLE_STRING SerialNumber;
  SMBIOS_TABLE_STRING AssetTag;
  UINT8 FeatureFlag;
  SMBIOS_TABLE_STRING LocationInChassis;
  SMBIOS_HANDLE ChassisHandle;
  UINT8 BoardType;
  UINT8 NumberOfContainedObjectHandles;
} SMBIOS_TABLE_TYPE2;

// Type 3: system enclosure or chassis.  ContainedElementCount records of
// ContainedElementRecordLength bytes follow, then the SKU number string field.
typedef struct {
  SMBIOS_STRUCTURE Hdr;
  SMBIOS_TABLE_STRING Manufacturer;
  UINT8 Type;
  SMBIOS_TABLE_STRING Version;
  SMBIOS_TABLE_STRING SerialNumber;
  SMBIOS_TABLE_STRING AssetTag;
  UINT8 BootupState;
  UINT8 PowerSupplyState;
  UINT8 ThermalState;
  UINT8 SecurityStatus;
  UINT8 OemDefined[4];
  UINT8 Height;
  UINT8 NumberofPowerCords;
  UINT8 ContainedElementCount;
  UINT8 ContainedElementRecordLength;
} SMBIOS_TABLE_TYPE3;

// Type 11: OEM strings.
typedef struct {
  SMBIOS_STRUCTURE Hdr;
  UINT8 StringCount;
} SMBIOS_TABLE_TYPE11;

// Type 13: BIOS language information.
typedef struct {
  SMBIOS_STRUCTURE Hdr;
  UINT8 InstallableLanguages;
  UINT8 Flags; // bit 0: abbreviated language format
  UINT8 Reserved[15];
  SMBIOS_TABLE_STRING CurrentLanguages;
} SMBIOS_TABLE_TYPE13;

#pragma pack(pop)

static_assert(sizeof(SMBIOS_STRUCTURE) == 4, "SMBIOS header is 4 bytes");
static_assert(sizeof(SMBIOS_TABLE_TYPE0) == 0x1A, "type 0 formatted area is 26 bytes");
static_assert(offsetof(SMBIOS_TABLE_TYPE0, BiosCharacteristics) == 0x0A, "characteristics at 0Ah");
static_assert(offsetof(SMBIOS_TABLE_TYPE0, SystemBiosMajorRelease) == 0x14, "major release 14h");
static_assert(offsetof(SMBIOS_TABLE_TYPE0, ExtendedBiosSize) == 0x18, "extended size at 18h");
static_assert(sizeof(SMBIOS_TABLE_TYPE1) == 0x1B, "type 1 formatted area is 27 bytes");
static_assert(offsetof(SMBIOS_TABLE_TYPE1, Uuid) == 0x08, "UUID at 08h");
static_assert(offsetof(SMBIOS_TABLE_TYPE1, WakeUpType) == 0x18, "wake-up type at 18h");
static_assert(offsetof(SMBIOS_TABLE_TYPE1, Family) == 0x1A, "family at 1Ah");
static_assert(sizeof(SMBIOS_TABLE_TYPE2) == 0x0F, "type 2 fixed area is 15 bytes");
static_assert(offsetof(SMBIOS_TABLE_TYPE2, ChassisHandle) == 0x0B, "chassis handle at 0Bh");
static_assert(offsetof(SMBIOS_TABLE_TYPE2, BoardType) == 0x0D, "board type at 0Dh");
static_assert(sizeof(SMBIOS_TABLE_TYPE3) == 0x15, "type 3 fixed area is 21 bytes");
static_assert(offsetof(SMBIOS_TABLE_TYPE3, OemDefined) == 0x0D, "OEM-defined at 0Dh");
static_assert(offsetof(SMBIOS_TABLE_TYPE3, ContainedElementCount) == 0x13, "element count 13h");
static_assert(sizeof(SMBIOS_TABLE_TYPE11) == 5, "type 11 formatted area is 5 bytes");
static_assert(sizeof(SMBIOS_TABLE_TYPE13) == 0x16, "type 13 formatted area is 22 bytes");
static_assert(offsetof(SMBIOS_TABLE_TYPE13, CurrentLanguages) == 0x15, "current language 15h");
