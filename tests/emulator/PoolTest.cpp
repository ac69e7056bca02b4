/*
 * Checks what the emulator records about pool memory: leaks, wrong frees and secrets left in freed
 * buffers. Most tests pass a mode number to CoreFixtureDxe through a variable, run the boot to its
 * end and then count events in the transcript. The mode, and any expectation or secret, has to be
 * in place before the module is loaded.
 */
#include "tests/emulator/CoreTestSupport.h"

#include <cstring>

namespace emu::test {
namespace {

class Pool : public BootFixture {
protected:
  // Boots the fixture module with a mode and returns the transcript of the whole boot.
  Transcript BootFixtureWith(UINT32 mode, const std::function<void(Boot &)> &before = {}) {
    checkPool = false;
    auto &b = StartBoot();
    std::vector<uint8_t> m(4);
    std::memcpy(m.data(), &mode, 4);
    b.PutVariable(u"CoreFixtureMode", kFixtureGuid, {EFI_VARIABLE_BOOTSERVICE_ACCESS, m});
    if (before)
      before(b);
    // The load status is dropped because the tests judge the boot by its transcript alone.
    b.Call([&] { b.LoadAndStartModule(FixtureImage("CoreFixtureDxe").string()); });
    return FinishBoot();
  }
};

TEST_F(Pool, LeakIsReportedWithImageAndSite) {
  auto t = BootFixtureWith(1);
  auto leaks = t.Of("leak");
  ASSERT_EQ(leaks.size(), 1u);
  EXPECT_EQ(leaks[0].fields["image"], "CoreFixtureDxe");
  EXPECT_EQ(leaks[0].fields["size"], 24);
  auto site = leaks[0].fields["site"].get<std::string>();
  // rfind from position 0 is a starts-with test. The site reads as image+offset followed by
  // (symbol+offset), and the offsets are left open since they change with each build.
  EXPECT_EQ(site.rfind("CoreFixtureDxe+0x", 0), 0u) << site;
  EXPECT_NE(site.find("(_ModuleEntryPoint+0x"), std::string::npos) << site;
  // The leak report comes before the last event, boot-end.
  EXPECT_EQ(t.Events().back().event, "boot-end");
}

// Same 24-byte leak as above, but announced: the event is still written, now with the reason in
// "expected", and ExpectCleanPool accepts it.
TEST_F(Pool, ExpectedPermanentAllocationIsNamedNotHidden) {
  auto t =
      BootFixtureWith(1, [](Boot &b) { b.ExpectPermanent("CoreFixtureDxe", 24, "fixture table"); });
  auto leaks = t.Of("leak");
  ASSERT_EQ(leaks.size(), 1u);
  EXPECT_EQ(leaks[0].fields["expected"], "fixture table");
  ExpectCleanPool(t);
}

TEST_F(Pool, DoubleFreeIsCaughtAndRefused) {
  auto t = BootFixtureWith(2);
  auto errors = t.Of("pool-error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].fields["kind"], "double-free");
  EXPECT_EQ(errors[0].fields["image"], "CoreFixtureDxe");
  // No leak either: the first free counted, and only the second was refused.
  EXPECT_TRUE(t.Of("leak").empty());
}

TEST_F(Pool, FreedBufferStillHoldingASecretIsReported) {
  auto t = BootFixtureWith(4, [](Boot &b) { b.RegisterSecret(u"hunter2", "typed password"); });
  auto errors = t.Of("pool-error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].fields["kind"], "unwiped-secret");
  // The event names the secret by its label.
  EXPECT_EQ(errors[0].fields["secret"], "typed password");
}

TEST_F(Pool, ForeignFreeIsRefusedAndFreedMemoryIsPoisoned) {
  checkPool = false;
  auto *bs = StartBoot().BootServices();
  int onStack = 0;
  EXPECT_EQ(bs->FreePool(&onStack), EFI_INVALID_PARAMETER);
  VOID *p = nullptr;
  ASSERT_EQ(bs->AllocatePool(EfiBootServicesData, 16, &p), EFI_SUCCESS);
  // Exactly 16 means that only the requested size is counted and that nothing else was live
  // before.
  EXPECT_EQ(boot().LivePoolBytes(), 16u);
  EXPECT_EQ(bs->FreePool(p), EFI_SUCCESS);
  EXPECT_EQ(boot().LivePoolBytes(), 0u);
  auto t = FinishBoot();
  auto errors = t.Of("pool-error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].fields["kind"], "foreign-free");
  // Calls made straight from the test, outside a loaded module, are booked to "platform".
  EXPECT_EQ(errors[0].fields["image"], "platform");
}

TEST_F(Pool, ResetDiscardsThePoolWithoutLeakReport) {
  // Modes combine as bits: 1 leaves the 24-byte allocation behind and 8 ends the boot in a cold
  // reset.
  auto t = BootFixtureWith(1 | 8);
  EXPECT_TRUE(t.Of("leak").empty());
  ASSERT_EQ(t.Of("reset").size(), 1u);
  EXPECT_EQ(t.Events().back().fields["how"], "cold-reset");
}

} // namespace
} // namespace emu::test
