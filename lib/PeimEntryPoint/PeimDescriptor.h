// What a PEIM tells the entry-point glue: its library constructors, in the order they must run,
// and its own entry function.  Each PEIM defines exactly one gModuleDescriptor of this type (the
// PEI counterpart of the DXE MODULE_DESCRIPTOR).
#pragma once

#include <Uefi/Pi/PeiServices.h>

typedef EFI_STATUS(EFIAPI *PEIM_CONSTRUCTOR)(EFI_PEI_FILE_HANDLE FileHandle,
                                             CONST EFI_PEI_SERVICES **PeiServices);
typedef EFI_STATUS(EFIAPI *PEIM_ENTRY_POINT)(EFI_PEI_FILE_HANDLE FileHandle,
                                             CONST EFI_PEI_SERVICES **PeiServices);

typedef struct {
  const PEIM_CONSTRUCTOR *Constructors; // run in this order before EntryPoint
  UINTN ConstructorCount;
  PEIM_ENTRY_POINT EntryPoint;
} PEIM_DESCRIPTOR;

extern "C" const PEIM_DESCRIPTOR gModuleDescriptor;
