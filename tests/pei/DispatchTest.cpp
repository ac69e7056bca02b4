// The board module's host image in the PEI core: registration, the dispatcher and every family,
// checked by the board PCDs it leaves and the pads its late hook writes.
#include "emulator/pei/BoardRun.h"

#include <Platform/PlatformGuids.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <vector>

using namespace emu::pei;

// Cases list only the fields they care about.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Packs four characters with the first one in the lowest byte, the way they lie in memory on a
// little-endian machine: "_E11" becomes 0x3131455F. The array type accepts exactly four characters
// and a terminator, so a name of another length does not compile.
constexpr uint32_t Method(const char (&n)[5]) {
  return uint32_t(uint8_t(n[0])) | uint32_t(uint8_t(n[1])) << 8 | uint32_t(uint8_t(n[2])) << 16 |
         uint32_t(uint8_t(n[3])) << 24;
}
const uint32_t kE11 = Method("_E11"), kE0C = Method("_E0C"), kE57 = Method("_E57");

#pragma pack(push, 1)
// Laid directly over the module's tables, so it must stay packed at 12 bytes. The top byte of cw0
// is the reset value checked below, and padId 0 ends the lists that have no count.
struct GpioEntry {
  uint32_t padId, cw0, cw1;
};
// Also laid over module memory: eight bytes, 2 + 2 + 1 + 1 + 2, with no padding.
struct VerbHeader {
  uint16_t vendor, device;
  uint8_t revision, sdi;
  uint16_t dwords;
};
#pragma pack(pop)

// Input of one run. Setup and saSetup list pairs of byte offset and value, applied over variables
// that are otherwise zero, so a case names just the bytes it changes.
struct Machine {
  uint16_t board = 0, variant = 0;
  int series = 2;
  std::vector<std::pair<int, uint8_t>> setup;
  uint32_t bootMode = 0;
  // False leaves the Setup variable out altogether, which is different from a Setup full of zeros.
  // SaSetup is present either way.
  bool setupPresent = true;
  std::vector<std::pair<int, uint8_t>> saSetup;
  uint32_t cpuSignature = 0x000806EA;
};

// Owns the core together with the results, because the PCD values read through it can be addresses
// of memory that the core keeps.
struct Run {
  std::unique_ptr<PeiCore> core;
  BoardRunResult result;

  // Searches the write log, so a token written with 0 is told apart from one that was not written.
  // Final returns 0 for both.
  bool Written(uint32_t token) const {
    for (const PcdWrite &w : core->pcdWrites) {
      if (w.token == token)
        return true;
    }
    return false;
  }
  uint64_t Final(uint32_t token) const { return core->PcdScalar(token).value_or(0); }
  // A PCD holds an address as a plain integer. The result is null for an unset token and is valid
  // only while the module image and the core exist.
  template <typename T>
  const T *Pointer(uint32_t token) const {
    return reinterpret_cast<const T *>(static_cast<uintptr_t>(Final(token)));
  }
  // Copies the rows out, so the result outlives the image. A null pointer gives an empty table,
  // and so does a count that was not written, since Final then returns 0.
  std::vector<GpioEntry> Table(uint32_t token, uint32_t countToken) const {
    const GpioEntry *e = Pointer<GpioEntry>(token);
    if (e == nullptr)
      return {};
    return {e, e + Final(countToken)};
  }
  // Pads come in the order RunMachine found them, which is the order of AllPads and not the order
  // in which the hook wrote them.
  std::vector<uint32_t> HookPads() const {
    std::vector<uint32_t> pads;
    for (const PadChange &c : result.padChanges)
      pads.push_back(c.pad);
    return pads;
  }
};

// Runs the module as board initialisation does; the image stays loaded while the Run lives.
struct LoadedRun : Run {
  // Held in the derived type, so it is destroyed before the core in the base: the module goes
  // first, while the services it was entered with still exist.
  std::unique_ptr<ModuleImage> image;
};

// Prepares everything the module reads before it is entered: boot mode, processor signature, board
// identity and variables.
std::unique_ptr<PeiCore> MakeCore(const Machine &m) {
  auto core = std::make_unique<PeiCore>(m.series);
  core->bootMode = m.bootMode;
  core->cpuSignature = m.cpuSignature;
  core->SetBoardIdentity(m.board, m.variant);
  std::vector<uint8_t> setup(1464, 0), saSetup(516, 0);
  // Offsets are not range-checked here, so a case has to stay below 1464 for Setup and below 516
  // for SaSetup.
  for (auto [o, v] : m.setup)
    setup[o] = v;
  for (auto [o, v] : m.saSetup)
    saSetup[o] = v;
  if (m.setupPresent) {
    core->PutVariable(gSetupVariableGuid, u"Setup", setup);
  }
  core->PutVariable(gSaSetupVariableGuid, u"SaSetup", saSetup);
  return core;
}

// The tables stay readable after the run: RunBoard keeps a copy of the image only while it runs,
// so this loads its own and drives the same steps.
LoadedRun RunMachine(const Machine &m, const BoardRunOptions &options = {}) {
  LoadedRun run;
  run.core = MakeCore(m);
  run.image = std::make_unique<ModuleImage>(BOARD_IMAGE);
  run.result.entry = run.image->Enter(*run.core);
  // The point between entry and dispatcher, where a test can preset pad registers that the hook
  // changes later.
  if (options.afterEntry)
    options.afterEntry(*run.core);
  // The entry point publishes the dispatcher's address in token 23. When that is zero or the call
  // is switched off, result.dispatch stays empty, which tests can tell apart from a failure
  // status.
  uint64_t dispatcher = run.Final(23);
  if (options.callDispatcher && dispatcher != 0) {
    BoardInitContext context{0x494E4942, 1};
    // The integer is narrowed to the host's pointer size and called with EFIAPI; another calling
    // convention would misplace the argument.
    run.result.dispatch = reinterpret_cast<EFI_STATUS(EFIAPI *)(VOID *)>(
        static_cast<uintptr_t>(dispatcher))(&context);
  }
  // Read after the dispatcher has run, so that a hook published during that call is seen.
  uint64_t hook = run.Final(261);
  if (options.callHook && hook != 0) {
    // Remembers the length of the write log, so that the pads configured before the hook do not
    // count as changed by it.
    size_t first = run.core->pch.writes.size();
    run.result.hook = reinterpret_cast<EFI_STATUS(EFIAPI *)(VOID)>(static_cast<uintptr_t>(hook))();
    // Works out where each pad's two configuration dwords lie: base, port in bits 16 and up, start
    // of the group, then eight bytes a pad. For pad 0x02000015 the low half is 0x15, so it lies
    // 0x15 * 8 = 0xA8 bytes into its group.
    for (uint32_t pad : run.core->pch.AllPads()) {
      auto g = run.core->pch.GroupOf(pad);
      uint64_t dw0 =
          emu::hw::PchModel::kPcrBase + (uint64_t(g->port) << 16) + g->padCfg + (pad & 0xFFFF) * 8;
      // Clearing the low two address bits makes byte and word accesses count for the dword they
      // touch. The first hit ends the search, so a pad is listed once however often it is written.
      for (size_t i = first; i < run.core->pch.writes.size(); i++) {
        if ((run.core->pch.writes[i].address & ~3ull) == dw0 ||
            (run.core->pch.writes[i].address & ~3ull) == dw0 + 4) {
          run.result.padChanges.push_back({pad, run.core->pch.PadDw0(pad), 0});
          break;
        }
      }
    }
  }
  // Taken while image and core are both alive, so it shows what the module itself left behind.
  run.result.leaks = run.core->Leaks();
  return run;
}

// An empty entry such as {44, {}} is a check too: token 44 must have been written, and with a null
// pointer.
struct Verb {
  uint16_t vendor = 0, device = 0, dwords = 0; // vendor 0: the token holds NULL
};

struct DispatchCase {
  const char *name;
  Machine machine;
  int main;   // final count of the main table; -1: never written
  int second; // final count of the second table; -1: never written
  int values; // final count of the value table; -1: never written
  // These tokens must have been written and hold the value given; an expected 0 is not met by a
  // token left alone.
  std::map<uint32_t, uint64_t> scalars;
  std::vector<uint32_t> unwritten;
  // For tokens that hold addresses: they depend on where the image was loaded, so a case can
  // require just that they are not null.
  std::vector<uint32_t> nonNull;
  std::map<uint32_t, Verb> verbs;
  std::vector<uint32_t> hookPads; // pads the late hook writes
  EFI_STATUS dispatch = EFI_SUCCESS;
};

// googletest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the structure.
void PrintTo(const DispatchCase &c, std::ostream *os) {
  *os << c.name;
}

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, BoardPcdsAsTheBoardDerivesThem) {
  const DispatchCase &c = GetParam();
  LoadedRun run = RunMachine(c.machine);
  EXPECT_EQ(run.result.entry, EFI_SUCCESS);
  // Stops here when no dispatcher was published, because the lines below read the optional value.
  ASSERT_TRUE(run.result.dispatch.has_value());
  EXPECT_EQ(*run.result.dispatch, c.dispatch) << StatusText(*run.result.dispatch);
  EXPECT_TRUE(run.core->errors.empty()) << run.core->errors.front();
  EXPECT_TRUE(run.result.leaks.empty());

  // Gives -1 for a count that was not written, so a case can tell "no table published" from
  // "published with no rows".
  auto count = [&](uint32_t cnt) {
    return run.Written(cnt) ? static_cast<int>(run.Final(cnt)) : -1;
  };
  EXPECT_EQ(count(52), c.main);
  EXPECT_EQ(count(54), c.second);
  EXPECT_EQ(count(41), c.values);
  for (auto [token, value] : c.scalars) {
    EXPECT_TRUE(run.Written(token)) << "token " << token;
    EXPECT_EQ(run.Final(token), value) << "token " << token;
  }
  for (uint32_t token : c.unwritten) {
    EXPECT_FALSE(run.Written(token)) << "token " << token;
  }
  for (uint32_t token : c.nonNull) {
    EXPECT_NE(run.Final(token), 0u) << "token " << token;
  }
  for (auto [token, verb] : c.verbs) {
    ASSERT_TRUE(run.Written(token)) << "token " << token;
    const VerbHeader *h = run.Pointer<VerbHeader>(token);
    // A case with vendor 0 expects NULL, and there is no header to read after that.
    if (verb.vendor == 0) {
      EXPECT_EQ(h, nullptr) << "token " << token;
      continue;
    }
    ASSERT_NE(h, nullptr) << "token " << token;
    EXPECT_EQ(h->vendor, verb.vendor) << "token " << token;
    EXPECT_EQ(h->device, verb.device) << "token " << token;
    EXPECT_EQ(h->dwords, verb.dwords) << "token " << token;
    EXPECT_EQ(h->revision, 0xFF);
    EXPECT_EQ(h->sdi, 0xFF);
  }
  // Every published GPIO list holds valid pads of its board's series, in order and without
  // repeats, with reset bytes of the defined values.
  auto checkPads = [&](uint32_t token, std::vector<GpioEntry> entries) {
    for (size_t i = 0; i < entries.size(); i++) {
      const GpioEntry &e = entries[i];
      EXPECT_TRUE(run.core->pch.GroupOf(e.padId).has_value())
          << "token " << token << " pad " << std::hex << e.padId;
      // Strictly ascending pad numbers rule out wrong order and duplicates in one comparison; the
      // first row has no predecessor.
      EXPECT_TRUE(i == 0 || entries[i - 1].padId < e.padId) << std::hex << e.padId;
      // The reset value is the top byte: 0x0300E2E1 gives 3.
      uint32_t reset = e.cw0 >> 24;
      EXPECT_TRUE(reset == 0 || reset == 1 || reset == 3 || reset == 5) << reset;
    }
  };
  // Pairs of table token and count token. A board that does not publish a pair gets an empty
  // table, and the check passes without looking at anything.
  for (auto [ptr, cnt] : {std::pair{51u, 52u}, {53u, 54u}, {293u, 294u}, {57u, 58u}, {62u, 63u}}) {
    checkPads(ptr, run.Table(ptr, cnt));
  }
  // Token 55 points at a single entry and has no count token.
  if (const GpioEntry *single = run.Pointer<GpioEntry>(55)) {
    checkPads(55, {*single});
  }
  // These two lists have no count token either; they end at the first entry whose pad is 0.
  for (uint32_t token : {56u, 61u}) {
    std::vector<GpioEntry> list;
    for (const GpioEntry *e = run.Pointer<GpioEntry>(token); e != nullptr && e->padId != 0; e++) {
      list.push_back(*e);
    }
    checkPads(token, list);
  }
  // Value tables hold values below 0x100.
  for (auto [ptr, cnt] : {std::pair{40u, 41u}, {59u, 60u}, {64u, 65u}}) {
    const uint32_t *v = run.Pointer<uint32_t>(ptr);
    for (uint64_t i = 0; v != nullptr && i < run.Final(cnt); i++) {
      EXPECT_LT(v[i], 0x100u) << "token " << ptr;
    }
  }
  // A hook has to be published in every case, including those that expect no pads and the one
  // whose dispatcher fails. An empty hookPads therefore means that the hook ran and wrote nothing.
  ASSERT_TRUE(run.result.hook.has_value());
  EXPECT_EQ(*run.result.hook, EFI_SUCCESS);
  EXPECT_EQ(run.HookPads(), c.hookPads);
}

// What the hook writes when Setup is all zero. Comparing the cases shows what a zero byte adds:
// 790 adds 0x0204000B, 791 adds 0x02060006, and 1290 adds 0x0200000C and 0x02000010. Pad
// 0x02000015 is written in each combination tested while Setup exists.
const uint32_t kBoard32AllPads[] = {0x0200000C, 0x02000010, 0x02000015, 0x0204000B, 0x02060006};

// Rows are positional, in the order of DispatchCase, and dispatch is EFI_SUCCESS when left out.
// Empty lists mean that nothing is claimed about those tokens, except for hookPads, where empty
// means no pad. A main count of 149 is the generic table staying in force, as for UnknownBoard;
// other counts come from a family. Token 61 shows a case decided by Setup: board 19 at boot mode
// 17 leaves it unwritten until byte 1399 is 1.
const DispatchCase kCases[] = {
    {"Board4Variant134",
     {4, 134},
     103,
     36,
     26,
     {{72, 1},
      {66, 0},
      {71, 0},
      {67, 0},
      {68, 0},
      {297, 1},
      {252, 1},
      {296, 1},
      {253, 2},
      {254, 7},
      {295, 1},
      {291, 1},
      {292, 0},
      {58, 3},
      {60, 1},
      {63, 1},
      {294, 2}},
     {208, 64, 65},
     {57, 59, 62, 293},
     {{44, {}}},
     {}},
    {"Board134Variant96HotPlug",
     {134, 96, 2, {{1205, 1}, {1392, 5}}},
     140,
     6,
     32,
     {{252, 1},    {253, 2},      {254, 5},  {291, 1},    {292, 5},         {58, 2},
      {60, 2},     {63, 2},       {65, 2},   {208, 1},    {209, 1},         {210, 2},
      {211, 0},    {212, 13},     {214, 1},  {220, 1},    {222, 0x2010011}, {223, 0},
      {225, kE11}, {226, 0x188C}, {227, 15}, {228, 0x6F}, {229, 0}},
     {295, 296, 297},
     {},
     {},
     {}},
    {"Board5Variant133PatchAndOverride",
     {5, 133, 2, {{1393, 1}, {1052, 1}, {1205, 1}}},
     51,
     35,
     32,
     {{210, 1}, {212, 0x2020004}, {222, 0x2010010}, {58, 4}, {63, 1}, {291, 1}, {292, 0}},
     {59, 64, 295},
     {},
     {{44, {0x10EC, 0x0286, 0}}, {45, {0x10EC, 0x0298, 0}}},
     {}},
    {"Board20Variant129",
     {20, 129},
     129,
     12,
     27,
     {{295, 1}, {58, 4}, {60, 1}, {65, 2}},
     {252, 296, 297, 62},
     {},
     {},
     {}},
    {"Board12Variant3",
     {12, 3},
     114,
     32,
     36,
     {{72, 1},          {208, 0x100}, {209, 9},         {210, 2},    {212, 0x2000008},
      {214, 1},         {220, 1},     {222, 0x203000A}, {225, kE11}, {226, 0x188C},
      {227, 15},        {228, 0x6F},  {230, 0x10},      {231, 5},    {234, 0x2000006},
      {244, 0x2030009}, {247, kE11},  {248, 0x188C},    {249, 15},   {250, 0x6F}},
     {61, 298, 252, 299},
     {55, 56},
     {{44, {0x10EC, 0x0274, 0}}, {45, {0x10EC, 0x0286, 0}}},
     {}},
    {"Board7Variant7",
     {7, 7},
     114,
     28,
     32,
     {{65, 1},
      {63, 1},
      {298, 1},
      {208, 1},
      {209, 1},
      {210, 1},
      {212, 0x2040000},
      {222, 0x2010011},
      {252, 1},
      {253, 1},
      {254, 4},
      {299, 0x200000C},
      {291, 1},
      {300, 0x204000C}},
     {230},
     {55, 56, 61, 62, 64},
     {{44, {0x10EC, 0x0286, 68}}},
     {}},
    {"Board19S3Resume",
     {19, 19, 2, {}, 17},
     114,
     28,
     32,
     {{298, 1}, {253, 1}},
     {61, 299, 300},
     {},
     {{44, {0x10EC, 0x0298, 152}}},
     {}},
    {"Board19S3ResumeWithWakeByte",
     {19, 19, 2, {{1399, 1}}, 17},
     114,
     28,
     32,
     {},
     {},
     {61},
     {},
     {}},
    {"Board3Variant11", {3, 11}, 114, 28, 32, {{208, 0x100}, {212, 13}}, {230, 61}, {}, {}, {}},
    {"Board27WithoutSetupStillSucceeds",
     {27, 27, 2, {}, 0, false},
     149,
     -1,
     0,
     {{72, 0}},
     {},
     {},
     {{44, {}}},
     {}},
    {"Board7WithoutSetupFails",
     {7, 7, 2, {}, 0, false},
     149,
     -1,
     0,
     {},
     {298},
     {},
     {},
     {},
     EFI_NOT_FOUND},
    {"Board32",
     {32, 0, 2, {{791, 1}, {1290, 1}}},
     139,
     -1,
     0,
     {{72, 1},
      {275, 1},
      {208, 0x100},
      {209, 9},
      {210, 1},
      {212, 0x2010000},
      {214, 1},
      {220, 1},
      {222, 0x2040017},
      {223, 0},
      {225, kE57},
      {226, 0x188A},
      {227, 7},
      {228, 0x57},
      {229, 1},
      {270, 3}},
     {211},
     {55},
     {{44, {0x10EC, 0x0298, 156}}},
     {0x02000015, 0x0204000B}},
    {"Board32SetupZero",
     {32, 0},
     139,
     -1,
     0,
     {},
     {},
     {},
     {},
     {std::begin(kBoard32AllPads), std::end(kBoard32AllPads)}},
    {"Board64Variant112",
     {64, 112, 1},
     132,
     17,
     0,
     {},
     {208},
     {55},
     {{44, {0x10EC, 0x0888, 244}}},
     {}},
    {"Board65",
     {65, 0, 1},
     131,
     -1,
     0,
     {{208, 0x100100},
      {209, 9},
      {210, 1},
      {212, 0x1060010},
      {214, 1},
      {220, 1},
      {222, 0x106000C},
      {223, 0},
      {225, kE0C},
      {226, 0x1881},
      {227, 4},
      {228, 0x0C},
      {229, 1}},
     {},
     {55},
     {{44, {0x10EC, 0x0286, 62}}, {45, {0x10EC, 0x0298, 68}}},
     {}},
    {"Board66Variant102",
     {66, 102, 1},
     131,
     29,
     0,
     {{208, 0x100100}},
     {},
     {55},
     {{44, {0x10EC, 0x0899, 780}}},
     {}},
    {"Board66Variant104", {66, 104, 1}, 109, -1, 0, {}, {55}, {}, {{44, {0x10EC, 0x0274, 72}}}, {}},
    {"Board66OtherVariant", {66, 1, 1}, 196, -1, 0, {}, {55}, {}, {{44, {0x10EC, 0x0274, 72}}}, {}},
    {"Board69Variant6",
     {69, 6, 1},
     127,
     -1,
     0,
     {{71, 1}, {222, 0x1030009}, {212, 0x103000B}, {210, 1}, {229, 1}, {228, 0x0C}},
     {},
     {55},
     {{44, {0x10EC, 0x0888, 0}}},
     {}},
    {"Board72",
     {72, 0, 1},
     184,
     -1,
     0,
     {{71, 1}, {222, 0x106000C}, {212, 0x1060010}},
     {},
     {},
     {{44, {0x10EC, 0x0888, 0}}, {46, {0x10EC, 0x0899, 0}}},
     {}},
    {"Board74SaSetupHook",
     {74, 0, 1, {}, 0, true, {{497, 1}}},
     185,
     -1,
     0,
     {{71, 1}, {212, 0x1060010}, {222, 0x106000C}},
     {},
     {},
     {{44, {0x10EC, 0x0888, 0}}},
     {0x01070002}},
    {"Board74SaSetupByteZero", {74, 0, 1}, 185, -1, 0, {}, {}, {}, {}, {}},
    {"Board97",
     {97, 0},
     98,
     -1,
     0,
     {{69, 1}, {276, 1}, {277, 0}, {72, 1}},
     {70},
     {55},
     {{44, {0x10EC, 0x0274, 60}}},
     {}},
    {"Board98",
     {98, 0},
     124,
     -1,
     0,
     {{70, 1}, {276, 1}, {277, 4}, {72, 1}},
     {69},
     {55},
     {{44, {}}},
     {}},
    {"Board10", {10, 0}, 151, -1, 35, {{66, 1}}, {}, {}, {{44, {0x10EC, 0x0298, 156}}}, {}},
    {"UnknownBoard",
     {200, 0},
     149,
     -1,
     0,
     {{55, 0}, {56, 0}, {66, 0}, {72, 0}},
     {208, 270, 54},
     {},
     {{44, {}}, {45, {}}},
     {}},
    {"Board1HasNoMainTable",
     {1, 0},
     -1,
     -1,
     0,
     {},
     {51, 52},
     {},
     {{44, {0x10EC, 0x0286, 62}}, {45, {0x10EC, 0x0298, 68}}},
     {}},
};

// The case name becomes part of the test name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Boards, Dispatch, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BoardHooks, SaSetupHookSwitchesThePadToGpioMode) {
  Machine m{74, 0, 1, {}, 0, true, {{497, 1}}};
  BoardRunOptions options;
  uint32_t pad = 0x01070002;
  // The preset has 0x800 set within the mode bits 0x1C00. Clearing those bits turns 0x44000B00
  // into 0x44000300, so the test sees both the change and the bits that have to survive it. It is
  // made before the hook's writes are counted.
  options.afterEntry = [&](PeiCore &core) { core.pch.SetPadDw0(pad, 0x44000B00); };
  LoadedRun run = RunMachine(m, options);
  EXPECT_EQ(run.HookPads(), std::vector<uint32_t>{pad});
  EXPECT_EQ(run.core->pch.PadDw0(pad) & 0x1C00, 0u) << "pad mode 0";
  EXPECT_EQ(run.core->pch.PadDw0(pad) & ~0x1C00u, 0x44000300u) << "the rest as it was";
}

// The hook reads Setup for itself and must give up before touching a pad when the variable is
// missing.
TEST(BoardHooks, Board32HookFailsWithoutSetup) {
  Machine m{32, 0};
  m.setupPresent = false;
  LoadedRun run = RunMachine(m);
  ASSERT_TRUE(run.result.hook.has_value());
  EXPECT_EQ(*run.result.hook, EFI_NOT_FOUND);
  EXPECT_TRUE(run.HookPads().empty());
}

TEST(BoardHooks, Board32HookDrivesItsOutputsLow) {
  // With all three bytes set the hook skips its other pads, which leaves 0x02000015 alone.
  Machine m{32, 0, 2, {{790, 1}, {791, 1}, {1290, 1}}};
  BoardRunOptions options;
  // Bit 0 starts as 1, so the expected 0x44000300 shows that it was cleared and that the remaining
  // bits were kept.
  options.afterEntry = [](PeiCore &core) { core.pch.SetPadDw0(0x02000015, 0x44000301); };
  LoadedRun run = RunMachine(m, options);
  EXPECT_EQ(run.HookPads(), std::vector<uint32_t>{0x02000015});
  EXPECT_EQ(run.core->pch.PadDw0(0x02000015), 0x44000300u);
}

TEST(BoardFamilyA, InterruptPatchNeedsBothSetupBytes) {
  // Runs the board afresh with the given Setup bytes and returns cw0 of one row by value, since
  // the table goes away with the run.
  auto entry = [](std::vector<std::pair<int, uint8_t>> setup) {
    LoadedRun run = RunMachine({4, 133, 2, setup});
    for (const GpioEntry &e : run.Table(51, 52)) {
      if (e.padId == 0x02010010)
        return e.cw0;
    }
    ADD_FAILURE() << "pad 0x02010010 not in the table";
    return 0u;
  };
  // The unpatched value is taken from a run with zero bytes instead of a constant, so the
  // comparisons hold whatever the table stores there.
  uint32_t stored = entry({});
  EXPECT_NE(stored & 0x00FF0000, 0u) << "the stored entry routes its interrupt";
  EXPECT_EQ(entry({{1393, 1}}), stored);
  EXPECT_EQ(entry({{1052, 1}}), stored);
  // The byte has to be exactly 1; another non-zero value does not count as on.
  EXPECT_EQ(entry({{1393, 2}, {1052, 1}}), stored);
  // The patch clears bits 16 to 23 and sets bit 15, leaving the rest of the word as stored.
  EXPECT_EQ(entry({{1393, 1}, {1052, 1}}), (stored & 0xFF00FFFF) | 0x8000);
  // The other variants patch pad 0x02010011.
  LoadedRun run = RunMachine({4, 96, 2, {{1393, 1}, {1052, 1}}});
  bool found = false;
  for (const GpioEntry &e : run.Table(51, 52)) {
    if (e.padId == 0x02010011) {
      found = true;
      // The mask covers bits 15 to 23, so this one comparison checks both halves of the patch:
      // eight bits clear and bit 15 set.
      EXPECT_EQ(e.cw0 & 0x00FF8000, 0x8000u);
    }
  }
  EXPECT_TRUE(found);
}

TEST(BoardFamilyA, TellingRowsOfTheMainTable) {
  LoadedRun run = RunMachine({4, 0});
  std::map<uint32_t, std::pair<uint32_t, uint32_t>> rows;
  for (const GpioEntry &e : run.Table(51, 52))
    rows[e.padId] = {e.cw0, e.cw1};
  // Checked before the lookups because indexing a map adds missing keys. Rows with the same pad
  // would merge, so 140 also proves that the pads are distinct.
  ASSERT_EQ(rows.size(), 140u);
  EXPECT_EQ(rows[0x02000007], std::make_pair(0x0300E2E1u, 0x00000001u));
  EXPECT_EQ(rows[0x0200000C], std::make_pair(0x0100A2E1u, 0x00000001u));
  EXPECT_EQ(rows[0x02000010], std::make_pair(0x030085E3u, 0x00000001u));
}

TEST(BoardFamilyA, AlternativeSmallTablesWhenHotPlugAndPatchAreOn) {
  auto table = [](uint16_t variant, uint32_t token, std::vector<std::pair<int, uint8_t>> setup) {
    LoadedRun run = RunMachine({4, variant, 2, setup});
    return run.Final(token);
  };
  // Byte 1205 is the hot plug setting that the runs compared against also have; 1393 and 1052 are
  // the pair that switches on the interrupt patch.
  const std::vector<std::pair<int, uint8_t>> all = {{1205, 1}, {1393, 1}, {1052, 1}};
  EXPECT_NE(table(96, 64, all), table(96, 64, {{1205, 1}}));
  EXPECT_NE(table(132, 62, all), table(132, 62, {{1205, 1}}));
  LoadedRun run = RunMachine({4, 129, 2, all});
  EXPECT_EQ(run.Final(65), 1u);
  EXPECT_EQ(run.Final(252), 1u);
}

TEST(BoardGeneric, DisplayAudioCodecFollowsTheProcessor) {
  // Neighbouring values show that the stepping, the low four bits, matters: 0x000406E3 gives
  // 0x2809 but 0x000406E4 gives 0x280B, and 0x000506ED and 0x000506EE differ the other way round.
  // The last value sets a bit above the family and model fields used by the rest.
  struct {
    uint32_t signature;
    uint16_t device;
  } const cases[] = {
      {0x000806EA, 0x280B}, {0x000906E9, 0x280B}, {0x000406E3, 0x2809}, {0x000406E4, 0x280B},
      {0x000506ED, 0x280B}, {0x000506EE, 0x2809}, {0x000306A9, 0x2809}, {0x100806E0, 0x280B},
  };
  for (const auto &c : cases) {
    // An unknown board, so the codec table comes from the generic function without a family
    // changing it.
    Machine m{200, 0};
    m.cpuSignature = c.signature;
    LoadedRun run = RunMachine(m);
    const VerbHeader *h = run.Pointer<VerbHeader>(50);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->vendor, 0x8086);
    EXPECT_EQ(h->device, c.device) << std::hex << c.signature;
    EXPECT_EQ(h->dwords, 14);
  }
}

TEST(BoardGeneric, FamilyFunctionOverridesTheGenericTable) {
  LoadedRun run = RunMachine({4, 134});
  std::vector<uint64_t> counts;
  // Uses the write log because Final would show just the last value. The generic 149 must come
  // first and the family's 103 second; in the other order the generic table would win.
  for (const PcdWrite &w : run.core->pcdWrites) {
    if (w.token == 52)
      counts.push_back(w.value);
  }
  EXPECT_EQ(counts, (std::vector<uint64_t>{149, 103}));
}

TEST(BoardRegistry, EntryFillsSlotsOneToEightAndPublishesTheDispatcher) {
  // Dispatcher and hook are both switched off, so the registry is seen as the entry point leaves
  // it.
  LoadedRun run = RunMachine({4, 0}, {false, false, nullptr});
  const uint32_t *slots = run.Pointer<uint32_t>(287);
  ASSERT_NE(slots, nullptr);
  // Slot 0 is left empty; registration starts at slot 1.
  EXPECT_EQ(slots[0], 0u);
  for (int i = 1; i <= 8; i++)
    EXPECT_NE(slots[i], 0u) << i;
  for (int i = 9; i < 16; i++)
    EXPECT_EQ(slots[i], 0u) << i;
  // Slot 1 matches every board; slot 2 starts with board 4.
  const uint16_t *generic = reinterpret_cast<const uint16_t *>(uintptr_t(slots[1]));
  // The first 16-bit word of a registered table is the board number of its first row, and 0xF000
  // is the value that stands for any board.
  EXPECT_EQ(generic[0], 0xF000);
  EXPECT_EQ(reinterpret_cast<const uint16_t *>(uintptr_t(slots[2]))[0], 4);
  EXPECT_NE(run.Final(23), 0u);
  EXPECT_TRUE(run.result.leaks.empty()) << "the registry is held by its PCD";
}

TEST(BoardRegistry, DispatcherAlreadySetIsLeftAlone) {
  // Driven by hand because RunMachine would call whatever token 23 holds, and the value used here
  // is not a function.
  auto core = MakeCore({4, 134});
  uint64_t other = 0x12345678;
  core->PresetPcd(23, PcdType::U64, &other, 8);
  ModuleImage image(BOARD_IMAGE);
  EXPECT_EQ(image.Enter(*core), EFI_SUCCESS);
  EXPECT_EQ(core->PcdScalar(23), other);
  // The value check alone would miss a rewrite with the same number, so the write log is searched
  // as well.
  for (const PcdWrite &w : core->pcdWrites)
    EXPECT_NE(w.token, 23u);
  const uint32_t *slots =
      reinterpret_cast<const uint32_t *>(uintptr_t(core->PcdScalar(287).value_or(0)));
  ASSERT_NE(slots, nullptr);
  EXPECT_NE(slots[8], 0u) << "the tables are registered all the same";
}

TEST(BoardRegistry, FullRegistryKeepsSlotOneAndRefusesTheRest) {
  auto core = MakeCore({4, 134});
  VOID *buffer = nullptr;
  // 64 bytes are the 16 slots of four bytes that the module expects.
  ASSERT_EQ(core->AllocatePool(64, &buffer), EFI_SUCCESS);
  static const uint32_t kOtherRows[2] = {0, 0};
  uint32_t *slots = static_cast<uint32_t *>(buffer);
  // Slots 2 to 15 are taken by a foreign table; 0 and 1 are free. The module needs eight slots and
  // can get one.
  for (int i = 0; i < 16; i++)
    slots[i] = i >= 2 ? uint32_t(uintptr_t(kOtherRows)) : 0;
  uint32_t address = uint32_t(uintptr_t(buffer));
  core->PresetPcd(287, PcdType::U32, &address, 4);
  ModuleImage image(BOARD_IMAGE);
  EXPECT_EQ(image.Enter(*core), EFI_SUCCESS);
  EXPECT_NE(slots[1], 0u);
  for (int i = 2; i < 16; i++)
    EXPECT_EQ(slots[i], uint32_t(uintptr_t(kOtherRows))) << i;
  // The one allocation is the test's own; a registry made by the module would be a second.
  EXPECT_EQ(core->pool.size(), 1u) << "the existing registry is used";
}

TEST(BoardRegistry, PoolFailureRegistersNothingButTheEntrySucceeds) {
  auto core = MakeCore({4, 134});
  // Makes pool allocation fail from the first request on, so the registry cannot be created.
  core->failPoolFrom = 0;
  ModuleImage image(BOARD_IMAGE);
  EXPECT_EQ(image.Enter(*core), EFI_SUCCESS);
  EXPECT_EQ(core->PcdScalar(287).value_or(0), 0u);
  uint64_t dispatcher = core->PcdScalar(23).value_or(0);
  ASSERT_NE(dispatcher, 0u);
  auto dispatch = reinterpret_cast<EFI_STATUS(EFIAPI *)(VOID *)>(uintptr_t(dispatcher));
  BoardInitContext context{0x494E4942, 1};
  // The dispatcher is still published and callable. With no registry it must succeed without
  // writing a PCD, so the length of the log stays the same.
  size_t writes = core->pcdWrites.size();
  EXPECT_EQ(dispatch(&context), EFI_SUCCESS) << "no registry: nothing runs";
  EXPECT_EQ(core->pcdWrites.size(), writes);
  EXPECT_TRUE(core->Leaks().empty());
}

TEST(BoardRegistry, NullContextIsRefused) {
  auto core = MakeCore({4, 134});
  ModuleImage image(BOARD_IMAGE);
  ASSERT_EQ(image.Enter(*core), EFI_SUCCESS);
  auto dispatch =
      reinterpret_cast<EFI_STATUS(EFIAPI *)(VOID *)>(uintptr_t(core->PcdScalar(23).value_or(0)));
  // The argument has to be checked before any board function runs; an unchanged log shows that
  // none had an effect.
  size_t writes = core->pcdWrites.size();
  EXPECT_EQ(dispatch(nullptr), EFI_INVALID_PARAMETER);
  EXPECT_EQ(core->pcdWrites.size(), writes);
}

} // namespace
