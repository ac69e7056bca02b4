/*
 * Runs whole boots and checks how they progress, how they end and what outlives them. Tests that
 * need a boot already past core services take it from StartBoot; those that must hook earlier
 * phases, add a component or control the boot's lifetime construct Boot themselves, and the reboot
 * test goes through Machine. Hooks and models are registered first, then RunUntil or Run moves the
 * boot forward, and the transcript or captured locals show what happened.
 */
#include "tests/emulator/CoreTestSupport.h"

#include "emulator/core/CoreDefs.h"

#include <lib/IoLib/HostIoTable.h>

#include <cstring>
#include <fstream>

namespace emu::test {
namespace {

class BootSequence : public BootFixture {};

TEST_F(BootSequence, ResetSystemDoesNotReturnAndEndsTheBoot) {
  auto &b = StartBoot();
  bool after = false;
  // Call returns false when the boot ends inside the lambda. Control leaves ResetSystem without
  // coming back, so the assignment after it is never reached.
  EXPECT_FALSE(b.Call([&] {
    b.RuntimeServices()->ResetSystem(EfiResetShutdown, EFI_SUCCESS, 0, nullptr);
    after = true;
  }));
  EXPECT_FALSE(after);
  EXPECT_EQ(b.Ended(), BootEnd::Shutdown);
  // The rest of the sequence does not run.
  bool handoff = false;
  // Registered after the reset but before FinishBoot calls Run, so a false flag shows that Run
  // does not resume the phases of an ended boot.
  b.OnPhase(Phase::Handoff, [&](Boot &) { handoff = true; });
  auto t = FinishBoot();
  EXPECT_FALSE(handoff);
  ASSERT_EQ(t.Of("reset").size(), 1u);
  EXPECT_EQ(t.Of("reset")[0].fields["type"], "shutdown");
  EXPECT_EQ(t.Events().back().event, "boot-end");
  EXPECT_EQ(t.Events().back().fields["how"], "shutdown");
}

TEST_F(BootSequence, PhasesRunInOrderAndEndInHandoff) {
  auto o = Options();
  o.setup = false;
  // StartBoot would already have run through core services, too late for the first two hooks, so
  // the boot is built here and nothing runs until Run.
  Boot b(o);
  std::vector<std::string> seen;
  // Nine phases are hooked but eight names are expected: with setup off, the hook of Phase::Setup
  // is not called.
  for (auto p :
       {Phase::Pei, Phase::CoreServices, Phase::EarlyComponents, Phase::Dispatch,
        Phase::LateComponents, Phase::EndOfDxe, Phase::Triggers, Phase::Setup, Phase::Handoff})
    b.OnPhase(p, [&seen, p](Boot &) { seen.push_back(PhaseName(p)); });
  EXPECT_EQ(b.Run(), BootEnd::Os);
  EXPECT_EQ(seen,
            (std::vector<std::string>{"pei", "core-services", "early-components", "dispatch",
                                      "late-components", "end-of-dxe", "triggers", "handoff"}))
      << "setup runs only when asked for";
  EXPECT_EQ(b.Log().Events().back().fields["how"], "os");
}

TEST_F(BootSequence, DispatchStartsNamedModulesThatExist) {
  // One module is given by full path and the other by a name with no image. The missing one does
  // not stop dispatch, which leaves a single image event.
  auto o = Options({FixtureImage("CoreFixtureDxe").string(), "NoSuchDxe"});
  o.imageDir = FixtureImageDir();
  auto &b = StartBoot(o);
  b.RunUntil(Phase::Dispatch);
  auto started = b.Log().Of("image");
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].fields["name"], "CoreFixtureDxe");
}

// Components registered by a test attach with the boot's services; persistent state survives.
struct Counter : Component {
  const char *Name() const override { return "counter"; }
  void Attach(Boot &b) override {
    auto &s = b.PersistentState("counter");
    // A missing count reads as 0, so the first boot stores 1 and the second stores 2.
    s["boots"] = s.value("boots", 0) + 1;
  }
};

TEST_F(BootSequence, ComponentStatePersistsAcrossBoots) {
  for (int i = 1; i <= 2; ++i) {
    auto o = Options();
    // This boot is destroyed at the end of each pass, so the count seen by the second one has to
    // come from the state directory.
    Boot b(o);
    b.AddComponent(std::make_unique<Counter>());
    b.Run();
    EXPECT_EQ(b.PersistentState("counter")["boots"], i);
  }
  EXPECT_TRUE(std::filesystem::exists(stateDir / "components" / "counter.json"));
}

TEST_F(BootSequence, HostIoTableDispatchesToModelsAndRecordsTheRest) {
  auto &b = StartBoot();
  uint8_t cmos[256] = {};
  uint8_t index = 0;
  // Models an index and data port pair: a write to 0x72 selects a cell and 0x73 reads or writes
  // it. Writing 0x6B and then 0x5A therefore lands in cmos[0x6B].
  b.OnPorts(
      0x72, 2,
      {[&](uint64_t port, uint32_t) -> uint64_t { return port == 0x73 ? cmos[index] : index; },
       [&](uint64_t port, uint32_t, uint64_t v) {
         if (port == 0x72)
           index = static_cast<uint8_t>(v);
         else
           cmos[index] = static_cast<uint8_t>(v);
       }});
  b.OnCpuid(1, [](uint32_t, uint32_t) { return std::array<uint32_t, 4>{0x906A3, 0, 0, 0}; });
  auto *st = b.SystemTable();
  EMU_HOST_IO_TABLE *io = nullptr;
  // The I/O table is looked up by GUID in the system table's configuration entries, the way
  // firmware code finds such tables.
  for (UINTN i = 0; i < st->NumberOfTableEntries; ++i)
    if (st->ConfigurationTable[i].VendorGuid == uefi::kHostIoTableGuid)
      io = static_cast<EMU_HOST_IO_TABLE *>(st->ConfigurationTable[i].VendorTable);
  ASSERT_NE(io, nullptr);
  io->IoWrite(0x72, 1, 0x6B);
  io->IoWrite(0x73, 1, 0x5A);
  EXPECT_EQ(cmos[0x6B], 0x5A);
  io->IoWrite(0x72, 1, 0x6B);
  EXPECT_EQ(io->IoRead(0x73, 1), 0x5Au);
  UINT32 a, bx, c, d;
  io->Cpuid(1, 0, &a, &bx, &c, &d);
  EXPECT_EQ(a, 0x906A3u);
  // No model claims these addresses, so reads give all ones at the access width: 0xFFFF for 2
  // bytes, 0xFFFFFFFF for 4. Each read also leaves one unhandled-io event, hence the count of 2.
  EXPECT_EQ(io->IoRead(0x80, 2), 0xFFFFu);
  EXPECT_EQ(io->MmioRead(0xFED00000, 4), 0xFFFFFFFFu);
  EXPECT_EQ(b.Log().Of("unhandled-io").size(), 2u);
}

// The PEI side's JSON lines join the transcript; its own boot-end does not end this boot.
TEST_F(BootSequence, PeiPhaseFoldsTheProgramsEventsIntoTheTranscript) {
  auto program = stateDir / "fake-pei";
  {
    // The inner block closes the stream, so the script is completely written and no longer open
    // for writing when the boot runs it.
    std::ofstream out(program);
    // The script exits with 3 unless its arguments match; the third, the value after --state, is
    // left out of the comparison. It then prints one event, one line that is not JSON and a
    // boot-end.
    out << "#!/bin/sh\n"
           "[ \"$1 $2 $4\" = \"boot --state --json\" ] || exit 3\n"
           "echo '{\"event\":\"pcd\",\"space\":\"AE20B3FA-9CB0-4172-950C-6B3A52688761\","
           "\"token\":7,\"value\":1}'\n"
           "echo 'not json'\n"
           "echo '{\"event\":\"boot-end\",\"how\":\"os\"}'\n";
  }
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  auto o = Options();
  o.runPei = true;
  o.peiProgram = program;
  {
    Boot b(o);
    b.RunUntil(Phase::Pei);
    auto pcd = b.Log().Of("pcd");
    ASSERT_EQ(pcd.size(), 1u);
    EXPECT_EQ(pcd[0].fields["token"], 7);
    EXPECT_EQ(pcd[0].fields["phase"], "pei");
    EXPECT_EQ(b.Log().Of("note").size(), 1u) << "the line that is not an event";
    EXPECT_TRUE(b.Log().Of("boot-end").empty());
    EXPECT_EQ(b.Run(), BootEnd::Os);
  }
  o.peiProgram = stateDir / "missing";
  Boot c(o);
  c.RunUntil(Phase::Pei);
  ASSERT_EQ(c.Log().Of("note").size(), 1u) << "a missing PEI side is skipped visibly";
}

// A machine keeps its state and answer queue across boots; each boot is fresh.
TEST_F(BootSequence, MachineRebootsAfterAResetWithItsNvState) {
  auto o = Options();
  // Options put the fixture's queue in; it is dropped here because this test's answers come from
  // the scenario.
  o.answers = nullptr;
  o.scenario = {{"answers", {"button:Yes", "key:F1"}}};
  Machine m(o);
  auto first = m.RunBoot([](Boot &b) {
    b.OnPhase(Phase::Triggers, [](Boot &b) {
      EXPECT_EQ(b.Answers().Next(), "button:Yes");
      std::u16string name = u"Armed";
      EFI_GUID g = MakeGuid(8);
      uint8_t one = 1;
      // Attributes 7 are non-volatile, boot-service and runtime access. The non-volatile bit is
      // what lets the variable outlast the reset that follows.
      b.RuntimeServices()->SetVariable(name.data(), &g, 7, 1, &one);
      b.RuntimeServices()->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
    });
  });
  EXPECT_EQ(first.how, BootEnd::ColdReset);
  bool seen = false;
  auto second = m.RunBoot([&](Boot &b) {
    seen = b.GetVariable(u"Armed", MakeGuid(8)).has_value();
    // The first boot took button:Yes, so getting key:F1 here shows that the queue continues where
    // it was and is not refilled from the scenario.
    EXPECT_EQ(b.Answers().Next(), "key:F1");
  });
  EXPECT_TRUE(seen);
  EXPECT_EQ(second.how, BootEnd::Os);
  EXPECT_TRUE(m.Answers().Empty());
}

TEST_F(BootSequence, GetTimeRunsWithEmulatedTime) {
  auto o = Options();
  o.scenario = {
      {"time",
       {{"year", 2024}, {"month", 12}, {"day", 31}, {"hour", 23}, {"minute", 59}, {"second", 59}}}};
  auto &b = StartBoot(o);
  EFI_TIME t{};
  ASSERT_EQ(b.RuntimeServices()->GetTime(&t, nullptr), EFI_SUCCESS);
  EXPECT_EQ(t.Year, 2024);
  EXPECT_EQ(t.Second, 59);
  // Stall counts microseconds, so this is one second: 23:59:59 on 31 December 2024 carries through
  // every field to 00:00:00 on 1 January 2025.
  b.BootServices()->Stall(1000000);
  ASSERT_EQ(b.RuntimeServices()->GetTime(&t, nullptr), EFI_SUCCESS);
  EXPECT_EQ(t.Year, 2025);
  EXPECT_EQ(t.Month, 1);
  EXPECT_EQ(t.Day, 1);
  EXPECT_EQ(t.Hour, 0);
  EXPECT_EQ(t.Second, 0);
  EXPECT_EQ(b.RuntimeServices()->GetTime(nullptr, nullptr), EFI_INVALID_PARAMETER);
}

} // namespace
} // namespace emu::test
