// The figures of ./fw bench and the budgets the test command holds them to.
//
// Deterministic figures (bytes of the target images, instructions executed inside each module's
// host image during one boot) are what the budgets cover; wall times are reported, never
// budgeted.  Everything here is plain data and pure functions, so the tests feed it crafted
// images, profiles and figures.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fwbench {

// One PE/COFF image: sizes of its parts.  Section sizes are virtual sizes (what the image
// occupies when loaded; zero-filled data counts).
struct ImageFigures {
  std::string name;    // file name without .efi
  std::string machine; // "x64", "ia32" or the machine number in hex
  uint64_t file = 0;   // bytes of the file
  uint64_t text = 0;   // code sections
  uint64_t rodata = 0; // initialized, read-only data (the relocation section excluded)
  uint64_t data = 0;   // writable data, initialized or not
  uint64_t relocs = 0; // the base relocation table
  uint64_t lzma = 0;   // the whole file compressed as firmware volumes compress it
};

// Reads the section table of a PE32 or PE32+ image.  Throws std::runtime_error naming what is
// wrong with a file that is not one.
ImageFigures ReadPeImage(const std::vector<uint8_t> &bytes, const std::string &name);

// The LZMA-compressed size of the bytes, as firmware volume sections carry compressed files: an
// LZMA1 stream with its 13-byte header (liblzma's "alone" format), preset 6 (lc=3 lp=0 pb=2) with
// a 1 MiB dictionary.
uint64_t LzmaSize(const std::vector<uint8_t> &bytes);

// Every *.efi directly in the folder (not its sub-folders), by name.
std::vector<ImageFigures> ReadImageFolder(const std::filesystem::path &folder);

// Instructions executed inside each object (self cost of the first event, Ir) of one callgrind
// profile, by object file name.
std::map<std::string, uint64_t> CallgrindSelfCostByObject(std::istream &profile);

// The module whose host image an object file is: the emulator loads private copies named
// /tmp/fwemu-image-<Module>-XXXXXX (DXE) and /tmp/fwemu-pei-<Module>-XXXXXX (PEI).
std::optional<std::string> ModuleOfObject(const std::string &objectPath);

struct ModuleFigures {
  std::string name;
  uint64_t instructions = 0;
  std::optional<uint64_t> poolPeak; // bytes; none when the boot did not report the module
};

struct BootFigures {
  int runs = 0;
  double medianMs = 0;   // one boot of the sample notebook
  double baselineMs = 0; // the same emulator, no module dispatched
  double ratio = 0;      // medianMs / baselineMs
  // Processor time of the same boots (this process and the PEI side), medians: what a busy
  // machine changes least.
  double medianCpuMs = 0;
  double baselineCpuMs = 0;
  int multiBoots = 0;          // boots of the multi-boot run
  double multiBootSeconds = 0; // its whole wall time
};

struct Figures {
  std::vector<ImageFigures> images;
  std::vector<ModuleFigures> modules;
  std::optional<uint64_t> moduleInstructions; // all modules together; none when not measured
  std::optional<BootFigures> boot;
};

nlohmann::ordered_json ToJson(const Figures &f);
Figures FiguresFromJson(const nlohmann::json &j); // throws std::runtime_error on a bad document

// The table ./fw bench prints.
std::string FormatTable(const Figures &f);

// One finding of the budget check.
struct BudgetFinding {
  bool exceeded = false; // false: a note (e.g. an image without a recorded LZMA size)
  std::string text;
};

// Budgets (cli/bench/budgets.json):
//   "text":         {"default": BYTES, "<Image>": BYTES, ...}  code of each image
//   "instructions": {"all-modules": N}                          one normal boot, all modules
//   "lzma":         {"<Image>": BYTES, ...}                     recorded compressed sizes
//   "lzma-growth-percent": P        an image may grow this much over its recorded size
// Every image present is checked, so modules that land later are covered by the default.
std::vector<BudgetFinding> CheckBudgets(const Figures &f, const nlohmann::json &budgets);

} // namespace fwbench
