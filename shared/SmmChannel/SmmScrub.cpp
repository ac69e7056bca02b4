#include <SmmChannel/SmmChannel.h>
#include "SmmRegion.h"
#include "../SupportLib/SharedDeps.h"

VOID SmmChannelScrub(VOID) {
  EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *Table = SmmRegion::Find();
  if (Table == NULL) {
    return;
  }
  for (UINTN Index = 1; Index < Table->NumberOfEntries; ++Index) {
    EFI_MEMORY_DESCRIPTOR *Descriptor = SmmRegion::Descriptor(Table, Index);
    if ((Descriptor->Attribute & MAX_UINT32) != SmmRegion::kUsedMark) {
      continue;
    }
    // Never beyond the descriptor's own pages: a descriptor whose memory attributes happen to
    // have bit 0 set (EFI_MEMORY_UC) would otherwise carry a meaningless byte count.
    UINT64 Bytes = Descriptor->Attribute >> 32;
    UINT64 Pages = Descriptor->NumberOfPages;
    if (Pages <= (MAX_UINT64 >> EFI_PAGE_SHIFT) && Bytes > (Pages << EFI_PAGE_SHIFT)) {
      Bytes = Pages << EFI_PAGE_SHIFT;
    }
    if (Bytes != 0) {
      ZeroMem((VOID *)(UINTN)Descriptor->PhysicalStart, (UINTN)Bytes);
    }
    Descriptor->Attribute = 0;
  }
}
