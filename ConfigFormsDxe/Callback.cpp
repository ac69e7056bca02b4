// Callback: every browser callback goes to the handlers that the outside question registry holds
// for the question, this driver's own 26 among them (registered on the first call).
#include "ConfigFormsDxe.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/SetupCallbackRegistry.h>
#include <Library/BaseMemoryLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

// Registered in this order.
const CONFIG_FORMS_HANDLER_ROW kConfigFormsHandlers[CONFIG_FORMS_HANDLER_COUNT] = {
    {4097, DiagnosticsLaunchHandler},        // "System Diagnostics"
    {4098, LocalMediaUpdateHandler},         // "Update System and Supported Device Firmware ..."
    {4099, SaveCustomDefaultsHandler},       // "Yes" under "Save Custom Defaults"
    {4100, ApplyCustomDefaultsHandler},      // "Yes" under "Apply Custom Defaults and Exit"
    {4101, ApplyFactoryDefaultsHandler},     // "Yes" under "Apply Factory Defaults and Exit"
    {8220, RestoreSecurityDefaultsHandler},  // "Restore Security Settings to Factory Defaults"
    {8221, RestoreSecurityDefaultsHandler},  // "Yes" under the same
    {4102, DiscardAndResetHandler},          // "Yes" under "Ignore Changes and Exit"
    {4103, SaveAndExitHandler},              // "Save Changes and Exit"
    {8192, TagEditorHandler},                // "Asset Tracking Number"
    {8197, TagEditorHandler},                // "Ownership Tag"
    {8231, CreatePasswordHandler},           // "Create BIOS Administrator Password"
    {8232, CreatePasswordHandler},           // "Create POST Power-On Password"
    {8213, ChangePasswordHandler},           // "Change BIOS Administrator Password"
    {8212, ChangePasswordHandler},           // "Change POST Power-On Password"
    {12289, OptionRomPolicyMirrorHandler},   // "Configure Option ROM Launch Policy"
    {61441, OptionRomManagerRestartHandler}, // "3rd Party Option ROM Management"
    {12290, FastBootMirrorHandler},          // "Fast Boot"
    {4104, FeatureByteEditorHandler},        // "Feature Byte"
    {4105, BuildIdEditorHandler},            // "Build ID"
    {4106, MachineUniqueDataEditorHandler},  // "Serial Number"
    {4107, MachineUniqueDataEditorHandler},  // "SKU Number"
    {4108, MachineUniqueDataEditorHandler},  // "Product Family"
    {4109, MachineUniqueDataEditorHandler},  // "System Board CT Number"
    {4110, MachineUniqueDataEditorHandler},  // "Product Name"
    {12333, SmbiosUuidEditorHandler},        // "SMBIOS UUID"
};

namespace {

// Both only ever go from unset to set.
BOOLEAN gHandlersRegistered;
SETUP_CALLBACK_REGISTRY_PROTOCOL *gCallbackRegistry;

EFI_STATUS LocateRegistry(VOID) {
  if (gCallbackRegistry != NULL) {
    return EFI_SUCCESS;
  }
  VOID *Interface = NULL;
  EFI_STATUS Status = gBS->LocateProtocol(&gSetupCallbackRegistryProtocolGuid, NULL, &Interface);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  if (Interface == NULL) {
    return EFI_NOT_FOUND;
  }
  gCallbackRegistry = static_cast<SETUP_CALLBACK_REGISTRY_PROTOCOL *>(Interface);
  return EFI_SUCCESS;
}

VOID RegisterOwnHandlers(VOID) {
  if (gHandlersRegistered || LocateRegistry() != EFI_SUCCESS) {
    return;
  }
  gHandlersRegistered = TRUE;
  for (const CONFIG_FORMS_HANDLER_ROW &Row : kConfigFormsHandlers) {
    (VOID) gCallbackRegistry->RegisterHandler(Row.QuestionId, Row.Handler);
  }
}

// The platform turns question callbacks off while a text-mode UEFI driver owns the screen.
BOOLEAN CallbacksDisabled(VOID) {
  UINT8 TextMode = 0;
  UINTN Size = sizeof(TextMode);
  return gRT->GetVariable(const_cast<CHAR16 *>(u"QX_IsTextModeUefiDriver"),
                          &gPlatformSetupVariableGuid, NULL, &Size, &TextMode) == EFI_SUCCESS &&
         TextMode != 0;
}

} // namespace

EFI_STATUS EFIAPI ConfigFormsCallback(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *This,
                                      EFI_BROWSER_ACTION Action, EFI_QUESTION_ID QuestionId,
                                      UINT8 Type, EFI_IFR_TYPE_VALUE *Value,
                                      EFI_BROWSER_ACTION_REQUEST *ActionRequest) {
  RegisterOwnHandlers();
  if (CallbacksDisabled()) {
    return EFI_UNSUPPORTED;
  }

  SETUP_CALLBACK_CONTEXT Context;
  ZeroMem(&Context, sizeof(Context));
  Context.This = const_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL *>(This);
  Context.Action = Action;
  Context.QuestionId = QuestionId;
  Context.Type = Type;
  Context.Value = Value;
  Context.ActionRequest = ActionRequest;

  EFI_STATUS Status = LocateRegistry();
  if (EFI_ERROR(Status)) {
    return Status;
  }

  // EFI_VOLUME_FULL: a handler, and more follow; EFI_SUCCESS: the last one; anything else: none.
  EFI_STATUS Result = EFI_SUCCESS;
  for (;;) {
    SETUP_CALLBACK_HANDLER Handler = NULL;
    EFI_STATUS Next = gCallbackRegistry->GetNextHandler(QuestionId, &Handler);
    if (Next != EFI_SUCCESS && Next != EFI_VOLUME_FULL) {
      break;
    }
    if (Handler != NULL) {
      Result = Handler(&Context);
    }
    if (Next != EFI_VOLUME_FULL) {
      break;
    }
  }
  return Result;
}
