// Installed (with a NULL interface) when SMRAM is about to be locked; no member is called.
#pragma once

#include <Uefi/Base.h>

#define EFI_DXE_SMM_READY_TO_LOCK_PROTOCOL_GUID                                                    \
  {                                                                                                \
    0x60ff8964, 0xe906, 0x41d0, {                                                                  \
      0xaf, 0xed, 0xf2, 0x41, 0xe9, 0x74, 0xe0, 0x8e                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiDxeSmmReadyToLockProtocolGuid = EFI_DXE_SMM_READY_TO_LOCK_PROTOCOL_GUID;
