// The in-firmware test application.  Started by the shell's startup.nsh with the paths of the
// images to load (relative to its own device), it runs its check tables in order, prints one
// line per check, then the summary "N passed, N failed" and the end marker the harness waits for.
#include <Uefi/Protocol/LoadedImage.h>

#include "Checks.h"
#include "TestEntry.h"

namespace {

// Splits the command line the shell passed in LoadOptions into the image paths; the first word
// is the application's own name.  The words are cut in place.
void ParseCommandLine(TEST_ENV &Env, EFI_LOADED_IMAGE_PROTOCOL *Loaded) {
  if (Loaded->LoadOptions == nullptr || Loaded->LoadOptionsSize < sizeof(CHAR16)) {
    return;
  }
  CHAR16 *Line = static_cast<CHAR16 *>(Loaded->LoadOptions);
  UINTN Count = Loaded->LoadOptionsSize / sizeof(CHAR16);
  UINTN Word = 0;
  for (UINTN I = 0; I < Count && Line[I] != 0;) {
    while (I < Count && (Line[I] == u' ' || Line[I] == u'\t')) {
      Line[I++] = 0;
    }
    if (I >= Count || Line[I] == 0) {
      break;
    }
    CHAR16 *Start = &Line[I];
    while (I < Count && Line[I] != 0 && Line[I] != u' ' && Line[I] != u'\t') {
      ++I;
    }
    if (I < Count) {
      Line[I] = 0;
      ++I;
    }
    if (Word++ > 0 && Env.ImageCount < FW_TEST_MAX_IMAGES) {
      Env.Images[Env.ImageCount++] = Start;
    }
  }
}

} // namespace

extern "C" EFI_STATUS EFIAPI FwTestMain(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  TEST_ENV Env = {};
  Env.ImageHandle = ImageHandle;
  Env.SystemTable = SystemTable;
  Env.BootServices = SystemTable->BootServices;
  Env.RuntimeServices = SystemTable->RuntimeServices;

  TestText Line;
  Line.Add("FWTEST-BEGIN ")
      .Add(SystemTable->FirmwareVendor)
      .Add(" ")
      .Hex(SystemTable->FirmwareRevision);
  Line.PrintLine(SystemTable);

  EFI_LOADED_IMAGE_PROTOCOL *Loaded = nullptr;
  EFI_STATUS Status = Env.BootServices->HandleProtocol(ImageHandle, &gEfiLoadedImageProtocolGuid,
                                                       reinterpret_cast<VOID **>(&Loaded));
  if (!EFI_ERROR(Status)) {
    Env.DeviceHandle = Loaded->DeviceHandle;
    Env.BootServices->HandleProtocol(Env.DeviceHandle, &gEfiDevicePathProtocolGuid,
                                     reinterpret_cast<VOID **>(&Env.DevicePath));
    ParseCommandLine(Env, Loaded);
  }

  // The firmware's own services first: they do not depend on anything we load.
  RunTable(Env, gServiceChecks);
  // Then the outside components, then the platform's images with those components present.
  RunTable(Env, gDriverChecks);
  RunTable(Env, gFlashStateArmChecks);
  RunImageChecks(Env);
  // What the loaded modules published, as the firmware's own services see it: each concern is one
  // more CHECK_TABLE declared in Checks.h and run here, after the images.
  RunTable(Env, gHiiChecks);
  RunTable(Env, gSystemIdStringsChecks);
  RunTable(Env, gFlashStateChecks);
  RunTable(Env, gPolicyChecks);
  RunTable(Env, gSystemInfoChecks);
  RunTable(Env, gSettingsGuardChecks);

  ReportSummary(Env);
  return EFI_SUCCESS;
}
