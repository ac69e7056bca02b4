// A tiny boot-services world for library tests: a protocol list with installation notifications,
// events, a counting pool, variables and configuration tables.  It points the library globals
// (gST, gBS, gRT) at itself for its lifetime.
#pragma once

#include <Uefi/SystemTable.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fake {

struct Event {
  UINT32 Type = 0;
  EFI_TPL NotifyTpl = 0;
  EFI_EVENT_NOTIFY Notify = nullptr;
  VOID *Context = nullptr;
  bool Closed = false;
};

struct Variable {
  UINT32 Attributes = 0;
  std::vector<UINT8> Data;
};

class Uefi {
public:
  Uefi();
  ~Uefi();
  Uefi(const Uefi &) = delete;
  Uefi &operator=(const Uefi &) = delete;

  static Uefi &Current();

  // Installs an instance as a platform driver would: every open event registered for the
  // protocol is signalled (its notification runs at once, as a TPL_CALLBACK notification does
  // when signalled from TPL_APPLICATION).
  void Install(const EFI_GUID &Protocol, VOID *Interface);
  void Uninstall(const EFI_GUID &Protocol);
  void AddConfigurationTable(const EFI_GUID &Guid, VOID *Table);
  void SetVariable(const std::u16string &Name, const EFI_GUID &Guid, UINT32 Attributes,
                   std::vector<UINT8> Data);

  // Observations.
  std::vector<std::unique_ptr<Event>> Events;
  struct Registration {
    EFI_GUID Protocol;
    Event *Target;
  };
  std::vector<Registration> Registrations;
  int LocateCalls = 0;
  int CloseEventCalls = 0;
  int LiveAllocations = 0;
  bool FailCreateEvent = false;
  bool FailAllocatePool = false;

  EFI_SYSTEM_TABLE SystemTable{};
  EFI_BOOT_SERVICES BootServices{};
  EFI_RUNTIME_SERVICES RuntimeServices{};

  // Internal state used by the service thunks.
  struct Protocol {
    EFI_GUID Guid;
    VOID *Interface;
  };
  std::vector<Protocol> Protocols;
  std::vector<EFI_CONFIGURATION_TABLE> ConfigTables;
  std::map<std::pair<std::u16string, std::string>, Variable> Variables;

private:
  EFI_SYSTEM_TABLE *SavedST;
  EFI_BOOT_SERVICES *SavedBS;
  EFI_RUNTIME_SERVICES *SavedRT;
};

bool SameGuid(const EFI_GUID &A, const EFI_GUID &B);
std::string GuidKey(const EFI_GUID &Guid);

} // namespace fake
