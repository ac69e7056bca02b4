// The test driver's components for the flash-state notices and the fingerprint reset: the
// notice dialog, the fingerprint sensor and its reset preparation, the recovery facts the
// integrity service reports, and the observer that records them (FwTest/FlashSample.h).
#pragma once

#include <Platform/Protocol/PopupDialog.h>
#include <Uefi/SystemTable.h>

EFI_STATUS InstallFlashComponents(EFI_SYSTEM_TABLE *SystemTable);

// GLENVAULT_SERVICE_PROTOCOL members 12, 13, 16, 17, 18, 19: the facts the application set.
BOOLEAN EFIAPI FlashFactSpiRecovered(VOID);
BOOLEAN EFIAPI FlashFactGbeMismatch(VOID);
BOOLEAN EFIAPI FlashFactDescriptorRecovered(VOID);
BOOLEAN EFIAPI FlashFactControllerFlashFailed(VOID);
BOOLEAN EFIAPI FlashFactControllerFlashRecovered(VOID);
BOOLEAN EFIAPI FlashFactControllerSettingsDefaulted(VOID);

// Called by the popup's ShowPopupEx: keeps what the notices dialog showed.
VOID RecordNoticesPopup(CHAR16 *Title, POPUP_LINE **Lines, POPUP_BUTTON **Buttons, UINT16 CheckBox,
                        BOOLEAN TimeoutEnabled, UINT8 TimeoutSeconds);
