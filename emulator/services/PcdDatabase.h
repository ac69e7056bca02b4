// The typed database behind the emulator's PCD services.
//
// Every token is declared with its type (and, for a pointer token, its maximum size) before it
// can be read or written.  A token is named either by a token space GUID and a token number (the
// dynamic-ex numbering that EFI_PCD_PROTOCOL and the *Ex members of PCD_PROTOCOL use) or by a
// local token number alone (the numbering of this build, used by the plain members of
// PCD_PROTOCOL).  The database knows nothing about the boot; the PCD service puts the protocol
// faces and the transcript on top of it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace emu::pcd {

enum class Type : uint8_t { Bool, Uint8, Uint16, Uint32, Uint64, Pointer };

const char *TypeName(Type type); // "bool", "uint8", ..., "pointer"
std::optional<Type> TypeFromName(const std::string &name);
// Size in bytes of a value of the type; 0 for Pointer (its size is the token's current size).
std::size_t TypeSize(Type type);

using SpaceKey = std::array<uint8_t, 16>; // the token space GUID, as its 16 bytes

// A token's name: with a space for the dynamic-ex numbering, without for the local numbering.
struct TokenId {
  std::optional<SpaceKey> space;
  uint64_t token = 0;

  bool operator<(const TokenId &other) const {
    if (space.has_value() != other.space.has_value()) {
      return !space.has_value();
    }
    if (space && *space != *other.space) {
      return *space < *other.space;
    }
    return token < other.token;
  }
  bool operator==(const TokenId &other) const {
    return space == other.space && token == other.token;
  }
};

struct Entry {
  std::string name;
  Type type = Type::Bool;
  uint64_t value = 0;          // every type but Pointer
  std::vector<uint8_t> buffer; // Pointer: maxSize bytes whose address never changes
  std::size_t size = 0;        // Pointer: current size; others: TypeSize(type)
  std::size_t MaxSize() const { return buffer.size(); }
};

enum class Result {
  Ok,
  NotFound,  // no such token
  WrongType, // the token has another type
  TooLarge,  // pointer value larger than the token's maximum size
};

class Database {
public:
  // Declares a token.  A pointer token gets a buffer of maxSize bytes (zeroed) and current size
  // `initialSize`.  Declaring a token again replaces its type and value.
  Entry &Declare(const TokenId &id, std::string name, Type type, std::size_t maxSize = 0,
                 std::size_t initialSize = 0);

  Entry *Find(const TokenId &id);
  const Entry *Find(const TokenId &id) const;

  // Writes (the type must match the token's).  Boolean values are stored as 0 or 1; other values
  // are truncated to the type's width.
  Result SetValue(const TokenId &id, Type type, uint64_t value);
  // Writes *size bytes.  When *size exceeds the token's maximum, nothing is written, *size
  // becomes the maximum and TooLarge is returned.
  Result SetPointer(const TokenId &id, const void *data, std::size_t *size);

  // Reads: Ok with the value, or the reason there is none.
  Result GetValue(const TokenId &id, Type type, uint64_t *value) const;

  // Tokens of one numbering (space, or the local numbering when nullopt), in ascending order.
  std::vector<uint64_t> Tokens(const std::optional<SpaceKey> &space) const;
  // Every token space that has a dynamic-ex token, in ascending order.
  std::vector<SpaceKey> Spaces() const;

  // Called after every successful write.
  std::function<void(const TokenId &, const Entry &)> onWrite;

private:
  std::map<TokenId, Entry> entries_;
};

} // namespace emu::pcd
