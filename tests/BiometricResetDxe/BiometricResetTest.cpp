// BiometricResetDxe through its host image: the prompt and its eight lines, the three skips of
// the confirmation, the retry counter (only this driver's own counts), the command and the
// restart, the abandoned reset, the reset marker, the setup flag and the sensor service's load.
#include "tests/emulator/BootFixture.h"

#include <Platform/PlatformGuids.h>

namespace biometric::test {
namespace {

// The prompt test compares this list with the logged lines as a whole, so the trailing space of
// the first entry and the spacer lines, each a single space and not an empty string, have to match
// the driver's text exactly.
const std::vector<std::string> kPromptLines = {
    "Users need to register again to use fingerprint authentication. ",
    " ",
    "WARNING: Ensure that your current login method does not require fingerprint authetication.",
    "Otherwise, you will be locked out of your computer if you press <F1>.",
    " ",
    " ",
    "Press <F1> to confirm this Reset request",
    "Press <F2> to reject this Reset request and continue"};

// Builds one entry for a scenario's "variables" list. The data is hex with two digits per byte, so
// "01" is a single byte. The attributes are the UEFI bits 1 (non-volatile), 2 (boot service) and 4
// (runtime): 7 sets all three, 3 leaves out runtime access, and 6 is a volatile variable that
// runtime code can see.
nlohmann::json SetupVar(const std::string &name, const std::string &hex, uint32_t attributes = 7) {
  return {{"name", name},
          {"guid", "FB3B9ECE-4ABA-4933-B49D-B4D67D892351"},
          {"attributes", attributes},
          {"data", hex}};
}
nlohmann::json Request() {
  return SetupVar("BiometricResetDxe", "01");
}
// The default of 3 is what the driver's own counter carries after a boot, as PromptStepByCase
// checks. Passing 7 instead plants a counter with runtime access, which the driver is expected to
// delete and not to count.
nlohmann::json Counter(const std::string &hex, uint32_t attributes = 3) {
  return SetupVar("Fpr_7FB41527", hex, attributes);
}

// A test hands a scenario to Boot, which runs one whole boot and returns its transcript; Of,
// CallCount and Ending read that transcript, while Stored looks at the variables left behind.
// Those variables outlive a boot, so a test that loops over cases calls FreshMachine before each
// one.
class BiometricReset : public emu::test::BootFixture {
protected:
  // The list is the same for every boot here. A case takes a component away or changes it through
  // the scenario section of the same name, for example "notice-dialog" with "install" set to
  // "absent".
  static std::vector<std::string> Components() {
    return {"hii",
            "pcd",
            "dialog-scope",
            "notice-dialog",
            "admin-credential",
            "feature-query",
            "platform-utility",
            "fingerprint-sensor",
            "sensor-reset-prepare",
            "variable-arch",
            "front-end-ready"};
  }

  // Without this, a counter left by one case would still be stored in the next boot and turn a
  // plain request into a pending retry.
  void FreshMachine() {
    std::filesystem::remove_all(stateDir);
    std::filesystem::create_directories(stateDir);
  }

  // Answers are queued before the boot starts, because the prompt takes them while the boot runs.
  // A scenario without a "variables" key works too: indexing creates a null value, and push_back
  // turns that into an array.
  emu::Transcript Boot(nlohmann::json scenario, std::vector<std::string> answerList = {}) {
    for (const std::string &a : answerList) {
      answers->Push(a);
    }
    emu::BootOptions o = Options({"BiometricResetDxe"}, Components());
    // The setup forms write the state record every boot (volatile).
    scenario["variables"].push_back(SetupVar("SetupMiscMemFlags", "000000000000", 6));
    o.scenario = std::move(scenario);
    StartBoot(std::move(o));
    emu::Transcript t = FinishBoot();
    EXPECT_TRUE(answers->Empty()) << "an answer was not taken";
    // An unused answer has already failed the test, and it usually means that an expected prompt
    // did not appear. The queue is still emptied, so that the leftover cannot answer a prompt of
    // the next case.
    while (!answers->Empty()) {
      answers->Next();
    }
    return t;
  }

  // Starts a boot of its own, so it is called after Boot has returned. The result is empty when
  // the variable does not exist, and it is fetched before FinishBoot because the running boot is
  // what answers the query.
  std::optional<emu::Boot::Variable> Stored(const std::u16string &name) {
    // Read the NV store the boot left behind through a boot that runs nothing.
    emu::BootOptions o = Options();
    StartBoot(std::move(o));
    auto v = boot().GetVariable(name, gPlatformSetupVariableGuid);
    FinishBoot();
    return v;
  }

  // Keeps the events of one kind in their logged order but drops the kind itself. Tests that care
  // about order across kinds walk t.Events() instead.
  static std::vector<nlohmann::json> Of(const emu::Transcript &t, const std::string &kind) {
    std::vector<nlohmann::json> out;
    for (const auto &e : t.Of(kind)) {
      out.push_back(e.fields);
    }
    return out;
  }
  // Matches on the member name alone, whichever component logged the call. Each comparison adds 0
  // or 1, and a call without a member counts as 0.
  static std::size_t CallCount(const emu::Transcript &t, const std::string &member) {
    std::size_t n = 0;
    for (const auto &e : t.Of("call")) {
      n += e.fields.value("member", "") == member;
    }
    return n;
  }
  // Needs at least one "boot-end" event in the transcript, since back() is taken without a check.
  static std::string Ending(const emu::Transcript &t) {
    return t.Of("boot-end").back().fields.value("how", "");
  }
};

// Answers F2 so that the boot goes on after the prompt. The dialog event shows what was displayed,
// and a second pass over all events shows when.
TEST_F(BiometricReset, PromptShowsEightLinesAndTheTwoKeysInsideTheScope) {
  auto t = Boot({{"variables", {Request()}}}, {"key:F2"});
  auto dialogs = Of(t, "dialog");
  ASSERT_EQ(dialogs.size(), 1u);
  const nlohmann::json &d = dialogs[0];
  EXPECT_EQ(d["kind"], "key-prompt");
  EXPECT_EQ(d["title"], "Reset Fingerprint Sensor");
  EXPECT_EQ(d["lines"], nlohmann::json(kPromptLines));
  EXPECT_EQ(d["line-count"], 8);
  EXPECT_EQ(d["keys"], nlohmann::json::array({"F1", "F2"}));
  EXPECT_EQ(d["style"], 0);
  EXPECT_EQ(d["reserved"], 0);
  EXPECT_EQ(d["clear-screen"], true);
  // The request is cleared (with its own attributes) before the user is asked; the scope
  // brackets the prompt.
  std::vector<std::string> order;
  // The collected order is compared exactly, so a second write of the request, a second prompt or
  // an unbalanced scope would add an entry and fail the test, as would a wrong sequence.
  for (const auto &e : t.Events()) {
    if (e.event == "variable" && e.fields["name"] == "BiometricResetDxe") {
      EXPECT_EQ(e.fields["data"], "00");
      EXPECT_EQ(e.fields["attributes"], 7);
      order.push_back("clear");
    } else if (e.event == "dialog") {
      order.push_back("prompt");
    } else if (e.event == "call" && e.fields.value("component", "") == "dialog-scope") {
      EXPECT_EQ(e.fields["owner"], "4D3BBDC1-449D-607E-6E05-06A7DB127078");
      order.push_back(e.fields["member"]);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"clear", "EnterScope", "prompt", "LeaveScope"}));
}

// Run one after another, the counter rows trace a full reset: F1 sends the command and stores 00,
// the next boots send it again and store 01 and then 02, and the boot that finds 02 sends it a
// last time and deletes the counter. That makes four commands for one confirmed request.
TEST_F(BiometricReset, PromptStepByCase) {
  struct Case {
    const char *what;
    nlohmann::json scenario;
    std::vector<std::string> answers;
    // No prompt does not mean no reset: a pending retry, provisioned administrator credentials and
    // a SmcInProgress with attributes 3 each skip the question and still send the command.
    bool prompt;
    const char *counterAfter; // hex, nullptr: absent
    // Checked against both PrepareReset and SendReset, so false means that neither was called,
    // even when just one of the two services is absent.
    bool command;
    // Command and restart are separate outcomes. With SmcInProgress held at attributes 3 the
    // command goes out and the count is stored, yet the boot continues to "os"; with the sensor
    // absent nothing is sent, yet the machine restarts.
    const char *ending;
  } cases[] = {
      {"request, F1", {{"variables", {Request()}}}, {"key:F1"}, true, "00", true, "cold-reset"},
      {"request, F2", {{"variables", {Request()}}}, {"key:F2"}, true, nullptr, false, "os"},
      {"request, nobody answers", {{"variables", {Request()}}}, {}, true, nullptr, false, "os"},
      {"request, notice dialog absent",
       {{"variables", {Request()}}, {"notice-dialog", {{"install", "absent"}}}},
       {},
       false,
       nullptr,
       false,
       "os"},
      {"retry 1", {{"variables", {Counter("00")}}}, {}, false, "01", true, "cold-reset"},
      {"retry 2", {{"variables", {Counter("01")}}}, {}, false, "02", true, "cold-reset"},
      {"retry 3: the counter runs out",
       {{"variables", {Counter("02")}}},
       {},
       false,
       nullptr,
       true,
       "cold-reset"},
      {"request while a retry is pending: no prompt",
       {{"variables", {Request(), Counter("00")}}},
       {},
       false,
       "01",
       true,
       "cold-reset"},
      {"administrator credentials provisioned",
       {{"variables", {Request()}}, {"admin-credential", {{"provisioned", true}}}},
       {},
       false,
       "00",
       true,
       "cold-reset"},
      {"SmcInProgress held by the platform",
       {{"variables", {Request(), SetupVar("SmcInProgress", "01", 3)}}},
       {},
       false,
       "00",
       true,
       "os"},
      {"SmcInProgress written with runtime access: not trusted",
       {{"variables", {Request(), SetupVar("SmcInProgress", "01", 7)}}},
       {"key:F2"},
       true,
       nullptr,
       false,
       "os"},
      {"counter planted with attributes 7 and a request: deleted, the prompt decides",
       {{"variables", {Request(), Counter("00", 7)}}},
       {"key:F2"},
       true,
       nullptr,
       false,
       "os"},
      {"counter planted with attributes 7 alone: deleted, nothing else",
       {{"variables", {Counter("01", 7)}}},
       {},
       false,
       nullptr,
       false,
       "os"},
      {"no request, no counter", nlohmann::json::object(), {}, false, nullptr, false, "os"},
      {"sensor absent: no command, still counted and restarted",
       {{"variables", {Request()}}, {"fingerprint-sensor", {{"service", "absent"}}}},
       {"key:F1"},
       true,
       "00",
       false,
       "cold-reset"},
      {"prepare protocol absent: no command, still counted and restarted",
       {{"variables", {Request()}}, {"sensor-reset-prepare", {{"install", "absent"}}}},
       {"key:F1"},
       true,
       "00",
       false,
       "cold-reset"},
  };
  for (const Case &c : cases) {
    FreshMachine();
    auto t = Boot(c.scenario, c.answers);
    // A prompt that nobody answers is still logged as a dialog, so that case expects one dialog
    // although it queues no answer.
    EXPECT_EQ(Of(t, "dialog").size(), c.prompt ? 1u : 0u) << c.what;
    EXPECT_EQ(Ending(t), c.ending) << c.what;
    EXPECT_EQ(CallCount(t, "SendReset"), c.command ? 1u : 0u) << c.what;
    EXPECT_EQ(CallCount(t, "PrepareReset"), c.command ? 1u : 0u) << c.what;
    // This runs further boots, but t is a transcript held by value, so the checks on it below
    // still refer to the boot under test.
    auto counter = Stored(u"Fpr_7FB41527");
    if (c.counterAfter == nullptr) {
      EXPECT_FALSE(counter) << c.what;
    } else {
      EXPECT_TRUE(counter) << c.what;
      if (counter) {
        EXPECT_EQ(emu::ToHex(counter->data.data(), counter->data.size()), c.counterAfter) << c.what;
        EXPECT_EQ(counter->attributes, 3u) << c.what;
      }
    }
    // An absent request and one holding a zero byte both count as gone; a request that is still
    // set fails the case.
    auto request = Stored(u"BiometricResetDxe");
    if (request) {
      EXPECT_EQ(request->data, std::vector<uint8_t>{0}) << c.what << ": the request is gone";
    }
    // None of these cases abandons a reset, so none may set a PCD.
    // CounterWithoutTheSensorIsAbandoned covers the one that does.
    EXPECT_TRUE(Of(t, "pcd").empty()) << c.what;
  }
}

// Only these two calls and the restart are recorded, so the test fixes their relative order and
// that each happens once; other events may lie between them.
TEST_F(BiometricReset, CommandComesRightAfterThePreparation) {
  auto t = Boot({{"variables", {Request()}}}, {"key:F1"});
  std::vector<std::string> order;
  for (const auto &e : t.Events()) {
    if (e.event == "call" &&
        (e.fields["member"] == "PrepareReset" || e.fields["member"] == "SendReset")) {
      order.push_back(e.fields["member"]);
      if (e.fields["member"] == "SendReset") {
        EXPECT_EQ(e.fields["command"], 0);
        EXPECT_EQ(e.fields["arg1"], 0);
        EXPECT_EQ(e.fields["arg2"], 0);
      }
    } else if (e.event == "reset") {
      EXPECT_EQ(e.fields["type"], "cold");
      order.push_back("reset");
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"PrepareReset", "SendReset", "reset"}));
}

// A pending count of 01 with no sensor ends differently from a fresh request with no sensor: the
// latter is counted and restarted, while here the counter is deleted, one PCD is set to true and
// the boot reaches the OS without another restart.
TEST_F(BiometricReset, CounterWithoutTheSensorIsAbandoned) {
  auto t = Boot({{"variables", {Counter("01")}}, {"fingerprint-sensor", {{"service", "absent"}}}});
  EXPECT_TRUE(Of(t, "dialog").empty());
  EXPECT_EQ(Ending(t), "os");
  auto pcd = Of(t, "pcd");
  ASSERT_EQ(pcd.size(), 1u);
  EXPECT_EQ(pcd[0]["token"], 0x40000004);
  EXPECT_EQ(pcd[0]["value"], true);
  EXPECT_EQ(pcd[0]["space"], "AE20B3FA-9CB0-4172-950C-6B3A52688761");
  EXPECT_FALSE(Stored(u"Fpr_7FB41527"));
}

// The marker is a protocol installed by the driver. It may come late, once the variable services
// arrive after dispatch, but it must not come when they never arrive or when there is no request.
TEST_F(BiometricReset, ResetMarkerFollowsTheVariableServices) {
  const std::string pending = "43B3C11F-2B67-4261-AE45-7B81D2310067";
  struct Case {
    const char *what;
    nlohmann::json scenario;
    bool marker;
  } cases[] = {
      {"request, variable services ready", {{"variables", {Request()}}}, true},
      {"request, variable services after dispatch",
       {{"variables", {Request()}}, {"variable-arch", {{"install", "late"}}}},
       true},
      {"request, variable arch never installed",
       {{"variables", {Request()}}, {"variable-arch", {{"install", "absent"}}}},
       false},
      {"no request", nlohmann::json::object(), false},
  };
  for (const Case &c : cases) {
    FreshMachine();
    // F2 keeps the boot going so that everything after the marker is seen.
    auto t = Boot(c.scenario, c.scenario.contains("variables") ? std::vector<std::string>{"key:F2"}
                                                               : std::vector<std::string>{});
    // Markers are counted, not just noted, so a second installation would fail. The no-request
    // case queues no key, because Boot reports an answer that nobody takes.
    std::size_t markers = 0;
    for (const auto &p : Of(t, "protocol")) {
      if (p["guid"] == pending) {
        ++markers;
        EXPECT_EQ(p["image"], "BiometricResetDxe");
      }
    }
    EXPECT_EQ(markers, c.marker ? 1u : 0u) << c.what;
  }
}

// The setup flag goes with the load: it is expected only where the driver itself starts the
// service from the firmware file, not where the platform has already done so.
TEST_F(BiometricReset, SensorServiceIsLoadedWhenMissingAndOffersTheResetInSetup) {
  struct Case {
    const char *what;
    const char *service;
    std::size_t starts;
    bool flag; // SetupMiscMemFlags byte 3 set
  } cases[] = {
      {"only the firmware file: loaded and started here", "file", 1, true},
      {"already started by the platform: not loaded again", "present", 0, false},
      {"no service at all", "absent", 0, false},
  };
  for (const Case &c : cases) {
    FreshMachine();
    auto t = Boot({{"fingerprint-sensor", {{"service", c.service}}}});
    EXPECT_EQ(CallCount(t, "Start"), c.starts) << c.what;
    bool flag = false;
    // Boot seeds the record as six zero bytes, and that seeding is not seen as a write here. The
    // driver's write must change byte 3, counted from 0, which gives 00 00 00 01 00 00, and must
    // keep the volatile attributes 6.
    for (const auto &v : Of(t, "variable")) {
      if (v["name"] == "SetupMiscMemFlags") {
        EXPECT_EQ(v["data"], "000000010000") << c.what << ": byte 3, the rest kept";
        EXPECT_EQ(v["attributes"], 6) << c.what;
        flag = true;
      }
    }
    EXPECT_EQ(flag, c.flag) << c.what;
  }
}

TEST_F(BiometricReset, PromptInThePlatformLanguage) {
  // The language is stored as one byte per character with a closing zero: 64 65 2d 44 45 00.
  nlohmann::json lang = {{"name", "PlatformLang"},
                         {"guid", "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
                         {"attributes", 7},
                         {"data", "64652d444500"}}; // "de-DE"
  auto t = Boot({{"variables", {Request(), lang}}}, {"key:F2"});
  auto dialogs = Of(t, "dialog");
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0]["title"], "Fingerabdrucksensor zurücksetzen");
  // An ASSERT, because index 6 is read below. One spacer and the confirm line are enough to show
  // that the German text is used and the layout is unchanged.
  ASSERT_EQ(dialogs[0]["lines"].size(), 8u);
  EXPECT_EQ(dialogs[0]["lines"][1], " ");
  EXPECT_EQ(dialogs[0]["lines"][6], "Drücken Sie <F1>, um diese Zurücksetzungsanforderung zu "
                                    "bestätigen");
}

} // namespace
} // namespace biometric::test
