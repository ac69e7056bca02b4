// HII base types, package lists, package headers and the string package with its string blocks.
//
// Every structure here describes bytes that are exchanged with the HII database: they are packed
// and their sizes and offsets are pinned below.
#pragma once

#include <Uefi/Base.h>

// ---------------------------------------------------------------------------------------------
// Handles and identifiers
// ---------------------------------------------------------------------------------------------
typedef VOID *EFI_HII_HANDLE;
typedef CHAR16 *EFI_STRING;
typedef UINT16 EFI_STRING_ID;
typedef UINT16 EFI_IMAGE_ID;
typedef UINT16 EFI_ANIMATION_ID;
typedef UINT16 EFI_QUESTION_ID;
typedef UINT16 EFI_FORM_ID;
typedef UINT16 EFI_VARSTORE_ID;
typedef UINT16 EFI_DEFAULT_ID;
typedef UINT32 EFI_HII_FONT_STYLE;

#define EFI_HII_FONT_STYLE_NORMAL    0x00000000u
#define EFI_HII_FONT_STYLE_BOLD      0x00000001u
#define EFI_HII_FONT_STYLE_ITALIC    0x00000002u
#define EFI_HII_FONT_STYLE_EMBOSS    0x00010000u
#define EFI_HII_FONT_STYLE_OUTLINE   0x00020000u
#define EFI_HII_FONT_STYLE_SHADOW    0x00040000u
#define EFI_HII_FONT_STYLE_UNDERLINE 0x00080000u
#define EFI_HII_FONT_STYLE_DBL_UNDER 0x00100000u

#pragma pack(push, 1)

// ---------------------------------------------------------------------------------------------
// Package list and package header
// ---------------------------------------------------------------------------------------------

// A package list: this header, then the packages, then a package of type END.  PackageLength
// counts the header and every package.
typedef struct {
  EFI_GUID PackageListGuid;
  UINT32 PackageLength;
} EFI_HII_PACKAGE_LIST_HEADER;

// Length (24 bits, the whole package including this header) and type (8 bits) of one package,
// little-endian: bytes 0..2 are the length, byte 3 the type.
typedef struct {
  UINT32 Length : 24;
  UINT32 Type : 8;
} EFI_HII_PACKAGE_HEADER;

#define EFI_HII_PACKAGE_TYPE_ALL          0x00
#define EFI_HII_PACKAGE_TYPE_GUID         0x01
#define EFI_HII_PACKAGE_FORMS             0x02
#define EFI_HII_PACKAGE_STRINGS           0x04
#define EFI_HII_PACKAGE_FONTS             0x05
#define EFI_HII_PACKAGE_IMAGES            0x06
#define EFI_HII_PACKAGE_SIMPLE_FONTS      0x07
#define EFI_HII_PACKAGE_DEVICE_PATH       0x08
#define EFI_HII_PACKAGE_KEYBOARD_LAYOUT   0x09
#define EFI_HII_PACKAGE_ANIMATIONS        0x0A
#define EFI_HII_PACKAGE_END               0xDF
#define EFI_HII_PACKAGE_TYPE_SYSTEM_BEGIN 0xE0
#define EFI_HII_PACKAGE_TYPE_SYSTEM_END   0xFF

// A package of type GUID: the header, the GUID, then data the GUID defines.
typedef struct {
  EFI_HII_PACKAGE_HEADER Header;
  EFI_GUID Guid;
} EFI_HII_GUID_PACKAGE_HDR;

// A forms package: the header, then IFR opcodes up to the end of the package.
typedef struct {
  EFI_HII_PACKAGE_HEADER Header;
} EFI_HII_FORM_PACKAGE_HDR;

// ---------------------------------------------------------------------------------------------
// String package
// ---------------------------------------------------------------------------------------------

// One language.  HdrSize counts the fixed fields and the NUL-terminated ASCII Language (RFC 4646
// tag); StringInfoOffset is the offset of the first string block from the package start.
// LanguageName is the id of the string that names the language in itself.
typedef struct {
  EFI_HII_PACKAGE_HEADER Header;
  UINT32 HdrSize;
  UINT32 StringInfoOffset;
  CHAR16 LanguageWindow[16];
  EFI_STRING_ID LanguageName;
  CHAR8 Language[1];
} EFI_HII_STRING_PACKAGE_HDR;

// Bytes of the header before Language.
#define EFI_HII_STRING_PACKAGE_FIXED_SIZE 46

// String block types.  String ids are implied: the first block defines id 1 and every string
// block (or skip count) advances the id.
#define EFI_HII_SIBT_END               0x00
#define EFI_HII_SIBT_STRING_SCSU       0x10
#define EFI_HII_SIBT_STRING_SCSU_FONT  0x11
#define EFI_HII_SIBT_STRINGS_SCSU      0x12
#define EFI_HII_SIBT_STRINGS_SCSU_FONT 0x13
#define EFI_HII_SIBT_STRING_UCS2       0x14
#define EFI_HII_SIBT_STRING_UCS2_FONT  0x15
#define EFI_HII_SIBT_STRINGS_UCS2      0x16
#define EFI_HII_SIBT_STRINGS_UCS2_FONT 0x17
#define EFI_HII_SIBT_DUPLICATE         0x20
#define EFI_HII_SIBT_SKIP2             0x21
#define EFI_HII_SIBT_SKIP1             0x22
#define EFI_HII_SIBT_EXT1              0x30
#define EFI_HII_SIBT_EXT2              0x31
#define EFI_HII_SIBT_EXT4              0x32
#define EFI_HII_SIBT_FONT              0x40

typedef struct {
  UINT8 BlockType;
} EFI_HII_STRING_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  CHAR16 StringText[1]; // NUL-terminated UCS-2
} EFI_HII_SIBT_STRING_UCS2_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 FontIdentifier;
  CHAR16 StringText[1];
} EFI_HII_SIBT_STRING_UCS2_FONT_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT16 StringCount;
  CHAR16 StringText[1];
} EFI_HII_SIBT_STRINGS_UCS2_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 FontIdentifier;
  UINT16 StringCount;
  CHAR16 StringText[1];
} EFI_HII_SIBT_STRINGS_UCS2_FONT_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 StringText[1]; // NUL-terminated SCSU
} EFI_HII_SIBT_STRING_SCSU_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 FontIdentifier;
  UINT8 StringText[1];
} EFI_HII_SIBT_STRING_SCSU_FONT_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT16 StringCount;
  UINT8 StringText[1];
} EFI_HII_SIBT_STRINGS_SCSU_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 FontIdentifier;
  UINT16 StringCount;
  UINT8 StringText[1];
} EFI_HII_SIBT_STRINGS_SCSU_FONT_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  EFI_STRING_ID StringId;
} EFI_HII_SIBT_DUPLICATE_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 SkipCount;
} EFI_HII_SIBT_SKIP1_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT16 SkipCount;
} EFI_HII_SIBT_SKIP2_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 BlockType2;
  UINT8 Length; // whole block
} EFI_HII_SIBT_EXT1_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 BlockType2;
  UINT16 Length;
} EFI_HII_SIBT_EXT2_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
  UINT8 BlockType2;
  UINT32 Length;
} EFI_HII_SIBT_EXT4_BLOCK;

typedef struct {
  EFI_HII_SIBT_EXT2_BLOCK Header;
  UINT8 FontId;
  UINT16 FontSize;
  EFI_HII_FONT_STYLE FontStyle;
  CHAR16 FontName[1];
} EFI_HII_SIBT_FONT_BLOCK;

typedef struct {
  EFI_HII_STRING_BLOCK Header;
} EFI_HII_SIBT_END_BLOCK;

// Font description passed with strings (string and font protocols).
typedef struct {
  EFI_HII_FONT_STYLE FontStyle;
  UINT16 FontSize;
  CHAR16 FontName[1];
} EFI_FONT_INFO;

// Keyboard layout (keyboard layout package and the database's layout functions); the key
// descriptors follow the fixed part.
typedef struct {
  UINT16 LayoutLength;
  EFI_GUID Guid;
  UINT32 LayoutDescriptorStringOffset;
  UINT8 DescriptorCount;
} EFI_HII_KEYBOARD_LAYOUT;

#pragma pack(pop)

static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20, "package list header is 20 bytes");
static_assert(offsetof(EFI_HII_PACKAGE_LIST_HEADER, PackageLength) == 16, "PackageLength at 16");
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4, "package header is 4 bytes");
static_assert(sizeof(EFI_HII_GUID_PACKAGE_HDR) == 20, "GUID package header is 20 bytes");
static_assert(sizeof(EFI_HII_FORM_PACKAGE_HDR) == 4, "forms package header is 4 bytes");
static_assert(offsetof(EFI_HII_STRING_PACKAGE_HDR, HdrSize) == 4, "HdrSize at 4");
static_assert(offsetof(EFI_HII_STRING_PACKAGE_HDR, StringInfoOffset) == 8, "StringInfoOffset at 8");
static_assert(offsetof(EFI_HII_STRING_PACKAGE_HDR, LanguageWindow) == 12, "LanguageWindow at 12");
static_assert(offsetof(EFI_HII_STRING_PACKAGE_HDR, LanguageName) == 44, "LanguageName at 44");
static_assert(offsetof(EFI_HII_STRING_PACKAGE_HDR, Language) == EFI_HII_STRING_PACKAGE_FIXED_SIZE,
              "Language at 46");
static_assert(sizeof(EFI_HII_SIBT_STRING_UCS2_BLOCK) == 3, "UCS-2 block: type + one CHAR16");
static_assert(sizeof(EFI_HII_SIBT_SKIP1_BLOCK) == 2, "SKIP1 block is 2 bytes");
static_assert(sizeof(EFI_HII_SIBT_SKIP2_BLOCK) == 3, "SKIP2 block is 3 bytes");
static_assert(sizeof(EFI_HII_SIBT_DUPLICATE_BLOCK) == 3, "DUPLICATE block is 3 bytes");
static_assert(sizeof(EFI_HII_SIBT_EXT1_BLOCK) == 3, "EXT1 block is 3 bytes");
static_assert(sizeof(EFI_HII_SIBT_EXT2_BLOCK) == 4, "EXT2 block is 4 bytes");
static_assert(sizeof(EFI_HII_SIBT_EXT4_BLOCK) == 6, "EXT4 block is 6 bytes");
static_assert(offsetof(EFI_HII_SIBT_FONT_BLOCK, FontStyle) == 7, "font block style at 7");
static_assert(offsetof(EFI_FONT_INFO, FontName) == 6, "FontName at 6");
static_assert(sizeof(EFI_HII_KEYBOARD_LAYOUT) == 23, "keyboard layout fixed part is 23 bytes");
