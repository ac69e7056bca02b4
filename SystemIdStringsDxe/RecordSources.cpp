// The six record sources: the templates of the formatted areas, their string lists, and the
// routines that fill (prepare) and free (release) the lists.
#include "SystemIdStringsDxe.h"

#include <Platform/Protocol/BiosLanguage.h>
#include <Platform/Protocol/FirmwareInfo.h>
#include <Platform/Protocol/PlatformUtility.h>
#include <Platform/Protocol/SystemInfoString.h>
#include <Platform/SmbiosPcd.h>
#include <SupportLib/SupportLib.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/PcdLib.h>
#include <Library/PrintLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

// ---- Templates ----------------------------------------------------------------------------------

#pragma pack(push, 1)
// Type 2 with its two trailing zero bytes counted in the length.
typedef struct {
  SMBIOS_TABLE_TYPE2 Fields;
  UINT8 Trailing[2];
} TYPE2_TEMPLATE;
// Type 3 with the SKU number string field and two more zero bytes counted in the length.
typedef struct {
  SMBIOS_TABLE_TYPE3 Fields;
  SMBIOS_TABLE_STRING SkuNumber;
  UINT8 Trailing[2];
} TYPE3_TEMPLATE;
#pragma pack(pop)
static_assert(sizeof(TYPE2_TEMPLATE) == 17, "type 2 template is 17 bytes");
static_assert(sizeof(TYPE3_TEMPLATE) == 24, "type 3 template is 24 bytes");
static_assert(offsetof(TYPE3_TEMPLATE, SkuNumber) == 0x15, "type 3 SKU number at 15h");

SMBIOS_TABLE_TYPE0 mType0 = {
    {SMBIOS_TYPE_BIOS_INFORMATION, sizeof(SMBIOS_TABLE_TYPE0), 0},
    1,          // Vendor
    2,          // BIOS Version
    0xF000,     // BIOS Starting Address Segment
    3,          // BIOS Release Date
    0,          // BIOS ROM Size (patched)
    0x3C099980, // BIOS Characteristics
    {0x03, 0x0F},
    0xFF, // System BIOS Major Release (patched)
    0xFF, // System BIOS Minor Release (patched)
    0xFF, // Embedded Controller Firmware Major Release
    0xFF, // Embedded Controller Firmware Minor Release
    0,    // Extended BIOS ROM Size (patched)
};

SMBIOS_TABLE_TYPE1 mType1 = {
    {SMBIOS_TYPE_SYSTEM_INFORMATION, sizeof(SMBIOS_TABLE_TYPE1), 0},
    1, // Manufacturer
    2, // Product Name
    3, // Version
    4, // Serial Number
    {0},
    0x06, // Wake-up Type: power switch
    5,    // SKU Number
    6,    // Family
};

TYPE2_TEMPLATE mType2 = {
    {
        {SMBIOS_TYPE_BASEBOARD_INFORMATION, sizeof(TYPE2_TEMPLATE), 0},
        1,    // Manufacturer
        2,    // Product
        3,    // Version
        4,    // Serial Number
        5,    // Asset Tag
        0x01, // Feature Flags: hosting board
        6,    // Location in Chassis
        0,    // Chassis Handle
        0x0A, // Board Type: motherboard
        0,    // Number of Contained Object Handles
    },
    {0, 0},
};

TYPE3_TEMPLATE mType3 = {
    {
        {SMBIOS_TYPE_SYSTEM_ENCLOSURE, sizeof(TYPE3_TEMPLATE), 0},
        1,    // Manufacturer
        0x01, // Type
        2,    // Version
        3,    // Serial Number
        4,    // Asset Tag
        0x03, // Boot-up State
        0x03, // Power Supply State
        0x03, // Thermal State
        0x03, // Security Status
        {0, 0, 0, 0},
        0, // Height
        0, // Number of Power Cords
        0, // Contained Element Count
        0, // Contained Element Record Length
    },
    0, // SKU Number: no string
    {0, 0},
};

SMBIOS_TABLE_TYPE11 mType11 = {{SMBIOS_TYPE_OEM_STRINGS, sizeof(SMBIOS_TABLE_TYPE11), 0}, 4};

SMBIOS_TABLE_TYPE13 mType13 = {
    {SMBIOS_TYPE_BIOS_LANGUAGE_INFORMATION, sizeof(SMBIOS_TABLE_TYPE13), 0},
    15,   // Installable Languages
    0x01, // Flags: abbreviated format
    {0},
    1, // Current Language (patched)
};

// ---- String lists (one more entry than strings: the NULL that ends the list) --------------------

CONST CHAR8 *mType0Strings[3 + 1];
CONST CHAR8 *mType1Strings[6 + 1];
CONST CHAR8 *mType2Strings[6 + 1];
CONST CHAR8 *mType3Strings[4 + 1];
CONST CHAR8 *mType11Strings[4 + 1];
CONST CHAR8 *mType13Strings[15 + 1] = {"enUS", "deDE", "esES", "itIT", "frFR", "jaJP",
                                       "ptPT", "daDK", "svSE", "nlBE", "noNO", "fiFI",
                                       "zhCN", "zhTW", "ruRU", NULL};

template <UINTN N>
VOID ReleaseList(CONST CHAR8 *(&List)[N]) {
  for (UINTN Index = 0; Index < N; ++Index) {
    if (List[Index] != NULL) {
      FreePool(const_cast<CHAR8 *>(List[Index]));
      List[Index] = NULL;
    }
  }
}

// ---- Factory data -------------------------------------------------------------------------------

// A UTF-16 field of the "QX_MUD" buffer (NULL when it could not be read).  The record is packed;
// every text field starts at an even offset of the pool buffer, so the pointer is aligned.
CONST CHAR16 *MudField(UINTN Offset) {
  if (gQxMud == NULL) {
    return NULL;
  }
  return reinterpret_cast<CONST CHAR16 *>(reinterpret_cast<CONST UINT8 *>(gQxMud) + Offset);
}

BOOLEAN AllBytesAre(CONST UINT8 *Bytes, UINTN Size, UINT8 Value) {
  for (UINTN Index = 0; Index < Size; ++Index) {
    if (Bytes[Index] != Value) {
      return FALSE;
    }
  }
  return TRUE;
}

// "<Prefix><text of the variable>;" in ASCII.  A missing variable is an empty text; the text
// ends at its NUL or at the end of the variable data.
CHAR8 *OemString(CONST CHAR16 *Prefix, CONST CHAR16 *VariableName) {
  CHAR16 *Data = NULL;
  UINTN Size = 0;
  if (EFI_ERROR(GetVariable2(VariableName, &gFactoryDataVariableGuid,
                             reinterpret_cast<VOID **>(&Data), &Size))) {
    Data = NULL;
    Size = 0;
  }
  UINTN TextLength = Data == NULL ? 0 : StrnLenS(Data, Size / sizeof(CHAR16));
  UINTN PrefixLength = StrLen(Prefix);
  UINTN Length = PrefixLength + TextLength + 1;
  CHAR8 *Ascii = NULL;
  CHAR16 *Unicode = static_cast<CHAR16 *>(AllocatePool((Length + 1) * sizeof(CHAR16)));
  if (Unicode != NULL) {
    CopyMem(Unicode, Prefix, PrefixLength * sizeof(CHAR16));
    if (TextLength != 0) {
      CopyMem(Unicode + PrefixLength, Data, TextLength * sizeof(CHAR16));
    }
    Unicode[Length - 1] = u';';
    Unicode[Length] = u'\0';
    Ascii = UnicodeToAsciiString(Unicode, Length);
    FreePool(Unicode);
  }
  FreeAndClear(reinterpret_cast<VOID **>(&Data));
  return Ascii;
}

// ---- Type 0: BIOS information -------------------------------------------------------------------

VOID PrepareType0() {
  FIRMWARE_INFO_RECORD Info;
  ZeroMem(&Info, sizeof Info);
  BOOLEAN HaveInfo = FALSE;
  FIRMWARE_INFO_PROTOCOL *FirmwareInfo = NULL;
  if (!EFI_ERROR(gBS->LocateProtocol(&gFirmwareInfoProtocolGuid, NULL,
                                     reinterpret_cast<VOID **>(&FirmwareInfo))) &&
      FirmwareInfo != NULL && FirmwareInfo->GetFirmwareInfo != NULL &&
      !EFI_ERROR(FirmwareInfo->GetFirmwareInfo(&Info))) {
    HaveInfo = TRUE;
    // Units of 64 KiB less one; from 16 MiB on the field says 0xFF and the extended size (MiB,
    // unit bits 00) holds the size.
    mType0.BiosSize = Info.RomSize > 0x1000000ULL
                          ? static_cast<UINT8>(0xFF)
                          : static_cast<UINT8>(RShiftU64(Info.RomSize, 16) - 1);
    mType0.ExtendedBiosSize = static_cast<UINT16>(RShiftU64(Info.RomSize, 20) & 0x3FFF);
  }

  CHAR16 *Vendor = NULL;
  mType0Strings[0] = GetManufacturerString(&Vendor);
  if (Vendor != NULL) {
    UINTN VendorSize = (StrLen(Vendor) + 1) * sizeof(CHAR16);
    (VOID) LibPcdSetPtrS(PcdBiosVendorString, &VendorSize, Vendor);
    FreePool(Vendor);
  }

  CONST FIRMWARE_VERSION_BLOCK *Block = HaveInfo ? Info.VersionBlock : NULL;
  if (Block == NULL) {
    // No version or date string: the record must not point at strings it does not carry.
    mType0.BiosVersion = 0;
    mType0.BiosReleaseDate = 0;
    return;
  }
  (VOID) LibPcdSet16S(PcdBiosFamilyVersion, Block->FamilyVersion);
  (VOID) LibPcdSet16S(PcdBiosMajorVersion, Block->MajorVersion);
  mType0.SystemBiosMajorRelease = static_cast<UINT8>(Block->MajorVersion & 0xFF);
  mType0.SystemBiosMinorRelease = static_cast<UINT8>(Block->MinorVersion & 0xFF);
  (VOID) LibPcdSet32S(PcdBiosPackedVersion, static_cast<UINT32>(Block->FamilyVersion) << 16 |
                                                static_cast<UINT32>(Block->MajorVersion) << 8 |
                                                Block->MinorVersion);

  // The family name is read within its field, NUL or not.
  CHAR8 FamilyName[FIRMWARE_FAMILY_NAME_SIZE + 1];
  UINTN NameLength = AsciiStrnLenS(Block->FamilyName, FIRMWARE_FAMILY_NAME_SIZE);
  CopyMem(FamilyName, Block->FamilyName, NameLength);
  FamilyName[NameLength] = '\0';

  // Family name, " Ver. ", three numbers of up to five digits.
  CONST UINTN VersionSize = FIRMWARE_FAMILY_NAME_SIZE + 6 + 3 * 6 + 1;
  CHAR8 *Version = static_cast<CHAR8 *>(AllocatePool(VersionSize));
  if (Version != NULL) {
    AsciiSPrint(Version, VersionSize, "%a Ver. %02d.%02d.%02d", FamilyName,
                static_cast<INTN>(Block->FamilyVersion), static_cast<INTN>(Block->MajorVersion),
                static_cast<INTN>(Block->MinorVersion));
  }
  mType0Strings[1] = Version;
  CONST UINTN DateSize = 5 + 1 + 5 + 1 + 10 + 1;
  CHAR8 *Date = static_cast<CHAR8 *>(AllocatePool(DateSize));
  if (Date != NULL) {
    AsciiSPrint(Date, DateSize, "%02d/%02d/%04d", static_cast<INTN>(Block->Month),
                static_cast<INTN>(Block->Day), static_cast<UINTN>(Block->Year));
  }
  mType0Strings[2] = Version == NULL ? NULL : Date;
  if (Version == NULL && Date != NULL) {
    FreePool(Date);
  }

  SYSTEM_INFO_STRING_PROTOCOL *InfoStrings = NULL;
  if (!EFI_ERROR(gBS->LocateProtocol(&gSystemInfoStringProtocolGuid, NULL,
                                     reinterpret_cast<VOID **>(&InfoStrings))) &&
      InfoStrings != NULL) {
    CHAR16 BuildNumber[PCD_BIOS_BUILD_NUMBER_STRING_SIZE / sizeof(CHAR16)];
    UnicodeSPrint(BuildNumber, sizeof BuildNumber, u"%04d", static_cast<INTN>(Block->BuildNumber));
    (VOID) InfoStrings->SetInfoString(SYSTEM_ID_BUILD_NUMBER_SLOT, BuildNumber);
    UINTN Size = sizeof BuildNumber;
    (VOID) LibPcdSetPtrS(PcdBiosBuildNumberString, &Size, BuildNumber);
  }
}

VOID ReleaseType0() {
  ReleaseList(mType0Strings);
}

// ---- Type 1: system information -----------------------------------------------------------------

PLATFORM_UTILITY_PROTOCOL *mPlatformUtility;

VOID PrepareType1() {
  mType1Strings[0] = GetManufacturerString(NULL);
  mType1Strings[1] =
      FieldToAscii(MudField(offsetof(QX_MUD_RECORD, ProductName)), QX_MUD_PRODUCT_NAME_CHARS);
  mType1Strings[2] = UnicodeToAsciiString(u"SBKPF", 5);
  mType1Strings[3] =
      FieldToAscii(MudField(offsetof(QX_MUD_RECORD, SerialNumber)), QX_MUD_SERIAL_NUMBER_CHARS);
  mType1Strings[4] =
      FieldToAscii(MudField(offsetof(QX_MUD_RECORD, SkuNumber)), QX_MUD_SKU_NUMBER_CHARS);
  mType1Strings[5] =
      FieldToAscii(MudField(offsetof(QX_MUD_RECORD, ProductFamily)), QX_MUD_PRODUCT_FAMILY_CHARS);

  if (gQxMud == NULL) {
    return; // the UUID stays zero
  }
  UINT8 *MudUuid = reinterpret_cast<UINT8 *>(gQxMud) + offsetof(QX_MUD_RECORD, SystemUuid);
  if (AllBytesAre(MudUuid, sizeof gQxMud->SystemUuid, 0xFF)) {
    if (mPlatformUtility == NULL) {
      (VOID) gBS->LocateProtocol(&gPlatformUtilityProtocolGuid, NULL,
                                 reinterpret_cast<VOID **>(&mPlatformUtility));
    }
    if (mPlatformUtility != NULL && mPlatformUtility->GenerateUniqueId != NULL) {
      mPlatformUtility->GenerateUniqueId(MudUuid, sizeof gQxMud->SystemUuid, gQxMud);
      (VOID) gRT->SetVariable(const_cast<CHAR16 *>(QX_MUD_VARIABLE_NAME), &gFactoryDataVariableGuid,
                              EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS |
                                  EFI_VARIABLE_RUNTIME_ACCESS,
                              sizeof(QX_MUD_RECORD), gQxMud);
    }
  }

  CONST UINT8 *Uuid = MudUuid;
  UINT8 *Override = NULL;
  UINTN OverrideSize = 0;
  if (!EFI_ERROR(GetVariable2(UUID_OVERRIDE_VARIABLE_NAME, &gFactoryDataVariableGuid,
                              reinterpret_cast<VOID **>(&Override), &OverrideSize)) &&
      Override != NULL && OverrideSize >= sizeof(UUID_OVERRIDE_RECORD) &&
      !AllBytesAre(Override, sizeof(UUID_OVERRIDE_RECORD), 0xFF)) {
    Uuid = Override;
  }
  CopyMem(mType1.Uuid, Uuid, sizeof mType1.Uuid);
  FreeAndClear(reinterpret_cast<VOID **>(&Override));
}

VOID ReleaseType1() {
  ReleaseList(mType1Strings);
}

// ---- Type 2: baseboard --------------------------------------------------------------------------

VOID PrepareType2() {
  mType2Strings[0] = GetManufacturerString(NULL);
  UINT16 ProductId = LibPcdGet16(PcdBaseboardProductId);
  if (ProductId != 0) {
    CHAR8 *Product = static_cast<CHAR8 *>(AllocatePool(5));
    if (Product != NULL) {
      AsciiSPrint(Product, 5, "%04x", static_cast<UINTN>(ProductId));
    }
    mType2Strings[1] = Product;
  } else {
    mType2Strings[1] = FieldToAscii(NULL, 0);
  }
  mType2Strings[2] = FieldToAscii(NULL, 0);
  mType2Strings[3] = FieldToAscii(MudField(offsetof(QX_MUD_RECORD, SystemBoardCtNumber)),
                                  QX_MUD_BOARD_CT_NUMBER_CHARS);
  mType2Strings[4] = FieldToAscii(NULL, 0);
  mType2Strings[5] = FieldToAscii(NULL, 0);
}

VOID ReleaseType2() {
  ReleaseList(mType2Strings);
}

// ---- Type 3: chassis ----------------------------------------------------------------------------

VOID PrepareType3() {
  mType3Strings[0] = GetManufacturerString(NULL);
  mType3Strings[1] = FieldToAscii(NULL, 0);
  mType3Strings[2] =
      FieldToAscii(MudField(offsetof(QX_MUD_RECORD, SerialNumber)), QX_MUD_SERIAL_NUMBER_CHARS);
  QX_TAGS_RECORD *Tags = static_cast<QX_TAGS_RECORD *>(AllocateZeroPool(sizeof(QX_TAGS_RECORD)));
  if (Tags != NULL) {
    UINTN Size = sizeof(QX_TAGS_RECORD);
    if (EFI_ERROR(gRT->GetVariable(const_cast<CHAR16 *>(QX_TAGS_VARIABLE_NAME),
                                   &gPlatformSetupVariableGuid, NULL, &Size, Tags))) {
      ZeroMem(Tags, sizeof(QX_TAGS_RECORD));
    }
    mType3Strings[3] = FieldToAscii(reinterpret_cast<CONST CHAR16 *>(Tags), QX_TAGS_FIELD_CHARS);
    FreePool(Tags);
  }
}

VOID ReleaseType3() {
  ReleaseList(mType3Strings);
}

// ---- Type 11: OEM strings -----------------------------------------------------------------------

VOID PrepareType11() {
  mType11Strings[0] = OemString(u"FBYTE#", FACTORY_CONFIG_VARIABLE_NAME);
  mType11Strings[1] = OemString(u"BUILDID#", BUILD_ID_VARIABLE_NAME);
  mType11Strings[2] = UnicodeToAsciiString(u"EDK2_1", 6);
  mType11Strings[3] = UnicodeToAsciiString(u"Buff=2", 6);
}

VOID ReleaseType11() {
  ReleaseList(mType11Strings);
}

// ---- Type 13: BIOS language ---------------------------------------------------------------------

VOID PrepareType13() {
  BIOS_LANGUAGE_PROTOCOL *Language = NULL;
  UINT8 Index = 0;
  if (!EFI_ERROR(gBS->LocateProtocol(&gBiosLanguageProtocolGuid, NULL,
                                     reinterpret_cast<VOID **>(&Language))) &&
      Language != NULL && Language->GetCurrentLanguageIndex != NULL &&
      !EFI_ERROR(Language->GetCurrentLanguageIndex(&Index)) &&
      Index < mType13.InstallableLanguages) {
    // An index outside the installable languages would name a string the record lacks: the
    // template's first language stays.
    mType13.CurrentLanguages = static_cast<SMBIOS_TABLE_STRING>(Index + 1);
  }
}

} // namespace

const SMBIOS_RECORD_SOURCE kSmbiosRecordSources[SMBIOS_RECORD_SOURCE_COUNT] = {
    {&mType0.Hdr, mType0Strings, PrepareType0, ReleaseType0},
    {&mType1.Hdr, mType1Strings, PrepareType1, ReleaseType1},
    {&mType2.Fields.Hdr, mType2Strings, PrepareType2, ReleaseType2},
    {&mType3.Fields.Hdr, mType3Strings, PrepareType3, ReleaseType3},
    {&mType11.Hdr, mType11Strings, PrepareType11, ReleaseType11},
    {&mType13.Hdr, mType13Strings, PrepareType13, NULL},
};
