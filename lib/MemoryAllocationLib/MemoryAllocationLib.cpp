// Pool allocation over the boot services (EfiBootServicesData).
#include <Library/MemoryAllocationLib.h>
#include <Library/BaseMemoryLib.h>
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
    FreePool(OldBuffer);
  }
  return NewBuffer;
}

VOID EFIAPI FreePool(VOID *Buffer) {
  if (Buffer != nullptr && gBS != nullptr) {
    gBS->FreePool(Buffer);
  }
}
