// The variable architectural protocol: installed with a NULL interface by the variable driver
// once GetVariable and SetVariable work.  Only its presence is looked at.
#pragma once

#include <Uefi/Base.h>

#define EFI_VARIABLE_ARCH_PROTOCOL_GUID                                                            \
  {                                                                                                \
    0x1E5668E2, 0x8481, 0x11D4, {                                                                  \
      0xBC, 0xF1, 0x00, 0x80, 0xC7, 0x3C, 0x88, 0x81                                               \
    }                                                                                              \
  }

inline EFI_GUID gEfiVariableArchProtocolGuid = EFI_VARIABLE_ARCH_PROTOCOL_GUID;
