// Pool allocation.  The DXE flavour (MemoryAllocationLib) allocates EfiBootServicesData through
// the boot services; the PEI flavour (PeiMemoryAllocationLib) allocates through the PEI services,
// where FreePool does nothing (PEI pool lives until memory is handed to DXE).
// Every allocator returns NULL on failure.
#pragma once

#include <Uefi/Base.h>

VOID *EFIAPI AllocatePool(UINTN AllocationSize);
VOID *EFIAPI AllocateZeroPool(UINTN AllocationSize);
VOID *EFIAPI AllocateCopyPool(UINTN AllocationSize, CONST VOID *Buffer);
// A new zeroed buffer of NewSize with the first MIN(OldSize, NewSize) bytes of OldBuffer; the
// old buffer is freed on success and kept on failure.  OldBuffer may be NULL.
VOID *EFIAPI ReallocatePool(UINTN OldSize, UINTN NewSize, VOID *OldBuffer);
VOID EFIAPI FreePool(VOID *Buffer);
