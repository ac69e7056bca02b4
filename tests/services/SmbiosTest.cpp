// EFI_SMBIOS_PROTOCOL: Add, UpdateString, Remove, GetNext and the entry point.
#include "ServiceBoot.h"

#include "emulator/services/Smbios.h"

#include <Uefi/Protocol/Smbios.h>

#include <cstring>

using namespace servicetest;

namespace {

// A structure: formatted area of `length` bytes (type and length filled in) and its strings.
std::vector<uint8_t> Structure(uint8_t type, uint8_t length, std::vector<std::string> strings,
                               uint16_t handle = 0) {
  // The length must be at least 4, because the header is written without a check. Structure(11, 5,
  // {"c"}) gives 5 + 2 + 1 = 8 bytes.
  std::vector<uint8_t> s(length, 0);
  s[0] = type;
  s[1] = length;
  // This length covers the formatted area alone; a reader finds the end of the strings by the
  // double NUL.
  s[2] = static_cast<uint8_t>(handle);
  s[3] = static_cast<uint8_t>(handle >> 8);
  for (const auto &str : strings) {
    s.insert(s.end(), str.begin(), str.end());
    s.push_back(0);
  }
  // Without strings this NUL and the final one form the required pair. With strings, the last
  // string's own terminator is the first of the pair.
  if (strings.empty()) {
    s.push_back(0);
  }
  s.push_back(0);
  return s;
}

class SmbiosTest : public ::testing::Test {
protected:
  void SetUp() override {
    boot = Start({"smbios"});
    smbios = Locate<EFI_SMBIOS_PROTOCOL>(*boot, gEfiSmbiosProtocolGuid);
    ASSERT_NE(smbios, nullptr);
  }
  // The structure is taken by value to get a writable buffer that dies on return, so later reads
  // work only because the store keeps its own copy. The handle is passed in and out.
  EFI_STATUS Add(std::vector<uint8_t> s, EFI_SMBIOS_HANDLE *handle) {
    return smbios->Add(smbios, producer, handle,
                       reinterpret_cast<EFI_SMBIOS_TABLE_HEADER *>(s.data()));
  }
  EFI_SMBIOS_HANDLE AddAssigned(std::vector<uint8_t> s) {
    // The reserved value asks the service to choose a free handle, which it writes back here.
    EFI_SMBIOS_HANDLE h = SMBIOS_HANDLE_PI_RESERVED;
    EXPECT_EQ(Add(std::move(s), &h), EFI_SUCCESS);
    return h;
  }
  // The handle must belong to a stored record, because the lookup result is used unchecked.
  std::vector<std::string> Strings(EFI_SMBIOS_HANDLE h) {
    return emu::smbios::StoreOf(*boot)->Find(h)->Strings();
  }

  std::unique_ptr<emu::Boot> boot;
  EFI_SMBIOS_PROTOCOL *smbios = nullptr;
  // This is an arbitrary value that is only compared, never dereferenced; GetNext must hand it
  // back as the producer.
  EFI_HANDLE producer = reinterpret_cast<EFI_HANDLE>(0x1234);
};

TEST_F(SmbiosTest, AddAssignsFreeHandlesAndRefusesUsedOnes) {
  EFI_SMBIOS_HANDLE a = AddAssigned(Structure(0, 26, {"QX", "Ver. 01.02.03"}));
  EFI_SMBIOS_HANDLE b = AddAssigned(Structure(13, 22, {}));
  EXPECT_NE(a, b);

  // A copy is passed, so that the first handle stays available for the event checks below.
  EFI_SMBIOS_HANDLE h = a;
  EXPECT_EQ(Add(Structure(1, 27, {"x"}), &h), EFI_ALREADY_STARTED);
  h = 0x0100;
  EXPECT_EQ(Add(Structure(1, 27, {"x"}), &h), EFI_SUCCESS);
  EXPECT_EQ(h, 0x0100);

  // The stored copy carries its handle; the event carries the whole structure.
  auto events = boot->Log().Of("smbios");
  // There were four adds but three events: the refused one isn't recorded.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].fields["op"], "add");
  EXPECT_EQ(events[0].fields["type"], 0);
  EXPECT_EQ(events[0].fields["handle"], a);
  // The structure passed in had handle 0, so the expected bytes are built again with the assigned
  // handle.
  std::vector<uint8_t> expected = Structure(0, 26, {"QX", "Ver. 01.02.03"}, a);
  EXPECT_EQ(events[0].fields["bytes"], emu::ToHex(expected.data(), expected.size()));
  EXPECT_EQ(events[1].fields["handle"], b);

  // Malformed structures are refused.
  std::vector<uint8_t> shortHeader = Structure(2, 17, {});
  // The header itself takes 4 bytes, so no valid structure can declare 3.
  shortHeader[1] = 3;
  // The variable still holds 0x0100, which is now in use and would be a second ground for refusal.
  h = SMBIOS_HANDLE_PI_RESERVED;
  EXPECT_EQ(Add(shortHeader, &h), EFI_INVALID_PARAMETER);
  std::vector<uint8_t> oneNul = Structure(2, 17, {});
  oneNul[18] = 'x'; // no strings but only one NUL before text
  h = SMBIOS_HANDLE_PI_RESERVED;
  EXPECT_EQ(Add(oneNul, &h), EFI_INVALID_PARAMETER);
  EXPECT_EQ(boot->Log().Of("smbios").size(), 3u);
}

TEST_F(SmbiosTest, UpdateStringReplacesOneStringWithinTheStructure) {
  EFI_SMBIOS_HANDLE h = AddAssigned(Structure(3, 24, {"QX", " ", "SN123", "TAG"}));
  struct Case {
    UINTN number;
    std::string text;
    EFI_STATUS status;
  };
  // The cases run in order on one record and build on each other. String numbers start at 1, so 0
  // and 5 are both outside the four strings.
  const Case cases[] = {
      {3, "SERIAL-0000000001", EFI_SUCCESS}, // longer than before
      {1, "Q", EFI_SUCCESS},                 // shorter
      {4, "TAG", EFI_SUCCESS},
      {5, "beyond", EFI_NOT_FOUND},
      {0, "zero", EFI_NOT_FOUND},
      {2, "", EFI_INVALID_PARAMETER}, // an empty string would end the set
      {2, std::string(70000, 'x'), EFI_UNSUPPORTED},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.number);
    // The call takes pointers to the handle and number, and the case is const, so it gets a local
    // copy.
    UINTN number = c.number;
    EXPECT_EQ(smbios->UpdateString(smbios, &h, &number, const_cast<CHAR8 *>(c.text.c_str())),
              c.status);
  }
  // String 2 is still a single space, so the two refused updates aimed at it changed nothing.
  EXPECT_EQ(Strings(h), (std::vector<std::string>{"Q", " ", "SERIAL-0000000001", "TAG"}));
  const auto *s = emu::smbios::StoreOf(*boot)->Find(h);
  // The terms are the formatted area, the four strings with their terminators, and the final NUL:
  // 51 bytes.
  EXPECT_EQ(s->bytes.size(), 24u + 2 + 2 + 18 + 4 + 1);
  EXPECT_EQ(s->bytes[1], 24) << "the formatted area is untouched";

  // An unknown handle gives a different status from an unknown string number.
  EFI_SMBIOS_HANDLE missing = 0x4444;
  UINTN one = 1;
  EXPECT_EQ(smbios->UpdateString(smbios, &missing, &one, const_cast<CHAR8 *>("x")),
            EFI_INVALID_PARAMETER);
  auto events = boot->Log().Of("smbios");
  EXPECT_EQ(events.back().fields["op"], "update-string");
}

TEST_F(SmbiosTest, GetNextWalksInOrderWithTypeFilterAndSkipsRemoved) {
  EFI_SMBIOS_HANDLE t0 = AddAssigned(Structure(0, 26, {"a"}));
  EFI_SMBIOS_HANDLE t11a = AddAssigned(Structure(11, 5, {"FBYTE#;", "BUILDID#;"}));
  EFI_SMBIOS_HANDLE t1 = AddAssigned(Structure(1, 27, {"b"}));
  EFI_SMBIOS_HANDLE t11b = AddAssigned(Structure(11, 5, {"c"}));

  // The handle serves as both cursor and result: each successful call replaces it with the record
  // found, and the next call goes on from there. A null type means no filter.
  auto walk = [&](EFI_SMBIOS_TYPE *type) {
    std::vector<EFI_SMBIOS_HANDLE> seen;
    EFI_SMBIOS_HANDLE h = SMBIOS_HANDLE_PI_RESERVED;
    EFI_SMBIOS_TABLE_HEADER *record = nullptr;
    EFI_HANDLE who = nullptr;
    while (smbios->GetNext(smbios, &h, type, &record, &who) == EFI_SUCCESS) {
      EXPECT_EQ(record->Handle, h);
      EXPECT_EQ(who, producer);
      seen.push_back(h);
      // A walk that never ends is cut off here, and the check of the reset handle then fails.
      if (seen.size() > 10) {
        break;
      }
    }
    EXPECT_EQ(h, SMBIOS_HANDLE_PI_RESERVED) << "the end resets the handle";
    return seen;
  };
  // The order is that of adding, not of type: the type 1 record comes after the first type 11.
  EXPECT_EQ(walk(nullptr), (std::vector<EFI_SMBIOS_HANDLE>{t0, t11a, t1, t11b}));
  EFI_SMBIOS_TYPE oem = 11;
  EXPECT_EQ(walk(&oem), (std::vector<EFI_SMBIOS_HANDLE>{t11a, t11b}));

  EXPECT_EQ(smbios->Remove(smbios, t11a), EFI_SUCCESS);
  EXPECT_EQ(smbios->Remove(smbios, t11a), EFI_INVALID_PARAMETER);
  EXPECT_EQ(walk(&oem), (std::vector<EFI_SMBIOS_HANDLE>{t11b}));
  EXPECT_EQ(boot->Log().Of("smbios").back().fields["op"], "remove");

  EFI_SMBIOS_HANDLE gone = t11a;
  EFI_SMBIOS_TABLE_HEADER *record = nullptr;
  // A removed record can't serve as a cursor, so a caller that removes while walking must fetch
  // the next handle first.
  EXPECT_EQ(smbios->GetNext(smbios, &gone, nullptr, &record, nullptr), EFI_NOT_FOUND);
}

TEST_F(SmbiosTest, EntryPointDescribesTheCurrentTable) {
  AddAssigned(Structure(0, 26, {"QX"}));
  AddAssigned(Structure(11, 5, {"EDK2_1"}));
  const auto *ep = static_cast<const uint8_t *>(ConfigTable(*boot, gEfiSmbios3TableGuid));
  ASSERT_NE(ep, nullptr);
  EXPECT_EQ(std::memcmp(ep, "_SM3_", 5), 0);
  EXPECT_EQ(ep[6], 0x18);
  uint8_t sum = 0;
  // The checksum byte is chosen so that all 0x18 bytes add up to 0 modulo 256.
  for (int i = 0; i < 0x18; ++i) {
    sum = static_cast<uint8_t>(sum + ep[i]);
  }
  EXPECT_EQ(sum, 0) << "checksum";
  uint32_t size;
  uint64_t address;
  // Copying the bytes avoids reading integers through a cast byte pointer. The size is at offset
  // 12 and the table address fills the last 8 bytes.
  std::memcpy(&size, ep + 12, 4);
  std::memcpy(&address, ep + 16, 8);
  const auto *table = reinterpret_cast<const uint8_t *>(address);
  // Automatic handles start at 0 in an empty store, so these two records get 0 and 1.
  std::vector<uint8_t> first = Structure(0, 26, {"QX"}, 0);
  std::vector<uint8_t> second = Structure(11, 5, {"EDK2_1"}, 1);
  // The extra 6 bytes are the end-of-table structure, a 4-byte header and two NULs. The total here
  // is 30 + 13 + 6 = 49.
  ASSERT_EQ(size, first.size() + second.size() + 6);
  EXPECT_EQ(std::memcmp(table, first.data(), first.size()), 0);
  EXPECT_EQ(std::memcmp(table + first.size(), second.data(), second.size()), 0);
  EXPECT_EQ(table[size - 6], SMBIOS_TYPE_END_OF_TABLE);
  EXPECT_EQ(smbios->MajorVersion, 3);
}

} // namespace
