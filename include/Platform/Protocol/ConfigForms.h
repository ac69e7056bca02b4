// The two protocols the setup forms driver publishes on one handle: the HII handle of each of its
// formsets, and the HII handle and string id behind a numbered system-information string slot.
#pragma once

#include <Uefi/Base.h>
#include <Uefi/Hii/HiiPackage.h>

inline EFI_GUID gConfigFormsHiiHandleProtocolGuid = {
    0x456D3AC5, 0xCAF0, 0x4E4A, {0xA0, 0x6C, 0x9E, 0xBE, 0x60, 0xD3, 0xC5, 0xF1}};
inline EFI_GUID gConfigFormsStringSlotProtocolGuid = {
    0xBD5C43F3, 0x7BEB, 0x4764, {0x85, 0x5C, 0x22, 0xA1, 0xD7, 0x93, 0xAD, 0xEC}};

// The HII handle of the formset whose GUID is FormsetGuid; NULL when the driver has none.
typedef EFI_HII_HANDLE(EFIAPI *CONFIG_FORMS_GET_FORMSET_HII_HANDLE)(EFI_GUID *FormsetGuid);

typedef struct {
  CONFIG_FORMS_GET_FORMSET_HII_HANDLE GetFormsetHiiHandle; // member 0
} CONFIG_FORMS_HII_HANDLE_PROTOCOL;

// The highest slot number GetStringSlot accepts.
#define CONFIG_FORMS_MAX_STRING_SLOT 128

// Resolves a system-information string slot: EFI_INVALID_PARAMETER for a NULL output or a slot
// above CONFIG_FORMS_MAX_STRING_SLOT; EFI_NOT_FOUND when the slot is unknown or no package list
// of its formset is in the HII database; else the HII handle and the string id.
typedef EFI_STATUS(EFIAPI *CONFIG_FORMS_GET_STRING_SLOT)(UINT32 Slot, EFI_HII_HANDLE *Handle,
                                                         EFI_STRING_ID *StringId);

typedef struct {
  CONFIG_FORMS_GET_STRING_SLOT GetStringSlot; // member 0
} CONFIG_FORMS_STRING_SLOT_PROTOCOL;

static_assert(sizeof(CONFIG_FORMS_HII_HANDLE_PROTOCOL) == sizeof(VOID *), "one member");
static_assert(sizeof(CONFIG_FORMS_STRING_SLOT_PROTOCOL) == sizeof(VOID *), "one member");
