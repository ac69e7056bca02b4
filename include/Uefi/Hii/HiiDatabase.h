// EFI_HII_DATABASE_PROTOCOL: the store of package lists by handle.
#pragma once

#include <Uefi/Base.h>
#include <Uefi/Hii/HiiPackage.h>

inline EFI_GUID gEfiHiiDatabaseProtocolGuid = {
    0xEF9FC172, 0xA1B2, 0x4693, {0xB3, 0x27, 0x6D, 0x32, 0xFC, 0x41, 0x60, 0x42}};

// Installed on an image handle by the loader when the image carries HII resources; the
// interface is the package list itself.
inline EFI_GUID gEfiHiiPackageListProtocolGuid = {
    0x6A1EE763, 0xD47A, 0x43B4, {0xAA, 0xBE, 0xEF, 0x1D, 0xE2, 0xAB, 0x56, 0xFC}};

// A pointer type already: the interface pointer obtained for this GUID is itself the address of
// the package list header, with no structure of members in between.
typedef EFI_HII_PACKAGE_LIST_HEADER *EFI_HII_PACKAGE_LIST_PROTOCOL;

typedef struct _EFI_HII_DATABASE_PROTOCOL EFI_HII_DATABASE_PROTOCOL;

// The values are separate bits, so they can be tested with a mask.
typedef UINTN EFI_HII_DATABASE_NOTIFY_TYPE;
#define EFI_HII_DATABASE_NOTIFY_NEW_PACK    0x00000001
#define EFI_HII_DATABASE_NOTIFY_REMOVE_PACK 0x00000002
#define EFI_HII_DATABASE_NOTIFY_EXPORT_PACK 0x00000004
#define EFI_HII_DATABASE_NOTIFY_ADD_PACK    0x00000008

// The type of the function a driver registers through RegisterPackageNotify. It is called with the
// package concerned, the handle of the list that holds it and the event that took place.
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_NOTIFY)(UINT8 PackageType, CONST EFI_GUID *PackageGuid,
                                                    CONST EFI_HII_PACKAGE_HEADER *Package,
                                                    EFI_HII_HANDLE Handle,
                                                    EFI_HII_DATABASE_NOTIFY_TYPE NotifyType);

// *Handle names the new list in later calls such as update, export and removal, so the caller has
// to keep it. DriverHandle ties the list to a driver and can be looked up again through
// GetPackageListHandle.
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_NEW_PACK)(
    CONST EFI_HII_DATABASE_PROTOCOL *This, CONST EFI_HII_PACKAGE_LIST_HEADER *PackageList,
    EFI_HANDLE DriverHandle OPTIONAL, EFI_HII_HANDLE *Handle);
// After success the handle is no longer valid for the other members.
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_REMOVE_PACK)(CONST EFI_HII_DATABASE_PROTOCOL *This,
                                                         EFI_HII_HANDLE Handle);
// Works by package type: packages in the stored list whose type also occurs in the new list are
// replaced, and types that occur only in the stored list stay. The handle remains the same.
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_UPDATE_PACK)(
    CONST EFI_HII_DATABASE_PROTOCOL *This, EFI_HII_HANDLE Handle,
    CONST EFI_HII_PACKAGE_LIST_HEADER *PackageList);
// HandleBufferLength is in bytes, in and out (EFI_BUFFER_TOO_SMALL with the size needed).
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_LIST_PACKS)(CONST EFI_HII_DATABASE_PROTOCOL *This,
                                                        UINT8 PackageType,
                                                        CONST EFI_GUID *PackageGuid,
                                                        UINTN *HandleBufferLength,
                                                        EFI_HII_HANDLE *Handle);
// BufferSize is in bytes, in and out. A first call with too small a buffer returns
// EFI_BUFFER_TOO_SMALL and the size needed; the caller then allocates and calls again.
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_EXPORT_PACKS)(CONST EFI_HII_DATABASE_PROTOCOL *This,
                                                          EFI_HII_HANDLE Handle, UINTN *BufferSize,
                                                          EFI_HII_PACKAGE_LIST_HEADER *Buffer);
// Keep *NotifyHandle: UnregisterPackageNotify needs it to stop the notifications, and a driver
// that unloads without doing so leaves a pointer to code that is gone.
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_REGISTER_NOTIFY)(
    CONST EFI_HII_DATABASE_PROTOCOL *This, UINT8 PackageType, CONST EFI_GUID *PackageGuid,
    CONST EFI_HII_DATABASE_NOTIFY PackageNotifyFn, EFI_HII_DATABASE_NOTIFY_TYPE NotifyType,
    EFI_HANDLE *NotifyHandle);
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_UNREGISTER_NOTIFY)(
    CONST EFI_HII_DATABASE_PROTOCOL *This, EFI_HANDLE NotificationHandle);
// The length is a UINT16 in bytes, unlike the UINTN sizes of the list and export calls. Passing
// the address of a UINTN through a cast would update only its low two bytes.
typedef EFI_STATUS(EFIAPI *EFI_HII_FIND_KEYBOARD_LAYOUTS)(CONST EFI_HII_DATABASE_PROTOCOL *This,
                                                          UINT16 *KeyGuidBufferLength,
                                                          EFI_GUID *KeyGuidBuffer);
// A NULL KeyGuid asks for the current layout.
typedef EFI_STATUS(EFIAPI *EFI_HII_GET_KEYBOARD_LAYOUT)(CONST EFI_HII_DATABASE_PROTOCOL *This,
                                                        CONST EFI_GUID *KeyGuid,
                                                        UINT16 *KeyboardLayoutLength,
                                                        EFI_HII_KEYBOARD_LAYOUT *KeyboardLayout);
typedef EFI_STATUS(EFIAPI *EFI_HII_SET_KEYBOARD_LAYOUT)(CONST EFI_HII_DATABASE_PROTOCOL *This,
                                                        CONST EFI_GUID *KeyGuid);
typedef EFI_STATUS(EFIAPI *EFI_HII_DATABASE_GET_PACK_HANDLE)(CONST EFI_HII_DATABASE_PROTOCOL *This,
                                                             EFI_HII_HANDLE PackageListHandle,
                                                             EFI_HANDLE *DriverHandle);

struct _EFI_HII_DATABASE_PROTOCOL {
  EFI_HII_DATABASE_NEW_PACK NewPackageList;
  EFI_HII_DATABASE_REMOVE_PACK RemovePackageList;
  EFI_HII_DATABASE_UPDATE_PACK UpdatePackageList;
  // Divide the returned byte length by sizeof(EFI_HII_HANDLE) to get the number of handles: 24
  // bytes on x64 are 3.
  EFI_HII_DATABASE_LIST_PACKS ListPackageLists;
  EFI_HII_DATABASE_EXPORT_PACKS ExportPackageLists;
  EFI_HII_DATABASE_REGISTER_NOTIFY RegisterPackageNotify;
  EFI_HII_DATABASE_UNREGISTER_NOTIFY UnregisterPackageNotify;
  EFI_HII_FIND_KEYBOARD_LAYOUTS FindKeyboardLayouts;
  EFI_HII_GET_KEYBOARD_LAYOUT GetKeyboardLayout;
  EFI_HII_SET_KEYBOARD_LAYOUT SetKeyboardLayout;
  EFI_HII_DATABASE_GET_PACK_HANDLE GetPackageListHandle;
};
// Catches an added or dropped member but not two that changed places, since each is one pointer
// wide; the order has to be checked by eye.
static_assert(sizeof(EFI_HII_DATABASE_PROTOCOL) == 11 * sizeof(VOID *), "11 members");
