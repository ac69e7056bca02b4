// The registry of board-configuration row tables and the dispatcher that runs the rows matching
// the current board.
#include "BoardGpioPei.h"

#include <Library/BaseMemoryLib.h>
#include <Library/PcdLib.h>
#include <Library/PeiServicesLib.h>

namespace {

// Board settings are applied by functions listed in row tables, and the tables are found through
// an array of slots whose address is kept in a PCD. Registration creates the array on first use
// and fills slots; dispatch reads the board identity, walks the slots upward and calls the
// function of each matching row. Registration therefore has to come first, and slot and row order
// decide which of two functions writes a shared setting last. A row with id 0 and no function ends
// a table.
typedef CONST BOARD_CONFIG_ROW *BOARD_CONFIG_REGISTRY[BOARD_CONFIG_SLOTS];

// A PCD value of 0 gives NULL and means that no registry exists yet. The address must fit in 32
// bits to survive the round trip.
BOARD_CONFIG_REGISTRY *Registry() {
  return reinterpret_cast<BOARD_CONFIG_REGISTRY *>(
      static_cast<UINTN>(LibPcdGet32(BoardPcd::Registry)));
}

// The module's row tables, in registration order (slot 1 first, then the first free slots).
constexpr BOARD_CONFIG_ROW kRowsGeneric[] = {
    {BOARD_ID_ANY, 0, BoardConfigGeneric},
    {0, 0, NULL},
};
constexpr BOARD_CONFIG_ROW kRowsFamilyA[] = {
    {4, 0, BoardConfigFamilyA},   {96, 0, BoardConfigFamilyA},        {129, 0, BoardConfigFamilyA},
    {130, 0, BoardConfigFamilyA}, {132, 0, BoardConfigFamilyA},       {133, 0, BoardConfigFamilyA},
    {134, 0, BoardConfigFamilyA}, {20, 0, BoardConfigFamilyAWrapper}, {0, 0, NULL},
};
constexpr BOARD_CONFIG_ROW kRowsFamilyAAudio[] = {
    {5, 0, BoardConfigFamilyA},
    {5, 0, BoardHdaOverrideFamilyA},
    {131, 0, BoardConfigFamilyA},
    {131, 0, BoardHdaOverrideFamilyA},
    {0, 0, NULL},
};
constexpr BOARD_CONFIG_ROW kRowsFamilyB[] = {
    {11, 0, BoardConfigFamilyB}, {7, 0, BoardConfigFamilyB},         {19, 0, BoardConfigFamilyB},
    {3, 0, BoardConfigFamilyB},  {27, 0, BoardConfigFamilyBWrapper}, {0, 0, NULL},
};
// Both rows run for board 12. The override must stay second, because BoardConfigFamilyB also
// writes HdaVerbTable and would otherwise undo it.
constexpr BOARD_CONFIG_ROW kRowsFamilyBAudio[] = {
    {12, 0, BoardConfigFamilyB},
    {12, 0, BoardHdaOverrideBoard12},
    {0, 0, NULL},
};
constexpr BOARD_CONFIG_ROW kRowsFamilyC[] = {
    {68, 0, BoardConfigFamilyC},
    {69, 0, BoardConfigFamilyCWrapper},
    {0, 0, NULL},
};
constexpr BOARD_CONFIG_ROW kRowsFamilyCAudio[] = {
    {72, 0, BoardConfigFamilyC},
    {72, 0, BoardHdaOverrideBoard72},
    {0, 0, NULL},
};
constexpr BOARD_CONFIG_ROW kRowsFamilyD[] = {
    {74, 0, BoardConfigFamilyD},
    {0, 0, NULL},
};

} // namespace

EFI_STATUS RegisterBoardConfigTable(CONST BOARD_CONFIG_ROW *Table, UINTN Slot) {
  BOARD_CONFIG_REGISTRY *Slots = Registry();
  if (Slots == NULL) {
    VOID *Buffer = NULL;
    if (EFI_ERROR(PeiServicesAllocatePool(sizeof(BOARD_CONFIG_REGISTRY), &Buffer)) ||
        Buffer == NULL) {
      return EFI_OUT_OF_RESOURCES;
    }
    // Pool memory is not cleared, and both the free-slot search and the dispatcher take NULL to
    // mean an empty slot.
    ZeroMem(Buffer, sizeof(BOARD_CONFIG_REGISTRY));
    LibPcdSet32S(BoardPcd::Registry, static_cast<UINT32>(reinterpret_cast<UINTN>(Buffer)));
    Slots = static_cast<BOARD_CONFIG_REGISTRY *>(Buffer);
  }
  if (Slot >= BOARD_CONFIG_SLOTS) {
    // Slot 0 is never filled and slot 1 is only ever asked for by name.
    for (Slot = 2; Slot < BOARD_CONFIG_SLOTS; Slot++) {
      if ((*Slots)[Slot] == NULL) {
        break;
      }
    }
    // The search ended without a break, so every slot from 2 up is taken.
    if (Slot == BOARD_CONFIG_SLOTS) {
      return EFI_OUT_OF_RESOURCES;
    }
  }
  (*Slots)[Slot] = Table;
  return EFI_SUCCESS;
}

VOID RegisterBoardConfigTables(VOID) {
  // Slot 1 puts the generic rows ahead of the family rows at dispatch.
  RegisterBoardConfigTable(kRowsGeneric, 1);
  RegisterBoardConfigTable(kRowsFamilyA, BOARD_CONFIG_FIRST_SLOT);
  RegisterBoardConfigTable(kRowsFamilyAAudio, BOARD_CONFIG_FIRST_SLOT);
  RegisterBoardConfigTable(kRowsFamilyB, BOARD_CONFIG_FIRST_SLOT);
  RegisterBoardConfigTable(kRowsFamilyBAudio, BOARD_CONFIG_FIRST_SLOT);
  RegisterBoardConfigTable(kRowsFamilyC, BOARD_CONFIG_FIRST_SLOT);
  RegisterBoardConfigTable(kRowsFamilyCAudio, BOARD_CONFIG_FIRST_SLOT);
  RegisterBoardConfigTable(kRowsFamilyD, BOARD_CONFIG_FIRST_SLOT);
}

EFI_STATUS EFIAPI BoardConfigDispatch(VOID *Context) {
  if (Context == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  UINT16 BoardId;
  UINT16 BoardVariant;
  BoardReadIdentity(&BoardId, &BoardVariant);
  BOARD_CONFIG_REGISTRY *Slots = Registry();
  if (Slots == NULL) {
    return EFI_SUCCESS;
  }
  EFI_STATUS Status = EFI_SUCCESS;
  for (UINTN Slot = 0; Slot < BOARD_CONFIG_SLOTS; Slot++) {
    for (CONST BOARD_CONFIG_ROW *Row = (*Slots)[Slot];
         Row != NULL && !(Row->BoardId == 0 && Row->Function == NULL); Row++) {
      // The walk goes on after a match. Board 5 gets the generic function, then
      // BoardConfigFamilyA, then BoardHdaOverrideFamilyA.
      if ((Row->BoardId == BoardId || Row->BoardId == BOARD_ID_ANY) && Row->Function != NULL) {
        Status = Row->Function(Context);
      }
    }
  }
  return Status;
}
