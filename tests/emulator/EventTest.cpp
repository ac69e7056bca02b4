/*
 * Checks event, priority and timer behaviour through the boot services table of a running boot.
 * Most events share RecordNotify, which appends the event's context name to the global gNotified,
 * so the order of that list is the order in which notifications ran. Tests hold notifications back
 * by raising the TPL, or let them come due by advancing emulated time with Stall, WaitForEvent or
 * further phases.
 */
#include "tests/emulator/CoreTestSupport.h"

#include "emulator/core/CoreDefs.h"

namespace emu::test {
namespace {

class Events : public BootFixture {
protected:
  void SetUp() override {
    // The list is shared by all tests in the process, so names left by an earlier one must go
    // before this boot starts.
    gNotified.clear();
    bs = StartBoot().BootServices();
  }
  EFI_EVENT Make(EFI_TPL tpl, const char *name, UINT32 type = EVT_NOTIFY_SIGNAL) {
    EFI_EVENT e = nullptr;
    // The name pointer itself becomes the context and is read when the notification runs, so it
    // must stay valid as long as the event; string literals do.
    EXPECT_EQ(bs->CreateEvent(type, tpl, RecordNotify, const_cast<char *>(name), &e), EFI_SUCCESS);
    return e;
  }
  EFI_BOOT_SERVICES *bs = nullptr;
};

TEST_F(Events, CallbackSignalledFromApplicationRunsBeforeSignalReturns) {
  EFI_EVENT e = Make(TPL_CALLBACK, "cb");
  ASSERT_EQ(bs->SignalEvent(e), EFI_SUCCESS);
  EXPECT_EQ(gNotified, std::vector<std::string>{"cb"});
}

// Queued notifications run when the TPL drops below theirs: highest TPL first, then in the order
// they were signalled; one signalled at its own TPL waits.
TEST_F(Events, QueuedNotificationsRunHighestTplFirst) {
  EFI_EVENT cb1 = Make(TPL_CALLBACK, "callback-1");
  EFI_EVENT nt = Make(TPL_NOTIFY, "notify");
  EFI_EVENT cb2 = Make(TPL_CALLBACK, "callback-2");
  EFI_TPL old = bs->RaiseTPL(TPL_HIGH_LEVEL);
  EXPECT_EQ(old, static_cast<EFI_TPL>(TPL_APPLICATION));
  bs->SignalEvent(cb1);
  bs->SignalEvent(nt);
  bs->SignalEvent(cb2);
  bs->SignalEvent(cb1); // already queued: runs once
  EXPECT_TRUE(gNotified.empty());
  // Only notifications above the new TPL are released: "notify" runs, while both callbacks wait at
  // their own level until the TPL drops to application.
  bs->RestoreTPL(TPL_CALLBACK);
  EXPECT_EQ(gNotified, std::vector<std::string>{"notify"});
  bs->RestoreTPL(old);
  EXPECT_EQ(gNotified, (std::vector<std::string>{"notify", "callback-1", "callback-2"}));
}

TEST_F(Events, ClosedEventNeverRunsEvenWhenQueued) {
  EFI_EVENT e = Make(TPL_CALLBACK, "closed");
  EFI_TPL old = bs->RaiseTPL(TPL_NOTIFY);
  bs->SignalEvent(e);
  EXPECT_EQ(bs->CloseEvent(e), EFI_SUCCESS);
  bs->RestoreTPL(old);
  EXPECT_TRUE(gNotified.empty());
  EXPECT_EQ(bs->SignalEvent(e), EFI_INVALID_PARAMETER);
  EXPECT_EQ(bs->CloseEvent(e), EFI_INVALID_PARAMETER);
}

// A closed protocol-notify event is not signalled by a later install.
TEST_F(Events, ClosedRegistrationEventIsNotNotified) {
  EFI_EVENT e = Make(TPL_CALLBACK, "gone");
  EFI_GUID p = MakeGuid(9);
  void *key = nullptr;
  bs->RegisterProtocolNotify(&p, e, &key);
  bs->CloseEvent(e);
  int x = 0;
  EFI_HANDLE h = nullptr;
  bs->InstallProtocolInterface(&h, &p, EFI_NATIVE_INTERFACE, &x);
  EXPECT_TRUE(gNotified.empty());
}

TEST_F(Events, EventGroupMembersRunOnEndOfDxe) {
  EFI_EVENT a = nullptr, b = nullptr;
  EFI_GUID g = uefi::kEndOfDxeEventGroupGuid;
  ASSERT_EQ(bs->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, RecordNotify, "a", &g, &a),
            EFI_SUCCESS);
  ASSERT_EQ(bs->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_NOTIFY, RecordNotify, "b", &g, &b),
            EFI_SUCCESS);
  boot().RunUntil(Phase::LateComponents);
  EXPECT_TRUE(gNotified.empty());
  boot().RunUntil(Phase::EndOfDxe);
  // "b" was created second but runs first, because TPL_NOTIFY is above TPL_CALLBACK.
  EXPECT_EQ(gNotified, (std::vector<std::string>{"b", "a"}));
  // Signalling one member signals the group.
  gNotified.clear();
  bs->SignalEvent(a);
  EXPECT_EQ(gNotified, (std::vector<std::string>{"b", "a"}));
}

TEST_F(Events, TimersFireWithEmulatedTime) {
  EFI_EVENT once = Make(TPL_CALLBACK, "once", EVT_TIMER | EVT_NOTIFY_SIGNAL);
  EFI_EVENT tick = Make(TPL_CALLBACK, "tick", EVT_TIMER | EVT_NOTIFY_SIGNAL);
  ASSERT_EQ(bs->SetTimer(once, TimerRelative, 1000 * 10), EFI_SUCCESS); // 1 ms
  ASSERT_EQ(bs->SetTimer(tick, TimerPeriodic, 400 * 10), EFI_SUCCESS);  // every 0.4 ms
  // Timers count in 100 ns units and Stall in microseconds. Ticks fall due at 0.4 and 0.8 ms and
  // "once" at 1 ms, so the first 0.5 ms brings one tick and the next brings a tick, then "once".
  bs->Stall(500);
  EXPECT_EQ(gNotified, std::vector<std::string>{"tick"});
  bs->Stall(500);
  EXPECT_EQ(gNotified, (std::vector<std::string>{"tick", "tick", "once"}));

  // WaitForEvent lets time run to the timer it waits for.
  EFI_EVENT wait = nullptr;
  ASSERT_EQ(bs->CreateEvent(EVT_TIMER, 0, nullptr, nullptr, &wait), EFI_SUCCESS);
  bs->SetTimer(tick, TimerCancel, 0);
  bs->SetTimer(wait, TimerRelative, 10000000);
  uint64_t before = boot().Now();
  // 99 cannot be an index into a list of one event, so reading 0 afterwards proves that
  // WaitForEvent wrote it.
  UINTN index = 99;
  ASSERT_EQ(bs->WaitForEvent(1, &wait, &index), EFI_SUCCESS);
  EXPECT_EQ(index, 0u);
  EXPECT_GE(boot().Now() - before, 10000000u);
  // A successful wait clears the signalled state, and the relative timer does not fire again.
  EXPECT_EQ(bs->CheckEvent(wait), EFI_NOT_READY);
}

TEST_F(Events, WaitingForWhatNothingCanSignalEndsTheBoot) {
  EFI_EVENT never = nullptr;
  ASSERT_EQ(bs->CreateEvent(0, 0, nullptr, nullptr, &never), EFI_SUCCESS);
  UINTN index;
  // The event has no timer and nobody signals it. The wait ends the boot as a hang instead of
  // looping, so Call returns false.
  EXPECT_FALSE(boot().Call([&] { bs->WaitForEvent(1, &never, &index); }));
  EXPECT_EQ(boot().Ended(), BootEnd::Hang);
}

} // namespace
} // namespace emu::test
