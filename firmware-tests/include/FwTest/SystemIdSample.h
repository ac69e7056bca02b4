// The identification records of one crafted notebook, shared by the in-firmware check and the
// host test that boots the emulator with the same inputs: both compare what the module added with
// the records below, so the firmware's SMBIOS table and the emulator's agree byte for byte.
#pragma once

#include <Uefi/Base.h>

// ---- Inputs
// ---------------------------------------------------------------------------------------

// "QX_MUD" texts and its (assigned) system UUID.
#define FW_TEST_SYSID_SERIAL  u"5CG4210XYZ"
#define FW_TEST_SYSID_SKU     u"8A2D3EA#ABA"
#define FW_TEST_SYSID_FAMILY  u"Notebook 840 G11"
#define FW_TEST_SYSID_CT      u"PXMKB0WN3A1234"
#define FW_TEST_SYSID_PRODUCT u"Notebook 840 14 inch G11"
inline constexpr UINT8 kFwTestSysIdUuid[16] = {0xCC, 0xED, 0xA9, 0x4C, 0xA1, 0x6F, 0x18, 0x45,
                                               0xB3, 0x77, 0x97, 0x09, 0x14, 0x4B, 0x29, 0x35};
// "QX_TAGS" asset tracking number, "FactoryConfig", "BuildId"; "E83D2AA9" is all 0xFF.
#define FW_TEST_SYSID_ASSET_TAG      u"ASSET-000142"
#define FW_TEST_SYSID_FACTORY_CONFIG u"3D3K3Q3X"
#define FW_TEST_SYSID_BUILD_ID       u"24WWESAT6AH#SABA#DABA"

// Firmware information: the sample notebook's (see emulator/fakes/firmware_info/README.md).
#define FW_TEST_SYSID_ROM_SIZE       0x2000000ULL
#define FW_TEST_SYSID_FAMILY_NAME    "Q78"
#define FW_TEST_SYSID_FAMILY_VERSION 1
#define FW_TEST_SYSID_MAJOR          16
#define FW_TEST_SYSID_MINOR          0
#define FW_TEST_SYSID_BUILD          1102
#define FW_TEST_SYSID_YEAR           2025
#define FW_TEST_SYSID_MONTH          2
#define FW_TEST_SYSID_DAY            10
// BIOS language index (0-based) and the baseboard product id PCD.
#define FW_TEST_SYSID_LANGUAGE_INDEX 3
#define FW_TEST_SYSID_PRODUCT_ID     0x2A

// ---- The records, in the order added, handle field 0 ------------------------------------------
// Each is the formatted area and the string set in hex.

inline constexpr const CHAR8 *kFwTestSysIdRecords[6] = {
    // Type 0: ROM size 0xFF with 32 MiB extended, release 16.0; vendor, version, date.
    "001a0000010200f003ff8099093c00000000030f1000ffff2000"
    "515800"                               // QX
    "513738205665722e2030312e31362e303000" // Q78 Ver. 01.16.00
    "30322f31302f3230323500"               // 02/10/2025
    "00",
    // Type 1: the UUID above, wake-up 6; maker, product, version, serial, SKU, family.
    "011b000001020304cceda94ca16f1845b3779709144b2935060506"
    "515800"                                             // QX
    "4e6f7465626f6f6b2038343020313420696e63682047313100" // Notebook 840 14 inch G11
    "53424b504600"                                       // SBKPF
    "3543473432313058595a00"                             // 5CG4210XYZ
    "384132443345412341424100"                           // 8A2D3EA#ABA
    "4e6f7465626f6f6b203834302047313100"                 // Notebook 840 G11
    "00",
    // Type 2: maker, product id 0x2A, blank version, CT number, blank tag and location.
    "021100000102030405010600000a000000"
    "515800"                         // QX
    "3030326100"                     // 002a
    "2000"                           //
    "50584d4b4230574e33413132333400" // PXMKB0WN3A1234
    "2000"                           //
    "2000"                           //
    "00",
    // Type 3: maker, blank version, serial, asset tag.
    "031800000101020304030303030000000000000000000000"
    "515800"                     // QX
    "2000"                       //
    "3543473432313058595a00"     // 5CG4210XYZ
    "41535345542d30303031343200" // ASSET-000142
    "00",
    // Type 11: the four OEM strings.
    "0b05000004"
    "4642595445233344334b335133583b00"                               // FBYTE#3D3K3Q3X;
    "4255494c444944233234575745534154364148235341424123444142413b00" // BUILDID#24WWESAT6AH#SABA#DABA;
    "45444b325f3100"                                                 // EDK2_1
    "427566663d3200"                                                 // Buff=2
    "00",
    // Type 13: 15 languages, abbreviated, current language 4 (index 3).
    "0d1600000f0100000000000000000000000000000004"
    "656e555300" // enUS
    "6465444500" // deDE
    "6573455300" // esES
    "6974495400" // itIT
    "6672465200" // frFR
    "6a614a5000" // jaJP
    "7074505400" // ptPT
    "6461444b00" // daDK
    "7376534500" // svSE
    "6e6c424500" // nlBE
    "6e6f4e4f00" // noNO
    "6669464900" // fiFI
    "7a68434e00" // zhCN
    "7a68545700" // zhTW
    "7275525500" // ruRU
    "00",
};

// ---- What the test driver saw (in firmware only) ------------------------------------------------

// Installed by the test driver: the system-information string calls and the PCD writes of the
// SMBIOS tokens, for the application's check.
#define FW_TEST_SYSID_OBSERVER_GUID                                                                \
  {                                                                                                \
    0x8d6b1f42, 0x5a0e, 0x4c6b, {                                                                  \
      0x9e, 0x31, 0x2f, 0x7c, 0x4a, 0x95, 0x10, 0xd3                                               \
    }                                                                                              \
  }
inline EFI_GUID gFwTestSysIdObserverGuid = FW_TEST_SYSID_OBSERVER_GUID;

typedef struct {
  UINTN InfoStringCalls; // SetInfoString calls
  UINTN LastSlot;
  CHAR16 LastText[16]; // the last text, cut to fit
  UINTN ProductIdReads;
  UINT8 VendorString[64]; // PcdBiosVendorString as set
  UINTN VendorStringSize;
  UINT8 BuildNumberString[16]; // PcdBiosBuildNumberString as set
  UINTN BuildNumberStringSize;
  UINT32 FamilyVersion, MajorVersion, PackedVersion; // as set; 0xFFFFFFFF until then
  UINTN OtherTokenWrites; // writes of tokens this platform does not define here
} FW_TEST_SYSID_OBSERVER;
