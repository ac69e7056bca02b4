// Entry-point glue of PEIMs: the PEIM descriptor contract.
#pragma once

#include <PeimEntryPoint/PeimDescriptor.h>

// A host image is a shared object built with hidden visibility; its entry point is the one symbol
// it exports, so that the emulator's PEI core can find it.
#if defined(FW_HOST_BUILD)
#define PEIM_ENTRY_POINT_EXPORT __attribute__((visibility("default")))
#else
#define PEIM_ENTRY_POINT_EXPORT
#endif

extern "C" PEIM_ENTRY_POINT_EXPORT EFI_STATUS EFIAPI
_ModuleEntryPoint(EFI_PEI_FILE_HANDLE FileHandle, CONST EFI_PEI_SERVICES **PeiServices);
