/*
 * Looks up the SMM communication region table by GUID among the system table's configuration
 * entries, afresh on each call.
 */
#include "SmmRegion.h"
#include "../SupportLib/SharedDeps.h"

namespace SmmRegion {

EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *Find() {
  if (gST == NULL || gST->ConfigurationTable == NULL) {
    return NULL;
  }
  for (UINTN Index = 0; Index < gST->NumberOfTableEntries; ++Index) {
    EFI_CONFIGURATION_TABLE *Entry = &gST->ConfigurationTable[Index];
    if (CompareGuid(&Entry->VendorGuid, &gEdkiiPiSmmCommunicationRegionTableGuid)) {
      // The first match wins; a null VendorTable reads as "no table" to the callers.
      return (EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *)Entry->VendorTable;
    }
  }
  return NULL;
}

} // namespace SmmRegion
