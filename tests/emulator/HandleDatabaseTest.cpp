#include "tests/emulator/CoreTestSupport.h"

#include "emulator/core/CoreDefs.h"

namespace emu::test {
namespace {

class HandleDatabase : public BootFixture {
protected:
  void SetUp() override {
    gNotified.clear();
    bs = StartBoot().BootServices();
  }
  EFI_EVENT Register(const EFI_GUID &protocol, const char *name, void **key) {
    EFI_EVENT e = nullptr;
    EXPECT_EQ(bs->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, RecordNotify,
                              const_cast<char *>(name), &e),
              EFI_SUCCESS);
    EFI_GUID g = protocol;
    EXPECT_EQ(bs->RegisterProtocolNotify(&g, e, key), EFI_SUCCESS);
    return e;
  }
  EFI_BOOT_SERVICES *bs = nullptr;
  int a = 1, b = 2, c = 3;
};

// A protocol notification fires only for installs after the registration, once per install.  The
// registration key hands out every instance once, from the first one installed, including those
// installed before the registration: that is what real firmware does (seen in OVMF).
TEST_F(HandleDatabase, NotificationOnlyForInstallsAfterRegistration) {
  EFI_GUID p = MakeGuid(1);
  EFI_HANDLE h1 = nullptr, h2 = nullptr;
  ASSERT_EQ(bs->InstallProtocolInterface(&h1, &p, EFI_NATIVE_INTERFACE, &a), EFI_SUCCESS);
  void *key = nullptr;
  Register(p, "late", &key);
  EXPECT_TRUE(gNotified.empty()) << "registering must signal nothing";

  void *iface = nullptr;
  EXPECT_EQ(bs->LocateProtocol(&p, key, &iface), EFI_SUCCESS)
      << "the key starts at the first instance, even one installed before it";
  EXPECT_EQ(iface, &a);
  EXPECT_EQ(bs->LocateProtocol(&p, key, &iface), EFI_NOT_FOUND);
  EXPECT_EQ(bs->LocateProtocol(&p, nullptr, &iface), EFI_SUCCESS);
  EXPECT_EQ(iface, &a);

  ASSERT_EQ(bs->InstallProtocolInterface(&h2, &p, EFI_NATIVE_INTERFACE, &b), EFI_SUCCESS);
  EXPECT_EQ(gNotified, std::vector<std::string>{"late"}) << "runs before Install returns";
  EXPECT_EQ(bs->LocateProtocol(&p, key, &iface), EFI_SUCCESS);
  EXPECT_EQ(iface, &b);
  EXPECT_EQ(bs->LocateProtocol(&p, key, &iface), EFI_NOT_FOUND);

  // Another protocol on the same handle does not notify this registration.
  EFI_GUID other = MakeGuid(2);
  ASSERT_EQ(bs->InstallProtocolInterface(&h2, &other, EFI_NATIVE_INTERFACE, &c), EFI_SUCCESS);
  EXPECT_EQ(gNotified.size(), 1u);
}

TEST_F(HandleDatabase, InstallMultipleCreatesHandleAndRefusesDuplicates) {
  EFI_GUID p1 = MakeGuid(1), p2 = MakeGuid(2), p3 = MakeGuid(3);
  EFI_HANDLE h = nullptr;
  ASSERT_EQ(bs->InstallMultipleProtocolInterfaces(&h, &p1, &a, &p2, &b, nullptr), EFI_SUCCESS);
  ASSERT_NE(h, nullptr);

  // p2 is already on the handle: nothing of the call is installed.
  EXPECT_EQ(bs->InstallMultipleProtocolInterfaces(&h, &p3, &c, &p2, &b, nullptr),
            EFI_INVALID_PARAMETER);
  void *iface = nullptr;
  EXPECT_EQ(bs->HandleProtocol(h, &p3, &iface), EFI_UNSUPPORTED);

  EFI_GUID **list = nullptr;
  UINTN count = 0;
  ASSERT_EQ(bs->ProtocolsPerHandle(h, &list, &count), EFI_SUCCESS);
  EXPECT_EQ(count, 2u);
  bs->FreePool(list);

  EFI_HANDLE *handles = nullptr;
  ASSERT_EQ(bs->LocateHandleBuffer(ByProtocol, &p1, nullptr, &count, &handles), EFI_SUCCESS);
  ASSERT_EQ(count, 1u);
  EXPECT_EQ(handles[0], h);
  bs->FreePool(handles);

  // Uninstall twin: all named interfaces or none.
  EXPECT_EQ(bs->UninstallMultipleProtocolInterfaces(h, &p1, &a, &p3, &c, nullptr),
            EFI_INVALID_PARAMETER);
  EXPECT_EQ(bs->HandleProtocol(h, &p1, &iface), EFI_SUCCESS);
  EXPECT_EQ(bs->UninstallMultipleProtocolInterfaces(h, &p1, &a, &p2, &b, nullptr), EFI_SUCCESS);
  EXPECT_EQ(bs->LocateProtocol(&p1, nullptr, &iface), EFI_NOT_FOUND);
}

// Notifications of a multiple install run after every interface is in place.
TEST_F(HandleDatabase, InstallMultipleNotifiesWithAllInterfacesPresent) {
  EFI_GUID p1 = MakeGuid(1), p2 = MakeGuid(2);
  void *key = nullptr;
  Register(p1, "p1", &key);
  EFI_HANDLE h = nullptr;
  ASSERT_EQ(bs->InstallMultipleProtocolInterfaces(&h, &p1, &a, &p2, &b, nullptr), EFI_SUCCESS);
  EXPECT_EQ(gNotified.size(), 1u);
  auto log = boot().Log().Of("protocol");
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].fields["guid"], GuidToString(p1));
  EXPECT_EQ(log.back().fields["guid"], GuidToString(p2));
}

TEST_F(HandleDatabase, LocateHandleReportsNeededSizeAndReinstallNotifies) {
  EFI_GUID p = MakeGuid(4);
  EFI_HANDLE h1 = nullptr, h2 = nullptr;
  bs->InstallProtocolInterface(&h1, &p, EFI_NATIVE_INTERFACE, &a);
  bs->InstallProtocolInterface(&h2, &p, EFI_NATIVE_INTERFACE, &b);
  UINTN size = sizeof(EFI_HANDLE);
  EFI_HANDLE buf[2];
  EXPECT_EQ(bs->LocateHandle(ByProtocol, &p, nullptr, &size, buf), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, 2 * sizeof(EFI_HANDLE));
  EXPECT_EQ(bs->LocateHandle(ByProtocol, &p, nullptr, &size, buf), EFI_SUCCESS);
  EXPECT_EQ(buf[0], h1);
  EXPECT_EQ(buf[1], h2);

  void *key = nullptr;
  Register(p, "re", &key);
  EXPECT_EQ(bs->ReinstallProtocolInterface(h1, &p, &a, &c), EFI_SUCCESS);
  EXPECT_EQ(gNotified, std::vector<std::string>{"re"});
  void *iface = nullptr;
  EXPECT_EQ(bs->HandleProtocol(h1, &p, &iface), EFI_SUCCESS);
  EXPECT_EQ(iface, &c);
  EXPECT_EQ(bs->ReinstallProtocolInterface(h1, &p, &a, &c), EFI_NOT_FOUND);
}

// LocateDevicePath finds the handle whose path is the longest prefix and points past it.
TEST_F(HandleDatabase, LocateDevicePathMatchesTheLongestPrefix) {
  EFI_GUID dpGuid = uefi::kDevicePathProtocolGuid;
  // [FV][file][end] against the firmware-volume handle's [FV][end].
  uint8_t *fvPath = nullptr;
  ASSERT_EQ(bs->HandleProtocol(boot().FirmwareVolumeHandle(), &dpGuid,
                               reinterpret_cast<void **>(&fvPath)),
            EFI_SUCCESS);
  std::vector<uint8_t> path(fvPath, fvPath + 20);
  uefi::FwGuidNode file{{uefi::kMediaDevicePath, uefi::kMediaPiwgFwFile, {20, 0}}, MakeGuid(5)};
  path.insert(path.end(), reinterpret_cast<uint8_t *>(&file),
              reinterpret_cast<uint8_t *>(&file) + 20);
  path.insert(path.end(), {0x7F, 0xFF, 4, 0});
  auto *dp = reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(path.data());
  EFI_HANDLE device = nullptr;
  ASSERT_EQ(bs->LocateDevicePath(&dpGuid, &dp, &device), EFI_SUCCESS);
  EXPECT_EQ(device, boot().FirmwareVolumeHandle());
  EXPECT_EQ(reinterpret_cast<uint8_t *>(dp), path.data() + 20);
  // No handle carries both the device path and the asked-for protocol.
  EFI_GUID other = MakeGuid(6);
  dp = reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(path.data());
  EXPECT_EQ(bs->LocateDevicePath(&other, &dp, &device), EFI_NOT_FOUND);
}

} // namespace
} // namespace emu::test
