/*
 * Decodes HII package list images into packages, keeps them under generated handles, and encodes
 * them again for export. An image passes through ParsePackageList, which hands each string package
 * to ParseStringPackage; Database owns the resulting PackageList, and its methods find it by
 * handle. String reads and edits work on the decoded id-to-text maps. An edit clears the package's
 * Raw bytes and the next Serialize rebuilds them, so code that changes Strings or LastId must
 * clear Raw too. ExportSize gives the buffer size that ExportTo needs.
 */
#include "emulator/hii/Database.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>

namespace emu::hii {

namespace {

// Copies through memcpy because package fields sit at arbitrary byte offsets, where reading
// through a cast pointer could be misaligned. The caller checks beforehand that the bytes are
// there.
template <typename T>
T Load(const uint8_t *p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Put16(Bytes &out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

bool Fail(std::string *error, const std::string &what) {
  if (error != nullptr) {
    *error = what;
  }
  return false;
}

// Reads a NUL-terminated UCS-2 string at p (unaligned), bounded by end.
bool ReadUcs2(const uint8_t *&p, const uint8_t *end, std::u16string &out) {
  // Find the terminator, then take the whole string at once: packages hold thousands of strings
  // and are decoded at every HiiAddPackages.
  const uint8_t *q = p;
  // Steps by two-byte units, so a zero byte inside a character does not end the string: in 41 00
  // 42 00 00 00 it stops at offset 4, which makes n = 2.
  while (q + 2 <= end && (q[0] | q[1]) != 0) {
    q += 2;
  }
  // No room for a terminator means the string is cut off; out then keeps its old content.
  if (q + 2 > end) {
    p = end;
    return false;
  }
  const size_t n = static_cast<size_t>(q - p) / 2;
  out.resize(n);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out.data(), p, 2 * n);
  } else {
    for (size_t i = 0; i < n; ++i) {
      out[i] = Load<uint16_t>(p + 2 * i);
    }
  }
  p = q + 2;
  return true;
}

// SCSU text as the compilers emit it for plain ASCII: one byte per character.
bool ReadScsu(const uint8_t *&p, const uint8_t *end, std::u16string &out) {
  out.clear();
  while (p < end) {
    uint8_t c = *p++;
    if (c == 0) {
      return true;
    }
    out += static_cast<char16_t>(c);
  }
  return false;
}

} // namespace

bool SameLanguage(std::string_view a, std::string_view b) {
  // std::tolower is undefined for negative values, so each char becomes unsigned first. The size
  // test comes before std::equal because b is passed without an end.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Checks the header, then walks the blocks with p while id counts the string id the next string
// gets. An unknown block type rejects the whole package, since without its length the start of the
// next block cannot be found.
std::optional<StringPackage> ParseStringPackage(const uint8_t *data, size_t size,
                                                std::string *error) {
  if (size < EFI_HII_STRING_PACKAGE_FIXED_SIZE + 1) {
    Fail(error, "string package shorter than its header");
    return std::nullopt;
  }
  // The first word packs a 24-bit length with the type in its top byte, which is why data[3] is
  // tested as the type below.
  uint32_t length = Load<uint32_t>(data) & 0xFFFFFF;
  uint32_t hdrSize = Load<uint32_t>(data + 4);
  uint32_t infoOffset = Load<uint32_t>(data + 8);
  // The length must match size exactly. An infoOffset equal to size passes here, but then the
  // block loop does not run and the missing end block is reported.
  if (length != size || data[3] != EFI_HII_PACKAGE_STRINGS || hdrSize > size ||
      hdrSize <= EFI_HII_STRING_PACKAGE_FIXED_SIZE || infoOffset < hdrSize || infoOffset > size) {
    Fail(error, "string package header out of bounds");
    return std::nullopt;
  }
  StringPackage pkg;
  std::memcpy(pkg.LanguageWindow.data(), data + 12, 32);
  pkg.LanguageName = Load<uint16_t>(data + 44);
  const uint8_t *lang = data + EFI_HII_STRING_PACKAGE_FIXED_SIZE;
  const uint8_t *hdrEnd = data + hdrSize;
  while (lang < hdrEnd && *lang != 0) {
    pkg.Language += static_cast<char>(*lang++);
  }
  if (lang == hdrEnd) {
    Fail(error, "language tag not terminated inside the header");
    return std::nullopt;
  }
  const uint8_t *p = data + infoOffset;
  const uint8_t *end = data + size;
  // String ids start at 1. The counter has 32 bits so that it can stand at 0x10000, one past the
  // last id, without wrapping to 0.
  uint32_t id = 1;
  auto add = [&](std::u16string text) -> bool {
    if (id > 0xFFFF) {
      return false;
    }
    pkg.Strings[static_cast<EFI_STRING_ID>(id)] = std::move(text);
    pkg.LastId = static_cast<EFI_STRING_ID>(id);
    ++id;
    return true;
  };
  // One string of a block, in the block's encoding.
  auto readString = [&](bool scsu, std::u16string &text) {
    return scsu ? ReadScsu(p, end, text) : ReadUcs2(p, end, text);
  };
  bool ended = false;
  while (p < end && !ended) {
    uint8_t type = *p++;
    std::u16string text;
    switch (type) {
    case EFI_HII_SIBT_END:
      ended = true;
      break;
    case EFI_HII_SIBT_STRING_UCS2:
    case EFI_HII_SIBT_STRING_UCS2_FONT:
    case EFI_HII_SIBT_STRING_SCSU:
    case EFI_HII_SIBT_STRING_SCSU_FONT: {
      bool scsu = type == EFI_HII_SIBT_STRING_SCSU || type == EFI_HII_SIBT_STRING_SCSU_FONT;
      if (type == EFI_HII_SIBT_STRING_UCS2_FONT || type == EFI_HII_SIBT_STRING_SCSU_FONT) {
        ++p; // the font identifier
      }
      // Stepping over the font identifier can leave p one past end, so that is tested before
      // anything is read.
      if (p > end || !readString(scsu, text) || !add(std::move(text))) {
        Fail(error, scsu ? "SCSU string block runs past the package"
                         : "UCS-2 string block runs past the package");
        return std::nullopt;
      }
      break;
    }
    case EFI_HII_SIBT_STRINGS_UCS2:
    case EFI_HII_SIBT_STRINGS_UCS2_FONT:
    case EFI_HII_SIBT_STRINGS_SCSU:
    case EFI_HII_SIBT_STRINGS_SCSU_FONT: {
      bool scsu = type == EFI_HII_SIBT_STRINGS_SCSU || type == EFI_HII_SIBT_STRINGS_SCSU_FONT;
      if (type == EFI_HII_SIBT_STRINGS_UCS2_FONT || type == EFI_HII_SIBT_STRINGS_SCSU_FONT) {
        ++p; // the font identifier
      }
      if (p + 2 > end) {
        Fail(error, "strings block truncated");
        return std::nullopt;
      }
      uint16_t count = Load<uint16_t>(p);
      p += 2;
      for (uint16_t i = 0; i < count; ++i) {
        if (!readString(scsu, text) || !add(std::move(text))) {
          Fail(error, "strings block runs past the package");
          return std::nullopt;
        }
      }
      break;
    }
    case EFI_HII_SIBT_DUPLICATE: {
      if (p + 2 > end) {
        Fail(error, "duplicate block truncated");
        return std::nullopt;
      }
      // The duplicate gets its own id and a copy of the text, so a later SetString on one leaves
      // the other alone. The source must be defined before this block and must not be a skipped
      // id.
      auto of = pkg.Strings.find(Load<uint16_t>(p));
      p += 2;
      if (of == pkg.Strings.end() || !add(of->second)) {
        Fail(error, "duplicate of a string not defined before it");
        return std::nullopt;
      }
      break;
    }
    case EFI_HII_SIBT_SKIP1:
    case EFI_HII_SIBT_SKIP2: {
      size_t n = type == EFI_HII_SIBT_SKIP1 ? 1 : 2;
      if (p + n > end) {
        Fail(error, "skip block truncated");
        return std::nullopt;
      }
      uint32_t count = n == 1 ? *p : Load<uint16_t>(p);
      p += n;
      // Skipped ids get no entry but count toward LastId: at id 3, a skip of 4 gives id 7 and
      // LastId 6. Exactly 0x10000 is allowed, because 0xFFFF is then the last id skipped.
      id += count;
      if (id > 0x10000) {
        Fail(error, "skip block beyond the last string id");
        return std::nullopt;
      }
      pkg.LastId = static_cast<EFI_STRING_ID>(id - 1);
      break;
    }
    case EFI_HII_SIBT_EXT1:
    case EFI_HII_SIBT_EXT2:
    case EFI_HII_SIBT_EXT4: {
      // Font and other extended blocks carry no string; their Length covers the whole block.
      size_t lenBytes = type == EFI_HII_SIBT_EXT1 ? 1 : type == EFI_HII_SIBT_EXT2 ? 2 : 4;
      if (p + 1 + lenBytes > end) {
        Fail(error, "extended block truncated");
        return std::nullopt;
      }
      uint32_t len = lenBytes == 1   ? p[1]
                     : lenBytes == 2 ? Load<uint16_t>(p + 1)
                                     : Load<uint32_t>(p + 1);
      // The length counts from the block type byte at p - 1, so it covers at least two type bytes
      // and the length field: 3, 4 or 6 bytes. A length of 0 would put p back on the same block
      // forever.
      if (len < 2 + lenBytes || p - 1 + len > end) {
        Fail(error, "extended block length out of bounds");
        return std::nullopt;
      }
      p = p - 1 + len;
      break;
    }
    default:
      Fail(error, "unknown string block type");
      return std::nullopt;
    }
  }
  if (!ended) {
    Fail(error, "string package without an end block");
    return std::nullopt;
  }
  // Keeps the image as given, so an unedited package exports byte for byte, with the font
  // identifiers and extended blocks that decoding drops.
  pkg.Raw.assign(data, data + size);
  return pkg;
}

// Encodes only when Raw is empty and caches the result there, which is possible in a const method
// because Raw is mutable. The returned reference holds until an edit clears Raw.
const Bytes &StringPackage::Serialize() const {
  if (!Raw.empty()) {
    return Raw;
  }
  Bytes out(EFI_HII_STRING_PACKAGE_FIXED_SIZE, 0);
  std::memcpy(out.data() + 12, LanguageWindow.data(), 32);
  std::memcpy(out.data() + 44, &LanguageName, 2);
  for (char c : Language) {
    out.push_back(static_cast<uint8_t>(c));
  }
  out.push_back(0);
  uint32_t hdrSize = static_cast<uint32_t>(out.size());
  std::memcpy(out.data() + 4, &hdrSize, 4);
  // The blocks start right after the header, so the header size is also their offset.
  std::memcpy(out.data() + 8, &hdrSize, 4);
  size_t estimate = out.size() + 1;
  for (const auto &entry : Strings) {
    estimate += 1 + 2 * (entry.second.size() + 1);
  }
  out.reserve(estimate + 3 * (Strings.size() + 2)); // room for skip blocks too
  uint32_t next = 1;
  for (const auto &[id, text] : Strings) {
    // Ids missing from the map become skip blocks; otherwise the strings after them would move to
    // lower ids. With ids 1 and 4, next is 2 at the second string and the gap of 2 becomes one
    // SKIP2 block.
    uint32_t gap = id - next;
    while (gap > 0) {
      uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(gap, 0xFFFF));
      out.push_back(EFI_HII_SIBT_SKIP2);
      Put16(out, n);
      gap -= n;
    }
    out.push_back(EFI_HII_SIBT_STRING_UCS2);
    if constexpr (std::endian::native == std::endian::little) {
      const auto *bytes = reinterpret_cast<const uint8_t *>(text.data());
      out.insert(out.end(), bytes, bytes + 2 * text.size());
    } else {
      for (char16_t c : text) {
        Put16(out, c);
      }
    }
    Put16(out, 0);
    next = id + 1u;
  }
  // Ids skipped at the end need a block too, or LastId would shrink when the export is parsed
  // again. A last string at 4 and LastId 6 give next 5 and a gap of 2.
  if (LastId >= next) {
    uint32_t gap = LastId - next + 1;
    while (gap > 0) {
      uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(gap, 0xFFFF));
      out.push_back(EFI_HII_SIBT_SKIP2);
      Put16(out, n);
      gap -= n;
    }
  }
  out.push_back(EFI_HII_SIBT_END);
  // Written last, because the length in the low 24 bits also covers the end block.
  uint32_t header = static_cast<uint32_t>(out.size()) | (uint32_t{EFI_HII_PACKAGE_STRINGS} << 24);
  std::memcpy(out.data(), &header, 4);
  Raw = std::move(out);
  return Raw;
}

std::vector<StringPackage *> PackageList::StringPackages() {
  std::vector<StringPackage *> out;
  for (Package &p : Packages) {
    if (p.Strings) {
      out.push_back(p.Strings.get());
    }
  }
  return out;
}

StringPackage *PackageList::FindLanguage(std::string_view language) {
  for (StringPackage *s : StringPackages()) {
    if (SameLanguage(s->Primary(), language)) {
      return s;
    }
  }
  return nullptr;
}

size_t PackageList::ExportSize() const {
  size_t size = sizeof(EFI_HII_PACKAGE_LIST_HEADER) + 4; // the header and the END package
  for (const Package &p : Packages) {
    // A decoded string package is measured by its encoding and not by Data, which string edits
    // leave untouched. ExportTo makes the same choice, so the two sizes agree.
    size += p.Strings ? p.Strings->Serialize().size() : p.Data.size();
  }
  return size;
}

size_t PackageList::ExportTo(uint8_t *out) const {
  uint8_t *at = out + sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  for (const Package &p : Packages) {
    const Bytes &data = p.Strings ? p.Strings->Serialize() : p.Data;
    // An empty vector may return a null data(), which memcpy must not be given even for 0 bytes.
    if (!data.empty()) {
      std::memcpy(at, data.data(), data.size());
    }
    at += data.size();
  }
  const uint32_t end = 4u | (uint32_t{EFI_HII_PACKAGE_END} << 24);
  std::memcpy(at, &end, 4);
  at += 4;
  const uint32_t length = static_cast<uint32_t>(at - out);
  std::memcpy(out, &Guid, 16);
  std::memcpy(out + 16, &length, 4);
  return static_cast<size_t>(at - out);
}

Bytes PackageList::Export() const {
  Bytes out(ExportSize());
  ExportTo(out.data());
  return out;
}

// One bad package makes the whole result nullopt. guid is filled in as soon as the list header
// fits, even when a later check fails.
std::optional<std::vector<Package>> ParsePackageList(const uint8_t *data, size_t size,
                                                     EFI_GUID &guid, std::string *error) {
  if (size < sizeof(EFI_HII_PACKAGE_LIST_HEADER)) {
    Fail(error, "package list shorter than its header");
    return std::nullopt;
  }
  std::memcpy(&guid, data, 16);
  uint32_t length = Load<uint32_t>(data + 16);
  // The length may be smaller than size; from here on it is the bound, and bytes after it are
  // ignored.
  if (length < sizeof(EFI_HII_PACKAGE_LIST_HEADER) || length > size) {
    Fail(error, "package list length out of bounds");
    return std::nullopt;
  }
  std::vector<Package> out;
  size_t at = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  while (at < length) {
    if (at + 4 > length) {
      Fail(error, "package header truncated");
      return std::nullopt;
    }
    uint32_t word = Load<uint32_t>(data + at);
    uint32_t len = word & 0xFFFFFF;
    uint8_t type = static_cast<uint8_t>(word >> 24);
    // A length under 4 could not cover the package's own header, and 0 would leave the loop at the
    // same place forever.
    if (len < 4 || at + len > length) {
      Fail(error, "package length out of bounds");
      return std::nullopt;
    }
    // The END package is not stored because ExportTo writes its own. A list that reaches its
    // length without one is accepted too.
    if (type == EFI_HII_PACKAGE_END) {
      break;
    }
    Package p;
    p.Type = type;
    p.Data.assign(data + at, data + at + len);
    if (type == EFI_HII_PACKAGE_STRINGS) {
      auto s = ParseStringPackage(data + at, len, error);
      if (!s) {
        return std::nullopt;
      }
      p.Strings = std::make_shared<StringPackage>(std::move(*s));
    }
    out.push_back(std::move(p));
    at += len;
  }
  return out;
}

EFI_STATUS Database::Add(const uint8_t *image, size_t size, EFI_HANDLE driver,
                         EFI_HII_HANDLE &handle) {
  EFI_GUID guid;
  auto packages = ParsePackageList(image, size, guid);
  if (!packages) {
    return EFI_INVALID_PARAMETER;
  }
  // The same GUID under a different driver handle counts as a separate list.
  for (const auto &l : lists_) {
    if (SameGuid(l->Guid, guid) && l->DriverHandle == driver) {
      return EFI_INVALID_PARAMETER; // the same list added twice for the same driver
    }
  }
  auto list = std::make_unique<PackageList>();
  // The counter only goes up, so the handle of a removed list is not given to a later one.
  list->Handle = reinterpret_cast<EFI_HII_HANDLE>(nextHandle_++);
  list->Guid = guid;
  list->DriverHandle = driver;
  list->Packages = std::move(*packages);
  handle = list->Handle;
  lists_.push_back(std::move(list));
  if (OnChange) {
    OnChange("add", *lists_.back());
  }
  return EFI_SUCCESS;
}

EFI_STATUS Database::Remove(EFI_HII_HANDLE handle) {
  auto it = std::find_if(lists_.begin(), lists_.end(),
                         [&](const auto &l) { return l->Handle == handle; });
  if (handle == nullptr || it == lists_.end()) {
    return EFI_NOT_FOUND;
  }
  // Moved out before the erase, so OnChange gets a list that is still alive but no longer in the
  // database.
  std::unique_ptr<PackageList> gone = std::move(*it);
  lists_.erase(it);
  if (OnChange) {
    OnChange("remove", *gone);
  }
  return EFI_SUCCESS;
}

EFI_STATUS Database::Update(EFI_HII_HANDLE handle, const uint8_t *image, size_t size) {
  PackageList *list = Find(handle);
  if (list == nullptr) {
    return EFI_NOT_FOUND;
  }
  EFI_GUID guid;
  // Parsed before anything is erased, so a malformed update leaves the list as it was.
  auto packages = ParsePackageList(image, size, guid);
  if (!packages) {
    return EFI_INVALID_PARAMETER;
  }
  // Packages of a type the update carries replace the list's packages of that type.
  for (const Package &p : *packages) {
    std::erase_if(list->Packages, [&](const Package &old) { return old.Type == p.Type; });
  }
  // Appending waits until all erasing is done. In a single loop, a second package of one type
  // would remove the first one just added.
  for (Package &p : *packages) {
    list->Packages.push_back(std::move(p));
  }
  if (OnChange) {
    OnChange("update", *list);
  }
  return EFI_SUCCESS;
}

PackageList *Database::Find(EFI_HII_HANDLE handle) {
  for (auto &l : lists_) {
    if (l->Handle == handle) {
      return l.get();
    }
  }
  return nullptr;
}

std::vector<EFI_HII_HANDLE> Database::List(uint8_t type, const EFI_GUID *guid) const {
  std::vector<EFI_HII_HANDLE> out;
  for (const auto &l : lists_) {
    bool match = type == EFI_HII_PACKAGE_TYPE_ALL;
    for (const Package &p : l->Packages) {
      if (p.Type != type) {
        continue;
      }
      if (type == EFI_HII_PACKAGE_TYPE_GUID) {
        // The GUID follows the 4-byte package header, so the package needs 4 + 16 = 20 bytes. A
        // null guid matches nothing.
        match = match || (guid != nullptr && p.Data.size() >= 20 &&
                          std::memcmp(p.Data.data() + 4, guid, 16) == 0);
      } else {
        match = true;
      }
    }
    if (match) {
      out.push_back(l->Handle);
    }
  }
  return out;
}

EFI_STATUS Database::GetString(EFI_HII_HANDLE handle, std::string_view language, EFI_STRING_ID id,
                               std::u16string &out) {
  PackageList *list = Find(handle);
  if (list == nullptr) {
    return EFI_NOT_FOUND;
  }
  StringPackage *pkg = list->FindLanguage(language);
  if (pkg == nullptr) {
    return EFI_INVALID_LANGUAGE;
  }
  auto it = pkg->Strings.find(id);
  if (id == 0 || it == pkg->Strings.end()) {
    // An id that another language of the list carries is "available, but not in this language"
    // (firmware answers so for an id in a language's skip block); one that no language has is
    // simply not found.
    for (StringPackage *other : list->StringPackages()) {
      if (id != 0 && other != pkg && other->Strings.count(id) != 0) {
        return EFI_INVALID_LANGUAGE;
      }
    }
    return EFI_NOT_FOUND;
  }
  out = it->second;
  return EFI_SUCCESS;
}

EFI_STATUS Database::SetString(EFI_HII_HANDLE handle, std::string_view language, EFI_STRING_ID id,
                               std::u16string_view text) {
  PackageList *list = Find(handle);
  if (list == nullptr) {
    return EFI_NOT_FOUND;
  }
  StringPackage *pkg = list->FindLanguage(language);
  // An id inside the package's range may be set even where the package skips it.
  if (pkg == nullptr || id == 0 || id > pkg->LastId) {
    return EFI_NOT_FOUND;
  }
  // Also creates the entry when the id was a skipped one, which fills that hole for this language
  // alone.
  pkg->Strings[id] = std::u16string(text);
  pkg->Raw.clear();
  return EFI_SUCCESS;
}

EFI_STATUS Database::NewString(EFI_HII_HANDLE handle, std::string_view language,
                               const std::u16string *languageName, std::u16string_view text,
                               EFI_STRING_ID &id) {
  PackageList *list = Find(handle);
  if (list == nullptr) {
    return EFI_NOT_FOUND;
  }
  // Takes the highest id over all languages, so the new id is free in each of them even where one
  // ends earlier.
  EFI_STRING_ID last = 0;
  for (StringPackage *s : list->StringPackages()) {
    last = std::max(last, s->LastId);
  }
  if (last == 0xFFFF) {
    return EFI_OUT_OF_RESOURCES;
  }
  if (list->FindLanguage(language) == nullptr) {
    // A new language gets a package of its own, named by languageName when one is given.
    Package p;
    p.Type = EFI_HII_PACKAGE_STRINGS;
    p.Strings = std::make_shared<StringPackage>();
    p.Strings->Language = std::string(language);
    // Makes the ids used so far count as skipped in the new language; Serialize then writes them
    // as a gap.
    p.Strings->LastId = last;
    if (languageName != nullptr) {
      // The language name and the text take one id each, so two must be left.
      if (last >= 0xFFFE) {
        return EFI_OUT_OF_RESOURCES;
      }
      // With last at 5, the name takes id 6 in the existing languages and the new one, and the
      // text below gets id 7.
      ++last;
      for (StringPackage *s : list->StringPackages()) {
        s->Strings[last] = *languageName;
        s->LastId = last;
        s->Raw.clear();
      }
      p.Strings->Strings[last] = *languageName;
      p.Strings->LastId = last;
      p.Strings->LanguageName = last;
    }
    list->Packages.push_back(std::move(p));
  }
  // The new id holds the text in every language, so that no language lacks it.
  id = static_cast<EFI_STRING_ID>(last + 1);
  for (StringPackage *s : list->StringPackages()) {
    s->Strings[id] = std::u16string(text);
    s->LastId = id;
    s->Raw.clear();
  }
  return EFI_SUCCESS;
}

EFI_STATUS Database::Languages(EFI_HII_HANDLE handle, std::string &out) {
  PackageList *list = Find(handle);
  if (list == nullptr) {
    return EFI_NOT_FOUND;
  }
  out.clear();
  for (StringPackage *s : list->StringPackages()) {
    if (!out.empty()) {
      out += ';';
    }
    out += s->Primary();
  }
  return EFI_SUCCESS;
}

} // namespace emu::hii
