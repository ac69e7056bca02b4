// Hardware access: memory-mapped I/O, port I/O, MSRs, CPUID, busy waits and the PEI services
// pointer.  Firmware code touches hardware only through these functions.
//
// Target builds execute the instructions.  Host builds forward every call to the emulator's
// host I/O table, which the entry-point glue binds before any constructor runs; a call before
// the binding stops the image with a message naming the function.
#pragma once

#include <Uefi/Base.h>

UINT8 EFIAPI MmioRead8(UINTN Address);
UINT16 EFIAPI MmioRead16(UINTN Address);
UINT32 EFIAPI MmioRead32(UINTN Address);
UINT64 EFIAPI MmioRead64(UINTN Address);
UINT8 EFIAPI MmioWrite8(UINTN Address, UINT8 Value);
UINT16 EFIAPI MmioWrite16(UINTN Address, UINT16 Value);
UINT32 EFIAPI MmioWrite32(UINTN Address, UINT32 Value);
UINT64 EFIAPI MmioWrite64(UINTN Address, UINT64 Value);
// Read-modify-write; each returns the value written.
UINT32 EFIAPI MmioOr32(UINTN Address, UINT32 OrData);
UINT32 EFIAPI MmioAnd32(UINTN Address, UINT32 AndData);
UINT32 EFIAPI MmioAndThenOr32(UINTN Address, UINT32 AndData, UINT32 OrData);

UINT8 EFIAPI IoRead8(UINTN Port);
UINT16 EFIAPI IoRead16(UINTN Port);
UINT32 EFIAPI IoRead32(UINTN Port);
UINT8 EFIAPI IoWrite8(UINTN Port, UINT8 Value);
UINT16 EFIAPI IoWrite16(UINTN Port, UINT16 Value);
UINT32 EFIAPI IoWrite32(UINTN Port, UINT32 Value);

UINT64 EFIAPI AsmReadMsr64(UINT32 Index);
UINT64 EFIAPI AsmWriteMsr64(UINT32 Index, UINT64 Value); // returns Value
// Any of the output pointers may be NULL.  Returns Index.
UINT32 EFIAPI AsmCpuid(UINT32 Index, UINT32 *RegisterEax, UINT32 *RegisterEbx, UINT32 *RegisterEcx,
                       UINT32 *RegisterEdx);
UINT32 EFIAPI AsmCpuidEx(UINT32 Index, UINT32 SubIndex, UINT32 *RegisterEax, UINT32 *RegisterEbx,
                         UINT32 *RegisterEcx, UINT32 *RegisterEdx);

// Busy wait of at least Microseconds; returns Microseconds.
UINTN EFIAPI MicroSecondDelay(UINTN Microseconds);

// The PEI services pointer: kept by the processor (the word below the IDT base) in firmware, by
// the emulator on the host.  Used by PeiServicesTablePointerLib.
VOID *EFIAPI IoLibGetPeiServicesPointer(VOID);
VOID EFIAPI IoLibSetPeiServicesPointer(VOID *PeiServices);

#if defined(FW_HOST_BUILD)
#include <IoLib/HostIoTable.h>
// Binds the emulator's table (host builds only; called by the entry-point glue).
VOID EFIAPI IoLibBindHostTable(CONST EMU_HOST_IO_TABLE *Table);
// The bound table, or NULL.
CONST EMU_HOST_IO_TABLE *EFIAPI IoLibHostTable(VOID);
#endif
