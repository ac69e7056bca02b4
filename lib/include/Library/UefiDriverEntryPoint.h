// Entry-point glue of DXE drivers: the module descriptor contract.
#pragma once

#include <UefiDriverEntryPoint/ModuleDescriptor.h>

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_HANDLE ImageHandle,
                                               EFI_SYSTEM_TABLE *SystemTable);
