/*
 * Keeps SMBIOS structures as owned byte copies and edits them by handle. Add measures a raw record
 * with StructureSize before copying it, and the later operations rely on the layout that this
 * check established. UpdateString takes a structure's strings apart and builds its bytes again,
 * while GetNext walks the list using the caller's handle as its only cursor. Callers receive
 * pointers into the list, so these last only until that structure is removed.
 */
#include "emulator/services/SmbiosStore.h"

#include <algorithm>
#include <cstring>

namespace emu::smbios {

namespace {

constexpr std::size_t kHeaderSize = 4; // Type, Length, Handle

// Low byte first: handle 0x1234 is stored as 0x34, 0x12.
void PutHandle(std::vector<uint8_t> &bytes, uint16_t handle) {
  bytes[2] = static_cast<uint8_t>(handle & 0xFF);
  bytes[3] = static_cast<uint8_t>(handle >> 8);
}

} // namespace

std::vector<std::string> Structure::Strings() const {
  std::vector<std::string> strings;
  std::size_t at = Length();
  while (at < bytes.size() && bytes[at] != 0) {
    const char *s = reinterpret_cast<const char *>(&bytes[at]);
    std::size_t n = strnlen(s, bytes.size() - at);
    strings.emplace_back(s, n);
    at += n + 1;
  }
  return strings;
}

// No buffer length is passed, so the caller must keep the record readable up to its terminator or
// the size limit. With Length 4 and strings "A" and "B", the scan goes from 4 to 6 to 8, finds the
// closing NUL there and returns 9.
std::optional<std::size_t> Store::StructureSize(const uint8_t *record) {
  if (record == nullptr || record[1] < kHeaderSize) {
    return std::nullopt;
  }
  std::size_t at = record[1];
  if (record[at] == 0) {
    // No strings: the set is two NULs.
    return record[at + 1] == 0 ? std::optional<std::size_t>(at + 2) : std::nullopt;
  }
  // Strings: each non-empty and NUL-terminated; an empty string ends the set.
  while (at < kMaxStructureSize) {
    if (record[at] == 0) {
      return at + 1;
    }
    while (at < kMaxStructureSize && record[at] != 0) {
      ++at;
    }
    ++at; // the string's NUL
  }
  return std::nullopt;
}

const Structure *Store::Find(uint16_t handle) const {
  for (const auto &s : structures_) {
    if (s.handle == handle) {
      return &s;
    }
  }
  return nullptr;
}

Result Store::Add(void *producer, uint16_t *handle, const uint8_t *record) {
  if (handle == nullptr || record == nullptr) {
    return Result::InvalidParameter;
  }
  auto size = StructureSize(record);
  if (!size || *size > kMaxStructureSize) {
    return Result::InvalidParameter;
  }
  uint16_t assigned = *handle;
  // Tested before the range check, because kHandleAssign itself lies in the reserved range. With
  // 0, 1 and 3 taken, the scan stops at 2.
  if (assigned == kHandleAssign) {
    assigned = 0;
    while (assigned < kFirstReservedHandle && Find(assigned) != nullptr) {
      ++assigned;
    }
    if (assigned == kFirstReservedHandle) {
      return Result::OutOfResources;
    }
  } else if (assigned >= kFirstReservedHandle) {
    return Result::InvalidParameter;
  } else if (Find(assigned) != nullptr) {
    return Result::AlreadyStarted;
  }
  Structure s;
  s.handle = assigned;
  s.type = record[0];
  s.producer = producer;
  s.bytes.assign(record, record + *size);
  // The caller's record may carry another handle, so the copy is patched to agree with s.handle.
  PutHandle(s.bytes, assigned);
  structures_.push_back(std::move(s));
  *handle = assigned;
  return Result::Ok;
}

Result Store::UpdateString(uint16_t handle, std::size_t number, const std::string &text) {
  auto it = std::find_if(structures_.begin(), structures_.end(),
                         [&](const Structure &s) { return s.handle == handle; });
  if (it == structures_.end()) {
    return Result::InvalidParameter;
  }
  std::vector<std::string> strings = it->Strings();
  if (number == 0 || number > strings.size()) {
    return Result::NotFound;
  }
  if (text.empty() || text.find('\0') != std::string::npos) {
    return Result::InvalidParameter; // an empty string would end the string set early
  }
  strings[number - 1] = text;
  // Built aside and moved in only after the size check, so a failed update leaves the structure as
  // it was.
  std::vector<uint8_t> bytes(it->bytes.begin(), it->bytes.begin() + it->Length());
  for (const auto &s : strings) {
    bytes.insert(bytes.end(), s.begin(), s.end());
    bytes.push_back(0);
  }
  // At least one string exists here, so a single extra NUL closes the set.
  bytes.push_back(0);
  if (bytes.size() > kMaxStructureSize) {
    return Result::Unsupported;
  }
  it->bytes = std::move(bytes);
  return Result::Ok;
}

Result Store::Remove(uint16_t handle) {
  auto it = std::find_if(structures_.begin(), structures_.end(),
                         [&](const Structure &s) { return s.handle == handle; });
  if (it == structures_.end()) {
    return Result::InvalidParameter;
  }
  // Frees the handle for reuse by Add. A GetNext walk standing on it would end with NotFound, so
  // step past it before removing.
  structures_.erase(it);
  return Result::Ok;
}

Result Store::GetNext(uint16_t *handle, std::optional<uint8_t> type, const Structure **out) const {
  if (handle == nullptr || out == nullptr) {
    return Result::InvalidParameter;
  }
  auto it = structures_.begin();
  if (*handle != kHandleAssign) {
    it = std::find_if(structures_.begin(), structures_.end(),
                      [&](const Structure &s) { return s.handle == *handle; });
    if (it == structures_.end()) {
      *handle = kHandleAssign;
      return Result::NotFound;
    }
    // The type filter applies from here on, so the starting structure may be of another type.
    ++it;
  }
  for (; it != structures_.end(); ++it) {
    if (!type || it->type == *type) {
      *handle = it->handle;
      *out = &*it;
      return Result::Ok;
    }
  }
  *handle = kHandleAssign;
  return Result::NotFound;
}

} // namespace emu::smbios
