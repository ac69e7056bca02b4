// Dynamic PCD access in PEI: PCD_PPI has the member list of PCD_PROTOCOL (by token number, and
// by token space with the *Ex members).
#pragma once

#include <Uefi/Protocol/Pcd.h>

#define PCD_PPI_GUID                                                                               \
  {                                                                                                \
    0x06e81c58, 0x4ad7, 0x44bc, {                                                                  \
      0x83, 0x90, 0xf1, 0x02, 0x65, 0xf7, 0x24, 0x80                                               \
    }                                                                                              \
  }
inline EFI_GUID gPcdPpiGuid = PCD_PPI_GUID;

typedef PCD_PROTOCOL_CALLBACK PCD_PPI_CALLBACK;
typedef PCD_PROTOCOL PCD_PPI;

static_assert(offsetof(PCD_PPI, Get32) == 3 * sizeof(VOID *), "Get32 is member 3");
static_assert(offsetof(PCD_PPI, Set32) == 17 * sizeof(VOID *), "Set32 is member 17");
static_assert(offsetof(PCD_PPI, SetPtr) == 19 * sizeof(VOID *), "SetPtr is member 19");
#if defined(__i386__)
static_assert(sizeof(PCD_PPI) == 124, "PCD_PPI is 31 pointers on IA32");
#endif
