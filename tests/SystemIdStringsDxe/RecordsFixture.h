// Boots SystemIdStringsDxe alone with every outside component, and helpers to craft its factory
// data and to read back the records it added.
#pragma once

#include "tests/emulator/BootFixture.h"

#include "emulator/services/Smbios.h"

#include <Platform/FactoryData.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace systemid::test {

using Bytes = std::vector<uint8_t>;

// A UTF-16 text written into a field (no NUL is added: the caller's buffer is zero).
inline void PutText(Bytes &record, std::size_t offset, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    record.at(offset + 2 * i) = static_cast<uint8_t>(text[i] & 0xFF);
    record.at(offset + 2 * i + 1) = static_cast<uint8_t>(text[i] >> 8);
  }
}

// A structure as the module builds it: the formatted area (hex, handle 0), then every string
// with its NUL, then the NUL that ends the set (two NULs without strings).
inline Bytes Structure(const std::string &formattedHex, const std::vector<std::string> &strings) {
  Bytes out = *emu::FromHex(formattedHex);
  for (const auto &s : strings) {
    out.insert(out.end(), s.begin(), s.end());
    out.push_back(0);
  }
  out.push_back(0);
  if (strings.empty()) {
    out.push_back(0);
  }
  return out;
}

class RecordsTest : public emu::test::BootFixture {
protected:
  // Starts a boot with the scenario; `seed` may set variables before the module is dispatched.
  emu::Boot &Dispatched(const nlohmann::json &scenario = nlohmann::json::object(),
                        const std::function<void(emu::Boot &)> &seed = {},
                        std::vector<std::string> components = AllComponents()) {
    emu::BootOptions o = Options({"SystemIdStringsDxe"}, std::move(components));
    o.scenario = scenario;
    emu::Boot &b = StartBoot(std::move(o));
    if (seed) {
      seed(b);
    }
    b.RunUntil(emu::Phase::Dispatch);
    return b;
  }

  // The structures the module added, in the order it added them, with the handle field cleared
  // (handles depend on what the platform added before).
  std::vector<Bytes> Added() {
    std::vector<Bytes> out;
    for (const auto &e : boot().Log().Of("smbios")) {
      if (e.fields.value("image", "") == "SystemIdStringsDxe" && e.fields["op"] == "add") {
        Bytes b = *emu::FromHex(e.fields["bytes"].get<std::string>());
        b[2] = b[3] = 0;
        out.push_back(std::move(b));
      }
    }
    return out;
  }

  // The one added structure of a type (empty when there is none).
  Bytes RecordOf(uint8_t type) {
    for (auto &b : Added()) {
      if (b[0] == type) {
        return b;
      }
    }
    return {};
  }

  // The "call" events of one member of an outside component.
  std::vector<nlohmann::json> Calls(const std::string &member) {
    std::vector<nlohmann::json> out;
    for (const auto &e : boot().Log().Of("call")) {
      if (e.fields["member"] == member) {
        out.push_back(e.fields);
      }
    }
    return out;
  }

  // The values of the PCD writes, by token.
  std::map<uint64_t, nlohmann::json> PcdWrites() {
    std::map<uint64_t, nlohmann::json> out;
    for (const auto &e : boot().Log().Of("pcd")) {
      out[e.fields["token"].get<uint64_t>()] = e.fields["value"];
    }
    return out;
  }
};

// "QX_MUD" with texts in its fields and the UUID given (16 bytes).
struct Mud {
  std::u16string serial, sku, family, ct, product;
  Bytes uuid = Bytes(16, 0xFF);

  Bytes Build() const {
    Bytes r(sizeof(QX_MUD_RECORD), 0);
    PutText(r, offsetof(QX_MUD_RECORD, SerialNumber), serial);
    PutText(r, offsetof(QX_MUD_RECORD, SkuNumber), sku);
    PutText(r, offsetof(QX_MUD_RECORD, ProductFamily), family);
    PutText(r, offsetof(QX_MUD_RECORD, SystemBoardCtNumber), ct);
    PutText(r, offsetof(QX_MUD_RECORD, ProductName), product);
    std::copy(uuid.begin(), uuid.end(), r.begin() + offsetof(QX_MUD_RECORD, SystemUuid));
    return r;
  }
};

inline void PutFactory(emu::Boot &b, const std::u16string &name, Bytes data) {
  b.PutVariable(name, gFactoryDataVariableGuid, {7, std::move(data)});
}

} // namespace systemid::test
