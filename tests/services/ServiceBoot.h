// A boot with only the named components and no modules: the fixture of the service tests.
#pragma once

#include "emulator/Boot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace servicetest {

inline emu::BootOptions Options(std::vector<std::string> components,
                                nlohmann::json scenario = nlohmann::json::object(),
                                std::filesystem::path stateDir = {}) {
  emu::BootOptions o;
  o.noModules = true;
  o.runPei = false;
  o.components = std::move(components);
  o.scenario = std::move(scenario);
  o.stateDir = std::move(stateDir);
  return o;
}

// Builds the boot and runs it up to `until` (the services are attached at CoreServices).
inline std::unique_ptr<emu::Boot> Start(std::vector<std::string> components,
                                        nlohmann::json scenario = nlohmann::json::object(),
                                        std::filesystem::path stateDir = {},
                                        emu::Phase until = emu::Phase::CoreServices) {
  auto boot = std::make_unique<emu::Boot>(
      Options(std::move(components), std::move(scenario), std::move(stateDir)));
  boot->RunUntil(until);
  return boot;
}

template <class T>
T *Locate(emu::Boot &boot, const EFI_GUID &guid) {
  return static_cast<T *>(boot.LocateProtocol(guid));
}

// A configuration table of the boot's system table, or null.
inline void *ConfigTable(emu::Boot &boot, const EFI_GUID &guid) {
  EFI_SYSTEM_TABLE *st = boot.SystemTable();
  for (UINTN i = 0; i < st->NumberOfTableEntries; ++i) {
    if (emu::operator==(st->ConfigurationTable[i].VendorGuid, guid)) {
      return st->ConfigurationTable[i].VendorTable;
    }
  }
  return nullptr;
}

// A fresh state directory, removed with the object.
struct TempState {
  std::filesystem::path dir;
  TempState() {
    dir = std::filesystem::temp_directory_path() /
          ("fwemu-services-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~TempState() { std::filesystem::remove_all(dir); }
};

} // namespace servicetest
