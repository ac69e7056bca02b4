/*
 * Models GPIO pad registers together with the PCI configuration spaces of two chipset devices.
 * Read and Write send an address either to configuration space or to the register window, whose
 * dwords live in the sparse map pcr_. The pad accessors use the same map, so a value set by
 * SetPadDw0 is what a later bus read returns; the group tables turn a pad id into register
 * offsets. Direct bus writes to lock registers are dropped, and such registers take their bus
 * writes from sideband messages, which WriteConfig assembles from configuration bytes.
 */
#include "emulator/hw/pch/Pch.h"

#include <cstring>
#include <stdexcept>

namespace emu::hw {

namespace {

// The hardware's register maps (port, ownership, host ownership, GPE enable, NMI enable, lock,
// output lock, pad configuration, pads); 0 for a register the group does not have.
const std::vector<PchGroup> kSeries1 = {
    {0xAF, 0x20, 0xD0, 0x160, 0x1E0, 0x90, 0x94, 0x400, 24},
    {0xAF, 0x2C, 0xD4, 0x164, 0x1E4, 0x98, 0x9C, 0x4C0, 24},
    {0xAE, 0x20, 0xD0, 0x160, 0x1E0, 0x90, 0x94, 0x400, 24},
    {0xAE, 0x2C, 0xD4, 0x164, 0x1E4, 0x98, 0x9C, 0x4C0, 24},
    {0xAE, 0x38, 0xD8, 0x168, 0x1E8, 0xA0, 0xA4, 0x580, 13},
    {0xAE, 0x40, 0xDC, 0x16C, 0x1EC, 0xA8, 0xAC, 0x5E8, 24},
    {0xAE, 0x4C, 0xE0, 0x170, 0x1F0, 0xB0, 0xB4, 0x6A8, 24},
    {0xAE, 0x58, 0xE4, 0x174, 0x1F4, 0xB8, 0xBC, 0x768, 24},
    {0xAC, 0x20, 0xD0, 0x160, 0x1E0, 0x90, 0x94, 0x400, 11},
    {0xAD, 0x20, 0xD0, 0x160, 0, 0x90, 0x94, 0x400, 12},
};
// A row's position is the group number in a pad id, so reordering rows renumbers pads. Pads take 8
// bytes each: 24 pads from 0x400 end at 0x4C0, where the next group on that port begins.
const std::vector<PchGroup> kSeries2 = {
    {0xAF, 0x20, 0xD0, 0x160, 0x1E0, 0xA0, 0xA4, 0x400, 24},
    {0xAF, 0x30, 0xD4, 0x164, 0x1E4, 0xA8, 0xAC, 0x4C0, 24},
    {0xAE, 0x20, 0xD0, 0x160, 0x1E0, 0xA0, 0xA4, 0x400, 24},
    {0xAE, 0x30, 0xD4, 0x164, 0x1E4, 0xA8, 0xAC, 0x4C0, 24},
    {0xAE, 0x40, 0xD8, 0x168, 0x1E8, 0xB0, 0xB4, 0x580, 24},
    {0xAC, 0x20, 0xD0, 0x160, 0, 0xA0, 0xA4, 0x400, 24},
    {0xAC, 0x30, 0xD4, 0x164, 0, 0xA8, 0xAC, 0x4C0, 8},
    {0xAD, 0x20, 0xD0, 0x160, 0, 0xA0, 0xA4, 0x400, 12},
};

// Pad configuration after a platform reset: GPIO mode, both buffers off, reset on the deep
// sleep well.
constexpr uint32_t kDw0Reset = 0x44000300;

// Clearing the low two offset bits gives all four bytes of a dword one entry: port 0xAF, offset
// 0x4C6 becomes 0xAF04C4.
uint64_t Key(uint32_t port, uint32_t offset) {
  return (static_cast<uint64_t>(port) << 16) | (offset & ~3u);
}

// Width 8 is handled apart because shifting a 64-bit value by 64 is undefined.
uint64_t Mask(uint32_t width) {
  return width >= 8 ? ~0ull : ((1ull << (width * 8)) - 1);
}

} // namespace

uint16_t PchDefaultDeviceId(int series) {
  if (series == 1) {
    return 0xA145;
  }
  if (series == 2) {
    return 0x9D4E;
  }
  return 0xA2FF;
}

PchModel::PchModel(int series) : deviceId(PchDefaultDeviceId(series)), series_(series) {
  // The groups must be set before AllPads is called, as it walks them. Every series but 1 gets the
  // second table.
  groups_ = series == 1 ? kSeries1 : kSeries2;
  for (uint32_t pad : AllPads()) {
    SetPadDw0(pad, kDw0Reset);
    SetPadDw1(pad, 0);
  }
  // Sideband device: vendor and device id.
  sideband_[0] = 0x86;
  // The bytes are little-endian: vendor 0x8086, then device 0x9D20.
  sideband_[1] = 0x80;
  sideband_[2] = 0x20;
  sideband_[3] = 0x9D;
}

// Read and Write treat whatever lies outside the configuration range as the register window, so
// this check belongs before them.
bool PchModel::Handles(uint64_t address) const {
  return (address >= kPcieBase && address < kPcieBase + kPcieSize) ||
         (address >= kPcrBase && address < kPcrBase + kPcrSize);
}

// A pad id holds the series in bits 31..24, the group in 23..16 and the pad in 15..0: 0x02010005
// is series 2, group 1, pad 5. The group is checked before it indexes the table.
std::optional<PchGroup> PchModel::GroupOf(uint32_t padId) const {
  if ((padId >> 24) != static_cast<uint32_t>(series_)) {
    return std::nullopt;
  }
  uint32_t group = (padId >> 16) & 0xFF;
  if (group >= groups_.size() || (padId & 0xFFFF) >= groups_[group].padCount) {
    return std::nullopt;
  }
  return groups_[group];
}

std::vector<uint32_t> PchModel::AllPads() const {
  std::vector<uint32_t> pads;
  for (uint32_t g = 0; g < groups_.size(); g++) {
    for (uint32_t p = 0; p < groups_[g].padCount; p++) {
      pads.push_back((static_cast<uint32_t>(series_) << 24) | (g << 16) | p);
    }
  }
  return pads;
}

// Creates a zero entry on first use, whereas Pcr reads an absent register as 0 without adding one.
uint32_t &PchModel::Dword(uint32_t port, uint32_t offset) {
  return pcr_[Key(port, offset)];
}

uint32_t PchModel::Pcr(uint32_t port, uint32_t offset) const {
  auto it = pcr_.find(Key(port, offset));
  return it == pcr_.end() ? 0 : it->second;
}

void PchModel::SetPcr(uint32_t port, uint32_t offset, uint32_t value) {
  Dword(port, offset) = value;
}

static PchGroup Require(const std::optional<PchGroup> &g, uint32_t padId) {
  if (!g) {
    throw std::invalid_argument("no such pad: " + std::to_string(padId));
  }
  return *g;
}

// For pad 0x02010005 the offset is 0x4C0 + 5 * 8 = 0x4E8, and its second dword is at 0x4EC.
uint32_t PchModel::PadDw0(uint32_t padId) const {
  PchGroup g = Require(GroupOf(padId), padId);
  return Pcr(g.port, g.padCfg + (padId & 0xFFFF) * 8);
}
uint32_t PchModel::PadDw1(uint32_t padId) const {
  PchGroup g = Require(GroupOf(padId), padId);
  return Pcr(g.port, g.padCfg + (padId & 0xFFFF) * 8 + 4);
}
void PchModel::SetPadDw0(uint32_t padId, uint32_t value) {
  PchGroup g = Require(GroupOf(padId), padId);
  SetPcr(g.port, g.padCfg + (padId & 0xFFFF) * 8, value);
}
void PchModel::SetPadDw1(uint32_t padId, uint32_t value) {
  PchGroup g = Require(GroupOf(padId), padId);
  SetPcr(g.port, g.padCfg + (padId & 0xFFFF) * 8 + 4, value);
}

void PchModel::SetPadOwner(uint32_t padId, uint32_t owner) {
  PchGroup g = Require(GroupOf(padId), padId);
  uint32_t pad = padId & 0xFFFF;
  // Ownership takes four bits per pad, eight pads to a dword: pad 10 is in the second dword at bit
  // 8. The whole nibble is cleared, but only two bits of owner are stored.
  uint32_t &reg = Dword(g.port, g.padOwn + (pad / 8) * 4);
  uint32_t shift = (pad % 8) * 4;
  reg = (reg & ~(0xFu << shift)) | ((owner & 3) << shift);
}

// The stride is the distance between dwords of 32 pads: 4 for packed registers, 8 for lock
// registers, which alternate with the output lock ones.
bool PchModel::PerPadBit(uint32_t padId, uint32_t base, uint32_t stride) const {
  PchGroup g = Require(GroupOf(padId), padId);
  uint32_t pad = padId & 0xFFFF;
  return (Pcr(g.port, base + (pad / 32) * stride) >> (pad % 32)) & 1;
}

bool PchModel::HostOwnBit(uint32_t padId) const {
  return PerPadBit(padId, Require(GroupOf(padId), padId).hostOwn, 4);
}
bool PchModel::GpeEnableBit(uint32_t padId) const {
  return PerPadBit(padId, Require(GroupOf(padId), padId).gpeEnable, 4);
}
bool PchModel::NmiEnableBit(uint32_t padId) const {
  PchGroup g = Require(GroupOf(padId), padId);
  // Zero marks a group without this register; without the test, offset 0 would be read as its
  // enable bits.
  return g.nmiEnable != 0 && PerPadBit(padId, g.nmiEnable, 4);
}
bool PchModel::LockBit(uint32_t padId) const {
  return PerPadBit(padId, Require(GroupOf(padId), padId).lock, 8);
}
bool PchModel::LockTxBit(uint32_t padId) const {
  return PerPadBit(padId, Require(GroupOf(padId), padId).lockTx, 8);
}

bool PchModel::IsLockRegister(uint32_t port, uint32_t offset) const {
  for (const PchGroup &g : groups_) {
    if (g.port == port && ((offset & ~3u) == g.lock || (offset & ~3u) == g.lockTx)) {
      return true;
    }
  }
  return false;
}

uint64_t PchModel::ReadConfig(uint64_t address, uint32_t width) {
  uint64_t function = address & ~0xFFFull;
  uint32_t offset = address & 0xFFF;
  if (function == kLpcCfg) {
    uint8_t cfg[256] = {0x86, 0x80, static_cast<uint8_t>(deviceId & 0xFF),
                        static_cast<uint8_t>(deviceId >> 8)};
    uint64_t value = 0;
    for (uint32_t i = 0; i < width; i++) {
      value |= static_cast<uint64_t>(offset + i < 256 ? cfg[offset + i] : 0) << (8 * i);
    }
    return value;
  }
  if (function == kSidebandCfg) {
    // Counted before the hidden check, so polls of a hidden device count too.
    if (offset >= 0xD8 && offset < 0xDA) {
      sidebandStatusReads++;
    }
    // A hidden device reads as all ones, like an absent one.
    if (sidebandHidden) {
      return Mask(width);
    }
    uint64_t value = 0;
    for (uint32_t i = 0; i < width; i++) {
      value |= static_cast<uint64_t>(offset + i < 256 ? sideband_[offset + i] : 0) << (8 * i);
    }
    if (offset <= 0xD8 && offset + width > 0xD8 && sidebandBusyStuck) {
      // The busy bit is placed relative to the start of the read: for 8 bytes from 0xD4 it is bit
      // 32.
      value |= 1ull << ((0xD8 - offset) * 8);
    }
    return value;
  }
  return Mask(width); // no device there
}

void PchModel::WriteConfig(uint64_t address, uint32_t width, uint64_t value) {
  uint64_t function = address & ~0xFFFull;
  uint32_t offset = address & 0xFFF;
  if (function != kSidebandCfg || offset >= 256) {
    return;
  }
  for (uint32_t i = 0; i < width && offset + i < 256; i++) {
    uint8_t byte = static_cast<uint8_t>(value >> (8 * i));
    uint32_t at = offset + i;
    // Hiding takes effect within the loop, so later bytes of the same write already follow the new
    // state.
    if (at == 0xE1) {
      // The hide control stays reachable while the device is hidden.
      sidebandHidden = (byte & 1) != 0;
      sideband_[at] = byte & 1;
      continue;
    }
    if (sidebandHidden) {
      continue;
    }
    sideband_[at] = byte;
  }
  // The bytes are stored first, so one write may supply both data and status. Only a write that
  // covers 0xD8 can start a message.
  if (sidebandHidden || offset > 0xD8 || offset + width <= 0xD8) {
    return;
  }
  // A write that sets the busy bit starts a message.
  uint16_t status = static_cast<uint16_t>(sideband_[0xD8] | (sideband_[0xD9] << 8));
  if ((status & 1) == 0 || sidebandBusyStuck) {
    return;
  }
  uint32_t addr, ext, data;
  std::memcpy(&addr, &sideband_[0xD0], 4);
  std::memcpy(&data, &sideband_[0xD4], 4);
  std::memcpy(&ext, &sideband_[0xDC], 4);
  // With 0xAF0000A0 at 0xD0 and status 0x1301, the message goes to port 0xAF, offset 0xA0, with
  // opcode 0x13. The dword at 0xDC supplies the upper half of the offset.
  SidebandMessage message{static_cast<uint8_t>(addr >> 24), (addr & 0xFFFF) | (ext << 16), data,
                          static_cast<uint16_t>(status >> 8)};
  messages.push_back(message);
  // This goes straight to the map, past the lock check in Write. With a nonzero response the
  // message is still recorded but changes no register.
  if (sidebandResponse == 0 && (message.opcode & 0xFF) == 0x13) {
    Dword(message.port, message.offset) = data; // a posted write into the port's registers
  }
  if (!sidebandNeverCompletes) {
    // Completion clears busy and puts the response in bits 2..1: status 0x1301 with response 1
    // becomes 0x1302.
    status = static_cast<uint16_t>((status & ~0x7u) | ((sidebandResponse & 3u) << 1));
    sideband_[0xD8] = static_cast<uint8_t>(status);
    sideband_[0xD9] = static_cast<uint8_t>(status >> 8);
  }
}

uint64_t PchModel::Read(uint64_t address, uint32_t width) {
  uint64_t value;
  if (address >= kPcieBase && address < kPcieBase + kPcieSize) {
    value = ReadConfig(address, width);
  } else {
    uint32_t port = (address >> 16) & 0xFF;
    uint32_t offset = address & 0xFFFF;
    uint64_t lo = Pcr(port, offset);
    uint64_t hi = Pcr(port, offset + 4);
    // Joining two dwords lets a read cross a boundary: 4 bytes at 0x402 take the upper half of
    // 0x400 and the lower half of 0x404.
    value = ((lo | (hi << 32)) >> (8 * (offset & 3))) & Mask(width);
  }
  return value;
}

void PchModel::Write(uint64_t address, uint32_t width, uint64_t value) {
  // Recorded before any filtering, so writes that are then dropped appear in the list as well.
  writes.push_back({true, address, width, value});
  if (address >= kPcieBase && address < kPcieBase + kPcieSize) {
    WriteConfig(address, width, value);
    return;
  }
  uint32_t port = (address >> 16) & 0xFF;
  uint32_t offset = address & 0xFFFF;
  if (IsLockRegister(port, offset)) {
    return; // lock registers take sideband messages only
  }
  uint32_t shift = 8 * (offset & 3);
  uint64_t mask = Mask(width) << shift;
  uint32_t &reg = Dword(port, offset);
  // Only the addressed bytes change: a one-byte write at 0x401 replaces bits 15..8 and keeps the
  // rest.
  reg = static_cast<uint32_t>((reg & ~mask) | ((value << shift) & mask));
}

} // namespace emu::hw
