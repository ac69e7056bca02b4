// Dynamic PCDs in DXE: by token number through PCD_PROTOCOL, by token space through
// EFI_PCD_PROTOCOL.  Each protocol is located on first use and cached for the life of the image.
#include <Library/PcdLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Uefi/Protocol/Pcd.h>

namespace {

// Forwards PCD reads and writes to two firmware protocols, one addressed by token number alone,
// the other by a GUID and token number. The accessors obtain their interface from Pcd() or
// PiPcd(), which share Locate and keep what it finds in these two pointers. Without the protocol,
// reads give zero, FALSE or null, and writes give EFI_NOT_FOUND. No setup call is needed.
PCD_PROTOCOL *mPcd;
EFI_PCD_PROTOCOL *mPiPcd;

// The cache is taken by reference, so the assignment lands in the global itself and one body
// serves both protocols. Only a successful search is stored: a call made before the protocol is
// installed does not stick, and the next one searches again. While gBS is still null, the protocol
// simply counts as absent.
template <typename T>
T *Locate(T *&Cache, EFI_GUID *Guid) {
  if (Cache == nullptr && gBS != nullptr) {
    VOID *Interface = nullptr;
    if (!EFI_ERROR(gBS->LocateProtocol(Guid, nullptr, &Interface))) {
      Cache = static_cast<T *>(Interface);
    }
  }
  return Cache;
}

PCD_PROTOCOL *Pcd() {
  return Locate(mPcd, &gPcdProtocolGuid);
}
EFI_PCD_PROTOCOL *PiPcd() {
  return Locate(mPiPcd, &gEfiPcdProtocolGuid);
}

} // namespace

// By token number.
UINT8 EFIAPI LibPcdGet8(UINTN TokenNumber) {
  // The first Pcd() tests and, if need be, fills the cache; the second then returns the cached
  // pointer without another search. A returned 0 may be the PCD's value or mean that the protocol
  // is absent, and the caller cannot tell which.
  return Pcd() ? Pcd()->Get8(TokenNumber) : 0;
}
UINT16 EFIAPI LibPcdGet16(UINTN TokenNumber) {
  return Pcd() ? Pcd()->Get16(TokenNumber) : 0;
}
UINT32 EFIAPI LibPcdGet32(UINTN TokenNumber) {
  return Pcd() ? Pcd()->Get32(TokenNumber) : 0;
}
UINT64 EFIAPI LibPcdGet64(UINTN TokenNumber) {
  return Pcd() ? Pcd()->Get64(TokenNumber) : 0;
}
VOID *EFIAPI LibPcdGetPtr(UINTN TokenNumber) {
  return Pcd() ? Pcd()->GetPtr(TokenNumber) : nullptr;
}
BOOLEAN EFIAPI LibPcdGetBool(UINTN TokenNumber) {
  return Pcd() ? Pcd()->GetBool(TokenNumber) : FALSE;
}
UINTN EFIAPI LibPcdGetSize(UINTN TokenNumber) {
  return Pcd() ? Pcd()->GetSize(TokenNumber) : 0;
}

// Unlike the reads, the writes do report an absent protocol. Otherwise the protocol's own status
// is passed on unchanged.
RETURN_STATUS EFIAPI LibPcdSet8S(UINTN TokenNumber, UINT8 Value) {
  return Pcd() ? Pcd()->Set8(TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSet16S(UINTN TokenNumber, UINT16 Value) {
  return Pcd() ? Pcd()->Set16(TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSet32S(UINTN TokenNumber, UINT32 Value) {
  return Pcd() ? Pcd()->Set32(TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSet64S(UINTN TokenNumber, UINT64 Value) {
  return Pcd() ? Pcd()->Set64(TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetPtrS(UINTN TokenNumber, UINTN *SizeOfBuffer, CONST VOID *Buffer) {
  // Checked before the lookup, so bad arguments are reported as such even without a protocol. A
  // null Buffer is accepted only with a size of 0: size 16 with null is refused, size 0 with null
  // goes on.
  if (SizeOfBuffer == nullptr || (*SizeOfBuffer != 0 && Buffer == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  // The protocol's parameter is not const, hence the cast. The size travels by pointer, which lets
  // the protocol report one back.
  return Pcd() ? Pcd()->SetPtr(TokenNumber, SizeOfBuffer, const_cast<VOID *>(Buffer))
               : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetBoolS(UINTN TokenNumber, BOOLEAN Value) {
  return Pcd() ? Pcd()->SetBool(TokenNumber, Value) : EFI_NOT_FOUND;
}

// By token space.
UINT8 EFIAPI LibPcdGetEx8(CONST GUID *Guid, UINTN TokenNumber) {
  // The GUID is part of the address, so one token number can stand for different PCDs in different
  // token spaces. This protocol is cached apart from the other, and either may be present alone.
  return PiPcd() ? PiPcd()->Get8(Guid, TokenNumber) : 0;
}
UINT16 EFIAPI LibPcdGetEx16(CONST GUID *Guid, UINTN TokenNumber) {
  return PiPcd() ? PiPcd()->Get16(Guid, TokenNumber) : 0;
}
UINT32 EFIAPI LibPcdGetEx32(CONST GUID *Guid, UINTN TokenNumber) {
  return PiPcd() ? PiPcd()->Get32(Guid, TokenNumber) : 0;
}
UINT64 EFIAPI LibPcdGetEx64(CONST GUID *Guid, UINTN TokenNumber) {
  return PiPcd() ? PiPcd()->Get64(Guid, TokenNumber) : 0;
}
VOID *EFIAPI LibPcdGetExPtr(CONST GUID *Guid, UINTN TokenNumber) {
  return PiPcd() ? PiPcd()->GetPtr(Guid, TokenNumber) : nullptr;
}
BOOLEAN EFIAPI LibPcdGetExBool(CONST GUID *Guid, UINTN TokenNumber) {
  return PiPcd() ? PiPcd()->GetBool(Guid, TokenNumber) : FALSE;
}
UINTN EFIAPI LibPcdGetExSize(CONST GUID *Guid, UINTN TokenNumber) {
  return PiPcd() ? PiPcd()->GetSize(Guid, TokenNumber) : 0;
}

RETURN_STATUS EFIAPI LibPcdSetEx8S(CONST GUID *Guid, UINTN TokenNumber, UINT8 Value) {
  return PiPcd() ? PiPcd()->Set8(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetEx16S(CONST GUID *Guid, UINTN TokenNumber, UINT16 Value) {
  return PiPcd() ? PiPcd()->Set16(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetEx32S(CONST GUID *Guid, UINTN TokenNumber, UINT32 Value) {
  return PiPcd() ? PiPcd()->Set32(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetEx64S(CONST GUID *Guid, UINTN TokenNumber, UINT64 Value) {
  return PiPcd() ? PiPcd()->Set64(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetExPtrS(CONST GUID *Guid, UINTN TokenNumber, UINTN *SizeOfBuffer,
                                     VOID *Buffer) {
  // Applies the same argument rule as LibPcdSetPtrS. Buffer is not const here, so it is passed on
  // without a cast.
  if (SizeOfBuffer == nullptr || (*SizeOfBuffer != 0 && Buffer == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  return PiPcd() ? PiPcd()->SetPtr(Guid, TokenNumber, SizeOfBuffer, Buffer) : EFI_NOT_FOUND;
}
RETURN_STATUS EFIAPI LibPcdSetExBoolS(CONST GUID *Guid, UINTN TokenNumber, BOOLEAN Value) {
  return PiPcd() ? PiPcd()->SetBool(Guid, TokenNumber, Value) : EFI_NOT_FOUND;
}
