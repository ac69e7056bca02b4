// A communication region table over test memory: a 16-byte header and N descriptors, each with
// its own page-aligned buffer.  Published as the configuration table of a fake::Uefi.
#pragma once

#include "FakeUefi.h"

#include <Uefi/Protocol/SmmCommunication.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace fake {

class SmmRegion {
public:
  // Pages[i] is the size of descriptor i in pages; every descriptor starts free (Type 7).
  // ExtraBytes are allocated after each buffer, beyond its pages, to catch writes past them.
  SmmRegion(Uefi &U, std::vector<UINT64> Pages, UINTN ExtraBytes = 0)
      : Table(16 + 40 * Pages.size()) {
    auto *Header = reinterpret_cast<EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *>(Table.data());
    Header->Version = 1;
    Header->NumberOfEntries = static_cast<UINT32>(Pages.size());
    Header->DescriptorSize = 48; // deliberately not 40: the channel must not read it
    for (UINTN Index = 0; Index < Pages.size(); ++Index) {
      UINTN Bytes = Pages[Index] * 4096 + ExtraBytes;
      void *Memory = std::aligned_alloc(4096, (Bytes + 4095) / 4096 * 4096);
      std::memset(Memory, 0xCC, Bytes);
      Buffers.push_back(static_cast<UINT8 *>(Memory));
      EFI_MEMORY_DESCRIPTOR *D = Descriptor(Index);
      D->Type = EfiConventionalMemory;
      D->PhysicalStart = reinterpret_cast<UINTN>(Memory);
      D->VirtualStart = 0;
      D->NumberOfPages = Pages[Index];
      D->Attribute = 0;
    }
    U.AddConfigurationTable(gEdkiiPiSmmCommunicationRegionTableGuid, Table.data());
  }
  ~SmmRegion() {
    for (UINT8 *B : Buffers) {
      std::free(B);
    }
  }
  SmmRegion(const SmmRegion &) = delete;
  SmmRegion &operator=(const SmmRegion &) = delete;

  EFI_MEMORY_DESCRIPTOR *Descriptor(UINTN Index) {
    return reinterpret_cast<EFI_MEMORY_DESCRIPTOR *>(Table.data() + 16 + 40 * Index);
  }
  UINT8 *Buffer(UINTN Index) { return Buffers[Index]; }

private:
  std::vector<UINT8> Table;
  std::vector<UINT8 *> Buffers;
};

} // namespace fake
