// The 32-bit PEI side of the emulator: a small PEI core that loads the board module's host
// image and runs it as the platform's board initialisation does.
//
// It provides the PEI services table (with the services pointer the I/O library reads), the PPI
// database, the boot mode, a checking pool, the read-only variable PPI over the state
// directory's NV store, PCD_PPI with the board tokens of this build (every write recorded in
// order), the host I/O table over the PCH model and the processor's CPUID leaf 1.
#pragma once

#include <Uefi/Pi/PcdPpi.h>
#include <Uefi/Pi/PeiServices.h>
#include <Uefi/Pi/ReadOnlyVariable2.h>
#include <lib/IoLib/HostIoTable.h>

#include "emulator/hw/pch/Pch.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace emu::pei {

enum class PcdType { Bool, U8, U16, U32, U64, Ptr };
const char *PcdTypeName(PcdType type);

// What a pointer token points at, for decoding.
enum class PcdRole { Plain, Identity, GpioList, GpioTerminated, GpioSingle, ValueList, VerbTable };

struct PcdToken {
  PcdType type;
  PcdRole role = PcdRole::Plain;
  uint32_t countToken = 0; // lists: the UINT16 count token
};

// The board tokens of this build's PCD database (token space of PCD_PPI's plain members).
const std::map<uint32_t, PcdToken> &BoardPcdCatalogue();

struct PcdWrite {
  std::string space; // "default" for the by-number members, else the token space GUID
  uint32_t token;
  PcdType type;
  uint64_t value; // scalars; pointer tokens: the address they hold
  EFI_STATUS status;
};

struct PcdValue {
  PcdType type;
  std::vector<uint8_t> bytes; // fixed capacity, so GetPtr stays valid
  uint32_t size = 0;
};

struct PoolBlock {
  void *address;
  uint32_t size;
};

struct Variable {
  uint32_t attributes;
  std::vector<uint8_t> data;
};

// EFI_GUID as text, upper case ("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9").
std::string GuidText(const EFI_GUID &guid);
std::optional<EFI_GUID> ParseGuid(const std::string &text);

class PeiCore {
public:
  explicit PeiCore(int series = 2);
  ~PeiCore();
  PeiCore(const PeiCore &) = delete;
  PeiCore &operator=(const PeiCore &) = delete;

  // Machine state.
  hw::PchModel pch;
  uint32_t cpuSignature = 0x000806EA;
  EFI_BOOT_MODE bootMode = BOOT_WITH_FULL_CONFIGURATION;
  std::map<std::pair<std::string, std::u16string>, Variable> variables; // (GUID text, name)
  // Pool faults: the allocation with this index (0 = first) fails, and every later one.
  std::optional<uint32_t> failPoolFrom;

  void PutVariable(const EFI_GUID &guid, const std::u16string &name, std::vector<uint8_t> data,
                   uint32_t attributes = 7);
  // Reads <state>/variables.json (a missing file is an empty store); throws on a bad file.
  void LoadVariables(const std::filesystem::path &file);

  // PCDs set by platform code outside the module (not recorded as writes).
  void PresetPcd(uint32_t token, PcdType type, const void *data, uint32_t size);
  void SetBoardIdentity(uint16_t boardId, uint16_t variant);
  std::optional<uint64_t> PcdScalar(uint32_t token) const;
  const PcdValue *Pcd(uint32_t token) const;

  // What firmware did.
  std::vector<PcdWrite> pcdWrites;
  std::vector<std::string> errors; // PCD misuse: unknown token, wrong type, bad size
  std::vector<PoolBlock> pool;
  uint32_t poolRequests = 0;

  // The services as the module sees them.
  CONST EFI_PEI_SERVICES **Services() { return &servicesPointer_; }
  EFI_STATUS InstallPpi(const EFI_PEI_PPI_DESCRIPTOR *list);

  // Pool blocks that no PCD value points at: memory the module lost.
  std::vector<PoolBlock> Leaks() const;

  // --- internals used by the C entry points ---
  static PeiCore *Current();
  EFI_STATUS LocatePpi(const EFI_GUID *guid, UINTN instance, EFI_PEI_PPI_DESCRIPTOR **descriptor,
                       VOID **ppi);
  EFI_STATUS AllocatePool(UINTN size, VOID **buffer);
  EFI_STATUS SetPcd(const std::string &space, uint32_t token, PcdType type, const void *data,
                    uint32_t size, UINTN *sizeOfBuffer);
  uint64_t GetPcdScalar(const std::string &space, uint32_t token, PcdType type);
  PcdValue *FindPcd(const std::string &space, uint32_t token);
  EFI_STATUS GetVariable(const CHAR16 *name, const EFI_GUID *guid, UINT32 *attributes,
                         UINTN *dataSize, VOID *data);
  void *peiServicesPointer = nullptr;

private:
  EFI_PEI_SERVICES services_{};
  CONST EFI_PEI_SERVICES *servicesPointer_ = &services_;
  std::vector<const EFI_PEI_PPI_DESCRIPTOR *> ppis_;
  std::map<std::pair<std::string, uint32_t>, PcdValue> pcds_;
  PCD_PPI pcdPpi_{};
  EFI_PEI_READ_ONLY_VARIABLE2_PPI variablePpi_{};
  EMU_HOST_IO_TABLE hostIo_{};
  EFI_PEI_PPI_DESCRIPTOR descriptors_[3]{};
  PeiCore *previous_ = nullptr;
};

// A fresh copy of a module's host image (each load gets its own globals).
class ModuleImage {
public:
  explicit ModuleImage(const std::filesystem::path &image);
  ~ModuleImage();
  ModuleImage(const ModuleImage &) = delete;
  ModuleImage &operator=(const ModuleImage &) = delete;
  EFI_STATUS Enter(PeiCore &core);

private:
  void *handle_ = nullptr;
  EFI_STATUS(EFIAPI *entry_)(EFI_PEI_FILE_HANDLE, CONST EFI_PEI_SERVICES **) = nullptr;
};

// Thrown for an image that cannot be loaded or a file that cannot be read.
struct PeiError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string StatusText(EFI_STATUS status);

} // namespace emu::pei
