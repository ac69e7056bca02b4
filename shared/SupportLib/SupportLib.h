// Module support library: protocol-notification registration, the feature-query wait and load
// announcement constructors, the administrator-credential query, the "SmcInProgress" reader and
// two pool helpers.  Each piece is its own object file, so a module image holds only what it
// uses; which pieces a module may use is its row in SupportLib/SharedModuleConfig.h.
#pragma once

#include <Uefi/SystemTable.h>
#include <Platform/Protocol/FeatureQuery.h>
#include <Platform/Protocol/PlatformUtility.h>
#include <SupportLib/SharedModuleConfig.h>

// ---------------------------------------------------------------------------------------------
// Module globals kept by the library
// ---------------------------------------------------------------------------------------------

// Cached by the feature-query wait once the protocol is found; NULL until then.
extern FEATURE_QUERY_PROTOCOL *gFeatureQueryProtocol;
// Feature-query wait with flag only: TRUE while the feature-query protocol is known present.
extern BOOLEAN gFeatureQueryPresent;
// Cached by the load announcement once the utility protocol is found.
extern PLATFORM_UTILITY_PROTOCOL *gPlatformUtilityProtocol;
// The pending load-announcement notification; NULL until created.
extern EFI_EVENT AnnouncementEvent;

// ---------------------------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------------------------

// Creates an EVT_NOTIFY_SIGNAL event at NotifyTpl (always TPL_CALLBACK) and registers it for
// installations of Protocol.  The event is not signalled now: NotifyFunction runs only for
// instances installed after the registration.  Registration may be NULL.  Returns the status of
// RegisterProtocolNotify; the event is never closed.
EFI_STATUS RegisterProtocolCallback(EFI_GUID *Protocol, EFI_TPL NotifyTpl,
                                    EFI_EVENT_NOTIFY NotifyFunction, VOID *Context,
                                    VOID **Registration);

// Announces the module through LogModuleLoad of the cached utility protocol: EFI_SUCCESS, or
// EFI_SECURITY_VIOLATION when the protocol or its member is missing or the call fails.
EFI_STATUS LoadAnnounce(VOID);

// Notification of the load announcement: announces the module when the utility protocol can be
// located.  The event stays open.
VOID EFIAPI LoadAnnounceNotify(EFI_EVENT Event, VOID *Context);

// TRUE when the administrator-credential state protocol is present and reports credentials.
BOOLEAN QueryAdminCredentialState(VOID);

// Reads the one-byte "SmcInProgress" flag (gPlatformSetupVariableGuid).
//   absent: *InProgress = 0, EFI_NOT_FOUND;
//   read as 1 byte, boot-service access only: *InProgress = the byte, EFI_SUCCESS;
//   read with EFI_VARIABLE_RUNTIME_ACCESS: EFI_SECURITY_VIOLATION, *InProgress unchanged (the
//     operating system could have written it, so it must not waive a confirmation);
//   any other status: returned, *InProgress unchanged.
EFI_STATUS ReadSmcInProgress(UINT8 *InProgress);

// Frees *Pointer when it is not NULL, then sets it to NULL.
VOID FreeAndClear(VOID **Pointer);

// Allocates Size zeroed bytes into an empty *Pointer: EFI_INVALID_PARAMETER when *Pointer is not
// NULL or Size is 0, EFI_OUT_OF_RESOURCES when the pool is exhausted.
EFI_STATUS AllocateIntoEmpty(VOID **Pointer, UINTN Size);

// ---------------------------------------------------------------------------------------------
// Constructors and entry epilogue (placed by SHARED_MODULE_DESCRIPTOR, not called by modules)
// ---------------------------------------------------------------------------------------------

// Caches the feature-query protocol, or waits for its installation with the module base name as
// the notification context.
EFI_STATUS EFIAPI FeatureQueryWaitConstructor(EFI_HANDLE ImageHandle,
                                              EFI_SYSTEM_TABLE *SystemTable);
VOID EFIAPI FeatureQueryNotify(EFI_EVENT Event, VOID *Context);

// Announces the module now, or creates AnnouncementEvent to announce it when the utility
// protocol is installed.
EFI_STATUS EFIAPI LoadAnnouncementConstructor(EFI_HANDLE ImageHandle,
                                              EFI_SYSTEM_TABLE *SystemTable);

// After the module's entry function: a failing entry closes a pending AnnouncementEvent, so a
// later installation announces nothing.
VOID LoadAnnouncementEntryEpilogue(EFI_STATUS EntryStatus);

// ---------------------------------------------------------------------------------------------
// Column check in module code: a call to a piece outside the module's row does not compile.
// ---------------------------------------------------------------------------------------------
#if defined(FW_MODULE_NAME)
template <bool Carried>
constexpr int SharedPieceCheck() {
  static_assert(Carried, "this module's row in kSharedModuleTable does not carry this function");
  return 0;
}
#define SHARED_ROW kSharedModuleTable[SharedModuleIndexOf(FW_MODULE_NAME)]
#define RegisterProtocolCallback(...)                                                              \
  (SharedPieceCheck<SHARED_ROW.RegisterProtocolCallback == SharedPieceYes>(),                      \
   RegisterProtocolCallback(__VA_ARGS__))
#define QueryAdminCredentialState()                                                                \
  (SharedPieceCheck<SHARED_ROW.QueryAdminCredentialState == SharedPieceYes>(),                     \
   QueryAdminCredentialState())
#define ReadSmcInProgress(...)                                                                     \
  (SharedPieceCheck<SHARED_ROW.ReadSmcInProgress>(), ReadSmcInProgress(__VA_ARGS__))
#define AllocateIntoEmpty(...)                                                                     \
  (SharedPieceCheck<SHARED_ROW.AllocateIntoEmpty>(), AllocateIntoEmpty(__VA_ARGS__))
#endif
