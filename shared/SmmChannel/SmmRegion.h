// Private to the channel: the communication region table and its descriptors.
#pragma once

#include <Uefi/Protocol/SmmCommunication.h>

namespace SmmRegion {

// The descriptors start 16 bytes after the table and are 40 bytes apart, whatever
// DescriptorSize says.
inline constexpr UINTN kDescriptorOffset = sizeof(EDKII_PI_SMM_COMMUNICATION_REGION_TABLE);
inline constexpr UINTN kDescriptorStride = sizeof(EFI_MEMORY_DESCRIPTOR);
inline constexpr UINT64 kUsedMark = 1;

// The region table of the system table's configuration table, or NULL.
EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *Find();

inline EFI_MEMORY_DESCRIPTOR *Descriptor(EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *Table,
                                         UINTN Index) {
  return (EFI_MEMORY_DESCRIPTOR *)((UINT8 *)Table + kDescriptorOffset + Index * kDescriptorStride);
}

} // namespace SmmRegion
