// Where a PEIM finds the PEI services table without a parameter.
#pragma once

#include <Uefi/Pi/PeiServices.h>

CONST EFI_PEI_SERVICES **EFIAPI GetPeiServicesTablePointer(VOID);
VOID EFIAPI SetPeiServicesTablePointer(CONST EFI_PEI_SERVICES **PeiServicesTablePointer);
