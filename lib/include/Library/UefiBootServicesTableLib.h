// The image handle, system table and boot services of this image, captured by the library
// constructor (listed first in a module's descriptor).
#pragma once

#include <Uefi/SystemTable.h>

extern EFI_HANDLE gImageHandle;
extern EFI_SYSTEM_TABLE *gST;
extern EFI_BOOT_SERVICES *gBS;

EFI_STATUS EFIAPI UefiBootServicesTableLibConstructor(EFI_HANDLE ImageHandle,
                                                      EFI_SYSTEM_TABLE *SystemTable);
