// Device path helpers.  Nodes are byte-packed; these functions read their lengths byte-wise.
// Paths returned by the Duplicate/Append functions are pool allocations owned by the caller.
#pragma once

#include <Uefi/Protocol/DevicePath.h>

UINT8 EFIAPI DevicePathType(CONST VOID *Node);
UINT8 EFIAPI DevicePathSubType(CONST VOID *Node);
UINTN EFIAPI DevicePathNodeLength(CONST VOID *Node);
UINT16 EFIAPI SetDevicePathNodeLength(VOID *Node, UINTN Length);
EFI_DEVICE_PATH_PROTOCOL *EFIAPI NextDevicePathNode(CONST VOID *Node);
// TRUE for any end node (end of instance or of the entire path).
BOOLEAN EFIAPI IsDevicePathEndType(CONST VOID *Node);
// TRUE for the end-of-entire-path node.
BOOLEAN EFIAPI IsDevicePathEnd(CONST VOID *Node);
VOID EFIAPI SetDevicePathEndNode(VOID *Node);

// Size in bytes including the end node; 0 for NULL or a malformed path (a node shorter than its
// header, or a path longer than the limit below).
#define DEVICE_PATH_MAX_SIZE 0x10000u
UINTN EFIAPI GetDevicePathSize(CONST EFI_DEVICE_PATH_PROTOCOL *DevicePath);
EFI_DEVICE_PATH_PROTOCOL *EFIAPI DuplicateDevicePath(CONST EFI_DEVICE_PATH_PROTOCOL *DevicePath);
// First's nodes followed by Second's (either may be NULL; both NULL gives an end node only).
EFI_DEVICE_PATH_PROTOCOL *EFIAPI AppendDevicePath(CONST EFI_DEVICE_PATH_PROTOCOL *FirstDevicePath,
                                                  CONST EFI_DEVICE_PATH_PROTOCOL *SecondDevicePath);
// DevicePath's nodes followed by one copy of DevicePathNode.
EFI_DEVICE_PATH_PROTOCOL *EFIAPI AppendDevicePathNode(
    CONST EFI_DEVICE_PATH_PROTOCOL *DevicePath, CONST EFI_DEVICE_PATH_PROTOCOL *DevicePathNode);

// Fills a firmware-file node (media type, subtype 6, length 20) naming NameGuid.
VOID EFIAPI EfiInitializeFwVolDevicepathNode(MEDIA_FW_VOL_FILEPATH_DEVICE_PATH *FvDevicePathNode,
                                             CONST EFI_GUID *NameGuid);
