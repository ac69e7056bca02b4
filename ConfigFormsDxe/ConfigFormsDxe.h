// ConfigFormsDxe: the setup forms driver.
//
// Consumes:
//   - HII: database, string and config-routing protocols (UefiHiiServicesLib), the form browser
//     (BrowserCallback, for the refresh after a feature-byte write).
//   - gSetupCallbackRegistryProtocolGuid: the outside question registry (RegisterHandler,
//     GetNextHandler).
//   - gPlatformCapabilityProtocolGuid: the 32-byte capability record behind "PlatformSupport".
//   - gAdminCredentialStateProtocolGuid (QueryAdminCredentialState), gFeatureQueryProtocolGuid
//     (the shared start-up wait, with the "present" flag).
//   - gFrontEndReadyProtocolGuid (installation only: the system-information fill), the End-of-DXE
//     event group.
//   - SMM: SMM_FLAG_QUERY (request 0: the "Clear Password Jumper" item; request 1: the jumper
//     state) and SMM_FACTORY_WRITE (kind 0: feature-byte check; 1: "FactoryConfig"; 2:
//     "BuildId") through the shared SMM channel.
//   - Variables (gPlatformSetupVariableGuid): "HddOptions", "QX_IsTextModeUefiDriver", the
//     display records, "TpmOptions", "QxCpr", and every varstore of the four formsets (read by
//     ExtractConfig, written by RouteConfig).
//
// Produces:
//   - Four formsets (UEFI Drivers, Advanced, Security, Main), each a package list (its IFR and
//     the shared string package) on its own driver handle with a 24-byte vendor device path and
//     EFI_HII_CONFIG_ACCESS_PROTOCOL; the strings once more under gModulePackageListGuid
//     (A0A3FEC9-FE9D-4CE7-8DB4-9C54F3F19E5A) for the driver's dialogs.
//   - gConfigFormsHiiHandleProtocolGuid and gConfigFormsStringSlotProtocolGuid on one handle.
//   - Volatile variables (attributes BOOTSERVICE_ACCESS | RUNTIME_ACCESS): "PlatformSupport",
//     "SetupMiscMemFlags", "SetupMemFlags", "SecurityMemFlags", and the display records
//     "MudAndSysIdsDisplay", "RestoreApplyDisplay", "PwDisplay",
//     "SecurePlatformManagementDisplay" when they cannot be read.
//   - The 26 question handlers of the driver, registered in the question registry on the first
//     browser callback.
#pragma once

#include <Uefi/Uefi.h>
#include <Uefi/Hii/Hii.h>
#include <DialogHelpers/DialogModuleConfig.h>
#include <Platform/SetupCallbackContext.h>

// ---------------------------------------------------------------------------------------------
// Formsets and their instances
// ---------------------------------------------------------------------------------------------

#define CONFIG_FORMS_FORMSET_COUNT      4
#define CONFIG_FORMS_INSTANCE_SIGNATURE 0x49534D53ULL // "SMSI", low byte first
#define CONFIG_FORMS_DEVICE_PATH_SIZE   24

// One row of the formset table: the package-list GUID (= formset GUID) and the IFR blob (a
// UINT32 total length followed by one forms package).
typedef struct {
  EFI_GUID FormsetGuid;
  UINT8 *IfrBlob;
} CONFIG_FORMS_FORMSET;

// The formset table, in installation order: UEFI Drivers, Advanced, Security, Main.
extern const CONFIG_FORMS_FORMSET kConfigFormsFormsets[CONFIG_FORMS_FORMSET_COUNT];

typedef struct {
  UINT64 Signature; // CONFIG_FORMS_INSTANCE_SIGNATURE
  EFI_HANDLE DriverHandle;
  EFI_HII_HANDLE HiiHandle;
  EFI_HII_CONFIG_ACCESS_PROTOCOL ConfigAccess;
  EFI_GUID FormsetGuid;
} CONFIG_FORMS_INSTANCE;

#pragma pack(push, 1)
// A hardware vendor node naming the formset, then the end of the entire path.
typedef struct {
  VENDOR_DEVICE_PATH Vendor;
  EFI_DEVICE_PATH_PROTOCOL End;
} CONFIG_FORMS_DEVICE_PATH;
#pragma pack(pop)
static_assert(sizeof(CONFIG_FORMS_DEVICE_PATH) == CONFIG_FORMS_DEVICE_PATH_SIZE,
              "vendor node of 20 bytes and end node of 4");

// The four instances, one per formset row (module globals: the image is never unloaded).
extern CONFIG_FORMS_INSTANCE gConfigFormsInstances[CONFIG_FORMS_FORMSET_COUNT];
// The strings-only package list that the driver's dialogs read (NULL until published).
extern EFI_HII_HANDLE gMessageStringHandle;
// gModulePackageListGuid (DialogHelpers/DialogModuleConfig.h) is the GUID of the strings-only
// list, defined with the dialog helpers' row in ConfigFormsDxe.cpp.

// Entry steps 1 to 3: the formsets (returns the status of the formset loop), the strings-only
// list, the two published protocols.
EFI_STATUS PublishFormsets(VOID);
VOID PublishMessageStrings(VOID);
EFI_STATUS InstallConfigFormsProtocols(VOID);

// ---------------------------------------------------------------------------------------------
// State records
// ---------------------------------------------------------------------------------------------

#define PLATFORM_SUPPORT_SIZE 39

// Entry steps 4 to 6: "PlatformSupport", the three state records, the display records.
VOID WritePlatformSupport(VOID);
VOID WriteStateRecords(VOID);
VOID WriteDisplayRecords(VOID);

// The End-of-DXE step: bytes 32 and 37 of "PlatformSupport" from the capability record.
VOID EFIAPI ConfigFormsEndOfDxe(EFI_EVENT Event, VOID *Context);

// ---------------------------------------------------------------------------------------------
// SMM requests
// ---------------------------------------------------------------------------------------------

// Sends SMM_FLAG_QUERY with Request; *Reply receives the answer byte (unchanged when the message
// could not be sent).
VOID SmmFlagQuery(UINT8 Request, UINT8 *Reply);

// ---------------------------------------------------------------------------------------------
// Configuration access
// ---------------------------------------------------------------------------------------------

// Parses the GUID and NAME of a <ConfigHdr> as HiiConstructConfigHdr writes it ("GUID=" 32 hex
// digits "&NAME=" four hex digits per UTF-16 unit, then '&' or the end).  *Name is pool memory
// owned by the caller.  EFI_INVALID_PARAMETER for anything else, EFI_OUT_OF_RESOURCES when the
// name cannot be allocated.
EFI_STATUS ParseConfigHdr(CONST CHAR16 *ConfigHdr, EFI_GUID *Guid, CHAR16 **Name);

EFI_STATUS EFIAPI ConfigFormsExtractConfig(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *This,
                                           CONST EFI_STRING Request, EFI_STRING *Progress,
                                           EFI_STRING *Results);
EFI_STATUS EFIAPI ConfigFormsRouteConfig(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *This,
                                         CONST EFI_STRING Configuration, EFI_STRING *Progress);
EFI_STATUS EFIAPI ConfigFormsCallback(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *This,
                                      EFI_BROWSER_ACTION Action, EFI_QUESTION_ID QuestionId,
                                      UINT8 Type, EFI_IFR_TYPE_VALUE *Value,
                                      EFI_BROWSER_ACTION_REQUEST *ActionRequest);

// ---------------------------------------------------------------------------------------------
// Question handlers and the work they share with the configuration access
// ---------------------------------------------------------------------------------------------

// One row of the handler registration table.
typedef struct {
  UINT16 QuestionId;
  SETUP_CALLBACK_HANDLER Handler;
} CONFIG_FORMS_HANDLER_ROW;

#define CONFIG_FORMS_HANDLER_COUNT 26
extern const CONFIG_FORMS_HANDLER_ROW kConfigFormsHandlers[CONFIG_FORMS_HANDLER_COUNT];

// The driver's question handlers (exit, defaults and launch; factory-data and tag editors;
// passwords).  Each checks that the context's question is its own.
EFI_STATUS EFIAPI DiagnosticsLaunchHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI LocalMediaUpdateHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI SaveCustomDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI ApplyCustomDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI ApplyFactoryDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI RestoreSecurityDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI DiscardAndResetHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI SaveAndExitHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI TagEditorHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI CreatePasswordHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI ChangePasswordHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI OptionRomPolicyMirrorHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI OptionRomManagerRestartHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI FastBootMirrorHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI FeatureByteEditorHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI BuildIdEditorHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI MachineUniqueDataEditorHandler(SETUP_CALLBACK_CONTEXT *Context);
EFI_STATUS EFIAPI SmbiosUuidEditorHandler(SETUP_CALLBACK_CONTEXT *Context);

// Pending password commit: 0 = none; set by the password handlers after a successful create,
// change or clear, consumed by RouteConfig after a successful write.
extern UINT8 gPendingPasswordCommit;
// Commits (Value 1) or drops (Value 0) the password service's staged change; when that takes the
// administrator credentials away, the browser's "QX_SecurityOptions" is refreshed.
VOID PasswordCommit(UINT8 Value);

// The password work of the Security formset (Passwords.cpp).  Name is "AdminPW" or "PowerOnPW".
EFI_STATUS PasswordCreate(CONST CHAR16 *Name);
EFI_STATUS PasswordChange(CONST CHAR16 *Name);
// The password-policy message built from "QX_SecurityOptions".
VOID PasswordPolicyMessage(VOID);
// The administrator check before the security settings are reset: TRUE when there is no
// administrator password, when the remote-administration policy or a system management command
// vouches for the administrator, or when the typed password verifies.  *Password receives the
// typed entry (pool memory, NULL when none was typed) and *ByteLength its length in bytes; the
// caller zeroes it over *ByteLength and frees it, whatever the result.
BOOLEAN AdministratorAuthentication(CHAR16 **Password, UINTN *ByteLength);

// The system-information filler: notification of gFrontEndReadyProtocolGuid, with the instance
// array as context.
VOID EFIAPI SystemInformationFill(EFI_EVENT Event, VOID *Context);

// ---------------------------------------------------------------------------------------------
// String slots
// ---------------------------------------------------------------------------------------------

// Where a system-information string slot lives.
typedef enum : UINT8 {
  StringSlotMessageStrings, // no formset: the strings-only package list
  StringSlotMain,
  StringSlotAdvanced,
  StringSlotSecurity,
} STRING_SLOT_PACKAGE;

typedef struct {
  UINT8 Slot;
  STRING_SLOT_PACKAGE Package;
  EFI_STRING_ID StringId;
} STRING_SLOT_ROW;

#define STRING_SLOT_COUNT 122
extern const STRING_SLOT_ROW kStringSlots[STRING_SLOT_COUNT];

EFI_STATUS EFIAPI GetStringSlot(UINT32 Slot, EFI_HII_HANDLE *Handle, EFI_STRING_ID *StringId);
EFI_HII_HANDLE EFIAPI GetFormsetHiiHandle(EFI_GUID *FormsetGuid);
