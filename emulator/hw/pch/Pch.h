// The platform controller hub as the board module sees it: the PCI configuration window (LPC
// device id at bus 0, device 31, function 0; the sideband device at function 1), the GPIO
// communities behind the private configuration space, and the sideband message interface with
// its busy bit, response code and hide control.
//
// The GPIO communities keep per-port register files: pad configuration (DW0/DW1), pad
// ownership, host-software ownership, GPE and NMI enables, and the two lock registers.  The lock
// registers ignore writes over the private configuration space; a sideband write message sets
// them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace emu::hw {

struct PchGroup {
  uint32_t port;
  uint32_t padOwn, hostOwn, gpeEnable, nmiEnable, lock, lockTx, padCfg, padCount;
};

// One register access seen by the model.
struct PchAccess {
  bool write;
  uint64_t address;
  uint32_t width;
  uint64_t value;
};

// One sideband message the model carried out.
struct SidebandMessage {
  uint8_t port;
  uint32_t offset;
  uint32_t data;
  uint16_t opcode; // bits 15..8 of the status register at the start
};

class PchModel {
public:
  static constexpr uint64_t kPcieBase = 0xF0000000;
  static constexpr uint64_t kPcieSize = 0x04000000; // 64 buses
  static constexpr uint64_t kPcrBase = 0xFD000000;
  static constexpr uint64_t kPcrSize = 0x01000000;
  static constexpr uint64_t kLpcCfg = 0xF00F8000;
  static constexpr uint64_t kSidebandCfg = 0xF00F9000;

  // A model of the given series (1 or 2) with a device id of that series.
  explicit PchModel(int series = 2);

  int series() const { return series_; }
  // The LPC device id; an id of neither list gives a controller of no supported series.
  uint16_t deviceId = 0;

  // Fault injection of the sideband interface.
  bool sidebandBusyStuck = false;      // busy reads set from the start
  bool sidebandNeverCompletes = false; // busy stays set after a message starts
  uint8_t sidebandResponse = 0;        // response code of every message (0 = success)
  bool sidebandHidden = false;         // the device reads all ones while hidden

  bool Handles(uint64_t address) const;
  uint64_t Read(uint64_t address, uint32_t width);
  void Write(uint64_t address, uint32_t width, uint64_t value);

  // The series' groups.
  const std::vector<PchGroup> &Groups() const { return groups_; }
  // The group of a pad id of this model's series, or nothing.
  std::optional<PchGroup> GroupOf(uint32_t padId) const;
  // Pad registers by pad id (the pad must exist in this series).
  uint32_t PadDw0(uint32_t padId) const;
  uint32_t PadDw1(uint32_t padId) const;
  void SetPadDw0(uint32_t padId, uint32_t value);
  void SetPadDw1(uint32_t padId, uint32_t value);
  // The 2-bit owner of a pad (0: host).
  void SetPadOwner(uint32_t padId, uint32_t owner);
  // Per-pad bits.
  bool HostOwnBit(uint32_t padId) const;
  bool GpeEnableBit(uint32_t padId) const;
  bool NmiEnableBit(uint32_t padId) const;
  bool LockBit(uint32_t padId) const;
  bool LockTxBit(uint32_t padId) const;
  // Every pad id of the series, in group order.
  std::vector<uint32_t> AllPads() const;

  // A private configuration register (port, offset), 32 bits.
  uint32_t Pcr(uint32_t port, uint32_t offset) const;
  void SetPcr(uint32_t port, uint32_t offset, uint32_t value);

  // What firmware did: every register write and every sideband message.
  std::vector<PchAccess> writes;
  std::vector<SidebandMessage> messages;
  // Reads of the sideband status register (busy polls).
  uint64_t sidebandStatusReads = 0;

private:
  bool IsLockRegister(uint32_t port, uint32_t offset) const;
  uint64_t ReadConfig(uint64_t address, uint32_t width);
  void WriteConfig(uint64_t address, uint32_t width, uint64_t value);
  uint32_t &Dword(uint32_t port, uint32_t offset);
  uint32_t PerPadRegister(uint32_t padId, uint32_t offset, uint32_t stride) const;
  bool PerPadBit(uint32_t padId, uint32_t base, uint32_t stride) const;

  int series_;
  std::vector<PchGroup> groups_;
  std::map<uint64_t, uint32_t> pcr_; // (port << 16 | offset & ~3) -> dword
  // Sideband device configuration space (function 1), 256 bytes.
  uint8_t sideband_[256] = {};
};

// The LPC device id the model uses for a series (3: an id of neither list).
uint16_t PchDefaultDeviceId(int series);

} // namespace emu::hw
