// Entry-point glue of DXE drivers: the module descriptor contract.
#pragma once

#include <UefiDriverEntryPoint/ModuleDescriptor.h>

// A host image is a shared object built with hidden visibility; its entry point is the one symbol
// it exports, so that the emulator can find it.
#if defined(FW_HOST_BUILD)
#define MODULE_ENTRY_POINT_EXPORT __attribute__((visibility("default")))
#else
#define MODULE_ENTRY_POINT_EXPORT
#endif

extern "C" MODULE_ENTRY_POINT_EXPORT EFI_STATUS EFIAPI
_ModuleEntryPoint(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable);
