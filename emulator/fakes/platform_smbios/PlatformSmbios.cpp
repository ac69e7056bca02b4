// Component "platform-smbios": the SMBIOS records the sample notebook's own platform drivers add
// (processors and their caches, memory arrays, devices and mapped addresses, batteries, and the
// connector, slot, pointing-device, onboard-device and boot records nobody here reads).  They are
// added through EFI_SMBIOS_PROTOCOL at the EarlyComponents phase, before module dispatch, so they
// show as "smbios" add events without an image.  A scenario leaves the sample out, drops some of
// its types or adds crafted records (README.md).  The records are rebuilt at every boot from the
// platform's description, as the real drivers do: there is no persistent state.
#include "emulator/fakes/platform_smbios/PlatformSmbios.h"

#include "emulator/Boot.h"
#include "emulator/services/ScenarioValues.h"

#include <Uefi/Protocol/Smbios.h>

#include <algorithm>
#include <stdexcept>

namespace emu::fakes::platform_smbios {

std::vector<uint8_t> Record::Bytes() const {
  std::vector<uint8_t> s = formatted;
  s.resize(length, 0);
  s[0] = type;
  s[1] = length;
  s[2] = static_cast<uint8_t>(handle);
  s[3] = static_cast<uint8_t>(handle >> 8);
  for (const auto &str : strings) {
    s.insert(s.end(), str.begin(), str.end());
    s.push_back(0);
  }
  if (strings.empty()) {
    s.push_back(0);
  }
  s.push_back(0);
  return s;
}

namespace {

// Builds one record field by field (little-endian, as SMBIOS stores numbers).
class Builder {
public:
  Builder(uint8_t type, uint8_t length, uint16_t handle) {
    r_.type = type;
    r_.length = length;
    r_.handle = handle;
    r_.formatted.assign(length, 0);
  }
  Builder &Put(std::size_t offset, uint64_t value, std::size_t size) {
    if (offset < 4 || offset + size > r_.formatted.size()) {
      throw std::invalid_argument("platform-smbios: field at " + std::to_string(offset) +
                                  " lies outside the formatted area of type " +
                                  std::to_string(r_.type));
    }
    for (std::size_t i = 0; i < size; ++i) {
      r_.formatted[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    return *this;
  }
  Builder &U8(std::size_t o, uint64_t v) { return Put(o, v, 1); }
  Builder &U16(std::size_t o, uint64_t v) { return Put(o, v, 2); }
  Builder &U32(std::size_t o, uint64_t v) { return Put(o, v, 4); }
  Builder &U64(std::size_t o, uint64_t v) { return Put(o, v, 8); }
  // Adds a string and stores its number at `offset`.
  Builder &Str(std::size_t offset, const std::string &text) {
    r_.strings.push_back(text);
    return U8(offset, r_.strings.size());
  }
  Record Done() const { return r_; }

private:
  Record r_;
};

// Formatted lengths of the SMBIOS 3.1 layouts the sample uses.
constexpr uint8_t kLenType4 = 0x30;
constexpr uint8_t kLenType7 = 0x1B;
constexpr uint8_t kLenType16 = 0x17;
constexpr uint8_t kLenType17 = 0x28;
constexpr uint8_t kLenType19 = 0x1F;
constexpr uint8_t kLenType20 = 0x23;
constexpr uint8_t kLenType22 = 0x1A;

// Cache Configuration word: level (0 = L1), socketed 0, location internal, enabled, write-back.
constexpr uint16_t CacheConfig(unsigned level) {
  return static_cast<uint16_t>((level - 1) | (1u << 7) | (1u << 8));
}

Record Cache(uint16_t handle, const char *socket, unsigned level, uint16_t installed,
             uint8_t systemType, uint8_t associativity) {
  // Installed Size 2 carries the same size in the dword form (bit 31 = 64 KB units).
  uint32_t size2 = (installed & 0x8000u) ? (0x80000000u | (installed & 0x7FFFu))
                                         : static_cast<uint32_t>(installed);
  return Builder(7, kLenType7, handle)
      .Str(0x04, socket)
      .U16(0x05, CacheConfig(level))
      .U16(0x07, installed)
      .U16(0x09, installed)
      .U16(0x0B, 0x0020) // supported SRAM: synchronous
      .U16(0x0D, 0x0020)
      .U8(0x0F, 0)
      .U8(0x10, level == 1 ? 0x04 : 0x05) // parity / single-bit ECC
      .U8(0x11, systemType)
      .U8(0x12, associativity)
      .U32(0x13, size2)
      .U32(0x17, size2)
      .Done();
}

Record Processor(uint16_t handle, const char *socket, uint16_t speed, uint8_t cores, uint16_t l1,
                 uint16_t l2, uint16_t l3, const char *serial) {
  return Builder(4, kLenType4, handle)
      .Str(0x04, socket)
      .U8(0x05, 0x03) // central processor
      .U8(0x06, 0xC6) // Core i7 family
      .Str(0x07, "Intel(R) Corporation")
      .U32(0x08, 0x000806EC) // signature: stepping C
      .U32(0x0C, 0xBFEBFBFF) // feature flags
      .Str(0x10, "Intel(R) Core(TM) i7-8665U CPU @ 1.90GHz")
      .U8(0x11, 0x8B)  // 1.1 V
      .U16(0x12, 100)  // external clock
      .U16(0x14, 4800) // maximum speed
      .U16(0x16, speed)
      .U8(0x18, 0x41) // populated, enabled
      .U8(0x19, 0x36) // BGA1528
      .U16(0x1A, l1)
      .U16(0x1C, l2)
      .U16(0x1E, l3)
      .Str(0x20, serial)
      .Str(0x21, "To Be Filled By O.E.M.")
      .Str(0x22, "To Be Filled By O.E.M.")
      .U8(0x23, cores)
      .U8(0x24, cores)
      .U8(0x25, static_cast<uint8_t>(cores * 2))
      .U16(0x26, 0x00FC) // 64-bit, multi-core, HT, NX, VT, power control
      .U16(0x28, 0xC6)
      .U16(0x2A, cores)
      .U16(0x2C, cores)
      .U16(0x2E, static_cast<uint16_t>(cores * 2))
      .Done();
}

Record Array(uint16_t handle, uint32_t maxKb, uint16_t devices) {
  return Builder(16, kLenType16, handle)
      .U8(0x04, 0x03) // system board
      .U8(0x05, 0x03) // system memory
      .U8(0x06, 0x03) // no error correction
      .U32(0x07, maxKb)
      .U16(0x0B, 0xFFFE) // no error information
      .U16(0x0D, devices)
      .U64(0x0F, 0)
      .Done();
}

Record Device(uint16_t handle, uint16_t array, const char *locator, const char *bank, uint16_t size,
              uint32_t extendedMb, uint16_t speed, const char *maker, const char *serial,
              const char *part) {
  Builder b(17, kLenType17, handle);
  b.U16(0x04, array)
      .U16(0x06, 0xFFFE)
      .U16(0x08, size == 0 ? 0xFFFF : 64)
      .U16(0x0A, size == 0 ? 0xFFFF : 64)
      .U16(0x0C, size)
      .U8(0x0E, 0x0D) // SODIMM
      .U8(0x0F, 0)
      .Str(0x10, locator)
      .Str(0x11, bank)
      .U8(0x12, size == 0 ? 0x02 : 0x1A) // DDR4 (unknown when empty)
      .U16(0x13, size == 0 ? 0x0004 : 0x0080)
      .U16(0x15, speed)
      .Str(0x17, maker)
      .Str(0x18, serial)
      .Str(0x19, "None")
      .Str(0x1A, part)
      .U8(0x1B, size == 0 ? 0 : 1)
      .U32(0x1C, extendedMb)
      .U16(0x20, speed)
      .U16(0x22, size == 0 ? 0 : 1200)
      .U16(0x24, size == 0 ? 0 : 1200)
      .U16(0x26, size == 0 ? 0 : 1200);
  return b.Done();
}

Record ArrayMapped(uint16_t handle, uint32_t startKb, uint32_t endKb, uint16_t array,
                   uint8_t width) {
  return Builder(19, kLenType19, handle)
      .U32(0x04, startKb)
      .U32(0x08, endKb)
      .U16(0x0C, array)
      .U8(0x0E, width)
      .U64(0x0F, 0)
      .U64(0x17, 0)
      .Done();
}

Record DeviceMapped(uint16_t handle, uint32_t startKb, uint32_t endKb, uint16_t device,
                    uint16_t arrayMapped, uint8_t interleave) {
  return Builder(20, kLenType20, handle)
      .U32(0x04, startKb)
      .U32(0x08, endKb)
      .U16(0x0C, device)
      .U16(0x0E, arrayMapped)
      .U8(0x10, 0xFF)
      .U8(0x11, interleave)
      .U8(0x12, 0xFF)
      .U64(0x13, 0)
      .U64(0x1B, 0)
      .Done();
}

// SBDS manufacture date: bits 15..9 year - 1980, 8..5 month, 4..0 day.
constexpr uint16_t SbdsDate(unsigned year, unsigned month, unsigned day) {
  return static_cast<uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}

Record Battery(uint16_t handle, const char *location, const char *maker, const char *name,
               uint16_t capacity, uint16_t voltage, uint16_t serial, uint16_t date) {
  return Builder(22, kLenType22, handle)
      .Str(0x04, location)
      .Str(0x05, maker)
      .U8(0x06, 0) // date in the SBDS field
      .U8(0x07, 0) // serial in the SBDS field
      .Str(0x08, name)
      .U8(0x09, 0x02) // chemistry in the SBDS string
      .U16(0x0A, capacity)
      .U16(0x0C, voltage)
      .Str(0x0E, "1.1")
      .U8(0x0F, 0xFF)
      .U16(0x10, serial)
      .U16(0x12, date)
      .Str(0x14, "LION")
      .U8(0x15, 10) // capacity in units of 10 mWh
      .U32(0x16, 0)
      .Done();
}

Record Connector(uint16_t handle, const char *internal, const char *external, uint8_t type,
                 uint8_t port) {
  return Builder(8, 0x09, handle)
      .Str(0x04, internal)
      .U8(0x05, 0)
      .Str(0x06, external)
      .U8(0x07, type)
      .U8(0x08, port)
      .Done();
}

} // namespace

// Handles of the sample: processors 0x0040.., caches 0x0050.., memory 0x0060.., batteries
// 0x0070.., the rest 0x0080..  Low handles stay free for the records other drivers add.
std::vector<Record> SampleRecords() {
  std::vector<Record> r;
  // Processor 1: L1 48 KB data + 32 KB instruction, L2 1280 KB, L3 12 MB.
  r.push_back(Cache(0x0050, "L1 Cache", 1, 48, 0x04, 0x09));
  r.push_back(Cache(0x0051, "L1 Cache", 1, 32, 0x03, 0x07));
  r.push_back(Cache(0x0052, "L2 Cache", 2, 1280, 0x05, 0x08));
  r.push_back(Cache(0x0053, "L3 Cache", 3, 12288, 0x05, 0x0D));
  r.push_back(Processor(0x0040, "U3E1", 1900, 4, 0x0050, 0x0052, 0x0053, "PROC-0001"));
  // Processor 2: L1 32 KB + 32 KB, L2 256 KB, L3 8 MB given in 64 KB units.
  r.push_back(Cache(0x0054, "L1 Cache", 1, 32, 0x04, 0x07));
  r.push_back(Cache(0x0055, "L1 Cache", 1, 32, 0x03, 0x07));
  r.push_back(Cache(0x0056, "L2 Cache", 2, 256, 0x05, 0x06));
  r.push_back(Cache(0x0057, "L3 Cache", 3, 0x8000 | 128, 0x05, 0x08));
  r.push_back(Processor(0x0041, "U3E2", 2400, 2, 0x0054, 0x0056, 0x0057, "PROC-0002"));

  // Memory array 1 (on board): two 8 GB devices.  Array 2 (sockets): one 16 GB device given
  // through Extended Size, one empty socket.
  r.push_back(Array(0x0060, 32u * 1024 * 1024, 2));
  r.push_back(Device(0x0061, 0x0060, "ChannelA-DIMM0", "BANK 0", 8192, 0, 2667, "Samsung",
                     "1A2B3C4D", "M471A1K43DB1-CTD"));
  r.push_back(Device(0x0062, 0x0060, "ChannelB-DIMM0", "BANK 2", 8192, 0, 2667, "Samsung",
                     "1A2B3C4E", "M471A1K43DB1-CTD"));
  r.push_back(Array(0x0063, 32u * 1024 * 1024, 2));
  r.push_back(Device(0x0064, 0x0063, "ChannelA-DIMM1", "BANK 1", 0x7FFF, 16384, 2400, "Micron",
                     "2F3E4D5C", "MTA16ATF2G64HZ-2G3"));
  r.push_back(
      Device(0x0065, 0x0063, "ChannelB-DIMM1", "BANK 3", 0, 0, 0, "0000", "00000000", "Empty"));
  // Mapped addresses (KB): array 1 from 0 to 16 GB, array 2 from 16 GB to 32 GB.
  r.push_back(ArrayMapped(0x0066, 0x00000000, 0x00FFFFFF, 0x0060, 2));
  r.push_back(ArrayMapped(0x0067, 0x01000000, 0x01FFFFFF, 0x0063, 1));
  r.push_back(DeviceMapped(0x0068, 0x00000000, 0x00FFFFFF, 0x0061, 0x0066, 1));
  r.push_back(DeviceMapped(0x0069, 0x00000000, 0x00FFFFFF, 0x0062, 0x0066, 2));
  r.push_back(DeviceMapped(0x006A, 0x01000000, 0x01FFFFFF, 0x0064, 0x0067, 1));

  // Batteries: the main pack and the secondary (bay) pack.
  r.push_back(
      Battery(0x0070, "Front", "SMP", "5B10W13975", 5700, 11400, 1234, SbdsDate(2019, 5, 14)));
  r.push_back(
      Battery(0x0071, "Rear", "LGC", "5B10W13930", 2400, 11100, 731, SbdsDate(2020, 11, 2)));

  // What a real platform adds besides: port connectors, a slot, the touchpad, an onboard
  // device and the boot status.
  r.push_back(Connector(0x0080, "J3A1", "USB 3.1 Type-C", 0x12, 0x10));
  r.push_back(Connector(0x0081, "J3A2", "HDMI", 0xFF, 0xFF));
  r.push_back(Builder(9, 0x11, 0x0082)
                  .Str(0x04, "M.2 2280 SSD")
                  .U8(0x05, 0xA5) // PCI Express
                  .U8(0x06, 0x0A) // x4
                  .U8(0x07, 0x04) // in use
                  .U8(0x08, 0x03) // short
                  .U16(0x09, 1)
                  .U8(0x0B, 0x04)
                  .U8(0x0C, 0x01)
                  .U16(0x0D, 0)
                  .U8(0x0F, 0x02)
                  .U8(0x10, 0x00)
                  .Done());
  r.push_back(Builder(21, 0x07, 0x0083).U8(0x04, 0x07).U8(0x05, 0x04).U8(0x06, 2).Done());
  r.push_back(Builder(41, 0x0B, 0x0084)
                  .Str(0x04, "Onboard LAN")
                  .U8(0x05, 0x85) // enabled, Ethernet
                  .U8(0x06, 1)
                  .U16(0x07, 0)
                  .U8(0x09, 0x00)
                  .U8(0x0A, 0xFE)
                  .Done());
  r.push_back(Builder(32, 0x14, 0x0085).U8(0x0A, 0).Done()); // no errors detected
  return r;
}

namespace {

uint64_t FieldValue(const nlohmann::json &v, const std::string &what) {
  return scenario::Number(v, what);
}

Record ParseRecord(const nlohmann::json &j, std::size_t index) {
  const std::string what = "platform-smbios.records[" + std::to_string(index) + "]";
  if (!j.is_object()) {
    throw std::invalid_argument(what + ": expected an object");
  }
  if (!j.contains("type") || !j.contains("length")) {
    throw std::invalid_argument(what + ": needs \"type\" and \"length\"");
  }
  uint64_t type = FieldValue(j.at("type"), what + ".type");
  uint64_t length = FieldValue(j.at("length"), what + ".length");
  if (type > 0xFF || length < 4 || length > 0xFF) {
    throw std::invalid_argument(what + ": type 0..255 and length 4..255");
  }
  uint64_t handle = 0xFFFE;
  if (j.contains("handle")) {
    handle = FieldValue(j.at("handle"), what + ".handle");
    if (handle > 0xFFFE) {
      throw std::invalid_argument(what + ".handle: above 0xFFFE");
    }
  }
  Builder b(static_cast<uint8_t>(type), static_cast<uint8_t>(length),
            static_cast<uint16_t>(handle));
  if (j.contains("hex")) {
    std::optional<std::vector<uint8_t>> parsed;
    if (j.at("hex").is_string()) {
      parsed = FromHex(j.at("hex").get<std::string>());
    }
    if (!parsed) {
      throw std::invalid_argument(what + ".hex: not a hex string");
    }
    const std::vector<uint8_t> &bytes = *parsed;
    if (bytes.size() > length - 4) {
      throw std::invalid_argument(what + ".hex: longer than the formatted area");
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      b.U8(4 + i, bytes[i]);
    }
  }
  const struct {
    const char *key;
    std::size_t size;
  } widths[] = {{"u8", 1}, {"u16", 2}, {"u32", 4}, {"u64", 8}};
  for (const auto &w : widths) {
    if (!j.contains(w.key)) {
      continue;
    }
    const nlohmann::json &fields = j.at(w.key);
    if (!fields.is_object()) {
      throw std::invalid_argument(what + "." + w.key + ": expected {\"offset\": value}");
    }
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      uint64_t offset = scenario::Number(nlohmann::json(it.key()), what + "." + w.key);
      b.Put(offset, FieldValue(it.value(), what + "." + w.key + "." + it.key()), w.size);
    }
  }
  Record r = b.Done();
  if (j.contains("strings")) {
    const nlohmann::json &strings = j.at("strings");
    if (!strings.is_array()) {
      throw std::invalid_argument(what + ".strings: expected a list of texts");
    }
    for (const auto &s : strings) {
      if (!s.is_string() || s.get<std::string>().empty() ||
          s.get<std::string>().find('\0') != std::string::npos) {
        throw std::invalid_argument(what + ".strings: every string must be non-empty text");
      }
      r.strings.push_back(s.get<std::string>());
    }
  }
  return r;
}

} // namespace

std::vector<Record> RecordsFor(const nlohmann::json &section) {
  if (!section.is_object()) {
    throw std::invalid_argument("platform-smbios: expected an object");
  }
  std::vector<Record> out;
  bool sample = true;
  if (section.contains("sample")) {
    sample = scenario::Flag(section.at("sample"), "platform-smbios.sample");
  }
  std::vector<uint64_t> omit;
  if (section.contains("omit-types")) {
    const nlohmann::json &o = section.at("omit-types");
    if (!o.is_array()) {
      throw std::invalid_argument("platform-smbios.omit-types: expected a list of types");
    }
    for (const auto &t : o) {
      omit.push_back(scenario::Number(t, "platform-smbios.omit-types"));
    }
  }
  if (sample) {
    for (auto &r : SampleRecords()) {
      if (std::find(omit.begin(), omit.end(), r.type) == omit.end()) {
        out.push_back(std::move(r));
      }
    }
  }
  if (section.contains("records")) {
    const nlohmann::json &list = section.at("records");
    if (!list.is_array()) {
      throw std::invalid_argument("platform-smbios.records: expected a list");
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      out.push_back(ParseRecord(list[i], i));
    }
  }
  return out;
}

namespace {

class PlatformSmbiosRecords : public Component {
public:
  const char *Name() const override { return "platform-smbios"; }

  void Attach(Boot &boot) override {
    records_ = RecordsFor(scenario::Section(boot.Scenario(), "platform-smbios"));
    boot.OnPhase(Phase::EarlyComponents, [this](Boot &b) { AddAll(b); });
  }

private:
  void AddAll(Boot &boot) {
    auto *smbios = static_cast<EFI_SMBIOS_PROTOCOL *>(boot.LocateProtocol(gEfiSmbiosProtocolGuid));
    if (smbios == nullptr) {
      if (!records_.empty()) {
        boot.Log().Add("note",
                       {{"component", "platform-smbios"},
                        {"text", "no SMBIOS service: the platform's records are left out"}});
      }
      return;
    }
    for (const Record &r : records_) {
      std::vector<uint8_t> bytes = r.Bytes();
      EFI_SMBIOS_HANDLE handle = r.handle;
      EFI_STATUS status = smbios->Add(smbios, nullptr, &handle,
                                      reinterpret_cast<EFI_SMBIOS_TABLE_HEADER *>(bytes.data()));
      if (EFI_ERROR(status)) {
        // A crafted record the service refuses (a handle used twice, a reserved handle) is the
        // scenario's mistake; the boot goes on and the transcript says what was refused.
        boot.Log().Add("note", {{"component", "platform-smbios"},
                                {"text", "record refused by the SMBIOS service"},
                                {"type", r.type},
                                {"handle", r.handle},
                                {"status", static_cast<uint64_t>(status)}});
      }
    }
  }

  std::vector<Record> records_;
};

} // namespace

EMU_REGISTER_COMPONENT("platform-smbios", PlatformSmbiosRecords);

} // namespace emu::fakes::platform_smbios
