// Dynamic PCD access.  By token number (LibPcdGet*/LibPcdSet*S): PCD_PROTOCOL in DXE
// (DxePcdLib), PCD_PPI in PEI (PeiPcdLib).  By token space and token (LibPcdGetEx*/
// LibPcdSetEx*S): EFI_PCD_PROTOCOL in DXE, the *Ex members of PCD_PPI in PEI.
//
// When the PCD service is absent a getter returns 0 (FALSE, NULL) and a setter returns
// EFI_NOT_FOUND.  Pointer setters take the buffer size in *SizeOfBuffer and, when the service
// refuses the size, return its maximum there.
#pragma once

#include <Uefi/Base.h>

UINT8 EFIAPI LibPcdGet8(UINTN TokenNumber);
UINT16 EFIAPI LibPcdGet16(UINTN TokenNumber);
UINT32 EFIAPI LibPcdGet32(UINTN TokenNumber);
UINT64 EFIAPI LibPcdGet64(UINTN TokenNumber);
VOID *EFIAPI LibPcdGetPtr(UINTN TokenNumber);
BOOLEAN EFIAPI LibPcdGetBool(UINTN TokenNumber);
UINTN EFIAPI LibPcdGetSize(UINTN TokenNumber);

RETURN_STATUS EFIAPI LibPcdSet8S(UINTN TokenNumber, UINT8 Value);
RETURN_STATUS EFIAPI LibPcdSet16S(UINTN TokenNumber, UINT16 Value);
RETURN_STATUS EFIAPI LibPcdSet32S(UINTN TokenNumber, UINT32 Value);
RETURN_STATUS EFIAPI LibPcdSet64S(UINTN TokenNumber, UINT64 Value);
RETURN_STATUS EFIAPI LibPcdSetPtrS(UINTN TokenNumber, UINTN *SizeOfBuffer, CONST VOID *Buffer);
RETURN_STATUS EFIAPI LibPcdSetBoolS(UINTN TokenNumber, BOOLEAN Value);

UINT8 EFIAPI LibPcdGetEx8(CONST GUID *Guid, UINTN TokenNumber);
UINT16 EFIAPI LibPcdGetEx16(CONST GUID *Guid, UINTN TokenNumber);
UINT32 EFIAPI LibPcdGetEx32(CONST GUID *Guid, UINTN TokenNumber);
UINT64 EFIAPI LibPcdGetEx64(CONST GUID *Guid, UINTN TokenNumber);
VOID *EFIAPI LibPcdGetExPtr(CONST GUID *Guid, UINTN TokenNumber);
BOOLEAN EFIAPI LibPcdGetExBool(CONST GUID *Guid, UINTN TokenNumber);
UINTN EFIAPI LibPcdGetExSize(CONST GUID *Guid, UINTN TokenNumber);

RETURN_STATUS EFIAPI LibPcdSetEx8S(CONST GUID *Guid, UINTN TokenNumber, UINT8 Value);
RETURN_STATUS EFIAPI LibPcdSetEx16S(CONST GUID *Guid, UINTN TokenNumber, UINT16 Value);
RETURN_STATUS EFIAPI LibPcdSetEx32S(CONST GUID *Guid, UINTN TokenNumber, UINT32 Value);
RETURN_STATUS EFIAPI LibPcdSetEx64S(CONST GUID *Guid, UINTN TokenNumber, UINT64 Value);
RETURN_STATUS EFIAPI LibPcdSetExPtrS(CONST GUID *Guid, UINTN TokenNumber, UINTN *SizeOfBuffer,
                                     VOID *Buffer);
RETURN_STATUS EFIAPI LibPcdSetExBoolS(CONST GUID *Guid, UINTN TokenNumber, BOOLEAN Value);
