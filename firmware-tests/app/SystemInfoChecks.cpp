// The system-information strings of the setup forms driver in OVMF: after the test driver
// installed front-end ready, every slot the filler wrote through the provider reads back, in
// English and in another language, through the firmware's own HII string protocol; the texts the
// filler makes without SMBIOS data are exact; the variables it writes exist with their attributes.
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/ConfigForms.h>
#include <Uefi/Hii/Hii.h>

#include <FwTest/SystemInfoSlots.h>

#include "Checks.h"

namespace {

FW_TEST_INFO_SLOTS *LocateSlots(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_INFO_SLOTS *Slots = nullptr;
  Run.Status("LocateProtocol(info slots)",
             Env.BootServices->LocateProtocol(&gFwTestInfoSlotsGuid, nullptr,
                                              reinterpret_cast<VOID **>(&Slots)),
             EFI_SUCCESS);
  return Slots;
}

// The string of Slot in Language, through the firmware's HII string protocol.
BOOLEAN SlotString(TEST_ENV &Env, CheckRun &Run, UINTN Slot, const CHAR8 *Language,
                   CHAR16 (&Out)[256]) {
  CONFIG_FORMS_STRING_SLOT_PROTOCOL *Slots = nullptr;
  EFI_HII_STRING_PROTOCOL *Strings = nullptr;
  EFI_HII_HANDLE Handle = nullptr;
  EFI_STRING_ID Id = 0;
  UINTN Size = sizeof(Out);
  return Run.Status("LocateProtocol(string slots)",
                    Env.BootServices->LocateProtocol(&gConfigFormsStringSlotProtocolGuid, nullptr,
                                                     reinterpret_cast<VOID **>(&Slots)),
                    EFI_SUCCESS) &&
         Run.Status("LocateProtocol(HII strings)",
                    Env.BootServices->LocateProtocol(&gEfiHiiStringProtocolGuid, nullptr,
                                                     reinterpret_cast<VOID **>(&Strings)),
                    EFI_SUCCESS) &&
         Run.Status("GetStringSlot", Slots->GetStringSlot(static_cast<UINT32>(Slot), &Handle, &Id),
                    EFI_SUCCESS) &&
         Run.Status("GetString",
                    Strings->GetString(Strings, Language, Handle, Id, Out, &Size, nullptr),
                    EFI_SUCCESS);
}

void FilledSlotsReadBack(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_INFO_SLOTS *Slots = LocateSlots(Env, Run);
  if (Slots == nullptr) {
    return;
  }
  UINTN Filled = 0;
  for (UINTN Slot = 0; Slot < FW_TEST_INFO_SLOT_COUNT && !Run.Failed(); ++Slot) {
    if (Slot == 127 || Slots->Calls[Slot] == 0) {
      continue; // 127 is the identification driver's, and no form shows it
    }
    ++Filled;
    if (!Run.Status("SetInfoString as the provider answered", Slots->Status[Slot], EFI_SUCCESS)) {
      Run.Fail().Add(" (slot ").Dec(Slot).Add(")");
      break;
    }
    if (Slots->Cut[Slot]) {
      continue; // longer than the record keeps: its text is not compared
    }
    static const CHAR8 *const kCompared[] = {"en-US", "ru-RU"};
    for (const CHAR8 *Language : kCompared) {
      CHAR16 Text[256];
      if (!SlotString(Env, Run, Slot, Language, Text)) {
        break;
      }
      if (!SameBytes(Text, Slots->Text[Slot], (Char16Length(Slots->Text[Slot]) + 1) * 2)) {
        Run.Fail()
            .Add("slot ")
            .Dec(Slot)
            .Add(" reads \"")
            .Add(Text)
            .Add("\", written \"")
            .Add(Slots->Text[Slot])
            .Add("\"");
        break;
      }
    }
  }
  // QEMU's own table carries processor, memory and BIOS records: the filler writes a good many.
  Run.True(Filled >= 8, "fewer than 8 slots were filled");
}

void TextsWithoutSmbiosData(TEST_ENV &Env, CheckRun &Run) {
  CHAR16 BornOn[256];
  CHAR16 Installed[256];
  if (!SlotString(Env, Run, 38, "en-US", BornOn) || !SlotString(Env, Run, 39, "fr-FR", Installed)) {
    return;
  }
  // No "BornOnDate" in a fresh variable store.
  if (!SameBytes(BornOn, u"00/00/0000", sizeof(u"00/00/0000"))) {
    Run.Fail().Add("born-on date reads \"").Add(BornOn).Add("\"");
    return;
  }
  // "BiosInstallDate" was created from the clock: "MM/DD/YYYY".
  EFI_TIME Time;
  UINTN Size = sizeof(Time);
  UINT32 Attributes = 0;
  if (!Run.Status("GetVariable(BiosInstallDate)",
                  Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(u"BiosInstallDate"),
                                                   &gPlatformSetupVariableGuid, &Attributes, &Size,
                                                   &Time),
                  EFI_SUCCESS) ||
      !Run.Equal("BiosInstallDate size", Size, sizeof(Time)) ||
      !Run.Equal("BiosInstallDate attributes", Attributes, 7)) {
    return;
  }
  CHAR16 Want[11] = {static_cast<CHAR16>('0' + Time.Month / 10),
                     static_cast<CHAR16>('0' + Time.Month % 10),
                     u'/',
                     static_cast<CHAR16>('0' + Time.Day / 10),
                     static_cast<CHAR16>('0' + Time.Day % 10),
                     u'/',
                     static_cast<CHAR16>('0' + Time.Year / 1000 % 10),
                     static_cast<CHAR16>('0' + Time.Year / 100 % 10),
                     static_cast<CHAR16>('0' + Time.Year / 10 % 10),
                     static_cast<CHAR16>('0' + Time.Year % 10),
                     0};
  if (!SameBytes(Installed, Want, sizeof(Want))) {
    Run.Fail().Add("install date reads \"").Add(Installed).Add("\", want \"").Add(Want).Add("\"");
  }
}

void FlagsWritten(TEST_ENV &Env, CheckRun &Run) {
  UINT8 CpuFlags[6];
  UINTN Size = sizeof(CpuFlags);
  UINT32 Attributes = 0;
  if (Run.Status("GetVariable(QxCpuFlags)",
                 Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(u"QxCpuFlags"),
                                                  &gPlatformSetupVariableGuid, &Attributes, &Size,
                                                  CpuFlags),
                 EFI_SUCCESS) &&
      Run.Equal("QxCpuFlags size", Size, 6) && Run.Equal("QxCpuFlags attributes", Attributes, 6)) {
    Run.Equal("QxCpuFlags byte 0 (QEMU's processor record)", CpuFlags[0], 1);
  }
}

const CHECK kSystemInfoCheckList[] = {
    {"slots-read-back", FilledSlotsReadBack},
    {"texts-without-smbios-data", TextsWithoutSmbiosData},
    {"flags", FlagsWritten},
};

} // namespace

const CHECK_TABLE gSystemInfoChecks = {"system-info", kSystemInfoCheckList,
                                       ARRAY_SIZE(kSystemInfoCheckList)};
