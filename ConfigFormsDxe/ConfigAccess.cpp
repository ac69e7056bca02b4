// ExtractConfig and RouteConfig: the browser's reads and writes of one buffer varstore, straight
// from and to the UEFI variable the varstore names; the two factory-data variables go through
// SMM, and "FactoryConfigFlags" is never written through setup.
#include "ConfigFormsDxe.h"

#include <Platform/PlatformGuids.h>
#include <SmmChannel/SmmChannel.h>
#include <SupportLib/SupportLib.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

UINT8 gPendingPasswordCommit;

namespace {

BOOLEAN ContainsOffsetElement(CONST CHAR16 *Text) {
  static constexpr CHAR16 kOffset[] = u"OFFSET";
  for (; *Text != 0; ++Text) {
    UINTN Index = 0;
    while (kOffset[Index] != 0 && Text[Index] == kOffset[Index]) {
      ++Index;
    }
    if (kOffset[Index] == 0) {
      return TRUE;
    }
  }
  return FALSE;
}

BOOLEAN IsFactoryVariable(CONST CHAR16 *Name, CONST EFI_GUID *Guid, CONST CHAR16 *Expected) {
  return StrCmp(Name, Expected) == 0 && CompareGuid(Guid, &gFactoryDataVariableGuid);
}

// Sends a factory-data text (a varstore buffer of BufferSize bytes, NUL-terminated by the caller)
// to SMM.
EFI_STATUS FactoryWrite(UINT8 Kind, VOID *Buffer, UINTN BufferSize) {
  SMM_FACTORY_WRITE Record = {};
  Record.Kind = Kind;
  Record.Text = static_cast<CHAR16 *>(Buffer);
  Record.Status = EFI_INVALID_PARAMETER;
  return SmmChannelSendFactoryWrite(&Record, BufferSize);
}

// Puts the variable's current bytes into the browser's copy of its varstore (Size 0: the whole
// variable), when the variable can be read.
VOID RefreshBrowserCopy(CONST CHAR16 *Name, UINTN Size) {
  VOID *Data = NULL;
  UINTN DataSize = 0;
  if (GetVariable2(Name, &gPlatformSetupVariableGuid, &Data, &DataSize) == EFI_SUCCESS &&
      Data != NULL && (Size == 0 || DataSize >= Size)) {
    (VOID) HiiSetBrowserData(&gPlatformSetupVariableGuid, Name, Size == 0 ? DataSize : Size,
                             static_cast<UINT8 *>(Data), NULL);
  }
  FreeAndClear(&Data);
}

} // namespace

EFI_STATUS EFIAPI ConfigFormsExtractConfig(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *This,
                                           CONST EFI_STRING Request, EFI_STRING *Progress,
                                           EFI_STRING *Results) {
  (VOID) This;
  if (Progress == NULL || Results == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  if (Request == NULL) {
    // No full configuration is produced.
    return EFI_NOT_FOUND;
  }
  *Progress = Request;

  EFI_GUID Guid;
  CHAR16 *Name = NULL;
  EFI_STATUS Status = ParseConfigHdr(Request, &Guid, &Name);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  VOID *Data = NULL;
  UINTN DataSize = 0;
  Status = GetVariable2(Name, &Guid, &Data, &DataSize);
  if (Status == EFI_SUCCESS) {
    if (gHiiConfigRouting == NULL) {
      Status = EFI_NOT_FOUND;
    } else {
      Status = gHiiConfigRouting->BlockToConfig(
          gHiiConfigRouting, Request, static_cast<UINT8 *>(Data), DataSize, Results, Progress);
      if (Status == EFI_SUCCESS && !ContainsOffsetElement(Request)) {
        *Progress = Request + StrLen(Request);
      }
    }
  }
  FreeAndClear(&Data);
  FreeAndClear(reinterpret_cast<VOID **>(&Name));
  return Status;
}

EFI_STATUS EFIAPI ConfigFormsRouteConfig(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *This,
                                         CONST EFI_STRING Configuration, EFI_STRING *Progress) {
  (VOID) This;
  if (Configuration == NULL || Progress == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  *Progress = Configuration;

  EFI_GUID Guid;
  CHAR16 *Name = NULL;
  EFI_STATUS Status = ParseConfigHdr(Configuration, &Guid, &Name);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  if (StrCmp(Name, u"FactoryConfigFlags") == 0) {
    // Factory flags are written by manufacturing only, never through setup.
    FreePool(Name);
    return EFI_SUCCESS;
  }

  // The current variable, with its attributes; a variable that does not exist is never created
  // here.  The data is padded with zeros to a whole CHAR16 and then one more zeroed CHAR16, so
  // that a factory-data text is NUL-terminated for SMM even when its varstore is full and of an
  // odd size.
  UINT8 *Buffer = NULL;
  UINT8 *AsRead = NULL;
  UINT32 Attributes = 0;
  UINTN Size = 0;
  UINTN BufferSize = 0;
  Status = gRT->GetVariable(Name, &Guid, NULL, &Size, NULL);
  if (Status == EFI_BUFFER_TOO_SMALL) {
    BufferSize = ALIGN_VALUE(Size, sizeof(CHAR16)) + sizeof(CHAR16);
    Buffer = static_cast<UINT8 *>(AllocateZeroPool(BufferSize));
    Status = Buffer == NULL ? EFI_OUT_OF_RESOURCES
                            : gRT->GetVariable(Name, &Guid, &Attributes, &Size, Buffer);
  } else if (Status == EFI_SUCCESS) {
    // A variable of no bytes has nothing a varstore could map.
    Status = EFI_NOT_FOUND;
  }

  if (Status == EFI_SUCCESS) {
    AsRead = static_cast<UINT8 *>(AllocateCopyPool(Size, Buffer));
    UINTN BlockSize = Size;
    Status = gHiiConfigRouting == NULL
                 ? EFI_NOT_FOUND
                 : gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, Configuration, Buffer,
                                                    &BlockSize, Progress);
  }

  if (Status == EFI_SUCCESS && (AsRead == NULL || CompareMem(Buffer, AsRead, Size) != 0)) {
    if (IsFactoryVariable(Name, &Guid, u"FactoryConfig")) {
      Status = FactoryWrite(SMM_FACTORY_WRITE_FACTORY_CONFIG, Buffer, BufferSize);
      // The SMM side may change the TPM and platform-protection settings with a new feature
      // byte: the browser shows what the variables now hold.
      RefreshBrowserCopy(u"TpmOptions", 4);
      RefreshBrowserCopy(u"QxCpr", 0);
    } else if (IsFactoryVariable(Name, &Guid, u"BuildId")) {
      Status = FactoryWrite(SMM_FACTORY_WRITE_BUILD_ID, Buffer, BufferSize);
    } else {
      Status = gRT->SetVariable(Name, &Guid, Attributes, Size, Buffer);
    }
  }

  if (Status == EFI_SUCCESS && gPendingPasswordCommit != 0) {
    UINT8 Pending = gPendingPasswordCommit;
    gPendingPasswordCommit = 0;
    PasswordCommit(Pending);
  }

  FreeAndClear(reinterpret_cast<VOID **>(&AsRead));
  FreeAndClear(reinterpret_cast<VOID **>(&Buffer));
  FreePool(Name);
  return Status;
}
