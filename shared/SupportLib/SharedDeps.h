// Library classes the support library and the SMM channel are built on.
#pragma once

#include <Uefi/SystemTable.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>

#if __has_include(<Library/UefiBootServicesTableLib.h>)
#include <Library/UefiBootServicesTableLib.h>
#else
extern EFI_HANDLE gImageHandle;
extern EFI_SYSTEM_TABLE *gST;
extern EFI_BOOT_SERVICES *gBS;
#endif
#if __has_include(<Library/UefiRuntimeServicesTableLib.h>)
#include <Library/UefiRuntimeServicesTableLib.h>
#else
extern EFI_RUNTIME_SERVICES *gRT;
#endif
