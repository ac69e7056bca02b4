/*
 * Lends out buffers from the SMM communication region, first fit. The descriptor itself records
 * the loan: its Type stops being EfiConventionalMemory, and its Attribute keeps the requested size
 * and the used mark that SmmChannelScrub reads later.
 */
#include <SmmChannel/SmmChannel.h>
#include <SupportLib/SharedModuleConfig.h>
#include "SmmRegion.h"
#include "../SupportLib/SharedDeps.h"

EFI_STATUS SmmChannelAllocate(VOID **Buffer, UINTN Size) {
  if (Size == 0) {
    return EFI_INVALID_PARAMETER;
  }
  EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *Table = SmmRegion::Find();
  if (Table == NULL) {
    return EFI_OUT_OF_RESOURCES;
  }
  // A descriptor is lent whole and never split: 5000 bytes need one of at least 2 pages, and its
  // remaining bytes serve no other request.
  for (UINTN Index = 1; Index < Table->NumberOfEntries; ++Index) {
    EFI_MEMORY_DESCRIPTOR *Descriptor = SmmRegion::Descriptor(Table, Index);
    // NumberOfPages x 4096 >= Size, compared in pages so that no product can overflow.
    if (Descriptor->Type != EfiConventionalMemory ||
        Descriptor->NumberOfPages < EFI_SIZE_TO_PAGES((UINT64)Size)) {
      continue;
    }
    Descriptor->Type = 0;
    Descriptor->Attribute = ((UINT64)Size << 32) | SmmRegion::kUsedMark;
    *Buffer = (VOID *)(UINTN)Descriptor->PhysicalStart;
    ZeroMem(*Buffer, Size);
    return EFI_SUCCESS;
  }
  return EFI_OUT_OF_RESOURCES;
}

EFI_STATUS SmmChannelAllocateCopy(VOID **Buffer, UINTN Size, VOID *Source) {
  if (gSharedModuleConfig.SmmAllocateCopyChecksBuffer && Buffer == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  EFI_STATUS Status = SmmChannelAllocate(Buffer, Size);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  CopyMem(*Buffer, Source, Size);
  return EFI_SUCCESS;
}
