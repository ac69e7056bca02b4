// BiometricResetDxe: carries out a fingerprint sensor reset that the user requested in setup,
// with an F1/F2 confirmation and a bounded retry over the following boots.
//
// Consumes:
//   - gFingerprintSensorProtocolGuid (member 1, the reset command) and, when it is missing at
//     start, the sensor service's firmware file gFingerprintServiceFileGuid beside this driver;
//     gSensorResetPrepareProtocolGuid (member 0, right before the command).
//   - NOTICE_DIALOG_PROTOCOL PromptForKey (member 0); the dialog scope protocol, called directly.
//   - ADMIN_CREDENTIAL_STATE_PROTOCOL IsProvisioned, located here.
//   - gEfiVariableArchProtocolGuid, gFrontEndReadyProtocolGuid (installation only); the
//     feature-query protocol (waited for, not used).
//   - Variables (gPlatformSetupVariableGuid): "BiometricResetDxe" (the request, 1 byte),
//     "SmcInProgress" (ReadSmcInProgress), "SetupMiscMemFlags" (6 bytes).
//   - EFI_PCD_PROTOCOL SetBool: PcdSensorResetAbandoned (0x40000004).
//
// Produces:
//   - "Fpr_7FB41527" (1 byte, NV + BS), the retry counter of a confirmed reset; one with other
//     attributes was not written here and is deleted.
//   - "BiometricResetDxe" cleared to 0 with its own attributes; "SetupMiscMemFlags" byte 3 = 1.
//   - gSensorResetPendingProtocolGuid (NULL interface, new handle) while a request is set.
//   - The string package 4D3BBDC1-449D-607E-6E05-06A7DB127078 (15 languages).
//   - A cold reset after the reset command, unless a management operation is in progress.
#pragma once

#include <Uefi/Uefi.h>

// The image handle, for loading the sensor service beside this driver.
extern EFI_HANDLE gBiometricImageHandle;

// The last read of the request variable: its attributes (0 until a read succeeded).
extern UINT32 gRequestAttributes;

// String ids of the package (BiometricResetDxeStrings.uni pins them).
enum : UINT16 {
  BiometricStringTitle = 2,
  BiometricStringRegisterAgain = 3,
  BiometricStringWarning = 4,
  BiometricStringLockedOut = 5,
  BiometricStringConfirm = 6,
  BiometricStringReject = 7,
  BiometricStringBlankLine = 8,
};

// TRUE when "BiometricResetDxe" reads as one byte of value 1 (keeps the attributes read).
BOOLEAN ResetRequested(VOID);

// Prompt step: notify function for installations of gFrontEndReadyProtocolGuid.
VOID EFIAPI RunResetPrompt(EFI_EVENT Event, VOID *Context);
