// The controller check through the host image: the provisioned-unit test, the problem notice at
// front-end ready, the unprovisioned unit's SMM request and the shutdown at End of DXE.
#include "FlashStateFixture.h"

#include <Platform/SmmMessages.h>

#include <cstring>

namespace flashstate::test {
namespace {

// Boot places a case's variables after the factory data of a provisioned unit, so a scenario names
// only what differs, and an empty one is a healthy, provisioned unit.
class ControllerCheck : public FlashStateTest {
protected:
  // Selects by title, because the driver's recovery notices are logged as dialogs too.
  static std::vector<nlohmann::json> ProblemDialogs(const emu::Transcript &t) {
    std::vector<nlohmann::json> out;
    for (const auto &d : Of(t, "dialog")) {
      if (d.value("title", "") == "QX Halvane Controller Problem") {
        out.push_back(d);
      }
    }
    return out;
  }
  // Selects by message GUID, so that other SMM traffic does not disturb the counts.
  static std::vector<nlohmann::json> FlashStateMessages(const emu::Transcript &t) {
    std::vector<nlohmann::json> out;
    for (const auto &m : Of(t, "smm")) {
      if (m.value("guid", "") == "A7149597-CA0A-4FF5-A12E-5E5DEB1051C8") {
        out.push_back(m);
      }
    }
    return out;
  }
};

// Takes the vector by value, so each case changes its own copy. The range from offset to offset +
// length must lie inside the vector.
std::vector<uint8_t> WithBytes(std::vector<uint8_t> v, std::size_t offset, std::size_t length,
                               uint8_t value) {
  std::fill(v.begin() + offset, v.begin() + offset + length, value);
  return v;
}

std::vector<uint8_t> Shortened(std::vector<uint8_t> v, std::size_t size) {
  v.resize(size);
  return v;
}

// Takes effect because the fixture lists the factory variables first and the case's entries after
// them, so the deletion removes what was just seeded.
nlohmann::json Deleted(const std::string &name) {
  return {{"name", name}, {"guid", emu::GuidToString(gFactoryDataVariableGuid)}, {"delete", true}};
}

// The notice needs an unhealthy controller, an active integrity feature and no administrator
// credentials. The short-variable case shows that length alone does not make a unit unprovisioned:
// two bytes of FactoryConfig that are not all zero are enough.
TEST_F(ControllerCheck, ProvisionedUnitWithAnUnhealthyControllerIsToldAtFrontEndReady) {
  struct Case {
    const char *what;
    nlohmann::json scenario;
    bool dialog;
  } cases[] = {
      {"unhealthy", {{"glenvault-service", {{"facts", {{"IsControllerHealthy", false}}}}}}, true},
      {"unhealthy, administrator credentials provisioned",
       {{"glenvault-service", {{"facts", {{"IsControllerHealthy", false}}}}},
        {"admin-credential", {{"provisioned", true}}}},
       false},
      {"healthy", nlohmann::json::object(), false},
      {"unhealthy, factory-state protocol absent (counts as complete)",
       {{"glenvault-service", {{"facts", {{"IsControllerHealthy", false}}}}},
        {"factory-state", {{"install", "absent"}}}},
       true},
      {"unhealthy, integrity feature inactive",
       {{"glenvault-service",
         {{"facts", {{"IsControllerHealthy", false}, {"IsFeatureActive", false}}}}}},
       false},
      {"unhealthy, variables shorter than their records but not blank",
       {{"glenvault-service", {{"facts", {{"IsControllerHealthy", false}}}}},
        {"variables",
         {FactoryVariable("QX_MUD", Shortened(ProvisionedMud(), 374)),
          FactoryVariable("FactoryConfig", {0x41, 0x00}),
          FactoryVariable("BuildId", {0x42, 0x00})}}},
       true},
  };
  for (const Case &c : cases) {
    FreshMachine();
    auto t = Boot(c.scenario);
    // The unit counts as provisioned in every case here, so the SMM request, which belongs to
    // unprovisioned units, must not appear.
    EXPECT_TRUE(FlashStateMessages(t).empty()) << c.what;
    EXPECT_EQ(Ending(t), "os") << c.what;
    auto dialogs = ProblemDialogs(t);
    ASSERT_EQ(dialogs.size(), c.dialog ? 1u : 0u) << c.what;
    if (!c.dialog) {
      continue;
    }
    const nlohmann::json &d = dialogs[0];
    EXPECT_EQ(d["kind"], "popup");
    EXPECT_EQ(d["lines"], nlohmann::json::array({"There is a problem with the QX Halvane "
                                                 "Controller on the unit.",
                                                 "Please contact QX Inc. to have the unit "
                                                 "serviced.",
                                                 ""}));
    EXPECT_EQ(d["buttons"], nlohmann::json::array({"OK"}));
    EXPECT_EQ(d["default"], 0);
    EXPECT_EQ(d["timeout"], false);
    // The scope must be entered and left once each, so that it does not stay open after the popup
    // closes.
    EXPECT_EQ(Calls(t, "dialog-scope", "EnterScope").size(), 1u);
    EXPECT_EQ(Calls(t, "dialog-scope", "LeaveScope").size(), 1u);
  }
}

// The same notice has no timeout in the test above, where this setup variable is absent; with the
// variable present and zero, it gets a timeout of 15.
TEST_F(ControllerCheck, ProblemNoticeFollowsTheTimeoutRule) {
  nlohmann::json scenario = {{"glenvault-service", {{"facts", {{"IsControllerHealthy", false}}}}},
                             {"variables", {SetupVariable("B72460CE", {0x00})}}};
  auto dialogs = ProblemDialogs(Boot(scenario));
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]["timeout"], 15);
}

// One blank or missing item is enough to make the unit unprovisioned. The power-off also needs the
// SMM side to answer with success before End of DXE; silence, a refusal or a late trigger lets the
// boot reach the OS.
TEST_F(ControllerCheck, UnprovisionedUnitIsReportedToSmmAndPoweredOffOnlyWhenAccepted) {
  // Blank means 0xFF for the UUID but zero for the text fields. The product name range starts at
  // 0x124, which is 292, and 292 + 82 = 374, the length to which the earlier test cuts this
  // record, so that cut keeps the whole name.
  const std::size_t uuid = offsetof(QX_MUD_RECORD, SystemUuid);
  struct Case {
    const char *what;
    nlohmann::json scenario;
    // False where the request cannot be sent (no communication protocol, no free buffer) or where
    // the check does not apply (integrity feature inactive or service absent). Those boots all
    // continue to the OS.
    bool message;
    std::string ending;
  } cases[] = {
      {"UUID all 0xFF",
       {{"variables", {FactoryVariable("QX_MUD", WithBytes(ProvisionedMud(), uuid, 16, 0xFF))}}},
       true,
       "shutdown"},
      {"serial number all zero",
       {{"variables", {FactoryVariable("QX_MUD", WithBytes(ProvisionedMud(), 0, 66, 0x00))}}},
       true,
       "shutdown"},
      {"product name all zero",
       {{"variables", {FactoryVariable("QX_MUD", WithBytes(ProvisionedMud(), 0x124, 82, 0x00))}}},
       true,
       "shutdown"},
      {"FactoryConfig all zero",
       {{"variables", {FactoryVariable("FactoryConfig", std::vector<uint8_t>(500, 0))}}},
       true,
       "shutdown"},
      {"BuildId all zero",
       {{"variables", {FactoryVariable("BuildId", std::vector<uint8_t>(112, 0))}}},
       true,
       "shutdown"},
      {"QX_MUD missing", {{"variables", {Deleted("QX_MUD")}}}, true, "shutdown"},
      {"FactoryConfig missing", {{"variables", {Deleted("FactoryConfig")}}}, true, "shutdown"},
      {"BuildId missing", {{"variables", {Deleted("BuildId")}}}, true, "shutdown"},
      {"factory state incomplete", {{"factory-state", {{"complete", false}}}}, true, "shutdown"},
      {"SMM side silent",
       {{"variables", {Deleted("BuildId")}}, {"smm-flash-state", {{"answer", "silent"}}}},
       true,
       "os"},
      {"SMM side as shipped: silent unless configured",
       {{"variables", {Deleted("BuildId")}}, {"smm-flash-state", nlohmann::json::object()}},
       true,
       "os"},
      {"SMM side refuses",
       {{"variables", {Deleted("BuildId")}}, {"smm-flash-state", {{"answer", "access-denied"}}}},
       true,
       "os"},
      {"communication protocol absent",
       {{"variables", {Deleted("BuildId")}}, {"smm", {{"install", "absent"}}}},
       false,
       "os"},
      {"no free region buffer",
       {{"variables", {Deleted("BuildId")}}, {"smm", {{"region", nlohmann::json::array()}}}},
       false,
       "os"},
      {"trigger after End of DXE: accepted too late",
       {{"variables", {Deleted("BuildId")}},
        {"controller-check-trigger", {{"install", "after-end-of-dxe"}}}},
       true,
       "os"},
      {"integrity feature inactive",
       {{"variables", {Deleted("BuildId")}},
        {"glenvault-service", {{"facts", {{"IsFeatureActive", false}}}}}},
       false,
       "os"},
      {"integrity service absent",
       {{"variables", {Deleted("BuildId")}}, {"glenvault-service", {{"install", "absent"}}}},
       false,
       "os"},
  };
  for (const Case &c : cases) {
    FreshMachine();
    // An SMM side that accepts the request, unless the case says otherwise.
    nlohmann::json scenario = c.scenario;
    // Tests for the key and not its content, so the case that passes an empty section keeps the
    // fake's silent default and is not switched to success.
    if (!scenario.contains("smm-flash-state")) {
      scenario["smm-flash-state"] = {{"answer", "success"}};
    }
    auto t = Boot(scenario);
    EXPECT_EQ(Ending(t), c.ending) << c.what;
    EXPECT_TRUE(ProblemDialogs(t).empty()) << c.what << ": no notice on such a unit";
    auto messages = FlashStateMessages(t);
    ASSERT_EQ(messages.size(), c.message ? 1u : 0u) << c.what;
    if (!c.message) {
      continue;
    }
    // 32 bytes in all, 8 of payload, the status preset to EFI_NOT_FOUND, from a descriptor
    // other than 0.
    EXPECT_EQ(messages[0]["size"], 32) << c.what;
    // EFI_NOT_FOUND is 0x800000000000000E on a 64-bit build, stored low byte first, hence 0e at
    // the start and 80 at the end. The other 24 of the 32 bytes are the communicate header: a
    // 16-byte GUID and an 8-byte length.
    EXPECT_EQ(messages[0]["payload"], "0e00000000000080") << c.what;
    EXPECT_NE(messages[0]["descriptor"], 0) << c.what;
    if (c.ending == "shutdown") {
      auto resets = Of(t, "reset");
      ASSERT_EQ(resets.size(), 1u);
      EXPECT_EQ(resets[0]["type"], "shutdown");
      // The power-off comes at End of DXE: front end ready is never reached.
      for (const auto &p : Of(t, "protocol")) {
        EXPECT_NE(p.value("guid", ""), "769ECFD6-AA42-4DE4-841C-E774B79D55BD") << c.what;
      }
    }
  }
}

} // namespace
} // namespace flashstate::test

namespace flashstate::test {
namespace {

// How often the driver's package list was added to the HII database in a boot.
std::size_t StringRegistrations(const emu::Transcript &t) {
  std::size_t n = 0;
  for (const auto &e : t.Of("hii")) {
    // Adds 1 when both comparisons hold. An event without an action still counts as a
    // registration; only "remove" is left out.
    n += e.fields.value("guid", "") == "49ECEDA5-E195-4EB3-880D-22C79F4ED097" &&
         e.fields.value("action", "") != "remove";
  }
  return n;
}

// The strings are registered only when there is something to show, and a second dialog reuses
// them: no dialog gives 0 registrations, and one or two dialogs give 1.
TEST_F(ControllerCheck, StringsAreRegisteredWithTheFirstDialogAndKept) {
  struct Case {
    const char *what;
    nlohmann::json scenario;
    std::size_t dialogs;
  } cases[] = {
      {"nothing to show", nlohmann::json::object(), 0},
      {"the problem notice alone",
       {{"glenvault-service", {{"facts", {{"IsControllerHealthy", false}}}}}},
       1},
      {"the recovery notices and the problem notice",
       {{"glenvault-service",
         {{"facts", {{"IsControllerHealthy", false}, {"DescriptorRecovered", true}}}}}},
       2},
  };
  for (const Case &c : cases) {
    FreshMachine();
    auto t = Boot(c.scenario);
    // Counts dialogs of every title, since the recovery notice in the last case is not a problem
    // notice.
    EXPECT_EQ(Of(t, "dialog").size(), c.dialogs) << c.what;
    EXPECT_EQ(StringRegistrations(t), c.dialogs == 0 ? 0u : 1u) << c.what;
    // Looks at every HII event, not only those of the driver's own package list, so a removal by
    // anyone during the boot fails the case.
    for (const auto &e : t.Of("hii")) {
      EXPECT_NE(e.fields.value("action", ""), "remove") << c.what << ": kept for the boot";
    }
  }
}

} // namespace
} // namespace flashstate::test
