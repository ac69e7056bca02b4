// The variable store, its file in the state directory, and the sample notebook.
#include "emulator/core/VariableStore.h"

#include "emulator/Boot.h"

#include <Platform/FactoryData.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace emu {

std::string Utf8(const std::u16string &s);
std::u16string Utf16(const std::string &s);

const StoredVariable *VariableStore::Find(const EFI_GUID &guid, const std::u16string &name) const {
  auto it = vars_.find({guid, name});
  // The pointer leads into the map and is valid only until that variable is erased or the store is
  // reloaded.
  return it == vars_.end() ? nullptr : &it->second;
}

// Checks run from the arguments through the attributes to the capacity, and the map changes only
// after all have passed, so a refused call leaves the store as it was.
EFI_STATUS VariableStore::Set(const EFI_GUID &guid, const std::u16string &name, uint32_t attributes,
                              const void *data, std::size_t size, bool *deleted) {
  if (deleted)
    *deleted = false;
  if (name.empty())
    return EFI_INVALID_PARAMETER;
  if (size != 0 && data == nullptr)
    return EFI_INVALID_PARAMETER;
  // Only the three access attributes are supported by this store.
  if (attributes &
      ~(EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS))
    return (attributes & (EFI_VARIABLE_AUTHENTICATED_WRITE_ACCESS |
                          EFI_VARIABLE_TIME_BASED_AUTHENTICATED_WRITE_ACCESS |
                          EFI_VARIABLE_HARDWARE_ERROR_RECORD | EFI_VARIABLE_APPEND_WRITE))
               ? EFI_UNSUPPORTED
               : EFI_INVALID_PARAMETER;
  if ((attributes & EFI_VARIABLE_RUNTIME_ACCESS) && !(attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS))
    return EFI_INVALID_PARAMETER;
  auto it = vars_.find({guid, name});
  // Two forms mean delete: no data, or attributes without any access bit. Passing attributes 0
  // therefore deletes even when data is given.
  bool erase = size == 0 ||
               (attributes & (EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS)) == 0;
  if (erase) {
    if (it == vars_.end())
      return EFI_NOT_FOUND;
    // A delete that names attributes must name the variable's own.
    if (attributes != 0 && attributes != it->second.attributes)
      return EFI_INVALID_PARAMETER;
    vars_.erase(it);
    if (deleted)
      *deleted = true;
    return EFI_SUCCESS;
  }
  // An existing variable keeps its attributes; to change them it has to be deleted and created
  // again.
  if (it != vars_.end() && it->second.attributes != attributes)
    return EFI_INVALID_PARAMETER;
  if (size > kMaxVariableSize)
    return EFI_OUT_OF_RESOURCES;
  if (attributes & EFI_VARIABLE_NON_VOLATILE) {
    uint64_t used = UsedBytes(true);
    // A replacement gets credit for the entry it overwrites. That entry has the same attributes,
    // so it is part of used and the subtraction cannot wrap.
    if (it != vars_.end())
      used -= it->second.data.size() + name.size() * 2;
    // Cost is the data plus two bytes per name character, terminator not counted: "Setup" with
    // 1464 bytes costs 1474. UsedBytes and Load count the same way.
    if (used + size + name.size() * 2 > kStorageSize)
      return EFI_OUT_OF_RESOURCES;
  }
  auto p = static_cast<const uint8_t *>(data);
  vars_[{guid, name}] = StoredVariable{attributes, std::vector<uint8_t>(p, p + size)};
  return EFI_SUCCESS;
}

// Stores the value without any of the checks in Set and replaces an existing entry. Callers must
// supply something Load would accept if the store is to be saved and read back.
void VariableStore::Put(const EFI_GUID &guid, const std::u16string &name, StoredVariable v) {
  vars_[{guid, name}] = std::move(v);
}

bool VariableStore::Erase(const EFI_GUID &guid, const std::u16string &name) {
  return vars_.erase({guid, name}) != 0;
}

uint64_t VariableStore::UsedBytes(bool nonVolatile) const {
  uint64_t used = 0;
  // Counts one class at a time, volatile or non-volatile, as QueryVariableInfo needs.
  for (auto &[k, v] : vars_)
    if (((v.attributes & EFI_VARIABLE_NON_VOLATILE) != 0) == nonVolatile)
      used += v.data.size() + k.name.size() * 2;
  return used;
}

void VariableStore::DropVolatile() {
  std::erase_if(vars_,
                [](auto &kv) { return !(kv.second.attributes & EFI_VARIABLE_NON_VOLATILE); });
}

nlohmann::json ReadJsonFile(const std::filesystem::path &path) {
  // Binary mode keeps the bytes as they are, so the offset reported for a NUL byte is the real
  // position in the file.
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw StateError("cannot read " + path.string());
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // The parser takes a NUL byte for the end of its input; anything after the value is an error.
  if (auto nul = text.find('\0'); nul != std::string::npos)
    throw StateError(path.string() + " is not valid JSON: a NUL byte at offset " +
                     std::to_string(nul));
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception &e) {
    // Parser exceptions are turned into StateError with the path added, so callers have a single
    // error type to handle for a bad file.
    throw StateError(path.string() + " is not valid JSON: " + e.what());
  }
}

// True when the file exists and holds exactly `content`.
bool FileHolds(const std::filesystem::path &path, const std::string &content) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  // Comparing sizes first avoids reading a file that cannot match. A missing file sets ec and
  // counts as different.
  if (ec || size != content.size())
    return false;
  std::ifstream in(path, std::ios::binary);
  std::string held(content.size(), '\0');
  return in.read(held.data(), static_cast<std::streamsize>(held.size())) && held == content;
}

void WriteFileAtomic(const std::filesystem::path &path, const std::string &content) {
  // Most of a boot's state files come out as they went in; rewriting them would cost one fsync
  // each (most of an optimized boot's wall time) and change nothing.
  if (FileHolds(path, content))
    return;
  std::filesystem::create_directories(path.parent_path());
  // The temporary file sits beside the target, because rename replaces atomically only within one
  // file system. The process id keeps two processes from writing to the same temporary file.
  auto tmp = path;
  tmp += ".tmp." + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    throw StateError("cannot write " + tmp.string() + ": " + std::strerror(errno));
  const char *p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      // A signal interrupted the call before anything was written, so it is simply tried again.
      if (errno == EINTR)
        continue;
      // Saved first, since close and unlink may overwrite errno before the message is built.
      int err = errno;
      ::close(fd);
      ::unlink(tmp.c_str());
      throw StateError("cannot write " + tmp.string() + ": " + std::strerror(err));
    }
    // write may take fewer bytes than asked; the loop carries on with the remainder.
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::fsync(fd);
  ::close(fd);
  // Until this rename the old file is intact, so a failure at any earlier step leaves the previous
  // content in place.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tmp.c_str());
    throw StateError("cannot replace " + path.string() + ": " + std::strerror(err));
  }
}

void VariableStore::Load(const std::filesystem::path &stateDir) {
  // Cleared before anything is read: a missing file means an empty store, and a load that throws
  // also leaves the store empty rather than holding old variables.
  vars_.clear();
  auto file = stateDir / "variables.json";
  if (!std::filesystem::exists(file))
    return;
  auto j = ReadJsonFile(file);
  const std::string where = file.string();
  if (!j.is_object() || !j.contains("format") || j["format"] != 1 || !j.contains("variables") ||
      !j["variables"].is_array())
    throw StateError(where + ": not a format-1 variable store");
  // Every entry as the store itself would have accepted it from SetVariable; the first bad one
  // makes the whole file unreadable (and it is left as it is).
  std::map<VariableKey, StoredVariable> vars;
  uint64_t used = 0;
  const auto &list = j["variables"];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto &v = list[i];
    // The index, with the name when there is one, goes into each message so that the entry can be
    // found in the file.
    std::string entry = "entry " + std::to_string(i);
    if (v.is_object() && v.contains("name") && v["name"].is_string())
      entry += " (\"" + v["name"].get<std::string>() + "\")";
    // Always throws. The code after each check depends on that, for example when guid and data are
    // dereferenced further down.
    auto bad = [&](const std::string &why) { throw StateError(where + ": " + entry + ": " + why); };
    if (!v.is_object())
      bad("not an object");
    for (const char *key : {"name", "guid", "data"})
      if (!v.contains(key) || !v[key].is_string())
        bad(std::string("\"") + key + "\" must be a string");
    // The unsigned test rejects negative numbers and fractions, and the range test keeps the
    // conversion to 32 bits below from cutting off high bits.
    if (!v.contains("attributes") || !v["attributes"].is_number_unsigned() ||
        v["attributes"].get<uint64_t>() > UINT32_MAX)
      bad("\"attributes\" must be a number");
    auto name = v["name"].get<std::string>();
    auto guid = GuidFromString(v["guid"].get<std::string>());
    auto data = FromHex(v["data"].get<std::string>());
    auto attributes = v["attributes"].get<uint32_t>();
    if (name.empty())
      bad("the name is empty");
    if (!guid)
      bad("bad GUID \"" + v["guid"].get<std::string>() + "\"");
    if (!data)
      bad("\"data\" is not hex bytes");
    // Set treats empty data as a delete, so an empty variable could not have come from there.
    if (data->empty())
      bad("no data (a variable holds at least one byte)");
    constexpr uint32_t kNv = EFI_VARIABLE_NON_VOLATILE, kBs = EFI_VARIABLE_BOOTSERVICE_ACCESS,
                       kRt = EFI_VARIABLE_RUNTIME_ACCESS;
    if (attributes & ~(kNv | kBs | kRt))
      bad("attributes " + std::to_string(attributes) + " hold bits this store does not implement");
    // Save writes only non-volatile variables, and Set would take attributes without an access bit
    // for a delete.
    if (!(attributes & kNv) || !(attributes & kBs))
      bad("attributes " + std::to_string(attributes) +
          " must include non-volatile (1) and boot-service access (2)");
    auto key = VariableKey{*guid, Utf16(name)};
    if (data->size() > kMaxVariableSize)
      bad(std::to_string(data->size()) + " bytes, more than a variable may hold (" +
          std::to_string(kMaxVariableSize) + ")");
    // A running total: the entry that first crosses the limit is the one named in the message.
    used += data->size() + key.name.size() * 2;
    if (used > kStorageSize)
      bad("the store is over its capacity of " + std::to_string(kStorageSize) + " bytes here");
    // Without this check the later of two equal keys would silently replace the earlier one.
    if (vars.count(key))
      bad("a second variable of that name and GUID");
    vars[key] = {attributes, std::move(*data)};
  }
  vars_ = std::move(vars);
}

void VariableStore::Save(const std::filesystem::path &stateDir) const {
  // The ordered type writes the keys in the order they are set here, and the variables follow the
  // map's order. An unchanged store therefore gives identical text, and WriteFileAtomic can skip
  // the write.
  nlohmann::ordered_json j;
  j["format"] = 1;
  j["variables"] = nlohmann::ordered_json::array();
  for (auto &[k, v] : vars_) {
    // Volatile variables are never written to the file; they end with the process or with
    // DropVolatile.
    if (!(v.attributes & EFI_VARIABLE_NON_VOLATILE))
      continue;
    nlohmann::ordered_json e;
    e["name"] = Utf8(k.name);
    e["guid"] = GuidToString(k.guid);
    e["attributes"] = v.attributes;
    e["data"] = ToHex(v.data.data(), v.data.size());
    j["variables"].push_back(std::move(e));
  }
  WriteFileAtomic(stateDir / "variables.json", j.dump(2) + "\n");
}

namespace {

// A UTF-16 text placed at an offset of a record, NUL-padded to its field.
void PutText(std::vector<uint8_t> &rec, std::size_t offset, std::size_t fieldBytes,
             const std::string &text) {
  auto t = Utf16(text);
  // The last two bytes of the field are never written. In a zero-filled record they end the text,
  // and longer text is cut: a 10-byte field takes four characters.
  for (std::size_t i = 0; i < t.size() && (i + 1) * 2 <= fieldBytes - 2; ++i) {
    rec[offset + 2 * i] = static_cast<uint8_t>(t[i] & 0xFF);
    rec[offset + 2 * i + 1] = static_cast<uint8_t>(t[i] >> 8);
  }
}

} // namespace

// Builds a complete store in memory and saves it. Variables already in the directory's file are
// not merged; the file ends up with just the ones set here.
void SeedSampleNotebook(const std::filesystem::path &stateDir) {
  const EFI_GUID platformSetup = *GuidFromString("FB3B9ECE-4ABA-4933-B49D-B4D67D892351");
  const EFI_GUID factory = *GuidFromString("20AB3EB1-3C8F-4A4C-B87E-372426066D97");
  const EFI_GUID global = *GuidFromString("8BE4DF61-93CA-11D2-AA0D-00E098032B8C");
  const EFI_GUID setupVar = *GuidFromString("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9");
  const EFI_GUID saSetup = *GuidFromString("72C5E28C-7783-43A1-8767-FAD73FCCAFA4");
  // Non-volatile (1), boot-service (2) and runtime access (4). Without the first, Save would leave
  // the variable out.
  constexpr uint32_t kNvBsRt = 7;

  VariableStore s;
  // Uses Put, so the rules of Set are not applied here. Each value must still hold at least one
  // byte and stay within the size limits, or the next Load rejects the file.
  auto put = [&](const EFI_GUID &g, const char *name, std::vector<uint8_t> data) {
    s.Put(g, Utf16(name), {kNvBsRt, std::move(data)});
  };

  // Factory data: the machine-unique record (serial, SKU, family, board CT, product name, UUID
  // not yet assigned), feature bytes, build id, no UUID override.
  std::vector<uint8_t> mud(sizeof(QX_MUD_RECORD), 0);
  // Field sizes are given in bytes, hence two per character.
  PutText(mud, offsetof(QX_MUD_RECORD, SerialNumber), 2 * QX_MUD_SERIAL_NUMBER_CHARS, "5CG4210XYZ");
  PutText(mud, offsetof(QX_MUD_RECORD, SkuNumber), 2 * QX_MUD_SKU_NUMBER_CHARS, "8A2D3EA#ABA");
  PutText(mud, offsetof(QX_MUD_RECORD, ProductFamily), 2 * QX_MUD_PRODUCT_FAMILY_CHARS,
          "Notebook 840 G11");
  PutText(mud, offsetof(QX_MUD_RECORD, SystemBoardCtNumber), 2 * QX_MUD_BOARD_CT_NUMBER_CHARS,
          "PXMKB0WN3A1234");
  PutText(mud, offsetof(QX_MUD_RECORD, ProductName), 2 * QX_MUD_PRODUCT_NAME_CHARS,
          "Notebook 840 14 inch G11");
  // The fill runs to the end of the record, not just over the UUID, so a text field located after
  // SystemUuid would have to be written after this line.
  std::fill(mud.begin() + offsetof(QX_MUD_RECORD, SystemUuid), mud.end(), 0xFF);
  put(factory, "QX_MUD", mud);
  std::vector<uint8_t> fbytes(FACTORY_CONFIG_SIZE, 0);
  PutText(fbytes, 0, FACTORY_CONFIG_SIZE,
          "3D3K3Q3X47676J6S6b7B7H7M7T7W7m7s7u7z8393aBapaqauawbhdUdpdqfPhWhkjhk8.Nd");
  put(factory, "FactoryConfig", fbytes);
  std::vector<uint8_t> build(BUILD_ID_SIZE, 0);
  PutText(build, 0, BUILD_ID_SIZE, "24WWESAT6AH#SABA#DABA");
  put(factory, "BuildId", build);
  put(factory, "E83D2AA9", std::vector<uint8_t>(UUID_OVERRIDE_SIZE, 0xFF));
  put(factory, "FactoryConfigFlags", std::vector<uint8_t>(26, 0));

  // Setup stores with their factory defaults.
  std::vector<uint8_t> tags(sizeof(QX_TAGS_RECORD), 0);
  PutText(tags, offsetof(QX_TAGS_RECORD, AssetTrackingNumber), 2 * QX_TAGS_FIELD_CHARS,
          "ASSET-000142");
  put(platformSetup, "QX_TAGS", tags);
  // The parenthesised form means sixteen zero bytes. The braced lists nearby are the bytes
  // themselves, so {0} is a single zero byte and not an empty value.
  put(platformSetup, "QX_SecurityOptions", std::vector<uint8_t>(16, 0));
  put(platformSetup, "QX_BootOptions", {1, 0, 0, 0, 1, 1});
  put(platformSetup, "QX_GlenvaultSetup", std::vector<uint8_t>(6, 0));
  // "BiosDataLock" is volatile: the settings guard's setup driver writes it at every boot.
  put(platformSetup, "GlenvaultGbeConfig", {0});
  put(platformSetup, "B72460CE", {0});
  put(platformSetup, "QX_SetupLanguage", {0, 0});
  put(platformSetup, "BiometricResetDxe", {0});

  // The PEI side's platform setup stores.
  put(setupVar, "Setup", std::vector<uint8_t>(1464, 0));
  put(saSetup, "SaSetup", std::vector<uint8_t>(516, 0));

  // Language.
  put(global, "PlatformLang", {'e', 'n', '-', 'U', 'S', 0});
  // One string of codes separated by semicolons, one byte per character like PlatformLang and
  // unlike the UTF-16 records above. The terminating zero is added by hand because the iterators
  // do not cover it.
  put(global, "PlatformLangCodes", [] {
    std::string codes = "en-US;da-DA;de-DE;es-ES;fi-FI;fr-FR;it-IT;ja-JA;nl-BE;no-NO;pt-PT;"
                        "sv-SV;zh-CN;zh-TW;ru-RU";
    std::vector<uint8_t> v(codes.begin(), codes.end());
    v.push_back(0);
    return v;
  }());

  // Creates the state directory too if it is missing, along with an empty "components" directory
  // inside it.
  std::filesystem::create_directories(stateDir / "components");
  s.Save(stateDir);
}

} // namespace emu
