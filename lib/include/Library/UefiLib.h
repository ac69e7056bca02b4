// UEFI helpers over the service tables: whole-variable reads, language negotiation,
// configuration-table lookup and protocol notification events.
#pragma once

#include <Uefi/SystemTable.h>
#include <Uefi/Guid/GlobalVariable.h>

// Reads a whole variable into a new pool buffer (*Value, owned by the caller) and its size into
// *Size (optional).  On any failure *Value is NULL, *Size is 0 and GetVariable's status is
// returned (EFI_OUT_OF_RESOURCES when the buffer cannot be had).
EFI_STATUS EFIAPI GetVariable2(CONST CHAR16 *Name, CONST EFI_GUID *Guid, VOID **Value, UINTN *Size);
// GetVariable2 under the global variable GUID.
EFI_STATUS EFIAPI GetEfiGlobalVariable2(CONST CHAR16 *Name, VOID **Value, UINTN *Size);

// Picks the best language of SupportedLanguages for the NULL-terminated list of languages that
// follows (most preferred first).  Iso639Language FALSE: RFC 4646 lists separated by ';', and a
// language that does not match is shortened at its last '-' and tried again ("en-US" -> "en").
// Iso639Language TRUE: ISO 639-2 lists of three-letter codes.  Returns a pool copy of the
// matching supported language (caller frees) or NULL.
CHAR8 *EFIAPI GetBestLanguage(CONST CHAR8 *SupportedLanguages, UINTN Iso639Language,
                              CONST CHAR8 *Language, ...);

// The VendorTable of the configuration-table entry with TableGuid; EFI_NOT_FOUND (and *Table
// NULL) when there is none.
EFI_STATUS EFIAPI EfiGetSystemConfigurationTable(CONST EFI_GUID *TableGuid, VOID **Table);

// Creates an EVT_NOTIFY_SIGNAL event, registers it for installations of ProtocolGuid and
// signals it once, so that the function also sees instances installed before the call.
// Returns the event, or NULL on failure.
EFI_EVENT EFIAPI EfiCreateProtocolNotifyEvent(EFI_GUID *ProtocolGuid, EFI_TPL NotifyTpl,
                                              EFI_EVENT_NOTIFY NotifyFunction, VOID *NotifyContext,
                                              VOID **Registration);
