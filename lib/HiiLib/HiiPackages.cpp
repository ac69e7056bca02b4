// HiiAddPackages, HiiRemovePackages, HiiGetHiiHandles.
#include <Library/HiiLib.h>

#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiHiiServicesLib.h>

namespace {

UINT32 ReadUint32(CONST VOID *Pointer) {
  UINT32 Value;
  CopyMem(&Value, Pointer, sizeof Value);
  return Value;
}

} // namespace

EFI_HII_HANDLE EFIAPI HiiAddPackages(CONST EFI_GUID *PackageListGuid, EFI_HANDLE DeviceHandle,
                                     ...) {
  if (PackageListGuid == nullptr || gHiiDatabase == nullptr) {
    return nullptr;
  }
  // Size the list: the header, every blob's packages (its length less the UINT32), the END.
  VA_LIST Args;
  UINT64 Length = sizeof(EFI_HII_PACKAGE_LIST_HEADER) + sizeof(EFI_HII_PACKAGE_HEADER);
  VA_START(Args, DeviceHandle);
  for (CONST UINT8 *Blob = VA_ARG(Args, CONST UINT8 *); Blob != nullptr;
       Blob = VA_ARG(Args, CONST UINT8 *)) {
    UINT32 BlobLength = ReadUint32(Blob);
    if (BlobLength < sizeof(UINT32)) {
      VA_END(Args);
      return nullptr;
    }
    Length += BlobLength - sizeof(UINT32);
  }
  VA_END(Args);
  if (Length > MAX_UINT32) {
    return nullptr;
  }

  // Every byte is written below (header, packages, END), so the buffer is not zeroed first: the
  // string and form packages are the largest data a driver hands over at load.
  UINT8 *List = static_cast<UINT8 *>(AllocatePool(static_cast<UINTN>(Length)));
  if (List == nullptr) {
    return nullptr;
  }
  EFI_HII_PACKAGE_LIST_HEADER Header;
  CopyMem(&Header.PackageListGuid, PackageListGuid, sizeof(EFI_GUID));
  Header.PackageLength = static_cast<UINT32>(Length);
  CopyMem(List, &Header, sizeof Header);
  UINT8 *Next = List + sizeof Header;
  VA_START(Args, DeviceHandle);
  for (CONST UINT8 *Blob = VA_ARG(Args, CONST UINT8 *); Blob != nullptr;
       Blob = VA_ARG(Args, CONST UINT8 *)) {
    UINT32 BlobLength = ReadUint32(Blob);
    CopyMem(Next, Blob + sizeof(UINT32), BlobLength - sizeof(UINT32));
    Next += BlobLength - sizeof(UINT32);
  }
  VA_END(Args);
  EFI_HII_PACKAGE_HEADER End;
  End.Length = sizeof End;
  End.Type = EFI_HII_PACKAGE_END;
  CopyMem(Next, &End, sizeof End);

  EFI_HII_HANDLE Handle = nullptr;
  EFI_STATUS Status = gHiiDatabase->NewPackageList(
      gHiiDatabase, reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER *>(List), DeviceHandle, &Handle);
  FreePool(List);
  return Status == EFI_SUCCESS ? Handle : nullptr;
}

VOID EFIAPI HiiRemovePackages(EFI_HII_HANDLE HiiHandle) {
  if (HiiHandle != nullptr && gHiiDatabase != nullptr) {
    gHiiDatabase->RemovePackageList(gHiiDatabase, HiiHandle);
  }
}

EFI_HII_HANDLE *EFIAPI HiiGetHiiHandles(CONST EFI_GUID *PackageListGuid) {
  if (gHiiDatabase == nullptr) {
    return nullptr;
  }
  UINTN Size = 0;
  EFI_HII_HANDLE Probe = nullptr;
  EFI_STATUS Status = gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_TYPE_ALL,
                                                     nullptr, &Size, &Probe);
  if (Status != EFI_BUFFER_TOO_SMALL) {
    return nullptr;
  }
  // One more slot for the NULL terminator.
  EFI_HII_HANDLE *Handles =
      static_cast<EFI_HII_HANDLE *>(AllocateZeroPool(Size + sizeof(EFI_HII_HANDLE)));
  if (Handles == nullptr) {
    return nullptr;
  }
  Status = gHiiDatabase->ListPackageLists(gHiiDatabase, EFI_HII_PACKAGE_TYPE_ALL, nullptr, &Size,
                                          Handles);
  if (Status != EFI_SUCCESS) {
    FreePool(Handles);
    return nullptr;
  }
  if (PackageListGuid == nullptr) {
    return Handles;
  }
  // Keep the lists whose exported header carries the GUID.  One export buffer serves every list
  // and grows when a list needs more: lists with string packages are large, and a lookup walks
  // them all.
  UINTN Count = Size / sizeof(EFI_HII_HANDLE);
  UINTN Kept = 0;
  EFI_HII_PACKAGE_LIST_HEADER Small;
  EFI_HII_PACKAGE_LIST_HEADER *Exported = nullptr;
  UINTN Capacity = 0;
  for (UINTN Index = 0; Index < Count; ++Index) {
    UINTN ListSize = Capacity;
    Status = gHiiDatabase->ExportPackageLists(gHiiDatabase, Handles[Index], &ListSize,
                                              Exported != nullptr ? Exported : &Small);
    if (Status == EFI_BUFFER_TOO_SMALL && ListSize >= sizeof(EFI_HII_PACKAGE_LIST_HEADER)) {
      if (Exported != nullptr) {
        FreePool(Exported);
      }
      Exported = static_cast<EFI_HII_PACKAGE_LIST_HEADER *>(AllocatePool(ListSize));
      Capacity = Exported != nullptr ? ListSize : 0;
      Status = Exported != nullptr ? gHiiDatabase->ExportPackageLists(gHiiDatabase, Handles[Index],
                                                                      &ListSize, Exported)
                                   : EFI_OUT_OF_RESOURCES;
    }
    if (Status == EFI_SUCCESS && Exported != nullptr &&
        ListSize >= sizeof(EFI_HII_PACKAGE_LIST_HEADER) &&
        CompareGuid(&Exported->PackageListGuid, PackageListGuid)) {
      Handles[Kept++] = Handles[Index];
    }
  }
  if (Exported != nullptr) {
    FreePool(Exported);
  }
  if (Kept == 0) {
    FreePool(Handles);
    return nullptr;
  }
  Handles[Kept] = nullptr;
  return Handles;
}
