// The system-information filler at front-end ready: the slots written through the platform's
// string provider for the sample notebook's SMBIOS table and for crafted tables (short records,
// missing strings, a third processor, memory sizes in every encoding), the two-line and five-line
// splits with their SetupMemFlags bytes, "QxCpuFlags", the dates and the UUIDs.
#include "tests/configformsdxe/ConfigFormsFixture.h"

#include <Platform/Protocol/ConfigForms.h>

#include <map>

namespace configforms::test {
namespace {

// Scenario variables name their namespace by GUID text, so both GUIDs are converted once for all
// the tests here.
const std::string kSetup = emu::GuidToString(gPlatformSetupVariableGuid);
const std::string kFactory = emu::GuidToString(gFactoryDataVariableGuid);

// A UTF-16 text of `chars` units (NUL-padded) as hex, for a scenario variable.
std::string Utf16Hex(const std::string &text, std::size_t chars) {
  // Each character goes into the low byte of its unit and the rest stays zero, so "AB" with 3
  // units gives 410042000000. A text that fills all units gets no terminator, and a longer one is
  // cut.
  std::vector<uint8_t> bytes(chars * 2, 0);
  for (std::size_t i = 0; i < text.size() && i < chars; ++i) {
    bytes[2 * i] = static_cast<uint8_t>(text[i]);
  }
  return emu::ToHex(bytes.data(), bytes.size());
}

nlohmann::json Variable(const std::string &name, const std::string &guid, const std::string &hex,
                        uint32_t attributes = 7) {
  return {{"name", name}, {"guid", guid}, {"attributes", attributes}, {"data", hex}};
}

// The identity records SystemIdStringsDxe adds, crafted: BIOS, system, baseboard, chassis.
nlohmann::json IdentityRecords(const std::string &assetTag = "CHASSIS-7") {
  // The keys under "u8" are byte offsets into the SMBIOS record, and the values are string numbers
  // counted from 1. In the type 0 record, offset 5 holds 2 and so selects "Ver. 01.02.03", and
  // offset 8 holds 3 and selects the date.
  return {
      {{"type", 0},
       {"length", 0x1A},
       {"u8", {{"5", 2}, {"8", 3}}},
       {"strings", {"QX", "Ver. 01.02.03", "03/14/2025"}}},
      {{"type", 1},
       {"length", 0x1B},
       {"u8", {{"5", 1}, {"7", 2}, {"0x19", 3}, {"0x1A", 4}}},
       {"strings", {"Notebook 840 G11", "5CG4210XYZ", "8A2D3EA#ABA", "Notebook 840"}}},
      {{"type", 2},
       {"length", 0x0F},
       {"u8", {{"5", 1}, {"7", 2}}},
       {"strings", {"8A2D", "PXMKB0WN3A1234"}}},
      {{"type", 3}, {"length", 0x15}, {"u8", {{"8", 1}}}, {"strings", {assetTag}}},
  };
}

class SystemInfo : public ConfigFormsTest {
protected:
  // Boots ConfigFormsDxe through front-end ready with the scenario.
  void Fill(nlohmann::json scenario) {
    // The filler runs at front-end ready, after dispatch, so the boot has to be taken on to the
    // trigger phase before slots are read.
    Dispatched(std::move(scenario));
    boot().RunUntil(emu::Phase::Triggers);
  }
  // Every slot the filler wrote through the provider: slot -> last text.
  std::map<int, std::string> Slots() {
    // Built from the call log, so a slot that was never written is absent, which differs from a
    // slot written with an empty text. Calls made by other images are left out.
    std::map<int, std::string> out;
    for (const auto &e : boot().Log().Of("call")) {
      if (e.fields.value("member", "") == "SetInfoString" &&
          e.fields.value("image", "") == "ConfigFormsDxe") {
        out[e.fields["slot"].get<int>()] = e.fields.value("text", "");
      }
    }
    return out;
  }
  // The string of a slot as the forms show it (en-US).
  std::string SlotText(uint32_t slot) {
    // Goes the way a form does, from slot to list handle and string id and then to the text, so it
    // shows the stored string and not merely what was passed to the provider.
    auto *slots = Protocol<CONFIG_FORMS_STRING_SLOT_PROTOCOL>(gConfigFormsStringSlotProtocolGuid);
    auto *strings = Protocol<EFI_HII_STRING_PROTOCOL>(gEfiHiiStringProtocolGuid);
    EFI_HII_HANDLE handle = nullptr;
    EFI_STRING_ID id = 0;
    if (slots->GetStringSlot(slot, &handle, &id) != EFI_SUCCESS) {
      return "<no slot>";
    }
    CHAR16 buffer[512];
    // GetString takes the buffer size in bytes, not in characters.
    UINTN size = sizeof(buffer);
    char lang[] = "en-US";
    if (strings->GetString(strings, lang, handle, id, buffer, &size, nullptr) != EFI_SUCCESS) {
      return "<no string>";
    }
    return Narrow(buffer);
  }
};

// Checks the slots in both directions: each expected slot has its text, and no slot outside the
// table was written.
TEST_F(SystemInfo, SampleNotebookTableFillsEverySlot) {
  // The born-on date is plain ASCII in hex, one byte per digit: 3230323430333135 reads 20240315
  // and is shown in slot 38 as 03/15/2024. The Unicode variables are padded to their full stored
  // size.
  Fill({{"platform-smbios", {{"records", IdentityRecords()}}},
        {"cpu", {{"microcode", "0xF4"}}},
        {"variables",
         {Variable("QX_TAGS", kSetup, Utf16Hex("ASSET-000142", 162)),
          Variable("FactoryConfig", kFactory, Utf16Hex("3D3K3Q3X47", 250)),
          Variable("BuildId", kFactory, Utf16Hex("24WWESAT6AH#SABA#DABA", 56)),
          Variable("BornOnDate", "8C372886-D814-4E20-A7C9-88F1A76295FA", "3230323430333135", 7)}}});
  const std::map<int, std::string> expected = {
      {1, "Ver. 01.02.03  03/14/2025"},
      {3, "Notebook 840 G11"},
      {4, "5CG4210XYZ"},
      {6, "8A2D3EA#ABA"},
      {9, "PXMKB0WN3A1234"},
      {10, "CHASSIS-7"},
      {12, "ASSET-000142"},
      {14, "16384 MB"}, // the last array's range wins
      {15, "3D3K3Q3X47"},
      {20, "24WWESAT6AH#SABA#DABA"},
      {21, "Notebook 840"},
      {22, "8A2D"},
      {28, "01234 2019/05/14"},
      {29, "00731 2020/11/02"},
      {38, "03/15/2024"},
      {39, "03/14/2025"}, // created from the clock
      {40, "Ver. 01.02.03"},
      {41, "03/14/2025"},
      // Every level-1 data and instruction record counts for the L1 line; the last wins.
      {42, "64 KB / 1280 KB / 12 MB"},
      {43, "64 KB / 256 KB / 8 MB"},
      {44, "Intel(R) Core(TM) i7-8665U CPU @ 1.90GHz"},
      {45, "Intel(R) Core(TM) i7-8665U CPU @ 1.90GHz"},
      {46, "1900 MHz"},
      {47, "2400 MHz"},
      {48, "C"},
      {49, "C"},
      {50, "F4"}, // PlatformSupport byte 7 set: the revision CPUID loads
      {51, "F4"},
      {52, "2400 MHz"},
      {53, "ChannelA-DIMM0"},
      {54, "ChannelB-DIMM0"},
      {61, "ChannelA-DIMM1"},
      {62, "ChannelB-DIMM1"},
      {69, "8 GB Samsung"},
      {70, "8 GB Samsung"},
      {77, "16 GB Micron"},
      {78, "Empty"},
      {117, "4"},
      {118, "2"},
  };
  auto slots = Slots();
  for (const auto &[slot, text] : expected) {
    // The count is tested first because indexing a missing slot would insert it, and the search
    // for unexpected slots below would then see it.
    EXPECT_EQ(slots.count(slot) ? slots[slot] : "<not written>", text) << "slot " << slot;
  }
  slots.erase(8); // the QX_MUD UUID: absent here (no variable), so not written either
  std::vector<int> unexpected;
  for (const auto &[slot, text] : slots) {
    if (!expected.count(slot)) {
      unexpected.push_back(slot);
    }
  }
  EXPECT_TRUE(unexpected.empty()) << "slot " << (unexpected.empty() ? 0 : unexpected[0]);
  EXPECT_EQ(Var(u"QxCpuFlags"), (std::vector<uint8_t>{1, 1, 2, 0, 2, 0}));
  EXPECT_EQ(boot().GetVariable(u"QxCpuFlags", gPlatformSetupVariableGuid)->attributes, 6u);
  auto installed = boot().GetVariable(u"BiosInstallDate", gPlatformSetupVariableGuid);
  ASSERT_TRUE(installed);
  // Attributes 7 include the non-volatile bit, which lets the install date outlast the boot that
  // created it. Its 16 bytes are the size of an EFI_TIME.
  EXPECT_EQ(installed->attributes, 7u);
  EXPECT_EQ(installed->data.size(), 16u);
  EXPECT_EQ(SlotText(44), "Intel(R) Core(TM) i7-8665U CPU @ 1.90GHz") << "the form shows it";
  FinishBoot();
}

// Feeds records that are cut short, refer to missing strings or use unusual size encodings, and
// checks that a field past the end of its record is never taken as a value.
TEST_F(SystemInfo, CraftedRecordsReadOnlyWhatIsThere) {
  // Offset 0x08 holds the signature, 0x10 the version string number, 0x16 the current speed and
  // 0x23 the core count. The handles at 0x1A, 0x1C and 0x1E point to the level 1, 2 and 3 cache
  // records made below.
  auto cpu = [](int length, int speed, int signature, int cores, const char *version) {
    return nlohmann::json{
        {"type", 4},
        {"length", length},
        {"u8", {{"0x10", 1}, {"0x23", cores}}},
        {"u16", {{"0x16", speed}, {"0x1A", 0x30}, {"0x1C", 0x31}, {"0x1E", 0x32}}},
        {"u32", {{"0x08", signature}}},
        {"strings", {version}}};
  };
  auto cpuShort = [](int speed) {
    // Formatted area up to the Current Speed field: no cache handles, no core count.
    return nlohmann::json{{"type", 4}, {"length", 0x18}, {"u16", {{"0x16", speed}}}};
  };
  // The low three bits of the configuration word hold the level minus one, so level 3 is stored as
  // 2. At 0x11 the type is 3 for instruction, 4 for data and 5 for unified, which is how the two
  // level-1 records of 48 and 32 KB differ.
  auto cache = [](int handle, int level, int systemType, int size) {
    return nlohmann::json{{"type", 7},
                          {"length", 0x13},
                          {"handle", handle},
                          {"u16", {{"0x05", (level - 1) | 0x180}, {"0x09", size}}},
                          {"u8", {{"0x11", systemType}}}};
  };
  // A size of 0x7FFF sends the reader to the extended size at 0x1C, and bit 15 marks a size in KB
  // instead of MB. The word at offset 4 is the handle of the owning memory array, 0x20 in these
  // records.
  auto device = [](int size, int extended, const char *maker, int speed, int configured) {
    return nlohmann::json{
        {"type", 17},
        {"length", 0x28},
        {"u8", {{"0x10", 1}, {"0x17", 2}}},
        {"u16", {{"0x04", 0x0020}, {"0x0C", size}, {"0x15", speed}, {"0x20", configured}}},
        {"u32", {{"0x1C", extended}}},
        {"strings", {"DIMM", maker}}};
  };
  // Order matters, since processors, devices and batteries take their slots in table order. The
  // first battery record is 0x13 bytes long, so it holds one byte of the two-byte date at 0x12.
  // The second one's date packs years since 1980, month and day: 44, 2 and 29 give 2024/02/29.
  nlohmann::json records = {
      cache(0x30, 1, 4, 48),
      cache(0x33, 1, 3, 32),
      cache(0x31, 2, 5, 1280),
      cache(0x32, 3, 5, 12288),
      cpu(0x30, 2400, 0x000906EA, 6, "First"),
      cpuShort(1800),
      cpu(0x30, 3000, 0x000906E1, 8, "Third, not shown"),
      {{"type", 16}, {"length", 0x17}, {"handle", 0x20}, {"u16", {{"0x0D", 3}}}},
      device(0x7FFF, 16384, "Maker", 3200, 2933),
      device(0x8000 | 512, 0, "KB-sized", 3200, 3200), // sizes in KB: skipped
      device(4096, 0, "0000", 0, 0),                   // 4 GB from a maker of "0000"
      {{"type", 17}, {"length", 0x0E}, {"u16", {{"0x04", 0x0020}, {"0x0C", 0}}}}, // no locator
      {{"type", 0}, {"length", 0x1A}, {"u8", {{"5", 0}, {"8", 7}}}, {"strings", {"x"}}},
      {{"type", 22}, {"length", 0x13}, {"u16", {{"0x10", 42}}}}, // date field cut off
      {{"type", 22}, {"length", 0x1A}, {"u16", {{"0x10", 7}, {"0x12", (44 << 9) | (2 << 5) | 29}}}},
      {{"type", 22}, {"length", 0x1A}, {"u16", {{"0x10", 9}, {"0x12", 0}}}},
  };
  // The 64 zero digits are a 32-byte capability record, which clears PlatformSupport byte 7. The
  // revision is then printed from the full MSR value and not from the one CPUID loads, so the two
  // sources get different values here.
  Fill({{"platform-smbios", {{"sample", false}, {"records", records}}},
        {"platform-capability", {{"record", std::string(64, '0')}}},
        {"cpu", {{"microcode", "0xF4"}, {"msr-8b", "0x12000000AB"}}}});
  auto slots = Slots();
  // Looks before indexing, so asking for a missing slot does not add it and upset the later count
  // of slot 30.
  auto slot = [&](int s) { return slots.count(s) ? slots[s] : std::string("<not written>"); };
  struct Expect {
    int slot;
    const char *text;
    const char *why;
  };
  // Separates an empty text from a slot that was not written: string number 0 writes an empty
  // text, while a string number beyond the set or a field past the record's end leaves the slot
  // alone. Cache sizes turn into MB only when they divide evenly, so 12288 KB becomes 12 MB but
  // 1280 KB stays.
  const Expect cases[] = {
      {44, "First", "processor version"},
      {46, "2400 MHz", "current speed"},
      {48, "A", "stepping nibble 0xA as one letter"},
      {117, "6", "core count"},
      {50, "12000000AB", "PlatformSupport byte 7 clear: the whole MSR"},
      {42, "80 KB / 1280 KB / 12 MB", "48 + 32 KB, 1280 KB is no multiple of 1024"},
      {45, "", "the version field holds string number 0: an empty text"},
      {47, "1800 MHz", "the speed is inside the short record"},
      {49, "0", "a zero signature inside the short record"},
      {118, "<not written>", "the core count lies past its end"},
      {43, "80 KB / 0 / 0", "no cache handles: the level-1 caches of each kind still count"},
      {40, "", "string number 0 is an empty text"},
      {41, "<not written>", "string 7 is not in the set"},
      {1, "<not written>", "the date is missing"},
      {53, "DIMM", "the first device of the first array"},
      {69, "16 GB Maker", "0x7FFF: the extended size in MB"},
      {54, "DIMM", "the KB-sized device is skipped; the next is device 2"},
      {70, "4 GB", "maker \"0000\" is not shown"},
      {55, "<not written>", "the device without a locator field"},
      {71, "Empty", "size 0"},
      {52, "3200 MHz", "the configured speed of the last device with a speed (KB-sized too)"},
      {28, "<not written>", "the first battery's date lies past its end"},
      {29, "00007 2024/02/29", "the second battery"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(slot(c.slot), c.text) << "slot " << c.slot << ": " << c.why;
  }
  EXPECT_EQ(slots.count(30), 0u) << "a third battery is ignored";
  // Byte 2 is the 3 that the array record declares at offset 0x0D, not the four device records
  // actually present.
  EXPECT_EQ(Var(u"QxCpuFlags"), (std::vector<uint8_t>{1, 1, 3, 0, 0, 0}))
      << "two processors of three; three devices declared by the array";
  FinishBoot();
}

// Checks that the number of lines, the flag bytes that report it and the text lengths in the forms
// agree for short, medium and overlong inputs.
TEST_F(SystemInfo, SplitsAndTheirSetupMemFlags) {
  // byte0 is 1 when the tracking text was split in two and 0 when it fits one line, while byte1 is
  // the number of lines used by the feature text.
  struct Case {
    std::string tracking;
    std::string feature;
    uint8_t byte0, byte1;
    std::map<int, std::size_t> lengths; // slot -> characters shown in the form
  };
  const std::string a51(51, 'A'), f120(120, 'F'), f250(250, 'G'), f50(50, 'H');
  // An odd tracking text gives its extra character to the first half: 51 becomes 26 and 25, and 81
  // becomes 41 and 40. The feature text is spread evenly instead of filling lines to 50, so 120
  // characters make three lines of 40.
  const Case cases[] = {
      {a51, f120, 1, 3, {{12, 26}, {13, 25}, {15, 40}, {16, 40}, {17, 40}}},
      {"SHORT", f50, 0, 1, {{12, 5}, {15, 50}}},
      // 250 stored characters (no NUL in the store) are cut to 249: five lines, 50 x 4 and 49.
      {std::string(81, 'T'),
       f250,
       1,
       5,
       {{12, 41}, {13, 40}, {15, 50}, {16, 50}, {17, 50}, {18, 50}, {19, 49}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.tracking.size());
    Fill({{"platform-smbios", {{"sample", false}, {"records", IdentityRecords()}}},
          {"variables",
           {Variable("QX_TAGS", kSetup, Utf16Hex(c.tracking, 162)),
            Variable("FactoryConfig", kFactory, Utf16Hex(c.feature, 250))}}});
    std::vector<uint8_t> flags = Var(u"SetupMemFlags");
    // Fatal on a wrong size, because the two flag bytes are indexed right after.
    ASSERT_EQ(flags.size(), 5u);
    EXPECT_EQ(flags[0], c.byte0);
    EXPECT_EQ(flags[1], c.byte1);
    for (const auto &[slot, length] : c.lengths) {
      // Measured on the string the form would show, so a text cut or lost on its way into the HII
      // database fails here too.
      EXPECT_EQ(SlotText(slot).size(), length) << "slot " << slot;
    }
    FinishBoot();
  }
  // The halves join to the whole text.
  Fill({{"platform-smbios", {{"sample", false}, {"records", IdentityRecords()}}},
        {"variables",
         {Variable("QX_TAGS", kSetup,
                   Utf16Hex("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO", 162))}}});
  EXPECT_EQ(SlotText(12) + SlotText(13), "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNO");
  // The first half is 26 of the 51 characters, the ten digits and a to p. Without this check a
  // split at another position would still join to the right text.
  EXPECT_EQ(SlotText(12), "0123456789abcdefghijklmnop");
  FinishBoot();
}

// Checks how dates and UUIDs are turned into text, when SetupMemFlags byte 4 is set, and that the
// install date is created once and then reused.
TEST_F(SystemInfo, DatesAndUuids) {
  const std::string uuid = "00112233445566778899AABBCCDDEEFF";
  // A 390-byte record of zeros, two hex digits a byte, with the UUID in its last 16 bytes, 374 to
  // 389. A read from another offset would show zeros in slot 8.
  std::string mud(390 * 2, '0');
  mud.replace(374 * 2, 32, uuid);
  struct Case {
    const char *what;
    nlohmann::json scenario;
    std::string slot38, slot121;
    uint8_t byte4;
  };
  // Sixteen FF bytes count as no override, so slot 121 stays unwritten. Byte 4 is set by a
  // provisioned credential or by an override: the second case has just the credential and the
  // third just the override.
  const Case cases[] = {
      {"no born-on date, no UUID override, not provisioned",
       {{"variables", {Variable("E83D2AA9", kFactory, std::string(32, 'F'))}}},
       "00/00/0000",
       "<not written>",
       0},
      {"no override but provisioned",
       {{"admin-credential", {{"provisioned", true}}},
        {"variables", {Variable("E83D2AA9", kFactory, std::string(32, 'F'))}}},
       "00/00/0000",
       "<not written>",
       1},
      {"an override",
       {{"variables",
         {Variable("E83D2AA9", kFactory, uuid),
          Variable("BornOnDate", "8C372886-D814-4E20-A7C9-88F1A76295FA", "3139393931323331")}}},
       "12/31/1999",
       "33221100-5544-7766-8899-AABBCCDDEEFF",
       1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    nlohmann::json scenario = c.scenario;
    // Appends to the variables array that every case already has; the scenario is a copy because
    // the cases are const.
    scenario["variables"].push_back(Variable("QX_MUD", kFactory, mud));
    scenario["time"] = {{"year", 2024}, {"month", 7}, {"day", 4}};
    Fill(scenario);
    auto slots = Slots();
    EXPECT_EQ(slots[38], c.slot38);
    EXPECT_EQ(slots.count(121) ? slots[121] : "<not written>", c.slot121);
    // The first three UUID fields are stored little-endian and printed with their bytes swapped,
    // so 00112233 shows as 33221100, while the last eight bytes keep their order.
    EXPECT_EQ(slots[8], "33221100-5544-7766-8899-AABBCCDDEEFF");
    EXPECT_EQ(slots[39], "07/04/2024");
    EXPECT_EQ(Var(u"SetupMemFlags").at(4), c.byte4);
    FinishBoot();
  }
  // The install date is kept once created.
  Fill({{"time", {{"year", 2026}, {"month", 1}, {"day", 2}}}});
  // The clock now says 2026, but the variable created by the earlier boots still supplies the
  // date. This relies on the variable store carrying over from one boot to the next within the
  // test.
  EXPECT_EQ(Slots()[39], "07/04/2024");
  FinishBoot();
}

} // namespace
} // namespace configforms::test
