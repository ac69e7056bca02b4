// One boot of the emulated notebook: the object every emulator service, fake and test talks to.
//
// This header is the contract between the emulator core (handle database, events and TPL, pool,
// images, variables, time, reset, transcript, sequencer) and the services and fakes that plug into
// it (PCD, SMM, status codes, SMBIOS, HII, hardware models, outside components).  The core may add
// to it; what is here keeps its meaning.
#pragma once

#include <Uefi/SystemTable.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace emu {

class Boot;
class Machine;

// The ordered record of every observable effect of firmware code in one boot.  Each event has a
// kind ("protocol", "variable", "dialog", "reset", "smm", "pcd", "status-code", "smbios", "hii",
// "leak", "pool-error", "boot-end", ...) and its fields.
struct TranscriptEvent {
  std::string event;
  nlohmann::json fields;  // an object; rendered as {"event": kind, ...fields}
};

class Transcript {
public:
  void Add(std::string event, nlohmann::json fields);
  const std::vector<TranscriptEvent> &Events() const { return events_; }
  std::vector<TranscriptEvent> Of(const std::string &event) const;
  std::string Json() const;   // one JSON object per line
  std::string Human() const;  // one readable line per event
private:
  std::vector<TranscriptEvent> events_;
};

// A piece of the platform outside the modules under test: a UEFI service, a hardware model or a
// fake of another vendor driver.  Components are created per boot; what must survive a reset they
// keep in Boot::PersistentState(Name()).
class Component {
public:
  virtual ~Component() = default;
  virtual const char *Name() const = 0;
  // Called once when the boot builds its services, before any module runs.  Components that the
  // platform installs late (after the modules, so that notifications are exercised) install their
  // protocols from a phase hook instead (Boot::OnPhase).
  virtual void Attach(Boot &boot) = 0;
};

// Boot phases, in the order the sequencer runs them.
enum class Phase {
  Pei,              // board configuration (the 32-bit PEI side)
  CoreServices,     // system table, boot and runtime services, configuration tables
  EarlyComponents,  // outside components installed before module dispatch
  Dispatch,         // module images loaded and started in dispatch order
  LateComponents,   // outside components installed after dispatch
  EndOfDxe,         // the End-of-DXE event group is signalled
  Triggers,         // trigger protocols installed (settings check, prompts, front end ready...)
  Setup,            // the form browser, when setup was asked for
  Handoff,          // hand-off to the operating system
};

enum class BootEnd { ColdReset, WarmReset, Shutdown, Os };

// Thrown by ResetSystem and caught by the sequencer: a reset never returns to firmware code.
struct BootEnded {
  BootEnd how;
};

class Boot {
public:
  // The boot currently running (services are called without context, as in firmware).
  static Boot &Current();

  EFI_SYSTEM_TABLE *SystemTable();
  EFI_BOOT_SERVICES *BootServices();
  EFI_RUNTIME_SERVICES *RuntimeServices();

  // Installs a protocol as a platform driver would (signals registered notifications).  A null
  // handle creates one.  Returns the handle.
  EFI_HANDLE InstallProtocol(const EFI_GUID &protocol, void *interface,
                             EFI_HANDLE handle = nullptr);
  void InstallConfigurationTable(const EFI_GUID &guid, void *table);

  // Pool memory handed to firmware code by a service (the caller frees it with FreePool).
  void *AllocatePool(std::size_t size);

  Transcript &Log();

  // The scenario of this boot (outside facts, answers, faults); an object, possibly empty.
  const nlohmann::json &Scenario() const;

  // Persistent state of a component: loaded from the state directory at boot start, saved at
  // boot end.  An object.
  nlohmann::json &PersistentState(const std::string &component);

  // Runs a hook when the sequencer reaches a phase.
  void OnPhase(Phase phase, std::function<void(Boot &)> hook);

  // Adds a component to this boot.
  void AddComponent(std::unique_ptr<Component> component);

  // Ends the boot as ResetSystem would (throws BootEnded).
  [[noreturn]] void End(BootEnd how);
};

}  // namespace emu
