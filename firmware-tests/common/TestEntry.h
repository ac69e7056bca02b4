// Entry of the test driver and the test application: both images are entered at
// _ModuleEntryPoint (see TestEntry.cpp), which calls FwTestMain.
#pragma once

#include <Uefi/SystemTable.h>

extern "C" EFI_STATUS EFIAPI FwTestMain(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable);
