// The board families: A (boards 4, 5, 20, 96, 129-134), B (3, 7, 11, 12, 19, 27), C (68, 69, 72)
// and D (74), with the thin wrappers of the row table and the HD-audio overrides.
#include "BoardTables.h"

#include <Platform/PlatformGuids.h>

namespace {

// "Setup" bytes the families read.
constexpr UINTN kSetupHotPlugEnable = 1205;
constexpr UINTN kSetupTouchPanel = 1392;
constexpr UINTN kSetupInterruptPolicy = 1393;
// The interrupt patch in family A needs both this byte and the policy byte to be 1.
constexpr UINTN kSetupInterruptMode = 1052;
constexpr UINTN kSetupResumeWake = 1399;

// Equals BOOT_ON_S3_RESUME (0x11) of the PI boot modes.
constexpr UINT32 kBootOnS3Resume = 17;

// Variants 132 and 133 are configured alike; the argument is the board variant, not the board id
// used in the row tables.
BOOLEAN FamilyAIsVariant132(UINT16 Variant) {
  return Variant == 132 || Variant == 133;
}
BOOLEAN FamilyAIsVariant96(UINT16 Variant) {
  return Variant == 96 || Variant == 130;
}

// Interrupt patch: leaves the pad's interrupt routed nowhere.
VOID PatchInterruptPad(GPIO_TABLE_ENTRY *Table, UINT16 Count, UINT32 PadId) {
  // The table is edited in place and the search stops at the first match. A pad that is not in the
  // table changes nothing, and patching the same entry twice gives the same word.
  for (UINT16 Index = 0; Index < Count; Index++) {
    if (Table[Index].PadId == PadId) {
      // Clears bits 16 to 23, sets bit 15 and keeps the rest: 0x12345678 becomes 0x1200D678.
      Table[Index].ConfigWord0 = (Table[Index].ConfigWord0 & 0xFF00FFFF) | 0x8000;
      return;
    }
  }
}

// Holds the values that differ between callers of SetHotPlugE11; the enable flag and lane count
// are fixed there. Callers fill it by position, so the field order matters.
struct HOT_PLUG_ONE {
  UINT32 Type;
  UINT8 Kind;
  UINT8 Ports;
  UINT32 PowerPad;
  UINT32 WakePad;
};

// The hot-plug description families A and B share: method "_E11" on device 0x188C.
VOID SetHotPlugE11(UINTN Base, const HOT_PLUG_ONE &Group) {
  using namespace BoardPcd;
  // Base is the first token of a hot-plug group and the offsets select its fields. The index, wake
  // level and wake fields are not written here and keep their present values.
  BoardSet32(Base + HotPlugOffsetType, Group.Type);
  BoardSet8(Base + HotPlugOffsetKind, Group.Kind);
  BoardSet8(Base + HotPlugOffsetPorts, Group.Ports);
  BoardSet32(Base + HotPlugOffsetPowerPad, Group.PowerPad);
  BoardSetBool(Base + HotPlugOffsetEnabled, TRUE);
  BoardSet8(Base + HotPlugOffsetLanes, 1);
  BoardSet32(Base + HotPlugOffsetWakePad, Group.WakePad);
}

// Kept apart from SetHotPlugE11 so that the second group of variant 3 can take the same event and
// device data without its enable flag, lanes or ports being written.
VOID SetHotPlugE11Tail(UINTN Base) {
  using namespace BoardPcd;
  // By ACPI naming, _E11 is the handler for edge-triggered general-purpose event 0x11.
  BoardSet32(Base + HotPlugOffsetMethod, AcpiMethodName("_E11"));
  BoardSet16(Base + HotPlugOffsetDevice, 0x188C);
  BoardSet8(Base + HotPlugOffsetRoot, 15);
  BoardSet32(Base + HotPlugOffsetGpe, 0x6F);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Family A
// ---------------------------------------------------------------------------------------------
EFI_STATUS EFIAPI BoardConfigFamilyA(VOID *Context) {
  using namespace BoardPcd;
  // Context is only checked for NULL; the configuration comes from the board variant and the Setup
  // variable.
  if (Context == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  UINT16 BoardId;
  UINT16 Variant;
  BoardReadIdentity(&BoardId, &Variant);
  UINT8 Setup[SETUP_VARIABLE_SIZE];
  // A failed read leaves every byte 0.
  BoardReadVariable(u"Setup", &gSetupVariableGuid, Setup, sizeof(Setup));
  // After a failed read both flags are FALSE, so the board comes up with the patch and the
  // optional hot-plug settings off.
  BOOLEAN InterruptPatch = Setup[kSetupInterruptPolicy] == 1 && Setup[kSetupInterruptMode] == 1;
  BOOLEAN HotPlugOn = Setup[kSetupHotPlugEnable] == 1;

  // 1-2. Main table, with the interrupt patch of its touch-panel pad.
  GPIO_TABLE_ENTRY *Main = mGpioFamilyA;
  // Table and count must change together, as every branch below does. Variants without a branch,
  // such as 96 and 130, keep this default pair.
  UINT16 MainCount = EntryCount(mGpioFamilyA);
  if (Variant == 129) {
    Main = mGpioFamilyA129;
    MainCount = EntryCount(mGpioFamilyA129);
  } else if (FamilyAIsVariant132(Variant)) {
    Main = mGpioFamilyA132;
    MainCount = EntryCount(mGpioFamilyA132);
  } else if (Variant == 134) {
    Main = mGpioFamilyA134;
    MainCount = EntryCount(mGpioFamilyA134);
  }
  if (InterruptPatch) {
    // This pad is also the one used as the hot-plug wake pad in step 6: 0x02010010 for variants
    // 132 and 133, 0x02010011 for the others.
    PatchInterruptPad(Main, MainCount, FamilyAIsVariant132(Variant) ? 0x02010010 : 0x02010011);
  }
  // Published after the patch, so the list handed over already has the changed entry.
  BoardSetGpioList(GpioTable, GpioTableSize, Main, MainCount);

  // 3. Second table.
  if (FamilyAIsVariant96(Variant)) {
    BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioFamilyASecond96,
                     EntryCount(mGpioFamilyASecond96));
  } else if (Variant == 129) {
    BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioFamilyASecond129,
                     EntryCount(mGpioFamilyASecond129));
  } else if (Variant == 134) {
    BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioFamilyASecond134,
                     EntryCount(mGpioFamilyASecond134));
  } else if (FamilyAIsVariant132(Variant)) {
    BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioFamilyASecond132,
                     EntryCount(mGpioFamilyASecond132));
  } else {
    // Variants 96 and 130 share the default main table but not this one, so the variant tests are
    // repeated for each kind of table.
    BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioFamilyASecond,
                     EntryCount(mGpioFamilyASecond));
  }

  // 4. Value table and the extra two-entry table.
  if (FamilyAIsVariant96(Variant)) {
    BoardSetValueList(ValueTable, ValueTableSize, mValueFamilyA96, EntryCount(mValueFamilyA96));
  } else if (Variant == 129) {
    BoardSetValueList(ValueTable, ValueTableSize, mValueFamilyA129, EntryCount(mValueFamilyA129));
  } else if (Variant == 134) {
    BoardSetValueList(ValueTable, ValueTableSize, mValueFamilyA134, EntryCount(mValueFamilyA134));
  } else {
    // Variants 132 and 133 end up here: they have their own pad tables but use the common value
    // table.
    BoardSetValueList(ValueTable, ValueTableSize, mValueFamilyA, EntryCount(mValueFamilyA));
  }
  BoardSetGpioList(GpioTableExtra, GpioTableExtraSize, mGpioFamilyAExtra,
                   EntryCount(mGpioFamilyAExtra));

  // 5. Switches.
  BoardSetBool(SwitchA, FALSE);
  BoardSetBool(SwitchF, FALSE);
  BoardSetBool(SwitchB, FALSE);
  BoardSetBool(SwitchC, FALSE);
  BoardSetBool(SwitchG, TRUE);

  // 6. Hot-plug group.
  if (Variant != 134) {
    // Variant 134 skips this group entirely, so its fields keep the values they had. The group is
    // written out in full here because it also sets the index, wake level and wake fields that
    // SetHotPlugE11 leaves alone.
    BOOLEAN V132 = FamilyAIsVariant132(Variant);
    BoardSet32(HotPlug + HotPlugOffsetType, 1);
    BoardSet8(HotPlug + HotPlugOffsetKind, 1);
    BoardSet8(HotPlug + HotPlugOffsetPorts, V132 ? 1 : 2);
    // Variants 132 and 133 have one port powered through pad 0x2020004; the others have two ports
    // and the value 13.
    BoardSet32(HotPlug + HotPlugOffsetPowerPad, V132 ? 0x2020004 : 13);
    BoardSet8(HotPlug + HotPlugOffsetIndex, 0);
    BoardSetBool(HotPlug + HotPlugOffsetEnabled, TRUE);
    BoardSet8(HotPlug + HotPlugOffsetLanes, 1);
    BoardSet32(HotPlug + HotPlugOffsetWakePad, 0x2010011);
    // The later write wins, so variants 132 and 133 finish with 0x2010010.
    if (V132) {
      BoardSet32(HotPlug + HotPlugOffsetWakePad, 0x2010010);
    }
    BoardSetBool(HotPlug + HotPlugOffsetWakeLevel, FALSE);
    BoardSet32(HotPlug + HotPlugOffsetMethod, AcpiMethodName("_E11"));
    BoardSet16(HotPlug + HotPlugOffsetDevice, 0x188C);
    BoardSet8(HotPlug + HotPlugOffsetRoot, 15);
    BoardSetBool(HotPlug + HotPlugOffsetWake, FALSE);
    BoardSet32(HotPlug + HotPlugOffsetGpe, 0x6F);
  }

  // 7. Third hot-plug group and its switches.
  if (FamilyAIsVariant96(Variant) && HotPlugOn) {
    // Only variants 96 and 130 use root 5, and only when Setup byte 1205 is 1. With any other
    // value the third group is not touched.
    BoardSetBool(HotPlug3Enabled, TRUE);
    BoardSet8(HotPlug3Ports, 2);
    BoardSet8(HotPlug3Root, 5);
  }
  // Variant 129 follows the Setup byte, while variant 134 gets the group whatever the byte says.
  if ((Variant == 129 && HotPlugOn) || Variant == 134) {
    BoardSetBool(SwitchL, TRUE);
    BoardSetBool(HotPlug3Enabled, TRUE);
    BoardSetBool(SwitchK, TRUE);
    BoardSet8(HotPlug3Ports, 2);
    BoardSet8(HotPlug3Root, 7);
  }
  // Variant 129 gets this switch even with hot-plug off, which is why it is not part of the block
  // above.
  if (Variant == 129 || Variant == 134) {
    BoardSetBool(SwitchJ, TRUE);
  }

  // 8. Late hook.
  BoardSetLateHook(BoardLateHookNone);

  // 9. Small tables.
  if (FamilyAIsVariant96(Variant)) {
    BoardSetBool(SmallTablesPresent, TRUE);
    // The Setup byte is passed on unchanged, so a failed Setup read gives 0, the value the other
    // variants use.
    BoardSet8(SettingB, Setup[kSetupTouchPanel]);
    BoardSetGpioList(SmallGpioA, SmallGpioASize, mGpioSmallA96, EntryCount(mGpioSmallA96));
    BoardSetValueList(SmallValueA, SmallValueASize, mValueSmallA96, EntryCount(mValueSmallA96));
    BoardSetGpioList(SmallGpioB, SmallGpioBSize, mGpioSmallB96, EntryCount(mGpioSmallB96));
    BoardSetValueList(SmallValueB, SmallValueBSize, mValueSmallB96, EntryCount(mValueSmallB96));
  } else if (Variant == 129) {
    BoardSetBool(SmallTablesPresent, TRUE);
    BoardSet8(SettingB, 0);
    BoardSetGpioList(SmallGpioA, SmallGpioASize, mGpioSmallA129, EntryCount(mGpioSmallA129));
    BoardSetValueList(SmallValueA, SmallValueASize, mValueSmallA129, EntryCount(mValueSmallA129));
    // Variant 129 has no second small pad table; its SmallGpioB token is not written.
    BoardSetValueList(SmallValueB, SmallValueBSize, mValueSmallB129, EntryCount(mValueSmallB129));
  } else if (Variant == 134) {
    BoardSetBool(SmallTablesPresent, TRUE);
    BoardSet8(SettingB, 0);
    BoardSetGpioList(SmallGpioA, SmallGpioASize, mGpioSmallA134, EntryCount(mGpioSmallA134));
    BoardSetValueList(SmallValueA, SmallValueASize, mValueSmallA134, EntryCount(mValueSmallA134));
    BoardSetGpioList(SmallGpioB, SmallGpioBSize, mGpioSmallB134, EntryCount(mGpioSmallB134));
  } else if (FamilyAIsVariant132(Variant)) {
    // Variants 132 and 133 have pad tables only and write neither small value list. A variant that
    // matches none of these branches leaves the whole small-table group unwritten.
    BoardSetBool(SmallTablesPresent, TRUE);
    BoardSet8(SettingB, 0);
    BoardSetGpioList(SmallGpioA, SmallGpioASize, mGpioSmallA132, EntryCount(mGpioSmallA132));
    BoardSetGpioList(SmallGpioB, SmallGpioBSize, mGpioSmallB132, EntryCount(mGpioSmallB132));
  }

  // 10. The alternative small tables when hot-plug and the interrupt patch are both on.
  if (HotPlugOn && InterruptPatch) {
    // Must follow step 9, because it overwrites one token set there. For variant 129 with Setup
    // bytes 1205, 1393 and 1052 all 1, mValueSmallB129Alt replaces mValueSmallB129. Variant 134
    // has no alternative and keeps its table.
    if (FamilyAIsVariant96(Variant)) {
      BoardSetValueList(SmallValueB, SmallValueBSize, mValueSmallB96Alt,
                        EntryCount(mValueSmallB96Alt));
    } else if (Variant == 129) {
      BoardSetValueList(SmallValueB, SmallValueBSize, mValueSmallB129Alt,
                        EntryCount(mValueSmallB129Alt));
    } else if (FamilyAIsVariant132(Variant)) {
      BoardSetGpioList(SmallGpioB, SmallGpioBSize, mGpioSmallB132Alt,
                       EntryCount(mGpioSmallB132Alt));
    }
  }
  return EFI_SUCCESS;
}

// Board 20 uses the family A function unchanged and, unlike the wrappers of families B and C,
// passes its status on.
EFI_STATUS EFIAPI BoardConfigFamilyAWrapper(VOID *Context) {
  return BoardConfigFamilyA(Context);
}

// ---------------------------------------------------------------------------------------------
// Family B
// ---------------------------------------------------------------------------------------------
EFI_STATUS EFIAPI BoardConfigFamilyB(VOID *Context) {
  using namespace BoardPcd;
  if (Context == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  UINT8 Setup[SETUP_VARIABLE_SIZE];
  EFI_STATUS Status = BoardReadVariable(u"Setup", &gSetupVariableGuid, Setup, sizeof(Setup));
  // Unlike family A, this family stops when Setup cannot be read. Both this check and the boot
  // mode check come before the first setting is written, so a failure leaves no partial
  // configuration.
  if (EFI_ERROR(Status)) {
    return Status;
  }
  UINT32 BootMode;
  Status = BoardGetBootMode(&BootMode);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  UINT16 BoardId;
  UINT16 Variant;
  BoardReadIdentity(&BoardId, &Variant);
  // Variants 7 and 19 share pads, value tables and hot-plug groups; the codec table and side pads
  // further down are for variant 7 alone.
  BOOLEAN V7 = Variant == 7 || Variant == 19;

  BoardSetBool(SwitchG, TRUE);
  BoardSetGpioList(GpioTable, GpioTableSize, mGpioFamilyB, EntryCount(mGpioFamilyB));
  if (Variant == 3) {
    BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioFamilyBSecond3,
                     EntryCount(mGpioFamilyBSecond3));
    BoardSetValueList(ValueTable, ValueTableSize, mValueFamilyB3, EntryCount(mValueFamilyB3));
  } else if (V7) {
    BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioFamilyBSecond7,
                     EntryCount(mGpioFamilyBSecond7));
    BoardSetValueList(ValueTable, ValueTableSize, mValueFamilyB7, EntryCount(mValueFamilyB7));
    BoardSetValueList(SmallValueB, SmallValueBSize, mValueSmallBFamilyB7,
                      EntryCount(mValueSmallBFamilyB7));
    BoardSetPointer(SmallGpioB, mGpioSmallBFamilyB7);
    // The count is given by hand and must match the table if entries are added.
    BoardSet16(SmallGpioBSize, 1);
    // The resume list is skipped only on an S3 resume with byte 1399 not equal to 1. Boot mode 17
    // with byte 0 skips it; boot mode 0 sets it whatever the byte holds.
    if (BootMode != kBootOnS3Resume || Setup[kSetupResumeWake] == 1) {
      BoardSetPointer(GpioListResume, mGpioResumeFamilyB);
    }
  } else if (Variant == 11 || Variant == 27 || Variant == 100) {
    BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioFamilyBSecond11,
                     EntryCount(mGpioFamilyBSecond11));
    BoardSetValueList(ValueTable, ValueTableSize, mValueFamilyB11, EntryCount(mValueFamilyB11));
  } else {
    // Other variants, such as 12, get a value table but no second pad table.
    BoardSetValueList(ValueTable, ValueTableSize, mValueFamilyB, EntryCount(mValueFamilyB));
  }
  BoardSetPointer(GpioSingle, mGpioSingleFamilyB);
  BoardSetPointer(GpioListEarly, mGpioEarlyFamilyB);
  if (Variant == 7) {
    BoardSetVerbTable(HdaVerbTable, mVerbCodec0286FamilyB7, TRUE);
  } else {
    // On board 12 this is temporary: BoardHdaOverrideBoard12 runs next and replaces it.
    BoardSetVerbTable(HdaVerbTable, mVerbCodec0298FamilyB, TRUE);
  }

  // Hot-plug groups.
  if (V7) {
    // In field order: type 1, kind 1, one port, power pad 0x2040000, wake pad 0x2010011.
    SetHotPlugE11(HotPlug, {1, 1, 1, 0x2040000, 0x2010011});
    BoardSetBool(SwitchM, TRUE);
  } else {
    SetHotPlugE11(HotPlug, {0x100, 9, 2, 13, 0x2010011});
  }
  SetHotPlugE11Tail(HotPlug);
  if (Variant == 3) {
    // Variant 3 describes a second group as well. It shares the _E11 method and device with the
    // first but has its own pads.
    BoardSet32(HotPlug2 + HotPlugOffsetType, 0x10);
    BoardSet8(HotPlug2 + HotPlugOffsetKind, 5);
    BoardSet32(HotPlug2 + HotPlugOffsetPowerPad, 0x2000006);
    BoardSet32(HotPlug2 + HotPlugOffsetWakePad, 0x2030009);
    SetHotPlugE11Tail(HotPlug2);
    // Replaces the 13 and 0x2010011 that SetHotPlugE11 has just written, so these two lines have
    // to stay after that call.
    BoardSet32(HotPlug + HotPlugOffsetPowerPad, 0x2000008);
    BoardSet32(HotPlug + HotPlugOffsetWakePad, 0x203000A);
  }
  if (V7) {
    BoardSetBool(HotPlug3Enabled, TRUE);
    BoardSet8(HotPlug3Ports, 1);
    BoardSet8(HotPlug3Root, 4);
  }
  if (Variant == 7) {
    BoardSet32(SidePowerPad, 0x200000C);
    BoardSetBool(SmallTablesPresent, TRUE);
    BoardSet32(SideResetPad, 0x204000C);
  }
  BoardSetLateHook(BoardLateHookNone);
  return EFI_SUCCESS;
}

// Board 27: any failure of the family function counts as done.
EFI_STATUS EFIAPI BoardConfigFamilyBWrapper(VOID *Context) {
  BoardConfigFamilyB(Context);
  return EFI_SUCCESS;
}

// ---------------------------------------------------------------------------------------------
// Families C and D
// ---------------------------------------------------------------------------------------------
namespace {

// Families C and D share this group. The flag selects only the two pads; all other values are
// common.
VOID SetFamilyCHotPlug(BOOLEAN Variant6) {
  using namespace BoardPcd;
  BoardSet32(HotPlug + HotPlugOffsetType, 0x100100);
  BoardSet8(HotPlug + HotPlugOffsetKind, 9);
  BoardSet8(HotPlug + HotPlugOffsetPorts, 1);
  BoardSetBool(HotPlug + HotPlugOffsetEnabled, TRUE);
  BoardSet8(HotPlug + HotPlugOffsetLanes, 1);
  // Wake and power pads are chosen together: 0x1030009 with 0x103000B for variant 6, otherwise
  // 0x106000C with 0x1060010.
  BoardSet32(HotPlug + HotPlugOffsetWakePad, Variant6 ? 0x1030009 : 0x106000C);
  BoardSet32(HotPlug + HotPlugOffsetPowerPad, Variant6 ? 0x103000B : 0x1060010);
  BoardSetBool(HotPlug + HotPlugOffsetWakeLevel, FALSE);
  BoardSetBool(HotPlug + HotPlugOffsetWake, TRUE);
  BoardSet32(HotPlug + HotPlugOffsetGpe, 0x0C);
  // The method name has to agree with the event number above: _E0C is the ACPI handler for event
  // 0x0C.
  BoardSet32(HotPlug + HotPlugOffsetMethod, AcpiMethodName("_E0C"));
  BoardSet16(HotPlug + HotPlugOffsetDevice, 0x1881);
  BoardSet8(HotPlug + HotPlugOffsetRoot, 4);
}

} // namespace

EFI_STATUS EFIAPI BoardConfigFamilyC(VOID *Context) {
  using namespace BoardPcd;
  // A NULL Context is the only failure this function reports; it does not read Setup or the boot
  // mode.
  if (Context == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  UINT16 BoardId;
  UINT16 Variant;
  BoardReadIdentity(&BoardId, &Variant);
  BoardSetBool(SwitchF, TRUE);
  if (Variant == 6) {
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioFamilyC6, EntryCount(mGpioFamilyC6));
  } else {
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioFamilyC, EntryCount(mGpioFamilyC));
  }
  BoardSetPointer(GpioSingle, mGpioSingleFamilyC);
  // On board 72 the override that runs next replaces this table.
  BoardSetVerbTable(HdaVerbTable, mVerbCodec0888FamilyC, FALSE);
  SetFamilyCHotPlug(Variant == 6);
  BoardSetLateHook(BoardLateHookNone);
  return EFI_SUCCESS;
}

// Board 69: any failure of the family function counts as done.
EFI_STATUS EFIAPI BoardConfigFamilyCWrapper(VOID *Context) {
  BoardConfigFamilyC(Context);
  return EFI_SUCCESS;
}

// Family D reads no identity, so its boards all get the same settings. It reuses the family C
// hot-plug group with the pads for variants other than 6, and it is the one family here that
// installs BoardLateHookSaSetup.
EFI_STATUS EFIAPI BoardConfigFamilyD(VOID *Context) {
  using namespace BoardPcd;
  if (Context == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  BoardSetBool(SwitchF, TRUE);
  BoardSetGpioList(GpioTable, GpioTableSize, mGpioFamilyD, EntryCount(mGpioFamilyD));
  BoardSetPointer(GpioSingle, mGpioSingleFamilyD);
  BoardSetVerbTable(HdaVerbTable, mVerbCodec0888FamilyD, FALSE);
  SetFamilyCHotPlug(FALSE);
  BoardSetLateHook(BoardLateHookSaSetup);
  return EFI_SUCCESS;
}

// ---------------------------------------------------------------------------------------------
// HD-audio overrides (after the family function of the same board); the tables keep
// DataDwords 0.
// ---------------------------------------------------------------------------------------------
EFI_STATUS EFIAPI BoardHdaOverrideFamilyA(VOID *Context) {
  (VOID) Context;
  // BoardConfigFamilyA sets no codec tables, so boards 5 and 131 get both of theirs here.
  BoardSetVerbTable(BoardPcd::HdaVerbTable, mVerbCodec0286Override5, FALSE);
  BoardSetVerbTable(BoardPcd::HdaVerbTable2, mVerbCodec0298Override5, FALSE);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI BoardHdaOverrideBoard12(VOID *Context) {
  (VOID) Context;
  // Takes the place of mVerbCodec0298FamilyB, which the family function wrote to the same token;
  // the second table is an addition.
  BoardSetVerbTable(BoardPcd::HdaVerbTable, mVerbCodec0274Override12, FALSE);
  BoardSetVerbTable(BoardPcd::HdaVerbTable2, mVerbCodec0286Override12, FALSE);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI BoardHdaOverrideBoard72(VOID *Context) {
  (VOID) Context;
  BoardSetVerbTable(BoardPcd::HdaVerbTable, mVerbCodec0888Override72, FALSE);
  // Goes to the third token; HdaVerbTable2 is not written for board 72.
  BoardSetVerbTable(BoardPcd::HdaVerbTable3, mVerbCodec0899Override72, FALSE);
  return EFI_SUCCESS;
}
