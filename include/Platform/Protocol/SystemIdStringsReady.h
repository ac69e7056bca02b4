// Installed (NULL interface, new handle) once the identification records are in the SMBIOS table.
#pragma once

#include <Uefi/Base.h>

inline EFI_GUID gSystemIdStringsReadyProtocolGuid = {
    0x9C4CDEAB, 0xED68, 0x4716, {0x93, 0x56, 0x1E, 0x95, 0x7C, 0x7F, 0xFC, 0x1B}};
