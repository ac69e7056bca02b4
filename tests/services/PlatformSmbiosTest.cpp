// The platform's own SMBIOS records: the sample notebook's table hangs together (every handle a
// record names exists and has the right type and level, every array's device count matches its
// devices), and a scenario replaces, trims or extends it with crafted records.
#include "ServiceBoot.h"

#include "emulator/services/Smbios.h"

#include <Uefi/Protocol/Smbios.h>

#include <map>

using namespace servicetest;

namespace {

// Callers assert that the result isn't null before using it, since a handle named by a record
// might not exist.
const emu::smbios::Structure *Find(const emu::smbios::Store &store, uint16_t handle) {
  return store.Find(handle);
}

// SMBIOS words are little-endian: bytes 60 09 give 0x0960, or 2400. An offset past the structure
// makes at() throw, but the limit is the whole structure with its strings, not just the formatted
// area.
uint16_t Word(const emu::smbios::Structure &s, std::size_t offset) {
  return static_cast<uint16_t>(s.bytes.at(offset) | (s.bytes.at(offset + 1) << 8));
}

std::unique_ptr<emu::Boot> BootWith(nlohmann::json section) {
  nlohmann::json scenario = nlohmann::json::object();
  // A null section leaves the key out altogether, so the platform's default sample is used.
  if (!section.is_null()) {
    scenario["platform-smbios"] = std::move(section);
  }
  return Start({"smbios", "platform-smbios"}, scenario, {}, emu::Phase::EarlyComponents);
}

TEST(PlatformSmbios, SampleNotebookRecordsReferToEachOther) {
  auto boot = BootWith(nullptr);
  // The store belongs to the boot, so this reference is good only while the boot lives.
  const emu::smbios::Store &store = *emu::smbios::StoreOf(*boot);
  std::map<uint8_t, int> count;
  for (const auto &s : store.Structures()) {
    // Indexing creates missing entries as 0, so the checks below can ask for types that never
    // occurred.
    ++count[s.type];
  }
  EXPECT_EQ(count[4], 2);
  EXPECT_EQ(count[7], 8);
  EXPECT_EQ(count[16], 2);
  EXPECT_EQ(count[17], 4);
  EXPECT_EQ(count[19], 2);
  EXPECT_EQ(count[20], 3);
  EXPECT_EQ(count[22], 2);
  // Counts can't be negative, so a zero sum means that none of the four types is present.
  EXPECT_EQ(count[0] + count[1] + count[2] + count[3], 0) << "identity records are not ours";
  EXPECT_GE(count[8] + count[9] + count[21] + count[32] + count[41], 5);

  // Type 17 records are tallied here by array handle and compared only in a second pass, because
  // an array may be stored before its devices.
  std::map<uint16_t, int> devicesOfArray;
  for (const auto &s : store.Structures()) {
    SCOPED_TRACE("handle " + std::to_string(s.handle));
    switch (s.type) {
    case 4: // L1, L2, L3 cache handles name caches of that level (Cache Configuration bits 2..0)
      for (int level = 0; level < 3; ++level) {
        // The three handles are consecutive words at 0x1A, 0x1C and 0x1E.
        const auto *cache = Find(store, Word(s, 0x1A + 2 * level));
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->type, 7);
        // The level field counts from zero: L1 is 0, L2 is 1 and L3 is 2.
        EXPECT_EQ(Word(*cache, 0x05) & 7, level);
      }
      break;
    case 17: {
      const auto *array = Find(store, Word(s, 0x04));
      ASSERT_NE(array, nullptr);
      EXPECT_EQ(array->type, 16);
      ++devicesOfArray[array->handle];
      break;
    }
    case 19: {
      const auto *array = Find(store, Word(s, 0x0C));
      ASSERT_NE(array, nullptr);
      EXPECT_EQ(array->type, 16);
      break;
    }
    case 20: {
      const auto *device = Find(store, Word(s, 0x0C));
      // A type 20 record joins one device to one mapped range, so both handles must resolve before
      // their arrays can be compared.
      const auto *mapped = Find(store, Word(s, 0x0E));
      ASSERT_NE(device, nullptr);
      ASSERT_NE(mapped, nullptr);
      EXPECT_EQ(device->type, 17);
      EXPECT_EQ(mapped->type, 19);
      EXPECT_EQ(Word(*device, 0x04), Word(*mapped, 0x0C)) << "device and range of one array";
      break;
    }
    default:
      break;
    }
  }
  for (const auto &s : store.Structures()) {
    if (s.type == 16) {
      // An array that no device names reads as 0 here, so one that claims devices it doesn't have
      // fails too.
      EXPECT_EQ(Word(s, 0x0D), devicesOfArray[s.handle]) << "array " << s.handle;
    }
  }
  // Added by the platform before any module ran: no image on the events.
  for (const auto &e : boot->Log().Of("smbios")) {
    EXPECT_FALSE(e.fields.contains("image"));
  }
}

TEST(PlatformSmbios, ScenarioCraftsRecordsFieldByField) {
  auto boot = BootWith({{"sample", false},
                        {"records",
                         {{{"type", 4},
                           {"length", "0x30"},
                           {"handle", "0x10"},
                           {"hex", "01"},
                           {"u8", {{"0x10", 2}, {"0x23", 6}}},
                           {"u16", {{"0x16", 2400}}},
                           {"u32", {{"0x08", "0x000806EA"}}},
                           {"strings", {"U3E1", "Crafted CPU"}}},
                          {{"type", 22}, {"length", 0x10}}}}});
  const emu::smbios::Store &store = *emu::smbios::StoreOf(*boot);
  // This must stop the test on failure, since front() and back() need records. Exactly two also
  // shows that "sample" set to false removed all the sample records.
  ASSERT_EQ(store.Structures().size(), 2u);
  const auto &cpu = store.Structures().front();
  EXPECT_EQ(cpu.handle, 0x10);
  EXPECT_EQ(cpu.Length(), 0x30);
  // The "hex" bytes begin right after the four-byte header, so "01" lands at offset 4.
  EXPECT_EQ(cpu.bytes[0x04], 1);
  EXPECT_EQ(cpu.bytes[0x10], 2);
  EXPECT_EQ(cpu.bytes[0x23], 6);
  EXPECT_EQ(Word(cpu, 0x16), 2400);
  // The u32 value 0x000806EA is stored lowest byte first.
  EXPECT_EQ(emu::ToHex(&cpu.bytes[0x08], 4), "ea060800");
  EXPECT_EQ(cpu.Strings(), (std::vector<std::string>{"U3E1", "Crafted CPU"}));
  const auto &battery = store.Structures().back();
  EXPECT_EQ(battery.Length(), 0x10);
  // The 0x10 bytes of formatted area and the two NULs make 0x12.
  EXPECT_EQ(battery.bytes.size(), 0x12u) << "no strings: two NULs";
}

TEST(PlatformSmbios, ScenarioTrimsAndExtendsTheSample) {
  // The omission applies to the sample only. Its two type 22 records disappear, but the crafted
  // one of the same type stays, which leaves one battery.
  auto boot = BootWith({{"omit-types", {22, 17}},
                        {"records", {{{"type", 22}, {"length", 0x1A}, {"strings", {"Extra"}}}}}});
  const emu::smbios::Store &store = *emu::smbios::StoreOf(*boot);
  int batteries = 0, devices = 0, processors = 0;
  for (const auto &s : store.Structures()) {
    batteries += s.type == 22;
    devices += s.type == 17;
    processors += s.type == 4;
  }
  EXPECT_EQ(batteries, 1);
  EXPECT_EQ(devices, 0);
  EXPECT_EQ(processors, 2);
  // Crafted records are added after the sample, so this one is last.
  EXPECT_EQ(store.Structures().back().Strings(), std::vector<std::string>{"Extra"});
}

TEST(PlatformSmbios, MalformedScenarioIsRefusedAndRefusedRecordsAreNoted) {
  // In the u32 case the field would take bytes 6 to 9 of an 8-byte area. The empty string would
  // end the string set early, and "omit-types" has to be a list.
  const nlohmann::json bad[] = {
      {{"records", {{{"type", 4}}}}},                                     // no length
      {{"records", {{{"type", 4}, {"length", 3}}}}},                      // shorter than the header
      {{"records", {{{"type", 4}, {"length", 8}, {"u32", {{"6", 1}}}}}}}, // past the end
      {{"records", {{{"type", 4}, {"length", 8}, {"hex", "zz"}}}}},
      {{"records", {{{"type", 4}, {"length", 8}, {"strings", {""}}}}}},
      {{"omit-types", 4}},
  };
  for (const auto &section : bad) {
    SCOPED_TRACE(section.dump());
    EXPECT_THROW(BootWith(section), std::invalid_argument);
  }
  // A handle the sample already uses: the service refuses it, the boot goes on.
  auto boot = BootWith({{"records", {{{"type", 22}, {"length", 0x1A}, {"handle", "0x0070"}}}}});
  // A malformed description throws, but a well-formed record that the service rejects only leaves
  // a note with its handle.
  auto notes = boot->Log().Of("note");
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].fields["handle"], 0x70);
}

} // namespace
