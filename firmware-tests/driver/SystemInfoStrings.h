// The test driver's system-information string provider: records every slot and sets its string
// in every language through the firmware's HII (FwTest/SystemInfoSlots.h).
#pragma once

#include <FwTest/SystemInfoSlots.h>
#include <Uefi/SystemTable.h>

extern FW_TEST_INFO_SLOTS gInfoSlots;

// Sets the string behind Slot (resolved through the setup forms driver's string-slot protocol)
// in every language of its package list.  EFI_NOT_FOUND when the slot cannot be resolved.
EFI_STATUS SetSystemInfoSlot(EFI_BOOT_SERVICES *Bs, UINTN Slot, CONST CHAR16 *Text);
