/*
 * Measures firmware images and profiled modules, carries the figures to and from JSON, prints them
 * as text and checks them against budgets. ReadImageFolder passes each .efi file through
 * ReadPeImage for its section sizes and LzmaSize for its compressed size, while
 * CallgrindSelfCostByObject and ModuleOfObject deal with instruction counts and the object paths
 * they belong to. ToJson and FiguresFromJson are a pair and must agree on key names and on null
 * for a value that was not measured. FormatTable and CheckBudgets only read a finished Figures.
 * Nothing is kept between calls, and input that breaks the expected form is reported by throwing.
 */
#include "cli/bench/Figures.h"

#include <lzma.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fwbench {

namespace {

// These values are fixed by the PE/COFF format: two machine types, five section flags and the
// index of the base relocation entry among the data directories.
constexpr uint16_t kMachineI386 = 0x014C;
constexpr uint16_t kMachineAmd64 = 0x8664;
constexpr uint32_t kScnCntCode = 0x00000020;
constexpr uint32_t kScnCntInitializedData = 0x00000040;
constexpr uint32_t kScnCntUninitializedData = 0x00000080;
constexpr uint32_t kScnMemExecute = 0x20000000;
constexpr uint32_t kScnMemWrite = 0x80000000;
constexpr uint32_t kBaseRelocDirectory = 5;

// Reads width bytes at offset at as a little-endian number, whatever the host's byte order: bytes
// 4D 5A give 0x5A4D. The offset is 64-bit, so adding width to a 32-bit header value cannot wrap
// past the bounds test. Width must not exceed 4, the size of the result.
uint32_t Read(const std::vector<uint8_t> &b, uint64_t at, unsigned width, const char *what) {
  if (at + width > b.size())
    throw std::runtime_error(std::string("truncated at the ") + what);
  uint32_t v = 0;
  for (unsigned i = 0; i < width; ++i)
    v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

// A comma goes in wherever the number of digits still to come is a multiple of three, except at
// the start: 1234567 gets one with 6 and with 3 digits left, giving 1,234,567.
std::string Thousands(uint64_t v) {
  std::string digits = std::to_string(v), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0)
      out += ',';
    out += digits[i];
  }
  return out;
}

// The key is tested before the lookup because operator[] on a const json must not be given a
// missing key. A negative number, a fraction or a value of another type is refused, and so is a j
// that is not an object.
uint64_t Number(const nlohmann::json &j, const char *key) {
  if (!j.contains(key) || !j[key].is_number_unsigned())
    throw std::runtime_error(std::string("\"") + key + "\" must be a non-negative integer");
  return j[key].get<uint64_t>();
}

// Accepts integers as well as fractions, so a time written as 5 reads back as 5.0.
double Real(const nlohmann::json &j, const char *key) {
  if (!j.contains(key) || !j[key].is_number())
    throw std::runtime_error(std::string("\"") + key + "\" must be a number");
  return j[key].get<double>();
}

// Dividing by 1024.0 keeps the fraction: 1536 bytes become "1.5 KiB".
std::string Kib(uint64_t bytes) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f KiB", bytes / 1024.0);
  return buf;
}

} // namespace

// Walks the headers in file order, each step finding the offset of the next: DOS header, PE
// signature, COFF header, optional header, section table. Every access goes through Read, so a
// file cut short anywhere on that path throws instead of being read past its end.
ImageFigures ReadPeImage(const std::vector<uint8_t> &b, const std::string &name) {
  ImageFigures f;
  f.name = name;
  f.file = b.size();
  if (Read(b, 0, 2, "DOS header") != 0x5A4D)
    throw std::runtime_error(name + ": no MZ signature");
  // The DOS header holds the file offset of the PE signature at 0x3C; the COFF header follows the
  // 4-byte signature and is 20 bytes long, hence the optional header at pe + 24.
  uint32_t pe = Read(b, 0x3C, 4, "DOS header");
  if (Read(b, pe, 4, "PE signature") != 0x00004550)
    throw std::runtime_error(name + ": no PE signature");
  uint16_t machine = static_cast<uint16_t>(Read(b, pe + 4, 2, "COFF header"));
  uint16_t sections = static_cast<uint16_t>(Read(b, pe + 6, 2, "COFF header"));
  uint16_t optionalSize = static_cast<uint16_t>(Read(b, pe + 20, 2, "COFF header"));
  uint64_t optional = pe + 24;
  uint16_t magic = static_cast<uint16_t>(Read(b, optional, 2, "optional header"));
  uint64_t directories;
  // The 32-bit (0x10B) and 64-bit (0x20B) optional headers differ in length before the data
  // directories. In both, the directory count is the 4 bytes just before them.
  if (magic == 0x10B) {
    directories = optional + 96;
  } else if (magic == 0x20B) {
    directories = optional + 112;
  } else {
    throw std::runtime_error(name + ": unknown optional header magic");
  }
  uint32_t directoryCount = Read(b, directories - 4, 4, "optional header"); // NumberOfRvaAndSizes
  // Entry 5 exists only if the count reaches past it and the optional header is long enough to
  // hold six 8-byte entries; otherwise f.relocs keeps its initial value. The size is the second
  // half of the entry, hence the + 4.
  if (directoryCount > kBaseRelocDirectory &&
      directories + 8 * (kBaseRelocDirectory + 1) <= optional + optionalSize)
    f.relocs = Read(b, directories + 8 * kBaseRelocDirectory + 4, 4, "data directories");
  switch (machine) {
  case kMachineAmd64:
    f.machine = "x64";
    break;
  case kMachineI386:
    f.machine = "ia32";
    break;
  default: {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", machine);
    f.machine = buf;
  }
  }
  // The section table starts where the optional header ends by its declared size, not at a fixed
  // offset, since that size varies with the number of directories.
  uint64_t table = optional + optionalSize;
  for (uint16_t i = 0; i < sections; ++i) {
    uint64_t s = table + 40ull * i;
    // A section name of exactly 8 characters has no NUL in the file; the ninth, zeroed byte ends
    // it for the strcmp below.
    char sectionName[9] = {};
    for (int c = 0; c < 8; ++c)
      sectionName[c] = static_cast<char>(Read(b, s + c, 1, "section table"));
    uint32_t virtualSize = Read(b, s + 8, 4, "section table");
    uint32_t rawSize = Read(b, s + 16, 4, "section table");
    uint32_t flags = Read(b, s + 36, 4, "section table");
    // The virtual size leaves out the padding to the file alignment and also covers uninitialized
    // data that takes no file space. The raw size stands in when the virtual size is zero.
    uint64_t size = virtualSize != 0 ? virtualSize : rawSize;
    // The order of the tests decides the class, and a section counts once at most. Flags
    // 0x60000020 (code, execute, read) go to text, 0xC0000080 (uninitialized, read, write) to data
    // and 0x40000040 (initialized, read) to rodata. A section that is both executable and writable
    // is text.
    if (flags & (kScnCntCode | kScnMemExecute)) {
      f.text += size;
    } else if (flags & kScnMemWrite) {
      f.data += size;
    } else if (std::strcmp(sectionName, ".reloc") == 0) {
      // Counted through the data directory.
    } else if (flags & (kScnCntInitializedData | kScnCntUninitializedData)) {
      f.rodata += size;
    }
  }
  return f;
}

// Gives the length of the .lzma stream, header included, that liblzma makes of the bytes; the
// compressed data itself is dropped. The settings must stay fixed for sizes to be comparable with
// those recorded in the budgets.
uint64_t LzmaSize(const std::vector<uint8_t> &bytes) {
  lzma_options_lzma options;
  // The preset fills in the whole options structure, so the dictionary size has to be changed
  // after this call.
  if (lzma_lzma_preset(&options, 6) != 0)
    throw std::runtime_error("liblzma: preset 6 unavailable");
  // Firmware images are far smaller than a megabyte; a larger dictionary only costs memory.
  options.dict_size = 1u << 20;
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&stream, &options) != LZMA_OK)
    throw std::runtime_error("liblzma: cannot start the encoder");
  // All output must fit in one go, because lzma_code is called once. The half extra and the 4096
  // bytes leave room for input that does not compress: 1000 bytes get a buffer of 5596.
  std::vector<uint8_t> out(bytes.size() + bytes.size() / 2 + 4096);
  stream.next_in = bytes.data();
  stream.avail_in = bytes.size();
  stream.next_out = out.data();
  stream.avail_out = out.size();
  // With all input present and LZMA_FINISH, one call runs to LZMA_STREAM_END. If the buffer filled
  // up first the result would be LZMA_OK, which is treated as a failure below.
  lzma_ret r = lzma_code(&stream, LZMA_FINISH);
  uint64_t size = stream.total_out;
  // The encoder's memory is released before the result is tested, so the throw does not leak it.
  lzma_end(&stream);
  if (r != LZMA_STREAM_END)
    throw std::runtime_error("liblzma: compression did not finish");
  return size;
}

// Looks at the folder itself, not at subfolders, and matches ".efi" exactly as written. One file
// that cannot be parsed ends the whole run with an exception.
std::vector<ImageFigures> ReadImageFolder(const std::filesystem::path &folder) {
  std::vector<ImageFigures> images;
  if (!std::filesystem::is_directory(folder))
    throw std::runtime_error("no image folder " + folder.string());
  for (const auto &entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".efi")
      continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    // The file name without its extension becomes the image name, which CheckBudgets later uses as
    // the key into the budgets.
    ImageFigures f = ReadPeImage(bytes, entry.path().stem().string());
    f.lzma = LzmaSize(bytes);
    images.push_back(f);
  }
  // Directory iteration has no defined order; sorting by name makes the result repeatable.
  std::sort(images.begin(), images.end(),
            [](const ImageFigures &a, const ImageFigures &b) { return a.name < b.name; });
  return images;
}

std::map<std::string, uint64_t> CallgrindSelfCostByObject(std::istream &profile) {
  // The format: header lines ("positions: line", "events: Ir ..."), then blocks of "ob=", "fl=",
  // "fn=" lines each followed by cost lines "<positions> <costs>".  A cost line right after a
  // "calls=" line is the inclusive cost of that call, not the function's own, and is skipped.
  // Names may be compressed: "(id) name" defines id, "(id)" refers to it.
  std::map<std::string, uint64_t> cost;
  std::map<std::string, std::string> objectNames;
  std::string object = "???";
  size_t positions = 1;
  bool afterCalls = false;
  std::string line;
  // Resolves a possibly compressed name. "(3) /lib/a.so" stores the path under "(3)" and returns
  // it, and a later "(3)" returns the same path. An id that was never defined is returned as it
  // stands, so its costs still gather under one key.
  auto nameOf = [&](const std::string &spec) {
    if (spec.empty() || spec[0] != '(')
      return spec;
    auto close = spec.find(')');
    if (close == std::string::npos)
      return spec;
    std::string id = spec.substr(0, close + 1);
    if (close + 1 < spec.size()) {
      objectNames[id] = spec.substr(spec.find_first_not_of(' ', close + 1));
    }
    auto it = objectNames.find(id);
    return it != objectNames.end() ? it->second : id;
  };
  while (std::getline(profile, line)) {
    if (line.empty())
      continue;
    if (line.rfind("positions:", 0) == 0) {
      std::istringstream words(line.substr(10));
      std::string w;
      // The number of words here is the number of columns to skip on a cost line: "positions:
      // instr line" gives 2. Without this line the default of 1 applies.
      positions = 0;
      while (words >> w)
        ++positions;
      continue;
    }
    if (line.rfind("ob=", 0) == 0) {
      object = nameOf(line.substr(3));
      continue;
    }
    if (line.rfind("cob=", 0) == 0) {
      nameOf(line.substr(4)); // may define a name used later
      continue;
    }
    if (line.rfind("calls=", 0) == 0) {
      // The flag lasts for one cost line. After "calls=5 100", the line "16 400" is dropped and a
      // following "+3 20" counts 20 for the current object.
      afterCalls = true;
      continue;
    }
    char c = line[0];
    // A position can be a number, an offset from the previous one (+ or -) or a repeat of it (*).
    // Lines starting otherwise, such as "fn=" or "events:", match no branch and are ignored.
    if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '*') {
      if (afterCalls) {
        afterCalls = false;
        continue;
      }
      std::istringstream words(line);
      std::string w;
      for (size_t i = 0; i < positions && (words >> w); ++i) {
      }
      // Takes the first cost column, so Ir must be the first event of the profile. A line with no
      // cost after its positions adds nothing.
      uint64_t ir = 0;
      if (words >> ir)
        cost[object] += ir;
    }
  }
  return cost;
}

// Recovers the module name from the file name of an object, or gives nullopt when the name does
// not have the expected form, as for ordinary shared libraries.
std::optional<std::string> ModuleOfObject(const std::string &objectPath) {
  std::string base = std::filesystem::path(objectPath).filename().string();
  for (const char *prefix : {"fwemu-image-", "fwemu-pei-"}) {
    // The suffix is a dash and six characters, 7 in all, and the length test demands at least one
    // character of name before it. For "fwemu-image-Foo-a1B2c3", n is 12 and the length 22, so the
    // dash is at 15 and the 3 characters from 12 give "Foo".
    size_t n = std::strlen(prefix);
    // <prefix><Module>-XXXXXX
    if (base.rfind(prefix, 0) == 0 && base.size() > n + 7 && base[base.size() - 7] == '-')
      return base.substr(n, base.size() - n - 7);
  }
  return std::nullopt;
}

// The ordered type writes keys in the order they are inserted here, which keeps the output stable
// from run to run.
nlohmann::ordered_json ToJson(const Figures &f) {
  nlohmann::ordered_json j;
  j["images"] = nlohmann::ordered_json::array();
  for (const ImageFigures &i : f.images) {
    j["images"].push_back({{"name", i.name},
                           {"machine", i.machine},
                           {"file", i.file},
                           {"text", i.text},
                           {"rodata", i.rodata},
                           {"data", i.data},
                           {"relocs", i.relocs},
                           {"lzma", i.lzma}});
  }
  j["modules"] = nlohmann::ordered_json::array();
  for (const ModuleFigures &m : f.modules) {
    nlohmann::ordered_json e = {{"name", m.name}, {"instructions", m.instructions}};
    // Null says the peak was not measured, which differs from a measured 0; FiguresFromJson turns
    // it back into an empty optional.
    e["pool-peak"] = m.poolPeak ? nlohmann::ordered_json(*m.poolPeak) : nullptr;
    j["modules"].push_back(e);
  }
  j["module-instructions"] =
      f.moduleInstructions ? nlohmann::ordered_json(*f.moduleInstructions) : nullptr;
  if (f.boot) {
    j["boot"] = {{"runs", f.boot->runs},
                 {"median-ms", f.boot->medianMs},
                 {"baseline-ms", f.boot->baselineMs},
                 {"ratio", f.boot->ratio},
                 {"median-cpu-ms", f.boot->medianCpuMs},
                 {"baseline-cpu-ms", f.boot->baselineCpuMs},
                 {"multi-boots", f.boot->multiBoots},
                 {"multi-boot-seconds", f.boot->multiBootSeconds}};
  } else {
    j["boot"] = nullptr;
  }
  return j;
}

// A missing top-level section is accepted and leaves its part of Figures empty, but a section that
// is present must be complete: apart from "machine" and "pool-peak", a missing field throws.
Figures FiguresFromJson(const nlohmann::json &j) {
  if (!j.is_object())
    throw std::runtime_error("figures: not a JSON object");
  Figures f;
  if (j.contains("images")) {
    if (!j["images"].is_array())
      throw std::runtime_error("figures: \"images\" must be an array");
    for (const auto &e : j["images"]) {
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
        throw std::runtime_error("figures: every image needs a \"name\"");
      ImageFigures i;
      i.name = e["name"].get<std::string>();
      i.machine = e.value("machine", "");
      i.file = Number(e, "file");
      i.text = Number(e, "text");
      i.rodata = Number(e, "rodata");
      i.data = Number(e, "data");
      i.relocs = Number(e, "relocs");
      i.lzma = Number(e, "lzma");
      f.images.push_back(i);
    }
  }
  if (j.contains("modules")) {
    if (!j["modules"].is_array())
      throw std::runtime_error("figures: \"modules\" must be an array");
    for (const auto &e : j["modules"]) {
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string())
        throw std::runtime_error("figures: every module needs a \"name\"");
      ModuleFigures m;
      m.name = e["name"].get<std::string>();
      m.instructions = Number(e, "instructions");
      if (e.contains("pool-peak") && !e["pool-peak"].is_null())
        m.poolPeak = Number(e, "pool-peak");
      f.modules.push_back(m);
    }
  }
  if (j.contains("module-instructions") && !j["module-instructions"].is_null())
    f.moduleInstructions = Number(j, "module-instructions");
  // Either all eight boot values are read or f.boot stays empty; it is assigned only after the
  // last one has passed its check.
  if (j.contains("boot") && !j["boot"].is_null()) {
    const auto &b = j["boot"];
    BootFigures boot;
    boot.runs = static_cast<int>(Number(b, "runs"));
    boot.medianMs = Real(b, "median-ms");
    boot.baselineMs = Real(b, "baseline-ms");
    boot.ratio = Real(b, "ratio");
    boot.medianCpuMs = Real(b, "median-cpu-ms");
    boot.baselineCpuMs = Real(b, "baseline-cpu-ms");
    boot.multiBoots = static_cast<int>(Number(b, "multi-boots"));
    boot.multiBootSeconds = Real(b, "multi-boot-seconds");
    f.boot = boot;
  }
  return f;
}

// Builds up to three blocks, each left out when its part of the figures is empty. Header, rows and
// total of a block share the same column widths, so these have to be changed together.
std::string FormatTable(const Figures &f) {
  std::string out;
  char line[256];
  if (!f.images.empty()) {
    std::snprintf(line, sizeof line, "%-26s %-5s %9s %9s %9s %9s %9s %9s\n", "image", "arch",
                  "file", ".text", "rodata", "data", "relocs", "LZMA");
    out += line;
    for (const ImageFigures &i : f.images) {
      std::snprintf(line, sizeof line, "%-26s %-5s %9s %9s %9s %9s %9s %9s\n", i.name.c_str(),
                    i.machine.c_str(), Thousands(i.file).c_str(), Thousands(i.text).c_str(),
                    Thousands(i.rodata).c_str(), Thousands(i.data).c_str(),
                    Thousands(i.relocs).c_str(), Thousands(i.lzma).c_str());
      out += line;
    }
    // Only the LZMA column is summed; the others stay blank in the total row.
    uint64_t lzma = 0;
    for (const ImageFigures &i : f.images)
      lzma += i.lzma;
    std::snprintf(line, sizeof line, "%-26s %-5s %9s %9s %9s %9s %9s %9s\n", "all images", "", "",
                  "", "", "", "", Thousands(lzma).c_str());
    out += line;
    out += "\n";
  }
  if (!f.modules.empty()) {
    std::snprintf(line, sizeof line, "%-26s %14s %12s\n", "module (one boot)", "instructions",
                  "peak pool");
    out += line;
    for (const ModuleFigures &m : f.modules) {
      std::snprintf(line, sizeof line, "%-26s %14s %12s\n", m.name.c_str(),
                    Thousands(m.instructions).c_str(),
                    m.poolPeak ? Thousands(*m.poolPeak).c_str() : "-");
      out += line;
    }
    // This total is the stored value, not a sum of the rows above, so the two need not agree.
    if (f.moduleInstructions) {
      std::snprintf(line, sizeof line, "%-26s %14s\n", "all modules",
                    Thousands(*f.moduleInstructions).c_str());
      out += line;
    }
    out += "\n";
  }
  if (f.boot) {
    const BootFigures &b = *f.boot;
    // The time per boot is 1000 * seconds / boots: 100 boots in 2.5 s give 25 ms. With no boots it
    // prints 0 instead of dividing by zero.
    std::snprintf(line, sizeof line,
                  "boot of the sample notebook  %8.2f ms   (median of %d; processor %.2f ms)\n"
                  "boot with no module          %8.2f ms   (median of %d; processor %.2f ms)\n"
                  "ratio                        %8.2f\n"
                  "multi-boot run of %d boots  %8.2f s    (%.2f ms a boot)\n",
                  b.medianMs, b.runs, b.medianCpuMs, b.baselineMs, b.runs, b.baselineCpuMs, b.ratio,
                  b.multiBoots, b.multiBootSeconds,
                  b.multiBoots ? 1000.0 * b.multiBootSeconds / b.multiBoots : 0);
    out += line;
  }
  return out;
}

// Collects all findings rather than stopping at the first. The leading flag is true for a limit
// exceeded or an instruction count that is required but absent, and false for an image with no
// recorded LZMA size.
std::vector<BudgetFinding> CheckBudgets(const Figures &f, const nlohmann::json &budgets) {
  std::vector<BudgetFinding> findings;
  if (!budgets.is_object() || !budgets.contains("text") || !budgets["text"].is_object() ||
      !budgets["text"].contains("default"))
    throw std::runtime_error("budgets: \"text\" with a \"default\" is required");
  const nlohmann::json &text = budgets["text"];
  const nlohmann::json lzma = budgets.value("lzma", nlohmann::json::object());
  const uint64_t growth = budgets.value("lzma-growth-percent", 0u);
  for (const ImageFigures &i : f.images) {
    // An image without an entry of its own falls under the default limit. A size equal to the
    // limit passes.
    uint64_t limit =
        text.contains(i.name) ? text[i.name].get<uint64_t>() : text["default"].get<uint64_t>();
    if (i.text > limit) {
      findings.push_back({true, i.name + ": .text " + Thousands(i.text) + " bytes (" + Kib(i.text) +
                                    ") over its budget of " + Thousands(limit) + " (" + Kib(limit) +
                                    ")"});
    }
    if (!lzma.contains(i.name)) {
      findings.push_back({false, i.name + ": LZMA size " + Thousands(i.lzma) +
                                     " bytes is not recorded in the budgets"});
      continue;
    }
    uint64_t recorded = lzma[i.name].get<uint64_t>();
    // Integer arithmetic rounds the allowance down: a recorded 10,050 with 3 percent gives 10,050
    // + 301 = 10,351. With no growth percentage in the budgets, any increase is a finding.
    uint64_t allowed = recorded + recorded * growth / 100;
    if (i.lzma > allowed) {
      findings.push_back({true, i.name + ": LZMA size " + Thousands(i.lzma) + " bytes, more than " +
                                    std::to_string(growth) + "% over its recorded " +
                                    Thousands(recorded) +
                                    " (a growth the feature needs: ./fw bench record)"});
    }
  }
  // This budget is optional, but once it is set a missing measurement counts as a finding, so
  // skipping the profile run cannot pass for staying within the limit.
  if (budgets.contains("instructions") && budgets["instructions"].contains("all-modules")) {
    uint64_t limit = budgets["instructions"]["all-modules"].get<uint64_t>();
    if (!f.moduleInstructions) {
      findings.push_back({true, "the module instruction count was not measured"});
    } else if (*f.moduleInstructions > limit) {
      findings.push_back({true, "all modules: " + Thousands(*f.moduleInstructions) +
                                    " instructions in one boot, over the budget of " +
                                    Thousands(limit)});
    }
  }
  return findings;
}

} // namespace fwbench
