// Layouts of the factory-data variables (gFactoryDataVariableGuid) and of the "QX_TAGS" setup
// variable (gPlatformSetupVariableGuid).  Texts are UTF-16, NUL-terminated within their field,
// with the characters after the text zero.
#pragma once

#include <Platform/FactoryDataSizes.h>
#include <Platform/PlatformGuids.h>

#define QX_MUD_VARIABLE_NAME         u"QX_MUD"
#define FACTORY_CONFIG_VARIABLE_NAME u"FactoryConfig"
#define BUILD_ID_VARIABLE_NAME       u"BuildId"
#define UUID_OVERRIDE_VARIABLE_NAME  u"E83D2AA9"
#define QX_TAGS_VARIABLE_NAME        u"QX_TAGS"

// These counts are in CHAR16 units and include the terminating NUL, so the longest text is one
// character shorter: the 15 of the board CT number leave room for 14.
#define QX_MUD_SERIAL_NUMBER_CHARS   33
#define QX_MUD_SKU_NUMBER_CHARS      49
#define QX_MUD_PRODUCT_FAMILY_CHARS  49
#define QX_MUD_BOARD_CT_NUMBER_CHARS 15
#define QX_MUD_PRODUCT_NAME_CHARS    41
#define FACTORY_CONFIG_CHARS         250
#define BUILD_ID_CHARS               56
#define QX_TAGS_FIELD_CHARS          81

#pragma pack(push, 1)
// The five texts hold 187 characters, 374 bytes, and the UUID brings the record to 390. Packing
// rules out padding and lowers the alignment to 1.
typedef struct {
  CHAR16 SerialNumber[QX_MUD_SERIAL_NUMBER_CHARS];
  CHAR16 SkuNumber[QX_MUD_SKU_NUMBER_CHARS];
  CHAR16 ProductFamily[QX_MUD_PRODUCT_FAMILY_CHARS];
  CHAR16 SystemBoardCtNumber[QX_MUD_BOARD_CT_NUMBER_CHARS];
  CHAR16 ProductName[QX_MUD_PRODUCT_NAME_CHARS];
  UINT8 SystemUuid[16]; // raw bytes; all 0xFF: not assigned
} QX_MUD_RECORD;

// "FactoryConfig": the feature-byte text.
typedef struct {
  CHAR16 Text[FACTORY_CONFIG_CHARS];
} FACTORY_CONFIG_RECORD;

// "BuildId": the build-id text.
typedef struct {
  CHAR16 Text[BUILD_ID_CHARS];
} BUILD_ID_RECORD;

// "E83D2AA9": an SMBIOS UUID override; all 0xFF: no override.
typedef struct {
  // Binary, not text: the NUL rule does not apply, and a zero byte is ordinary data.
  UINT8 Uuid[16];
} UUID_OVERRIDE_RECORD;

typedef struct {
  CHAR16 AssetTrackingNumber[QX_TAGS_FIELD_CHARS];
  CHAR16 OwnershipTag[QX_TAGS_FIELD_CHARS];
} QX_TAGS_RECORD;
#pragma pack(pop)

// Comparing with both the macro and the literal means that changing the struct and its macro
// together still stops the build.
static_assert(sizeof(QX_MUD_RECORD) == QX_MUD_RECORD_SIZE && QX_MUD_RECORD_SIZE == 390,
              "QX_MUD_RECORD is 390 bytes");
// The size check alone would miss two swapped fields or a character moved between neighbours; the
// offsets catch both. Here 33 characters of 2 bytes end at 66, which is 0x042, and 49 more end at
// 164, which is 0x0A4.
static_assert(offsetof(QX_MUD_RECORD, SkuNumber) == 0x042, "SKU Number at 0x042");
static_assert(offsetof(QX_MUD_RECORD, ProductFamily) == 0x0A4, "Product Family at 0x0A4");
static_assert(offsetof(QX_MUD_RECORD, SystemBoardCtNumber) == 0x106, "CT Number at 0x106");
static_assert(offsetof(QX_MUD_RECORD, ProductName) == 0x124, "Product Name at 0x124");
static_assert(offsetof(QX_MUD_RECORD, SystemUuid) == 0x176, "System UUID at 0x176");
static_assert(sizeof(FACTORY_CONFIG_RECORD) == FACTORY_CONFIG_SIZE && FACTORY_CONFIG_SIZE == 500,
              "FactoryConfig is 500 bytes");
static_assert(sizeof(BUILD_ID_RECORD) == BUILD_ID_SIZE && BUILD_ID_SIZE == 112,
              "BuildId is 112 bytes");
static_assert(sizeof(UUID_OVERRIDE_RECORD) == UUID_OVERRIDE_SIZE && UUID_OVERRIDE_SIZE == 16,
              "UUID override is 16 bytes");
static_assert(sizeof(QX_TAGS_RECORD) == QX_TAGS_RECORD_SIZE && QX_TAGS_RECORD_SIZE == 324,
              "QX_TAGS_RECORD is 324 bytes");
// 81 characters of 2 bytes put the second field at 162, and its own 162 bytes end the record at
// 324.
static_assert(offsetof(QX_TAGS_RECORD, OwnershipTag) == 162, "Ownership Tag at 162");
static_assert(offsetof(QX_MUD_RECORD, SerialNumber) == 0, "Serial Number at 0");
static_assert(offsetof(QX_TAGS_RECORD, AssetTrackingNumber) == 0, "Asset Tracking Number at 0");
