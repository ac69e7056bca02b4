// Dynamic PCDs in PEI, through PCD_PPI: the plain members by token number, the *Ex members by
// token space.  PEIMs run in place from flash without writable globals, so the PPI is located
// afresh on every call.
#include <Library/PcdLib.h>
#include <Library/PeiServicesLib.h>
#include <Uefi/Pi/PcdPpi.h>

namespace {

// Gives PEI code access to dynamic PCDs by forwarding each call to the PCD PPI. Every accessor
// first asks Pcd for the PPI and then calls the member that matches its width and form. No pointer
// is kept between calls, so an accessor starts to work as soon as the PPI is installed. Without
// the PPI, reads return zero, FALSE or null, and writes return EFI_NOT_FOUND.
PCD_PPI *Pcd() {
  VOID *Ppi = nullptr;
  // Asks for instance 0 and passes null for the descriptor, which is not needed here. Any failure,
  // including a services pointer that is not set yet, ends up as the same null.
  if (EFI_ERROR(PeiServicesLocatePpi(&gPcdPpiGuid, 0, nullptr, &Ppi))) {
    return nullptr;
  }
  return static_cast<PCD_PPI *>(Ppi);
}

} // namespace

// A result of 0 can be the PCD's value or mean that there is no PPI; the caller cannot tell the
// two apart from the result alone.
UINT8 EFIAPI LibPcdGet8(UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Get8(TokenNumber) : 0;
}
UINT16 EFIAPI LibPcdGet16(UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Get16(TokenNumber) : 0;
}
UINT32 EFIAPI LibPcdGet32(UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Get32(TokenNumber) : 0;
}
UINT64 EFIAPI LibPcdGet64(UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Get64(TokenNumber) : 0;
}
// Hands on the pointer the PPI returns without copying the data, so callers must check for null
// before they read through it.
VOID *EFIAPI LibPcdGetPtr(UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->GetPtr(TokenNumber) : nullptr;
}
BOOLEAN EFIAPI LibPcdGetBool(UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->GetBool(TokenNumber) : FALSE;
}
// A size of 0 is also what a missing PPI gives.
UINTN EFIAPI LibPcdGetSize(UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->GetSize(TokenNumber) : 0;
}

// Unlike the reads, the setters report a missing PPI, and otherwise pass on the PPI's own status.
RETURN_STATUS EFIAPI LibPcdSet8S(UINTN TokenNumber, UINT8 Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Set8(TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSet16S(UINTN TokenNumber, UINT16 Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Set16(TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSet32S(UINTN TokenNumber, UINT32 Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Set32(TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSet64S(UINTN TokenNumber, UINT64 Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Set64(TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetPtrS(UINTN TokenNumber, UINTN *SizeOfBuffer, CONST VOID *Buffer) {
  // Checked before the PPI is looked up, so bad arguments give EFI_INVALID_PARAMETER even when
  // there is no PPI. A null Buffer is accepted only with a size of 0.
  if (SizeOfBuffer == nullptr || (*SizeOfBuffer != 0 && Buffer == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  PCD_PPI *Ppi = Pcd();
  // The cast is there because the argument is passed as a plain VOID pointer while this function
  // takes a const one. SizeOfBuffer goes on as a pointer, so the PPI can change the caller's size.
  return Ppi != nullptr ? Ppi->SetPtr(TokenNumber, SizeOfBuffer, const_cast<VOID *>(Buffer))
                        : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetBoolS(UINTN TokenNumber, BOOLEAN Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->SetBool(TokenNumber, Value) : EFI_NOT_FOUND;
}

// Here Guid names the token space and TokenNumber counts within it, so the same number under two
// GUIDs can mean two PCDs. Guid is passed on unchecked.
UINT8 EFIAPI LibPcdGetEx8(CONST GUID *Guid, UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Get8Ex(Guid, TokenNumber) : 0;
}
UINT16 EFIAPI LibPcdGetEx16(CONST GUID *Guid, UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Get16Ex(Guid, TokenNumber) : 0;
}
UINT32 EFIAPI LibPcdGetEx32(CONST GUID *Guid, UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Get32Ex(Guid, TokenNumber) : 0;
}
UINT64 EFIAPI LibPcdGetEx64(CONST GUID *Guid, UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Get64Ex(Guid, TokenNumber) : 0;
}
VOID *EFIAPI LibPcdGetExPtr(CONST GUID *Guid, UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->GetPtrEx(Guid, TokenNumber) : nullptr;
}
BOOLEAN EFIAPI LibPcdGetExBool(CONST GUID *Guid, UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->GetBoolEx(Guid, TokenNumber) : FALSE;
}
UINTN EFIAPI LibPcdGetExSize(CONST GUID *Guid, UINTN TokenNumber) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->GetSizeEx(Guid, TokenNumber) : 0;
}

// Same fallback as the plain setters: EFI_NOT_FOUND without a PPI, else the status of the call.
RETURN_STATUS EFIAPI LibPcdSetEx8S(CONST GUID *Guid, UINTN TokenNumber, UINT8 Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Set8Ex(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetEx16S(CONST GUID *Guid, UINTN TokenNumber, UINT16 Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Set16Ex(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetEx32S(CONST GUID *Guid, UINTN TokenNumber, UINT32 Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Set32Ex(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetEx64S(CONST GUID *Guid, UINTN TokenNumber, UINT64 Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->Set64Ex(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetExPtrS(CONST GUID *Guid, UINTN TokenNumber, UINTN *SizeOfBuffer,
                                     VOID *Buffer) {
  // The same argument rule as in LibPcdSetPtrS: a size pointer is required, and data too unless
  // the size is 0.
  if (SizeOfBuffer == nullptr || (*SizeOfBuffer != 0 && Buffer == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->SetPtrEx(Guid, TokenNumber, SizeOfBuffer, Buffer) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetExBoolS(CONST GUID *Guid, UINTN TokenNumber, BOOLEAN Value) {
  PCD_PPI *Ppi = Pcd();
  return Ppi != nullptr ? Ppi->SetBoolEx(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
