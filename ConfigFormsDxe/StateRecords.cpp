// The variables written at load: "PlatformSupport" from the platform capability record and the
// SMM jumper query, the three volatile state records, and the display records; and the End-of-DXE
// step that refreshes two bytes of "PlatformSupport".
#include "ConfigFormsDxe.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/PlatformCapability.h>
#include <SupportLib/SupportLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

constexpr UINT32 kVolatileAttributes =
    EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;

// "PlatformSupport" bytes taken from the capability record at entry: {image byte, record byte}.
// Bytes 2..6, 10 and 13 stay 0; byte 27 is the SMM jumper answer; byte 32 is filled at End of
// DXE; R[28] is not used.
struct CAPABILITY_MAP_ROW {
  UINT8 ImageByte;
  UINT8 RecordByte;
};
constexpr CAPABILITY_MAP_ROW kCapabilityMap[] = {
    {0, 6},   {1, 7},   {7, 8},   {8, 0},   {9, 1},   {11, 2},  {12, 3},  {14, 4},
    {15, 5},  {16, 9},  {17, 10}, {18, 11}, {19, 12}, {20, 13}, {21, 14}, {22, 15},
    {23, 16}, {24, 17}, {25, 18}, {26, 19}, {28, 20}, {29, 21}, {30, 22}, {31, 23},
    {33, 25}, {34, 26}, {35, 27}, {36, 29}, {37, 30}, {38, 31},
};
constexpr UINT8 kJumperItemByte = 27;
constexpr UINT8 kUsbBootByte = 32; // R[24], at End of DXE
constexpr UINT8 kUsbBootRecordByte = 24;
constexpr UINT8 kCdRomBootByte = 37; // R[30], at entry and at End of DXE
constexpr UINT8 kCdRomBootRecordByte = 30;

constexpr UINT8 kSmmFlagJumperItem = 0; // SMM_FLAG_QUERY request: is the jumper item offered

PLATFORM_CAPABILITY_PROTOCOL *gPlatformCapability;

// The capability record, through the protocol located once and cached.
EFI_STATUS GetCapabilityRecord(PLATFORM_CAPABILITY_RECORD *Record) {
  if (gPlatformCapability == NULL) {
    VOID *Interface = NULL;
    EFI_STATUS Status = gBS->LocateProtocol(&gPlatformCapabilityProtocolGuid, NULL, &Interface);
    if (EFI_ERROR(Status)) {
      return Status;
    }
    if (Interface == NULL) {
      return EFI_NOT_FOUND;
    }
    gPlatformCapability = static_cast<PLATFORM_CAPABILITY_PROTOCOL *>(Interface);
  }
  if (gPlatformCapability->GetCapabilityRecord == NULL) {
    return EFI_NOT_FOUND;
  }
  return gPlatformCapability->GetCapabilityRecord(Record);
}

VOID SetVolatile(CONST CHAR16 *Name, UINTN Size, VOID *Data) {
  (VOID) gRT->SetVariable(const_cast<CHAR16 *>(Name), &gPlatformSetupVariableGuid,
                          kVolatileAttributes, Size, Data);
}

} // namespace

VOID WritePlatformSupport(VOID) {
  UINT8 Image[PLATFORM_SUPPORT_SIZE] = {};
  PLATFORM_CAPABILITY_RECORD Record = {};
  if (GetCapabilityRecord(&Record) == EFI_SUCCESS) {
    for (const CAPABILITY_MAP_ROW &Row : kCapabilityMap) {
      Image[Row.ImageByte] = Record.Bytes[Row.RecordByte];
    }
    SmmFlagQuery(kSmmFlagJumperItem, &Image[kJumperItemByte]);
  }
  SetVolatile(u"PlatformSupport", sizeof(Image), Image);
}

VOID WriteStateRecords(VOID) {
  UINT8 SetupMiscMemFlags[6] = {};
  SetVolatile(u"SetupMiscMemFlags", sizeof(SetupMiscMemFlags), SetupMiscMemFlags);

  // Byte 3 ("Configure Storage Controller for RAID") follows the storage mode in "HddOptions".
  UINT8 SetupMemFlags[5] = {};
  VOID *HddOptions = NULL;
  UINTN HddOptionsSize = 0;
  if (GetVariable2(u"HddOptions", &gPlatformSetupVariableGuid, &HddOptions, &HddOptionsSize) ==
          EFI_SUCCESS &&
      HddOptions != NULL && HddOptionsSize >= 1 && static_cast<UINT8 *>(HddOptions)[0] == 2) {
    SetupMemFlags[3] = 1;
  }
  FreeAndClear(&HddOptions);
  SetVolatile(u"SetupMemFlags", sizeof(SetupMemFlags), SetupMemFlags);

  UINT8 SecurityMemFlags[10] = {};
  SecurityMemFlags[7] = QueryAdminCredentialState() ? 1 : 0;
  SecurityMemFlags[9] = 1;
  SetVolatile(u"SecurityMemFlags", sizeof(SecurityMemFlags), SecurityMemFlags);
}

VOID WriteDisplayRecords(VOID) {
  struct DISPLAY_RECORD {
    CONST CHAR16 *Name;
    UINTN Size;
  };
  static constexpr DISPLAY_RECORD kDisplayRecords[] = {
      {u"MudAndSysIdsDisplay", 2},
      {u"RestoreApplyDisplay", 4},
      {u"PwDisplay", 2},
      {u"SecurePlatformManagementDisplay", 3},
  };
  for (const DISPLAY_RECORD &Record : kDisplayRecords) {
    UINT8 Buffer[4] = {};
    UINTN Size = Record.Size;
    if (gRT->GetVariable(const_cast<CHAR16 *>(Record.Name), &gPlatformSetupVariableGuid, NULL,
                         &Size, Buffer) == EFI_SUCCESS) {
      continue;
    }
    ZeroMem(Buffer, sizeof(Buffer));
    SetVolatile(Record.Name, Record.Size, Buffer);
  }
}

VOID EFIAPI ConfigFormsEndOfDxe(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  VOID *Image = NULL;
  UINTN Size = 0;
  PLATFORM_CAPABILITY_RECORD Record = {};
  if (GetVariable2(u"PlatformSupport", &gPlatformSetupVariableGuid, &Image, &Size) == EFI_SUCCESS &&
      Image != NULL && Size == PLATFORM_SUPPORT_SIZE &&
      GetCapabilityRecord(&Record) == EFI_SUCCESS) {
    UINT8 *Bytes = static_cast<UINT8 *>(Image);
    Bytes[kUsbBootByte] = Record.Bytes[kUsbBootRecordByte];
    Bytes[kCdRomBootByte] = Record.Bytes[kCdRomBootRecordByte];
    SetVolatile(u"PlatformSupport", PLATFORM_SUPPORT_SIZE, Image);
  }
  FreeAndClear(&Image);
  (VOID) gBS->CloseEvent(Event);
}
