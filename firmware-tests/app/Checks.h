// The test application's checks: tables of named checks, each run against the firmware and
// reported as one line, "PASS <group>/<name>" or "FAIL <group>/<name>: <what the firmware did>".
#pragma once

#include <Uefi/Protocol/DevicePath.h>
#include <Uefi/SystemTable.h>

#include <FwTest/TestControl.h>

#include "TestText.h"

#define FW_TEST_MAX_IMAGES 16

// What every check can reach.
struct TEST_ENV {
  EFI_HANDLE ImageHandle;
  EFI_SYSTEM_TABLE *SystemTable;
  EFI_BOOT_SERVICES *BootServices;
  EFI_RUNTIME_SERVICES *RuntimeServices;
  EFI_HANDLE DeviceHandle;                  // the device the application was loaded from
  EFI_DEVICE_PATH_PROTOCOL *DevicePath;     // its device path
  const CHAR16 *Images[FW_TEST_MAX_IMAGES]; // image paths on that device, from the command line
  UINTN ImageCount;
  FW_TEST_CONTROL_PROTOCOL *Control; // the test driver's control protocol, once loaded
};

// The outcome of one check: the first expectation that failed, with what the firmware returned.
class CheckRun {
public:
  BOOLEAN Failed() const { return HasFailed; }
  const CHAR16 *Detail() const { return Text.Get(); }

  // Each returns TRUE when the expectation holds; after the first failure they only return
  // FALSE, so the detail names the first fault.
  BOOLEAN Status(const CHAR8 *Call, EFI_STATUS Got, EFI_STATUS Want);
  BOOLEAN Equal(const CHAR8 *What, UINT64 Got, UINT64 Want);
  BOOLEAN True(BOOLEAN Condition, const CHAR8 *What);
  // Starts a failure with a free-form detail; the caller may add to the returned text.
  TestText &Fail();

private:
  BOOLEAN HasFailed = FALSE;
  TestText Text;
};

typedef void (*CHECK_FUNCTION)(TEST_ENV &Env, CheckRun &Run);

struct CHECK {
  const CHAR8 *Name;
  CHECK_FUNCTION Function;
};

struct CHECK_TABLE {
  const CHAR8 *Group;
  const CHECK *Checks;
  UINTN Count;
};

// Prints the line of one check and counts it.
void ReportCheck(TEST_ENV &Env, const CHAR8 *Group, const CHAR16 *Name, const CheckRun &Run);
void ReportCheck(TEST_ENV &Env, const CHAR8 *Group, const CHAR8 *Name, const CheckRun &Run);
void RunTable(TEST_ENV &Env, const CHECK_TABLE &Table);
void ReportSummary(TEST_ENV &Env);

// The tables, one per concern.  The order in FwTestApp.cpp is the order they run in.
extern const CHECK_TABLE gServiceChecks; // boot and runtime services as the emulator models them
extern const CHECK_TABLE gDriverChecks;  // the test driver loads and provides its components
extern const CHECK_TABLE gHiiChecks;     // what the setup forms driver published, through HII
extern const CHECK_TABLE gSystemIdStringsChecks; // the identification records in the SMBIOS table
// The flash-state notices and the fingerprint prompt: armed before the images, checked after.
extern const CHECK_TABLE gFlashStateArmChecks;
extern const CHECK_TABLE gFlashStateChecks;
extern const CHECK_TABLE gPolicyChecks;  // the policy store, apply and confirmation
extern const CHECK_TABLE gSystemInfoChecks; // the system-information strings, read back through HII
extern const CHECK_TABLE gSettingsGuardChecks; // the settings guard's boot check and restore

// Loads and starts every image named on the command line, one check per image, then the checks
// of what the modules did at load.
void RunImageChecks(TEST_ENV &Env);

// Loads an image from the application's own device.
EFI_STATUS LoadFromOwnDevice(TEST_ENV &Env, const CHAR16 *Path, EFI_HANDLE *Image);
