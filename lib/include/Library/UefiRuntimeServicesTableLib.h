// The runtime services of this image, captured by the library constructor.
#pragma once

#include <Uefi/SystemTable.h>

extern EFI_RUNTIME_SERVICES *gRT;

EFI_STATUS EFIAPI UefiRuntimeServicesTableLibConstructor(EFI_HANDLE ImageHandle,
                                                         EFI_SYSTEM_TABLE *SystemTable);
