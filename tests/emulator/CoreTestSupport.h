// Helpers shared by the core's own tests.
#pragma once

#include "tests/emulator/BootFixture.h"

#include <string>
#include <vector>

namespace emu::test {

// Notification functions record their context (a name) in order.
inline std::vector<std::string> gNotified;
inline VOID EFIAPI RecordNotify(EFI_EVENT, VOID *Context) {
  gNotified.push_back(static_cast<const char *>(Context));
}

inline EFI_GUID MakeGuid(UINT32 n) {
  return EFI_GUID{0xA1B2C300u + n, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0}};
}

inline EFI_GUID kFixtureGuid = {
    0x6C1E4E2A, 0x91D3, 0x4B7C, {0x8A, 0x2E, 0x11, 0x5F, 0x0B, 0x3D, 0x62, 0x9A}};

} // namespace emu::test
