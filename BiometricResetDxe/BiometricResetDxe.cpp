// BiometricResetDxe: entry and wiring, the sensor service's loading, the reset-marker step and
// the setup-flag step.  What the driver consumes and produces is listed in BiometricResetDxe.h.
#include "BiometricResetDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Library/DevicePathLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/FingerprintSensor.h>
#include <Platform/Protocol/FrontEndReady.h>
#include <SupportLib/SharedModule.h>
#include <Uefi/Pi/VariableArch.h>
#include <Uefi/Protocol/DevicePath.h>
#include <Uefi/Protocol/LoadedImage.h>

// Entry makes sure the fingerprint sensor service is present, arms three notifications and
// returns, so the remaining work runs in callbacks. One callback waits until variables are
// readable and then publishes a marker protocol if a reset is requested, another sets a setup byte
// when the sensor protocol appears, and the third hands over to the prompt step. The image handle
// is stored first because loading the service depends on it. ResetRequested also leaves the
// request's attributes in a global, which the prompt step reuses to clear the request.
DIALOG_HELPERS_DEFINE(
    {0x4D3BBDC1, 0x449D, 0x607E, {0x6E, 0x05, 0x06, 0xA7, 0xDB, 0x12, 0x70, 0x78}});

EFI_HANDLE gBiometricImageHandle;
UINT32 gRequestAttributes;

namespace {

constexpr CHAR16 kRequestVariable[] = u"BiometricResetDxe";
constexpr CHAR16 kSetupMiscMemFlags[] = u"SetupMiscMemFlags";
constexpr UINTN kSetupMiscMemFlagsSize = 6;
constexpr UINTN kSensorPresentByte = 3; // "Fingerprint Reset on Reboot" is offered while set

// Loads and starts the sensor service's firmware file from this driver's firmware volume.
// Failures are ignored: without the service there is nothing to reset.
VOID LoadSensorService(VOID) {
  EFI_LOADED_IMAGE_PROTOCOL *LoadedImage = NULL;
  if (EFI_ERROR(gBS->HandleProtocol(gBiometricImageHandle, &gEfiLoadedImageProtocolGuid,
                                    reinterpret_cast<VOID **>(&LoadedImage))) ||
      LoadedImage == NULL) {
    return;
  }
  EFI_DEVICE_PATH_PROTOCOL *VolumePath = NULL;
  if (EFI_ERROR(gBS->HandleProtocol(LoadedImage->DeviceHandle, &gEfiDevicePathProtocolGuid,
                                    reinterpret_cast<VOID **>(&VolumePath))) ||
      VolumePath == NULL) {
    return;
  }
  // The node can live on the stack because AppendDevicePathNode copies both inputs into a new pool
  // buffer, which is freed at the end.
  MEDIA_FW_VOL_FILEPATH_DEVICE_PATH FileNode;
  EfiInitializeFwVolDevicepathNode(&FileNode, &gFingerprintServiceFileGuid);
  EFI_DEVICE_PATH_PROTOCOL *FilePath =
      AppendDevicePathNode(VolumePath, reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(&FileNode));
  if (FilePath == NULL) {
    return;
  }
  EFI_HANDLE ServiceImage = NULL;
  if (!EFI_ERROR(gBS->LoadImage(TRUE, gBiometricImageHandle, FilePath, NULL, 0, &ServiceImage))) {
    (VOID) gBS->StartImage(ServiceImage, NULL, NULL);
  }
  FreePool(FilePath);
}

// Reset-marker step: at start and at each installation of the variable architectural protocol
// until the variables can be read.
VOID EFIAPI MarkPendingReset(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  VOID *Interface = NULL;
  // Returning here leaves the event open, so the next installation tries again. Once the protocol
  // is found the event is closed and the step cannot run twice.
  if (EFI_ERROR(gBS->LocateProtocol(&gEfiVariableArchProtocolGuid, NULL, &Interface))) {
    return;
  }
  (VOID) gBS->CloseEvent(Event);
  if (ResetRequested()) {
    // A NULL handle makes the boot services create a new one. The NULL interface carries no data;
    // the presence of the GUID is the whole message.
    EFI_HANDLE Handle = NULL;
    (VOID) gBS->InstallMultipleProtocolInterfaces(&Handle, &gSensorResetPendingProtocolGuid, NULL,
                                                  NULL);
  }
}

// Setup-flag step: at each installation of the sensor service, offer the reset in setup.
VOID EFIAPI MarkSensorPresent(EFI_EVENT Event, VOID *Context) {
  (VOID) Event;
  (VOID) Context;
  UINT8 Flags[kSetupMiscMemFlagsSize] = {};
  UINT32 Attributes = 0;
  UINTN Size = sizeof(Flags);
  // Size goes in as 6 and comes back as the stored length. A longer variable fails the read, and
  // one of 3 bytes has no byte 3, so both are left alone.
  if (EFI_ERROR(gRT->GetVariable(const_cast<CHAR16 *>(kSetupMiscMemFlags),
                                 &gPlatformSetupVariableGuid, &Attributes, &Size, Flags)) ||
      Size <= kSensorPresentByte) {
    return;
  }
  // The other bytes, the length and the attributes are written back as read, since SetVariable
  // rejects changed attributes on an existing variable.
  Flags[kSensorPresentByte] = 1;
  (VOID) gRT->SetVariable(const_cast<CHAR16 *>(kSetupMiscMemFlags), &gPlatformSetupVariableGuid,
                          Attributes, Size, Flags);
}

EFI_STATUS EFIAPI BiometricResetDxeEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  (VOID) SystemTable;
  gBiometricImageHandle = ImageHandle;

  VOID *Sensor = NULL;
  if (EFI_ERROR(gBS->LocateProtocol(&gFingerprintSensorProtocolGuid, NULL, &Sensor)) ||
      Sensor == NULL) {
    LoadSensorService();
  }

  EFI_EVENT MarkerEvent = NULL;
  if (!EFI_ERROR(gBS->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, MarkPendingReset, NULL,
                                  &MarkerEvent))) {
    // Registering before signalling leaves no gap: the manual signal covers a protocol that is
    // already installed, the registration covers later ones.
    VOID *Registration = NULL;
    (VOID) gBS->RegisterProtocolNotify(&gEfiVariableArchProtocolGuid, MarkerEvent, &Registration);
    (VOID) gBS->SignalEvent(MarkerEvent);
  }

  (VOID) RegisterProtocolCallback(&gFingerprintSensorProtocolGuid, TPL_CALLBACK, MarkSensorPresent,
                                  NULL, NULL);
  (VOID) RegisterProtocolCallback(&gFrontEndReadyProtocolGuid, TPL_CALLBACK, RunResetPrompt, NULL,
                                  NULL);
  // An error status would unload the image while its callbacks are still registered.
  return EFI_SUCCESS;
}

} // namespace

BOOLEAN ResetRequested(VOID) {
  UINT8 Request = 0;
  UINT32 Attributes = 0;
  UINTN Size = sizeof(Request);
  if (EFI_ERROR(gRT->GetVariable(const_cast<CHAR16 *>(kRequestVariable),
                                 &gPlatformSetupVariableGuid, &Attributes, &Size, &Request))) {
    return FALSE;
  }
  // Stored even when the value is not 1. A failed read, including a variable longer than one byte,
  // keeps the earlier attributes.
  gRequestAttributes = Attributes;
  return Request == 1 ? TRUE : FALSE;
}

SHARED_MODULE_DESCRIPTOR(BiometricResetDxeEntry, UefiBootServicesTableLibConstructor,
                         UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
