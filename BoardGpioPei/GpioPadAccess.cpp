// Register-level access to the PCH GPIO pads: series detection, the group maps of both series,
// validity and ownership checks, output level, reading and applying a pad configuration, and the
// sideband write that sets the lock registers.
#include "GpioPad.h"

#include <Library/IoLib.h>

namespace {

// Short name that keeps the group rows narrow. A column holding it must be compared with
// GPIO_NO_REGISTER before use, because adding it to a port base would give a bogus address.
constexpr UINT32 None = GPIO_NO_REGISTER;

// Series 2: 8 groups.
constexpr GPIO_GROUP_INFO kSeries2Groups[] = {
    // Port  Own   HostOwn IntSts IntEn GpeSts GpeEn  SmiSts SmiEn  NmiSts NmiEn  Lock  LockTx
    // PadCfg Pads
    {0xAF, 0x20, 0xD0, 0x100, 0x120, 0x140, 0x160, 0x180, 0x1A0, 0x1C0, 0x1E0, 0xA0, 0xA4, 0x400,
     24},
    {0xAF, 0x30, 0xD4, 0x104, 0x124, 0x144, 0x164, 0x184, 0x1A4, 0x1C4, 0x1E4, 0xA8, 0xAC, 0x4C0,
     24},
    {0xAE, 0x20, 0xD0, 0x100, 0x120, 0x140, 0x160, 0x180, 0x1A0, 0x1C0, 0x1E0, 0xA0, 0xA4, 0x400,
     24},
    {0xAE, 0x30, 0xD4, 0x104, 0x124, 0x144, 0x164, 0x184, 0x1A4, 0x1C4, 0x1E4, 0xA8, 0xAC, 0x4C0,
     24},
    {0xAE, 0x40, 0xD8, 0x108, 0x128, 0x148, 0x168, 0x188, 0x1A8, 0x1C8, 0x1E8, 0xB0, 0xB4, 0x580,
     24},
    {0xAC, 0x20, 0xD0, 0x100, 0x120, 0x140, 0x160, None, None, None, None, 0xA0, 0xA4, 0x400, 24},
    {0xAC, 0x30, 0xD4, 0x104, 0x124, 0x144, 0x164, None, None, None, None, 0xA8, 0xAC, 0x4C0, 8},
    {0xAD, 0x20, 0xD0, 0x100, 0x120, 0x140, 0x160, None, None, None, None, 0xA0, 0xA4, 0x400, 12},
};

// Series 1: 10 groups.
constexpr GPIO_GROUP_INFO kSeries1Groups[] = {
    // Port  Own   HostOwn IntSts IntEn GpeSts GpeEn  SmiSts SmiEn  NmiSts NmiEn  Lock  LockTx
    // PadCfg Pads
    {0xAF, 0x20, 0xD0, 0x100, 0x120, 0x140, 0x160, 0x180, 0x1A0, 0x1C0, 0x1E0, 0x90, 0x94, 0x400,
     24},
    {0xAF, 0x2C, 0xD4, 0x104, 0x124, 0x144, 0x164, 0x184, 0x1A4, 0x1C4, 0x1E4, 0x98, 0x9C, 0x4C0,
     24},
    {0xAE, 0x20, 0xD0, 0x100, 0x120, 0x140, 0x160, 0x180, 0x1A0, 0x1C0, 0x1E0, 0x90, 0x94, 0x400,
     24},
    {0xAE, 0x2C, 0xD4, 0x104, 0x124, 0x144, 0x164, 0x184, 0x1A4, 0x1C4, 0x1E4, 0x98, 0x9C, 0x4C0,
     24},
    {0xAE, 0x38, 0xD8, 0x108, 0x128, 0x148, 0x168, 0x188, 0x1A8, 0x1C8, 0x1E8, 0xA0, 0xA4, 0x580,
     13},
    {0xAE, 0x40, 0xDC, 0x10C, 0x12C, 0x14C, 0x16C, 0x18C, 0x1AC, 0x1CC, 0x1EC, 0xA8, 0xAC, 0x5E8,
     24},
    {0xAE, 0x4C, 0xE0, 0x110, 0x130, 0x150, 0x170, 0x190, 0x1B0, 0x1D0, 0x1F0, 0xB0, 0xB4, 0x6A8,
     24},
    {0xAE, 0x58, 0xE4, 0x114, 0x134, 0x154, 0x174, 0x194, 0x1B4, 0x1D4, 0x1F4, 0xB8, 0xBC, 0x768,
     24},
    {0xAC, 0x20, 0xD0, 0x100, 0x120, 0x140, 0x160, 0x180, 0x1A0, 0x1C0, 0x1E0, 0x90, 0x94, 0x400,
     11},
    {0xAD, 0x20, 0xD0, 0x100, 0x120, 0x140, 0x160, None, None, None, None, 0x90, 0x94, 0x400, 12},
};

// A row's position is the group index in bits 23..16 of a pad identifier, so inserting or
// reordering rows changes which registers an existing identifier reaches.
static_assert(sizeof(kSeries2Groups) / sizeof(kSeries2Groups[0]) == 8, "series 2 has 8 groups");
static_assert(sizeof(kSeries1Groups) / sizeof(kSeries1Groups[0]) == 10, "series 1: 10 groups");

// LPC device ids of each series (inclusive ranges).
struct DEVICE_ID_RANGE {
  UINT16 First;
  UINT16 Last;
};
// Gaps between the ranges are deliberate non-matches: 0xA14C lies between the first two ranges and
// is reported as unsupported.
constexpr DEVICE_ID_RANGE kSeries1Ids[] = {
    {0xA141, 0xA14B}, {0xA14D, 0xA14E}, {0xA150, 0xA154}, {0xA156, 0xA156},
    {0xA2C0, 0xA2C1}, {0xA2C3, 0xA2CA}, {0xA2CC, 0xA2CC}, {0xA2CE, 0xA2D4},
};
// Matched one by one rather than as a range, so an id in between, such as 0x9D44, is not taken for
// series 2.
constexpr UINT16 kSeries2Ids[] = {0x9D41, 0x9D42, 0x9D43, 0x9D46, 0x9D48, 0x9D4B, 0x9D4E,
                                  0x9D50, 0x9D51, 0x9D52, 0x9D53, 0x9D56, 0x9D58};

// The detected series; "unsupported" until a supported device id was seen.
UINT32 mPchSeries = PCH_SERIES_UNSUPPORTED;

// The group of a valid pad, or NULL.
CONST GPIO_GROUP_INFO *PadGroup(UINT32 PadId) {
  // Must come before the indexing below: it proves that the identifier's series is the detected
  // one, so the table is not NULL, and that the group index is inside it.
  if (!GpioPadIsValid(PadId)) {
    return NULL;
  }
  UINT32 Count;
  return &GpioGroupTable(GpioPadSeries(PadId), &Count)[GpioPadGroup(PadId)];
}

// Each pad has 8 bytes of configuration, DW0 and then DW1 at +4. Series 1, group 0, pad 7 gives
// 0xFD000000 + 0xAF0000 + 0x400 + 0x38 = 0xFDAF0438.
UINTN PadDw0(CONST GPIO_GROUP_INFO *Group, UINT32 Pad) {
  return PchPcrAddress(Group->PortId, Group->PadCfgOffset + Pad * 8);
}

// One bit per pad: the register of the pad's dword, and the pad's bit in it.
UINTN PadBitRegister(CONST GPIO_GROUP_INFO *Group, UINT32 Offset, UINT32 Pad) {
  return PchPcrAddress(Group->PortId, Offset + (Pad / 32) * 4);
}
constexpr UINT32 PadBit(UINT32 Pad) {
  return 1u << (Pad % 32);
}

// Read-modify-write of a register shared by the pads of the group, so the bits of the other pads
// keep their values. The caller must have ruled out GPIO_NO_REGISTER for Offset.
VOID UpdatePadBit(CONST GPIO_GROUP_INFO *Group, UINT32 Offset, UINT32 Pad, BOOLEAN Set) {
  UINTN Register = PadBitRegister(Group, Offset, Pad);
  if (Set) {
    MmioOr32(Register, PadBit(Pad));
  } else {
    MmioAnd32(Register, ~PadBit(Pad));
  }
}

// Busy wait on the sideband status; TRUE when the interface went idle within the bound.
BOOLEAN SidebandWaitIdle(UINT16 *Status) {
  // The bound counts register reads, not time. On TRUE, *Status holds the read that found the
  // interface idle, so the caller can take the response bits from it; on FALSE it holds the last
  // busy value.
  for (UINT32 Reads = 0; Reads < PCH_SIDEBAND_POLL_LIMIT; Reads++) {
    *Status = MmioRead16(PCH_SIDEBAND_STATUS);
    if ((*Status & 1) == 0) {
      return TRUE;
    }
  }
  return FALSE;
}

// The lock registers of one pad's dword are 8 bytes apart per dword.
UINT32 LockRegisterOffset(UINT32 Offset, UINT32 Pad) {
  // The LockOffset and LockTxOffset registers alternate at 4-byte steps (0x90 and 0x94 in the
  // first series 1 group), so the next dword of the same kind is 8 bytes on.
  return Offset + (Pad / 32) * 8;
}

// Sets one lock bit and never clears one. The sideband message carries a whole dword, so the
// present value is read over the private configuration space first and merged in, which keeps the
// locks of the other pads.
EFI_STATUS LockPadBit(CONST GPIO_GROUP_INFO *Group, UINT32 Offset, UINT32 Pad) {
  UINT32 RegisterOffset = LockRegisterOffset(Offset, Pad);
  UINT32 Value = 0;
  if (Pad / 32 <= (Group->PadCount - 1) / 32) {
    Value = MmioRead32(PchPcrAddress(Group->PortId, RegisterOffset));
  }
  return SidebandLockWrite(static_cast<UINT8>(Group->PortId), RegisterOffset, Value | PadBit(Pad));
}

} // namespace

// GroupCount is written on every path and must not be NULL. An unknown series gives a count of 0,
// so a loop over the groups runs zero times.
CONST GPIO_GROUP_INFO *GpioGroupTable(UINT32 Series, UINT32 *GroupCount) {
  if (Series == PCH_SERIES_1) {
    *GroupCount = sizeof(kSeries1Groups) / sizeof(kSeries1Groups[0]);
    return kSeries1Groups;
  }
  if (Series == PCH_SERIES_2) {
    *GroupCount = sizeof(kSeries2Groups) / sizeof(kSeries2Groups[0]);
    return kSeries2Groups;
  }
  *GroupCount = 0;
  return NULL;
}

UINT32 PchSeriesDetect(VOID) {
  // Only a successful detection is cached. While the result is unsupported, each call reads the
  // device id again.
  if (mPchSeries != PCH_SERIES_UNSUPPORTED) {
    return mPchSeries;
  }
  UINT16 DeviceId = MmioRead16(PCH_LPC_DEVICE_ID);
  for (const DEVICE_ID_RANGE &Range : kSeries1Ids) {
    if (DeviceId >= Range.First && DeviceId <= Range.Last) {
      mPchSeries = PCH_SERIES_1;
      return mPchSeries;
    }
  }
  for (UINT16 Id : kSeries2Ids) {
    if (DeviceId == Id) {
      mPchSeries = PCH_SERIES_2;
      return mPchSeries;
    }
  }
  return mPchSeries;
}

VOID PchSeriesForget(VOID) {
  mPchSeries = PCH_SERIES_UNSUPPORTED;
}

// Checks run from the outside in, each making the next one possible: series, then group index,
// then pad number. On series 2, 0x0207000B is valid because group 7 has 12 pads, while 0x0207000C
// is not.
BOOLEAN GpioPadIsValid(UINT32 PadId) {
  UINT32 Series = PchSeriesDetect();
  // Needed before the tag comparison: PCH_SERIES_UNSUPPORTED is 3, so an identifier tagged 3 would
  // otherwise match an unsupported chipset and lead to a NULL table.
  if (Series != PCH_SERIES_1 && Series != PCH_SERIES_2) {
    return FALSE;
  }
  if (GpioPadSeries(PadId) != Series) {
    return FALSE;
  }
  UINT32 GroupCount;
  CONST GPIO_GROUP_INFO *Groups = GpioGroupTable(Series, &GroupCount);
  if (GpioPadGroup(PadId) >= GroupCount) {
    return FALSE;
  }
  return GpioPadNumber(PadId) < Groups[GpioPadGroup(PadId)].PadCount;
}

BOOLEAN GpioPadIsHostOwned(UINT32 PadId) {
  CONST GPIO_GROUP_INFO *Group = PadGroup(PadId);
  if (Group == NULL) {
    return FALSE;
  }
  UINT32 Pad = GpioPadNumber(PadId);
  // Ownership takes 4 bits per pad, 8 pads to a dword. Pad 13 is in the second dword (+4) at shift
  // 20; its low two bits must be zero for the pad to count as host owned.
  UINT32 Own = MmioRead32(PchPcrAddress(Group->PortId, Group->PadOwnOffset + (Pad / 8) * 4));
  return ((Own >> ((Pad % 8) * 4)) & 3) == 0;
}

// Changes the output bit only; direction and mode stay as they are. An invalid pad and a pad owned
// by someone else get different error codes, unlike in the two configuration functions.
EFI_STATUS GpioSetOutputState(UINT32 PadId, UINT32 Level) {
  CONST GPIO_GROUP_INFO *Group = PadGroup(PadId);
  if (Group == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  if (!GpioPadIsHostOwned(PadId)) {
    return EFI_UNSUPPORTED;
  }
  // Only bit 0 of Level counts, so 1 drives high while 0 and 2 both drive low.
  MmioAndThenOr32(PadDw0(Group, GpioPadNumber(PadId)), ~GPIO_DW0_OUTPUT, Level & 1);
  return EFI_SUCCESS;
}

// Rebuilds the two table words from the registers, the reverse of GpioSetPadConfig. DW0 of
// 0x44000201 on a driver-owned pad becomes ConfigWord0 0x0350E2E1: reset byte 0x03, trigger 2,
// receiver off, output high.
EFI_STATUS GpioGetPadConfig(UINT32 PadId, UINT32 *ConfigWord0, UINT32 *ConfigWord1) {
  CONST GPIO_GROUP_INFO *Group = PadGroup(PadId);
  // The group test comes first so that an invalid pad causes no register read. On this return
  // neither output word has been written.
  if (Group == NULL || !GpioPadIsHostOwned(PadId) || ConfigWord0 == NULL || ConfigWord1 == NULL) {
    return EFI_UNSUPPORTED;
  }
  UINT32 Pad = GpioPadNumber(PadId);
  UINT32 Dw0 = MmioRead32(PadDw0(Group, Pad));
  UINT32 Dw1 = MmioRead32(PadDw0(Group, Pad) + 4);

  // Indexed by DW0 bits 31..30. Entries 0 to 2 mirror the reset switch in GpioSetPadConfig; the
  // value 3 also reads back as 0x01.
  static constexpr UINT8 kResetByte[4] = {0x01, 0x03, 0x05, 0x01};
  UINT32 Cw0 = static_cast<UINT32>(kResetByte[Dw0 >> 30]) << GPIO_CW0_RESET_CONFIG_SHIFT;
  // Direction, and the inversion only while the receiver is enabled.
  Cw0 |= GPIO_CW0_DIR_APPLY | (Dw0 & (GPIO_DW0_TX_DISABLE | GPIO_DW0_RX_DISABLE));
  // With the receiver disabled the inversion field stays all zero, which means "leave as is" when
  // the words are applied again.
  if ((Dw0 & GPIO_DW0_RX_DISABLE) == 0) {
    Cw0 |= GPIO_CW0_DIR_INV_APPLY;
    if (Dw0 & GPIO_DW0_RX_INVERT) {
      Cw0 |= GPIO_CW0_DIR_RX_INVERT;
    }
  }
  // Interrupt routes and trigger.
  Cw0 |= GPIO_CW0_INT_ROUTE_APPLY | GPIO_CW0_INT_TRIGGER_APPLY;
  // DW0 bits 17..20 move down to bits 16..19, one position lower, with the order of the routes
  // unchanged.
  Cw0 |= ((Dw0 & GPIO_DW0_ROUTES) >> 17) << 16;
  Cw0 |= ((Dw0 & GPIO_DW0_TRIGGER) >> 25) << 21;
  // Pad mode and output level.
  Cw0 |= GPIO_CW0_PAD_MODE_APPLY | (((Dw0 & GPIO_DW0_PAD_MODE) >> 10) << 1);
  Cw0 |= GPIO_CW0_OUTPUT_APPLY | ((Dw0 & GPIO_DW0_OUTPUT) ? GPIO_CW0_OUTPUT_HIGH : 0);
  // Host-software ownership.
  Cw0 |= GPIO_CW0_HOSTOWN_APPLY;
  if (MmioRead32(PadBitRegister(Group, Group->HostOwnOffset, Pad)) & PadBit(Pad)) {
    Cw0 |= GPIO_CW0_HOSTOWN_DRIVER;
  }

  UINT32 Cw1 = GPIO_CW1_TERM_APPLY | GPIO_CW1_TOLERANCE_APPLY | GPIO_CW1_RAW_OVERRIDE_APPLY;
  // DW1 bits 10..13 go to bits 1..4: a DW1 of 0x3000 gives 0xC, and with the apply bit 0x19, the
  // same value as Term::Pu20k.
  Cw1 |= ((Dw1 & GPIO_DW1_TERMINATION) >> 10) << 1;
  Cw1 |= (Dw1 & GPIO_DW1_TOLERANCE) ? GPIO_CW1_TOLERANCE_1V8 : 0;
  Cw1 |= (Dw0 & GPIO_DW0_RAW_OVERRIDE) ? GPIO_CW1_RAW_OVERRIDE_SET : 0;
  // Set even when the pad has no lock. Applying such a word writes no lock register, since
  // GpioSetPadConfig also wants a lock bit.
  Cw1 |= GPIO_CW1_LOCK_APPLY;
  UINTN Lock = PchPcrAddress(Group->PortId, LockRegisterOffset(Group->LockOffset, Pad));
  UINTN LockTx = PchPcrAddress(Group->PortId, LockRegisterOffset(Group->LockTxOffset, Pad));
  Cw1 |= (MmioRead32(Lock) & PadBit(Pad)) ? GPIO_CW1_LOCK_CONFIG : 0;
  Cw1 |= (MmioRead32(LockTx) & PadBit(Pad)) ? GPIO_CW1_LOCK_OUTPUT : 0;

  *ConfigWord0 = Cw0;
  *ConfigWord1 = Cw1;
  return EFI_SUCCESS;
}

// Collects all requested fields into a mask and a value per register, then writes registers,
// per-pad bits and locks in that order. ConfigWord0 0x0300E2E1 gives DW0 mask 0xC01E1F01 and value
// 0x40000201, sets host-software ownership and clears the pad's GPE enable and, where the group
// has one, NMI enable.
EFI_STATUS GpioSetPadConfig(UINT32 PadId, UINT32 ConfigWord0, UINT32 ConfigWord1) {
  CONST GPIO_GROUP_INFO *Group = PadGroup(PadId);
  if (Group == NULL || !GpioPadIsHostOwned(PadId)) {
    return EFI_UNSUPPORTED;
  }
  UINT32 Pad = GpioPadNumber(PadId);
  EFI_STATUS Status = EFI_SUCCESS;
  UINT32 Dw0Mask = 0;
  UINT32 Dw0Value = 0;
  UINT32 Dw1Mask = 0;
  UINT32 Dw1Value = 0;

  // Reset configuration (byte 3).
  UINT32 ResetByte = ConfigWord0 >> GPIO_CW0_RESET_CONFIG_SHIFT;
  if (ResetByte != 0) {
    switch (ResetByte) {
    case 0x01:
    case 0x09:
      // Mask without value: the reset field is cleared to 0.
      Dw0Mask |= GPIO_DW0_RESET;
      break;
    case 0x03:
    case 0x0B:
      Dw0Mask |= GPIO_DW0_RESET;
      Dw0Value |= 1u << 30;
      break;
    case 0x05:
    case 0x0D:
      Dw0Mask |= GPIO_DW0_RESET;
      Dw0Value |= 2u << 30;
      break;
    default: // 0x07, 0x0F and the values without a meaning
      // Recorded, not returned at once: the reset field stays untouched and the remaining fields
      // are still applied.
      Status = EFI_INVALID_PARAMETER;
      break;
    }
  }
  // Interrupt trigger (bits 20..22) and routes (bits 15..19).
  if (ConfigWord0 & (GPIO_CW0_INT_TRIGGER_APPLY | GPIO_CW0_INT_TRIGGER_MASK)) {
    // Value bits without their apply bit also count as a request, here and in the other DW0 and
    // DW1 fields. Edge is 1 at bit 21 and lands at bit 25.
    Dw0Mask |= GPIO_DW0_TRIGGER;
    Dw0Value |= ((ConfigWord0 & GPIO_CW0_INT_TRIGGER_MASK) >> 21) << 25;
  }
  if (ConfigWord0 & (GPIO_CW0_INT_ROUTE_APPLY | GPIO_CW0_INT_ROUTE_MASK)) {
    Dw0Mask |= GPIO_DW0_ROUTES;
    Dw0Value |= ((ConfigWord0 & GPIO_CW0_INT_ROUTE_MASK) >> 16) << 17;
  }
  // Direction: buffer enables (bits 7..9), then the receive inversion (bits 10..11).
  if (ConfigWord0 & (GPIO_CW0_DIR_APPLY | GPIO_CW0_DIR_TX_DISABLE | GPIO_CW0_DIR_RX_DISABLE)) {
    Dw0Mask |= GPIO_DW0_TX_DISABLE | GPIO_DW0_RX_DISABLE;
    // No shift: the two disable bits have the same positions, 8 and 9, in ConfigWord0 and DW0.
    Dw0Value |= ConfigWord0 & (GPIO_CW0_DIR_TX_DISABLE | GPIO_CW0_DIR_RX_DISABLE);
  }
  if (ConfigWord0 & (GPIO_CW0_DIR_INV_APPLY | GPIO_CW0_DIR_RX_INVERT)) {
    Dw0Mask |= GPIO_DW0_RX_INVERT;
    Dw0Value |= (ConfigWord0 & GPIO_CW0_DIR_RX_INVERT) ? GPIO_DW0_RX_INVERT : 0;
  }
  // Output level.
  if (ConfigWord0 & (GPIO_CW0_OUTPUT_APPLY | GPIO_CW0_OUTPUT_HIGH)) {
    Dw0Mask |= GPIO_DW0_OUTPUT;
    Dw0Value |= (ConfigWord0 & GPIO_CW0_OUTPUT_HIGH) ? GPIO_DW0_OUTPUT : 0;
  }
  // Raw override (ConfigWord1 bits 13..14).
  if (ConfigWord1 & (GPIO_CW1_RAW_OVERRIDE_APPLY | GPIO_CW1_RAW_OVERRIDE_SET)) {
    Dw0Mask |= GPIO_DW0_RAW_OVERRIDE;
    Dw0Value |= (ConfigWord1 & GPIO_CW1_RAW_OVERRIDE_SET) ? GPIO_DW0_RAW_OVERRIDE : 0;
  }
  // Pad mode.
  if (ConfigWord0 & (GPIO_CW0_PAD_MODE_APPLY | GPIO_CW0_PAD_MODE_MASK)) {
    Dw0Mask |= GPIO_DW0_PAD_MODE;
    // Native1 arrives as 0x2 in ConfigWord0 and becomes 0x400 in DW0.
    Dw0Value |= ((ConfigWord0 & GPIO_CW0_PAD_MODE_MASK) >> 1) << 10;
  }
  // DW1: termination and voltage tolerance.
  if (ConfigWord1 & (GPIO_CW1_TERM_APPLY | GPIO_CW1_TERM_MASK)) {
    Dw1Mask |= GPIO_DW1_TERMINATION;
    Dw1Value |= ((ConfigWord1 & GPIO_CW1_TERM_MASK) >> 1) << 10;
  }
  if (ConfigWord1 & (GPIO_CW1_TOLERANCE_APPLY | GPIO_CW1_TOLERANCE_1V8)) {
    Dw1Mask |= GPIO_DW1_TOLERANCE;
    Dw1Value |= (ConfigWord1 & GPIO_CW1_TOLERANCE_1V8) ? GPIO_DW1_TOLERANCE : 0;
  }

  UINTN Dw0 = PadDw0(Group, Pad);
  // One read-modify-write covers all DW0 fields, so mode, direction and level change together and
  // the pad passes through no mixed state. An empty mask skips the access.
  if (Dw0Mask != 0) {
    MmioAndThenOr32(Dw0, ~Dw0Mask, Dw0Value);
  }
  if (Dw1Mask != 0) {
    MmioAndThenOr32(Dw0 + 4, ~Dw1Mask, Dw1Value);
  }

  // Per-pad bits: host-software ownership, GPE enable, NMI enable.
  if (ConfigWord0 & (GPIO_CW0_HOSTOWN_APPLY | GPIO_CW0_HOSTOWN_DRIVER)) {
    UpdatePadBit(Group, Group->HostOwnOffset, Pad, (ConfigWord0 & GPIO_CW0_HOSTOWN_DRIVER) != 0);
  }
  // Clear first, set after: an entry with both the apply bit and the SCI route must end up
  // enabled. Without the apply bit, an enable that is already set stays.
  if (ConfigWord0 & GPIO_CW0_INT_ROUTE_APPLY) {
    UpdatePadBit(Group, Group->GpeEnableOffset, Pad, FALSE);
  }
  if (ConfigWord0 & GPIO_CW0_INT_ROUTE_SCI) {
    UpdatePadBit(Group, Group->GpeEnableOffset, Pad, TRUE);
  }
  // Groups without NMI registers hold GPIO_NO_REGISTER here and must not reach UpdatePadBit. An
  // NMI request on them is reported as unsupported, unless an earlier error is already recorded;
  // the other settings are still applied.
  if (Group->NmiEnableOffset == GPIO_NO_REGISTER) {
    if ((ConfigWord0 & GPIO_CW0_INT_ROUTE_NMI) && Status == EFI_SUCCESS) {
      Status = EFI_UNSUPPORTED;
    }
  } else {
    if (ConfigWord0 & GPIO_CW0_INT_ROUTE_APPLY) {
      UpdatePadBit(Group, Group->NmiEnableOffset, Pad, FALSE);
    }
    if (ConfigWord0 & GPIO_CW0_INT_ROUTE_NMI) {
      UpdatePadBit(Group, Group->NmiEnableOffset, Pad, TRUE);
    }
  }

  // Locks, through the sideband (the lock registers are not writable over the private
  // configuration space).
  if ((ConfigWord1 & GPIO_CW1_LOCK_APPLY) && (ConfigWord1 & GPIO_CW1_LOCK_CONFIG)) {
    // Locks come last, after the settings they are to hold. Unlike the other fields they need the
    // apply bit as well as the lock bit. A failure here does not stop the second lock; the first
    // error is the one returned.
    EFI_STATUS LockStatus = LockPadBit(Group, Group->LockOffset, Pad);
    if (EFI_ERROR(LockStatus) && Status == EFI_SUCCESS) {
      Status = LockStatus;
    }
  }
  if ((ConfigWord1 & GPIO_CW1_LOCK_APPLY) && (ConfigWord1 & GPIO_CW1_LOCK_OUTPUT)) {
    EFI_STATUS LockStatus = LockPadBit(Group, Group->LockTxOffset, Pad);
    if (EFI_ERROR(LockStatus) && Status == EFI_SUCCESS) {
      Status = LockStatus;
    }
  }
  // An error does not mean that the pad is unchanged, as the pad registers may have been written
  // before or despite it.
  return Status;
}

// Sends one register write as a sideband message: wait for idle, fill in the message registers,
// set the busy bit, wait again, then check the response. A time-out in either wait and a nonzero
// response all return EFI_DEVICE_ERROR.
EFI_STATUS SidebandLockWrite(UINT8 PortId, UINT32 Offset, UINT32 Data) {
  // A hidden device reads all ones; unhide it for the message and hide it again on every path.
  BOOLEAN Hidden = MmioRead16(PCH_SIDEBAND_CFG_BASE) == 0xFFFF;
  if (Hidden) {
    MmioWrite8(PCH_SIDEBAND_HIDE, 0);
  }

  EFI_STATUS Status = EFI_DEVICE_ERROR;
  UINT16 SbStatus = 0;
  if (SidebandWaitIdle(&SbStatus)) {
    // The port goes in the top byte and the low half of the offset below it: port 0xAF, offset
    // 0x90 gives 0xAF000090. The upper half of the offset goes to the extended address register.
    MmioWrite32(PCH_SIDEBAND_ADDRESS, (static_cast<UINT32>(PortId) << 24) | (Offset & 0xFFFF));
    MmioWrite32(PCH_SIDEBAND_EXT_ADDR, Offset >> 16);
    // Puts 0x13 in the high byte and keeps bits 0..6. Bit 0 was just seen clear, so this write
    // prepares the message without starting it.
    MmioWrite16(PCH_SIDEBAND_STATUS,
                static_cast<UINT16>((MmioRead16(PCH_SIDEBAND_STATUS) & 0x7F) | 0x1300));
    MmioWrite16(PCH_SIDEBAND_ROUTE, 0xF000);
    MmioWrite32(PCH_SIDEBAND_DATA, Data);
    // Setting the busy bit starts the transfer, so address, route and data must all be in place
    // before this line.
    MmioWrite16(PCH_SIDEBAND_STATUS, static_cast<UINT16>(MmioRead16(PCH_SIDEBAND_STATUS) | 1));
    if (SidebandWaitIdle(&SbStatus)) {
      // Bits 2..1 are the response, taken from the same read that showed the interface idle; zero
      // means success.
      Status = ((SbStatus >> 1) & 3) != 0 ? EFI_DEVICE_ERROR : EFI_SUCCESS;
    }
  }

  // Reached after time-outs too, and only for a device found hidden, so one that was visible on
  // entry stays visible.
  if (Hidden) {
    MmioWrite8(PCH_SIDEBAND_HIDE, 1);
  }
  return Status;
}
