// SystemIdStringsDxe: entry and the structure build.  What the driver consumes and produces is
// listed in SystemIdStringsDxe.h.
#include "SystemIdStringsDxe.h"

#include <Platform/Protocol/SystemIdStringsReady.h>
#include <SupportLib/SharedModule.h>
#include <Uefi/Protocol/Smbios.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

extern UINT8 SystemIdStringsDxeStrings[];

EFI_HANDLE gSystemIdImageHandle;
EFI_HII_HANDLE gSystemIdHiiHandle;
QX_MUD_RECORD *gQxMud;

namespace {

// The module's string package list.
EFI_GUID mPackageListGuid = {
    0x67FA951E, 0x4FA2, 0x9F4E, {0xA6, 0x58, 0x4D, 0xBD, 0x95, 0x4A, 0xC2, 0x2E}};

// Reads "QX_MUD" into a 390-byte buffer; any failure leaves gQxMud NULL.  The buffer starts
// zeroed, so a shorter variable leaves the rest of the record empty.
VOID ReadQxMud() {
  gQxMud = static_cast<QX_MUD_RECORD *>(AllocateZeroPool(sizeof(QX_MUD_RECORD)));
  if (gQxMud == NULL) {
    return;
  }
  UINTN Size = sizeof(QX_MUD_RECORD);
  if (EFI_ERROR(gRT->GetVariable(const_cast<CHAR16 *>(QX_MUD_VARIABLE_NAME),
                                 &gFactoryDataVariableGuid, NULL, &Size, gQxMud))) {
    FreeAndClear(reinterpret_cast<VOID **>(&gQxMud));
  }
}

// The structure of one row: its formatted area, each string with its NUL up to the first NULL
// of the list, and the NUL that ends the string set (two NULs when there is no string).  Added
// with a handle assigned by the table; the status is not acted on.
VOID AddRecord(EFI_SMBIOS_PROTOCOL *Smbios, CONST SMBIOS_RECORD_SOURCE *Source) {
  UINTN TemplateSize = Source->Template->Length;
  UINTN Size = TemplateSize;
  UINTN Count = 0;
  for (; Source->Strings[Count] != NULL; ++Count) {
    Size += AsciiStrLen(Source->Strings[Count]) + 1;
  }
  Size += Count == 0 ? 2 : 1;

  UINT8 *Record = static_cast<UINT8 *>(AllocateZeroPool(Size));
  if (Record == NULL) {
    return;
  }
  CopyMem(Record, Source->Template, TemplateSize);
  UINTN Offset = TemplateSize;
  for (UINTN Index = 0; Index < Count; ++Index) {
    UINTN Length = AsciiStrLen(Source->Strings[Index]);
    CopyMem(Record + Offset, Source->Strings[Index], Length + 1);
    Offset += Length + 1;
  }
  // The final NUL (or two) is already zero.
  EFI_SMBIOS_HANDLE Handle = SMBIOS_HANDLE_PI_RESERVED;
  (VOID) Smbios->Add(Smbios, gSystemIdImageHandle, &Handle,
                     reinterpret_cast<EFI_SMBIOS_TABLE_HEADER *>(Record));
  FreePool(Record);
}

EFI_STATUS EFIAPI SystemIdStringsDxeEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) SystemTable;
  gSystemIdImageHandle = ImageHandle;

  ReadQxMud();
  gSystemIdHiiHandle = HiiAddPackages(&mPackageListGuid, NULL, SystemIdStringsDxeStrings, NULL);

  for (UINTN Index = 0; Index < SMBIOS_RECORD_SOURCE_COUNT; ++Index) {
    kSmbiosRecordSources[Index].Prepare();
  }

  EFI_SMBIOS_PROTOCOL *Smbios = NULL;
  if (!EFI_ERROR(
          gBS->LocateProtocol(&gEfiSmbiosProtocolGuid, NULL, reinterpret_cast<VOID **>(&Smbios))) &&
      Smbios != NULL) {
    for (UINTN Index = 0; Index < SMBIOS_RECORD_SOURCE_COUNT; ++Index) {
      AddRecord(Smbios, &kSmbiosRecordSources[Index]);
    }
  }

  for (UINTN Index = 0; Index < SMBIOS_RECORD_SOURCE_COUNT; ++Index) {
    if (kSmbiosRecordSources[Index].Release != NULL) {
      kSmbiosRecordSources[Index].Release();
    }
  }
  FreeAndClear(reinterpret_cast<VOID **>(&gQxMud));

  EFI_HANDLE ReadyHandle = NULL;
  return gBS->InstallProtocolInterface(&ReadyHandle, &gSystemIdStringsReadyProtocolGuid,
                                       EFI_NATIVE_INTERFACE, NULL);
}

} // namespace

SHARED_MODULE_DESCRIPTOR(SystemIdStringsDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
