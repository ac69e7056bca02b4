// The system-information string provider's HII side in the test driver: the slot is resolved
// through gConfigFormsStringSlotProtocolGuid and its string set in each language the package list
// carries, with the firmware's own EFI_HII_STRING_PROTOCOL.
#include "SystemInfoStrings.h"

#include <Platform/Protocol/ConfigForms.h>
#include <Uefi/Hii/Hii.h>

FW_TEST_INFO_SLOTS gInfoSlots;

namespace {

VOID Record(UINTN Slot, CONST CHAR16 *Text, EFI_STATUS Status) {
  if (Slot >= FW_TEST_INFO_SLOT_COUNT) {
    return;
  }
  ++gInfoSlots.Calls[Slot];
  gInfoSlots.Status[Slot] = Status;
  UINTN N = 0;
  for (; Text != nullptr && Text[N] != 0 && N + 1 < FW_TEST_INFO_TEXT_CHARS; ++N) {
    gInfoSlots.Text[Slot][N] = Text[N];
  }
  gInfoSlots.Text[Slot][N] = 0;
  gInfoSlots.Cut[Slot] = Text != nullptr && Text[N] != 0;
}

} // namespace

EFI_STATUS SetSystemInfoSlot(EFI_BOOT_SERVICES *Bs, UINTN Slot, CONST CHAR16 *Text) {
  CONFIG_FORMS_STRING_SLOT_PROTOCOL *Slots = nullptr;
  EFI_HII_STRING_PROTOCOL *Strings = nullptr;
  EFI_HII_HANDLE Handle = nullptr;
  EFI_STRING_ID Id = 0;
  EFI_STATUS Status = EFI_INVALID_PARAMETER;
  if (Text != nullptr) {
    Status = Bs->LocateProtocol(&gConfigFormsStringSlotProtocolGuid, nullptr,
                                reinterpret_cast<VOID **>(&Slots));
  }
  if (!EFI_ERROR(Status)) {
    Status = Bs->LocateProtocol(&gEfiHiiStringProtocolGuid, nullptr,
                                reinterpret_cast<VOID **>(&Strings));
  }
  if (!EFI_ERROR(Status)) {
    Status = Slots->GetStringSlot(static_cast<UINT32>(Slot), &Handle, &Id);
  }
  CHAR8 Languages[256];
  UINTN Size = sizeof(Languages);
  if (!EFI_ERROR(Status)) {
    Status = Strings->GetLanguages(Strings, Handle, Languages, &Size);
  }
  if (!EFI_ERROR(Status)) {
    // Each language of the ';'-separated list in turn; success when one took the string.
    EFI_STATUS Any = EFI_NOT_FOUND;
    for (UINTN At = 0; At < Size && Languages[At] != 0;) {
      CHAR8 Language[16];
      UINTN N = 0;
      for (; Languages[At] != 0 && Languages[At] != ';' && N + 1 < sizeof(Language); ++At) {
        Language[N++] = Languages[At];
      }
      Language[N] = 0;
      if (Languages[At] == ';') {
        ++At;
      }
      if (!EFI_ERROR(Strings->SetString(Strings, Handle, Id, Language, const_cast<EFI_STRING>(Text),
                                        nullptr))) {
        Any = EFI_SUCCESS;
      }
    }
    Status = Any;
  }
  Record(Slot, Text, Status);
  return Status;
}
