// Entry-point glue of PEIMs: the PEIM descriptor contract.
#pragma once

#include <PeimEntryPoint/PeimDescriptor.h>

extern "C" EFI_STATUS EFIAPI _ModuleEntryPoint(EFI_PEI_FILE_HANDLE FileHandle,
                                               CONST EFI_PEI_SERVICES **PeiServices);
