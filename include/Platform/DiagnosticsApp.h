// The platform's hardware diagnostics application, a firmware file of the flash image that the
// setup forms driver loads from its own firmware volume and starts.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gDiagnosticsAppFileGuid = {
    0xAF8898C9, 0x9B92, 0x4556, {0x83, 0x18, 0xE4, 0x25, 0xC9, 0xDE, 0x0A, 0x65}};
