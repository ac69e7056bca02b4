// fwbench's pieces fed crafted inputs: a PE image's section table, LZMA, a callgrind profile, the
// names of the emulator's image copies, and the budget check (including figures over budget, and
// the program's exit code for them).
#include "cli/bench/Figures.h"
#include "tests/support/RunProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

using fwbench::BudgetFinding;
using fwbench::Figures;
using fwbench::ImageFigures;

// Writes v in little-endian order and grows the buffer with zero bytes when the field ends past
// it, so header fields can be put in whatever order suits. Put(b, 0, 0x5A4D, 2) stores 4D 5A, the
// letters MZ. width must not exceed 8, since v has 64 bits.
void Put(std::vector<uint8_t> &b, size_t at, uint64_t v, unsigned width) {
  if (b.size() < at + width)
    b.resize(at + width);
  for (unsigned i = 0; i < width; ++i)
    b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// PeImage writes the virtual size at byte 8 of the section header after the name, so a name longer
// than 8 characters would lose its tail.
struct Section {
  const char *name;
  uint32_t virtualSize, rawSize, flags;
};

// A PE32+ (or PE32) header with the given sections and base relocation directory size.
std::vector<uint8_t> PeImage(bool pe32Plus, uint16_t machine, const std::vector<Section> &sections,
                             uint32_t relocSize) {
  std::vector<uint8_t> b(0x40, 0);
  Put(b, 0, 0x5A4D, 2);
  // The field at 0x3C holds the offset of the PE signature, here directly behind the 64-byte DOS
  // header.
  Put(b, 0x3C, 0x40, 4);
  const size_t pe = 0x40;
  Put(b, pe, 0x00004550, 4);
  Put(b, pe + 4, machine, 2);
  Put(b, pe + 6, sections.size(), 2);
  // Sixteen directories of 8 bytes follow the fixed part: 112 + 128 = 240 for PE32+, 96 + 128 =
  // 224 for PE32. The section table is placed by this size, so it must agree with the header's
  // size field.
  const size_t optionalSize = (pe32Plus ? 112 : 96) + 16 * 8;
  Put(b, pe + 20, optionalSize, 2);
  const size_t optional = pe + 24;
  Put(b, optional, pe32Plus ? 0x20B : 0x10B, 2);
  const size_t directories = optional + (pe32Plus ? 112 : 96);
  Put(b, directories - 4, 16, 4);
  // Directory 5 describes the base relocations, address first and then size. The size comes from
  // relocSize and not from a section, so a test can make the two differ.
  Put(b, directories + 8 * 5, 0x3000, 4);
  Put(b, directories + 8 * 5 + 4, relocSize, 4);
  size_t table = optional + optionalSize;
  for (size_t i = 0; i < sections.size(); ++i) {
    size_t s = table + 40 * i;
    // Writing the last byte of the 40-byte header first grows the buffer to hold it; the name loop
    // below indexes the vector directly and would otherwise run past its end.
    Put(b, s + 39, 0, 1);
    for (size_t c = 0; sections[i].name[c] != '\0'; ++c)
      b[s + c] = static_cast<uint8_t>(sections[i].name[c]);
    Put(b, s + 8, sections[i].virtualSize, 4);
    Put(b, s + 16, sections[i].rawSize, 4);
    Put(b, s + 36, sections[i].flags, 4);
  }
  // The filler makes the file larger than its headers. No section points into it, because the raw
  // data offsets stay 0.
  b.resize(b.size() + 512, 0xCC);
  return b;
}

constexpr uint32_t kCode = 0x60000020;  // code, execute, read
constexpr uint32_t kRdata = 0x40000040; // initialized data, read
constexpr uint32_t kData = 0xC0000040;  // initialized data, read, write
constexpr uint32_t kBss = 0xC0000080;   // uninitialized data, read, write
constexpr uint32_t kReloc = 0x42000040; // initialized data, discardable, read

TEST(BenchImages, SectionsAreSortedIntoCodeReadOnlyWritableAndRelocations) {
  for (bool plus : {true, false}) {
    auto bytes = PeImage(plus, plus ? 0x8664 : 0x014C,
                         {{".text", 0x1234, 0x1400, kCode},
                          {".rdata", 0x222, 0x400, kRdata},
                          {".data", 0x300, 0x200, kData},
                          {".bss", 0x80, 0, kBss},
                          {".reloc", 0x30, 0x200, kReloc}},
                         0x2C);
    ImageFigures f = fwbench::ReadPeImage(bytes, "Crafted");
    EXPECT_EQ(f.machine, plus ? "x64" : "ia32");
    EXPECT_EQ(f.file, bytes.size());
    // The virtual size counts, not the raw size of 0x1400, which is rounded up to the file
    // alignment.
    EXPECT_EQ(f.text, 0x1234u);
    EXPECT_EQ(f.rodata, 0x222u);
    // The writable sections are added up: 0x300 for .data plus 0x80 for .bss, which takes no room
    // in the file.
    EXPECT_EQ(f.data, 0x380u);
    // The figure is the directory's size, 0x2C, and not the .reloc section's 0x30.
    EXPECT_EQ(f.relocs, 0x2Cu);
  }
}

TEST(BenchImages, WhatIsNotAPeImageIsRejectedWithTheReason) {
  auto good = PeImage(true, 0x8664, {{".text", 16, 16, kCode}}, 0);
  struct Case {
    std::vector<uint8_t> bytes;
    const char *reason;
  };
  auto noMz = good;
  noMz[0] = 'X';
  auto noPe = good;
  noPe[0x40] = 'X';
  auto badMagic = good;
  Put(badMagic, 0x40 + 24, 0x1234, 2);
  // The cut at 0x50 keeps the MZ and PE signatures but ends inside the 20-byte file header that
  // starts at 0x44, so the length check has to catch it.
  std::vector<uint8_t> truncated(good.begin(), good.begin() + 0x50);
  for (const Case &c : {Case{noMz, "MZ"}, Case{noPe, "PE signature"}, Case{badMagic, "magic"},
                        Case{truncated, "truncated"}}) {
    try {
      fwbench::ReadPeImage(c.bytes, "Bad");
      ADD_FAILURE() << "accepted an image without " << c.reason;
    } catch (const std::runtime_error &e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(BenchImages, LzmaSizeIsAValidStreamThatFollowsTheContent) {
  std::vector<uint8_t> zeros(64 * 1024, 0);
  std::vector<uint8_t> noise(64 * 1024);
  // The fixed seed gives the same noise on every run, so the size limits below can't fail by
  // chance.
  std::mt19937 random(7);
  for (auto &b : noise)
    b = static_cast<uint8_t>(random());
  uint64_t small = fwbench::LzmaSize(zeros);
  uint64_t large = fwbench::LzmaSize(noise);
  EXPECT_LT(small, 1024u);
  EXPECT_GT(large, noise.size());
  // Random bytes don't compress, so the stream must exceed its 65536 input bytes, but by less than
  // 2 percent: 65536 / 50 allows 1310 bytes of overhead.
  EXPECT_LT(large, noise.size() + noise.size() / 50);
  EXPECT_GE(small, 13u); // the header alone
}

TEST(BenchProfile, SelfCostPerObjectSkipsInclusiveCallCosts) {
  // Compressed names, a call whose inclusive cost must not count for the caller's object, and
  // objects named again by id later.
  std::istringstream profile(R"(version: 1
creator: callgrind-3.19.0
positions: line
events: Ir
summary: 1000

ob=(1) /usr/lib/libc.so.6
fl=(1) ???
fn=(1) memcpy
0 100

ob=(2) /tmp/fwemu-image-ConfigFormsDxe-Ab12Cd
fl=(2) ???
fn=(2) CopyMem
0 40
+2 2
cob=(1)
cfi=(1)
cfn=(1)
calls=3 0
0 500
fn=(3) Entry
0 7

ob=(3) /tmp/fwemu-pei-BoardGpioPei-zz9ZZ9
fl=(3) ???
fn=(4) _ModuleEntryPoint
0 5

ob=(2)
fl=(2)
fn=(2)
0 1
)");
  auto cost = fwbench::CallgrindSelfCostByObject(profile);
  EXPECT_EQ(cost["/usr/lib/libc.so.6"], 100u);
  // The lines under this object add up to 40 + 2 + 7 + 1 = 50. The 500 after calls= is inclusive
  // cost and is left out, cob= must not change the current object, and the last 1 arrives through
  // the bare id (2).
  EXPECT_EQ(cost["/tmp/fwemu-image-ConfigFormsDxe-Ab12Cd"], 50u);
  EXPECT_EQ(cost["/tmp/fwemu-pei-BoardGpioPei-zz9ZZ9"], 5u);
}

TEST(BenchProfile, ImageCopiesNameTheirModule) {
  const std::pair<const char *, const char *> cases[] = {
      {"/tmp/fwemu-image-ConfigFormsDxe-Ab12Cd", "ConfigFormsDxe"},
      {"/tmp/fwemu-pei-BoardGpioPei-zz9ZZ9", "BoardGpioPei"},
      {"/tmp/fwemu-image-Settings_Guard-123456", "Settings_Guard"},
      {"/tmp/fwemu-image-Ab12Cd", nullptr}, // no module name
      {"/usr/lib/libc.so.6", nullptr},
      {"/work/build/host-release/cli/fwemu", nullptr},
  };
  for (auto [path, module] : cases) {
    auto got = fwbench::ModuleOfObject(path);
    // The null case is split off because comparing a string with a null pointer is undefined.
    if (module == nullptr) {
      EXPECT_FALSE(got) << path;
    } else {
      EXPECT_EQ(got.value_or("(none)"), module) << path;
    }
  }
}

// The LZMA entries are recorded sizes, and the limit is that size plus the growth: 30000 becomes
// 33000 and 5000 becomes 5500. A module without its own text entry falls under the default, as
// SmallDxe does.
nlohmann::json Budgets() {
  return nlohmann::json::parse(R"({
    "text": {"default": 16384, "ConfigFormsDxe": 49152, "BoardGpioPei": 12288},
    "instructions": {"all-modules": 2000000},
    "lzma-growth-percent": 10,
    "lzma": {"ConfigFormsDxe": 30000, "SmallDxe": 5000, "BoardGpioPei": 16000}
  })");
}

// The text sizes, the instruction count and two of the LZMA sizes sit exactly on their limits, so
// adding 1 breaks one budget. The tests reach images by position, so the order here matters.
Figures Within() {
  Figures f;
  f.images = {{"BoardGpioPei", "ia32", 60000, 12288, 1, 1, 1, 16000},
              {"ConfigFormsDxe", "x64", 90000, 49152, 1, 1, 1, 33000},
              {"SmallDxe", "x64", 20000, 16384, 1, 1, 1, 5500}};
  f.moduleInstructions = 2000000;
  return f;
}

// Keeps the findings that break a budget and drops the notes, such as the one for an image with no
// recorded LZMA size.
std::vector<std::string> Exceeded(const Figures &f) {
  std::vector<std::string> out;
  for (const BudgetFinding &b : fwbench::CheckBudgets(f, Budgets()))
    if (b.exceeded)
      out.push_back(b.text);
  return out;
}

TEST(BenchBudgets, FiguresAtTheLimitsHold) {
  EXPECT_TRUE(Exceeded(Within()).empty());
}

TEST(BenchBudgets, EachFigureOverItsBudgetIsReported) {
  struct Case {
    const char *what;
    void (*change)(Figures &);
    const char *mentions;
  };
  const Case cases[] = {
      {"small DXE .text", [](Figures &f) { f.images[2].text = 16385; }, "SmallDxe: .text"},
      {"ConfigFormsDxe .text", [](Figures &f) { f.images[1].text = 49153; },
       "ConfigFormsDxe: .text"},
      {"PEI code", [](Figures &f) { f.images[0].text = 12289; }, "BoardGpioPei: .text"},
      {"LZMA growth", [](Figures &f) { f.images[1].lzma = 33001; }, "ConfigFormsDxe: LZMA"},
      {"instructions", [](Figures &f) { f.moduleInstructions = 2000001; }, "all modules"},
      {"instructions not measured", [](Figures &f) { f.moduleInstructions.reset(); },
       "not measured"},
      // A module that lands later is held to the default.
      {"new module",
       [](Figures &f) {
         // The text size of 20000 exceeds the default of 16384. The missing LZMA record yields a
         // note as well, which Exceeded filters out, so the count stays at one.
         f.images.push_back({"NewDxe", "x64", 1, 20000, 0, 0, 0, 9});
       },
       "NewDxe: .text"},
  };
  for (const Case &c : cases) {
    Figures f = Within();
    c.change(f);
    auto exceeded = Exceeded(f);
    // Exactly one finding shows that the change did not spill over into another budget, and it
    // guards the index below.
    ASSERT_EQ(exceeded.size(), 1u) << c.what;
    EXPECT_NE(exceeded[0].find(c.mentions), std::string::npos) << c.what << ": " << exceeded[0];
  }
}

TEST(BenchBudgets, AnImageWithoutARecordedLzmaSizeIsANoteNotAFailure) {
  Figures f = Within();
  f.images.push_back({"NewDxe", "x64", 1, 100, 0, 0, 0, 4321});
  auto findings = fwbench::CheckBudgets(f, Budgets());
  // Figures that hold produce no finding, so the note is the sole entry.
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_FALSE(findings[0].exceeded);
  EXPECT_NE(findings[0].text.find("NewDxe"), std::string::npos);
}

TEST(BenchBudgets, FiguresSurviveTheirJsonForm) {
  Figures f = Within();
  f.modules = {{"ConfigFormsDxe", 12345, 678}, {"BoardGpioPei", 9, std::nullopt}};
  // 25.5 / 18.25 has no finite binary form, so it also tests that the JSON text keeps full double
  // precision.
  f.boot = fwbench::BootFigures{11, 25.5, 18.25, 25.5 / 18.25, 20.5, 12.25, 100, 3.5};
  Figures back = fwbench::FiguresFromJson(nlohmann::json::parse(fwbench::ToJson(f).dump()));
  EXPECT_EQ(fwbench::ToJson(back), fwbench::ToJson(f));
  // The JSON library's own exceptions don't derive from std::runtime_error, so the reader has to
  // report missing fields with its own error type.
  EXPECT_THROW(fwbench::FiguresFromJson(nlohmann::json::parse(R"({"images": [{"name": "X"}]})")),
               std::runtime_error);
}

// The program the test command runs: exit 1 and the figure named when one is over budget.
TEST(BenchProgram, CheckFailsOnAFigureOverBudget) {
  const std::string dir = ::testing::TempDir();
  auto write = [&](const std::string &name, const Figures &f) {
    std::string path = dir + "/" + name;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(path) << fwbench::ToJson(f).dump();
    return path;
  };
  std::string budgets = dir + "/budgets.json";
  std::ofstream(budgets) << Budgets().dump();
  Figures over = Within();
  over.moduleInstructions = 2500000;
  const std::string program = FWBENCH_PROGRAM " --budgets " + budgets + " check --figures ";

  auto held = fwtest::RunProgram(program + write("within.json", Within()));
  EXPECT_EQ(held.code, 0) << held.out << held.err;
  EXPECT_NE(held.out.find("budgets: all held"), std::string::npos) << held.out;

  auto failed = fwtest::RunProgram(program + write("over.json", over));
  EXPECT_EQ(failed.code, 1) << failed.out << failed.err;
  EXPECT_NE(failed.out.find("over budget: all modules: 2,500,000 instructions"), std::string::npos)
      << failed.out;

  auto bad = fwtest::RunProgram(FWBENCH_PROGRAM " check --figures " + dir + "/missing.json");
  // Exit code 2 keeps a run that could not check its figures apart from 1, a budget exceeded.
  EXPECT_EQ(bad.code, 2) << bad.err;
}

} // namespace
