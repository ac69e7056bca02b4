/*
 * Loads firmware modules and applications into a booted emulator and checks what they leave
 * behind. The compiled module CoreFixtureDxe reports through a variable that StartsSeen reads
 * back, while applications are lambdas that report through captured locals or their status.
 * FilePath builds the device path that LoadImage resolves against files registered earlier on the
 * same Boot.
 */
#include "tests/emulator/CoreTestSupport.h"

#include "emulator/core/CoreDefs.h"

#include <cstring>

namespace emu::test {
namespace {

// Gives 0 when the variable is missing or not four bytes long, so a module that has been loaded
// but not started reads as 0 instead of failing the test.
UINT32 StartsSeen(Boot &b) {
  auto v = b.GetVariable(u"CoreFixtureStarts", kFixtureGuid);
  if (!v || v->data.size() != 4)
    return 0;
  UINT32 n;
  std::memcpy(&n, v->data.data(), 4);
  return n;
}

// A firmware-volume path to a firmware file: [FV node][file node][end].
std::vector<uint8_t> FilePath(const EFI_GUID &file) {
  // 44 bytes are two 20-byte nodes (4-byte header plus 16-byte GUID) and a 4-byte end node. The
  // zero fill matters: p[43], the high byte of the end node's length, is not written below.
  std::vector<uint8_t> p(44, 0);
  uefi::FwGuidNode fv{{uefi::kMediaDevicePath, uefi::kMediaPiwgFwVol, {20, 0}}, MakeGuid(50)};
  uefi::FwGuidNode ff{{uefi::kMediaDevicePath, uefi::kMediaPiwgFwFile, {20, 0}}, file};
  std::memcpy(p.data(), &fv, 20);
  std::memcpy(p.data() + 20, &ff, 20);
  p[40] = 0x7F, p[41] = 0xFF, p[42] = 4;
  return p;
}

class Images : public BootFixture {};

// Two boots with two loads each: all four must read 1. A count held in globals that outlived a
// load would read 2.
TEST_F(Images, EveryLoadGetsFreshGlobals) {
  for (int bootNo = 0; bootNo < 2; ++bootNo) {
    auto &b = StartBoot();
    ASSERT_EQ(b.LoadAndStartModule(FixtureImage("CoreFixtureDxe").string()), EFI_SUCCESS);
    EXPECT_EQ(StartsSeen(b), 1u) << "boot " << bootNo;
    // A second load in the same boot is a second instance, with its own globals.
    ASSERT_EQ(b.LoadAndStartModule(FixtureImage("CoreFixtureDxe").string()), EFI_SUCCESS);
    EXPECT_EQ(StartsSeen(b), 1u);
  }
}

TEST_F(Images, LoadedImageCarriesFirmwareVolumeDevice) {
  auto &b = StartBoot();
  EFI_HANDLE image = nullptr;
  ASSERT_EQ(b.LoadAndStartModule(FixtureImage("CoreFixtureDxe").string(), &image), EFI_SUCCESS);
  auto *bs = b.BootServices();
  EFI_GUID li = uefi::kLoadedImageProtocolGuid, dp = uefi::kDevicePathProtocolGuid;
  void *iface = nullptr;
  // iface is reused for the device path below, so the loaded-image pointer has to be taken out of
  // it first.
  ASSERT_EQ(bs->HandleProtocol(image, &li, &iface), EFI_SUCCESS);
  auto *loaded = static_cast<uefi::LoadedImageProtocol *>(iface);
  EXPECT_EQ(loaded->SystemTable, b.SystemTable());
  ASSERT_EQ(bs->HandleProtocol(loaded->DeviceHandle, &dp, &iface), EFI_SUCCESS);
  auto *node = static_cast<uefi::DevicePathNode *>(iface);
  EXPECT_EQ(node->Type, uefi::kMediaDevicePath);
  EXPECT_EQ(node->SubType, uefi::kMediaPiwgFwVol);
  auto *file = reinterpret_cast<uefi::DevicePathNode *>(loaded->FilePath);
  EXPECT_EQ(file->SubType, uefi::kMediaPiwgFwFile);
  EXPECT_NE(loaded->ImageBase, nullptr);
  EXPECT_GT(loaded->ImageSize, 0u);
}

TEST_F(Images, LoadImageAndStartImageResolveFirmwareFiles) {
  auto &b = StartBoot();
  auto *bs = b.BootServices();
  EFI_GUID appFile = MakeGuid(60), imageFile = MakeGuid(61), missing = MakeGuid(62);
  EFI_HANDLE seenHandle = nullptr;
  EFI_SYSTEM_TABLE *seenTable = nullptr;
  // The lambda captures locals by reference and runs only inside StartImage, so they must outlive
  // that call. Its unusual status shows that StartImage passes on the application's own result.
  b.RegisterFirmwareApp(appFile, "Diagnostics", [&](EFI_HANDLE h, EFI_SYSTEM_TABLE *st) {
    seenHandle = h;
    seenTable = st;
    return EFI_ABORTED;
  });
  b.RegisterFirmwareFile(imageFile, FixtureImage("CoreFixtureDxe"));

  EFI_HANDLE parent = b.FirmwareVolumeHandle();
  auto path = FilePath(appFile);
  EFI_HANDLE app = nullptr;
  ASSERT_EQ(bs->LoadImage(FALSE, parent, reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(path.data()),
                          nullptr, 0, &app),
            EFI_SUCCESS);
  EXPECT_EQ(bs->StartImage(app, nullptr, nullptr), EFI_ABORTED);
  EXPECT_EQ(seenHandle, app);
  EXPECT_EQ(seenTable, b.SystemTable());
  EXPECT_EQ(bs->StartImage(app, nullptr, nullptr), EFI_INVALID_PARAMETER) << "started once";

  // The assignment may move the vector's storage, so each LoadImage takes path.data() afresh.
  path = FilePath(imageFile);
  EFI_HANDLE image = nullptr;
  ASSERT_EQ(bs->LoadImage(FALSE, parent, reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(path.data()),
                          nullptr, 0, &image),
            EFI_SUCCESS);
  EXPECT_EQ(StartsSeen(b), 0u) << "LoadImage does not run the entry point";
  EXPECT_EQ(bs->StartImage(image, nullptr, nullptr), EFI_SUCCESS);
  EXPECT_EQ(StartsSeen(b), 1u);

  path = FilePath(missing);
  EXPECT_EQ(bs->LoadImage(FALSE, parent, reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(path.data()),
                          nullptr, 0, &image),
            EFI_NOT_FOUND);

  // Exit() from an application ends StartImage with its status.
  EFI_GUID exiting = MakeGuid(63);
  // The two statuses differ on purpose: getting EFI_NOT_READY from StartImage proves that Exit did
  // not come back to the lambda's return.
  b.RegisterFirmwareApp(exiting, "Exiting", [](EFI_HANDLE h, EFI_SYSTEM_TABLE *st) {
    st->BootServices->Exit(h, EFI_NOT_READY, 0, nullptr);
    return EFI_SUCCESS;
  });
  path = FilePath(exiting);
  ASSERT_EQ(bs->LoadImage(FALSE, parent, reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(path.data()),
                          nullptr, 0, &image),
            EFI_SUCCESS);
  EXPECT_EQ(bs->StartImage(image, nullptr, nullptr), EFI_NOT_READY);
}

} // namespace
} // namespace emu::test
