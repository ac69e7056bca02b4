// Device path size, duplication and appending, on byte-packed paths as firmware hands them out.
#include "FakeUefi.h"

#include <Library/DevicePathLib.h>
#include <Library/MemoryAllocationLib.h>

#include <gtest/gtest.h>

namespace {

// Vendor node (20 bytes) + end node: the 24-byte path of a formset handle.
std::vector<UINT8> VendorPath() {
  // A node starts with type, subtype and a little-endian 16-bit length that includes this 4-byte
  // header: 4 + 16 GUID bytes = 20.
  std::vector<UINT8> Path = {HARDWARE_DEVICE_PATH, HW_VENDOR_DP, 20, 0};
  for (int Index = 0; Index < 16; Index++) {
    Path.push_back(static_cast<UINT8>(0x10 + Index));
  }
  // The end node has a header and no body, so its length is 4.
  Path.insert(Path.end(), {0x7F, 0xFF, 0x04, 0x00});
  return Path;
}

// The result points into the vector and owns nothing; the vector must outlive it and must not grow
// meanwhile.
const EFI_DEVICE_PATH_PROTOCOL *AsPath(const std::vector<UINT8> &Bytes, size_t Offset = 0) {
  return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL *>(Bytes.data() + Offset);
}

// Takes ownership of a path from the library: copies its bytes out, then frees the pool block.
// Null becomes an empty vector, so a failed append shows up as a wrong size or content in the
// caller's check.
std::vector<UINT8> Take(EFI_DEVICE_PATH_PROTOCOL *Path) {
  std::vector<UINT8> Bytes;
  if (Path != nullptr) {
    const UINT8 *Start = reinterpret_cast<const UINT8 *>(Path);
    Bytes.assign(Start, Start + GetDevicePathSize(Path));
    FreePool(Path);
  }
  return Bytes;
}

TEST(DevicePathLib, SizeCountsEveryNodeAndTheEnd) {
  std::vector<UINT8> Path = VendorPath();
  EXPECT_EQ(GetDevicePathSize(AsPath(Path)), 24u);
  EXPECT_EQ(GetDevicePathSize(nullptr), 0u);
  // Unaligned start: the path copied one byte in.
  std::vector<UINT8> Shifted(1, 0xEE);
  Shifted.insert(Shifted.end(), Path.begin(), Path.end());
  EXPECT_EQ(GetDevicePathSize(AsPath(Shifted, 1)), 24u);
  // A node shorter than its header makes the path malformed.
  Path[2] = 3;
  EXPECT_EQ(GetDevicePathSize(AsPath(Path)), 0u);
}

TEST(DevicePathLib, AppendNodeBuildsTheFirmwareFilePath) {
  // Installs the pool services the appended paths are allocated from; LivePool must be back at 0
  // at the end of the test.
  FakeUefi World;
  std::vector<UINT8> Device = VendorPath();
  const EFI_GUID File = {
      0xAF8898C9, 0x9B92, 0x4556, {0x83, 0x18, 0xE4, 0x25, 0xC9, 0xDE, 0x0A, 0x65}};
  MEDIA_FW_VOL_FILEPATH_DEVICE_PATH Node;
  EfiInitializeFwVolDevicepathNode(&Node, &File);
  const UINT8 *NodeBytes = reinterpret_cast<const UINT8 *>(&Node);
  // Type 4, subtype 6, then length 20 in little-endian order.
  EXPECT_EQ(std::vector<UINT8>(NodeBytes, NodeBytes + 4), (std::vector<UINT8>{4, 6, 20, 0}));

  // The end node of the device path is dropped and a new one follows the file node: 20 + 20 + 4 =
  // 44 bytes.
  std::vector<UINT8> Result = Take(AppendDevicePathNode(AsPath(Device), &Node.Header));
  ASSERT_EQ(Result.size(), 44u);
  EXPECT_TRUE(std::equal(Device.begin(), Device.begin() + 20, Result.begin()));
  EXPECT_TRUE(std::equal(NodeBytes, NodeBytes + 20, Result.begin() + 20));
  EXPECT_EQ(std::vector<UINT8>(Result.end() - 4, Result.end()),
            (std::vector<UINT8>{0x7F, 0xFF, 4, 0}));

  // No device path: the node alone.
  EXPECT_EQ(Take(AppendDevicePathNode(nullptr, &Node.Header)).size(), 24u);
  EXPECT_EQ(World.LivePool, 0u);
}

TEST(DevicePathLib, AppendAndDuplicateHandleMissingHalves) {
  FakeUefi World;
  std::vector<UINT8> Path = VendorPath();
  // The first path loses its end node here too, so the total is 44 and not 48.
  EXPECT_EQ(Take(AppendDevicePath(AsPath(Path), AsPath(Path))).size(), 44u);
  EXPECT_EQ(Take(AppendDevicePath(nullptr, AsPath(Path))), Path);
  EXPECT_EQ(Take(AppendDevicePath(AsPath(Path), nullptr)), Path);
  // Two null paths give a lone end node, which is a valid empty path, while duplicating null gives
  // null.
  EXPECT_EQ(Take(AppendDevicePath(nullptr, nullptr)), (std::vector<UINT8>{0x7F, 0xFF, 4, 0}));
  EXPECT_EQ(Take(DuplicateDevicePath(AsPath(Path))), Path);
  EXPECT_EQ(DuplicateDevicePath(nullptr), nullptr);

  // End-of-instance nodes are not the end of the path.
  std::vector<UINT8> TwoInstances = {0x7F, 0x01, 4, 0, 0x7F, 0xFF, 4, 0};
  // The walk goes on past the first node, whose subtype is 0x01, and stops after the one with
  // 0xFF: 4 + 4 bytes.
  EXPECT_EQ(GetDevicePathSize(AsPath(TwoInstances)), 8u);
  // The first check looks at the type alone; the second also needs the end-of-path subtype.
  EXPECT_TRUE(IsDevicePathEndType(AsPath(TwoInstances)));
  EXPECT_FALSE(IsDevicePathEnd(AsPath(TwoInstances)));
  EXPECT_TRUE(IsDevicePathEnd(NextDevicePathNode(AsPath(TwoInstances))));
  EXPECT_EQ(World.LivePool, 0u);
}

} // namespace
