// A boot with every service and fake and an empty scenario: everything the modules rely on is
// there by default.
#include "ServiceBoot.h"

#include <Platform/Protocol/AdminCredentialState.h>
#include <Platform/Protocol/FeatureQuery.h>
#include <Platform/Protocol/FrontEndReady.h>
#include <Platform/Protocol/GlenvaultService.h>
#include <Platform/Protocol/PlatformUtility.h>
#include <Uefi/Protocol/Pcd.h>
#include <Uefi/Protocol/Smbios.h>
#include <Uefi/Protocol/SmmCommunication.h>
#include <Uefi/Protocol/StatusCode.h>

using namespace servicetest;

namespace {

// Starts a boot with eleven units and an empty scenario, then looks up what they should have
// published: protocols by GUID, one front-end-ready handle and two configuration tables. It then
// finishes the boot, which must end in the OS with no unhandled I/O and no PCD error in the log.
TEST(Defaults, EmptyScenarioGivesEveryServiceAndFake) {
  // The boot has to reach the Triggers phase before the lookups, because front-end-ready installs
  // its protocol only then.
  auto boot =
      Start({"pcd", "smm", "status-code", "smbios", "cmos", "cpu", "feature-query",
             "platform-utility", "admin-credential", "glenvault-service", "front-end-ready"},
            nlohmann::json::object(), {}, emu::Phase::Triggers);
  for (const EFI_GUID *g :
       {&gEfiPcdProtocolGuid, &gPcdProtocolGuid, &gEfiSmmCommunicationProtocolGuid,
        &gEfiStatusCodeRuntimeProtocolGuid, &gEfiSmbiosProtocolGuid, &gFeatureQueryProtocolGuid,
        &gPlatformUtilityProtocolGuid, &gAdminCredentialStateProtocolGuid,
        &gGlenvaultServiceProtocolGuid}) {
    EXPECT_NE(boot->LocateProtocol(*g), nullptr) << emu::GuidToString(*g);
  }
  EXPECT_EQ(boot->HandlesWith(gFrontEndReadyProtocolGuid).size(), 1u);
  EXPECT_NE(ConfigTable(*boot, gEdkiiPiSmmCommunicationRegionTableGuid), nullptr);
  EXPECT_NE(ConfigTable(*boot, gEfiSmbios3TableGuid), nullptr);
  EXPECT_EQ(boot->Finish(), emu::BootEnd::Os);
  // The log is read after Finish, so these two checks cover the whole boot.
  EXPECT_TRUE(boot->Log().Of("unhandled-io").empty());
  EXPECT_TRUE(boot->Log().Of("pcd-error").empty());
}

} // namespace
