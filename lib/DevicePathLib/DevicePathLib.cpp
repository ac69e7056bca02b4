// Device path helpers.  Nodes may sit at any address, so lengths are read byte by byte.
#include <Library/DevicePathLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>

namespace {

// Reads, measures and builds device paths, which are runs of variable-length nodes closed by an
// end node. Stepping from node to node rests on the length stored in each header, and
// GetDevicePathSize checks those lengths as it walks. Duplicating and appending measure through it
// before they allocate, so a malformed path gives null and not a partial copy. Paths they return
// are new pool allocations owned by the caller, and the inputs stay unchanged.
const EFI_DEVICE_PATH_PROTOCOL *AsNode(const VOID *Node) {
  return static_cast<const EFI_DEVICE_PATH_PROTOCOL *>(Node);
}

// Serves both as the terminator copied behind other nodes and as a complete empty path that can be
// duplicated.
const EFI_DEVICE_PATH_PROTOCOL kEndNode = {
    END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, {END_DEVICE_PATH_LENGTH, 0}};

} // namespace

UINT8 EFIAPI DevicePathType(CONST VOID *Node) {
  return AsNode(Node)->Type;
}
UINT8 EFIAPI DevicePathSubType(CONST VOID *Node) {
  return AsNode(Node)->SubType;
}

// The low byte comes first: {0x2C, 0x01} gives 0x012C, or 300.
UINTN EFIAPI DevicePathNodeLength(CONST VOID *Node) {
  return static_cast<UINTN>(AsNode(Node)->Length[0]) |
         (static_cast<UINTN>(AsNode(Node)->Length[1]) << 8);
}

// Only the low 16 bits are stored, and the return value is what was stored: 0x12345 is kept and
// returned as 0x2345.
UINT16 EFIAPI SetDevicePathNodeLength(VOID *Node, UINTN Length) {
  EFI_DEVICE_PATH_PROTOCOL *Header = static_cast<EFI_DEVICE_PATH_PROTOCOL *>(Node);
  Header->Length[0] = static_cast<UINT8>(Length);
  Header->Length[1] = static_cast<UINT8>(Length >> 8);
  return static_cast<UINT16>(Length);
}

// Trusts the stored length. A length of 0 would return the same node again, so a walk must check
// the length before stepping.
EFI_DEVICE_PATH_PROTOCOL *EFIAPI NextDevicePathNode(CONST VOID *Node) {
  const UINT8 *Bytes = static_cast<const UINT8 *>(Node);
  return reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(
      const_cast<UINT8 *>(Bytes + DevicePathNodeLength(Node)));
}

BOOLEAN EFIAPI IsDevicePathEndType(CONST VOID *Node) {
  return DevicePathType(Node) == END_DEVICE_PATH_TYPE ? TRUE : FALSE;
}

// Both fields matter, because an end-type node with another subtype can close one instance of a
// multi-instance path while more nodes follow.
BOOLEAN EFIAPI IsDevicePathEnd(CONST VOID *Node) {
  return (IsDevicePathEndType(Node) && DevicePathSubType(Node) == END_ENTIRE_DEVICE_PATH_SUBTYPE)
             ? TRUE
             : FALSE;
}

VOID EFIAPI SetDevicePathEndNode(VOID *Node) {
  CopyMem(Node, &kEndNode, sizeof(kEndNode));
}

UINTN EFIAPI GetDevicePathSize(CONST EFI_DEVICE_PATH_PROTOCOL *DevicePath) {
  if (DevicePath == nullptr) {
    return 0;
  }
  UINTN Size = 0;
  const EFI_DEVICE_PATH_PROTOCOL *Node = DevicePath;
  for (;;) {
    UINTN Length = DevicePathNodeLength(Node);
    // A node shorter than its own header could stall the walk. As each accepted node adds at least
    // the header size, the cap also ends the walk when no end node turns up.
    if (Length < sizeof(EFI_DEVICE_PATH_PROTOCOL) || Size + Length > DEVICE_PATH_MAX_SIZE) {
      return 0;
    }
    Size += Length;
    if (IsDevicePathEnd(Node)) {
      return Size;
    }
    Node = NextDevicePathNode(Node);
  }
}

EFI_DEVICE_PATH_PROTOCOL *EFIAPI DuplicateDevicePath(CONST EFI_DEVICE_PATH_PROTOCOL *DevicePath) {
  UINTN Size = GetDevicePathSize(DevicePath);
  if (Size == 0) {
    return nullptr;
  }
  return static_cast<EFI_DEVICE_PATH_PROTOCOL *>(AllocateCopyPool(Size, DevicePath));
}

EFI_DEVICE_PATH_PROTOCOL *EFIAPI
AppendDevicePath(CONST EFI_DEVICE_PATH_PROTOCOL *FirstDevicePath,
                 CONST EFI_DEVICE_PATH_PROTOCOL *SecondDevicePath) {
  // A null path counts as absent, not as an error. These cases still return a fresh copy, so the
  // caller can free the result without regard to the inputs.
  if (FirstDevicePath == nullptr && SecondDevicePath == nullptr) {
    return DuplicateDevicePath(&kEndNode);
  }
  if (FirstDevicePath == nullptr) {
    return DuplicateDevicePath(SecondDevicePath);
  }
  if (SecondDevicePath == nullptr) {
    return DuplicateDevicePath(FirstDevicePath);
  }
  UINTN FirstSize = GetDevicePathSize(FirstDevicePath);
  UINTN SecondSize = GetDevicePathSize(SecondDevicePath);
  if (FirstSize == 0 || SecondSize == 0) {
    return nullptr;
  }
  // Drops the first path's end node so that the second's nodes follow directly. Paths of 20 and 24
  // bytes give a body of 16 and a result of 40, closed by the second path's end node.
  UINTN FirstBody = FirstSize - END_DEVICE_PATH_LENGTH;
  UINT8 *Result = static_cast<UINT8 *>(AllocatePool(FirstBody + SecondSize));
  if (Result == nullptr) {
    return nullptr;
  }
  CopyMem(Result, FirstDevicePath, FirstBody);
  CopyMem(Result + FirstBody, SecondDevicePath, SecondSize);
  return reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(Result);
}

// Wraps the node in a temporary one-node path and leaves the joining, including a null DevicePath,
// to AppendDevicePath.
EFI_DEVICE_PATH_PROTOCOL *EFIAPI AppendDevicePathNode(
    CONST EFI_DEVICE_PATH_PROTOCOL *DevicePath, CONST EFI_DEVICE_PATH_PROTOCOL *DevicePathNode) {
  if (DevicePathNode == nullptr) {
    return DuplicateDevicePath(DevicePath != nullptr ? DevicePath : &kEndNode);
  }
  UINTN NodeLength = DevicePathNodeLength(DevicePathNode);
  if (NodeLength < sizeof(EFI_DEVICE_PATH_PROTOCOL)) {
    return nullptr;
  }
  // The node on its own, as a complete path.
  UINT8 *Single = static_cast<UINT8 *>(AllocatePool(NodeLength + END_DEVICE_PATH_LENGTH));
  if (Single == nullptr) {
    return nullptr;
  }
  CopyMem(Single, DevicePathNode, NodeLength);
  SetDevicePathEndNode(Single + NodeLength);
  EFI_DEVICE_PATH_PROTOCOL *Result =
      AppendDevicePath(DevicePath, reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(Single));
  // The result holds its own copy of the node, so the temporary goes whether or not the append
  // succeeded.
  FreePool(Single);
  return Result;
}

// Fills in a single node in the caller's storage. No end node is added, so it is not yet a
// complete path.
VOID EFIAPI EfiInitializeFwVolDevicepathNode(MEDIA_FW_VOL_FILEPATH_DEVICE_PATH *FvDevicePathNode,
                                             CONST EFI_GUID *NameGuid) {
  FvDevicePathNode->Header.Type = MEDIA_DEVICE_PATH;
  FvDevicePathNode->Header.SubType = MEDIA_PIWG_FW_FILE_DP;
  SetDevicePathNodeLength(&FvDevicePathNode->Header, sizeof(MEDIA_FW_VOL_FILEPATH_DEVICE_PATH));
  // The GUID sits unaligned inside the packed node.
  CopyMem(reinterpret_cast<UINT8 *>(FvDevicePathNode) +
              offsetof(MEDIA_FW_VOL_FILEPATH_DEVICE_PATH, FvFileName),
          NameGuid, sizeof(EFI_GUID));
}
