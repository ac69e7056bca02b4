// Device path protocol: the generic node header, the node types and subtypes the platform uses,
// and the hardware-vendor, firmware-volume and firmware-file nodes.
//
// Device path nodes are byte-packed: a node may start at any address, so code reads fields through
// the library helpers (DevicePathLib) or copies nodes before using multi-byte fields.
#pragma once

#include <Uefi/SystemTable.h>

#define EFI_DEVICE_PATH_PROTOCOL_GUID                                                              \
  {                                                                                                \
    0x09576e91, 0x6d3f, 0x11d2, {                                                                  \
      0x8e, 0x39, 0x00, 0xa0, 0xc9, 0x69, 0x72, 0x3b                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiDevicePathProtocolGuid = EFI_DEVICE_PATH_PROTOCOL_GUID;

#pragma pack(push, 1)
struct _EFI_DEVICE_PATH_PROTOCOL {
  UINT8 Type;
  UINT8 SubType;
  UINT8 Length[2]; // little-endian length of the whole node, header included
};
#pragma pack(pop)
static_assert(sizeof(EFI_DEVICE_PATH_PROTOCOL) == 4, "device path node header is 4 bytes");

// Node types.
#define HARDWARE_DEVICE_PATH  0x01
#define ACPI_DEVICE_PATH      0x02
#define MESSAGING_DEVICE_PATH 0x03
#define MEDIA_DEVICE_PATH     0x04
#define BBS_DEVICE_PATH       0x05
#define END_DEVICE_PATH_TYPE  0x7F

// Hardware subtypes.
#define HW_PCI_DP        0x01
#define HW_PCCARD_DP     0x02
#define HW_MEMMAP_DP     0x03
#define HW_VENDOR_DP     0x04
#define HW_CONTROLLER_DP 0x05
#define HW_BMC_DP        0x06

// Media subtypes.
#define MEDIA_HARDDRIVE_DP             0x01
#define MEDIA_CDROM_DP                 0x02
#define MEDIA_VENDOR_DP                0x03
#define MEDIA_FILEPATH_DP              0x04
#define MEDIA_PROTOCOL_DP              0x05
#define MEDIA_PIWG_FW_FILE_DP          0x06
#define MEDIA_PIWG_FW_VOL_DP           0x07
#define MEDIA_RELATIVE_OFFSET_RANGE_DP 0x08
#define MEDIA_RAM_DISK_DP              0x09

// End subtypes.
#define END_INSTANCE_DEVICE_PATH_SUBTYPE 0x01
#define END_ENTIRE_DEVICE_PATH_SUBTYPE   0xFF
#define END_DEVICE_PATH_LENGTH           (sizeof(EFI_DEVICE_PATH_PROTOCOL))

#pragma pack(push, 1)
// Hardware (or media) vendor node: a GUID that names the vendor's device.
typedef struct {
  EFI_DEVICE_PATH_PROTOCOL Header;
  EFI_GUID Guid;
} VENDOR_DEVICE_PATH;

// A firmware volume, by its name GUID (media type, subtype 7).
typedef struct {
  EFI_DEVICE_PATH_PROTOCOL Header;
  EFI_GUID FvName;
} MEDIA_FW_VOL_DEVICE_PATH;

// A file inside a firmware volume, by its file-name GUID (media type, subtype 6).
typedef struct {
  EFI_DEVICE_PATH_PROTOCOL Header;
  EFI_GUID FvFileName;
} MEDIA_FW_VOL_FILEPATH_DEVICE_PATH;

// A file path (media type, subtype 4); PathName is NUL-terminated and extends the node.
typedef struct {
  EFI_DEVICE_PATH_PROTOCOL Header;
  CHAR16 PathName[1];
} FILEPATH_DEVICE_PATH;
#pragma pack(pop)

static_assert(sizeof(VENDOR_DEVICE_PATH) == 20, "vendor node is 20 bytes");
static_assert(offsetof(VENDOR_DEVICE_PATH, Guid) == 4, "vendor GUID at 4");
static_assert(sizeof(MEDIA_FW_VOL_DEVICE_PATH) == 20, "firmware-volume node is 20 bytes");
static_assert(sizeof(MEDIA_FW_VOL_FILEPATH_DEVICE_PATH) == 20, "firmware-file node is 20 bytes");
static_assert(offsetof(FILEPATH_DEVICE_PATH, PathName) == 4, "path name at 4");
