// The fingerprint sensor service and the protocols around its reset: the service itself (a
// firmware file that installs gFingerprintSensorProtocolGuid when started), the preparation
// called right before a reset command, and the marker that a reset was requested in setup.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gFingerprintSensorProtocolGuid = {
    0x2EB2D06F, 0xBCED, 0x4D35, {0x8C, 0x34, 0x78, 0xBB, 0xC0, 0xA7, 0xF4, 0x3B}};

// The firmware file of the sensor service, in the same firmware volume as BiometricResetDxe.
inline EFI_GUID gFingerprintServiceFileGuid = {
    0x4E655FBD, 0x4919, 0x04E9, {0x19, 0x67, 0x4F, 0xB9, 0x20, 0x18, 0xEB, 0x03}};

inline EFI_GUID gSensorResetPrepareProtocolGuid = {
    0x74EBF6DA, 0x4FAE, 0x7857, {0x12, 0x5E, 0x1D, 0x87, 0x65, 0x3E, 0x6A, 0x3D}};

// Installed with a NULL interface when a reset was requested in setup; nothing here waits for it.
inline EFI_GUID gSensorResetPendingProtocolGuid = {
    0x43B3C11F, 0x2B67, 0x4261, {0xAE, 0x45, 0x7B, 0x81, 0xD2, 0x31, 0x00, 0x67}};

// Member 1: the reset command.  BiometricResetDxe passes the address of a UINT16 0 and two 0
// arguments; the result is not used.  What the reset does to enrolled prints is the service's.
typedef EFI_STATUS(EFIAPI *FINGERPRINT_SENSOR_RESET)(UINT16 *Command, UINTN Arg1, UINTN Arg2);

typedef struct {
  PLATFORM_PROTOCOL_MEMBER Reserved0; // member 0
  FINGERPRINT_SENSOR_RESET SendReset; // member 1
} FINGERPRINT_SENSOR_PROTOCOL;
PLATFORM_MEMBER_AT(FINGERPRINT_SENSOR_PROTOCOL, SendReset, 1);

// Member 0: prepares the sensor for a reset command; the result is not used.
typedef EFI_STATUS(EFIAPI *SENSOR_RESET_PREPARE)(VOID);

typedef struct {
  SENSOR_RESET_PREPARE PrepareReset; // member 0
} SENSOR_RESET_PREPARE_PROTOCOL;
PLATFORM_MEMBER_AT(SENSOR_RESET_PREPARE_PROTOCOL, PrepareReset, 0);
