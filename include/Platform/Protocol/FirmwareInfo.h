// The platform's firmware-information protocol: the flash part's size and the firmware's version
// block (family name, release date, version numbers).
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gFirmwareInfoProtocolGuid = {
    0x07EA86B7, 0x80BC, 0x4002, {0x87, 0xBF, 0x82, 0x68, 0x2D, 0xE0, 0xCF, 0x0D}};

#define FIRMWARE_FAMILY_NAME_SIZE 16 // bytes of the ASCII family name, NUL included

#pragma pack(push, 1)

// The version block the record points at; only the fields named here are read.
typedef struct {
  UINT8 Reserved0[0x240];
  CHAR8 FamilyName[FIRMWARE_FAMILY_NAME_SIZE]; // ASCII, NUL-terminated
  UINT32 Year;
  UINT16 Month;
  UINT16 Day;
  UINT16 MajorVersion;
  UINT16 MinorVersion;
  UINT16 BuildNumber;
  UINT16 FamilyVersion;
} FIRMWARE_VERSION_BLOCK;

// The record GetFirmwareInfo fills (the caller zeroes it first).
typedef struct {
  UINT8 Reserved0[0x10];
  UINT64 RomSize; // bytes of the flash part
  UINT8 Reserved1[0x60 - 0x18];
  FIRMWARE_VERSION_BLOCK *VersionBlock; // NULL: no version information
  UINT8 Reserved2[1168 - 0x60 - sizeof(VOID *)];
} FIRMWARE_INFO_RECORD;

#pragma pack(pop)

static_assert(offsetof(FIRMWARE_VERSION_BLOCK, FamilyName) == 0x240, "family name at 0x240");
static_assert(offsetof(FIRMWARE_VERSION_BLOCK, Year) == 0x250, "year at 0x250");
static_assert(offsetof(FIRMWARE_VERSION_BLOCK, Month) == 0x254, "month at 0x254");
static_assert(offsetof(FIRMWARE_VERSION_BLOCK, Day) == 0x256, "day at 0x256");
static_assert(offsetof(FIRMWARE_VERSION_BLOCK, MajorVersion) == 0x258, "major at 0x258");
static_assert(offsetof(FIRMWARE_VERSION_BLOCK, MinorVersion) == 0x25A, "minor at 0x25A");
static_assert(offsetof(FIRMWARE_VERSION_BLOCK, BuildNumber) == 0x25C, "build at 0x25C");
static_assert(offsetof(FIRMWARE_VERSION_BLOCK, FamilyVersion) == 0x25E, "family ver. at 0x25E");
static_assert(sizeof(FIRMWARE_VERSION_BLOCK) == 0x260, "version block is 0x260 bytes");
static_assert(offsetof(FIRMWARE_INFO_RECORD, RomSize) == 0x10, "ROM size at 0x10");
static_assert(offsetof(FIRMWARE_INFO_RECORD, VersionBlock) == 0x60, "version block at 0x60");
static_assert(sizeof(FIRMWARE_INFO_RECORD) == 1168, "the record is 1168 bytes");

// Fills the caller-zeroed *Info.
typedef EFI_STATUS(EFIAPI *FIRMWARE_INFO_GET_FIRMWARE_INFO)(FIRMWARE_INFO_RECORD *Info);

typedef struct {
  FIRMWARE_INFO_GET_FIRMWARE_INFO GetFirmwareInfo; // member 0
} FIRMWARE_INFO_PROTOCOL;
PLATFORM_MEMBER_AT(FIRMWARE_INFO_PROTOCOL, GetFirmwareInfo, 0);
