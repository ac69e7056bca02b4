// The list of the variables the settings protection covers, published once at load under
// gSettingsGuardVariableListProtocolGuid, before SMM is locked.
#include "SettingsGuardSetupDxe.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/SettingsGuardVariableList.h>
#include <SupportLib/SupportLib.h>
#include <Uefi/Protocol/DxeSmmReadyToLock.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>

namespace {

// Builds a pool copy of the table below and installs it as a protocol interface. Either the whole
// list is installed or FreeList takes back everything allocated so far; once installed, the memory
// must stay allocated because the protocol database points at it.
struct PROTECTED_VARIABLE {
  CONST EFI_GUID *VendorGuid;
  CONST CHAR16 *Name;
};

CONST PROTECTED_VARIABLE kProtectedVariables[] = {
    {&gPlatformSetupVariableGuid, BIOS_DATA_LOCK_NAME},
};

// Frees a list that was not installed (entries filled so far, the entry array, the record).
VOID FreeList(SETTINGS_GUARD_VARIABLE_LIST *List) {
  if (List == NULL) {
    return;
  }
  if (List->Entries != NULL) {
    // Count is the full table size even when filling stopped early, so this loop also meets
    // entries whose pointers are still NULL.
    for (UINTN Index = 0; Index < List->Count; ++Index) {
      FreeAndClear(reinterpret_cast<VOID **>(&List->Entries[Index].VendorGuid));
      FreeAndClear(reinterpret_cast<VOID **>(&List->Entries[Index].Name));
    }
    FreeAndClear(reinterpret_cast<VOID **>(&List->Entries));
  }
  FreePool(List);
}

} // namespace

EFI_STATUS PublishVariableList(VOID) {
  // With the feature off there is nothing to publish, which counts as success.
  if (gFeatureQueryProtocol == NULL || !gFeatureQueryProtocol->IsFeatureEnabled(2, 0, 0)) {
    return EFI_SUCCESS;
  }
  VOID *Lock = NULL;
  // Only the protocol's presence matters: once it is found, the list comes too late and is
  // refused.
  if (!EFI_ERROR(gBS->LocateProtocol(&gEfiDxeSmmReadyToLockProtocolGuid, NULL, &Lock))) {
    return EFI_ACCESS_DENIED;
  }

  // A pool failure while the list is built installs nothing and frees what was taken.
  SETTINGS_GUARD_VARIABLE_LIST *List =
      static_cast<SETTINGS_GUARD_VARIABLE_LIST *>(AllocateZeroPool(sizeof *List));
  if (List == NULL) {
    return EFI_OUT_OF_RESOURCES;
  }
  CONST UINTN Count = ARRAY_SIZE(kProtectedVariables);
  // Count is set before any entry is filled, because FreeList relies on it; the zeroed array makes
  // unfilled entries recognizable.
  List->Count = Count;
  List->Entries = static_cast<SETTINGS_GUARD_VARIABLE_ENTRY *>(
      AllocateZeroPool(Count * sizeof(SETTINGS_GUARD_VARIABLE_ENTRY)));
  if (List->Entries == NULL) {
    FreeList(List);
    return EFI_OUT_OF_RESOURCES;
  }
  for (UINTN Index = 0; Index < Count; ++Index) {
    SETTINGS_GUARD_VARIABLE_ENTRY *Entry = &List->Entries[Index];
    Entry->VendorGuid = static_cast<EFI_GUID *>(
        AllocateCopyPool(sizeof(EFI_GUID), kProtectedVariables[Index].VendorGuid));
    // StrSize counts bytes including the final NUL: "BiosDataLock" has 12 characters, so 26 bytes
    // are copied.
    Entry->Name = static_cast<CHAR16 *>(AllocateCopyPool(StrSize(kProtectedVariables[Index].Name),
                                                         kProtectedVariables[Index].Name));
    // Both copies are tested together, since FreeList releases whichever one succeeded.
    if (Entry->VendorGuid == NULL || Entry->Name == NULL) {
      FreeList(List);
      return EFI_OUT_OF_RESOURCES;
    }
  }

  // A NULL handle asks for a new one to be created.
  EFI_HANDLE Handle = NULL;
  EFI_STATUS Status = gBS->InstallMultipleProtocolInterfaces(
      &Handle, &gSettingsGuardVariableListProtocolGuid, List, NULL);
  if (EFI_ERROR(Status)) {
    FreeList(List);
  }
  return Status;
}
