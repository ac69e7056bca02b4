// The integrity feature's own service: effective policies, the policy-update gate, the recovery
// facts of the current boot and the security controller's health.  Located afresh before each
// use; without it a query is FALSE and a getter or setter fails.
#pragma once

#include <Platform/Protocol/ProtocolMember.h>

inline EFI_GUID gGlenvaultServiceProtocolGuid = {
    0xE24E7BB2, 0x4CA5, 0x4B50, {0x9F, 0xBD, 0x49, 0x09, 0x0C, 0x8F, 0xA7, 0xC6}};

// On EFI_SUCCESS *Value is a pool buffer holding the effective policy byte; the caller frees it.
typedef EFI_STATUS(EFIAPI *GLENVAULT_GET_POLICY)(UINT8 **Value);
// EFI_SUCCESS when *Value was stored as the effective policy.
typedef EFI_STATUS(EFIAPI *GLENVAULT_SET_POLICY)(UINT8 *Value);
// On EFI_SUCCESS, *Open is TRUE when recorded policy changes may be applied now.
typedef EFI_STATUS(EFIAPI *GLENVAULT_GET_POLICY_UPDATE_GATE)(BOOLEAN *Open);
typedef BOOLEAN(EFIAPI *GLENVAULT_QUERY)(VOID);

typedef struct {
  GLENVAULT_GET_POLICY GetAggressiveMode;               // member 0
  GLENVAULT_SET_POLICY SetAggressiveMode;               // member 1
  GLENVAULT_GET_POLICY GetSecureBiosUpdate;             // member 2
  GLENVAULT_SET_POLICY SetSecureBiosUpdate;             // member 3
  GLENVAULT_GET_POLICY GetManualRecovery;               // member 4
  GLENVAULT_SET_POLICY SetManualRecovery;               // member 5
  GLENVAULT_GET_POLICY GetRuntimeBootBlockScan;         // member 6
  GLENVAULT_SET_POLICY SetRuntimeBootBlockScan;         // member 7
  GLENVAULT_GET_POLICY_UPDATE_GATE GetPolicyUpdateGate; // member 8
  PLATFORM_PROTOCOL_MEMBER Reserved9;                   // member 9
  GLENVAULT_QUERY IsFeatureActive;                      // member 10
  PLATFORM_PROTOCOL_MEMBER Reserved11;                  // member 11
  GLENVAULT_QUERY SpiRecoveredFromController;           // member 12
  GLENVAULT_QUERY GbeRegionMismatch;                    // member 13
  PLATFORM_PROTOCOL_MEMBER Reserved14[2];               // members 14, 15
  GLENVAULT_QUERY DescriptorRecovered;                  // member 16
  GLENVAULT_QUERY ControllerFlashFailed;                // member 17
  GLENVAULT_QUERY ControllerFlashRecovered;             // member 18
  GLENVAULT_QUERY ControllerSettingsDefaulted;          // member 19
  PLATFORM_PROTOCOL_MEMBER Reserved20[2];               // members 20, 21
  GLENVAULT_QUERY IsControllerHealthy;                  // member 22
} GLENVAULT_SERVICE_PROTOCOL;
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, GetAggressiveMode, 0);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, SetAggressiveMode, 1);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, GetSecureBiosUpdate, 2);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, SetSecureBiosUpdate, 3);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, GetManualRecovery, 4);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, SetManualRecovery, 5);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, GetRuntimeBootBlockScan, 6);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, SetRuntimeBootBlockScan, 7);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, GetPolicyUpdateGate, 8);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, IsFeatureActive, 10);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, SpiRecoveredFromController, 12);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, GbeRegionMismatch, 13);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, DescriptorRecovered, 16);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, ControllerFlashFailed, 17);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, ControllerFlashRecovered, 18);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, ControllerSettingsDefaulted, 19);
PLATFORM_MEMBER_AT(GLENVAULT_SERVICE_PROTOCOL, IsControllerHealthy, 22);
