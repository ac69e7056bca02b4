// The generic configuration: runs for every board first; the family functions after it override
// what it sets.
#include "BoardTables.h"

#include <Library/IoLib.h>

namespace {

// The hot-plug controller description of the first group (tokens 208..229).
struct HOT_PLUG_GROUP {
  UINT32 Type;
  UINT8 Kind;
  // Pad ids pack the series into the top byte, the group into the next byte and the pad number
  // below them, so 0x2040017 is series 2, group 4, pad 23.
  UINT32 PowerPad;
  UINT32 WakePad;
  // Four ASCII characters packed by AcpiMethodName, first character in the low byte.
  UINT32 Method;
  UINT16 Device;
  UINT8 Root;
  UINT32 Gpe;
};

// Each token is the group's base plus a fixed offset, so with base 208 the Gpe value at offset 20
// lands in token 228. Port count, lane count and the three flags are the same for every caller.
// Offsets not written here, such as HotPlugOffsetIndex, keep the value they already had.
VOID SetHotPlug(const HOT_PLUG_GROUP &Group) {
  using namespace BoardPcd;
  BoardSet32(HotPlug + HotPlugOffsetType, Group.Type);
  BoardSet8(HotPlug + HotPlugOffsetKind, Group.Kind);
  BoardSet8(HotPlug + HotPlugOffsetPorts, 1);
  BoardSet32(HotPlug + HotPlugOffsetPowerPad, Group.PowerPad);
  BoardSetBool(HotPlug + HotPlugOffsetEnabled, TRUE);
  BoardSet8(HotPlug + HotPlugOffsetLanes, 1);
  BoardSet32(HotPlug + HotPlugOffsetWakePad, Group.WakePad);
  BoardSetBool(HotPlug + HotPlugOffsetWakeLevel, FALSE);
  BoardSet32(HotPlug + HotPlugOffsetMethod, Group.Method);
  BoardSet16(HotPlug + HotPlugOffsetDevice, Group.Device);
  BoardSet8(HotPlug + HotPlugOffsetRoot, Group.Root);
  BoardSet32(HotPlug + HotPlugOffsetGpe, Group.Gpe);
  BoardSetBool(HotPlug + HotPlugOffsetWake, TRUE);
}

// The GPIO tables, the single entry and the verb table of board 66 all branch on this one test, so
// a variant added here changes all three together.
BOOLEAN IsVariant102Group(UINT16 Variant) {
  return Variant == 102 || Variant == 103 || Variant == 105;
}

// Main GPIO table (and the second table of the boards that have one).
VOID SetMainTables(UINT16 BoardId, UINT16 Variant) {
  using namespace BoardPcd;
  switch (BoardId) {
  // Boards 1 and 2 leave the main table tokens untouched, whereas an unlisted board gets the
  // default table.
  case 1:
  case 2:
    return;
  case 8:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard8, EntryCount(mGpioBoard8));
    return;
  case 9:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard9, EntryCount(mGpioBoard9));
    return;
  case 10:
  case 26:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard10, EntryCount(mGpioBoard10));
    return;
  case 32:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard32, EntryCount(mGpioBoard32));
    return;
  case 33:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard33, EntryCount(mGpioBoard33));
    return;
  case 65:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard65, EntryCount(mGpioBoard65));
    return;
  // Variant 104 gets its own 109 entries. Variants 102, 103 and 105 reuse board 65's 131 entries
  // and add a second list of 29. Any other variant gets the 196-entry table and no second list.
  case 66:
    if (Variant == 104) {
      BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard66, EntryCount(mGpioBoard66));
    } else if (IsVariant102Group(Variant)) {
      BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard65, EntryCount(mGpioBoard65));
      BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioBoard66Second,
                       EntryCount(mGpioBoard66Second));
    } else {
      BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard66Full, EntryCount(mGpioBoard66Full));
    }
    return;
  case 64:
  case 67:
  case 70:
  case 81:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard64, EntryCount(mGpioBoard64));
    // Only variant 112 writes the second list; for other variants its pointer and count stay as
    // they were.
    if (Variant == 112) {
      BoardSetGpioList(GpioTable2, GpioTable2Size, mGpioBoard64Second,
                       EntryCount(mGpioBoard64Second));
    }
    return;
  case 73:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard73, EntryCount(mGpioBoard73));
    return;
  case 80:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard80, EntryCount(mGpioBoard80));
    return;
  case 88:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard88, EntryCount(mGpioBoard88));
    return;
  case 97:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard97, EntryCount(mGpioBoard97));
    return;
  case 98:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard98, EntryCount(mGpioBoard98));
    return;
  case 115:
  case 116:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoard115, EntryCount(mGpioBoard115));
    return;
  // Board id 0, which BoardReadIdentity reports when the identity PCD is absent or too short, also
  // ends up here.
  default:
    BoardSetGpioList(GpioTable, GpioTableSize, mGpioBoardDefault, EntryCount(mGpioBoardDefault));
    return;
  }
}

// Token 55: the board's single GPIO entry.
VOID SetSingleEntry(UINT16 BoardId, UINT16 Variant) {
  // A board without a case publishes this NULL, which clears the token rather than leaving an
  // earlier pointer in it.
  CONST GPIO_TABLE_ENTRY *Entry = NULL;
  switch (BoardId) {
  case 9:
    Entry = mGpioSingleBoard9;
    break;
  case 32:
    Entry = mGpioSingleBoard32;
    break;
  case 33:
    Entry = mGpioSingleBoard33;
    break;
  case 35:
    Entry = mGpioSingleBoard35;
    break;
  case 64:
  case 67:
  case 70:
  case 81:
    Entry = mGpioSingleBoard64;
    break;
  case 65:
    Entry = mGpioSingleBoard65;
    break;
  case 66:
    if (!IsVariant102Group(Variant)) {
      return; // the other variants of board 66 leave it as it is
    }
    Entry = mGpioSingleBoard65;
    break;
  case 73:
    Entry = mGpioSingleBoard73;
    break;
  case 80:
    Entry = mGpioSingleBoard80;
    break;
  case 97:
    Entry = mGpioSingleBoard97;
    break;
  case 98:
    Entry = mGpioSingleBoard98;
    break;
  default:
    break;
  }
  BoardSetPointer(BoardPcd::GpioSingle, Entry);
}

// The display-audio codec follows the processor: CPUID leaf 1 signature without stepping.
BOOLEAN DisplayAudioIs280B(VOID) {
  UINT32 Eax = 0;
  AsmCpuid(1, &Eax, NULL, NULL, NULL);
  // The mask keeps family and model with their extended fields and drops the stepping in bits 0 to
  // 3. For example, 0x906EA becomes signature 0x906E0 with stepping 10.
  UINT32 Signature = Eax & 0x0FFF0FF0;
  UINT32 Stepping = Eax & 0xF;
  if (Signature == 0x806E0 || Signature == 0x906E0) {
    return TRUE;
  }
  // These two signatures qualify only with steppings 4 to 13: 0x506E3 gives FALSE, so the 2809
  // table is chosen.
  return (Signature == 0x406E0 || Signature == 0x506E0) && Stepping >= 4 && Stepping <= 13;
}

// The tables are stored with DataDwords 0, so each publish passes TRUE to have the verb count
// written into the header first.
VOID SetVerbTables(UINT16 BoardId, UINT16 Variant) {
  using namespace BoardPcd;
  switch (BoardId) {
  case 1:
  case 2:
  case 65:
  case 73:
    BoardSetVerbTable(HdaVerbTable, mVerbCodec0286Generic, TRUE);
    // Only these four boards publish a second codec table. The other listed boards write
    // HdaVerbTable alone and leave HdaVerbTable2 unchanged.
    BoardSetVerbTable(HdaVerbTable2, mVerbCodec0298Generic, TRUE);
    break;
  case 8:
  case 10:
  case 26:
    BoardSetVerbTable(HdaVerbTable, mVerbCodec0298Board8, TRUE);
    break;
  case 9:
  case 33:
    BoardSetVerbTable(HdaVerbTable, mVerbCodec0274Board9, TRUE);
    break;
  case 32:
    BoardSetVerbTable(HdaVerbTable, mVerbCodec0298Board32, TRUE);
    break;
  case 64:
  case 67:
  case 70:
  case 81:
    BoardSetVerbTable(HdaVerbTable, mVerbCodec0888Board64, TRUE);
    break;
  case 66:
    if (IsVariant102Group(Variant)) {
      BoardSetVerbTable(HdaVerbTable, mVerbCodec0899Board66, TRUE);
    } else {
      BoardSetVerbTable(HdaVerbTable, mVerbCodec0274Board9, TRUE);
    }
    break;
  case 97:
    BoardSetVerbTable(HdaVerbTable, mVerbCodec0274Board97, TRUE);
    break;
  // Boards without a case, 80 and 98 among them, have both codec pointers cleared.
  default:
    BoardSetPointer(HdaVerbTable, NULL);
    BoardSetPointer(HdaVerbTable2, NULL);
    break;
  }
  // From here on the tables are published for every board, including those that took the default
  // case.
  if (DisplayAudioIs280B()) {
    BoardSetVerbTable(HdaDisplayAudio, mVerbDisplayAudio280B, TRUE);
  } else {
    BoardSetVerbTable(HdaDisplayAudio, mVerbDisplayAudio2809, TRUE);
  }
  BoardSetVerbTable(HdaVerbFixed1, mVerbFixedCodec0286, TRUE);
  BoardSetVerbTable(HdaVerbFixed2, mVerbFixedCodec0298, TRUE);
  BoardSetVerbTable(HdaVerbFixed3, mVerbFixedCodec0274, TRUE);
}

VOID SetSwitches(UINT16 BoardId) {
  using namespace BoardPcd;
  // These switches are written for every board, so a board that doesn't match gets an explicit
  // FALSE. SwitchD, SwitchE, SwitchI and SettingA are written only for boards 97 and 98 and
  // otherwise keep their value.
  BoardSetBool(SwitchA, BoardId == 10 || BoardId == 26);
  BoardSetBool(SwitchF, BoardId == 80);
  BoardSetBool(SwitchG, BoardId == 32 || BoardId == 33 || BoardId == 97 || BoardId == 98);
  BoardSetBool(SwitchB, BoardId == 35);
  BoardSetBool(SwitchC, BoardId == 33);
  if (BoardId == 97) {
    BoardSetBool(SwitchD, TRUE);
    BoardSetBool(SwitchI, TRUE);
    BoardSet8(SettingA, 0);
  }
  if (BoardId == 98) {
    BoardSetBool(SwitchE, TRUE);
    BoardSetBool(SwitchI, TRUE);
    BoardSet8(SettingA, 4);
  }
  BoardSetBool(SwitchH, BoardId == 32);
}

} // namespace

// The result is EFI_SUCCESS on every path, because the PCD helpers return no status.
EFI_STATUS EFIAPI BoardConfigGeneric(VOID *Context) {
  (VOID) Context;
  UINT16 BoardId;
  UINT16 Variant;
  BoardReadIdentity(&BoardId, &Variant);

  SetMainTables(BoardId, Variant);
  if (BoardId == 10 || BoardId == 26) {
    BoardSetValueList(BoardPcd::ValueTable, BoardPcd::ValueTableSize, mValueBoard10,
                      EntryCount(mValueBoard10));
  } else {
    // Pointer and count are cleared together, so no stale count stays beside a NULL table.
    BoardSetValueList(BoardPcd::ValueTable, BoardPcd::ValueTableSize, NULL, 0);
  }
  SetSingleEntry(BoardId, Variant);
  BoardSetPointer(BoardPcd::GpioListEarly, NULL);
  SetVerbTables(BoardId, Variant);
  SetSwitches(BoardId);

  if (BoardId == 32) {
    // The method name packs to 0x3735455F, and its hex digits 57 match the last field, Gpe 0x57.
    // Keep the two in step when changing either.
    SetHotPlug({0x100, 9, 0x2010000, 0x2040017, AcpiMethodName("_E57"), 0x188A, 7, 0x57});
  } else if (BoardId == 65 || BoardId == 66 || BoardId == 67 || BoardId == 70 || BoardId == 73 ||
             BoardId == 80) {
    SetHotPlug({0x100100, 9, 0x1060010, 0x106000C, AcpiMethodName("_E0C"), 0x1881, 4, 0x0C});
  }

  if (BoardId == 32) {
    BoardSetLateHook(BoardLateHookBoard32);
    BoardSet8(BoardPcd::LateHookParameter, 3);
  } else {
    // Other boards get a hook that just returns success, so the token holds a callable address.
    // LateHookParameter is not written for them.
    BoardSetLateHook(BoardLateHookNone);
  }
  return EFI_SUCCESS;
}
