// The SMBIOS structure store behind the emulator's EFI_SMBIOS_PROTOCOL.
//
// A structure is its formatted area (Type, Length, Handle, fields) followed by its string set:
// NUL-terminated strings and one more NUL (two NULs when there are no strings).  The store keeps
// the structures in the order they were added, assigns handles, and answers the protocol's
// operations; the service adds the protocol face and the transcript.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace emu::smbios {

constexpr uint16_t kHandleAssign = 0xFFFE; // SMBIOS_HANDLE_PI_RESERVED
constexpr uint16_t kFirstReservedHandle = 0xFF00;
// Largest structure the store takes (formatted area and strings): what a 16-bit structure-table
// length can still describe.
constexpr std::size_t kMaxStructureSize = 0xFFFF;

struct Structure {
  uint16_t handle = 0;
  uint8_t type = 0;
  void *producer = nullptr;
  std::vector<uint8_t> bytes; // the whole structure, with its handle field set to `handle`

  uint8_t Length() const { return bytes[1]; }
  // The strings of the string set, in order (string number i + 1 is strings[i]).
  std::vector<std::string> Strings() const;
};

enum class Result { Ok, InvalidParameter, AlreadyStarted, NotFound, Unsupported, OutOfResources };

class Store {
public:
  // Size of the structure at `record` (formatted area and string set), or nullopt when it is not
  // a well-formed structure of at most kMaxStructureSize bytes.
  static std::optional<std::size_t> StructureSize(const uint8_t *record);

  // Adds a copy of the structure.  *handle kHandleAssign: the lowest free handle is assigned;
  // another handle must be free (AlreadyStarted otherwise) and below kFirstReservedHandle.
  Result Add(void *producer, uint16_t *handle, const uint8_t *record);
  // Replaces string `number` (1-based) of the structure with `text`.
  Result UpdateString(uint16_t handle, std::size_t number, const std::string &text);
  Result Remove(uint16_t handle);
  // The structure after *handle (the first when *handle is kHandleAssign), optionally only of
  // one type.  At the end *handle becomes kHandleAssign and NotFound is returned.
  Result GetNext(uint16_t *handle, std::optional<uint8_t> type, const Structure **out) const;

  const Structure *Find(uint16_t handle) const;
  const std::list<Structure> &Structures() const { return structures_; }

private:
  std::list<Structure> structures_; // addition order; addresses stay put until removal
};

} // namespace emu::smbios
