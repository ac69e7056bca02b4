// The outside components the settings guard relies on, driven through their protocols: the
// store keeps its flags, copy and digest across resets and refuses what does not fit; the
// critical settings are the documented variables and are written back only whole.
#include "tests/SettingsGuardDxe/GuardFixture.h"

#include "emulator/fakes/settings_guard_store/SettingsGuardStoreState.h"

#include <Platform/Protocol/CriticalSettings.h>
#include <Platform/Protocol/SettingsGuardStore.h>

namespace guard::test {
namespace {

using Fakes = GuardTest;

// Drives the store and the critical settings directly through their protocols, with no driver
// under test in the boot. Each test runs to the early-components phase, locates the protocol,
// makes its calls inside boot().Call() and finishes the boot. The store test does this twice, so
// that the second boot reads what the first one saved.
TEST_F(Fakes, TheStoreKeepsItsCopyAndDigestAcrossResetsAndRefusesASmallBuffer) {
  std::vector<uint8_t> copy = {1, 2, 3, 4, 5};
  StartBoot(Options({}, {"settings-guard-store"}));
  boot().RunUntil(emu::Phase::EarlyComponents);
  auto *store = static_cast<SETTINGS_GUARD_STORE_PROTOCOL *>(
      boot().LocateProtocol(gSettingsGuardStoreProtocolGuid));
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(boot().Call([&] {
    UINT32 size = static_cast<UINT32>(copy.size());
    EXPECT_EQ(store->WriteSavedCopy(copy.data(), &size), EFI_SUCCESS);
    EXPECT_EQ(store->SetActive(), EFI_SUCCESS);
  }));
  FinishBoot();

  StartBoot(Options({}, {"settings-guard-store"}));
  boot().RunUntil(emu::Phase::EarlyComponents);
  // Located again, because the pointer from the first boot belongs to a machine that has ended.
  store = static_cast<SETTINGS_GUARD_STORE_PROTOCOL *>(
      boot().LocateProtocol(gSettingsGuardStoreProtocolGuid));
  ASSERT_TRUE(boot().Call([&] {
    BOOLEAN active = FALSE;
    EXPECT_EQ(store->GetActive(&active), EFI_SUCCESS);
    EXPECT_TRUE(active);
    uint8_t small[4] = {};
    UINT32 size = sizeof small;
    // Four bytes cannot hold the five saved ones: the call fails but puts the needed size, 5, in
    // `size`.
    EXPECT_EQ(store->ReadSavedCopy(small, &size), EFI_BUFFER_TOO_SMALL);
    EXPECT_EQ(size, 5u);
    uint8_t whole[8] = {};
    // The failed call left 5 in `size`, so the real capacity is set again. The call then lowers 8
    // to 5, which bounds the comparison below.
    size = sizeof whole;
    EXPECT_EQ(store->ReadSavedCopy(whole, &size), EFI_SUCCESS);
    EXPECT_EQ(std::vector<uint8_t>(whole, whole + size), copy);
    uint8_t digest[32] = {};
    size = sizeof digest;
    // The test never wrote a digest; the store derives it from the copy as SHA-256, 32 bytes.
    EXPECT_EQ(store->ReadSavedDigest(digest, &size), EFI_SUCCESS);
    auto expected = emu::fakes::guard::Sha256(copy);
    EXPECT_EQ(std::vector<uint8_t>(digest, digest + 32),
              std::vector<uint8_t>(expected.begin(), expected.end()));
  }));
  FinishBoot();
}

TEST_F(Fakes, CriticalSettingsAreWrittenBackOnlyWhenTheLayoutIsWhole) {
  nlohmann::json s = {{"variables", SettingsVariables()}};
  emu::BootOptions o = Options({}, {"critical-settings"});
  o.scenario = s;
  StartBoot(std::move(o));
  boot().RunUntil(emu::Phase::EarlyComponents);
  auto *settings = static_cast<CRITICAL_SETTINGS_PROTOCOL *>(
      boot().LocateProtocol(gCriticalSettingsProtocolGuid));
  ASSERT_NE(settings, nullptr);
  ASSERT_TRUE(boot().Call([&] {
    VOID *buffer = nullptr;
    UINT32 size = 0;
    ASSERT_EQ(settings->GetSettings(&buffer, &size), EFI_SUCCESS);
    std::vector<uint8_t> bytes(static_cast<uint8_t *>(buffer),
                               static_cast<uint8_t *>(buffer) + size);
    // The caller owns the returned pool buffer, so the bytes are copied out before it is freed.
    boot().BootServices()->FreePool(buffer);
    // 39 bytes in all.
    ASSERT_EQ(bytes.size(), 4u + 16 + 4 + 6 + 4 + 5);

    // One byte short, or one too many: refused, nothing written.
    std::vector<uint8_t> changed = bytes;
    // Offset 4, just past the leading four bytes, is the first data byte of QX_SecurityOptions, as
    // the last check confirms.
    changed[4] = 0x55;
    EXPECT_EQ(settings->SetSettings(changed.data(), static_cast<UINT32>(changed.size() - 1)),
              EFI_INVALID_PARAMETER);
    changed.push_back(0);
    EXPECT_EQ(settings->SetSettings(changed.data(), static_cast<UINT32>(changed.size())),
              EFI_INVALID_PARAMETER);
    // Still the old value 8 after the 38-byte and 40-byte attempts, so a refusal leaves no partial
    // write.
    EXPECT_EQ(boot().GetVariable(u"QX_SecurityOptions", gPlatformSetupVariableGuid)->data[0], 8);
    // Back to 39 bytes with the changed byte kept, so length alone decided the refusals.
    changed.pop_back();
    EXPECT_EQ(settings->SetSettings(changed.data(), static_cast<UINT32>(changed.size())),
              EFI_SUCCESS);
    EXPECT_EQ(boot().GetVariable(u"QX_SecurityOptions", gPlatformSetupVariableGuid)->data[0], 0x55);
  }));
  FinishBoot();
}

} // namespace
} // namespace guard::test
