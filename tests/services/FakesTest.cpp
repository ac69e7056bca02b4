// The fakes of the platform's outside protocols, through their interface structures.
#include "ServiceBoot.h"

#include <Platform/Protocol/AdminCredentialState.h>
#include <Platform/Protocol/FeatureQuery.h>
#include <Platform/Protocol/FrontEndReady.h>
#include <Platform/Protocol/GlenvaultService.h>
#include <Platform/Protocol/PlatformUtility.h>

#include <cstring>

using namespace servicetest;

namespace {

// ---- Platform utility ---------------------------------------------------------------------------

class PlatformUtility : public ::testing::Test {
protected:
  // Starts a boot with only the platform-utility fake, using the given section as its scenario,
  // and looks the protocol up again. A test may call it several times, and pointers taken from an
  // earlier boot must not be used afterwards.
  void Boot(nlohmann::json section = nlohmann::json::object(), std::filesystem::path state = {}) {
    // Destroys the old boot before the new one is built. Assigning straight to the pointer would
    // keep both alive while Start runs.
    boot.reset();
    boot = Start({"platform-utility"}, {{"platform-utility", section}}, state,
                 emu::Phase::EarlyComponents);
    util = Locate<PLATFORM_UTILITY_PROTOCOL>(*boot, gPlatformUtilityProtocolGuid);
    ASSERT_NE(util, nullptr);
  }
  std::unique_ptr<emu::Boot> boot;
  PLATFORM_UTILITY_PROTOCOL *util = nullptr;
};

TEST_F(PlatformUtility, ComputeDigestIsSha256) {
  Boot();
  struct Case {
    std::string data;
    const char *digest;
  };
  // The published SHA-256 results for the empty message and for "abc". The empty row also shows
  // that zero bytes of input are accepted.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
  };
  for (const auto &c : cases) {
    uint8_t digest[32] = {};
    // The size goes in as the buffer's capacity and comes back as the digest's length.
    UINTN size = 32;
    ASSERT_EQ(util->ComputeDigest(2, const_cast<char *>(c.data.data()),
                                  static_cast<UINT32>(c.data.size()), digest, &size),
              EFI_SUCCESS);
    EXPECT_EQ(size, 32u);
    EXPECT_EQ(emu::ToHex(digest, 32), c.digest);
  }
}

TEST_F(PlatformUtility, ComputeDigestRefusesWhatItCannotDo) {
  Boot();
  uint8_t data[4] = {1, 2, 3, 4};
  uint8_t digest[32] = {};
  struct Case {
    const char *what;
    UINT32 algorithm;
    void *data;
    void *digest;
    UINTN size;
    EFI_STATUS status;
    UINTN sizeAfter;
  };
  // Each row spoils one argument of an otherwise valid call. In the second row a capacity of 16
  // goes in and 32 comes back, which tells the caller how much room to provide.
  const Case cases[] = {
      {"other algorithm", 1, data, digest, 32, EFI_UNSUPPORTED, 32},
      {"digest buffer too small", 2, data, digest, 16, EFI_BUFFER_TOO_SMALL, 32},
      {"NULL data with a size", 2, nullptr, digest, 32, EFI_INVALID_PARAMETER, 32},
      {"NULL digest", 2, data, nullptr, 32, EFI_INVALID_PARAMETER, 32},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    UINTN size = c.size;
    EXPECT_EQ(util->ComputeDigest(c.algorithm, c.data, 4, c.digest, &size), c.status);
    EXPECT_EQ(size, c.sizeAfter);
  }
  // The same valid arguments now fail because the scenario orders it, so a module's error path can
  // be exercised without bad input.
  Boot({{"compute-digest", "device-error"}});
  UINTN size = 32;
  EXPECT_EQ(util->ComputeDigest(2, data, 4, digest, &size), EFI_DEVICE_ERROR);
}

TEST_F(PlatformUtility, LogModuleLoadRecordsTheNameOrIsAbsent) {
  Boot();
  // The name has 19 characters and the call passes 16, so the event must hold just the first 16,
  // "SettingsGuardDxe". An implementation that read up to the terminator would keep the XYZ.
  char name[] = "SettingsGuardDxeXYZ";
  EXPECT_EQ(util->LogModuleLoad(7, name, 16), EFI_SUCCESS);
  auto loads = boot->Log().Of("module-load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].fields["name"], "SettingsGuardDxe") << "Length characters, not the rest";
  EXPECT_EQ(loads[0].fields["length"], 16);
  // The only change from the accepted call is the first argument, 6 in place of 7.
  EXPECT_EQ(util->LogModuleLoad(6, name, 16), EFI_INVALID_PARAMETER);

  Boot({{"log-module-load", "null"}});
  // This compares the member pointer itself. With "null" the protocol is still installed but has
  // no function in that slot, so calling it here would crash.
  EXPECT_EQ(util->LogModuleLoad, nullptr);
  Boot({{"log-module-load", "device-error"}});
  EXPECT_EQ(util->LogModuleLoad(7, name, 16), EFI_DEVICE_ERROR);
}

TEST_F(PlatformUtility, UnusedMembersRecordAnUnexpectedCall) {
  Boot();
  // Views the interface as an array of function pointers, so that members without a usable
  // signature can be called by position. The slot numbers follow the structure's layout, and
  // adding or moving a member shifts them.
  auto *slots = reinterpret_cast<PLATFORM_PROTOCOL_MEMBER *>(util);
  for (int member : {0, 1, 3, 4, 6, 49}) {
    slots[member]();
  }
  auto calls = boot->Log().Of("unexpected-call");
  ASSERT_EQ(calls.size(), 6u);
  // The log index counts calls and not slots: the third call, calls[2], went to member 3, and the
  // sixth, calls[5], to member 49.
  EXPECT_EQ(calls[0].fields["member"], 0);
  EXPECT_EQ(calls[2].fields["member"], 3);
  EXPECT_EQ(calls[5].fields["member"], 49);
  EXPECT_EQ(calls[5].fields["component"], "platform-utility");
}

TEST_F(PlatformUtility, UniqueIdsAreRandomVersion4UuidsOrReproducibleWithASeed) {
  // Starts two boots in one state directory and returns the identifier that each hands out, so a
  // caller can compare whole sequences.
  auto sequence = [&](const std::filesystem::path &dir, nlohmann::json section) {
    std::vector<std::string> ids;
    for (int i = 0; i < 2; ++i) {
      Boot(section, dir);
      uint8_t id[16] = {};
      util->GenerateUniqueId(id, 16, nullptr);
      // The first three fields of an EFI_GUID are little-endian in memory, so the version digit is
      // in the high half of byte 7, not byte 6 as in the printed order. A byte of 0x4A gives 4
      // here.
      EXPECT_EQ(id[7] >> 4, 4) << "a version-4 UUID";
      // The top two bits must be binary 10, so byte 8 lies between 0x80 and 0xBF.
      EXPECT_EQ(id[8] & 0xC0, 0x80) << "the RFC 4122 variant";
      ids.push_back(emu::ToHex(id, 16));
      // Takes this boot to its end before the next round replaces it, so the second boot continues
      // from what the first one left in the directory.
      boot->Run();
    }
    EXPECT_NE(ids[0], ids[1]) << "the next boot hands out a new identifier";
    return ids;
  };
  // One state directory per test: each run starts it afresh.
  auto fresh = [&](nlohmann::json section) {
    // A new directory for each sequence, removed when the lambda returns. The seeded comparison
    // needs this: the identifier changes from boot to boot, so two sequences match only if both
    // start from the same state.
    TempState state;
    return sequence(state.dir, std::move(section));
  };
  EXPECT_NE(fresh(nlohmann::json::object()), fresh(nlohmann::json::object()))
      << "the host's random source";
  const nlohmann::json seeded = {{"unique-id-seed", 77}};
  EXPECT_EQ(fresh(seeded), fresh(seeded)) << "same seed, same state: same identifiers";
}

// ---- Feature query, admin credentials, front end ready ------------------------------------------

TEST(FeatureQuery, PresentAtStartLateOrAbsentWithFeatureTwoOnOrOff) {
  struct Case {
    nlohmann::json section;
    bool early, late, feature2;
  };
  // "early" is whether the protocol is there at Dispatch and "late" whether it is there by
  // LateComponents. The last row turns feature 2 off in a protocol that is present, which differs
  // from having no protocol at all.
  const Case cases[] = {
      {nlohmann::json::object(), true, true, true},
      {{{"install", "late"}}, false, true, true},
      {{{"install", "absent"}}, false, false, false},
      {{{"features", {{"2", false}}}}, true, true, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.section.dump());
    auto boot = Start({"feature-query"}, {{"feature-query", c.section}}, {}, emu::Phase::Dispatch);
    auto *fq = Locate<FEATURE_QUERY_PROTOCOL>(*boot, gFeatureQueryProtocolGuid);
    EXPECT_EQ(fq != nullptr, c.early);
    boot->RunUntil(emu::Phase::LateComponents);
    // Looked up again because the first result is null when the install is late.
    fq = Locate<FEATURE_QUERY_PROTOCOL>(*boot, gFeatureQueryProtocolGuid);
    ASSERT_EQ(fq != nullptr, c.late);
    if (fq != nullptr) {
      EXPECT_EQ(fq->IsFeatureEnabled(2, 0, 0), c.feature2 ? TRUE : FALSE);
      EXPECT_EQ(fq->IsFeatureEnabled(3, 0, 0), FALSE);
      // The most recent call event belongs to the query for feature 3 just above, so queries that
      // answer FALSE are recorded too.
      EXPECT_EQ(boot->Log().Of("call").back().fields["feature"], 3);
    }
  }
}

TEST(AdminCredential, ProvisionedStateComesFromScenarioAndPersists) {
  TempState state;
  {
    auto boot = Start({"admin-credential"}, {{"admin-credential", {{"provisioned", true}}}},
                      state.dir, emu::Phase::EarlyComponents);
    auto *p = Locate<ADMIN_CREDENTIAL_STATE_PROTOCOL>(*boot, gAdminCredentialStateProtocolGuid);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->IsProvisioned(), TRUE);
    // Runs to the end inside the block, so the first boot is over and destroyed before the second
    // opens the same directory.
    boot->Run();
  }
  // This scenario says nothing about credentials, so TRUE can come only from the state the first
  // boot stored.
  auto boot = Start({"admin-credential"}, {}, state.dir, emu::Phase::EarlyComponents);
  EXPECT_EQ(Locate<ADMIN_CREDENTIAL_STATE_PROTOCOL>(*boot, gAdminCredentialStateProtocolGuid)
                ->IsProvisioned(),
            TRUE);
  // No state directory is passed here, so the stored TRUE is out of reach and the default, FALSE,
  // shows.
  auto fresh = [] { return Start({"admin-credential"}, {}, {}, emu::Phase::EarlyComponents); };
  boot.reset();
  auto other = fresh();
  EXPECT_EQ(Locate<ADMIN_CREDENTIAL_STATE_PROTOCOL>(*other, gAdminCredentialStateProtocolGuid)
                ->IsProvisioned(),
            FALSE);
}

TEST(FrontEndReady, InstalledOnceAtTheTriggerPhaseAfterTheOtherTriggers) {
  auto boot = std::make_unique<emu::Boot>(Options({"front-end-ready"}));
  // Starts as true so that the test also fails if the callback below never runs.
  bool presentWhenOtherTriggerRan = true;
  boot->OnPhase(emu::Phase::Triggers, [&](emu::Boot &b) {
    presentWhenOtherTriggerRan = !b.HandlesWith(gFrontEndReadyProtocolGuid).empty();
  });
  // EndOfDxe is before the trigger phase, so nothing may be installed yet. The same boot then goes
  // on to Handoff.
  boot->RunUntil(emu::Phase::EndOfDxe);
  EXPECT_TRUE(boot->HandlesWith(gFrontEndReadyProtocolGuid).empty());
  boot->RunUntil(emu::Phase::Handoff);
  EXPECT_FALSE(presentWhenOtherTriggerRan);
  EXPECT_EQ(boot->HandlesWith(gFrontEndReadyProtocolGuid).size(), 1u);
  int installs = 0;
  for (const auto &e : boot->Log().Of("protocol")) {
    // Adds 1 for each protocol event that carries this GUID. The handle count alone would miss a
    // protocol installed, removed and installed again.
    installs += e.fields.value("guid", "") == emu::GuidToString(gFrontEndReadyProtocolGuid);
  }
  EXPECT_EQ(installs, 1);

  boot.reset();
  // Here the section is plain false in place of an object, which keeps the protocol from being
  // installed at all.
  auto silent = Start({"front-end-ready"}, {{"front-end-ready", false}}, {}, emu::Phase::Handoff);
  EXPECT_TRUE(silent->HandlesWith(gFrontEndReadyProtocolGuid).empty());
}

// ---- Integrity-feature service -----------------------------------------------------------------

GLENVAULT_SERVICE_PROTOCOL *Glenvault(emu::Boot &boot) {
  return Locate<GLENVAULT_SERVICE_PROTOCOL>(boot, gGlenvaultServiceProtocolGuid);
}

// Sets a policy in one boot and reads it back in the next from the same directory. A getter hands
// out a pool buffer through its pointer argument, and the caller must free it.
TEST(GlenvaultService, SettersStoreEffectivePoliciesAcrossBoots) {
  TempState state;
  {
    auto boot = Start({"glenvault-service"}, {}, state.dir, emu::Phase::EarlyComponents);
    auto *g = Glenvault(*boot);
    ASSERT_NE(g, nullptr);
    UINT8 *value = nullptr;
    ASSERT_EQ(g->GetSecureBiosUpdate(&value), EFI_SUCCESS);
    EXPECT_EQ(*value, 0) << "default";
    EXPECT_EQ(boot->BootServices()->FreePool(value), EFI_SUCCESS) << "a pool buffer";
    UINT8 manual = 1;
    EXPECT_EQ(g->SetManualRecovery(&manual), EFI_SUCCESS);
    EXPECT_EQ(g->SetAggressiveMode(nullptr), EFI_INVALID_PARAMETER);
    // The refused call is logged as well, so a log entry alone doesn't mean that a setter stored
    // something.
    EXPECT_EQ(boot->Log().Of("call").back().fields["member"], "SetAggressiveMode");
    boot->Run();
  }
  auto boot = Start({"glenvault-service"}, {}, state.dir, emu::Phase::EarlyComponents);
  UINT8 *value = nullptr;
  ASSERT_EQ(Glenvault(*boot)->GetManualRecovery(&value), EFI_SUCCESS);
  EXPECT_EQ(*value, 1);
  boot->BootServices()->FreePool(value);
}

// Leaves the getter's buffer allocated on purpose: one buffer not freed by the end of the boot
// must give exactly one leak event.
TEST(GlenvaultService, GettersNotFreedShowAsLeaks) {
  auto boot = Start({"glenvault-service"}, {}, {}, emu::Phase::EarlyComponents);
  UINT8 *value = nullptr;
  ASSERT_EQ(Glenvault(*boot)->GetAggressiveMode(&value), EFI_SUCCESS);
  boot->Run();
  EXPECT_EQ(boot->Log().Of("leak").size(), 1u);
}

TEST(GlenvaultService, FactsGateAndFailuresComeFromTheScenario) {
  nlohmann::json section = {
      {"facts", {{"GbeRegionMismatch", true}, {"IsControllerHealthy", false}}},
      {"update-gate", false},
      {"fail", {{"SetSecureBiosUpdate", "device-error"}, {"GetManualRecovery", "not-found"}}}};
  auto boot = Start({"glenvault-service"}, {{"glenvault-service", section}}, {},
                    emu::Phase::EarlyComponents);
  auto *g = Glenvault(*boot);
  struct Fact {
    GLENVAULT_QUERY query;
    BOOLEAN expected;
  };
  // Two answers come from the scenario, GbeRegionMismatch and IsControllerHealthy. The other six
  // are defaults: TRUE for IsFeatureActive and FALSE for the rest.
  const Fact facts[] = {
      {g->IsFeatureActive, TRUE},           {g->IsControllerHealthy, FALSE},
      {g->GbeRegionMismatch, TRUE},         {g->SpiRecoveredFromController, FALSE},
      {g->DescriptorRecovered, FALSE},      {g->ControllerFlashFailed, FALSE},
      {g->ControllerFlashRecovered, FALSE}, {g->ControllerSettingsDefaulted, FALSE},
  };
  for (std::size_t i = 0; i < std::size(facts); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(facts[i].query(), facts[i].expected);
  }
  // Starts as TRUE, so the FALSE checked below must have been written by the call.
  BOOLEAN open = TRUE;
  EXPECT_EQ(g->GetPolicyUpdateGate(&open), EFI_SUCCESS);
  EXPECT_EQ(open, FALSE);
  UINT8 v = 1;
  EXPECT_EQ(g->SetSecureBiosUpdate(&v), EFI_DEVICE_ERROR);
  UINT8 *out = nullptr;
  EXPECT_EQ(g->GetManualRecovery(&out), EFI_NOT_FOUND);
  // A failed getter leaves the pointer null, so there is no buffer to free on that path.
  EXPECT_EQ(out, nullptr);
  ASSERT_EQ(g->GetSecureBiosUpdate(&out), EFI_SUCCESS);
  // The setter was given 1 and failed, so the value must still be the default 0.
  EXPECT_EQ(*out, 0) << "the failed setter stored nothing";
  boot->BootServices()->FreePool(out);

  // Slot 21 is called by position, as in the platform-utility test, and must be recorded in place
  // of crashing.
  reinterpret_cast<PLATFORM_PROTOCOL_MEMBER *>(g)[21]();
  EXPECT_EQ(boot->Log().Of("unexpected-call").back().fields["member"], 21);
}

} // namespace
