// The late GPIO hooks the platform calls after silicon initialisation: the no-op hook, the
// board-32 hook (outputs off by "Setup" choices) and the "SaSetup" hook of board 74.
#include "BoardGpioPei.h"

#include <Platform/PlatformGuids.h>

namespace {

constexpr UINTN kSetupCameraPower = 790;
constexpr UINTN kSetupWwanPower = 791;
constexpr UINTN kSetupCardReaderPower = 1290;
constexpr UINTN kSaSetupDisplayMux = 497;

} // namespace

EFI_STATUS EFIAPI BoardLateHookNone(VOID) {
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI BoardLateHookBoard32(VOID) {
  UINT8 Setup[SETUP_VARIABLE_SIZE];
  EFI_STATUS Status = BoardReadVariable(u"Setup", &gSetupVariableGuid, Setup, sizeof(Setup));
  if (EFI_ERROR(Status)) {
    return Status;
  }
  if (Setup[kSetupCameraPower] == 0) {
    GpioSetOutputState(0x0204000B, 0);
  }
  if (Setup[kSetupWwanPower] == 0) {
    GpioSetOutputState(0x02060006, 0);
  }
  if (Setup[kSetupCardReaderPower] == 0) {
    GpioSetOutputState(0x0200000C, 0);
    GpioSetOutputState(0x02000010, 0);
  }
  GpioSetOutputState(0x02000015, 0);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI BoardLateHookSaSetup(VOID) {
  UINT8 SaSetup[SASETUP_VARIABLE_SIZE];
  // A failed read leaves the byte 0: nothing to do.
  BoardReadVariable(u"SaSetup", &gSaSetupVariableGuid, SaSetup, sizeof(SaSetup));
  if (SaSetup[kSaSetupDisplayMux] != 0) {
    UINT32 ConfigWord0;
    UINT32 ConfigWord1;
    if (!EFI_ERROR(GpioGetPadConfig(0x01070002, &ConfigWord0, &ConfigWord1))) {
      // Pad mode 0 (GPIO) with the apply bit.
      ConfigWord0 = (ConfigWord0 & ~0x1Eu) | GPIO_CW0_PAD_MODE_APPLY;
      GpioSetPadConfig(0x01070002, ConfigWord0, ConfigWord1);
    }
  }
  return EFI_SUCCESS;
}
