// Zeroed, copied and reallocated pool, the same in every phase: built only on AllocatePool and
// FreePool of the library this file is compiled into (MemoryAllocationLib over the boot
// services, PeiMemoryAllocationLib over the PEI services).
#include <Library/MemoryAllocationLib.h>
#include <Library/BaseMemoryLib.h>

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

// The old buffer is given back only once its contents are in the new one; where pool cannot be
// given back (PEI), FreePool does nothing and the old buffer stays as it was.
VOID *EFIAPI ReallocatePool(UINTN OldSize, UINTN NewSize, VOID *OldBuffer) {
  VOID *NewBuffer = AllocateZeroPool(NewSize);
  if (NewBuffer != nullptr && OldBuffer != nullptr) {
    CopyMem(NewBuffer, OldBuffer, OldSize < NewSize ? OldSize : NewSize);
    FreePool(OldBuffer);
  }
  return NewBuffer;
}
