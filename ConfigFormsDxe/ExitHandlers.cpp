// The Main-formset exit and defaults items, the diagnostics and firmware-update launchers, the
// option-ROM manager restart and the two CMOS mirrors.  The work is the platform's outside
// services'; these handlers call them in order and end setup with a cold reset where the item
// says so.  None looks at the browser action: every call for the question runs it.
#include "ConfigFormsDxe.h"
#include "ExtendedCmos.h"

#include <Platform/DiagnosticsApp.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/LocalMediaFlash.h>
#include <Platform/Protocol/SetupDefaults.h>
#include <Platform/Protocol/SetupSave.h>
#include <Uefi/Protocol/DevicePath.h>
#include <Uefi/Protocol/GraphicsOutput.h>
#include <Uefi/Protocol/LoadedImage.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/DevicePathLib.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

// CMOS bytes of the boot options.
constexpr UINT8 kCmosFastBootMirror = 0x6B;     // bit 0: fast boot
constexpr UINT8 kCmosOptionRomManagerA = 0x6C;  // cleared before the manager restart
constexpr UINT8 kCmosOptionRomManagerGo = 0x6D; // 0x0D: start the manager at the next start
constexpr UINT8 kCmosOptionRomManagerB = 0x6E;  // cleared before the manager restart
constexpr UINT8 kOptionRomManagerRequest = 0x0D;

constexpr UINTN kBootOptionsSize = 6;
constexpr UINTN kBootOptionsFastBoot = 2;

constexpr CHAR16 kCustomSuffix[] = u"_CUSTOM_BS";

// The four requests and the parameter block they share, re-initialised before every use.
SETUP_DEFAULTS_PARAMETER mDefaultsParameter;
// Requests and parameter block are static, so a pointer handed to a service stays valid after the
// handler returns.
SETUP_DEFAULTS_REQUEST mApplyCustomRequest;
SETUP_DEFAULTS_REQUEST mApplyFactoryRequest;
SETUP_DEFAULTS_REQUEST mRestoreSecurityRequest;
SETUP_DEFAULTS_REQUEST mSaveCustomRequest;

// Fills the caller's static request and returns the same pointer, so there is nothing to free.
// Because the requests share one parameter block, preparing a request also replaces the Data an
// earlier one pointed to; prepare each right before its call.
SETUP_DEFAULTS_REQUEST *PrepareRequest(SETUP_DEFAULTS_REQUEST *Request, VOID *Data) {
  ZeroMem(&mDefaultsParameter, sizeof(mDefaultsParameter));
  mDefaultsParameter.Kind = SETUP_DEFAULTS_PARAMETER_KIND;
  mDefaultsParameter.Data = Data;
  ZeroMem(Request, sizeof(*Request));
  Request->Count = SETUP_DEFAULTS_REQUEST_COUNT;
  Request->Parameter = &mDefaultsParameter;
  return Request;
}

// Compares the question with each listed id through a fold over ||: with 8220 and 8221 listed,
// 8221 gives TRUE and 8222 gives FALSE. A NULL context also gives FALSE, which the handlers turn
// into EFI_INVALID_PARAMETER before they touch anything.
template <typename... Ids>
BOOLEAN IsOwnQuestion(CONST SETUP_CALLBACK_CONTEXT *Context, Ids... OwnQuestions) {
  if (Context == NULL) {
    return FALSE;
  }
  UINT16 Question = Context->QuestionId;
  return ((Question == OwnQuestions) || ...);
}

// Being noreturn lets handlers that end in a reset do without a final return statement. That holds
// only while this function cannot fall off its end, hence the trap.
[[noreturn]] VOID ResetCold(VOID) {
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, NULL);
  // ResetSystem does not return; should a broken platform return, stop here.
  __builtin_trap();
}

// NULL means the service is not installed; callers then skip the call, and each decides for itself
// whether a reset still follows.
SETUP_DEFAULTS_PROTOCOL *LocateSetupDefaults(VOID) {
  VOID *Interface = NULL;
  if (gBS->LocateProtocol(&gSetupDefaultsProtocolGuid, NULL, &Interface) != EFI_SUCCESS) {
    return NULL;
  }
  return static_cast<SETUP_DEFAULTS_PROTOCOL *>(Interface);
}

SETUP_SAVE_PROTOCOL *LocateSetupSave(VOID) {
  VOID *Interface = NULL;
  if (gBS->LocateProtocol(&gSetupSaveProtocolGuid, NULL, &Interface) != EFI_SUCCESS) {
    return NULL;
  }
  return static_cast<SETUP_SAVE_PROTOCOL *>(Interface);
}

// ---- Diagnostics ---------------------------------------------------------------------------

// Sets the mode with the largest horizontal resolution (ties: the larger vertical one; the first
// such mode wins; mode 0 when no mode beats 0 x 0).
VOID SetLargestMode(EFI_GRAPHICS_OUTPUT_PROTOCOL *Gop) {
  if (Gop->Mode == NULL || Gop->Mode->MaxMode == 0) {
    return;
  }
  UINT32 Best = 0;
  UINT32 BestHorizontal = 0;
  UINT32 BestVertical = 0;
  for (UINT32 Mode = 0; Mode < Gop->Mode->MaxMode; ++Mode) {
    UINTN Size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION *Info = NULL;
    // A mode that cannot be queried is passed over, not treated as the end of the list, since
    // later mode numbers may still work.
    if (Gop->QueryMode(Gop, Mode, &Size, &Info) != EFI_SUCCESS || Info == NULL) {
      continue;
    }
    // Width decides before height: 1920 x 1080 beats 1600 x 1200. Both comparisons are strict, so
    // a second 1920 x 1200 mode does not replace the first.
    if (Info->HorizontalResolution > BestHorizontal ||
        (Info->HorizontalResolution == BestHorizontal && Info->VerticalResolution > BestVertical)) {
      Best = Mode;
      BestHorizontal = Info->HorizontalResolution;
      BestVertical = Info->VerticalResolution;
    }
    // QueryMode allocates Info from pool for its caller, so each pass has to release its own.
    FreePool(Info);
  }
  (VOID) Gop->SetMode(Gop, Best);
}

// Sets the first mode of exactly 1024 x 768, when there is one.
VOID SetXgaMode(EFI_GRAPHICS_OUTPUT_PROTOCOL *Gop) {
  if (Gop->Mode == NULL) {
    return;
  }
  // When no mode matches, or none can be queried, the loop ends without a SetMode call and the
  // current mode stays.
  for (UINT32 Mode = 0; Mode < Gop->Mode->MaxMode; ++Mode) {
    UINTN Size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION *Info = NULL;
    if (Gop->QueryMode(Gop, Mode, &Size, &Info) != EFI_SUCCESS || Info == NULL) {
      continue;
    }
    // The result is taken before Info is freed, as the resolution cannot be read afterwards.
    BOOLEAN Xga = Info->HorizontalResolution == 1024 && Info->VerticalResolution == 768;
    FreePool(Info);
    if (Xga) {
      (VOID) Gop->SetMode(Gop, Mode);
      return;
    }
  }
}

VOID ClearConsole(VOID) {
  if (gST->ConOut != NULL) {
    (VOID) gST->ConOut->ClearScreen(gST->ConOut);
  }
}

// Loads the diagnostics application from the firmware volume this driver came from and runs it
// to its end.  Failures end the step silently.
VOID LaunchDiagnostics(VOID) {
  EFI_LOADED_IMAGE_PROTOCOL *Loaded = NULL;
  if (gBS->HandleProtocol(gImageHandle, &gEfiLoadedImageProtocolGuid,
                          reinterpret_cast<VOID **>(&Loaded)) != EFI_SUCCESS ||
      Loaded == NULL) {
    return;
  }
  EFI_DEVICE_PATH_PROTOCOL *Device = NULL;
  // DeviceHandle is the handle this driver's image was loaded from, so its device path is the base
  // to which the file node is added. The path belongs to that handle and must not be freed here.
  if (gBS->HandleProtocol(Loaded->DeviceHandle, &gEfiDevicePathProtocolGuid,
                          reinterpret_cast<VOID **>(&Device)) != EFI_SUCCESS ||
      Device == NULL) {
    return;
  }
  MEDIA_FW_VOL_FILEPATH_DEVICE_PATH FileNode;
  EfiInitializeFwVolDevicepathNode(&FileNode, &gDiagnosticsAppFileGuid);
  // The append returns a new pool copy of the path with the node at its end. That is why the node
  // can live on the stack and why FilePath is freed below.
  EFI_DEVICE_PATH_PROTOCOL *FilePath = AppendDevicePathNode(Device, &FileNode.Header);
  if (FilePath == NULL) {
    return;
  }
  EFI_HANDLE App = NULL;
  // With no source buffer given, the firmware finds the file through FilePath. StartImage comes
  // back only when the application has exited or failed to start, so the caller's screen restore
  // runs after it.
  if (gBS->LoadImage(TRUE, gImageHandle, FilePath, NULL, 0, &App) == EFI_SUCCESS) {
    (VOID) gBS->StartImage(App, NULL, NULL);
  }
  FreePool(FilePath);
}

// ---- Custom defaults -----------------------------------------------------------------------

// One distinct buffer varstore of the HII database.
typedef struct {
  EFI_GUID Guid;
  CHAR16 *Name; // pool, NUL-terminated
  UINT16 Size;
} CUSTOM_VARSTORE;

typedef struct {
  CUSTOM_VARSTORE *Entries; // pool
  UINTN Count;
  UINTN Capacity;
} CUSTOM_VARSTORE_LIST;

VOID FreeVarstoreList(CUSTOM_VARSTORE_LIST *List) {
  for (UINTN Index = 0; Index < List->Count; ++Index) {
    FreePool(List->Entries[Index].Name);
  }
  if (List->Entries != NULL) {
    FreePool(List->Entries);
  }
  // Zeroing the list drops the freed pointers and leaves a valid empty list, which could be filled
  // or freed again.
  ZeroMem(List, sizeof(*List));
}

// GUID and name must both match: two varstores under one GUID with different names are different
// variables and each needs its own entry.
BOOLEAN ListHolds(CONST CUSTOM_VARSTORE_LIST *List, CONST EFI_GUID *Guid, CONST CHAR16 *Name) {
  for (UINTN Index = 0; Index < List->Count; ++Index) {
    if (CompareGuid(&List->Entries[Index].Guid, Guid) &&
        StrCmp(List->Entries[Index].Name, Name) == 0) {
      return TRUE;
    }
  }
  return FALSE;
}

// Adds one varstore opcode (Length bytes at Op) unless its (name, GUID) is listed already; the
// first size wins.  A malformed opcode or a failed allocation skips it.
VOID AddVarstore(CUSTOM_VARSTORE_LIST *List, CONST UINT8 *Op, UINTN Length) {
  constexpr UINTN NameOffset = OFFSET_OF(EFI_IFR_VARSTORE, Name);
  // Guarantees that the fixed fields before the name, which are copied below, lie inside the
  // opcode, with at least one byte left for the name.
  if (Length <= NameOffset) {
    return;
  }
  UINTN NameLength = 0;
  while (NameOffset + NameLength < Length && Op[NameOffset + NameLength] != 0) {
    ++NameLength;
  }
  // The name starts at byte 22. "Setup" with its NUL makes a 28-byte opcode: the scan stops at
  // length 5, and 22 + 5 is below 28. Without the NUL the opcode has 27 bytes, the scan runs to
  // the end and the entry is refused.
  if (NameLength == 0 || NameOffset + NameLength >= Length) {
    return; // no name, or no NUL inside the opcode
  }
  EFI_GUID Guid;
  UINT16 Size = 0;
  // Opcodes are packed back to back at any byte address, so the fields are copied out instead of
  // being read through a typed pointer.
  CopyMem(&Guid, Op + OFFSET_OF(EFI_IFR_VARSTORE, Guid), sizeof(Guid));
  CopyMem(&Size, Op + OFFSET_OF(EFI_IFR_VARSTORE, Size), sizeof(Size));
  if (Size == 0) {
    return;
  }
  auto *Name = static_cast<CHAR16 *>(AllocateZeroPool((NameLength + 1) * sizeof(CHAR16)));
  if (Name == NULL) {
    return;
  }
  for (UINTN Index = 0; Index < NameLength; ++Index) {
    // IFR holds the name in 8-bit characters, while the HII and variable calls take CHAR16, so
    // each byte is widened. The extra zeroed unit ends the text.
    Name[Index] = Op[NameOffset + Index];
  }
  // The lookup needs the widened name, so a duplicate is noticed only after the allocation and has
  // to give it back.
  if (ListHolds(List, &Guid, Name)) {
    FreePool(Name);
    return;
  }
  if (List->Count == List->Capacity) {
    // Capacity grows 16, 32, 64 and so on. The old array is released only once the new one exists,
    // so a failed allocation loses this varstore but keeps those already listed.
    UINTN Capacity = List->Capacity == 0 ? 16 : List->Capacity * 2;
    auto *Entries =
        static_cast<CUSTOM_VARSTORE *>(AllocateZeroPool(Capacity * sizeof(CUSTOM_VARSTORE)));
    if (Entries == NULL) {
      FreePool(Name);
      return;
    }
    if (List->Entries != NULL) {
      CopyMem(Entries, List->Entries, List->Count * sizeof(CUSTOM_VARSTORE));
      FreePool(List->Entries);
    }
    List->Entries = Entries;
    List->Capacity = Capacity;
  }
  CUSTOM_VARSTORE *Entry = &List->Entries[List->Count++];
  CopyGuid(&Entry->Guid, &Guid);
  // From here the list owns the name; FreeVarstoreList releases it.
  Entry->Name = Name;
  Entry->Size = Size;
}

// The varstores of the first forms package of an exported package list (Size bytes), walked
// from its FORM_SET opcode to the end of the package.
VOID AddPackageListVarstores(CUSTOM_VARSTORE_LIST *List, CONST UINT8 *Export, UINTN Size) {
  if (Size < sizeof(EFI_HII_PACKAGE_LIST_HEADER)) {
    return;
  }
  EFI_HII_PACKAGE_LIST_HEADER ListHeader;
  CopyMem(&ListHeader, Export, sizeof(ListHeader));
  // The smaller of the declared and the exported length bounds the walk, so a header claiming more
  // than the buffer holds cannot lead past its end.
  UINTN End = ListHeader.PackageLength < Size ? ListHeader.PackageLength : Size;
  UINTN At = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  while (At + sizeof(EFI_HII_PACKAGE_HEADER) <= End) {
    EFI_HII_PACKAGE_HEADER Package;
    CopyMem(&Package, Export + At, sizeof(Package));
    // A length below the header size must stop the walk: with length 0 the position would never
    // advance and the loop would not end.
    if (Package.Length < sizeof(Package) || Package.Type == EFI_HII_PACKAGE_END ||
        At + Package.Length > End) {
      return;
    }
    if (Package.Type != EFI_HII_PACKAGE_FORMS) {
      At += Package.Length;
      continue;
    }
    // The first forms package: its opcodes, from the FORM_SET opcode on.
    CONST UINT8 *Ops = Export + At + sizeof(Package);
    UINTN OpsSize = Package.Length - sizeof(Package);
    BOOLEAN InFormSet = FALSE;
    for (UINTN Op = 0; Op + sizeof(EFI_IFR_OP_HEADER) <= OpsSize;) {
      EFI_IFR_OP_HEADER Header;
      CopyMem(&Header, Ops + Op, sizeof(Header));
      // The same two checks for opcodes: a too-small length would stall the loop or misplace the
      // next opcode, and a too-large one would read beyond the package. Varstores added before
      // this point stay listed.
      if (Header.Length < sizeof(Header) || Op + Header.Length > OpsSize) {
        return;
      }
      if (Header.OpCode == EFI_IFR_FORM_SET_OP) {
        InFormSet = TRUE;
      } else if (InFormSet && Header.OpCode == EFI_IFR_VARSTORE_OP) {
        AddVarstore(List, Ops + Op, Header.Length);
      }
      Op += Header.Length;
    }
    return;
  }
}

// Every distinct buffer varstore of every package list in the HII database, in database order.
VOID BuildVarstoreList(CUSTOM_VARSTORE_LIST *List) {
  // A NULL argument asks for all registered handles. The result is a pool array ended by a NULL
  // entry, freed after the loop.
  EFI_HII_HANDLE *Handles = HiiGetHiiHandles(NULL);
  if (Handles == NULL) {
    return;
  }
  for (UINTN Index = 0; Handles[Index] != NULL; ++Index) {
    UINTN Size = 0;
    // The first call passes no buffer and is expected to fail with EFI_BUFFER_TOO_SMALL, which
    // delivers the size to allocate. Any other result skips this handle.
    EFI_STATUS Status = gHiiDatabase->ExportPackageLists(gHiiDatabase, Handles[Index], &Size, NULL);
    if (Status != EFI_BUFFER_TOO_SMALL || Size == 0) {
      continue;
    }
    auto *Export = static_cast<EFI_HII_PACKAGE_LIST_HEADER *>(AllocatePool(Size));
    if (Export == NULL) {
      continue; // this package list is skipped
    }
    if (gHiiDatabase->ExportPackageLists(gHiiDatabase, Handles[Index], &Size, Export) ==
        EFI_SUCCESS) {
      AddPackageListVarstores(List, reinterpret_cast<CONST UINT8 *>(Export), Size);
    }
    FreePool(Export);
  }
  FreePool(Handles);
}

// Writes the browser's copy of one varstore as "<name>_CUSTOM_BS" (boot-service access only).
VOID WriteCustomCopy(CONST CUSTOM_VARSTORE *Store) {
  auto *Data = static_cast<UINT8 *>(AllocateZeroPool(Store->Size));
  if (Data == NULL) {
    return;
  }
  // Varstores for which the browser supplies no data are skipped, so no zero-filled copy is
  // written for them.
  if (HiiGetBrowserData(&Store->Guid, Store->Name, Store->Size, Data)) {
    UINTN NameLength = StrLen(Store->Name);
    // The suffix array counts its NUL: "_CUSTOM_BS" is 11 units, so "Setup" needs 5 + 11 = 16.
    // Copying the whole suffix array also ends the name.
    UINTN Units = NameLength + sizeof(kCustomSuffix) / sizeof(CHAR16);
    auto *Name = static_cast<CHAR16 *>(AllocateZeroPool(Units * sizeof(CHAR16)));
    if (Name != NULL) {
      CopyMem(Name, Store->Name, NameLength * sizeof(CHAR16));
      CopyMem(Name + NameLength, kCustomSuffix, sizeof(kCustomSuffix));
      // SetVariable takes a non-const GUID pointer, and Store is const, so a local copy is passed.
      EFI_GUID Guid = Store->Guid;
      (VOID) gRT->SetVariable(Name, &Guid, EFI_VARIABLE_BOOTSERVICE_ACCESS, Store->Size, Data);
      FreePool(Name);
    }
  }
  FreePool(Data);
}

} // namespace

// ---- Handlers ------------------------------------------------------------------------------

EFI_STATUS EFIAPI DiagnosticsLaunchHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 4097)) {
    return EFI_INVALID_PARAMETER;
  }
  EFI_GRAPHICS_OUTPUT_PROTOCOL *Gop = NULL;
  // A console without graphics output is no error: both mode changes are skipped, but the
  // application still runs.
  if (gBS->HandleProtocol(gST->ConsoleOutHandle, &gEfiGraphicsOutputProtocolGuid,
                          reinterpret_cast<VOID **>(&Gop)) != EFI_SUCCESS) {
    Gop = NULL;
  }
  if (Gop != NULL) {
    SetLargestMode(Gop);
  }
  ClearConsole();
  LaunchDiagnostics();
  if (Gop != NULL) {
    SetXgaMode(Gop);
  }
  ClearConsole();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI LocalMediaUpdateHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 4098)) {
    return EFI_INVALID_PARAMETER;
  }
  VOID *Interface = NULL;
  // Unlike the defaults handlers, this one reports a missing service to the caller, and passes on
  // the update's own status.
  EFI_STATUS Status = gBS->LocateProtocol(&gLocalMediaFlashProtocolGuid, NULL, &Interface);
  if (Status != EFI_SUCCESS) {
    return Status;
  }
  return static_cast<LOCAL_MEDIA_FLASH_PROTOCOL *>(Interface)->UpdateFromLocalMedia();
}

EFI_STATUS EFIAPI SaveCustomDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 4099)) {
    return EFI_INVALID_PARAMETER;
  }
  CUSTOM_VARSTORE_LIST List = {};
  // Collecting first and writing afterwards means a varstore published by several package lists is
  // written once.
  BuildVarstoreList(&List);
  for (UINTN Index = 0; Index < List.Count; ++Index) {
    WriteCustomCopy(&List.Entries[Index]);
  }
  FreeVarstoreList(&List);
  if (SETUP_DEFAULTS_PROTOCOL *Defaults = LocateSetupDefaults()) {
    (VOID) Defaults->SaveCustomDefaults(PrepareRequest(&mSaveCustomRequest, NULL));
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ApplyCustomDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 4100)) {
    return EFI_INVALID_PARAMETER;
  }
  // A missing service or a failed call does not prevent the reset below; the result is dropped.
  if (SETUP_DEFAULTS_PROTOCOL *Defaults = LocateSetupDefaults()) {
    (VOID) Defaults->ApplyCustomDefaults(PrepareRequest(&mApplyCustomRequest, NULL));
  }
  ResetCold();
}

EFI_STATUS EFIAPI ApplyFactoryDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 4101)) {
    return EFI_INVALID_PARAMETER;
  }
  if (SETUP_DEFAULTS_PROTOCOL *Defaults = LocateSetupDefaults()) {
    (VOID) Defaults->ApplyFactoryDefaults(PrepareRequest(&mApplyFactoryRequest, NULL));
  }
  ResetCold();
}

EFI_STATUS EFIAPI RestoreSecurityDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 8220, 8221)) {
    return EFI_INVALID_PARAMETER;
  }
  CHAR16 *Password = NULL;
  UINTN ByteLength = 0;
  BOOLEAN Authenticated = AdministratorAuthentication(&Password, &ByteLength);
  // This starting value stands when authentication is refused or the service is missing, and keeps
  // the reset at the end from happening.
  EFI_STATUS Status = EFI_NOT_FOUND;
  if (Authenticated) {
    PasswordCommit(0);
    if (SETUP_DEFAULTS_PROTOCOL *Defaults = LocateSetupDefaults()) {
      // The typed password travels in the shared parameter block, so it must stay allocated until
      // this call returns.
      Status =
          Defaults->RestoreSecurityDefaults(PrepareRequest(&mRestoreSecurityRequest, Password));
    }
  }
  // The typed password is wiped on every path, a refused one too.
  if (Password != NULL) {
    ZeroMem(Password, ByteLength);
    FreePool(Password);
  }
  // The block is static and would otherwise keep a pointer to the freed password.
  mDefaultsParameter.Data = NULL;
  // A refused password or a failed restore leaves setup running, and the handler still returns
  // EFI_SUCCESS.
  if (Authenticated && Status == EFI_SUCCESS) {
    ResetCold();
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI DiscardAndResetHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 4102)) {
    return EFI_INVALID_PARAMETER;
  }
  PasswordCommit(0);
  ResetCold();
}

EFI_STATUS EFIAPI SaveAndExitHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 4103)) {
    return EFI_INVALID_PARAMETER;
  }
  SETUP_SAVE_PROTOCOL *Save = LocateSetupSave();
  // If the service is missing or reports FALSE, there is no reset and the user stays in setup.
  if (Save != NULL && Save->SaveAndExit()) {
    ResetCold();
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI OptionRomManagerRestartHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 61441)) {
    return EFI_INVALID_PARAMETER;
  }
  SETUP_SAVE_PROTOCOL *Save = LocateSetupSave();
  // The CMOS request is written only after a successful save, so a failed one does not leave the
  // manager requested for a later start.
  if (Save != NULL && Save->SaveForRestart()) {
    // These three bytes lie above 0x5D, so the writes leave the CMOS checksum untouched.
    ExtendedCmosWrite(kCmosOptionRomManagerGo, kOptionRomManagerRequest);
    ExtendedCmosWrite(kCmosOptionRomManagerA, 0);
    ExtendedCmosWrite(kCmosOptionRomManagerB, 0);
    ResetCold();
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI OptionRomPolicyMirrorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 12289)) {
    return EFI_INVALID_PARAMETER;
  }
  // Clears bit 0 whatever the question's value is, and keeps the other seven bits: 0x07 becomes
  // 0x06.
  ExtendedCmosWrite(kCmosFastBootMirror,
                    static_cast<UINT8>(ExtendedCmosRead(kCmosFastBootMirror) & ~0x01u));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FastBootMirrorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsOwnQuestion(Context, 12290)) {
    return EFI_INVALID_PARAMETER;
  }
  UINT8 BootOptions[kBootOptionsSize] = {};
  // Reads the browser's copy, so a choice not yet saved is already mirrored.
  if (!HiiGetBrowserData(&gPlatformSetupVariableGuid, u"QX_BootOptions", sizeof(BootOptions),
                         BootOptions)) {
    return EFI_NOT_FOUND;
  }
  UINT8 Mirror = ExtendedCmosRead(kCmosFastBootMirror);
  // Only the value 1 sets the bit, turning 0x06 into 0x07; 0 or any other value clears it.
  Mirror = BootOptions[kBootOptionsFastBoot] == 1 ? static_cast<UINT8>(Mirror | 0x01u)
                                                  : static_cast<UINT8>(Mirror & ~0x01u);
  ExtendedCmosWrite(kCmosFastBootMirror, Mirror);
  return EFI_SUCCESS;
}
