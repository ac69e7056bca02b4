// What a DXE module tells the entry-point glue: its library constructors, in the order they must
// run, and its own entry function.  Each module defines exactly one gModuleDescriptor.
#pragma once

#include <Uefi/SystemTable.h>

typedef EFI_STATUS(EFIAPI *MODULE_CONSTRUCTOR)(EFI_HANDLE ImageHandle,
                                               EFI_SYSTEM_TABLE *SystemTable);
typedef EFI_STATUS(EFIAPI *MODULE_ENTRY_POINT)(EFI_HANDLE ImageHandle,
                                               EFI_SYSTEM_TABLE *SystemTable);

typedef struct {
  const MODULE_CONSTRUCTOR *Constructors; // run in this order before EntryPoint
  UINTN ConstructorCount;
  MODULE_ENTRY_POINT EntryPoint;
} MODULE_DESCRIPTOR;

extern "C" const MODULE_DESCRIPTOR gModuleDescriptor;
