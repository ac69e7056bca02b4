// UEFI helpers over the service tables.
#include <Library/UefiLib.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>
#include <Uefi/Guid/GlobalVariable.h>

// Returns the variable in a pool buffer that the caller must release with FreePool. Once the
// arguments are accepted, every failure leaves *Value null and *Size, if requested, 0.
EFI_STATUS EFIAPI GetVariable2(CONST CHAR16 *Name, CONST EFI_GUID *Guid, VOID **Value,
                               UINTN *Size) {
  if (Name == nullptr || Guid == nullptr || Value == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Value = nullptr;
  if (Size != nullptr) {
    *Size = 0;
  }
  if (gRT == nullptr) {
    return EFI_NOT_READY;
  }

  CHAR16 *VariableName = const_cast<CHAR16 *>(Name);
  EFI_GUID *VendorGuid = const_cast<EFI_GUID *>(Guid);
  UINTN DataSize = 0;
  // The first call offers no room, so an existing variable answers EFI_BUFFER_TOO_SMALL and puts
  // the size it needs in DataSize.
  EFI_STATUS Status = gRT->GetVariable(VariableName, VendorGuid, nullptr, &DataSize, nullptr);
  if (Status != EFI_BUFFER_TOO_SMALL) {
    // A zero-length variable does not exist; anything else is the service's answer.
    return Status == EFI_SUCCESS ? EFI_NOT_FOUND : Status;
  }

  VOID *Buffer = AllocateZeroPool(DataSize);
  if (Buffer == nullptr) {
    return EFI_OUT_OF_RESOURCES;
  }
  // If the variable grew since the size was read, this call fails and the error goes to the
  // caller; there is no retry.
  Status = gRT->GetVariable(VariableName, VendorGuid, nullptr, &DataSize, Buffer);
  if (EFI_ERROR(Status)) {
    FreePool(Buffer);
    return Status;
  }
  *Value = Buffer;
  if (Size != nullptr) {
    *Size = DataSize;
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetEfiGlobalVariable2(CONST CHAR16 *Name, VOID **Value, UINTN *Size) {
  return GetVariable2(Name, &gEfiGlobalVariableGuid, Value, Size);
}

namespace {

// Length of the RFC 4646 entry at List (up to ';' or the end).
UINTN EntryLength(const CHAR8 *List) {
  UINTN Length = 0;
  while (List[Length] != 0 && List[Length] != ';') {
    Length++;
  }
  return Length;
}

CHAR8 *CopyLanguage(const CHAR8 *Start, UINTN Length) {
  // The extra zeroed byte terminates the copy, since the source entry may be followed by ';' or by
  // the next code.
  CHAR8 *Copy = static_cast<CHAR8 *>(AllocateZeroPool(Length + 1));
  if (Copy != nullptr) {
    CopyMem(Copy, Start, Length);
  }
  return Copy;
}

// The supported entry that equals the first Length characters of Language, or NULL.
const CHAR8 *FindSupported(const CHAR8 *Supported, bool Iso639, const CHAR8 *Language, UINTN Length,
                           UINTN *MatchLength) {
  while (*Supported != 0) {
    UINTN CompareLength;
    if (Iso639) {
      // ISO 639 lists are packed three-letter codes without separators, such as "engfra", so the
      // scan advances three characters at a time.
      CompareLength = AsciiStrnLenS(Supported, 3);
    } else {
      // Skips the separator behind the previous entry and also empty entries, which is why the end
      // of the list is tested again.
      while (*Supported == ';') {
        Supported++;
      }
      if (*Supported == 0) {
        break;
      }
      CompareLength = EntryLength(Supported);
    }
    // The lengths must be equal too, so "en" does not match the entry "en-US".
    if (CompareLength == Length && AsciiStrnCmp(Supported, Language, Length) == 0) {
      *MatchLength = CompareLength;
      return Supported;
    }
    Supported += CompareLength;
  }
  return nullptr;
}

} // namespace

// Tries the candidates in argument order and returns a pool copy of the first supported entry that
// matches, or null; the caller frees it. The argument list must end with a null pointer, and a
// null Language ends the search at once.
CHAR8 *EFIAPI GetBestLanguage(CONST CHAR8 *SupportedLanguages, UINTN Iso639Language,
                              CONST CHAR8 *Language, ...) {
  if (SupportedLanguages == nullptr) {
    return nullptr;
  }
  bool Iso639 = Iso639Language != 0;

  VA_LIST Args;
  VA_START(Args, Language);
  CHAR8 *Result = nullptr;
  for (const CHAR8 *Candidate = Language; Candidate != nullptr && Result == nullptr;
       Candidate = VA_ARG(Args, const CHAR8 *)) {
    // Only the first entry of an RFC 4646 candidate counts: "en-US;fr" is treated as "en-US".
    UINTN Length = Iso639 ? AsciiStrnLenS(Candidate, 3) : EntryLength(Candidate);
    while (Length != 0) {
      UINTN MatchLength = 0;
      const CHAR8 *Match =
          FindSupported(SupportedLanguages, Iso639, Candidate, Length, &MatchLength);
      if (Match != nullptr) {
        Result = CopyLanguage(Match, MatchLength);
        break;
      }
      // A three-letter code has no subtags to drop, so the next candidate is taken.
      if (Iso639) {
        break;
      }
      // Drop the last subtag: "zh-Hant-TW" -> "zh-Hant" -> "zh".
      do {
        Length--;
      } while (Length != 0 && Candidate[Length] != '-');
    }
  }
  VA_END(Args);
  return Result;
}

// Hands out the installed table's own address, not a copy.
EFI_STATUS EFIAPI EfiGetSystemConfigurationTable(CONST EFI_GUID *TableGuid, VOID **Table) {
  if (TableGuid == nullptr || Table == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Table = nullptr;
  if (gST == nullptr || gST->ConfigurationTable == nullptr) {
    return EFI_NOT_FOUND;
  }
  for (UINTN Index = 0; Index < gST->NumberOfTableEntries; Index++) {
    if (CompareGuid(TableGuid, &gST->ConfigurationTable[Index].VendorGuid)) {
      *Table = gST->ConfigurationTable[Index].VendorTable;
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_EVENT EFIAPI EfiCreateProtocolNotifyEvent(EFI_GUID *ProtocolGuid, EFI_TPL NotifyTpl,
                                              EFI_EVENT_NOTIFY NotifyFunction, VOID *NotifyContext,
                                              VOID **Registration) {
  if (gBS == nullptr || ProtocolGuid == nullptr || Registration == nullptr) {
    return nullptr;
  }
  EFI_EVENT Event = nullptr;
  if (EFI_ERROR(
          gBS->CreateEvent(EVT_NOTIFY_SIGNAL, NotifyTpl, NotifyFunction, NotifyContext, &Event))) {
    return nullptr;
  }
  // If registration fails, the event is closed here, since the caller gets only null and could not
  // close it.
  if (EFI_ERROR(gBS->RegisterProtocolNotify(ProtocolGuid, Event, Registration))) {
    gBS->CloseEvent(Event);
    return nullptr;
  }
  // Signals once by hand to cover instances installed before the registration. NotifyFunction must
  // therefore cope with a run in which the protocol is not present yet.
  gBS->SignalEvent(Event);
  return Event;
}
