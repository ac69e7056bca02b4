// HII publication: the formset table, the four instances with their driver handles, vendor device
// paths and configuration access, the strings-only package list, and the protocol that hands out
// each formset's HII handle.
#include "ConfigFormsDxe.h"

#include "AdvancedVfr.h"
#include "MainVfr.h"
#include "SecurityVfr.h"
#include "UefiDriversVfr.h"

#include <Platform/Protocol/ConfigForms.h>
#include <Library/BaseMemoryLib.h>
#include <Library/HiiLib.h>
#include <Library/UefiBootServicesTableLib.h>

// The compiled string package (15 languages), shared by every formset and the dialogs.
extern UINT8 ConfigFormsDxeStrings[];

// Row order fixes the index that gConfigFormsInstances and gFormsetDevicePaths share: row 2,
// Security, owns element 2 of both. Each GUID also names the package list and the vendor node, so
// it must be unique within the table.
const CONFIG_FORMS_FORMSET kConfigFormsFormsets[CONFIG_FORMS_FORMSET_COUNT] = {
    // UEFI Drivers
    {{0x23D6D0FE, 0x1F6F, 0x4260, {0x8A, 0xE2, 0x5E, 0x97, 0xBF, 0x09, 0xB0, 0xC9}},
     UefiDriversBin},
    // Advanced
    {{0x61F90F18, 0x922D, 0x4F5A, {0xBA, 0x21, 0x5D, 0x11, 0xED, 0x8D, 0xD1, 0xD5}}, AdvancedBin},
    // Security
    {{0xD6E5D4DD, 0x1537, 0x4680, {0xB8, 0x04, 0x67, 0x6F, 0xB7, 0xE3, 0x6D, 0xB5}}, SecurityBin},
    // Main
    {{0x4D2B0B66, 0x3C1E, 0x4115, {0xB8, 0x10, 0x30, 0xEF, 0x86, 0x69, 0xEB, 0x08}}, MainBin},
};

// Static storage matters here: the protocol database keeps pointers into these elements after
// PublishFormsets returns.
CONFIG_FORMS_INSTANCE gConfigFormsInstances[CONFIG_FORMS_FORMSET_COUNT];
// NULL until PublishMessageStrings succeeds; PasswordPolicyMessage tests for that and shows
// nothing.
EFI_HII_HANDLE gMessageStringHandle;

namespace {

// Each formset handle's device path: the template with the formset GUID in its vendor node.
CONFIG_FORMS_DEVICE_PATH gFormsetDevicePaths[CONFIG_FORMS_FORMSET_COUNT];

// Device path lengths are two bytes, low byte first, so the 20-byte vendor node is stored as {20,
// 0}.
constexpr CONFIG_FORMS_DEVICE_PATH kDevicePathTemplate = {
    {{HARDWARE_DEVICE_PATH, HW_VENDOR_DP, {sizeof(VENDOR_DEVICE_PATH), 0}}, {}},
    {END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, {END_DEVICE_PATH_LENGTH, 0}},
};
// A 4-byte header plus a 16-byte GUID. The template writes zero as the high length byte, so the
// size has to fit in the low one.
static_assert(sizeof(VENDOR_DEVICE_PATH) == 20, "vendor node is 20 bytes");

CONFIG_FORMS_HII_HANDLE_PROTOCOL gHiiHandleProtocol = {GetFormsetHiiHandle};
CONFIG_FORMS_STRING_SLOT_PROTOCOL gStringSlotProtocol = {GetStringSlot};

} // namespace

// Stops at the first failure and returns its status; formsets from earlier rows stay published.
EFI_STATUS PublishFormsets(VOID) {
  for (UINTN Index = 0; Index < CONFIG_FORMS_FORMSET_COUNT; ++Index) {
    const CONFIG_FORMS_FORMSET &Row = kConfigFormsFormsets[Index];
    CONFIG_FORMS_INSTANCE *Instance = &gConfigFormsInstances[Index];
    CONFIG_FORMS_DEVICE_PATH *DevicePath = &gFormsetDevicePaths[Index];

    // The whole template goes in first, since copying it after the GUID would overwrite the vendor
    // node.
    CopyMem(DevicePath, &kDevicePathTemplate, sizeof(*DevicePath));
    CopyGuid(&DevicePath->Vendor.Guid, &Row.FormsetGuid);

    Instance->Signature = CONFIG_FORMS_INSTANCE_SIGNATURE;
    CopyGuid(&Instance->FormsetGuid, &Row.FormsetGuid);
    Instance->ConfigAccess.ExtractConfig = ConfigFormsExtractConfig;
    Instance->ConfigAccess.RouteConfig = ConfigFormsRouteConfig;
    Instance->ConfigAccess.Callback = ConfigFormsCallback;

    // DriverHandle starts out NULL, which makes the boot services create a new handle and store it
    // there. The next call needs that handle.
    EFI_STATUS Status = gBS->InstallMultipleProtocolInterfaces(
        &Instance->DriverHandle, &gEfiDevicePathProtocolGuid, DevicePath,
        &gEfiHiiConfigAccessProtocolGuid, &Instance->ConfigAccess, NULL);
    if (EFI_ERROR(Status)) {
      return Status;
    }

    // The final NULL ends the variable package list.
    Instance->HiiHandle = HiiAddPackages(&Row.FormsetGuid, Instance->DriverHandle,
                                         ConfigFormsDxeStrings, Row.IfrBlob, NULL);
    if (Instance->HiiHandle == NULL) {
      return EFI_OUT_OF_RESOURCES;
    }
  }
  return EFI_SUCCESS;
}

VOID PublishMessageStrings(VOID) {
  // With no driver handle and no IFR blob, this list only supplies dialog text.
  gMessageStringHandle = HiiAddPackages(&gModulePackageListGuid, NULL, ConfigFormsDxeStrings, NULL);
}

EFI_STATUS InstallConfigFormsProtocols(VOID) {
  EFI_HANDLE Handle = NULL;
  return gBS->InstallMultipleProtocolInterfaces(
      &Handle, &gConfigFormsHiiHandleProtocolGuid, &gHiiHandleProtocol,
      &gConfigFormsStringSlotProtocolGuid, &gStringSlotProtocol, NULL);
}

// A NULL or unknown GUID yields NULL, as does a formset whose packages were not added.
EFI_HII_HANDLE EFIAPI GetFormsetHiiHandle(EFI_GUID *FormsetGuid) {
  if (FormsetGuid == NULL) {
    return NULL;
  }
  for (UINTN Index = 0; Index < CONFIG_FORMS_FORMSET_COUNT; ++Index) {
    if (CompareMem(&gConfigFormsInstances[Index].FormsetGuid, FormsetGuid, sizeof(EFI_GUID)) == 0) {
      return gConfigFormsInstances[Index].HiiHandle;
    }
  }
  return NULL;
}
