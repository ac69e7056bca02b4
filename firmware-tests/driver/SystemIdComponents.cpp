// The identification records' outside components in the test driver.
//
//   FIRMWARE_INFO_PROTOCOL          the sample notebook's ROM size and version block
//   BIOS_LANGUAGE_PROTOCOL          current language index FW_TEST_SYSID_LANGUAGE_INDEX
//   SYSTEM_INFO_STRING_PROTOCOL     records each call in the observer
//   PCD_PROTOCOL                    the firmware's own, reinstalled behind a wrapper that answers
//                                   the six SMBIOS tokens of this platform's build (274, 305,
//                                   306, 319, 320, 347) itself and passes every other call on:
//                                   the firmware's database numbers its own PCDs differently
//   FW_TEST_SYSID_OBSERVER          what the components saw
// and the factory variables "QX_MUD", "QX_TAGS", "FactoryConfig", "BuildId", "E83D2AA9".
#include "SystemIdComponents.h"
#include "SystemInfoStrings.h"

#include <Platform/FactoryData.h>
#include <Platform/Protocol/BiosLanguage.h>
#include <Platform/Protocol/FirmwareInfo.h>
#include <Platform/Protocol/SystemInfoString.h>
#include <Platform/SmbiosPcd.h>
#include <Uefi/Protocol/Pcd.h>

#include <FwTest/SystemIdSample.h>

#include "TestText.h"

namespace {

// Publishes static interface tables for the modules under test and keeps in gObserver what those
// modules pass in. The install routine at the end sets gSt first, because the variable writes, HII
// calls and log lines below go through it. It then writes the factory variables, installs the
// component protocols and puts the PCD wrapper in place last. The published interfaces are
// addresses of objects in this driver, so they hold only while the driver stays loaded.
EFI_SYSTEM_TABLE *gSt;

// The three 0xFFFFFFFF entries start out nonzero so that a zero stored later can be told from no
// write at all.
FW_TEST_SYSID_OBSERVER gObserver = {0,  0, {},         0,          {},         0,
                                    {}, 0, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0};

// Clears the text before adding the prefix, so one TestText can serve several log lines in a row.
// The returned reference lets the caller chain the rest of the message.
TestText &Line(TestText &Text, const CHAR8 *Component) {
  Text.Clear();
  return Text.Add("[test-driver] ").Add(Component).Add(": ");
}

// ---- firmware information ---------------------------------------------------------------------
FIRMWARE_VERSION_BLOCK gVersionBlock = {
    {},
    FW_TEST_SYSID_FAMILY_NAME,
    FW_TEST_SYSID_YEAR,
    FW_TEST_SYSID_MONTH,
    FW_TEST_SYSID_DAY,
    FW_TEST_SYSID_MAJOR,
    FW_TEST_SYSID_MINOR,
    FW_TEST_SYSID_BUILD,
    FW_TEST_SYSID_FAMILY_VERSION,
};

EFI_STATUS EFIAPI GetFirmwareInfo(FIRMWARE_INFO_RECORD *Info) {
  EFI_STATUS Status = EFI_INVALID_PARAMETER;
  if (Info != nullptr) {
    Info->RomSize = FW_TEST_SYSID_ROM_SIZE;
    // The caller receives a pointer to the static block, not a copy, so the block stays owned by
    // this driver.
    Info->VersionBlock = &gVersionBlock;
    Status = EFI_SUCCESS;
  }
  TestText T;
  Line(T, "firmware-info").Add("GetFirmwareInfo() -> ").Status(Status);
  T.PrintLine(gSt);
  return Status;
}

FIRMWARE_INFO_PROTOCOL gFirmwareInfo = {GetFirmwareInfo};

// ---- BIOS language ----------------------------------------------------------------------------
EFI_STATUS EFIAPI GetCurrentLanguageIndex(UINT8 *Index) {
  // The check must come before the log line, which reads back through Index.
  if (Index == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Index = FW_TEST_SYSID_LANGUAGE_INDEX;
  TestText T;
  Line(T, "bios-language").Add("GetCurrentLanguageIndex() -> ").Dec(*Index);
  T.PrintLine(gSt);
  return EFI_SUCCESS;
}

BIOS_LANGUAGE_PROTOCOL gBiosLanguage = {GetCurrentLanguageIndex};

// ---- system-information strings ---------------------------------------------------------------
// The setup forms driver's filler writes its slots here too: every slot is set in HII and
// recorded (SystemInfoStrings.cpp); the identification check counts slot 127, the one that
// SystemIdStringsDxe writes.
EFI_STATUS EFIAPI SetInfoString(UINTN Slot, CHAR16 *Text) {
  // Runs for all slots, before the filter below. For slot 127 this status is not handed on: the
  // caller gets EFI_SUCCESS whatever HII answered.
  EFI_STATUS Status = SetSystemInfoSlot(gSt->BootServices, Slot, Text);
  if (Slot != 127) {
    return Status;
  }
  ++gObserver.InfoStringCalls;
  gObserver.LastSlot = Slot;
  UINTN N = 0;
  // The N + 1 bound keeps one element free for the terminator, so a long text is cut. A null Text
  // leaves N at 0 and records an empty string.
  for (; Text != nullptr && Text[N] != 0 && N + 1 < ARRAY_SIZE(gObserver.LastText); ++N) {
    gObserver.LastText[N] = Text[N];
  }
  gObserver.LastText[N] = 0;
  TestText T;
  Line(T, "system-info-string").Add("SetInfoString(").Dec(Slot).Add(", \"");
  if (Text != nullptr) {
    T.Add(gObserver.LastText);
  }
  T.Add("\")");
  T.PrintLine(gSt);
  return EFI_SUCCESS;
}

SYSTEM_INFO_STRING_PROTOCOL gSystemInfoString = {SetInfoString};

// ---- PCD tokens -------------------------------------------------------------------------------
PCD_PROTOCOL gOriginalPcd;
// The interface that gets published. gOriginalPcd stays zero-filled when the firmware has no PCD
// protocol, which is why the wrappers test its members for null before calling them.
PCD_PROTOCOL gPcd;

// The wrappers ask this after handling the tokens they support, so it catches one of ours used
// with the wrong access width. Such a call must not be forwarded, since the same number means
// another PCD in the firmware's database.
BOOLEAN OurToken(UINTN Token) {
  return Token == PcdBaseboardProductId || Token == PcdBiosBuildNumberString ||
         Token == PcdBiosVendorString || Token == PcdBiosFamilyVersion ||
         Token == PcdBiosMajorVersion || Token == PcdBiosPackedVersion;
}

UINT16 EFIAPI PcdGet16(UINTN Token) {
  if (Token == PcdBaseboardProductId) {
    ++gObserver.ProductIdReads;
    return FW_TEST_SYSID_PRODUCT_ID;
  }
  // One of our tokens other than the product ID reads as 0 here; for example, Get16 of
  // PcdBiosMajorVersion returns 0 even after a Set16 stored a value.
  if (OurToken(Token) || gOriginalPcd.Get16 == nullptr) {
    return 0;
  }
  return gOriginalPcd.Get16(Token);
}

EFI_STATUS EFIAPI PcdSet16(UINTN Token, UINT16 Value) {
  if (Token == PcdBiosFamilyVersion) {
    gObserver.FamilyVersion = Value;
    return EFI_SUCCESS;
  }
  if (Token == PcdBiosMajorVersion) {
    gObserver.MajorVersion = Value;
    return EFI_SUCCESS;
  }
  // Counts refused writes only: one of our tokens with the wrong width, such as
  // PcdBiosPackedVersion, or a foreign token with no firmware function behind it. Forwarded writes
  // are not counted.
  if (OurToken(Token) || gOriginalPcd.Set16 == nullptr) {
    ++gObserver.OtherTokenWrites;
    return EFI_INVALID_PARAMETER;
  }
  return gOriginalPcd.Set16(Token, Value);
}

EFI_STATUS EFIAPI PcdSet32(UINTN Token, UINT32 Value) {
  if (Token == PcdBiosPackedVersion) {
    gObserver.PackedVersion = Value;
    return EFI_SUCCESS;
  }
  if (OurToken(Token) || gOriginalPcd.Set32 == nullptr) {
    ++gObserver.OtherTokenWrites;
    return EFI_INVALID_PARAMETER;
  }
  return gOriginalPcd.Set32(Token, Value);
}

// Size is both input and output. With Capacity 64 and *Size 70, *Size comes back as 64, nothing is
// copied and *Stored keeps its old value. A null From is accepted only with *Size 0, which records
// an empty value. Bytes past *Size keep what an earlier write left there.
EFI_STATUS CopyPointer(UINT8 *To, UINTN Capacity, UINTN *Stored, UINTN *Size, const VOID *From) {
  if (Size == nullptr || (From == nullptr && *Size != 0)) {
    return EFI_INVALID_PARAMETER;
  }
  if (*Size > Capacity) {
    *Size = Capacity;
    return EFI_INVALID_PARAMETER;
  }
  for (UINTN I = 0; I < *Size; ++I) {
    To[I] = static_cast<const UINT8 *>(From)[I];
  }
  *Stored = *Size;
  return EFI_SUCCESS;
}

// A size or pointer refused by CopyPointer does not raise OtherTokenWrites; that counter moves
// only for the tokens that reach the check below.
EFI_STATUS EFIAPI PcdSetPtr(UINTN Token, UINTN *Size, VOID *Buffer) {
  if (Token == PcdBiosVendorString) {
    return CopyPointer(gObserver.VendorString, sizeof gObserver.VendorString,
                       &gObserver.VendorStringSize, Size, Buffer);
  }
  if (Token == PcdBiosBuildNumberString) {
    return CopyPointer(gObserver.BuildNumberString, PCD_BIOS_BUILD_NUMBER_STRING_SIZE,
                       &gObserver.BuildNumberStringSize, Size, Buffer);
  }
  if (OurToken(Token) || gOriginalPcd.SetPtr == nullptr) {
    ++gObserver.OtherTokenWrites;
    return EFI_INVALID_PARAMETER;
  }
  return gOriginalPcd.SetPtr(Token, Size, Buffer);
}

// The firmware's PCD_PROTOCOL behind the wrapper (installed anew when the firmware has none).
EFI_STATUS WrapPcdProtocol(EFI_BOOT_SERVICES *Bs) {
  EFI_HANDLE Handles[4] = {};
  UINTN Size = sizeof Handles;
  EFI_STATUS Status = Bs->LocateHandle(ByProtocol, &gPcdProtocolGuid, nullptr, &Size, Handles);
  VOID *Original = nullptr;
  if (Status == EFI_SUCCESS) {
    Status = Bs->HandleProtocol(Handles[0], &gPcdProtocolGuid, &Original);
  }
  if (Status == EFI_SUCCESS && Original != nullptr) {
    // The copy has to be taken before the wrapper replaces the interface. The functions take no
    // This pointer, so they work when called through the copy.
    gOriginalPcd = *static_cast<PCD_PROTOCOL *>(Original);
  }
  // Starting from the firmware's table leaves the members not replaced below pointing straight at
  // the firmware's own functions.
  gPcd = gOriginalPcd;
  gPcd.Get16 = PcdGet16;
  gPcd.Set16 = PcdSet16;
  gPcd.Set32 = PcdSet32;
  gPcd.SetPtr = PcdSetPtr;
  if (Status == EFI_SUCCESS && Original != nullptr) {
    // Swaps the interface on the same handle, so later lookups there find the wrapper. A module
    // that fetched the old pointer earlier keeps calling the firmware directly.
    return Bs->ReinstallProtocolInterface(Handles[0], &gPcdProtocolGuid, Original, &gPcd);
  }
  // A null handle asks the firmware to create a new one for the protocol.
  EFI_HANDLE Handle = nullptr;
  return Bs->InstallProtocolInterface(&Handle, &gPcdProtocolGuid, EFI_NATIVE_INTERFACE, &gPcd);
}

// ---- factory data -----------------------------------------------------------------------------
void PutText(UINT8 *Record, UINTN Offset, const CHAR16 *Text) {
  // Offset counts bytes, and writing bytewise in little-endian order works at any alignment: L"A"
  // at offset 10 puts 0x41 at 10 and 0 at 11. The terminator is not written, so the record must
  // already be zero there, and the text must fit its field because no length is passed.
  for (UINTN I = 0; Text[I] != 0; ++I) {
    Record[Offset + 2 * I] = static_cast<UINT8>(Text[I] & 0xFF);
    Record[Offset + 2 * I + 1] = static_cast<UINT8>(Text[I] >> 8);
  }
}

EFI_STATUS PutVariable(const CHAR16 *Name, const EFI_GUID &Guid, UINT8 *Data, UINTN Size) {
  // SetVariable takes a non-const GUID pointer, so it gets a local copy.
  EFI_GUID Copy = Guid;
  return gSt->RuntimeServices->SetVariable(
      const_cast<CHAR16 *>(Name), &Copy,
      EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS,
      Size, Data);
}

// These records have static storage and so start zero-filled, which supplies PutText's terminators
// and the padding of unset fields.
UINT8 Mud[QX_MUD_RECORD_SIZE];
UINT8 Tags[QX_TAGS_RECORD_SIZE];
UINT8 Config[FACTORY_CONFIG_SIZE];
UINT8 Build[BUILD_ID_SIZE];
UINT8 Override[UUID_OVERRIDE_SIZE];

EFI_STATUS WriteFactoryData() {
  PutText(Mud, offsetof(QX_MUD_RECORD, SerialNumber), FW_TEST_SYSID_SERIAL);
  PutText(Mud, offsetof(QX_MUD_RECORD, SkuNumber), FW_TEST_SYSID_SKU);
  PutText(Mud, offsetof(QX_MUD_RECORD, ProductFamily), FW_TEST_SYSID_FAMILY);
  PutText(Mud, offsetof(QX_MUD_RECORD, SystemBoardCtNumber), FW_TEST_SYSID_CT);
  PutText(Mud, offsetof(QX_MUD_RECORD, ProductName), FW_TEST_SYSID_PRODUCT);
  for (UINTN I = 0; I < 16; ++I) {
    // The UUID goes in byte for byte as the sample holds it, with no swapping.
    Mud[offsetof(QX_MUD_RECORD, SystemUuid) + I] = kFwTestSysIdUuid[I];
    Override[I] = 0xFF;
  }
  PutText(Tags, offsetof(QX_TAGS_RECORD, AssetTrackingNumber), FW_TEST_SYSID_ASSET_TAG);
  PutText(Config, 0, FW_TEST_SYSID_FACTORY_CONFIG);
  PutText(Build, 0, FW_TEST_SYSID_BUILD_ID);
  struct {
    const CHAR16 *Name;
    const EFI_GUID *Guid;
    UINT8 *Data;
    UINTN Size;
  } const Variables[] = {
      {QX_MUD_VARIABLE_NAME, &gFactoryDataVariableGuid, Mud, sizeof Mud},
      {QX_TAGS_VARIABLE_NAME, &gPlatformSetupVariableGuid, Tags, sizeof Tags},
      {FACTORY_CONFIG_VARIABLE_NAME, &gFactoryDataVariableGuid, Config, sizeof Config},
      {BUILD_ID_VARIABLE_NAME, &gFactoryDataVariableGuid, Build, sizeof Build},
      {UUID_OVERRIDE_VARIABLE_NAME, &gFactoryDataVariableGuid, Override, sizeof Override},
  };
  // Stops at the first failure; variables written before it remain.
  for (const auto &V : Variables) {
    EFI_STATUS Status = PutVariable(V.Name, *V.Guid, V.Data, V.Size);
    if (EFI_ERROR(Status)) {
      return Status;
    }
  }
  return EFI_SUCCESS;
}

} // namespace

EFI_STATUS InstallSystemIdComponents(EFI_SYSTEM_TABLE *SystemTable) {
  gSt = SystemTable;
  EFI_BOOT_SERVICES *Bs = SystemTable->BootServices;
  struct {
    EFI_GUID *Guid;
    VOID *Interface;
  } const Components[] = {
      {&gFirmwareInfoProtocolGuid, &gFirmwareInfo},
      {&gBiosLanguageProtocolGuid, &gBiosLanguage},
      {&gSystemInfoStringProtocolGuid, &gSystemInfoString},
      {&gFwTestSysIdObserverGuid, &gObserver},
      {&gFwTestInfoSlotsGuid, &gInfoSlots},
  };
  // Done before any protocol is installed, so code notified by an installation already finds the
  // variables.
  EFI_STATUS Status = WriteFactoryData();
  TestText T;
  Line(T, "install").Add("factory data -> ").Status(Status);
  T.PrintLine(gSt);
  // Null entries give each component its own new handle and also mark, for the cleanup, what was
  // never installed.
  EFI_HANDLE Handles[ARRAY_SIZE(Components)] = {};
  UINTN Installed = 0;
  // Installed also advances past a failed entry. If the third install fails, it ends at 3 and the
  // cleanup starts at index 2.
  for (; !EFI_ERROR(Status) && Installed < ARRAY_SIZE(Components); ++Installed) {
    Status = Bs->InstallProtocolInterface(&Handles[Installed], Components[Installed].Guid,
                                          EFI_NATIVE_INTERFACE, Components[Installed].Interface);
    Line(T, "install").Guid(*Components[Installed].Guid).Add(" -> ").Status(Status);
    T.PrintLine(gSt);
  }
  if (!EFI_ERROR(Status)) {
    // Comes last, so a failure here leaves only the component protocols to take back.
    Status = WrapPcdProtocol(Bs);
    Line(T, "install").Add("PCD wrapper -> ").Status(Status);
    T.PrintLine(gSt);
  }
  if (EFI_ERROR(Status)) {
    // The driver is unloaded when its entry fails: take back what points into it.
    while (Installed-- > 0) {
      // Skips the entry whose installation failed, as its handle is still null.
      if (Handles[Installed] != nullptr) {
        Bs->UninstallProtocolInterface(Handles[Installed], Components[Installed].Guid,
                                       Components[Installed].Interface);
      }
    }
  }
  return Status;
}
