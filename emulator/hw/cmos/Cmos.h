// Extended CMOS of the emulated notebook (component "cmos"): 128 bytes behind index port 0x72 and
// data port 0x73, kept across resets in the component's persistent state.
#pragma once

#include "emulator/Boot.h"

#include <array>
#include <cstdint>
#include <functional>

namespace emu::hw {

class CmosBank {
public:
  static constexpr uint16_t kIndexPort = 0x72;
  static constexpr uint16_t kDataPort = 0x73;
  static constexpr std::size_t kSize = 128;

  // One byte-wide port access.  The index port latches the low seven bits of the value written
  // and reads back the latched index; the data port reads and writes the byte it selects.
  uint8_t Read(uint16_t port) const;
  void Write(uint16_t port, uint8_t value);
  // Wider accesses touch consecutive ports, lowest byte first (a 16-bit write to 0x72 sets the
  // index and then writes the data byte).
  uint64_t Read(uint16_t port, uint32_t width) const;
  void Write(uint16_t port, uint32_t width, uint64_t value);

  std::array<uint8_t, kSize> bytes{};
  uint8_t index = 0;
  // Called after every data-port write with the index and the byte.
  std::function<void(uint8_t index, uint8_t value)> onWrite;
};

// The CMOS bank of a boot (null when the boot has no "cmos" component).
CmosBank *CmosOf(Boot &boot);

} // namespace emu::hw
