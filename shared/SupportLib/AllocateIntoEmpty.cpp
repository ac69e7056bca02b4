/*
 * Allocates zeroed pool memory only into a pointer that is still null, so a buffer already held is
 * not lost.
 */
#include <SupportLib/SupportLib.h>
#include "SharedDeps.h"

EFI_STATUS AllocateIntoEmpty(VOID **Pointer, UINTN Size) {
  if (Pointer == NULL || *Pointer != NULL || Size == 0) {
    return EFI_INVALID_PARAMETER;
  }
  *Pointer = AllocateZeroPool(Size);
  return *Pointer == NULL ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS;
}
