// A loaded module uses the services and fakes through their protocols: the calls cross a real
// image boundary, and each event names the image that made it.
#include "ServiceBoot.h"

#include "emulator/services/Pcd.h"
#include "emulator/services/Smm.h"

#include <Platform/PlatformPcd.h>
#include <Uefi/StatusCode.h>

using namespace servicetest;

namespace {

// Loads a real module image into a boot and checks what its calls leave behind. The test prepares
// the inputs the module will read and registers an SMM handler under this GUID, then starts the
// module. Each call it made must show in the log with the expected value and under the image's own
// name.
constexpr EFI_GUID kFixtureSmmGuid = {
    0x6A1C1C5E, 0x0A0B, 0x4C0D, {0x8E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15}};

TEST(ModuleCalls, ReachEveryServiceAndNameTheCallingImage) {
  auto boot = Start({"pcd", "smm", "status-code", "smbios", "feature-query", "glenvault-service"},
                    {{"pcd", {{{"token", 274}, {"value", 41}}}},
                     {"glenvault-service", {{"policies", {{"ManualRecovery", 1}}}}}},
                    {}, emu::Phase::LateComponents);
  std::vector<uint8_t> smmPayload;
  // Registered before the module is loaded, because the module sends its message while it starts.
  // The bytes are copied out, as the span is only a view of the payload.
  emu::smm::RegisterHandler(*boot, kFixtureSmmGuid, [&](std::span<uint8_t> payload) {
    smmPayload.assign(payload.begin(), payload.end());
    return EFI_SUCCESS;
  });
  ASSERT_EQ(boot->LoadAndStartModule((emu::FixtureImageDir() / "ServicesFixtureDxe.so").string()),
            EFI_SUCCESS);

  const std::string image = "ServicesFixtureDxe";
  struct Expected {
    const char *kind;
    const char *key;
    nlohmann::json value;
  };
  const Expected expected[] = {
      {"pcd", "token", PcdSensorResetAbandoned},
      {"pcd", "value", 42}, // PcdBiosFamilyVersion = PcdBaseboardProductId + 1
      {"call", "member", "IsFeatureEnabled"},
      {"call", "member", "GetManualRecovery"},
      {"smm", "payload", "5a"},
      {"smbios", "type", 11},
      {"status-code", "type", EFI_ERROR_CODE},
  };
  // Searches all events of the kind, since the module may cause several. One match is enough, but
  // each match must name the image.
  for (const auto &e : expected) {
    SCOPED_TRACE(std::string(e.kind) + "." + e.key);
    bool found = false;
    for (const auto &ev : boot->Log().Of(e.kind)) {
      if (ev.fields.value(e.key, nlohmann::json()) == e.value) {
        found = true;
        EXPECT_EQ(ev.fields.value("image", ""), image);
      }
    }
    EXPECT_TRUE(found);
  }
  // The handler saw the same single byte, 0x5A, that the log shows as "5a", so the message was
  // delivered and not merely recorded.
  EXPECT_EQ(smmPayload, std::vector<uint8_t>{0x5A});
  // The leak check needs a finished boot, because a buffer counts as leaked only when it is still
  // held at the end.
  EXPECT_EQ(boot->Finish(), emu::BootEnd::Os);
  EXPECT_TRUE(boot->Log().Of("leak").empty()) << "the module freed the policy buffer";
}

} // namespace
