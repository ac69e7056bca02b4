// The firmware's own boot and runtime services, checked where the platform emulator models a
// behaviour the modules rely on.  A failure here means the emulator's model and real firmware
// disagree: the emulator is then fixed to agree, with a host test that pins the case.
#include "Checks.h"

namespace {

// Protocols and names used only by these checks.
EFI_GUID gProbeProtocolGuid = {
    0x6522f127, 0x608b, 0x4838, {0xbd, 0x7a, 0x12, 0x46, 0xcc, 0x5b, 0xa6, 0xf1}};
EFI_GUID gProbeOtherProtocolGuid = {
    0xa44a2f98, 0xf4b0, 0x4113, {0xa7, 0xd4, 0xd8, 0x16, 0x67, 0x22, 0xfb, 0x0f}};
EFI_GUID gAbsentProtocolGuid = {
    0xc6e72c2c, 0xb5cf, 0x4720, {0xb6, 0xfe, 0x3e, 0x40, 0xc8, 0x68, 0x3e, 0xe9}};
EFI_GUID gProbeEventGroupGuid = {
    0x5c7f5a2b, 0x7c55, 0x4a9f, {0xa5, 0x2b, 0xd7, 0x3a, 0x67, 0x57, 0x28, 0x71}};
EFI_GUID gProbeVariableGuid = {
    0xe3adc1c0, 0x5ba4, 0x4dd2, {0x88, 0x7b, 0xd8, 0xe9, 0x2e, 0x53, 0xe7, 0x59}};

// What a notification function saw: how often it ran and the order of runs across events.
struct NOTIFY_LOG {
  UINTN Runs[4];
  UINTN Order[8];
  UINTN OrderCount;
};

struct NOTIFY_TAG {
  NOTIFY_LOG *Log;
  UINTN Index;
};

VOID EFIAPI RecordNotify(EFI_EVENT, VOID *Context) {
  NOTIFY_TAG *Tag = static_cast<NOTIFY_TAG *>(Context);
  ++Tag->Log->Runs[Tag->Index];
  if (Tag->Log->OrderCount < ARRAY_SIZE(Tag->Log->Order)) {
    Tag->Log->Order[Tag->Log->OrderCount++] = Tag->Index;
  }
}

EFI_STATUS CreateRecorder(TEST_ENV &Env, EFI_TPL Tpl, NOTIFY_TAG *Tag, EFI_EVENT *Event) {
  return Env.BootServices->CreateEvent(EVT_NOTIFY_SIGNAL, Tpl, RecordNotify, Tag, Event);
}

// RegisterProtocolNotify signals nothing, even with an instance already installed; a later
// install at TPL_APPLICATION runs the TPL_CALLBACK notification before it returns.  The
// registration key of LocateProtocol walks the protocol's instances from the first one
// installed, the one that existed before the registration included, each once, then gives
// EFI_NOT_FOUND: so a notification function must not take what the key gives for the instance
// that was just installed.
void ProtocolNotify(TEST_ENV &Env, CheckRun &Run) {
  EFI_BOOT_SERVICES *Bs = Env.BootServices;
  NOTIFY_LOG Log = {};
  NOTIFY_TAG Tag = {&Log, 0};
  UINT32 First = 1, Second = 2;
  EFI_HANDLE FirstHandle = nullptr, SecondHandle = nullptr;
  EFI_EVENT Event = nullptr;
  VOID *Registration = nullptr;
  VOID *Found[3] = {};
  EFI_STATUS Key[3] = {};

  if (!Run.Status("InstallProtocolInterface",
                  Bs->InstallProtocolInterface(&FirstHandle, &gProbeProtocolGuid,
                                               EFI_NATIVE_INTERFACE, &First),
                  EFI_SUCCESS)) {
    return;
  }
  if (Run.Status("CreateEvent", CreateRecorder(Env, TPL_CALLBACK, &Tag, &Event), EFI_SUCCESS) &&
      Run.Status("RegisterProtocolNotify",
                 Bs->RegisterProtocolNotify(&gProbeProtocolGuid, Event, &Registration),
                 EFI_SUCCESS) &&
      Run.Equal("notifications after RegisterProtocolNotify", Log.Runs[0], 0) &&
      Run.Status("InstallProtocolInterface(second)",
                 Bs->InstallProtocolInterface(&SecondHandle, &gProbeProtocolGuid,
                                              EFI_NATIVE_INTERFACE, &Second),
                 EFI_SUCCESS) &&
      Run.Equal("notifications when the install returned", Log.Runs[0], 1)) {
    for (UINTN I = 0; I < ARRAY_SIZE(Key); ++I) {
      Key[I] = Bs->LocateProtocol(&gProbeProtocolGuid, Registration, &Found[I]);
    }
    Run.Status("LocateProtocol(key) 1st", Key[0], EFI_SUCCESS) &&
        Run.Equal("LocateProtocol(key) 1st instance", *static_cast<UINT32 *>(Found[0]), 1) &&
        Run.Status("LocateProtocol(key) 2nd", Key[1], EFI_SUCCESS) &&
        Run.Equal("LocateProtocol(key) 2nd instance", *static_cast<UINT32 *>(Found[1]), 2) &&
        Run.Status("LocateProtocol(key) 3rd", Key[2], EFI_NOT_FOUND) &&
        Run.Status("LocateProtocol(absent)",
                   Bs->LocateProtocol(&gAbsentProtocolGuid, nullptr, &Found[0]), EFI_NOT_FOUND);
  }
  if (Event != nullptr) {
    Bs->CloseEvent(Event);
  }
  Bs->UninstallProtocolInterface(FirstHandle, &gProbeProtocolGuid, &First);
  if (SecondHandle != nullptr) {
    Bs->UninstallProtocolInterface(SecondHandle, &gProbeProtocolGuid, &Second);
  }
}

// A TPL_CALLBACK notification signalled at TPL_APPLICATION runs before SignalEvent returns.
void SignalRunsAtOnce(TEST_ENV &Env, CheckRun &Run) {
  NOTIFY_LOG Log = {};
  NOTIFY_TAG Tag = {&Log, 0};
  EFI_EVENT Event = nullptr;
  if (Run.Status("CreateEvent", CreateRecorder(Env, TPL_CALLBACK, &Tag, &Event), EFI_SUCCESS) &&
      Run.Status("SignalEvent", Env.BootServices->SignalEvent(Event), EFI_SUCCESS)) {
    Run.Equal("notifications when SignalEvent returned", Log.Runs[0], 1);
  }
  if (Event != nullptr) {
    Env.BootServices->CloseEvent(Event);
  }
}

// At a raised TPL, signalled notifications wait; a notification signalled twice while pending
// runs once; on RestoreTPL they run highest TPL first.
void RaisedTplDefers(TEST_ENV &Env, CheckRun &Run) {
  EFI_BOOT_SERVICES *Bs = Env.BootServices;
  NOTIFY_LOG Log = {};
  NOTIFY_TAG Callback = {&Log, 0}, Notify = {&Log, 1};
  EFI_EVENT CallbackEvent = nullptr, NotifyEvent = nullptr;
  if (Run.Status("CreateEvent(TPL_CALLBACK)",
                 CreateRecorder(Env, TPL_CALLBACK, &Callback, &CallbackEvent), EFI_SUCCESS) &&
      Run.Status("CreateEvent(TPL_NOTIFY)", CreateRecorder(Env, TPL_NOTIFY, &Notify, &NotifyEvent),
                 EFI_SUCCESS)) {
    EFI_TPL Old = Bs->RaiseTPL(TPL_NOTIFY);
    Bs->SignalEvent(CallbackEvent);
    Bs->SignalEvent(CallbackEvent);
    Bs->SignalEvent(NotifyEvent);
    UINTN RanWhileRaised = Log.OrderCount;
    Bs->RestoreTPL(Old);
    if (Run.Equal("old TPL", Old, TPL_APPLICATION) &&
        Run.Equal("notifications run at TPL_NOTIFY", RanWhileRaised, 0) &&
        Run.Equal("runs after RestoreTPL", Log.OrderCount, 2) &&
        Run.Equal("first to run (1 = TPL_NOTIFY)", Log.Order[0], 1)) {
      Run.Equal("runs of the event signalled twice", Log.Runs[0], 1);
    }
  }
  if (CallbackEvent != nullptr) {
    Bs->CloseEvent(CallbackEvent);
  }
  if (NotifyEvent != nullptr) {
    Bs->CloseEvent(NotifyEvent);
  }
}

// An event closed while its notification is queued never runs.
void ClosedQueuedEventNeverRuns(TEST_ENV &Env, CheckRun &Run) {
  EFI_BOOT_SERVICES *Bs = Env.BootServices;
  NOTIFY_LOG Log = {};
  NOTIFY_TAG Tag = {&Log, 0};
  EFI_EVENT Event = nullptr;
  if (!Run.Status("CreateEvent", CreateRecorder(Env, TPL_CALLBACK, &Tag, &Event), EFI_SUCCESS)) {
    return;
  }
  EFI_TPL Old = Bs->RaiseTPL(TPL_CALLBACK);
  EFI_STATUS Signal = Bs->SignalEvent(Event);
  EFI_STATUS Close = Bs->CloseEvent(Event);
  Bs->RestoreTPL(Old);
  if (Run.Status("SignalEvent", Signal, EFI_SUCCESS) &&
      Run.Status("CloseEvent", Close, EFI_SUCCESS)) {
    Run.Equal("runs of the closed event", Log.Runs[0], 0);
  }
}

// Signalling one member of an event group signals every member, itself included.
void EventGroupSignalsAll(TEST_ENV &Env, CheckRun &Run) {
  EFI_BOOT_SERVICES *Bs = Env.BootServices;
  NOTIFY_LOG Log = {};
  NOTIFY_TAG A = {&Log, 0}, B = {&Log, 1};
  EFI_EVENT EventA = nullptr, EventB = nullptr;
  if (Run.Status("CreateEventEx(A)",
                 Bs->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, RecordNotify, &A,
                                   &gProbeEventGroupGuid, &EventA),
                 EFI_SUCCESS) &&
      Run.Status("CreateEventEx(B)",
                 Bs->CreateEventEx(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, RecordNotify, &B,
                                   &gProbeEventGroupGuid, &EventB),
                 EFI_SUCCESS) &&
      Run.Status("SignalEvent(A)", Bs->SignalEvent(EventA), EFI_SUCCESS) &&
      Run.Equal("runs of A", Log.Runs[0], 1)) {
    Run.Equal("runs of B", Log.Runs[1], 1);
  }
  if (EventA != nullptr) {
    Bs->CloseEvent(EventA);
  }
  if (EventB != nullptr) {
    Bs->CloseEvent(EventB);
  }
}

// A notification that closes its own event first, as one-shot work does: CloseEvent succeeds
// inside the notification, and a later install of the protocol runs nothing.
struct SELF_CLOSE {
  EFI_BOOT_SERVICES *Bs;
  EFI_EVENT Event;
  UINTN Runs;
  EFI_STATUS Close;
};

VOID EFIAPI CloseSelf(EFI_EVENT Event, VOID *Context) {
  SELF_CLOSE *Self = static_cast<SELF_CLOSE *>(Context);
  ++Self->Runs;
  Self->Close = Self->Bs->CloseEvent(Event);
}

void SelfClosingNotify(TEST_ENV &Env, CheckRun &Run) {
  EFI_BOOT_SERVICES *Bs = Env.BootServices;
  SELF_CLOSE Self = {Bs, nullptr, 0, EFI_NOT_STARTED};
  UINT32 First = 1, Second = 2;
  EFI_HANDLE FirstHandle = nullptr, SecondHandle = nullptr;
  VOID *Registration = nullptr;
  if (!Run.Status("CreateEvent",
                  Bs->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, CloseSelf, &Self, &Self.Event),
                  EFI_SUCCESS)) {
    return;
  }
  if (!Run.Status("RegisterProtocolNotify",
                  Bs->RegisterProtocolNotify(&gProbeOtherProtocolGuid, Self.Event, &Registration),
                  EFI_SUCCESS)) {
    Bs->CloseEvent(Self.Event);
    return;
  }
  Run.Status("InstallProtocolInterface",
             Bs->InstallProtocolInterface(&FirstHandle, &gProbeOtherProtocolGuid,
                                          EFI_NATIVE_INTERFACE, &First),
             EFI_SUCCESS) &&
      Run.Equal("runs after the first install", Self.Runs, 1) &&
      Run.Status("CloseEvent inside the notification", Self.Close, EFI_SUCCESS) &&
      Run.Status("InstallProtocolInterface(second)",
                 Bs->InstallProtocolInterface(&SecondHandle, &gProbeOtherProtocolGuid,
                                              EFI_NATIVE_INTERFACE, &Second),
                 EFI_SUCCESS) &&
      Run.Equal("runs after the second install", Self.Runs, 1);
  if (Self.Runs == 0) {
    Bs->CloseEvent(Self.Event);
  }
  if (FirstHandle != nullptr) {
    Bs->UninstallProtocolInterface(FirstHandle, &gProbeOtherProtocolGuid, &First);
  }
  if (SecondHandle != nullptr) {
    Bs->UninstallProtocolInterface(SecondHandle, &gProbeOtherProtocolGuid, &Second);
  }
}

// A notification that shows a dialog: it learns its level (raise to TPL_HIGH_LEVEL and restore),
// drops to TPL_APPLICATION, and raises back to the learned level before it returns.  While it is
// lowered, a TPL_CALLBACK notification it signals runs before SignalEvent returns.
struct LOWERING {
  EFI_BOOT_SERVICES *Bs;
  EFI_EVENT Inner;
  UINTN InnerRuns;
  EFI_TPL Learned;
  EFI_TPL WhileLowered;
  UINTN InnerRunsWhileLowered;
  EFI_TPL RaisedBackFrom;
};

EFI_TPL CurrentTpl(EFI_BOOT_SERVICES *Bs) {
  EFI_TPL Tpl = Bs->RaiseTPL(TPL_HIGH_LEVEL);
  Bs->RestoreTPL(Tpl);
  return Tpl;
}

VOID EFIAPI CountInner(EFI_EVENT, VOID *Context) {
  ++static_cast<LOWERING *>(Context)->InnerRuns;
}

VOID EFIAPI LowerForDialog(EFI_EVENT, VOID *Context) {
  LOWERING *L = static_cast<LOWERING *>(Context);
  L->Learned = CurrentTpl(L->Bs);
  L->Bs->RestoreTPL(TPL_APPLICATION);
  L->Bs->SignalEvent(L->Inner);
  L->InnerRunsWhileLowered = L->InnerRuns;
  L->WhileLowered = CurrentTpl(L->Bs);
  L->RaisedBackFrom = L->Bs->RaiseTPL(L->Learned);
}

void LoweredTpl(TEST_ENV &Env, CheckRun &Run, EFI_TPL Level) {
  EFI_BOOT_SERVICES *Bs = Env.BootServices;
  LOWERING L = {Bs, nullptr, 0, 0, 0, 0, 0};
  EFI_EVENT Outer = nullptr;
  if (Run.Status("CreateEvent(inner)",
                 Bs->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, CountInner, &L, &L.Inner),
                 EFI_SUCCESS) &&
      Run.Status("CreateEvent(outer)",
                 Bs->CreateEvent(EVT_NOTIFY_SIGNAL, Level, LowerForDialog, &L, &Outer),
                 EFI_SUCCESS) &&
      Run.Status("SignalEvent(outer)", Bs->SignalEvent(Outer), EFI_SUCCESS) &&
      Run.Equal("TPL learned in the notification", L.Learned, Level) &&
      Run.Equal("TPL while lowered", L.WhileLowered, TPL_APPLICATION) &&
      Run.Equal("inner runs while lowered", L.InnerRunsWhileLowered, 1) &&
      Run.Equal("RaiseTPL back returned", L.RaisedBackFrom, TPL_APPLICATION) &&
      Run.Equal("inner runs in all", L.InnerRuns, 1)) {
    Run.Equal("TPL after the notification", CurrentTpl(Bs), TPL_APPLICATION);
  }
  if (Outer != nullptr) {
    Bs->CloseEvent(Outer);
  }
  if (L.Inner != nullptr) {
    Bs->CloseEvent(L.Inner);
  }
}

void LoweredFromCallback(TEST_ENV &Env, CheckRun &Run) {
  LoweredTpl(Env, Run, TPL_CALLBACK);
}
void LoweredFromNotify(TEST_ENV &Env, CheckRun &Run) {
  LoweredTpl(Env, Run, TPL_NOTIFY);
}

// InstallMultipleProtocolInterfaces with a NULL handle creates one; a protocol already on the
// handle makes the whole call fail and installs none of its protocols.
void InstallMultipleRefusesDuplicate(TEST_ENV &Env, CheckRun &Run) {
  EFI_BOOT_SERVICES *Bs = Env.BootServices;
  UINT32 First = 1, Second = 2, Other = 3;
  EFI_HANDLE Handle = nullptr;
  VOID *Found = nullptr;
  if (!Run.Status(
          "InstallMultipleProtocolInterfaces(new handle)",
          Bs->InstallMultipleProtocolInterfaces(&Handle, &gProbeProtocolGuid, &First, nullptr),
          EFI_SUCCESS)) {
    return;
  }
  if (Run.True(Handle != nullptr, "no handle was created")) {
    EFI_STATUS Status = Bs->InstallMultipleProtocolInterfaces(
        &Handle, &gProbeOtherProtocolGuid, &Other, &gProbeProtocolGuid, &Second, nullptr);
    if (Run.Status("InstallMultipleProtocolInterfaces(duplicate)", Status, EFI_INVALID_PARAMETER) &&
        Run.Status("HandleProtocol(other, after the refused call)",
                   Bs->HandleProtocol(Handle, &gProbeOtherProtocolGuid, &Found), EFI_UNSUPPORTED) &&
        Run.Status("HandleProtocol(first)", Bs->HandleProtocol(Handle, &gProbeProtocolGuid, &Found),
                   EFI_SUCCESS)) {
      Run.True(Found == &First, "the first interface was replaced");
    }
  }
  Bs->UninstallProtocolInterface(Handle, &gProbeProtocolGuid, &First);
}

// GetVariable reports EFI_BUFFER_TOO_SMALL with the size it needs, keeps the attributes the
// variable was written with, refuses a rewrite with other attributes, and a write of size 0
// deletes.
void VariableRules(TEST_ENV &Env, CheckRun &Run) {
  EFI_RUNTIME_SERVICES *Rt = Env.RuntimeServices;
  CHAR16 *Name = const_cast<CHAR16 *>(u"FwTestProbe");
  UINT8 Data[5] = {0x11, 0x22, 0x33, 0x44, 0x55};
  UINT8 Read[8] = {};
  const UINT32 Volatile = EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;
  UINT32 Attributes = 0;
  UINTN Size = 0;

  if (!Run.Status("SetVariable",
                  Rt->SetVariable(Name, &gProbeVariableGuid, Volatile, sizeof(Data), Data),
                  EFI_SUCCESS)) {
    return;
  }
  Size = 0;
  if (Run.Status("GetVariable(size 0, no buffer)",
                 Rt->GetVariable(Name, &gProbeVariableGuid, nullptr, &Size, nullptr),
                 EFI_BUFFER_TOO_SMALL) &&
      Run.Equal("size after size 0", Size, sizeof(Data)) && ((Size = 2), TRUE) &&
      Run.Status("GetVariable(size 2)",
                 Rt->GetVariable(Name, &gProbeVariableGuid, nullptr, &Size, Read),
                 EFI_BUFFER_TOO_SMALL) &&
      Run.Equal("size after size 2", Size, sizeof(Data)) && ((Size = sizeof(Read)), TRUE) &&
      Run.Status("GetVariable",
                 Rt->GetVariable(Name, &gProbeVariableGuid, &Attributes, &Size, Read),
                 EFI_SUCCESS) &&
      Run.Equal("size read", Size, sizeof(Data)) &&
      Run.True(SameBytes(Read, Data, sizeof(Data)), "the bytes read differ from those written") &&
      Run.Equal("attributes read", Attributes, Volatile)) {
    EFI_STATUS Rewrite = Rt->SetVariable(Name, &gProbeVariableGuid,
                                         Volatile | EFI_VARIABLE_NON_VOLATILE, sizeof(Data), Data);
    if (Rewrite == EFI_SUCCESS) {
      // Do not leave a non-volatile copy behind.
      Rt->SetVariable(Name, &gProbeVariableGuid, Volatile | EFI_VARIABLE_NON_VOLATILE, 0, nullptr);
    }
    Size = sizeof(Read);
    Run.Status("SetVariable(other attributes)", Rewrite, EFI_INVALID_PARAMETER) &&
        Run.Status("SetVariable(size 0)",
                   Rt->SetVariable(Name, &gProbeVariableGuid, Volatile, 0, nullptr), EFI_SUCCESS) &&
        Run.Status("GetVariable(after delete)",
                   Rt->GetVariable(Name, &gProbeVariableGuid, nullptr, &Size, Read), EFI_NOT_FOUND);
  }
  Rt->SetVariable(Name, &gProbeVariableGuid, Volatile, 0, nullptr);
}

// How a variable is deleted: a size-0 write naming other attributes than the variable's is
// refused and the variable stays; a write with attributes 0 deletes it.
void VariableDelete(TEST_ENV &Env, CheckRun &Run) {
  EFI_RUNTIME_SERVICES *Rt = Env.RuntimeServices;
  CHAR16 *Name = const_cast<CHAR16 *>(u"FwTestDelete");
  UINT8 Data[3] = {1, 2, 3};
  UINT8 Read[4] = {};
  const UINT32 Volatile = EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;
  UINTN Size = sizeof(Read);
  if (!Run.Status("SetVariable",
                  Rt->SetVariable(Name, &gProbeVariableGuid, Volatile, sizeof(Data), Data),
                  EFI_SUCCESS)) {
    return;
  }
  Run.Status(
      "SetVariable(size 0, other attributes)",
      Rt->SetVariable(Name, &gProbeVariableGuid, Volatile | EFI_VARIABLE_NON_VOLATILE, 0, nullptr),
      EFI_INVALID_PARAMETER) &&
      Run.Status("GetVariable(after the refused delete)",
                 Rt->GetVariable(Name, &gProbeVariableGuid, nullptr, &Size, Read), EFI_SUCCESS) &&
      Run.Status("SetVariable(attributes 0)",
                 Rt->SetVariable(Name, &gProbeVariableGuid, 0, sizeof(Data), Data), EFI_SUCCESS) &&
      ((Size = sizeof(Read)), TRUE) &&
      Run.Status("GetVariable(after attributes 0)",
                 Rt->GetVariable(Name, &gProbeVariableGuid, nullptr, &Size, Read), EFI_NOT_FOUND);
  Rt->SetVariable(Name, &gProbeVariableGuid, Volatile, 0, nullptr);
}

constexpr CHECK kServiceCheckList[] = {
    {"protocol-notify", ProtocolNotify},
    {"signal-runs-at-once", SignalRunsAtOnce},
    {"raised-tpl-defers", RaisedTplDefers},
    {"closed-event-never-runs", ClosedQueuedEventNeverRuns},
    {"event-group", EventGroupSignalsAll},
    {"self-closing-notify", SelfClosingNotify},
    {"lowered-tpl-in-callback", LoweredFromCallback},
    {"lowered-tpl-in-notify", LoweredFromNotify},
    {"install-multiple-duplicate", InstallMultipleRefusesDuplicate},
    {"variable-rules", VariableRules},
    {"variable-delete", VariableDelete},
};

} // namespace

const CHECK_TABLE gServiceChecks = {"service", kServiceCheckList, ARRAY_SIZE(kServiceCheckList)};
