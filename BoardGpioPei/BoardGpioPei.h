// BoardGpioPei: per-board configuration of the early boot, published through dynamic PCDs.
//
// Consumes
//   PCD_PPI (gPcdPpiGuid), by token number of this build:
//     PcdBoardIdentity (258, pointer: UINT16 BoardId, UINT16 BoardVariant), written outside;
//     PcdBoardConfigRegistry (287, UINT32) and PcdBoardConfigDispatcher (23, UINT64), shared
//     with the other board modules.
//   EFI_PEI_READ_ONLY_VARIABLE2_PPI: "Setup" (gSetupVariableGuid, 1464 bytes) and "SaSetup"
//     (gSaSetupVariableGuid, 516 bytes).
//   PEI services: LocatePpi, GetBootMode, AllocatePool.
//   Hardware (lib/IoLib): CPUID leaf 1; the PCH LPC device id, GPIO communities and sideband
//     interface (GpioPad.h).
// Produces
//   The registry of board-configuration row tables (slot 1, then the first free slots), the
//   dispatcher address, and the board PCDs listed below.  The late GPIO hook, when the platform
//   calls it, programs pads directly.
#pragma once

#include <Uefi/Base.h>

#include "GpioPad.h"

// ---------------------------------------------------------------------------------------------
// Registry and dispatch
// ---------------------------------------------------------------------------------------------
typedef EFI_STATUS(EFIAPI *BOARD_CONFIG_FUNCTION)(VOID *Context);
typedef EFI_STATUS(EFIAPI *BOARD_LATE_GPIO_HOOK)(VOID);

#define BOARD_ID_ANY            0xF000
#define BOARD_CONFIG_SLOTS      16
#define BOARD_CONFIG_FIRST_SLOT 16 // "take the first free slot from 2 to 15"

#pragma pack(1)
typedef struct {
  UINT16 BoardId; // BOARD_ID_ANY matches every board
  UINT16 Reserved;
  BOARD_CONFIG_FUNCTION Function;
} BOARD_CONFIG_ROW;
#pragma pack()
#if defined(__i386__)
static_assert(sizeof(BOARD_CONFIG_ROW) == 8, "a row is 8 bytes on IA32");
static_assert(BOARD_CONFIG_SLOTS * sizeof(VOID *) == 64, "the registry is 64 bytes on IA32");
#endif

EFI_STATUS RegisterBoardConfigTable(CONST BOARD_CONFIG_ROW *Table, UINTN Slot);
EFI_STATUS EFIAPI BoardConfigDispatch(VOID *Context);
VOID RegisterBoardConfigTables(VOID);

// ---------------------------------------------------------------------------------------------
// HD-audio codec verb table
// ---------------------------------------------------------------------------------------------
#pragma pack(1)
typedef struct {
  UINT16 VendorId;
  UINT16 DeviceId;
  UINT8 RevisionId; // 0xFF: any
  UINT8 SdiNumber;  // 0xFF: any
  UINT16 DataDwords;
} HDA_VERB_TABLE_HEADER;
#pragma pack()
static_assert(sizeof(HDA_VERB_TABLE_HEADER) == 8, "verb table header is 8 bytes");

// A verb table with its verbs right after the header.
template <UINTN N>
struct HDA_VERB_TABLE {
  HDA_VERB_TABLE_HEADER Header;
  UINT32 Verbs[N];
  static constexpr UINTN VerbCount = N;
};

// ---------------------------------------------------------------------------------------------
// Board PCD token numbers of this build
// ---------------------------------------------------------------------------------------------
namespace BoardPcd {
inline constexpr UINTN Dispatcher = 23;         // PcdBoardConfigDispatcher, UINT64
inline constexpr UINTN Identity = 258;          // PcdBoardIdentity, pointer
inline constexpr UINTN Registry = 287;          // PcdBoardConfigRegistry, UINT32
inline constexpr UINTN LateGpioHook = 261;      // PcdBoardLateGpioHook, UINT32
inline constexpr UINTN LateHookParameter = 270; // UINT8, 3 for board 32
// Lists: a pointer and a UINT16 count.
inline constexpr UINTN GpioTable = 51, GpioTableSize = 52;
inline constexpr UINTN GpioTable2 = 53, GpioTable2Size = 54;
inline constexpr UINTN ValueTable = 40, ValueTableSize = 41;
inline constexpr UINTN GpioTableExtra = 293, GpioTableExtraSize = 294;
inline constexpr UINTN SmallGpioA = 57, SmallGpioASize = 58;
inline constexpr UINTN SmallGpioB = 62, SmallGpioBSize = 63;
inline constexpr UINTN SmallValueA = 59, SmallValueASize = 60;
inline constexpr UINTN SmallValueB = 64, SmallValueBSize = 65;
// Single pointers.
inline constexpr UINTN GpioSingle = 55;     // one GPIO entry
inline constexpr UINTN GpioListEarly = 56;  // ended by PadId 0
inline constexpr UINTN GpioListResume = 61; // ended by PadId 0
inline constexpr UINTN HdaVerbTable = 44, HdaVerbTable2 = 45, HdaVerbTable3 = 46;
inline constexpr UINTN HdaVerbFixed1 = 47, HdaVerbFixed2 = 48, HdaVerbFixed3 = 49;
inline constexpr UINTN HdaDisplayAudio = 50;
// Switches (BOOLEAN) and settings (UINT8).
inline constexpr UINTN SwitchA = 66, SwitchB = 67, SwitchC = 68, SwitchD = 69, SwitchE = 70;
inline constexpr UINTN SwitchF = 71, SwitchG = 72, SwitchH = 275, SwitchI = 276;
inline constexpr UINTN SwitchJ = 295, SwitchK = 296, SwitchL = 297, SwitchM = 298;
inline constexpr UINTN SmallTablesPresent = 291; // BOOLEAN
inline constexpr UINTN SettingA = 277, SettingB = 292;
// Hot-plug controller descriptions: the first group at 208..229, the second at 230..251 (same
// shape, 22 tokens further), a third at 252..254.
inline constexpr UINTN HotPlug = 208;
inline constexpr UINTN HotPlug2 = 230;
inline constexpr UINTN HotPlugOffsetType = 0;       // UINT32
inline constexpr UINTN HotPlugOffsetKind = 1;       // UINT8
inline constexpr UINTN HotPlugOffsetPorts = 2;      // UINT8
inline constexpr UINTN HotPlugOffsetIndex = 3;      // UINT8
inline constexpr UINTN HotPlugOffsetPowerPad = 4;   // UINT32
inline constexpr UINTN HotPlugOffsetEnabled = 6;    // BOOLEAN
inline constexpr UINTN HotPlugOffsetLanes = 12;     // UINT8
inline constexpr UINTN HotPlugOffsetWakePad = 14;   // UINT32
inline constexpr UINTN HotPlugOffsetWakeLevel = 15; // BOOLEAN
inline constexpr UINTN HotPlugOffsetMethod = 17;    // UINT32, four ASCII characters
inline constexpr UINTN HotPlugOffsetDevice = 18;    // UINT16
inline constexpr UINTN HotPlugOffsetRoot = 19;      // UINT8
inline constexpr UINTN HotPlugOffsetGpe = 20;       // UINT32
inline constexpr UINTN HotPlugOffsetWake = 21;      // BOOLEAN
inline constexpr UINTN HotPlug3Enabled = 252, HotPlug3Ports = 253, HotPlug3Root = 254;
inline constexpr UINTN SidePowerPad = 299, SideResetPad = 300; // UINT32 pad ids
} // namespace BoardPcd

// Four ASCII characters as a little-endian UINT32 ("_E0C" -> '_' in the low byte).
constexpr UINT32 AcpiMethodName(const char (&Name)[5]) {
  return static_cast<UINT32>(static_cast<UINT8>(Name[0])) |
         (static_cast<UINT32>(static_cast<UINT8>(Name[1])) << 8) |
         (static_cast<UINT32>(static_cast<UINT8>(Name[2])) << 16) |
         (static_cast<UINT32>(static_cast<UINT8>(Name[3])) << 24);
}

// ---------------------------------------------------------------------------------------------
// PCD writes (BoardPcd.cpp); statuses of these best-effort writes are ignored by the callers.
// ---------------------------------------------------------------------------------------------
VOID BoardSetPointer(UINTN Token, CONST VOID *Address);
VOID BoardSetGpioList(UINTN Token, UINTN CountToken, CONST GPIO_TABLE_ENTRY *Table, UINT16 Count);
VOID BoardSetValueList(UINTN Token, UINTN CountToken, CONST UINT32 *Table, UINT16 Count);
VOID BoardSetBool(UINTN Token, BOOLEAN Value);
VOID BoardSet8(UINTN Token, UINT8 Value);
VOID BoardSet16(UINTN Token, UINT16 Value);
VOID BoardSet32(UINTN Token, UINT32 Value);
VOID BoardSetLateHook(BOARD_LATE_GPIO_HOOK Hook);
// Publishes a verb table, first writing its verb count into the header when Publish says so.
template <UINTN N>
VOID BoardSetVerbTable(UINTN Token, HDA_VERB_TABLE<N> &Table, BOOLEAN WriteCount) {
  if (WriteCount) {
    Table.Header.DataDwords = static_cast<UINT16>(N);
  }
  BoardSetPointer(Token, &Table);
}

// The board identity; 0 and 0 when the PCD holds nothing.
VOID BoardReadIdentity(UINT16 *BoardId, UINT16 *BoardVariant);
// Reads a variable into a zeroed buffer of exactly Size bytes.
EFI_STATUS BoardReadVariable(CONST CHAR16 *Name, CONST EFI_GUID *Guid, VOID *Buffer, UINTN Size);
EFI_STATUS BoardGetBootMode(UINT32 *BootMode);

#define SETUP_VARIABLE_SIZE   1464
#define SASETUP_VARIABLE_SIZE 516

// ---------------------------------------------------------------------------------------------
// Configuration functions (BoardGeneric.cpp, BoardFamilies.cpp, BoardHooks.cpp)
// ---------------------------------------------------------------------------------------------
EFI_STATUS EFIAPI BoardConfigGeneric(VOID *Context);
EFI_STATUS EFIAPI BoardConfigFamilyA(VOID *Context);
EFI_STATUS EFIAPI BoardConfigFamilyAWrapper(VOID *Context);
EFI_STATUS EFIAPI BoardConfigFamilyB(VOID *Context);
EFI_STATUS EFIAPI BoardConfigFamilyBWrapper(VOID *Context);
EFI_STATUS EFIAPI BoardConfigFamilyC(VOID *Context);
EFI_STATUS EFIAPI BoardConfigFamilyCWrapper(VOID *Context);
EFI_STATUS EFIAPI BoardConfigFamilyD(VOID *Context);
EFI_STATUS EFIAPI BoardHdaOverrideFamilyA(VOID *Context);
EFI_STATUS EFIAPI BoardHdaOverrideBoard12(VOID *Context);
EFI_STATUS EFIAPI BoardHdaOverrideBoard72(VOID *Context);

EFI_STATUS EFIAPI BoardLateHookNone(VOID);
EFI_STATUS EFIAPI BoardLateHookBoard32(VOID);
EFI_STATUS EFIAPI BoardLateHookSaSetup(VOID);
