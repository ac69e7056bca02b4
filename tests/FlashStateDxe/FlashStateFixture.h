// A boot with FlashStateDxe dispatched among the components it talks to, a provisioned unit's
// factory data, and helpers to read the transcript.
#pragma once

#include "tests/emulator/BootFixture.h"

#include <Platform/FactoryData.h>
#include <Platform/PlatformGuids.h>

#include <string>
#include <vector>

namespace flashstate::test {

inline std::string Hex(const std::vector<uint8_t> &bytes) {
  return emu::ToHex(bytes.data(), bytes.size());
}

// UTF-16LE of `text` placed at `offset` of `bytes`.
inline void PutText(std::vector<uint8_t> &bytes, std::size_t offset, const std::string &text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[offset + 2 * i] = static_cast<uint8_t>(text[i]);
  }
}

// The factory data of a unit that left the factory.
inline std::vector<uint8_t> ProvisionedMud() {
  std::vector<uint8_t> mud(sizeof(QX_MUD_RECORD), 0);
  PutText(mud, offsetof(QX_MUD_RECORD, SerialNumber), "5CG1234XYZ");
  PutText(mud, offsetof(QX_MUD_RECORD, SkuNumber), "4F7A2UA#ABA");
  PutText(mud, offsetof(QX_MUD_RECORD, ProductFamily), "QX ProBook");
  PutText(mud, offsetof(QX_MUD_RECORD, SystemBoardCtNumber), "PXXXXX00000");
  PutText(mud, offsetof(QX_MUD_RECORD, ProductName), "QX ProBook 450");
  for (std::size_t i = 0; i < 16; ++i) {
    mud[offsetof(QX_MUD_RECORD, SystemUuid) + i] = static_cast<uint8_t>(0x10 + i);
  }
  return mud;
}
inline std::vector<uint8_t> ProvisionedFactoryConfig() {
  std::vector<uint8_t> v(sizeof(FACTORY_CONFIG_RECORD), 0);
  PutText(v, 0, "3K3Q3X47ab6b7B7M7W8w8Xaqapb7bhcb.8G");
  return v;
}
inline std::vector<uint8_t> ProvisionedBuildId() {
  std::vector<uint8_t> v(sizeof(BUILD_ID_RECORD), 0);
  PutText(v, 0, "21WWEBAT6AV#SABA#DABA");
  return v;
}

inline nlohmann::json FactoryVariable(const std::string &name, const std::vector<uint8_t> &data) {
  return {{"name", name},
          {"guid", emu::GuidToString(gFactoryDataVariableGuid)},
          {"attributes", 7},
          {"data", Hex(data)}};
}
inline nlohmann::json SetupVariable(const std::string &name, const std::vector<uint8_t> &data,
                                    uint32_t attributes = 7) {
  return {{"name", name},
          {"guid", emu::GuidToString(gPlatformSetupVariableGuid)},
          {"attributes", attributes},
          {"data", Hex(data)}};
}

class FlashStateTest : public emu::test::BootFixture {
protected:
  // The components of the platform this driver meets.
  static std::vector<std::string> Components() {
    return {"hii",
            "pcd",
            "popup-dialog",
            "dialog-scope",
            "admin-credential",
            "glenvault-service",
            "platform-utility",
            "smm",
            "smm-flash-state",
            "factory-state",
            "controller-check-trigger",
            "front-end-ready"};
  }

  // A scenario over the provisioned unit: its factory variables first, then `extra` variables
  // (which may replace or delete them), and the other keys of `scenario`.
  static nlohmann::json Scenario(nlohmann::json scenario = nlohmann::json::object()) {
    nlohmann::json vars =
        nlohmann::json::array({FactoryVariable("QX_MUD", ProvisionedMud()),
                               FactoryVariable("FactoryConfig", ProvisionedFactoryConfig()),
                               FactoryVariable("BuildId", ProvisionedBuildId())});
    if (scenario.contains("variables")) {
      for (auto &v : scenario["variables"]) {
        vars.push_back(v);
      }
    }
    scenario["variables"] = vars;
    return scenario;
  }

  // One whole boot of the driver with the scenario.
  emu::Transcript Boot(nlohmann::json scenario,
                       std::vector<std::string> components = Components()) {
    emu::BootOptions o = Options({"FlashStateDxe"}, std::move(components));
    o.scenario = Scenario(std::move(scenario));
    StartBoot(std::move(o));
    return FinishBoot();
  }

  // Forgets the NV store and component state of the cases before (one machine per case).
  void FreshMachine() {
    std::filesystem::remove_all(stateDir);
    std::filesystem::create_directories(stateDir);
  }

  static std::vector<nlohmann::json> Of(const emu::Transcript &t, const std::string &kind) {
    std::vector<nlohmann::json> out;
    for (const auto &e : t.Of(kind)) {
      out.push_back(e.fields);
    }
    return out;
  }
  static std::vector<nlohmann::json> Calls(const emu::Transcript &t, const std::string &component,
                                           const std::string &member) {
    std::vector<nlohmann::json> out;
    for (const auto &e : t.Of("call")) {
      if (e.fields.value("component", "") == component && e.fields.value("member", "") == member) {
        out.push_back(e.fields);
      }
    }
    return out;
  }
  static std::string Ending(const emu::Transcript &t) {
    auto end = t.Of("boot-end");
    return end.empty() ? "" : end.back().fields.value("how", "");
  }
};

} // namespace flashstate::test
