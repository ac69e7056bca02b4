// The list of variables the settings protection covers, published by the setup half of the
// settings guard before SMM is locked.  Every piece is boot-services pool and is never freed.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gSettingsGuardVariableListProtocolGuid = {
    0x686AC17A, 0x0D8E, 0x41B1, {0x81, 0x39, 0x66, 0xBF, 0xE7, 0x8A, 0x80, 0x32}};

typedef struct {
  EFI_GUID *VendorGuid; // pool copy of the vendor GUID
  CHAR16 *Name;         // pool copy of the name, NUL included
} SETTINGS_GUARD_VARIABLE_ENTRY;

typedef struct {
  UINTN Count;
  SETTINGS_GUARD_VARIABLE_ENTRY *Entries; // Count entries
} SETTINGS_GUARD_VARIABLE_LIST;

#if defined(__x86_64__)
static_assert(sizeof(SETTINGS_GUARD_VARIABLE_ENTRY) == 16, "an entry is two pointers");
static_assert(offsetof(SETTINGS_GUARD_VARIABLE_ENTRY, Name) == 8, "Name at byte 8");
static_assert(sizeof(SETTINGS_GUARD_VARIABLE_LIST) == 16, "Count and the entry pointer");
#endif
