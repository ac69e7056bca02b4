// Pool allocation over the PEI services.  PEI pool cannot be given back: FreePool does nothing
// and ReallocatePool leaves the old buffer in place.  The zeroed, copied and reallocated forms
// are those of lib/MemoryAllocationLib/PoolHelpers.cpp.
#include <Library/MemoryAllocationLib.h>
#include <Library/PeiServicesLib.h>

VOID *EFIAPI AllocatePool(UINTN AllocationSize) {
  VOID *Buffer = nullptr;
  if (EFI_ERROR(PeiServicesAllocatePool(AllocationSize, &Buffer))) {
    return nullptr;
  }
  return Buffer;
}

VOID EFIAPI FreePool(VOID *Buffer) {
  (void)Buffer;
}
