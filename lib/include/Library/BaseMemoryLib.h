// Memory and GUID helpers of the base memory library.
#pragma once

#include <Uefi/Base.h>

// Copies Length bytes; the buffers may overlap.  Returns DestinationBuffer.
VOID *EFIAPI CopyMem(VOID *DestinationBuffer, CONST VOID *SourceBuffer, UINTN Length);
VOID *EFIAPI SetMem(VOID *Buffer, UINTN Length, UINT8 Value);
VOID *EFIAPI ZeroMem(VOID *Buffer, UINTN Length);
// 0 when equal, else the difference of the first differing bytes (as unsigned values).
INTN EFIAPI CompareMem(CONST VOID *DestinationBuffer, CONST VOID *SourceBuffer, UINTN Length);

GUID *EFIAPI CopyGuid(GUID *DestinationGuid, CONST GUID *SourceGuid);
BOOLEAN EFIAPI CompareGuid(CONST GUID *Guid1, CONST GUID *Guid2);
BOOLEAN EFIAPI IsZeroGuid(CONST GUID *Guid);
