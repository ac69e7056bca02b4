// OVMF's PCD database does not declare the platform's BOOLEAN tokens under
// gPlatformPcdTokenSpaceGuid (0x40000002..0x40000006), and its EFI_PCD_PROTOCOL does not survive
// a set of an undeclared token.  The platform firmware declares them, so the test driver does it
// here: it reinstalls the firmware's EFI_PCD_PROTOCOL with a copy whose GetBool and SetBool answer
// that token space from a small table (each set printed) and pass every other call through.
#include "PlatformPcd.h"

#include <Platform/PlatformGuids.h>
#include <Uefi/Protocol/Pcd.h>

#include "TestText.h"

namespace {

EFI_SYSTEM_TABLE *mSt;
EFI_PCD_PROTOCOL *mFirmware;
EFI_PCD_PROTOCOL mPlatform;

constexpr UINTN kFirstToken = 0x40000002;
constexpr UINTN kTokenCount = 5; // 0x40000002 .. 0x40000006
BOOLEAN mValues[kTokenCount];

BOOLEAN Ours(CONST EFI_GUID *Guid, UINTN Token) {
  return Guid != nullptr && SameGuid(*Guid, gPlatformPcdTokenSpaceGuid) && Token >= kFirstToken &&
         Token < kFirstToken + kTokenCount;
}

BOOLEAN EFIAPI GetBool(CONST EFI_GUID *Guid, UINTN Token) {
  return Ours(Guid, Token) ? mValues[Token - kFirstToken] : mFirmware->GetBool(Guid, Token);
}

EFI_STATUS EFIAPI SetBool(CONST EFI_GUID *Guid, UINTN Token, BOOLEAN Value) {
  if (!Ours(Guid, Token)) {
    if (Guid != nullptr && SameGuid(*Guid, gPlatformPcdTokenSpaceGuid)) {
      return EFI_NOT_FOUND; // undeclared in the platform's space
    }
    return mFirmware->SetBool(Guid, Token, Value);
  }
  mValues[Token - kFirstToken] = Value != FALSE;
  TestText T;
  T.Add("[test-driver] pcd: SetBool(").Hex(Token).Add(", ").Add(Value ? "TRUE" : "FALSE");
  T.Add(")");
  T.PrintLine(mSt);
  return EFI_SUCCESS;
}

} // namespace

EFI_STATUS InstallPlatformPcd(EFI_SYSTEM_TABLE *SystemTable) {
  mSt = SystemTable;
  EFI_BOOT_SERVICES *Bs = SystemTable->BootServices;
  EFI_HANDLE Handle = nullptr;
  UINTN Size = sizeof(Handle);
  EFI_STATUS Status = Bs->LocateHandle(ByProtocol, &gEfiPcdProtocolGuid, nullptr, &Size, &Handle);
  if (EFI_ERROR(Status)) {
    return Status; // no PCD protocol (or several): nothing to stand in front of
  }
  VOID *Interface = nullptr;
  Status = Bs->HandleProtocol(Handle, &gEfiPcdProtocolGuid, &Interface);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  mFirmware = static_cast<EFI_PCD_PROTOCOL *>(Interface);
  mPlatform = *mFirmware;
  mPlatform.GetBool = GetBool;
  mPlatform.SetBool = SetBool;
  Status = Bs->ReinstallProtocolInterface(Handle, &gEfiPcdProtocolGuid, mFirmware, &mPlatform);
  TestText T;
  T.Add("[test-driver] install: platform PCD token space in front of EFI_PCD_PROTOCOL -> ");
  T.Status(Status);
  T.PrintLine(mSt);
  return Status;
}
