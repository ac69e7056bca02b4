// Loaded image protocol: installed on every image handle by the image loader.
#pragma once

#include <Uefi/SystemTable.h>

// Records for a loaded image who loaded it, from which device and path, with which options, and
// where it sits in memory. A driver normally opens this protocol on its own image handle to find
// its options or its source device. The second GUID gives access to a device path on the same
// handle, not to the structure declared here. The assertions fix the offsets separately for x64
// and IA32, because pointer size and padding differ.
#define EFI_LOADED_IMAGE_PROTOCOL_GUID                                                             \
  {                                                                                                \
    0x5b1b31a1, 0x9562, 0x11d2, {                                                                  \
      0x8e, 0x3f, 0x00, 0xa0, 0xc9, 0x69, 0x72, 0x3b                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiLoadedImageProtocolGuid = EFI_LOADED_IMAGE_PROTOCOL_GUID;

// The device path of the loaded file, installed on the image handle beside the protocol.
#define EFI_LOADED_IMAGE_DEVICE_PATH_PROTOCOL_GUID                                                 \
  {                                                                                                \
    0xbc62157e, 0x3e33, 0x4fec, {                                                                  \
      0x99, 0x20, 0x2d, 0x3b, 0x36, 0xd7, 0x50, 0xdf                                               \
    }                                                                                              \
  }
// The interface behind this GUID is an EFI_DEVICE_PATH_PROTOCOL node list. FilePath below, by
// contrast, is only the part relative to DeviceHandle.
inline EFI_GUID gEfiLoadedImageDevicePathProtocolGuid = EFI_LOADED_IMAGE_DEVICE_PATH_PROTOCOL_GUID;

#define EFI_LOADED_IMAGE_PROTOCOL_REVISION 0x1000

typedef struct {
  UINT32 Revision;
  EFI_HANDLE ParentHandle;
  EFI_SYSTEM_TABLE *SystemTable;
  // Where the image was loaded from.
  EFI_HANDLE DeviceHandle;
  EFI_DEVICE_PATH_PROTOCOL *FilePath;
  VOID *Reserved;
  // Load options.
  UINT32 LoadOptionsSize;
  VOID *LoadOptions;
  // Where the image was loaded to.
  VOID *ImageBase;
  UINT64 ImageSize;
  EFI_MEMORY_TYPE ImageCodeType;
  EFI_MEMORY_TYPE ImageDataType;
  EFI_IMAGE_UNLOAD Unload;
} EFI_LOADED_IMAGE_PROTOCOL;

#if defined(__x86_64__)
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, DeviceHandle) == 24, "DeviceHandle at 24");
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, FilePath) == 32, "FilePath at 32");
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, LoadOptions) == 56, "LoadOptions at 56");
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, ImageBase) == 64, "ImageBase at 64");
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, ImageSize) == 72, "ImageSize at 72");
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, Unload) == 88, "Unload at 88");
static_assert(sizeof(EFI_LOADED_IMAGE_PROTOCOL) == 96, "loaded image protocol is 96 bytes");
#elif defined(__i386__)
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, DeviceHandle) == 12, "DeviceHandle at 12");
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, ImageBase) == 32, "ImageBase at 32");
// ImageBase ends at 36, and the 64-bit ImageSize begins at 40, so this holds only where UINT64 is
// aligned to 8 bytes. With 4-byte alignment the build stops here.
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, ImageSize) == 40, "ImageSize at 40");
static_assert(offsetof(EFI_LOADED_IMAGE_PROTOCOL, Unload) == 56, "Unload at 56");
#endif
