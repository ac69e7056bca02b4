// The inside of one boot: the state every core service works on.  Private to emulator/core.
#pragma once

#include "emulator/Boot.h"
#include "emulator/core/CoreDefs.h"
#include "emulator/core/VariableStore.h"

#include <lib/IoLib/HostIoTable.h>

#include <map>
#include <set>

namespace emu {

struct GuidLess {
  bool operator()(const EFI_GUID &a, const EFI_GUID &b) const {
    return std::memcmp(&a, &b, sizeof a) < 0;
  }
};

struct ProtocolEntry {
  EFI_GUID guid;
  void *interface;
};

struct HandleRec {
  uint64_t id;
  std::vector<ProtocolEntry> protocols;
  bool alive = true;
};

struct NotifyRegistration;

struct EventRec {
  uint32_t type = 0;
  EFI_TPL tpl = 0;
  EFI_EVENT_NOTIFY notify = nullptr;
  void *context = nullptr;
  std::optional<EFI_GUID> group;
  bool signaled = false; // wait events: signal state; notify-signal events: queued
  bool closed = false;
  // Timer
  bool timerArmed = false;
  uint64_t timerDue = 0;
  uint64_t timerPeriod = 0;
  uint64_t seq = 0; // queue order among equal TPLs
};

struct NotifyRegistration {
  EFI_GUID protocol;
  EventRec *event;
  std::deque<EFI_HANDLE> fresh; // handles installed since registration, not yet located
  bool closed = false;
};

struct LoadedImageRec {
  std::string name;
  void *dl = nullptr;
  uintptr_t base = 0, end = 0; // mapped address range
  EFI_IMAGE_ENTRY_POINT entry = nullptr;
  FirmwareApp app;
  uefi::LoadedImageProtocol loaded{};
  std::vector<uint8_t> filePath; // device path bytes (file node + end)
  EFI_HANDLE handle = nullptr;
  bool started = false;
  struct Symbol {
    uint64_t value, size;
    std::string name; // mangled, as in the symbol table
  };
  std::vector<Symbol> symbols;                  // functions of the image's symbol table, by address
  std::string Symbolize(uint64_t offset) const; // "Function+0x12" or ""
};

struct PoolBlock {
  std::size_t size;
  std::string owner; // image name or "platform"
  std::string site;
  uint64_t seq;
};

struct FirmwareFile {
  std::filesystem::path hostImage;
  std::string appName;
  FirmwareApp app;
};

struct Boot::Impl {
  Boot *self;
  BootOptions options;
  Transcript log;
  std::optional<BootEnd> ended;
  bool closed = false;
  int nextPhase = 0;
  std::multimap<int, std::function<void(Boot &)>> hooks;
  std::vector<std::unique_ptr<Component>> components;
  std::shared_ptr<AnswerQueue> answers;
  std::map<std::string, nlohmann::json> persistent;
  std::filesystem::path imageDir;

  // Tables
  EFI_SYSTEM_TABLE st{};
  EFI_BOOT_SERVICES bs{};
  EFI_RUNTIME_SERVICES rt{};
  std::vector<EFI_CONFIGURATION_TABLE> configTables;
  EFI_CONFIGURATION_TABLE *configArray = nullptr; // pool-free copy firmware reads
  std::vector<EFI_CONFIGURATION_TABLE> configStorage;
  std::u16string vendor = u"Emulated Notebook Firmware";
  EMU_HOST_IO_TABLE hostIo{};

  // Handles
  std::vector<std::unique_ptr<HandleRec>> handles;
  std::set<const void *> handleSet;
  uint64_t nextHandleId = 1;
  EFI_HANDLE fvHandle = nullptr;
  std::vector<uint8_t> fvDevicePath;

  // Events and TPL
  std::vector<std::unique_ptr<EventRec>> events;
  std::set<const void *> eventSet;
  std::vector<std::unique_ptr<NotifyRegistration>> registrations;
  EFI_TPL tpl = TPL_APPLICATION;
  uint64_t eventSeq = 0;
  uint64_t now = 0; // 100 ns units

  // Images
  std::vector<std::unique_ptr<LoadedImageRec>> images;
  std::map<EFI_GUID, FirmwareFile, GuidLess> firmwareFiles;

  // Pool
  std::map<const void *, PoolBlock> pool;
  std::map<const void *, PoolBlock> quarantine;
  struct PoolUse {
    std::size_t live = 0;
    std::size_t peak = 0;
  };
  std::map<std::string, PoolUse> poolUse; // by owner: bytes held now and at most
  std::map<uint64_t, std::size_t> pages;  // address -> page count
  uint64_t poolSeq = 0;
  std::vector<std::pair<std::vector<uint8_t>, std::string>> secrets;
  struct Permanent {
    std::string image;
    std::size_t size;
    std::string name;
  };
  std::vector<Permanent> permanents;

  // Variables
  VariableStore vars;

  // Time
  EFI_TIME baseTime{};
  uint64_t timeSetAt = 0; // emulated time at which baseTime was set

  // Hardware models
  struct PortRange {
    uint16_t first, count;
    IoHandler h;
  };
  struct MmioRange {
    uint64_t base, size;
    IoHandler h;
  };
  std::vector<PortRange> ports;
  std::vector<MmioRange> mmio;
  std::map<uint32_t, MsrHandler> msrs;
  std::map<uint32_t, CpuidHandler> cpuid;
  void *peiServices = nullptr;

  // ---- helpers used across the core's files ----
  HandleRec *FindHandle(EFI_HANDLE h);
  EventRec *FindEvent(EFI_EVENT e);
  void Dispatch(EFI_TPL below); // runs queued notifications with tpl > below
  void QueueNotify(EventRec *e);
  void Signal(EventRec *e);
  void NotifyInstall(const EFI_GUID &protocol, EFI_HANDLE handle);
  EFI_STATUS Install(EFI_HANDLE *handle, const EFI_GUID &protocol, void *interface, bool notify);
  EFI_STATUS Uninstall(EFI_HANDLE handle, const EFI_GUID &protocol, void *interface);
  void LogProtocol(const char *op, const EFI_GUID &guid, EFI_HANDLE handle);
  void FireTimers();
  void SetupTables();
  void BuildFirmwareVolume();
  void RefreshConfigTable();
  std::pair<std::string, std::string> CallerSite(); // (image, site)
  LoadedImageRec *ImageAt(uintptr_t address);
  EFI_STATUS LoadImageRec(const std::string &name, const std::filesystem::path &so,
                          const std::vector<uint8_t> &filePath, EFI_HANDLE parent,
                          EFI_HANDLE *imageHandle);
  EFI_STATUS StartImageRec(LoadedImageRec *img);
  void ReportLeaks();
  void ReleasePool();
  void UnloadImages();
  void RunPhase(Phase p);
  void RunPei();
  void Close(BootEnd how);
  void ApplyScenario();
  bool FaultFor(const std::string &service, const std::u16string &name, EFI_STATUS *status);
  void *Allocate(std::size_t size, const std::string &owner, const std::string &site);
};

// The impl of the current boot (services are called without context).
Boot::Impl &Cur();

// Installs the function pointers of the boot and runtime services.
void FillBootServices(EFI_BOOT_SERVICES &bs);
void FillRuntimeServices(EFI_RUNTIME_SERVICES &rt);
void FillHostIoTable(EMU_HOST_IO_TABLE &t);

std::string Utf8(const std::u16string &s);
std::u16string Utf16(const std::string &s);
std::size_t StrLen16(const CHAR16 *s);
std::size_t DevicePathSize(const void *dp); // including the end node
std::string HexAddr(uint64_t value);        // "0x..."

} // namespace emu
