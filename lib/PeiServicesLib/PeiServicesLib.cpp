// Thin wrappers that call the PEI services through the services pointer.
#include <Library/PeiServicesLib.h>
#include <Library/PeiServicesTablePointerLib.h>

namespace {

// Lets PEI code call the PEI services without carrying the services pointer around. Each wrapper
// fetches the pointer anew through Services, returns EFI_NOT_READY if it is null, and otherwise
// passes its arguments and the service's status through unchanged. Nothing is cached, so a changed
// pointer takes effect on the next call.
CONST EFI_PEI_SERVICES **Services() {
  return GetPeiServicesTablePointer();
}

} // namespace

EFI_STATUS EFIAPI PeiServicesInstallPpi(CONST EFI_PEI_PPI_DESCRIPTOR *PpiList) {
  CONST EFI_PEI_SERVICES **PeiServices = Services();
  if (PeiServices == nullptr) {
    return EFI_NOT_READY;
  }
  // One dereference reaches the service table; the service itself expects the undereferenced
  // pointer as its first argument.
  return (*PeiServices)->InstallPpi(PeiServices, PpiList);
}

EFI_STATUS EFIAPI PeiServicesReInstallPpi(CONST EFI_PEI_PPI_DESCRIPTOR *OldPpi,
                                          CONST EFI_PEI_PPI_DESCRIPTOR *NewPpi) {
  CONST EFI_PEI_SERVICES **PeiServices = Services();
  if (PeiServices == nullptr) {
    return EFI_NOT_READY;
  }
  return (*PeiServices)->ReInstallPpi(PeiServices, OldPpi, NewPpi);
}

// Arguments are not checked here. On EFI_NOT_READY the outputs are left untouched, so callers
// should set them beforehand, as Pcd does with its null Ppi.
EFI_STATUS EFIAPI PeiServicesLocatePpi(CONST EFI_GUID *Guid, UINTN Instance,
                                       EFI_PEI_PPI_DESCRIPTOR **PpiDescriptor, VOID **Ppi) {
  CONST EFI_PEI_SERVICES **PeiServices = Services();
  if (PeiServices == nullptr) {
    return EFI_NOT_READY;
  }
  return (*PeiServices)->LocatePpi(PeiServices, Guid, Instance, PpiDescriptor, Ppi);
}

EFI_STATUS EFIAPI PeiServicesNotifyPpi(CONST EFI_PEI_NOTIFY_DESCRIPTOR *NotifyList) {
  CONST EFI_PEI_SERVICES **PeiServices = Services();
  if (PeiServices == nullptr) {
    return EFI_NOT_READY;
  }
  return (*PeiServices)->NotifyPpi(PeiServices, NotifyList);
}

EFI_STATUS EFIAPI PeiServicesGetBootMode(EFI_BOOT_MODE *BootMode) {
  CONST EFI_PEI_SERVICES **PeiServices = Services();
  if (PeiServices == nullptr) {
    return EFI_NOT_READY;
  }
  return (*PeiServices)->GetBootMode(PeiServices, BootMode);
}

EFI_STATUS EFIAPI PeiServicesSetBootMode(EFI_BOOT_MODE BootMode) {
  CONST EFI_PEI_SERVICES **PeiServices = Services();
  if (PeiServices == nullptr) {
    return EFI_NOT_READY;
  }
  return (*PeiServices)->SetBootMode(PeiServices, BootMode);
}

// PEI's AllocatePool builds on this and turns any error, EFI_NOT_READY included, into null.
EFI_STATUS EFIAPI PeiServicesAllocatePool(UINTN Size, VOID **Buffer) {
  CONST EFI_PEI_SERVICES **PeiServices = Services();
  if (PeiServices == nullptr) {
    return EFI_NOT_READY;
  }
  return (*PeiServices)->AllocatePool(PeiServices, Size, Buffer);
}

// A successful reset does not come back, so a return means that the system was not reset.
EFI_STATUS EFIAPI PeiServicesResetSystem(VOID) {
  CONST EFI_PEI_SERVICES **PeiServices = Services();
  if (PeiServices == nullptr) {
    return EFI_NOT_READY;
  }
  return (*PeiServices)->ResetSystem(PeiServices);
}
