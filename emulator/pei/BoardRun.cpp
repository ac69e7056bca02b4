/*
 * Runs a board module against an emulated PEI core and turns what it did into a report. RunBoard
 * calls the module's entry, then the dispatcher and the late hook it finds in PCD tokens 23 and
 * 261, and DescribeWrite decodes each recorded PCD write by the role the catalogue gives its
 * token. Decoding reads tables straight out of the module's memory, so it has to happen while the
 * image is loaded. HumanReport works from the finished result alone and needs neither the core nor
 * the image.
 */
#include "emulator/pei/BoardRun.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace emu::pei {

namespace {

#pragma pack(push, 1)
// Laid over the module's own table memory, so field order and packing must match what the module
// stores.
struct GpioEntry {
  uint32_t padId, configWord0, configWord1;
};
struct VerbHeader {
  uint16_t vendorId, deviceId;
  uint8_t revisionId, sdiNumber;
  uint16_t dataDwords;
};
#pragma pack(pop)
// DescribeWrite steps through lists with e[i], so a size other than 12 would misread each entry
// after the first.
static_assert(sizeof(GpioEntry) == 12 && sizeof(VerbHeader) == 8);

// The digits argument is a minimum width: 0x5 with 2 digits gives 0x05, while 0x123 with 2 digits
// still prints in full.
std::string Hex(uint32_t value, int digits = 8) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%0*X", digits, value);
  return buf;
}

// Pointer lists take their count from the next write of their count token, before the pointer
// is written again; otherwise from the token's value now.
uint32_t ListCount(const PeiCore &core, size_t index, uint32_t countToken) {
  const auto &w = core.pcdWrites;
  // With the writes 51=A, 52=10, 51=B, 52=4, the list at A gets 10 entries and the one at B gets
  // 4. A failed count write is passed over because it did not change the token.
  for (size_t i = index + 1; i < w.size(); i++) {
    if (w[i].token == w[index].token) {
      break;
    }
    if (w[i].token == countToken && w[i].status == EFI_SUCCESS) {
      return static_cast<uint32_t>(w[i].value);
    }
  }
  // Reached when the count was written before the pointer; a count token that was never touched
  // gives 0 and so an empty list.
  return static_cast<uint32_t>(core.PcdScalar(countToken).value_or(0));
}

nlohmann::ordered_json Entry(const GpioEntry &e) {
  return {{"pad", Hex(e.padId)}, {"config0", Hex(e.configWord0)}, {"config1", Hex(e.configWord1)}};
}

// The fields of an entry that carry their apply bit, in words.
std::string Fields(uint32_t cw0, uint32_t cw1) {
  // A value bit without its apply bit is left out: 0x6000 has apply bit 13 and value bit 14 and
  // gives "out 1", while 0x4000 alone gives nothing.
  std::string f;
  auto add = [&](const std::string &part) { f += (f.empty() ? "" : ", ") + part; };
  if (cw0 & 0x1)
    add("mode " + std::to_string((cw0 >> 1) & 7));
  if (cw0 & 0x20)
    add(cw0 & 0x40 ? "driver-owned" : "acpi-owned");
  if (cw0 & 0x80) {
    add(std::string(cw0 & 0x100 ? "tx off" : "tx on") + (cw0 & 0x200 ? " rx off" : " rx on"));
  }
  if (cw0 & 0x400)
    add(cw0 & 0x800 ? "rx inverted" : "rx not inverted");
  if (cw0 & 0x2000)
    add("out " + std::to_string((cw0 >> 14) & 1));
  // The four route bits can be combined. 0x48000 gives "route sci", and 0x8000 alone gives "route
  // none".
  if (cw0 & 0x8000) {
    static const char *kRoutes[] = {"nmi", "smi", "sci", "apic"};
    std::string r;
    for (int i = 0; i < 4; i++) {
      if (cw0 & (1u << (16 + i)))
        r += (r.empty() ? "" : "+") + std::string(kRoutes[i]);
    }
    add("route " + (r.empty() ? std::string("none") : r));
  }
  if (cw0 & 0x100000) {
    static const char *kTrig[] = {"level", "edge", "off", "both edges"};
    add(std::string("trigger ") + kTrig[(cw0 >> 21) & 3]);
  }
  // The top byte has no apply bit; a nonzero value is what marks it as set.
  if (cw0 >> 24)
    add("reset " + Hex(cw0 >> 24, 2));
  if (cw1 & 0x1)
    add("term " + Hex((cw1 >> 1) & 0xF, 1));
  if (cw1 & 0x20)
    add(cw1 & 0x40 ? "1.8 V tolerant" : "3.3 V");
  if (cw1 & 0x200) {
    add(std::string("lock") + (cw1 & 0x400 ? " config" : "") + (cw1 & 0x800 ? " output" : ""));
  }
  if (cw1 & 0x2000)
    add("raw override " + std::to_string((cw1 >> 14) & 1));
  return f;
}

} // namespace

std::filesystem::path DefaultModuleImage() {
  if (const char *env = std::getenv("FWEMU_PEI_IMAGE"); env != nullptr && *env != '\0') {
    return env;
  }
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // The first parent_path drops the program's name and the next two climb two directories, so
  // /b/x/y/fwemu leads to /b/images. If the link cannot be read, self is empty and the result is
  // relative to the working directory.
  return self.parent_path().parent_path().parent_path() / "images" / "BoardGpioPei.so";
}

// The index must be below pcdWrites.size(), and the memory a successful pointer write refers to
// must still be mapped.
nlohmann::ordered_json DescribeWrite(const PeiCore &core, size_t index) {
  const PcdWrite &w = core.pcdWrites[index];
  nlohmann::ordered_json j = {{"token", w.token}, {"type", PcdTypeName(w.type)}};
  if (w.type == PcdType::Bool) {
    j["value"] = w.value != 0;
  } else {
    j["value"] = w.value;
  }
  if (w.space != "default") {
    j["space"] = w.space;
  }
  // A rejected write left the token unchanged, so its contents are not decoded.
  if (w.status != EFI_SUCCESS) {
    j["status"] = StatusText(w.status);
    return j;
  }
  auto c = BoardPcdCatalogue().find(w.token);
  if (w.type != PcdType::Ptr || w.value == 0 || c == BoardPcdCatalogue().end()) {
    return j;
  }
  const void *target = reinterpret_cast<const void *>(static_cast<uintptr_t>(w.value));
  switch (c->second.role) {
  case PcdRole::GpioList: {
    const auto *e = static_cast<const GpioEntry *>(target);
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (uint32_t i = 0, n = ListCount(core, index, c->second.countToken); i < n; i++) {
      entries.push_back(Entry(e[i]));
    }
    j["entries"] = entries;
    break;
  }
  case PcdRole::GpioTerminated: {
    const auto *e = static_cast<const GpioEntry *>(target);
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    // The cap of 1024 bounds the walk when no zero pad id turns up.
    for (uint32_t i = 0; i < 1024 && e[i].padId != 0; i++) {
      entries.push_back(Entry(e[i]));
    }
    j["entries"] = entries;
    break;
  }
  case PcdRole::GpioSingle:
    j["entries"] = nlohmann::ordered_json::array({Entry(*static_cast<const GpioEntry *>(target))});
    break;
  case PcdRole::ValueList: {
    const auto *v = static_cast<const uint32_t *>(target);
    nlohmann::ordered_json values = nlohmann::ordered_json::array();
    for (uint32_t i = 0, n = ListCount(core, index, c->second.countToken); i < n; i++) {
      values.push_back(Hex(v[i], 2));
    }
    j["values"] = values;
    break;
  }
  case PcdRole::VerbTable: {
    const auto *h = static_cast<const VerbHeader *>(target);
    j["verbs"] = {{"vendor", Hex(h->vendorId, 4)},
                  {"device", Hex(h->deviceId, 4)},
                  {"dwords", h->dataDwords}};
    break;
  }
  // Identity, for one, keeps its data in the PCD buffer itself, so the recorded value is not an
  // address to follow.
  default:
    break;
  }
  return j;
}

BoardRunResult RunBoard(PeiCore &core, const std::filesystem::path &image,
                        const BoardRunOptions &options) {
  BoardRunResult result;
  // The destructor unloads the module when this function returns, so both the calls into it and
  // the decoding of its tables stay in here.
  ModuleImage module(image);
  // The status is only recorded: an error does not keep a published dispatcher from being called.
  result.entry = module.Enter(core);
  if (options.afterEntry) {
    options.afterEntry(core);
  }

  // Read after afterEntry, so a token the callback changed takes effect.
  uint64_t dispatcher = core.PcdScalar(23).value_or(0);
  if (options.callDispatcher && dispatcher != 0) {
    // Stored little-endian, the signature is the bytes 42 49 4E 49, "BINI". The context lives on
    // the stack and is valid only during the call.
    BoardInitContext context{0x494E4942, 1};
    auto dispatch =
        reinterpret_cast<EFI_STATUS(EFIAPI *)(VOID *)>(static_cast<uintptr_t>(dispatcher));
    result.dispatch = dispatch(&context);
  }

  // Read after the dispatch, so a hook that the dispatcher published is found too.
  uint64_t hook = core.PcdScalar(261).value_or(0);
  if (options.callHook && hook != 0) {
    // Marks where the hook's register writes begin, which keeps the dispatcher's writes out of
    // padChanges.
    size_t firstWrite = core.pch.writes.size();
    auto late = reinterpret_cast<EFI_STATUS(EFIAPI *)(VOID)>(static_cast<uintptr_t>(hook));
    result.hook = late();
    // Every pad whose DW0 or DW1 the hook wrote, with the values it left there.
    for (uint32_t pad : core.pch.AllPads()) {
      auto group = core.pch.GroupOf(pad);
      // The low 16 bits of a pad id are its index in the group, at 8 bytes per pad. Port 0x10,
      // padCfg 0x400 and index 3 give 0xFD100418 for DW0, with DW1 four bytes above.
      uint64_t dw0 = hw::PchModel::kPcrBase + (static_cast<uint64_t>(group->port) << 16) +
                     group->padCfg + (pad & 0xFFFF) * 8;
      for (size_t i = firstWrite; i < core.pch.writes.size(); i++) {
        // Rounded down to the dword, so a byte write to 0xFD10041A counts for DW0 at 0xFD100418.
        uint64_t a = core.pch.writes[i].address & ~3ull;
        if (a == dw0 || a == dw0 + 4) {
          // A pad is listed once however often it was written, and also when the write left its
          // old value in place.
          result.padChanges.push_back({pad, core.pch.PadDw0(pad), core.pch.PadDw1(pad)});
          break;
        }
      }
    }
  }

  // Runs after the hook, so ListCount falls back on the final counts.
  for (size_t i = 0; i < core.pcdWrites.size(); i++) {
    result.writes.push_back(DescribeWrite(core, i));
  }
  result.leaks = core.Leaks();
  return result;
}

std::vector<std::string> HumanReport(const BoardRunResult &r) {
  std::vector<std::string> lines;
  lines.push_back("entry: " + StatusText(r.entry));
  for (const nlohmann::ordered_json &w : r.writes) {
    std::string line = "pcd " + std::to_string(w["token"].get<uint32_t>()) + " " +
                       w["type"].get<std::string>() + " = ";
    if (w["value"].is_boolean()) {
      line += w["value"].get<bool>() ? "TRUE" : "FALSE";
    } else if (w["type"] == "ptr") {
      line += w["value"].get<uint64_t>() == 0 ? std::string("NULL")
                                              : Hex(static_cast<uint32_t>(w["value"]));
    } else {
      uint64_t v = w["value"].get<uint64_t>();
      line += std::to_string(v) + " (" + Hex(static_cast<uint32_t>(v)) + ")";
    }
    if (w.contains("status")) {
      line += "  [" + w["status"].get<std::string>() + "]";
    }
    if (w.contains("verbs")) {
      line += "  verb table " + w["verbs"]["vendor"].get<std::string>() + ":" +
              w["verbs"]["device"].get<std::string>() + ", " +
              std::to_string(w["verbs"]["dwords"].get<uint32_t>()) + " dwords";
    }
    if (w.contains("entries")) {
      line += "  " + std::to_string(w["entries"].size()) + " entries";
    }
    if (w.contains("values")) {
      line += "  " + std::to_string(w["values"].size()) + " values:";
      for (const auto &v : w["values"])
        line += " " + v.get<std::string>();
    }
    lines.push_back(line);
    if (w.contains("entries")) {
      for (const auto &e : w["entries"]) {
        // The result keeps the words only as hex text; base 16 accepts the 0x prefix.
        uint32_t cw0 = std::stoul(e["config0"].get<std::string>(), nullptr, 16);
        uint32_t cw1 = std::stoul(e["config1"].get<std::string>(), nullptr, 16);
        lines.push_back("    pad " + e["pad"].get<std::string>() + "  config0 " +
                        e["config0"].get<std::string>() + "  config1 " +
                        e["config1"].get<std::string>() + "  " + Fields(cw0, cw1));
      }
    }
  }
  if (r.dispatch) {
    lines.push_back("dispatch: " + StatusText(*r.dispatch));
  } else {
    lines.push_back("dispatch: no dispatcher published");
  }
  if (r.hook) {
    lines.push_back("late hook: " + StatusText(*r.hook));
  }
  for (const PadChange &c : r.padChanges) {
    lines.push_back("pad " + Hex(c.pad) + " changed: dw0 " + Hex(c.dw0) + "  dw1 " + Hex(c.dw1));
  }
  for (const PoolBlock &b : r.leaks) {
    lines.push_back("pool leak: " + std::to_string(b.size) + " bytes");
  }
  return lines;
}

} // namespace emu::pei
