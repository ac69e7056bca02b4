// The simple text output protocol's GUID (the structure is in SystemTable.h, as the system table
// carries the console output).
#pragma once

#include <Uefi/SystemTable.h>

#define EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL_GUID                                                       \
  {                                                                                                \
    0x387477c2, 0x69c7, 0x11d2, {                                                                  \
      0x8e, 0x39, 0x00, 0xa0, 0xc9, 0x69, 0x72, 0x3b                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiSimpleTextOutProtocolGuid = EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL_GUID;
