// The target images of the sample module: a PE32+ x64 and a PE32 IA32 EFI boot-service driver
// built from the same source.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct PeFacts {
  uint16_t Machine;
  uint16_t Magic;
  uint16_t Subsystem;
};

uint16_t Read16(const std::vector<uint8_t> &Bytes, size_t Offset) {
  return static_cast<uint16_t>(Bytes.at(Offset) | Bytes.at(Offset + 1) << 8);
}

PeFacts ReadPe(const std::string &Path) {
  std::ifstream File(Path, std::ios::binary);
  EXPECT_TRUE(File) << "missing image " << Path << " (the test command builds the target worlds)";
  std::vector<uint8_t> Bytes((std::istreambuf_iterator<char>(File)),
                             std::istreambuf_iterator<char>());
  if (Bytes.size() < 0x40 || Bytes[0] != 'M' || Bytes[1] != 'Z') {
    ADD_FAILURE() << Path << ": no MZ header";
    return {};
  }
  uint32_t Pe = Read16(Bytes, 0x3C) | static_cast<uint32_t>(Read16(Bytes, 0x3E)) << 16;
  if (Bytes.size() < Pe + 24 + 0x46 || std::memcmp(&Bytes[Pe], "PE\0\0", 4) != 0) {
    ADD_FAILURE() << Path << ": no PE signature";
    return {};
  }
  const size_t Optional = Pe + 24;
  // Subsystem sits at offset 68 of the optional header in both PE32 and PE32+.
  return {Read16(Bytes, Pe + 4), Read16(Bytes, Optional), Read16(Bytes, Optional + 68)};
}

TEST(SampleDxeImages, SameSourceGivesX64AndIa32BootServiceDrivers) {
  struct Case {
    const char *Path;
    uint16_t Machine;
    uint16_t Magic;
  } Cases[] = {
      {SAMPLE_TARGET_IMAGE_DIR "/fixtures/SampleDxe.efi", 0x8664, 0x20B},
      {SAMPLE_TARGET_IMAGE_DIR "/fixtures/ia32/SampleDxe.efi", 0x14C, 0x10B},
  };
  for (const Case &C : Cases) {
    PeFacts Facts = ReadPe(C.Path);
    EXPECT_EQ(Facts.Machine, C.Machine) << C.Path;
    EXPECT_EQ(Facts.Magic, C.Magic) << C.Path;
    EXPECT_EQ(Facts.Subsystem, 11) << C.Path << ": EFI boot-service driver";
  }
}

} // namespace
