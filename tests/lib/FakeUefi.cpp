/*
 * Backs the UEFI service tables with plain functions that work on ordinary process memory. The
 * service signatures carry no context, so the fakes that need state reach it through
 * FakeUefi::Current(), which is valid between the constructor and the destructor of an instance.
 * The constructor fills the tables and then passes the system table to the library constructors,
 * so code under test calls the fakes through the usual globals. Tests steer results with the
 * public fields and read the counters and the event log afterwards.
 */
#include "FakeUefi.h"

#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

#include <cstdint>
#include <cstdlib>

namespace {

// A zero-byte request still gets one byte, because malloc(0) may return null and that would look
// like a failure. With FailAllocations set, neither Buffer nor the count is touched.
EFI_STATUS EFIAPI FakeAllocatePool(EFI_MEMORY_TYPE, UINTN Size, VOID **Buffer) {
  FakeUefi &World = FakeUefi::Current();
  if (World.FailAllocations) {
    return EFI_OUT_OF_RESOURCES;
  }
  *Buffer = std::malloc(Size == 0 ? 1 : Size);
  World.LivePool++;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeFreePool(VOID *Buffer) {
  // The counter is unsigned: a free too many at 0 wraps to a huge value, so a test expecting 0
  // fails.
  FakeUefi::Current().LivePool--;
  std::free(Buffer);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeLocateProtocol(EFI_GUID *Protocol, VOID *, VOID **Interface) {
  // The first entry with an equal GUID wins, in the order of the AddProtocol calls.
  for (auto &[Guid, Found] : FakeUefi::Current().Protocols) {
    if (SameGuid(Guid, *Protocol)) {
      *Interface = Found;
      return EFI_SUCCESS;
    }
  }
  *Interface = nullptr;
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI FakeGetVariable(CHAR16 *Name, EFI_GUID *Guid, UINT32 *Attributes, UINTN *DataSize,
                                  VOID *Data) {
  FakeUefi &World = FakeUefi::Current();
  // Counts each call, including lookups that fail and calls that just ask for the size.
  World.GetVariableCalls++;
  auto Found = World.Variables.find({Name, FakeUefi::Key(*Guid)});
  if (Found == World.Variables.end()) {
    return EFI_NOT_FOUND;
  }
  if (Attributes != nullptr) {
    *Attributes = 7;
  }
  const std::vector<UINT8> &Value = Found->second;
  // Supports the usual two-step read: a call with size 0 for a 10-byte variable returns
  // EFI_BUFFER_TOO_SMALL with DataSize 10 and leaves Data alone.
  if (*DataSize < Value.size()) {
    *DataSize = Value.size();
    return EFI_BUFFER_TOO_SMALL;
  }
  *DataSize = Value.size();
  std::memcpy(Data, Value.data(), Value.size());
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeCreateEvent(UINT32 Type, EFI_TPL Tpl, EFI_EVENT_NOTIFY, VOID *,
                                  EFI_EVENT *Event) {
  // The counter lives across instances, so each event gets a new non-null handle. The notify
  // function is not kept and therefore never runs.
  static uintptr_t Next = 0x100;
  *Event = reinterpret_cast<EFI_EVENT>(Next++);
  FakeUefi::Current().EventLog.push_back("create " + std::to_string(Type) + " tpl " +
                                         std::to_string(Tpl));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeRegisterProtocolNotify(EFI_GUID *, EFI_EVENT, VOID **Registration) {
  FakeUefi &World = FakeUefi::Current();
  // Logged before the failure check, so a refused registration still appears in the log.
  World.EventLog.push_back("register");
  if (World.FailRegisterNotify) {
    return EFI_OUT_OF_RESOURCES;
  }
  *Registration = &World;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeSignalEvent(EFI_EVENT) {
  FakeUefi::Current().EventLog.push_back("signal");
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI FakeCloseEvent(EFI_EVENT) {
  FakeUefi::Current().EventLog.push_back("close");
  return EFI_SUCCESS;
}

} // namespace

FakeUefi::FakeUefi() {
  BootServices.CreateEvent = FakeCreateEvent;
  BootServices.RegisterProtocolNotify = FakeRegisterProtocolNotify;
  BootServices.SignalEvent = FakeSignalEvent;
  BootServices.CloseEvent = FakeCloseEvent;
  mCurrent = this;
  BootServices.AllocatePool = FakeAllocatePool;
  BootServices.FreePool = FakeFreePool;
  BootServices.LocateProtocol = FakeLocateProtocol;
  RuntimeServices.GetVariable = FakeGetVariable;
  SystemTable.BootServices = &BootServices;
  SystemTable.RuntimeServices = &RuntimeServices;
  // Must come after the table pointers are set above, since the libraries take their service
  // pointers from this table.
  UefiBootServicesTableLibConstructor(reinterpret_cast<EFI_HANDLE>(0x1000), &SystemTable);
  UefiRuntimeServicesTableLibConstructor(reinterpret_cast<EFI_HANDLE>(0x1000), &SystemTable);
}

// Clears the globals so that none keeps pointing into the destroyed object.
FakeUefi::~FakeUefi() {
  gImageHandle = nullptr;
  gST = nullptr;
  gBS = nullptr;
  gRT = nullptr;
  mCurrent = nullptr;
}

void FakeUefi::AddConfigurationTable(const EFI_GUID &Guid, void *Table) {
  ConfigTables.push_back({Guid, Table});
  // push_back may move the array, so pointer and count are refreshed after each addition.
  SystemTable.ConfigurationTable = ConfigTables.data();
  SystemTable.NumberOfTableEntries = ConfigTables.size();
}
