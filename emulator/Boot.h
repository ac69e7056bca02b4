// One boot of the emulated notebook: the object every emulator service, fake and test talks to.
//
// This header is the contract between the emulator core (handle database, events and TPL, pool,
// images, variables, time, reset, transcript, sequencer) and the services and fakes that plug into
// it (PCD, SMM, status codes, SMBIOS, HII, hardware models, outside components).  The core may add
// to it; what is here keeps its meaning.
#pragma once

#include <Uefi/SystemTable.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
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
  nlohmann::json fields; // an object; rendered as {"event": kind, ...fields}
};

class Transcript {
public:
  void Add(std::string event, nlohmann::json fields);
  const std::vector<TranscriptEvent> &Events() const { return events_; }
  std::vector<TranscriptEvent> Of(const std::string &event) const;
  std::string Json() const;  // one JSON object per line
  std::string Human() const; // one readable line per event
  // One event as a JSON object ({"event": kind, ...fields}) and as one readable line.
  static nlohmann::json ToJson(const TranscriptEvent &e);
  static std::string ToHuman(const TranscriptEvent &e);
  // One event as one JSON line without the newline, "event" first.
  static std::string JsonLine(const TranscriptEvent &e);
  // Called for every event as it is added (fwemu prints as the boot goes).
  std::function<void(const TranscriptEvent &)> onAdd;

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

// The registry of every component the platform has.  Each emulator unit registers its components
// with a static registrar (EMU_REGISTER_COMPONENT); the units are linked whole into fwemu and the
// tests (target fwemu_platform), so no registrar is dropped.  Every boot creates one instance of
// each registered component, in the order of their names, unless the boot's options name a subset.
using ComponentFactory = std::function<std::unique_ptr<Component>()>;
void RegisterComponent(const std::string &name, ComponentFactory factory);
std::vector<std::string> RegisteredComponents();

struct ComponentRegistrar {
  ComponentRegistrar(const std::string &name, ComponentFactory factory) {
    RegisterComponent(name, std::move(factory));
  }
};
#define EMU_REGISTER_COMPONENT_CAT2(a, b) a##b
#define EMU_REGISTER_COMPONENT_CAT(a, b)  EMU_REGISTER_COMPONENT_CAT2(a, b)
// EMU_REGISTER_COMPONENT("name", Type): Type is default-constructible and derives from Component.
#define EMU_REGISTER_COMPONENT(name, Type)                                                         \
  static ::emu::ComponentRegistrar EMU_REGISTER_COMPONENT_CAT(emuRegistrar_, __LINE__)(            \
      name, [] { return std::unique_ptr<::emu::Component>(new Type()); })

// Boot phases, in the order the sequencer runs them.
enum class Phase {
  Pei,             // board configuration (the 32-bit PEI side)
  CoreServices,    // system table, boot and runtime services, configuration tables
  EarlyComponents, // outside components installed before module dispatch
  Dispatch,        // module images loaded and started in dispatch order
  LateComponents,  // outside components installed after dispatch
  EndOfDxe,        // the End-of-DXE event group is signalled
  Triggers,        // trigger protocols installed (settings check, prompts, front end ready...)
  Setup,           // the form browser, when setup was asked for
  Handoff,         // hand-off to the operating system
};
const char *PhaseName(Phase phase);

// Hang: firmware waited for an event that nothing can signal any more (WaitForEvent with no
// pending timer); the emulator ends the boot instead of spinning.
enum class BootEnd { ColdReset, WarmReset, Shutdown, Os, Hang };
// "cold-reset", "warm-reset", "shutdown", "os", "hang"
const char *BootEndName(BootEnd how);

// Thrown out of the sequencer for a boot that cannot go on: the PEI side failed, no module could
// be dispatched.  The boot is abandoned (nothing is saved); fwemu reports it as a failed run.
struct BootFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown by ResetSystem and caught by the sequencer: a reset never returns to firmware code.
struct BootEnded {
  BootEnd how;
};

// Dialog answers, consumed in order by the dialog fakes.  Strings as on the fwemu command line:
// "button:<label or index>", "key:F1", "text:<s>", "password:<s>", "checkbox:on|off",
// "number:right|wrong", "timeout".  The queue belongs to the machine and carries over resets.
class AnswerQueue {
public:
  void Push(std::string answer) { answers_.push_back(std::move(answer)); }
  bool Empty() const { return answers_.empty(); }
  std::size_t Size() const { return answers_.size(); }
  // The next answer, removed from the queue; nullopt when none is left.
  std::optional<std::string> Next();
  // The next answer without removing it.
  std::optional<std::string> Peek() const;
  // Splits "kind:value" ("timeout" has no value).
  static std::pair<std::string, std::string> Split(const std::string &answer);

private:
  std::deque<std::string> answers_;
};

// Hardware-model handlers behind the host I/O table.  Widths are in bytes (1, 2, 4, 8).
struct IoHandler {
  std::function<uint64_t(uint64_t address, uint32_t width)> read;
  std::function<void(uint64_t address, uint32_t width, uint64_t value)> write;
};
struct MsrHandler {
  std::function<uint64_t(uint32_t index)> read;
  std::function<void(uint32_t index, uint64_t value)> write;
};
// CPUID: returns {eax, ebx, ecx, edx} for a leaf and sub-leaf.
using CpuidHandler = std::function<std::array<uint32_t, 4>(uint32_t leaf, uint32_t subLeaf)>;

// A built-in application in the firmware-file registry (host code run as an image by
// StartImage).  It gets its image handle and the system table like any image.
using FirmwareApp = std::function<EFI_STATUS(EFI_HANDLE image, EFI_SYSTEM_TABLE *systemTable)>;

// What one boot is made of.
struct BootOptions {
  // State directory (variables.json, components/).  Empty: nothing is loaded or saved.
  std::filesystem::path stateDir;
  // Where host images are found (<name>.so).  Empty: the build tree's image directory.
  std::filesystem::path imageDir;
  // Module names in dispatch order; those without an image are skipped.  Empty: the default
  // order (DefaultDispatchOrder) unless noModules is set.
  std::vector<std::string> modules;
  bool noModules = false;
  // Component names to create.  Empty: every registered component (unless noComponents).
  std::vector<std::string> components;
  bool noComponents = false;
  // Scenario of this boot (see docs/emulator.md): variables, component facts, faults...
  nlohmann::json scenario = nlohmann::json::object();
  bool setup = false; // enter setup (the Setup phase runs its hooks)
  bool runPei = true; // run the 32-bit PEI side when it is built
  // The PEI side's program.  Empty: the compiled-in fwemu-pei (PeiProgramPath()).
  std::filesystem::path peiProgram;
  // Shared with the machine when the boot belongs to one; otherwise the boot's own.
  std::shared_ptr<AnswerQueue> answers;
  // Called for every transcript event as it happens (fwemu prints the boot as it goes).
  std::function<void(const TranscriptEvent &)> onEvent;
};

// Checks the scenario keys the core reads (answers, dispatch, setup, variables, time, secrets,
// faults, browser): a wrong type or value throws std::invalid_argument naming the key.  Boot does
// it when it starts; fwemu does it before it reads the answers.
void CheckScenario(const nlohmann::json &scenario);

std::vector<std::string> DefaultDispatchOrder();
std::filesystem::path DefaultImageDir(); // compiled in: the build tree's host image directory
std::filesystem::path FixtureImageDir(); // compiled in: the build tree's fixture images
std::filesystem::path PeiProgramPath();  // compiled in: the 32-bit fwemu-pei
// ($XDG_STATE_HOME or ~/.local/state)/fwemu/notebook, seeded with the sample notebook on first use.
std::filesystem::path DefaultStateDir();
// The same directory, neither created nor seeded (fwemu seeds it under the directory's lock).
std::filesystem::path DefaultStateDirPath();

// What a boot left behind.
struct BootResult {
  BootEnd how = BootEnd::Os;
  Transcript transcript;
};

class Boot {
public:
  explicit Boot(BootOptions options = {});
  ~Boot();
  Boot(const Boot &) = delete;
  Boot &operator=(const Boot &) = delete;

  // The boot currently running (services are called without context, as in firmware).
  static Boot &Current();
  static bool HasCurrent();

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

  // ---- Sequencer ------------------------------------------------------------------------------
  // Runs every phase not yet run, up to and including `last`, then (if last is Handoff) ends the
  // boot.  A reset inside ends the boot early.  Returns how the boot ended, if it has.
  std::optional<BootEnd> RunUntil(Phase last);
  // Runs the whole boot (or what is left of it) and closes it: leak report, boot-end event, state
  // saved, images unloaded.
  BootEnd Run();
  // Runs host code as firmware would be run: a reset inside ends the boot and Call returns false.
  // Any other exception (a component's scenario error, an emulator fault) propagates.
  bool Call(const std::function<void()> &code);
  // Ends the boot now (as Run would after the last phase), if it has not ended yet.
  BootEnd Finish();
  std::optional<BootEnd> Ended() const;

  // ---- Components and answers -----------------------------------------------------------------
  Component *FindComponent(const std::string &name);
  AnswerQueue &Answers();
  const BootOptions &Options() const;

  // ---- Events ---------------------------------------------------------------------------------
  // Signals every event of an event group (as a platform driver would with an event of it).
  void SignalEventGroup(const EFI_GUID &group);
  // Emulated time since the boot started, in 100 ns units; Advance fires timers that fall due.
  uint64_t Now() const;
  void AdvanceTime(uint64_t units100ns);

  // ---- Handles --------------------------------------------------------------------------------
  EFI_HANDLE NewHandle();
  void *LocateProtocol(const EFI_GUID &protocol); // first interface, or null
  std::vector<EFI_HANDLE> HandlesWith(const EFI_GUID &protocol);
  void UninstallProtocol(EFI_HANDLE handle, const EFI_GUID &protocol, void *interface);
  // A small number that names a handle in the transcript (stable within a boot).
  uint64_t HandleId(EFI_HANDLE handle) const;

  // ---- Images ---------------------------------------------------------------------------------
  // Loads <imageDir>/<name>.so (or an absolute path) and starts it; returns the entry status.
  EFI_STATUS LoadAndStartModule(const std::string &nameOrPath, EFI_HANDLE *imageHandle = nullptr);
  // Firmware files that LoadImage resolves (a firmware-file device path node names the GUID).
  void RegisterFirmwareFile(const EFI_GUID &file, const std::filesystem::path &hostImage);
  void RegisterFirmwareApp(const EFI_GUID &file, const std::string &name, FirmwareApp app);
  // The firmware-volume handle every image's DeviceHandle points at.
  EFI_HANDLE FirmwareVolumeHandle();
  // Name of the image whose code is on the call stack (innermost), or "" when none.
  std::string CallingImage();

  // ---- Pool -----------------------------------------------------------------------------------
  // A byte string that must never remain in a freed buffer (e.g. a UTF-16 password).
  void RegisterSecret(std::vector<uint8_t> bytes, std::string label);
  void RegisterSecret(const std::u16string &text, std::string label);
  // Declares a permanent allocation of an image: leaks of that image with that size are reported
  // as expected, with the name given.
  void ExpectPermanent(const std::string &image, std::size_t size, std::string name);
  std::size_t LivePoolBytes() const;
  // The most pool each owner (an image's name, or "platform") held at once during the boot.
  std::map<std::string, std::size_t> PoolPeaks() const;

  // ---- Variables ------------------------------------------------------------------------------
  // Direct access for components and tests (no transcript event, no attribute rules).
  struct Variable {
    uint32_t attributes = 0;
    std::vector<uint8_t> data;
  };
  std::optional<Variable> GetVariable(const std::u16string &name, const EFI_GUID &guid) const;
  void PutVariable(const std::u16string &name, const EFI_GUID &guid, Variable v);

  // ---- Time -----------------------------------------------------------------------------------
  void SetTime(const EFI_TIME &time);

  // ---- Hardware models (host I/O table) -------------------------------------------------------
  void OnPorts(uint16_t first, uint16_t count, IoHandler handler);
  void OnMmio(uint64_t base, uint64_t size, IoHandler handler);
  void OnMsr(uint32_t index, MsrHandler handler);
  void OnCpuid(uint32_t leaf, CpuidHandler handler);

  struct Impl;
  Impl &impl() { return *impl_; }

private:
  std::unique_ptr<Impl> impl_;
};

// A notebook across boots: the state directory, the image directory and the answer queue stay;
// every boot is a fresh Boot.
class Machine {
public:
  explicit Machine(BootOptions base);
  // Runs one complete boot; `adjust` may change the boot before it runs (add hooks, components).
  BootResult RunBoot(const std::function<void(Boot &)> &adjust = {});
  BootOptions &Options() { return base_; }
  AnswerQueue &Answers() { return *base_.answers; }

private:
  BootOptions base_;
};

// GUID text (upper-case registry form) and well-known names.
std::string GuidToString(const EFI_GUID &guid);
std::optional<EFI_GUID> GuidFromString(const std::string &text);
// The registered name of a GUID ("gEfiLoadedImageProtocolGuid") or "".
std::string GuidName(const EFI_GUID &guid);
void RegisterGuidName(const EFI_GUID &guid, const std::string &name);
bool operator==(const EFI_GUID &a, const EFI_GUID &b);
std::string ToHex(const void *data, std::size_t size);
std::optional<std::vector<uint8_t>> FromHex(const std::string &hex);

} // namespace emu
