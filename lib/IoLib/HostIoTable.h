// The host I/O table: how the host build of the I/O library reaches the emulator's hardware
// models.  Host only; the target build of the I/O library executes the instructions instead.
//
// The emulator publishes one table per boot.  DXE images find it in the system table's
// configuration table under gEmuHostIoTableGuid; PEI images find it as a PPI under the same
// GUID.  The entry-point glue binds it before any constructor runs, so firmware code never sees
// the difference.
#pragma once

#include <Uefi/Base.h>

#define EMU_HOST_IO_TABLE_GUID                                                                     \
  {                                                                                                \
    0x5d0f2a6e, 0x3c1b, 0x4f7a, {                                                                  \
      0x9e, 0x12, 0x6b, 0x44, 0x0c, 0x8d, 0x71, 0xa3                                               \
    }                                                                                              \
  }

#define EMU_HOST_IO_TABLE_REVISION 1

typedef struct {
  UINT32 Revision;
  UINT32 Reserved;
  // Memory-mapped I/O, by physical address.
  UINT64(EFIAPI *MmioRead)(UINT64 Address, UINT32 Width);
  VOID(EFIAPI *MmioWrite)(UINT64 Address, UINT32 Width, UINT64 Value);
  // Port I/O.
  UINT32(EFIAPI *IoRead)(UINT16 Port, UINT32 Width);
  VOID(EFIAPI *IoWrite)(UINT16 Port, UINT32 Width, UINT32 Value);
  // Model-specific registers and CPUID.
  UINT64(EFIAPI *ReadMsr)(UINT32 Index);
  VOID(EFIAPI *WriteMsr)(UINT32 Index, UINT64 Value);
  VOID(EFIAPI *Cpuid)
  (UINT32 Leaf, UINT32 SubLeaf, UINT32 *Eax, UINT32 *Ebx, UINT32 *Ecx, UINT32 *Edx);
  // The PEI services pointer (kept by the processor in firmware, by the emulator on the host).
  VOID *(EFIAPI *GetPeiServicesPointer)(VOID);
  VOID(EFIAPI *SetPeiServicesPointer)(VOID *PeiServices);
  // Time passing in a busy wait (MicroSecondDelay); lets the models advance their clocks.
  VOID(EFIAPI *Stall)(UINTN Microseconds);
} EMU_HOST_IO_TABLE;
