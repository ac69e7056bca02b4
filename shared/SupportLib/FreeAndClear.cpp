/*
 * Frees a pool buffer and nulls its pointer, so a repeated call frees nothing.
 */
#include <SupportLib/SupportLib.h>
#include "SharedDeps.h"

VOID FreeAndClear(VOID **Pointer) {
  if (Pointer == NULL) {
    return;
  }
  if (*Pointer != NULL) {
    FreePool(*Pointer);
  }
  *Pointer = NULL;
}
