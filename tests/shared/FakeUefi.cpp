#include "FakeUefi.h"

#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace fake {
namespace {

Uefi *gCurrent = nullptr;

EFI_STATUS EFIAPI FakeLocateProtocol(EFI_GUID *Protocol, VOID *Registration, VOID **Interface) {
  (void)Registration;
  Uefi &U = Uefi::Current();
  ++U.LocateCalls;
  if (Protocol == nullptr || Interface == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  for (auto &P : U.Protocols) {
    if (SameGuid(P.Guid, *Protocol)) {
      *Interface = P.Interface;
      return EFI_SUCCESS;
    }
  }
  *Interface = nullptr;
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI FakeCreateEvent(UINT32 Type, EFI_TPL NotifyTpl, EFI_EVENT_NOTIFY Notify,
                                  VOID *Context, EFI_EVENT *Out) {
  Uefi &U = Uefi::Current();
  if (Out == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  if (U.FailCreateEvent) {
    return EFI_OUT_OF_RESOURCES;
  }
  auto E = std::make_unique<Event>();
  E->Type = Type;
  E->NotifyTpl = NotifyTpl;
  E->Notify = Notify;
  E->Context = Context;
  *Out = E.get();
  U.Events.push_back(std::move(E));
  return EFI_SUCCESS;
}

Event *Known(EFI_EVENT Handle) {
  for (auto &E : Uefi::Current().Events) {
    if (E.get() == Handle) {
      return E.get();
    }
  }
  return nullptr;
}

EFI_STATUS EFIAPI FakeCloseEvent(EFI_EVENT Handle) {
  Uefi &U = Uefi::Current();
  ++U.CloseEventCalls;
  Event *E = Known(Handle);
  if (E == nullptr || E->Closed) {
    return EFI_INVALID_PARAMETER;
  }
  E->Closed = true;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeRegisterProtocolNotify(EFI_GUID *Protocol, EFI_EVENT Handle,
                                             VOID **Registration) {
  Uefi &U = Uefi::Current();
  Event *E = Known(Handle);
  if (Protocol == nullptr || E == nullptr || Registration == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  U.Registrations.push_back({*Protocol, E});
  *Registration = E; // any non-NULL key
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeAllocatePool(EFI_MEMORY_TYPE, UINTN Size, VOID **Buffer) {
  Uefi &U = Uefi::Current();
  if (Buffer == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  if (U.FailAllocatePool) {
    return EFI_OUT_OF_RESOURCES;
  }
  *Buffer = std::malloc(Size == 0 ? 1 : Size);
  std::memset(*Buffer, 0xAF, Size); // not zeroed: the library must zero what it promises
  ++U.LiveAllocations;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeFreePool(VOID *Buffer) {
  Uefi &U = Uefi::Current();
  if (Buffer == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  std::free(Buffer);
  --U.LiveAllocations;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeGetVariable(CHAR16 *Name, EFI_GUID *Guid, UINT32 *Attributes, UINTN *DataSize,
                                  VOID *Data) {
  Uefi &U = Uefi::Current();
  if (Name == nullptr || Guid == nullptr || DataSize == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  auto It = U.Variables.find({std::u16string(Name), GuidKey(*Guid)});
  if (It == U.Variables.end()) {
    return EFI_NOT_FOUND;
  }
  const Variable &V = It->second;
  if (*DataSize < V.Data.size()) {
    *DataSize = V.Data.size();
    return EFI_BUFFER_TOO_SMALL;
  }
  if (Data == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  std::memcpy(Data, V.Data.data(), V.Data.size());
  *DataSize = V.Data.size();
  if (Attributes != nullptr) {
    *Attributes = V.Attributes;
  }
  return EFI_SUCCESS;
}

} // namespace

bool SameGuid(const EFI_GUID &A, const EFI_GUID &B) {
  return std::memcmp(&A, &B, 16) == 0;
}

std::string GuidKey(const EFI_GUID &Guid) {
  return std::string(reinterpret_cast<const char *>(&Guid), sizeof(Guid));
}

Uefi::Uefi() : SavedST(gST), SavedBS(gBS), SavedRT(gRT) {
  if (gCurrent != nullptr) {
    throw std::logic_error("one fake::Uefi at a time");
  }
  gCurrent = this;
  BootServices.LocateProtocol = FakeLocateProtocol;
  BootServices.CreateEvent = FakeCreateEvent;
  BootServices.CloseEvent = FakeCloseEvent;
  BootServices.RegisterProtocolNotify = FakeRegisterProtocolNotify;
  BootServices.AllocatePool = FakeAllocatePool;
  BootServices.FreePool = FakeFreePool;
  RuntimeServices.GetVariable = FakeGetVariable;
  SystemTable.BootServices = &BootServices;
  SystemTable.RuntimeServices = &RuntimeServices;
  gST = &SystemTable;
  gBS = &BootServices;
  gRT = &RuntimeServices;
}

Uefi::~Uefi() {
  gST = SavedST;
  gBS = SavedBS;
  gRT = SavedRT;
  gCurrent = nullptr;
}

Uefi &Uefi::Current() {
  if (gCurrent == nullptr) {
    throw std::logic_error("no fake::Uefi");
  }
  return *gCurrent;
}

void Uefi::Install(const EFI_GUID &Guid, VOID *Interface) {
  Protocols.push_back({Guid, Interface});
  // Copy: a notification may register further events.
  std::vector<Registration> Current = Registrations;
  for (auto &R : Current) {
    if (SameGuid(R.Protocol, Guid) && !R.Target->Closed && R.Target->Notify != nullptr) {
      R.Target->Notify(R.Target, R.Target->Context);
    }
  }
}

void Uefi::Uninstall(const EFI_GUID &Guid) {
  for (auto It = Protocols.begin(); It != Protocols.end(); ++It) {
    if (SameGuid(It->Guid, Guid)) {
      Protocols.erase(It);
      return;
    }
  }
}

void Uefi::AddConfigurationTable(const EFI_GUID &Guid, VOID *Table) {
  ConfigTables.push_back({Guid, Table});
  SystemTable.ConfigurationTable = ConfigTables.data();
  SystemTable.NumberOfTableEntries = ConfigTables.size();
}

void Uefi::SetVariable(const std::u16string &Name, const EFI_GUID &Guid, UINT32 Attributes,
                       std::vector<UINT8> Data) {
  Variables[{Name, GuidKey(Guid)}] = Variable{Attributes, std::move(Data)};
}

} // namespace fake
