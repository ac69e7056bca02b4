// The feature-query wait of a module whose row has no "present" flag.
#include "FakeUefi.h"

#include <SupportLib/SupportLib.h>

#include <gtest/gtest.h>

SHARED_MODULE_CONFIG_DEFINE_AS("SettingsGuardDxe");

namespace {

TEST(FeatureQueryWaitPlain, CachesTheProtocolAndLeavesTheFlagAlone) {
  fake::Uefi U;
  FEATURE_QUERY_PROTOCOL FeatureQuery{};
  EXPECT_EQ(FeatureQueryWaitConstructor(nullptr, &U.SystemTable), EFI_SUCCESS);
  ASSERT_EQ(U.Registrations.size(), 1u);
  EXPECT_STREQ(static_cast<const char *>(U.Registrations[0].Target->Context), "SettingsGuardDxe");
  U.Install(gFeatureQueryProtocolGuid, &FeatureQuery);
  EXPECT_EQ(gFeatureQueryProtocol, &FeatureQuery);
  EXPECT_FALSE(gFeatureQueryPresent);
}

} // namespace
