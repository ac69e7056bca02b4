// The HII database as plain C++: package lists by handle, GUID and driver handle, the string
// packages decoded per language, and the bytes of every other package kept as they came.  The
// EFIAPI protocols (HiiProtocols.cpp) and the form browser are built on this.
#pragma once

#include "emulator/hii/ConfigString.h"

#include <Uefi/Hii/HiiPackage.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace emu::hii {

// One language of a package list.  Ids absent from Strings are skipped in this language.
struct StringPackage {
  std::string Language; // the header's Language field ("en-US", maybe "x;y")
  EFI_STRING_ID LanguageName = 0;
  std::array<CHAR16, 16> LanguageWindow{};
  std::map<EFI_STRING_ID, std::u16string> Strings;
  EFI_STRING_ID LastId = 0; // highest id the package's blocks reach, skipped ones included
  // The package's encoding: as added, or as Serialize last encoded it; cleared when a string
  // changes.  Exports read it on every call, so it is kept rather than re-encoded each time.
  mutable Bytes Raw;

  std::string Primary() const { return Language.substr(0, Language.find(';')); }
  const Bytes &Serialize() const; // Raw, encoded afresh (UCS-2) after a change
};

// Decodes a string package (header included).  Returns nullopt on a malformed package.
std::optional<StringPackage> ParseStringPackage(const uint8_t *data, size_t size,
                                                std::string *error = nullptr);

struct Package {
  uint8_t Type = 0;
  Bytes Data;                             // whole package, header included
  std::shared_ptr<StringPackage> Strings; // for EFI_HII_PACKAGE_STRINGS
};

struct PackageList {
  EFI_HII_HANDLE Handle = nullptr;
  EFI_GUID Guid{};
  EFI_HANDLE DriverHandle = nullptr;
  std::vector<Package> Packages; // in the order added, END excluded

  std::vector<StringPackage *> StringPackages();
  StringPackage *FindLanguage(std::string_view language); // primary tag, case-insensitive
  Bytes Export() const;                                   // header, packages, END package
  size_t ExportSize() const;                              // the size Export() gives
  size_t ExportTo(uint8_t *out) const; // Export() into ExportSize() bytes at out; their count
};

// Splits a package list image (EFI_HII_PACKAGE_LIST_HEADER first) into packages.
std::optional<std::vector<Package>> ParsePackageList(const uint8_t *data, size_t size,
                                                     EFI_GUID &guid, std::string *error = nullptr);

class Database {
public:
  // Events the database reports (transcript, package notifications).
  std::function<void(const char *action, const PackageList &)> OnChange;

  EFI_STATUS Add(const uint8_t *image, size_t size, EFI_HANDLE driver, EFI_HII_HANDLE &handle);
  EFI_STATUS Remove(EFI_HII_HANDLE handle);
  EFI_STATUS Update(EFI_HII_HANDLE handle, const uint8_t *image, size_t size);

  PackageList *Find(EFI_HII_HANDLE handle);
  const std::vector<std::unique_ptr<PackageList>> &Lists() const { return lists_; }

  // Handles of the lists holding a package of the type (ALL: every list; GUID: a GUID package
  // with that GUID).
  std::vector<EFI_HII_HANDLE> List(uint8_t type, const EFI_GUID *guid) const;

  // String access by explicit language.
  EFI_STATUS GetString(EFI_HII_HANDLE handle, std::string_view language, EFI_STRING_ID id,
                       std::u16string &out);
  EFI_STATUS SetString(EFI_HII_HANDLE handle, std::string_view language, EFI_STRING_ID id,
                       std::u16string_view text);
  EFI_STATUS NewString(EFI_HII_HANDLE handle, std::string_view language,
                       const std::u16string *languageName, std::u16string_view text,
                       EFI_STRING_ID &id);
  // "en-US;fr-FR" in package order; EFI_NOT_FOUND for an unknown handle.
  EFI_STATUS Languages(EFI_HII_HANDLE handle, std::string &out);

private:
  std::vector<std::unique_ptr<PackageList>> lists_;
  uintptr_t nextHandle_ = 0x4849490000000001ull; // "HII" in the high bytes, easy to spot
};

bool SameLanguage(std::string_view a, std::string_view b);

} // namespace emu::hii
