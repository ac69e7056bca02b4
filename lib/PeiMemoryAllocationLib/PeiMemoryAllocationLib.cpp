// Pool allocation over the PEI services.  PEI pool cannot be given back: FreePool does nothing
// and ReallocatePool leaves the old buffer in place.
#include <Library/MemoryAllocationLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/PeiServicesLib.h>

VOID *EFIAPI AllocatePool(UINTN AllocationSize) {
  VOID *Buffer = nullptr;
  if (EFI_ERROR(PeiServicesAllocatePool(AllocationSize, &Buffer))) {
    return nullptr;
  }
  return Buffer;
}

VOID *EFIAPI AllocateZeroPool(UINTN AllocationSize) {
  VOID *Buffer = AllocatePool(AllocationSize);
  if (Buffer != nullptr) {
    ZeroMem(Buffer, AllocationSize);
  }
  return Buffer;
}

VOID *EFIAPI AllocateCopyPool(UINTN AllocationSize, CONST VOID *Buffer) {
  if (Buffer == nullptr) {
    return nullptr;
  }
  VOID *Copy = AllocatePool(AllocationSize);
  if (Copy != nullptr) {
    CopyMem(Copy, Buffer, AllocationSize);
  }
  return Copy;
}

VOID *EFIAPI ReallocatePool(UINTN OldSize, UINTN NewSize, VOID *OldBuffer) {
  VOID *NewBuffer = AllocateZeroPool(NewSize);
  if (NewBuffer != nullptr && OldBuffer != nullptr) {
    CopyMem(NewBuffer, OldBuffer, OldSize < NewSize ? OldSize : NewSize);
  }
  return NewBuffer;
}

VOID EFIAPI FreePool(VOID *Buffer) {
  (void)Buffer;
}
