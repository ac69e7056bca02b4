/*
 * Keeps typed PCD entries in a map keyed by token id, holding scalars as a number and pointer
 * tokens as a byte buffer. A token must be declared before it can be set or read; until then the
 * accessors answer NotFound. Setters check the type, store the value and then call onWrite if one
 * is set, so the callback sees the updated entry.
 */
#include "emulator/services/PcdDatabase.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace emu::pcd {

namespace {

struct TypeInfo {
  Type type;
  const char *name;
  std::size_t size;
};

// Pointer has size 0 because its length belongs to the entry, not to the type.
constexpr TypeInfo kTypes[] = {
    {Type::Bool, "bool", 1},     {Type::Uint8, "uint8", 1},   {Type::Uint16, "uint16", 2},
    {Type::Uint32, "uint32", 4}, {Type::Uint64, "uint64", 8}, {Type::Pointer, "pointer", 0},
};

// Cuts a value to its type's width: 0x1FF becomes 0xFF as Uint8, and 2 becomes 1 as Bool.
uint64_t Normalise(Type type, uint64_t value) {
  switch (type) {
  case Type::Bool:
    return value != 0 ? 1 : 0;
  case Type::Uint8:
    return value & 0xFF;
  case Type::Uint16:
    return value & 0xFFFF;
  case Type::Uint32:
    return value & 0xFFFFFFFFu;
  default:
    return value;
  }
}

} // namespace

const char *TypeName(Type type) {
  for (const auto &t : kTypes) {
    if (t.type == type) {
      return t.name;
    }
  }
  return "?";
}

std::optional<Type> TypeFromName(const std::string &name) {
  for (const auto &t : kTypes) {
    if (name == t.name) {
      return t.type;
    }
  }
  return std::nullopt;
}

std::size_t TypeSize(Type type) {
  for (const auto &t : kTypes) {
    if (t.type == type) {
      return t.size;
    }
  }
  return 0;
}

Entry &Database::Declare(const TokenId &id, std::string name, Type type, std::size_t maxSize,
                         std::size_t initialSize) {
  // Declaring an existing id resets its value and contents. onWrite is not called.
  Entry &e = entries_[id];
  e.name = std::move(name);
  e.type = type;
  e.value = 0;
  if (type == Type::Pointer) {
    e.buffer.assign(maxSize, 0);
    // A pointer token starts zero-filled, and its initial size is capped: 16 requested with a
    // maximum of 8 gives 8.
    e.size = std::min(initialSize, maxSize);
  } else {
    e.buffer.clear();
    e.size = TypeSize(type);
  }
  return e;
}

Entry *Database::Find(const TokenId &id) {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

const Entry *Database::Find(const TokenId &id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? nullptr : &it->second;
}

Result Database::SetValue(const TokenId &id, Type type, uint64_t value) {
  Entry *e = Find(id);
  if (e == nullptr) {
    return Result::NotFound;
  }
  // Pointer is refused even when the entry matches, since its contents are set through SetPointer.
  if (e->type != type || type == Type::Pointer) {
    return Result::WrongType;
  }
  e->value = Normalise(type, value);
  if (onWrite) {
    onWrite(id, *e);
  }
  return Result::Ok;
}

Result Database::SetPointer(const TokenId &id, const void *data, std::size_t *size) {
  Entry *e = Find(id);
  if (e == nullptr) {
    return Result::NotFound;
  }
  if (e->type != Type::Pointer) {
    return Result::WrongType;
  }
  if (*size > e->MaxSize()) {
    *size = e->MaxSize();
    // The caller gets the largest allowed size back in *size, and the stored contents stay
    // unchanged.
    return Result::TooLarge;
  }
  // With size 0 the data pointer is not used. memmove permits data that lies inside the entry's
  // own buffer.
  if (*size != 0) {
    std::memmove(e->buffer.data(), data, *size);
  }
  e->size = *size;
  if (onWrite) {
    onWrite(id, *e);
  }
  return Result::Ok;
}

Result Database::GetValue(const TokenId &id, Type type, uint64_t *value) const {
  const Entry *e = Find(id);
  if (e == nullptr) {
    return Result::NotFound;
  }
  if (e->type != type) {
    return Result::WrongType;
  }
  *value = e->value;
  return Result::Ok;
}

std::vector<uint64_t> Database::Tokens(const std::optional<SpaceKey> &space) const {
  std::vector<uint64_t> tokens;
  for (const auto &[id, entry] : entries_) {
    // An empty space matches only the tokens that have none.
    if (id.space == space) {
      tokens.push_back(id.token);
    }
  }
  return tokens; // std::map order: ascending within one space
}

std::vector<SpaceKey> Database::Spaces() const {
  // The set lists a space once however many tokens it holds.
  std::set<SpaceKey> spaces;
  for (const auto &[id, entry] : entries_) {
    if (id.space) {
      spaces.insert(*id.space);
    }
  }
  return {spaces.begin(), spaces.end()};
}

} // namespace emu::pcd
