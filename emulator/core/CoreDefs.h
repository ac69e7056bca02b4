// What the core uses of the UEFI definitions beyond the system table (loaded image, device path
// nodes, event groups), as constants and names of its own.
#pragma once

#include <Uefi/Guid/EventGroup.h>
#include <Uefi/Protocol/DevicePath.h>
#include <Uefi/Protocol/LoadedImage.h>
#include <Uefi/SystemTable.h>

#include <lib/IoLib/HostIoTable.h>

namespace emu::uefi {

inline constexpr EFI_GUID kLoadedImageProtocolGuid = EFI_LOADED_IMAGE_PROTOCOL_GUID;
inline constexpr EFI_GUID kDevicePathProtocolGuid = EFI_DEVICE_PATH_PROTOCOL_GUID;
inline constexpr EFI_GUID kEndOfDxeEventGroupGuid = EFI_END_OF_DXE_EVENT_GROUP_GUID;
inline constexpr EFI_GUID kReadyToBootEventGroupGuid = EFI_EVENT_GROUP_READY_TO_BOOT;
inline constexpr EFI_GUID kExitBootServicesEventGroupGuid = EFI_EVENT_GROUP_EXIT_BOOT_SERVICES;
inline constexpr EFI_GUID kHostIoTableGuid = EMU_HOST_IO_TABLE_GUID;
// The volume every emulated image comes from.
inline constexpr EFI_GUID kEmulatorFirmwareVolumeGuid = {
    0x8C8CE578, 0x8A3D, 0x4F1C, {0x99, 0x35, 0x89, 0x61, 0x85, 0xC3, 0x2D, 0xD3}};

#define EMU_EFI_LOADED_IMAGE_PROTOCOL_REVISION EFI_LOADED_IMAGE_PROTOCOL_REVISION

#pragma pack(push, 1)
struct DevicePathNode {
  UINT8 Type;
  UINT8 SubType;
  UINT8 Length[2];
};
// Media device path, PIWG firmware file (subtype 6) and firmware volume (subtype 7).
struct FwGuidNode {
  DevicePathNode Header;
  EFI_GUID Name;
};
#pragma pack(pop)
static_assert(sizeof(DevicePathNode) == 4);
static_assert(sizeof(FwGuidNode) == 20);

inline constexpr UINT8 kMediaDevicePath = 0x04;
inline constexpr UINT8 kMediaPiwgFwFile = 0x06;
inline constexpr UINT8 kMediaPiwgFwVol = 0x07;
inline constexpr UINT8 kEndDevicePath = 0x7F;
inline constexpr UINT8 kEndEntireDevicePath = 0xFF;

using LoadedImageProtocol = EFI_LOADED_IMAGE_PROTOCOL;
static_assert(sizeof(LoadedImageProtocol) == 96);
static_assert(offsetof(LoadedImageProtocol, DeviceHandle) == 24);
static_assert(offsetof(LoadedImageProtocol, ImageBase) == 64);

inline UINT16 NodeLength(const DevicePathNode *n) {
  return static_cast<UINT16>(n->Length[0] | (n->Length[1] << 8));
}
inline bool IsEndNode(const DevicePathNode *n) {
  return n->Type == kEndDevicePath && n->SubType == kEndEntireDevicePath;
}

} // namespace emu::uefi
