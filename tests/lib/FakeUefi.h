// A small fake DXE world for the library tests: boot services with counted pool and a protocol
// list, runtime services with an in-memory variable store, and a system table that holds a
// configuration table.  One instance at a time; it installs itself into gST/gBS/gRT.
#pragma once

#include <Uefi/Uefi.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

class FakeUefi {
public:
  FakeUefi();
  ~FakeUefi();
  FakeUefi(const FakeUefi &) = delete;
  FakeUefi &operator=(const FakeUefi &) = delete;

  static FakeUefi &Current() { return *mCurrent; }

  void AddProtocol(const EFI_GUID &Guid, void *Interface) {
    Protocols.push_back({Guid, Interface});
  }
  void AddConfigurationTable(const EFI_GUID &Guid, void *Table);
  void SetVariable(const std::u16string &Name, const EFI_GUID &Guid, std::vector<UINT8> Data) {
    Variables[{Name, Key(Guid)}] = std::move(Data);
  }
  static std::string Key(const EFI_GUID &Guid) {
    return std::string(reinterpret_cast<const char *>(&Guid), sizeof(Guid));
  }

  EFI_SYSTEM_TABLE SystemTable{};
  EFI_BOOT_SERVICES BootServices{};
  EFI_RUNTIME_SERVICES RuntimeServices{};

  std::vector<std::pair<EFI_GUID, void *>> Protocols;
  std::vector<EFI_CONFIGURATION_TABLE> ConfigTables;
  std::map<std::pair<std::u16string, std::string>, std::vector<UINT8>> Variables;
  size_t LivePool = 0; // allocations not yet freed
  bool FailAllocations = false;
  int GetVariableCalls = 0;
  std::vector<std::string> EventLog; // CreateEvent, RegisterProtocolNotify, SignalEvent, CloseEvent
  bool FailRegisterNotify = false;

private:
  static inline FakeUefi *mCurrent = nullptr;
};

inline bool SameGuid(const EFI_GUID &A, const EFI_GUID &B) {
  return std::memcmp(&A, &B, 16) == 0;
}
