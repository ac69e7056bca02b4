// PCH GPIO pads: the pad identifier, the 12-byte table entry, the group register maps of the two
// supported PCH series, and the register-level pad operations.
//
// Every field of an entry's two configuration words is an apply bit plus value bits; a field whose
// bits are all zero leaves that setting of the pad as it is.  The constexpr helpers at the end
// compose entries from named fields, so board tables read as one line per pad.
#pragma once

#include <Uefi/Base.h>

// ---------------------------------------------------------------------------------------------
// Pad identifier: bits 31..24 series tag (1 or 2), 23..16 group index, 15..0 pad in the group.
// ---------------------------------------------------------------------------------------------
constexpr UINT32 GpioPadId(UINT32 Series, UINT32 Group, UINT32 Pad) {
  return (Series << 24) | (Group << 16) | (Pad & 0xFFFF);
}
constexpr UINT32 GpioPadSeries(UINT32 PadId) {
  return PadId >> 24;
}
constexpr UINT32 GpioPadGroup(UINT32 PadId) {
  return (PadId >> 16) & 0xFF;
}
constexpr UINT32 GpioPadNumber(UINT32 PadId) {
  return PadId & 0xFFFF;
}

// PchSeriesDetect results.
#define PCH_SERIES_1           1u
#define PCH_SERIES_2           2u
#define PCH_SERIES_UNSUPPORTED 3u

#pragma pack(1)
typedef struct {
  UINT32 PadId;
  UINT32 ConfigWord0;
  UINT32 ConfigWord1;
} GPIO_TABLE_ENTRY;
#pragma pack()
static_assert(sizeof(GPIO_TABLE_ENTRY) == 12, "GPIO_TABLE_ENTRY is 12 bytes");
static_assert(offsetof(GPIO_TABLE_ENTRY, ConfigWord0) == 4, "ConfigWord0 at 4");
static_assert(offsetof(GPIO_TABLE_ENTRY, ConfigWord1) == 8, "ConfigWord1 at 8");

// Registers of one pad group.  GPIO_NO_REGISTER: the group has no such register.
#define GPIO_NO_REGISTER 0xFFFFFFFFu
typedef struct {
  UINT32 PortId;
  UINT32 PadOwnOffset;
  UINT32 HostOwnOffset;
  UINT32 InterruptStatusOffset;
  UINT32 InterruptEnableOffset;
  UINT32 GpeStatusOffset;
  UINT32 GpeEnableOffset;
  UINT32 SmiStatusOffset;
  UINT32 SmiEnableOffset;
  UINT32 NmiStatusOffset;
  UINT32 NmiEnableOffset;
  UINT32 LockOffset;
  UINT32 LockTxOffset;
  UINT32 PadCfgOffset;
  UINT32 PadCount;
} GPIO_GROUP_INFO;
static_assert(sizeof(GPIO_GROUP_INFO) == 15 * 4, "GPIO_GROUP_INFO is 15 UINT32");

// ---------------------------------------------------------------------------------------------
// ConfigWord0 fields
// ---------------------------------------------------------------------------------------------
#define GPIO_CW0_PAD_MODE_APPLY     0x00000001u
#define GPIO_CW0_PAD_MODE_MASK      0x0000000Eu // bits 1..3 -> DW0 bits 10..12
#define GPIO_CW0_HOSTOWN_APPLY      0x00000020u
#define GPIO_CW0_HOSTOWN_DRIVER     0x00000040u // host-software ownership bit set
#define GPIO_CW0_DIR_APPLY          0x00000080u
#define GPIO_CW0_DIR_TX_DISABLE     0x00000100u
#define GPIO_CW0_DIR_RX_DISABLE     0x00000200u
#define GPIO_CW0_DIR_INV_APPLY      0x00000400u
#define GPIO_CW0_DIR_RX_INVERT      0x00000800u
#define GPIO_CW0_OUTPUT_APPLY       0x00002000u
#define GPIO_CW0_OUTPUT_HIGH        0x00004000u
#define GPIO_CW0_INT_ROUTE_APPLY    0x00008000u
#define GPIO_CW0_INT_ROUTE_NMI      0x00010000u
#define GPIO_CW0_INT_ROUTE_SMI      0x00020000u
#define GPIO_CW0_INT_ROUTE_SCI      0x00040000u // also the GPE enable bit
#define GPIO_CW0_INT_ROUTE_APIC     0x00080000u
#define GPIO_CW0_INT_ROUTE_MASK     0x000F0000u
#define GPIO_CW0_INT_TRIGGER_APPLY  0x00100000u
#define GPIO_CW0_INT_TRIGGER_MASK   0x00600000u // bits 21..22 -> DW0 bits 25..26
#define GPIO_CW0_RESET_CONFIG_SHIFT 24

// ConfigWord1 fields
#define GPIO_CW1_TERM_APPLY         0x00000001u
#define GPIO_CW1_TERM_MASK          0x0000001Eu // bits 1..4 -> DW1 bits 10..13
#define GPIO_CW1_TOLERANCE_APPLY    0x00000020u
#define GPIO_CW1_TOLERANCE_1V8      0x00000040u
#define GPIO_CW1_LOCK_APPLY         0x00000200u
#define GPIO_CW1_LOCK_CONFIG        0x00000400u
#define GPIO_CW1_LOCK_OUTPUT        0x00000800u
#define GPIO_CW1_RAW_OVERRIDE_APPLY 0x00002000u
#define GPIO_CW1_RAW_OVERRIDE_SET   0x00004000u

// Pad register bits (DW0 / DW1).
#define GPIO_DW0_OUTPUT       0x00000001u
#define GPIO_DW0_TX_DISABLE   0x00000100u
#define GPIO_DW0_RX_DISABLE   0x00000200u
#define GPIO_DW0_PAD_MODE     0x00001C00u
#define GPIO_DW0_ROUTES       0x001E0000u
#define GPIO_DW0_RX_INVERT    0x00800000u
#define GPIO_DW0_TRIGGER      0x06000000u
#define GPIO_DW0_RAW_OVERRIDE 0x10000000u
#define GPIO_DW0_RESET        0xC0000000u
#define GPIO_DW1_TERMINATION  0x00003C00u
#define GPIO_DW1_TOLERANCE    0x02000000u

// Where the registers are.
#define PCH_PCR_BASE          0xFD000000u
#define PCH_PCIE_CFG_BASE     0xF0000000u
#define PCH_LPC_DEVICE_ID     0xF00F8002u // bus 0, device 31, function 0, offset 2
#define PCH_SIDEBAND_CFG_BASE 0xF00F9000u // bus 0, device 31, function 1
#define PCH_SIDEBAND_ADDRESS  (PCH_SIDEBAND_CFG_BASE + 0xD0)
#define PCH_SIDEBAND_DATA     (PCH_SIDEBAND_CFG_BASE + 0xD4)
#define PCH_SIDEBAND_STATUS   (PCH_SIDEBAND_CFG_BASE + 0xD8) // UINT16: bit 0 busy, 2..1 response
#define PCH_SIDEBAND_ROUTE    (PCH_SIDEBAND_CFG_BASE + 0xDA) // UINT16
#define PCH_SIDEBAND_EXT_ADDR (PCH_SIDEBAND_CFG_BASE + 0xDC)
#define PCH_SIDEBAND_HIDE     (PCH_SIDEBAND_CFG_BASE + 0xE1) // UINT8: 1 hides the device

// The bound of each sideband busy wait, in reads of the status register.  The pad-access tests
// build this code with a smaller bound so that a time-out takes milliseconds; the module itself
// is built with the hardware's bound (pinned in BoardGpioPei.cpp).
#ifndef PCH_SIDEBAND_POLL_LIMIT
#define PCH_SIDEBAND_POLL_LIMIT 0x0FFFFFFFu
#endif

constexpr UINTN PchPcrAddress(UINT32 PortId, UINT32 Offset) {
  return PCH_PCR_BASE + (PortId << 16) + Offset;
}

// ---------------------------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------------------------
UINT32 PchSeriesDetect(VOID);
BOOLEAN GpioPadIsValid(UINT32 PadId);
BOOLEAN GpioPadIsHostOwned(UINT32 PadId);
EFI_STATUS GpioSetOutputState(UINT32 PadId, UINT32 Level);
EFI_STATUS GpioGetPadConfig(UINT32 PadId, UINT32 *ConfigWord0, UINT32 *ConfigWord1);
EFI_STATUS GpioSetPadConfig(UINT32 PadId, UINT32 ConfigWord0, UINT32 ConfigWord1);
EFI_STATUS SidebandLockWrite(UINT8 PortId, UINT32 Offset, UINT32 Data);

// The group map of a series (NULL and 0 for anything but 1 and 2).
CONST GPIO_GROUP_INFO *GpioGroupTable(UINT32 Series, UINT32 *GroupCount);
// Forgets the detected series (the cache starts over at "unsupported").
VOID PchSeriesForget(VOID);

// ---------------------------------------------------------------------------------------------
// Composing entries from named fields
// ---------------------------------------------------------------------------------------------
namespace GpioCfg {

enum class Mode : UINT32 { Gpio = 0, Native1 = 1, Native2 = 2, Native3 = 3, Native4 = 4 };
// Who drives the pad at run time: ACPI code, or the operating system's GPIO driver.
enum class Own : UINT32 {
  Keep = 0,
  Acpi = GPIO_CW0_HOSTOWN_APPLY,
  Driver = GPIO_CW0_HOSTOWN_APPLY | GPIO_CW0_HOSTOWN_DRIVER
};
enum class Dir : UINT32 {
  Keep = 0,
  Out = GPIO_CW0_DIR_APPLY | GPIO_CW0_DIR_RX_DISABLE,
  In = GPIO_CW0_DIR_APPLY | GPIO_CW0_DIR_TX_DISABLE | GPIO_CW0_DIR_INV_APPLY,
  InInv = GPIO_CW0_DIR_APPLY | GPIO_CW0_DIR_TX_DISABLE | GPIO_CW0_DIR_INV_APPLY |
          GPIO_CW0_DIR_RX_INVERT,
  InOut = GPIO_CW0_DIR_APPLY | GPIO_CW0_DIR_INV_APPLY,
  Off = GPIO_CW0_DIR_APPLY | GPIO_CW0_DIR_TX_DISABLE | GPIO_CW0_DIR_RX_DISABLE,
};
enum class Out : UINT32 {
  Keep = 0,
  Low = GPIO_CW0_OUTPUT_APPLY,
  High = GPIO_CW0_OUTPUT_APPLY | GPIO_CW0_OUTPUT_HIGH
};
// Interrupt routes (combinable); None applies "routed nowhere".
enum class Route : UINT32 {
  Keep = 0,
  None = GPIO_CW0_INT_ROUTE_APPLY,
  Nmi = GPIO_CW0_INT_ROUTE_APPLY | GPIO_CW0_INT_ROUTE_NMI,
  Smi = GPIO_CW0_INT_ROUTE_APPLY | GPIO_CW0_INT_ROUTE_SMI,
  Sci = GPIO_CW0_INT_ROUTE_APPLY | GPIO_CW0_INT_ROUTE_SCI,
  Apic = GPIO_CW0_INT_ROUTE_APPLY | GPIO_CW0_INT_ROUTE_APIC
};
enum class Trig : UINT32 {
  Keep = 0,
  Level = GPIO_CW0_INT_TRIGGER_APPLY | (0u << 21),
  Edge = GPIO_CW0_INT_TRIGGER_APPLY | (1u << 21),
  Off = GPIO_CW0_INT_TRIGGER_APPLY | (2u << 21),
  BothEdges = GPIO_CW0_INT_TRIGGER_APPLY | (3u << 21)
};
// Reset configuration byte: which reset returns the pad to its default.
enum class Rst : UINT32 { Keep = 0, PwrOk = 0x01, Deep = 0x03, PltRst = 0x05 };
enum class Term : UINT32 {
  Keep = 0,
  None = 0x01 | (0x0 << 1),
  Pd5k = 0x01 | (0x2 << 1),
  Pd20k = 0x01 | (0x4 << 1),
  Pu1k = 0x01 | (0x9 << 1),
  Pu5k = 0x01 | (0xA << 1),
  Pu2k = 0x01 | (0xB << 1),
  Pu20k = 0x01 | (0xC << 1),
  Native = 0x01 | (0xF << 1)
};
enum class Lock : UINT32 {
  None = 0,
  Config = GPIO_CW1_LOCK_APPLY | GPIO_CW1_LOCK_CONFIG,
  Output = GPIO_CW1_LOCK_APPLY | GPIO_CW1_LOCK_OUTPUT,
  Both = GPIO_CW1_LOCK_APPLY | GPIO_CW1_LOCK_CONFIG | GPIO_CW1_LOCK_OUTPUT
};

constexpr Route operator|(Route A, Route B) {
  return static_cast<Route>(static_cast<UINT32>(A) | static_cast<UINT32>(B));
}

struct Pad {
  UINT32 Id;
  Mode PadMode = Mode::Gpio;
  Own Owner = Own::Keep;
  Dir Direction = Dir::Keep;
  Out Output = Out::Keep;
  Route Routes = Route::Keep;
  Trig Trigger = Trig::Keep;
  Rst Reset = Rst::Keep;
  Term Termination = Term::Keep;
  Lock Locks = Lock::None;
};

constexpr GPIO_TABLE_ENTRY Entry(const Pad &P) {
  UINT32 Cw0 = GPIO_CW0_PAD_MODE_APPLY | (static_cast<UINT32>(P.PadMode) << 1) |
               static_cast<UINT32>(P.Owner) | static_cast<UINT32>(P.Direction) |
               static_cast<UINT32>(P.Output) | static_cast<UINT32>(P.Routes) |
               static_cast<UINT32>(P.Trigger) |
               (static_cast<UINT32>(P.Reset) << GPIO_CW0_RESET_CONFIG_SHIFT);
  UINT32 Cw1 = static_cast<UINT32>(P.Termination) | static_cast<UINT32>(P.Locks);
  return GPIO_TABLE_ENTRY{P.Id, Cw0, Cw1};
}

// A GPIO output driven to Level, owned by the driver, no interrupt.
constexpr GPIO_TABLE_ENTRY Gpo(UINT32 Id, Out Level, Rst Reset, Term T = Term::None,
                               Lock L = Lock::None) {
  return Entry(
      Pad{Id, Mode::Gpio, Own::Driver, Dir::Out, Level, Route::None, Trig::Keep, Reset, T, L});
}
// A GPIO input with its interrupt routes and trigger.
constexpr GPIO_TABLE_ENTRY Gpi(UINT32 Id, Route R, Trig Tg, Rst Reset, Term T = Term::None,
                               Own O = Own::Acpi) {
  return Entry(Pad{Id, Mode::Gpio, O, Dir::In, Out::Keep, R, Tg, Reset, T, Lock::None});
}
// A GPIO input whose level the receiver inverts.
constexpr GPIO_TABLE_ENTRY GpiInv(UINT32 Id, Route R, Trig Tg, Rst Reset, Term T = Term::None) {
  return Entry(Pad{Id, Mode::Gpio, Own::Acpi, Dir::InInv, Out::Keep, R, Tg, Reset, T, Lock::None});
}
// A pad given to one of its native functions.
constexpr GPIO_TABLE_ENTRY Nf(UINT32 Id, Mode M, Rst Reset, Term T = Term::None, Dir D = Dir::In) {
  return Entry(
      Pad{Id, M, Own::Driver, D, Out::Keep, Route::None, Trig::Keep, Reset, T, Lock::None});
}
// An unused pad: buffers off.
constexpr GPIO_TABLE_ENTRY Unused(UINT32 Id, Rst Reset, Term T = Term::None) {
  return Entry(Pad{Id, Mode::Gpio, Own::Acpi, Dir::Off, Out::Keep, Route::None, Trig::Keep, Reset,
                   T, Lock::None});
}

// The telling rows of the family-A board table, pinned.
static_assert(Gpo(0x02000007, Out::High, Rst::Deep).ConfigWord0 == 0x0300E2E1, "GPO high, deep");
static_assert(Gpo(0x02000007, Out::High, Rst::Deep).ConfigWord1 == 0x00000001, "no termination");
static_assert(Gpo(0x0200000C, Out::Low, Rst::PwrOk).ConfigWord0 == 0x0100A2E1, "GPO low");
static_assert(Nf(0x02000010, Mode::Native1, Rst::Deep).ConfigWord0 == 0x030085E3, "native 1");

} // namespace GpioCfg
