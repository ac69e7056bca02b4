// The board initialisation of the PEI phase: load the board module, run its entry, call the
// dispatcher it published with a context, then the late GPIO hook; report what it wrote.
#pragma once

#include "emulator/pei/PeiCore.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace emu::pei {

// What the platform passes to the dispatcher.
struct BoardInitContext {
  uint32_t signature; // "BINI"
  uint32_t phase;     // 1: pre-memory board configuration
};

struct PadChange {
  uint32_t pad;
  uint32_t dw0;
  uint32_t dw1;
};

struct BoardRunResult {
  EFI_STATUS entry = EFI_SUCCESS;
  std::optional<EFI_STATUS> dispatch; // nothing when no dispatcher was published
  std::optional<EFI_STATUS> hook;     // nothing when no hook was published
  std::vector<PadChange> padChanges;
  std::vector<PoolBlock> leaks;
  // The decoded PCD writes, one JSON object each (token, type, value and the table's contents),
  // taken while the module image is still loaded.
  std::vector<nlohmann::ordered_json> writes;
};

struct BoardRunOptions {
  bool callDispatcher = true;
  bool callHook = true;
  // Called after the entry and before the dispatcher (tests: change PCDs, inject faults).
  std::function<void(PeiCore &)> afterEntry;
};

// The module's host image next to this program (build/host32/images/BoardGpioPei.so), or the
// one FWEMU_PEI_IMAGE names.
std::filesystem::path DefaultModuleImage();

BoardRunResult RunBoard(PeiCore &core, const std::filesystem::path &image,
                        const BoardRunOptions &options = {});

// One PCD write as the JSON object of `fwemu board --json`.
nlohmann::ordered_json DescribeWrite(const PeiCore &core, size_t index);
// The human-readable lines of a run.
std::vector<std::string> HumanReport(const BoardRunResult &result);

} // namespace emu::pei
