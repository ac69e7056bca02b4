// UEFI definitions the core needs beyond the system table: loaded image, device path nodes and
// the GUIDs of the event groups.  Written from the published UEFI and PI specifications; kept in
// namespace emu::uefi so they never meet the firmware-side headers of the same things.
#pragma once

#include <Uefi/SystemTable.h>

namespace emu::uefi {

inline constexpr EFI_GUID kLoadedImageProtocolGuid = {
    0x5B1B31A1, 0x9562, 0x11D2, {0x8E, 0x3F, 0x00, 0xA0, 0xC9, 0x69, 0x72, 0x3B}};
inline constexpr EFI_GUID kDevicePathProtocolGuid = {
    0x09576E91, 0x6D3F, 0x11D2, {0x8E, 0x39, 0x00, 0xA0, 0xC9, 0x69, 0x72, 0x3B}};
inline constexpr EFI_GUID kEndOfDxeEventGroupGuid = {
    0x02CE967A, 0xDD7E, 0x4FFC, {0x9E, 0xE7, 0x81, 0x0C, 0xF0, 0x47, 0x08, 0x80}};
inline constexpr EFI_GUID kReadyToBootEventGroupGuid = {
    0x7CE88FB3, 0x4BD7, 0x4679, {0x87, 0xA8, 0xA8, 0xD8, 0xDE, 0xE5, 0x0D, 0x2B}};
inline constexpr EFI_GUID kExitBootServicesEventGroupGuid = {
    0x27ABF055, 0xB1B8, 0x4C26, {0x80, 0x48, 0x74, 0x8F, 0x37, 0xBA, 0xA2, 0xDF}};
inline constexpr EFI_GUID kHostIoTableGuid = {
    0x5d0f2a6e, 0x3c1b, 0x4f7a, {0x9e, 0x12, 0x6b, 0x44, 0x0c, 0x8d, 0x71, 0xa3}};
// The volume every emulated image comes from.
inline constexpr EFI_GUID kEmulatorFirmwareVolumeGuid = {
    0x8C8CE578, 0x8A3D, 0x4F1C, {0x99, 0x35, 0x89, 0x61, 0x85, 0xC3, 0x2D, 0xD3}};

#define EMU_EFI_LOADED_IMAGE_PROTOCOL_REVISION 0x1000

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

struct LoadedImageProtocol {
  UINT32 Revision;
  EFI_HANDLE ParentHandle;
  EFI_SYSTEM_TABLE *SystemTable;
  EFI_HANDLE DeviceHandle;
  EFI_DEVICE_PATH_PROTOCOL *FilePath;
  VOID *Reserved;
  UINT32 LoadOptionsSize;
  VOID *LoadOptions;
  VOID *ImageBase;
  UINT64 ImageSize;
  EFI_MEMORY_TYPE ImageCodeType;
  EFI_MEMORY_TYPE ImageDataType;
  EFI_STATUS(EFIAPI *Unload)(EFI_HANDLE ImageHandle);
};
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
