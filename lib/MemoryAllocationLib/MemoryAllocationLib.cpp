// Pool allocation over the boot services (EfiBootServicesData).  The zeroed, copied and
// reallocated forms are in PoolHelpers.cpp.
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>

VOID *EFIAPI AllocatePool(UINTN AllocationSize) {
  if (gBS == nullptr) {
    return nullptr;
  }
  VOID *Buffer = nullptr;
  if (EFI_ERROR(gBS->AllocatePool(EfiBootServicesData, AllocationSize, &Buffer))) {
    return nullptr;
  }
  return Buffer;
}

VOID EFIAPI FreePool(VOID *Buffer) {
  if (Buffer != nullptr && gBS != nullptr) {
    gBS->FreePool(Buffer);
  }
}
