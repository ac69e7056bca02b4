// The PEI services pointer, kept where the I/O library keeps it (below the IDT base in
// firmware, in the emulator on the host).  PEIMs run in place from flash and have no writable
// globals, so the pointer is never cached here.
#include <Library/PeiServicesTablePointerLib.h>
#include <Library/IoLib.h>

CONST EFI_PEI_SERVICES **EFIAPI GetPeiServicesTablePointer(VOID) {
  return static_cast<CONST EFI_PEI_SERVICES **>(IoLibGetPeiServicesPointer());
}

VOID EFIAPI SetPeiServicesTablePointer(CONST EFI_PEI_SERVICES **PeiServicesTablePointer) {
  IoLibSetPeiServicesPointer(const_cast<EFI_PEI_SERVICES **>(PeiServicesTablePointer));
}
