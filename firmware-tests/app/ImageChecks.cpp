// Loading images from the application's own device: the test driver first, then every platform
// image the harness put on the drive, each with the outside components of the test driver present.
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/PlatformUtility.h>

#include "Checks.h"

namespace {

constexpr CHAR16 kDriverPath[] = u"\\FwTestDriver.efi";

// Which modules announce their load through LogModuleLoad from a library constructor; the
// others must not call it.
struct ANNOUNCER {
  const CHAR8 *Module;
  BOOLEAN Announces;
};

constexpr ANNOUNCER kAnnouncers[] = {
    {"ConfigFormsDxe", FALSE},
    {"SettingsGuardDxe", TRUE},
    {"SettingsGuardSetupDxe", TRUE},
    {"RecoveryPolicySetupDxe", TRUE},
    {"PolicyChangeDxe", TRUE},
    {"FlashStateDxe", TRUE},
    {"BiometricResetDxe", TRUE},
    {"SystemIdStringsDxe", FALSE},
    {"SampleDxe", TRUE},
};

// The fixture records in "SampleDxeState" what its entry saw through the support library: the
// SmcInProgress byte and the low byte of ReadSmcInProgress's status (no such variable here:
// 0 and EFI_NOT_FOUND), the administrator-credential state (the test driver says FALSE) and
// whether the feature-query wait found the protocol at once (the test driver installed it first).
void SampleDxeState(TEST_ENV &Env, CheckRun &Run) {
  const UINT8 Want[4] = {0, static_cast<UINT8>(EFI_NOT_FOUND & 0xFF), 0, 1};
  UINT8 Got[8] = {};
  UINTN Size = sizeof(Got);
  UINT32 Attributes = 0;
  if (Run.Status("GetVariable(SampleDxeState)",
                 Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(u"SampleDxeState"),
                                                  &gPlatformSetupVariableGuid, &Attributes, &Size,
                                                  Got),
                 EFI_SUCCESS) &&
      Run.Equal("SampleDxeState size", Size, sizeof(Want)) &&
      Run.Equal("SampleDxeState attributes", Attributes, EFI_VARIABLE_BOOTSERVICE_ACCESS)) {
    for (UINTN I = 0; I < sizeof(Want); ++I) {
      if (Got[I] != Want[I]) {
        Run.Fail()
            .Add("SampleDxeState byte ")
            .Dec(I)
            .Add(" is ")
            .Dec(Got[I])
            .Add(", expected ")
            .Dec(Want[I]);
        return;
      }
    }
  }
}

// The setup forms driver read the test driver's capability record once at entry and built
// "PlatformSupport" (39 bytes, volatile) from it.  The record sets R6, R8, R9, R10, R17, R18,
// R19, R23, R25, R26, R30, R31; they land in bytes 0, 7, 16, 17, 24, 25, 26, 31, 33, 34, 37, 38.
// Byte 27 (the SMM answer) stays 0: there is no SMM channel here; byte 32 waits for End of DXE.
void PlatformSupport(TEST_ENV &Env, CheckRun &Run) {
  const UINT8 kSet[] = {0, 7, 16, 17, 24, 25, 26, 31, 33, 34, 37, 38};
  UINT8 Got[48] = {};
  UINTN Size = sizeof(Got);
  UINT32 Attributes = 0;
  if (!Run.True(Env.Control != nullptr, "the test driver is not running") ||
      !Run.Equal("GetCapabilityRecord calls", Env.Control->CapabilityRecordReads, 1) ||
      !Run.Status("GetVariable(PlatformSupport)",
                  Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(u"PlatformSupport"),
                                                   &gPlatformSetupVariableGuid, &Attributes, &Size,
                                                   Got),
                  EFI_SUCCESS) ||
      !Run.Equal("PlatformSupport size", Size, 39) ||
      !Run.Equal("PlatformSupport attributes", Attributes,
                 EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS)) {
    return;
  }
  for (UINTN I = 0; I < 39; ++I) {
    UINT8 Want = 0;
    for (UINT8 S : kSet) {
      Want = S == I ? 1 : Want;
    }
    if (Got[I] != Want) {
      Run.Fail()
          .Add("PlatformSupport byte ")
          .Dec(I)
          .Add(" is ")
          .Dec(Got[I])
          .Add(", expected ")
          .Dec(Want);
      return;
    }
  }
}

// Checks of what one module did at load, run when its image started.
struct MODULE_CHECK {
  const CHAR8 *Module;
  CHECK Check;
};

constexpr MODULE_CHECK kModuleChecks[] = {
    {"SampleDxe", {"sample-state", SampleDxeState}},
    {"ConfigFormsDxe", {"platform-support", PlatformSupport}},
};

// The file name of a path without folders and extension, as ASCII, in Stem.
void StemOf(const CHAR16 *Path, CHAR8 *Stem, UINTN Capacity) {
  const CHAR16 *Start = Path;
  for (const CHAR16 *P = Path; *P != 0; ++P) {
    if (*P == u'\\' || *P == u'/') {
      Start = P + 1;
    }
  }
  UINTN N = 0;
  for (; Start[N] != 0 && Start[N] != u'.' && N + 1 < Capacity; ++N) {
    Stem[N] = static_cast<CHAR8>(Start[N]);
  }
  Stem[N] = 0;
}

BOOLEAN SameAscii(const CHAR8 *A, const CHAR8 *B) {
  UINTN La = AsciiLength(A);
  return La == AsciiLength(B) && SameBytes(A, B, La);
}

// The load announcement of one module: once, with kind 7 and its own name and length, for the
// modules that announce; never for the others.
void CheckAnnouncement(TEST_ENV &Env, const ANNOUNCER &Module) {
  FW_TEST_CONTROL_PROTOCOL *C = Env.Control;
  UINTN Seen = 0;
  CheckRun Run;
  for (UINTN I = 0; I < C->LoadLogCount && I < FW_TEST_MAX_LOAD_LOG; ++I) {
    const FW_TEST_LOAD_RECORD &R = C->LoadLog[I];
    if (!SameAscii(R.Name, Module.Module)) {
      continue;
    }
    ++Seen;
    Run.Equal("LogModuleLoad kind", R.Kind, MODULE_LOAD_LOG_KIND) &&
        Run.Equal("LogModuleLoad length", R.Length, AsciiLength(Module.Module));
  }
  Run.Equal("LogModuleLoad calls", Seen, Module.Announces ? 1 : 0);
  ReportCheck(Env, "announce", Module.Module, Run);
}

// Length of a device path up to and including its end node, or 0 when it has none within reach.
UINTN DevicePathSize(const EFI_DEVICE_PATH_PROTOCOL *Path) {
  const UINT8 *Start = reinterpret_cast<const UINT8 *>(Path);
  const UINT8 *Node = Start;
  for (UINTN Nodes = 0; Nodes < 64; ++Nodes) {
    UINTN Length = Node[2] | (Node[3] << 8);
    if (Length < sizeof(EFI_DEVICE_PATH_PROTOCOL)) {
      return 0;
    }
    if (Node[0] == END_DEVICE_PATH_TYPE && Node[1] == END_ENTIRE_DEVICE_PATH_SUBTYPE) {
      return static_cast<UINTN>(Node - Start) + Length;
    }
    Node += Length;
  }
  return 0;
}

void DriverLoads(TEST_ENV &Env, CheckRun &Run) {
  EFI_HANDLE Image = nullptr;
  if (!Run.Status("LoadImage", LoadFromOwnDevice(Env, kDriverPath, &Image), EFI_SUCCESS)) {
    return;
  }
  if (!Run.Status("StartImage", Env.BootServices->StartImage(Image, nullptr, nullptr),
                  EFI_SUCCESS)) {
    return;
  }
  VOID *Control = nullptr;
  if (Run.Status("LocateProtocol(control)",
                 Env.BootServices->LocateProtocol(&gFwTestControlProtocolGuid, nullptr, &Control),
                 EFI_SUCCESS)) {
    Env.Control = static_cast<FW_TEST_CONTROL_PROTOCOL *>(Control);
    Run.Equal("control revision", Env.Control->Revision, FW_TEST_CONTROL_REVISION);
  }
}

// The test driver's ComputeDigest is SHA-256, as the emulator's: known answers for one block
// and for a message whose padding spills into a second block.
void DriverDigest(TEST_ENV &Env, CheckRun &Run) {
  struct VECTOR {
    const CHAR8 *Message;
    UINT8 Digest[PLATFORM_DIGEST_SIZE];
  };
  static constexpr VECTOR kVectors[] = {
      {"abc", {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40,
               0xde, 0x5d, 0xae, 0x22, 0x23, 0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17,
               0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad}},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       {0x24, 0x8d, 0x6a, 0x61, 0xd2, 0x06, 0x38, 0xb8, 0xe5, 0xc0, 0x26,
        0x93, 0x0c, 0x3e, 0x60, 0x39, 0xa3, 0x3c, 0xe4, 0x59, 0x64, 0xff,
        0x21, 0x67, 0xf6, 0xec, 0xed, 0xd4, 0x19, 0xdb, 0x06, 0xc1}},
  };
  PLATFORM_UTILITY_PROTOCOL *Utility = nullptr;
  if (!Run.Status("LocateProtocol(platform utility)",
                  Env.BootServices->LocateProtocol(&gPlatformUtilityProtocolGuid, nullptr,
                                                   reinterpret_cast<VOID **>(&Utility)),
                  EFI_SUCCESS)) {
    return;
  }
  for (const VECTOR &V : kVectors) {
    UINT8 Digest[PLATFORM_DIGEST_SIZE] = {};
    UINTN Size = sizeof(Digest);
    if (!Run.Status(
            "ComputeDigest",
            Utility->ComputeDigest(PLATFORM_DIGEST_ALGORITHM, const_cast<CHAR8 *>(V.Message),
                                   static_cast<UINT32>(AsciiLength(V.Message)), Digest, &Size),
            EFI_SUCCESS) ||
        !Run.Equal("digest size", Size, PLATFORM_DIGEST_SIZE) ||
        !Run.True(SameBytes(Digest, V.Digest, sizeof(Digest)), "a digest differs from SHA-256")) {
      return;
    }
  }
}

constexpr CHECK kDriverCheckList[] = {
    {"load", DriverLoads},
    {"digest", DriverDigest},
};

} // namespace

const CHECK_TABLE gDriverChecks = {"driver", kDriverCheckList, ARRAY_SIZE(kDriverCheckList)};

EFI_STATUS LoadFromOwnDevice(TEST_ENV &Env, const CHAR16 *Path, EFI_HANDLE *Image) {
  if (Env.DevicePath == nullptr) {
    return EFI_NOT_FOUND;
  }
  UINTN DeviceSize = DevicePathSize(Env.DevicePath);
  if (DeviceSize == 0) {
    return EFI_INVALID_PARAMETER;
  }
  // The device's path without its end node, one file-path node, and the end node.
  UINTN PathBytes = (Char16Length(Path) + 1) * sizeof(CHAR16);
  UINTN NodeSize = sizeof(EFI_DEVICE_PATH_PROTOCOL) + PathBytes;
  UINTN Total = DeviceSize - END_DEVICE_PATH_LENGTH + NodeSize + END_DEVICE_PATH_LENGTH;
  UINT8 *Full = nullptr;
  EFI_STATUS Status =
      Env.BootServices->AllocatePool(EfiLoaderData, Total, reinterpret_cast<VOID **>(&Full));
  if (EFI_ERROR(Status)) {
    return Status;
  }
  UINT8 *Out = Full;
  Env.BootServices->CopyMem(Out, Env.DevicePath, DeviceSize - END_DEVICE_PATH_LENGTH);
  Out += DeviceSize - END_DEVICE_PATH_LENGTH;
  Out[0] = MEDIA_DEVICE_PATH;
  Out[1] = MEDIA_FILEPATH_DP;
  Out[2] = static_cast<UINT8>(NodeSize);
  Out[3] = static_cast<UINT8>(NodeSize >> 8);
  Env.BootServices->CopyMem(Out + 4, const_cast<CHAR16 *>(Path), PathBytes);
  Out += NodeSize;
  Out[0] = END_DEVICE_PATH_TYPE;
  Out[1] = END_ENTIRE_DEVICE_PATH_SUBTYPE;
  Out[2] = END_DEVICE_PATH_LENGTH;
  Out[3] = 0;
  Status = Env.BootServices->LoadImage(FALSE, Env.ImageHandle,
                                       reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(Full), nullptr,
                                       0, Image);
  Env.BootServices->FreePool(Full);
  return Status;
}

void RunImageChecks(TEST_ENV &Env) {
  BOOLEAN Started[FW_TEST_MAX_IMAGES] = {};
  for (UINTN I = 0; I < Env.ImageCount; ++I) {
    CheckRun Run;
    // The shell hands over the paths as typed, relative to the drive's root.
    TestText Path;
    Path.Add(u"\\").Add(Env.Images[I]);
    EFI_HANDLE Image = nullptr;
    if (Run.True(Env.Control != nullptr, "the test driver is not running") &&
        Run.Status("LoadImage", LoadFromOwnDevice(Env, Path.Get(), &Image), EFI_SUCCESS)) {
      Started[I] = Run.Status("StartImage", Env.BootServices->StartImage(Image, nullptr, nullptr),
                              EFI_SUCCESS);
    }
    ReportCheck(Env, "load", Env.Images[I], Run);
  }
  if (Env.Control == nullptr) {
    return;
  }

  for (UINTN I = 0; I < Env.ImageCount; ++I) {
    CHAR8 Stem[FW_TEST_MAX_NAME];
    StemOf(Env.Images[I], Stem, sizeof(Stem));
    for (const ANNOUNCER &Module : kAnnouncers) {
      if (Started[I] && SameAscii(Stem, Module.Module)) {
        CheckAnnouncement(Env, Module);
      }
    }
    for (const MODULE_CHECK &M : kModuleChecks) {
      if (Started[I] && SameAscii(Stem, M.Module)) {
        CheckRun Run;
        M.Check.Function(Env, Run);
        ReportCheck(Env, "modules", M.Check.Name, Run);
      }
    }
  }

  // The platform's front end comes up: the modules' deferred work runs inside the install, and
  // every dialog it shows is bracketed by its scope.
  CheckRun Run;
  Run.Status("InstallFrontEndReady", Env.Control->InstallFrontEndReady(Env.Control), EFI_SUCCESS) &&
      Run.Equal("dialog scopes left open", static_cast<UINT64>(Env.Control->ScopeDepth), 0);
  ReportCheck(Env, "modules", "front-end-ready", Run);
}
