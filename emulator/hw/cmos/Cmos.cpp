// Component "cmos".
//
// Scenario "cmos": {"bytes": {"0x6B": 1, ...}} presets bytes at boot start (they then persist
// like any write).  Persistent state: {"bytes": "<256 hex digits>"}.  Every data-port write is a
// "cmos" event {index, value}.
#include "emulator/hw/cmos/Cmos.h"

#include "emulator/services/ScenarioValues.h"

#include <cstring>

namespace emu::hw {

uint8_t CmosBank::Read(uint16_t port) const {
  if (port == kIndexPort) {
    // The read returns the latched index itself, with bit 7 clear because Write masks it off.
    return index;
  }
  if (port == kDataPort) {
    return bytes[index];
  }
  return 0xFF;
}

void CmosBank::Write(uint16_t port, uint8_t value) {
  if (port == kIndexPort) {
    // Dropping bit 7 keeps the index within the 128-byte array that the data port then addresses:
    // writing 0xEB selects byte 0x6B.
    index = value & 0x7F;
  } else if (port == kDataPort) {
    bytes[index] = value;
    // The byte is stored before the callback runs, so a callback that saves the bank sees the new
    // value.
    if (onWrite) {
      onWrite(index, value);
    }
  }
}

uint64_t CmosBank::Read(uint16_t port, uint32_t width) const {
  uint64_t v = 0;
  for (uint32_t i = 0; i < width; ++i) {
    // With index 0x6B latched and that byte holding 1, a 16-bit read at 0x72 gives 0x016B.
    v |= static_cast<uint64_t>(Read(static_cast<uint16_t>(port + i))) << (8 * i);
  }
  return v;
}

void CmosBank::Write(uint16_t port, uint32_t width, uint64_t value) {
  for (uint32_t i = 0; i < width; ++i) {
    Write(static_cast<uint16_t>(port + i), static_cast<uint8_t>(value >> (8 * i)));
  }
}

namespace {

class CmosComponent : public Component {
public:
  const char *Name() const override { return "cmos"; }
  void Attach(Boot &boot) override {
    // Saved bytes are loaded first and scenario presets go over them, so a preset wins where both
    // give a byte. State without "bytes" leaves the bank at zero.
    nlohmann::json &state = boot.PersistentState("cmos");
    if (state.is_object() && state.contains("bytes")) {
      auto saved = FromHex(state.at("bytes").get<std::string>());
      if (!saved || saved->size() != CmosBank::kSize) {
        throw std::invalid_argument("cmos state: \"bytes\" must be 128 bytes in hex");
      }
      std::memcpy(bank.bytes.data(), saved->data(), CmosBank::kSize);
    }
    const nlohmann::json &preset =
        scenario::Section(scenario::Section(boot.Scenario(), "cmos"), "bytes");
    if (!preset.is_object()) {
      throw std::invalid_argument("cmos.bytes: an object of index: value");
    }
    for (auto it = preset.begin(); it != preset.end(); ++it) {
      // The object's key is text, so it is wrapped as a JSON string for Number to convert, as with
      // "0x6B".
      uint64_t index = scenario::Number(nlohmann::json(it.key()), "cmos.bytes index");
      if (index >= CmosBank::kSize) {
        throw std::invalid_argument("cmos.bytes: index " + it.key() + " beyond 0x7F");
      }
      bank.bytes[index] = static_cast<uint8_t>(scenario::Number(it.value(), "cmos.bytes value"));
    }
    Save(boot);
    // Installed after the presets, which therefore raise no "cmos" events. The lambda holds
    // references to the boot and this component, so both must outlive its use.
    bank.onWrite = [&boot, this](uint8_t index, uint8_t value) {
      boot.Log().Add("cmos", {{"index", index}, {"value", value}});
      Save(boot);
    };
    boot.OnPorts(CmosBank::kIndexPort, 2,
                 IoHandler{[this](uint64_t port, uint32_t width) {
                             return bank.Read(static_cast<uint16_t>(port), width);
                           },
                           [this](uint64_t port, uint32_t width, uint64_t value) {
                             bank.Write(static_cast<uint16_t>(port), width, value);
                           }});
  }

  void Save(Boot &boot) {
    nlohmann::json &state = boot.PersistentState("cmos");
    // State that is not an object is ignored by Attach and replaced here, since a key can be set
    // only on an object.
    if (!state.is_object()) {
      state = nlohmann::json::object();
    }
    state["bytes"] = ToHex(bank.bytes.data(), bank.bytes.size());
  }

  CmosBank bank;
};

} // namespace

CmosBank *CmosOf(Boot &boot) {
  auto *c = dynamic_cast<CmosComponent *>(boot.FindComponent("cmos"));
  return c == nullptr ? nullptr : &c->bank;
}

EMU_REGISTER_COMPONENT("cmos", CmosComponent);

} // namespace emu::hw
