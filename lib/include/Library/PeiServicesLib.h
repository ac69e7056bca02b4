// The PEI services, called through the table that GetPeiServicesTablePointer returns.
#pragma once

#include <Uefi/Pi/PeiServices.h>

// The last descriptor of PpiList must carry the terminate-list flag. The PEI core keeps pointers
// to the descriptors, so they must outlive the call.
EFI_STATUS EFIAPI PeiServicesInstallPpi(CONST EFI_PEI_PPI_DESCRIPTOR *PpiList);
EFI_STATUS EFIAPI PeiServicesReInstallPpi(CONST EFI_PEI_PPI_DESCRIPTOR *OldPpi,
                                          CONST EFI_PEI_PPI_DESCRIPTOR *NewPpi);
// Instance counts from 0 among the PPIs installed under Guid, so 1 asks for the second.
EFI_STATUS EFIAPI PeiServicesLocatePpi(CONST EFI_GUID *Guid, UINTN Instance,
                                       EFI_PEI_PPI_DESCRIPTOR **PpiDescriptor, VOID **Ppi);
EFI_STATUS EFIAPI PeiServicesNotifyPpi(CONST EFI_PEI_NOTIFY_DESCRIPTOR *NotifyList);
EFI_STATUS EFIAPI PeiServicesGetBootMode(EFI_BOOT_MODE *BootMode);
EFI_STATUS EFIAPI PeiServicesSetBootMode(EFI_BOOT_MODE BootMode);
EFI_STATUS EFIAPI PeiServicesAllocatePool(UINTN Size, VOID **Buffer);
EFI_STATUS EFIAPI PeiServicesResetSystem(VOID);
