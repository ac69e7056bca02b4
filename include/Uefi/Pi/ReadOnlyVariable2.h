// Read-only access to the UEFI variables in PEI.
#pragma once

#include <Uefi/Pi/PeiServices.h>

// Lets early boot code read variables and list their names through a PPI found by this GUID, with
// no member for writing. Each function takes the PPI itself as its first argument, so callers pass
// on the pointer they located.
#define EFI_PEI_READ_ONLY_VARIABLE2_PPI_GUID                                                       \
  {                                                                                                \
    0x2ab86ef5, 0xecb5, 0x4134, {                                                                  \
      0xb5, 0x56, 0x38, 0x54, 0xca, 0x1f, 0xe1, 0xb4                                               \
    }                                                                                              \
  }
inline EFI_GUID gEfiPeiReadOnlyVariable2PpiGuid = EFI_PEI_READ_ONLY_VARIABLE2_PPI_GUID;

typedef struct _EFI_PEI_READ_ONLY_VARIABLE2_PPI EFI_PEI_READ_ONLY_VARIABLE2_PPI;

// As the runtime GetVariable: EFI_BUFFER_TOO_SMALL with *DataSize set to the size needed.
typedef EFI_STATUS(EFIAPI *EFI_PEI_GET_VARIABLE2)(CONST EFI_PEI_READ_ONLY_VARIABLE2_PPI *This,
                                                  CONST CHAR16 *VariableName,
                                                  CONST EFI_GUID *VariableGuid, UINT32 *Attributes,
                                                  UINTN *DataSize, VOID *Data);
// VariableNameSize is in bytes, not characters. A listing starts with an empty name, then passes
// each returned name and GUID back unchanged to get the next.
typedef EFI_STATUS(EFIAPI *EFI_PEI_GET_NEXT_VARIABLE_NAME2)(
    CONST EFI_PEI_READ_ONLY_VARIABLE2_PPI *This, UINTN *VariableNameSize, CHAR16 *VariableName,
    EFI_GUID *VariableGuid);

struct _EFI_PEI_READ_ONLY_VARIABLE2_PPI {
  EFI_PEI_GET_VARIABLE2 GetVariable;
  EFI_PEI_GET_NEXT_VARIABLE_NAME2 NextVariableName;
};
