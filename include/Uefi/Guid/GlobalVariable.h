// The vendor GUID of the architecturally defined variables ("PlatformLang", "PlatformLangCodes",
// "Lang", "ConOut", ...).
#pragma once

#include <Uefi/Base.h>

#define EFI_GLOBAL_VARIABLE                                                                        \
  {                                                                                                \
    0x8be4df61, 0x93ca, 0x11d2, {                                                                  \
      0xaa, 0x0d, 0x00, 0xe0, 0x98, 0x03, 0x2b, 0x8c                                               \
    }                                                                                              \
  }
// A variable is identified by name and vendor GUID together, so the names below reach the
// architectural variables only when paired with this GUID.
inline EFI_GUID gEfiGlobalVariableGuid = EFI_GLOBAL_VARIABLE;

// This and the next name use RFC 4646 codes such as "en-US"; the older "Lang" pair uses
// three-letter ISO 639-2 codes such as "eng".
#define EFI_PLATFORM_LANG_VARIABLE_NAME       u"PlatformLang"
#define EFI_PLATFORM_LANG_CODES_VARIABLE_NAME u"PlatformLangCodes"
#define EFI_LANG_VARIABLE_NAME                u"Lang"
#define EFI_LANG_CODES_VARIABLE_NAME          u"LangCodes"
