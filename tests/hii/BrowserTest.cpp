// The form browser on the sample formset: rendering with its conditions, key-driven editing with
// callbacks and action requests, defaults, and saving through RouteConfig with the setup-apply
// notification installed while the edit buffers are still held.
#include "emulator/hii/Browser.h"
#include "emulator/hii/HiiComponent.h"
#include "tests/hii/HiiBoot.h"

#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>

extern UINT8 BrowserSampleStrings[];
extern UINT8 BrowserSampleForms[];

using namespace hiitest;

namespace {

const EFI_GUID kFormsetGuid = {
    0x9C6F0F1A, 0x2B3C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
const EFI_GUID kVarGuid = {
    0x5A3E1B2C, 0x1111, 0x4222, {0x83, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};

struct BrowserFixture {
  std::unique_ptr<emu::Boot> boot;
  std::unique_ptr<SampleDriver> driver;
  EFI_HII_HANDLE handle = nullptr;

  explicit BrowserFixture(std::vector<uint8_t> state = {0, 0},
                          nlohmann::json scenario = nlohmann::json::object()) {
    boot = StartBoot(std::move(scenario));
    driver = std::make_unique<SampleDriver>(*boot, kFormsetGuid);
    driver->Stores["Sample"] = {0, 0, 10, 0, 0, 0, 0, 0};
    driver->Stores["State"] = state;
    handle = HiiAddPackages(&kFormsetGuid, driver->Handle, BrowserSampleStrings, BrowserSampleForms,
                            nullptr);
  }

  EFI_BROWSER_ACTION_REQUEST Run(std::vector<std::string> keys, EFI_FORM_ID form = 0) {
    for (auto &k : keys) {
      boot->Answers().Push(k);
    }
    auto *fb = static_cast<EFI_FORM_BROWSER2_PROTOCOL *>(
        boot->LocateProtocol(gEfiFormBrowser2ProtocolGuid));
    EFI_BROWSER_ACTION_REQUEST request = 99;
    EXPECT_EQ(fb->SendForm(fb, &handle, 1, nullptr, form, nullptr, &request), EFI_SUCCESS);
    return request;
  }

  std::vector<nlohmann::json> Browser(const std::string &action) {
    std::vector<nlohmann::json> out;
    for (auto &e : Events(*boot, "browser")) {
      if (e["action"] == action) {
        out.push_back(e);
      }
    }
    return out;
  }

  std::vector<std::pair<EFI_BROWSER_ACTION, EFI_QUESTION_ID>> Calls() {
    std::vector<std::pair<EFI_BROWSER_ACTION, EFI_QUESTION_ID>> out;
    for (auto &c : driver->Calls) {
      out.emplace_back(c.Action, c.Question);
    }
    return out;
  }
};

std::vector<uint8_t> gSeen;
size_t gRoutedBefore = 0;

VOID EFIAPI OnApply(EFI_EVENT, VOID *Context) {
  uint8_t buf[8] = {};
  if (HiiGetBrowserData(&kVarGuid, u"Sample", sizeof buf, buf)) {
    gSeen.assign(buf, buf + 8);
  }
  gRoutedBefore = static_cast<SampleDriver *>(Context)->Routed.size();
}

} // namespace

TEST(Browser, RendersTheFormWithItsConditions) {
  struct Case {
    std::vector<uint8_t> state;
    std::string text;
  } cases[] = {
      {{0, 0},
       "== Sample Setup / Main ==\n  Sample Setup\n  Enable Feature  [ ]\n  Mode  <Alpha>\n"
       "  Count  [10]\n  More Options  >\n  Apply Now\n"},
      {{1, 1}, // the one-of grayed, the numeric suppressed
       "== Sample Setup / Main ==\n  Sample Setup\n  Enable Feature  [ ]\n"
       "  Mode  <Alpha>  (grayed)\n  More Options  >\n  Apply Now\n"},
  };
  for (const Case &c : cases) {
    BrowserFixture f(c.state);
    ASSERT_NE(f.handle, nullptr);
    std::string text =
        emu::hii::HiiService::Current().FormBrowser().RenderForm(f.handle, &kFormsetGuid, 1);
    EXPECT_EQ(text, c.text);
  }
}

TEST(Browser, EditsCallBackAndSaveRoutesWhileTheApplyNotificationSeesTheEditBuffers) {
  using C = std::pair<EFI_BROWSER_ACTION, EFI_QUESTION_ID>;
  struct Case {
    const char *rule;
    std::vector<C> calls;
  } cases[] = {
      // The platform's rule: one CHANGED for the one user action on a callback question.
      {"platform", {{EFI_BROWSER_ACTION_CHANGED, 0x1001}}},
      // The UEFI sequence: open and retrieve for every callback question of the form, CHANGING
      // and CHANGED around the change, close when the form is left.
      {"uefi",
       {{EFI_BROWSER_ACTION_FORM_OPEN, 0x1001},
        {EFI_BROWSER_ACTION_FORM_OPEN, 0x1002},
        {EFI_BROWSER_ACTION_RETRIEVE, 0x1001},
        {EFI_BROWSER_ACTION_RETRIEVE, 0x1002},
        {EFI_BROWSER_ACTION_CHANGING, 0x1001},
        {EFI_BROWSER_ACTION_CHANGED, 0x1001},
        {EFI_BROWSER_ACTION_FORM_CLOSE, 0x1001},
        {EFI_BROWSER_ACTION_FORM_CLOSE, 0x1002}}},
  };
  for (const Case &c : cases) {
    BrowserFixture f({0, 0}, {{"browser", {{"callbacks", c.rule}}}});
    // A listener of the setup-apply notification reads the browser's copy, as setup drivers do.
    gSeen.clear();
    gRoutedBefore = 99;
    EFI_EVENT event = nullptr;
    ASSERT_EQ(f.boot->BootServices()->CreateEvent(EVT_NOTIFY_SIGNAL, TPL_CALLBACK, &OnApply,
                                                  f.driver.get(), &event),
              EFI_SUCCESS);
    VOID *reg = nullptr;
    ASSERT_EQ(
        f.boot->BootServices()->RegisterProtocolNotify(&gSetupApplyNotifyProtocolGuid, event, &reg),
        EFI_SUCCESS);

    // Toggle the check box, pick "Beta", type a count, then save and leave.
    EFI_BROWSER_ACTION_REQUEST r = f.Run({"key:Enter", "key:Down", "key:Enter", "button:Beta",
                                          "key:Down", "key:Enter", "text:42", "key:F10"});
    EXPECT_EQ(r, EFI_BROWSER_ACTION_REQUEST_NONE) << c.rule;
    EXPECT_EQ(gSeen, (std::vector<uint8_t>{1, 1, 42, 0, 0, 0, 0, 0})) << c.rule;
    EXPECT_EQ(gRoutedBefore, 0u) << c.rule; // the listeners ran before the varstores were written
    EXPECT_EQ(f.driver->Routed, std::vector<std::string>{"Sample"}) << c.rule; // State unchanged
    EXPECT_EQ(f.driver->Stores["Sample"], (std::vector<uint8_t>{1, 1, 42, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.Calls(), c.calls) << c.rule;
    // Outside the session the browser has no data.
    uint8_t buf[8];
    EXPECT_FALSE(HiiGetBrowserData(&kVarGuid, u"Sample", sizeof buf, buf));
    f.boot->BootServices()->CloseEvent(event);
    EXPECT_EQ(f.boot->LivePoolBytes(), 0u);
  }
}

TEST(Browser, ChangedSeesTheNewValueAndItsBufferChangesStand) {
  // The platform's rule, as the setup handlers rely on it: the CHANGED of the check box reads the
  // new value from the edit buffer and may set the buffer back itself (a warning declined); the
  // action gets one CHANGED per Enter and nothing else.
  BrowserFixture f;
  std::vector<uint8_t> seen;
  f.driver->OnChanged = [&](EFI_QUESTION_ID q) {
    uint8_t buf[8] = {};
    if (q == 0x1001 && HiiGetBrowserData(&kVarGuid, u"Sample", sizeof buf, buf)) {
      seen.push_back(buf[0]);
      buf[0] = 0; // the driver declines the change through the browser's copy
      buf[5] = 9; // and notes it
      EXPECT_TRUE(HiiSetBrowserData(&kVarGuid, u"Sample", sizeof buf, buf, nullptr));
    }
  };
  f.Run({"key:Enter", "key:Down", "key:Down", "key:Down", "key:Down", "key:Enter", "key:Enter",
         "key:F10"});
  EXPECT_EQ(seen, std::vector<uint8_t>{1});
  // The driver's own change stood: the value handed to CHANGED was not written back over it.
  EXPECT_EQ(f.driver->Stores["Sample"], (std::vector<uint8_t>{0, 0, 10, 0, 0, 9, 0, 0}));
  using C = std::pair<EFI_BROWSER_ACTION, EFI_QUESTION_ID>;
  EXPECT_EQ(f.Calls(), (std::vector<C>{{EFI_BROWSER_ACTION_CHANGED, 0x1001},
                                       {EFI_BROWSER_ACTION_CHANGED, 0x1002},
                                       {EFI_BROWSER_ACTION_CHANGED, 0x1002}}));
}

TEST(Browser, AMalformedBrowserSectionIsRefused) {
  for (nlohmann::json section : {nlohmann::json("uefi"), nlohmann::json({{"callbacks", "edk"}}),
                                 nlohmann::json({{"open-callbacks", "no"}})}) {
    EXPECT_THROW(StartBoot({{"browser", section}}), std::invalid_argument) << section.dump();
  }
}

TEST(Browser, RefusedChangesAndOutOfRangeNumbersLeaveTheValue) {
  // CHANGING, which can refuse a change, belongs to the UEFI sequence.
  BrowserFixture f({0, 0}, {{"browser", {{"callbacks", "uefi"}, {"open-callbacks", false}}}});
  f.driver->Refuse[0x1001] = EFI_ACCESS_DENIED;
  f.Run({"key:Enter", "key:Down", "key:Down", "key:Enter", "text:500", "key:F10"});
  EXPECT_TRUE(f.driver->Routed.empty());
  EXPECT_EQ(f.driver->Stores["Sample"][0], 0);
  EXPECT_EQ(f.driver->Stores["Sample"][2], 10);
  EXPECT_EQ(f.Browser("save").size(), 1u);
  EXPECT_EQ(f.Browser("save")[0]["changed"], 0);
  // No FORM_OPEN/RETRIEVE/FORM_CLOSE when the scenario turns them off.
  using C = std::pair<EFI_BROWSER_ACTION, EFI_QUESTION_ID>;
  EXPECT_EQ(f.Calls(), (std::vector<C>{{EFI_BROWSER_ACTION_CHANGING, 0x1001}}));
}

TEST(Browser, ActionRequestsOfCallbacksAreHonoured) {
  struct Case {
    EFI_BROWSER_ACTION_REQUEST request;
    EFI_BROWSER_ACTION_REQUEST returned;
    size_t routed; // varstores written
  } cases[] = {
      {EFI_BROWSER_ACTION_REQUEST_SUBMIT, EFI_BROWSER_ACTION_REQUEST_NONE, 1},
      {EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD, EFI_BROWSER_ACTION_REQUEST_NONE, 0},
      {EFI_BROWSER_ACTION_REQUEST_RESET, EFI_BROWSER_ACTION_REQUEST_RESET, 0},
      {EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT, EFI_BROWSER_ACTION_REQUEST_NONE, 1},
  };
  for (const Case &c : cases) {
    BrowserFixture f;
    f.driver->Requests[0x1002] = c.request;
    // Change the check box, then select the action (the fourth selectable item) and leave
    // without saving.
    EFI_BROWSER_ACTION_REQUEST r = f.Run(
        {"key:Enter", "key:Down", "key:Down", "key:Down", "key:Down", "key:Enter", "key:Esc"});
    EXPECT_EQ(r, c.returned) << c.request;
    EXPECT_EQ(f.driver->Routed.size(), c.routed) << c.request;
    EXPECT_EQ(f.driver->Stores["Sample"][0], c.routed) << c.request;
  }
}

TEST(Browser, DefaultsComeFromOptionsExplicitDefaultsAndCheckboxFlags) {
  BrowserFixture f;
  f.driver->Stores["Sample"] = {1, 1, 77, 0, 0, 0, 0, 0};
  f.Run({"key:F9", "key:F10"});
  // Enable: no default flag (0); Mode: the DEFAULT option (Alpha = 0); Count: its default 10;
  // Extra on the second form: checkbox DEFAULT (1).
  EXPECT_EQ(f.driver->Stores["Sample"], (std::vector<uint8_t>{0, 0, 10, 0, 1, 0, 0, 0}));
}

TEST(Browser, GotoOpensTheOtherFormAndEscReturns) {
  BrowserFixture f;
  f.Run({"key:Down", "key:Down", "key:Down", "key:Enter", "key:Enter", "key:Esc", "key:F10"});
  std::vector<int> forms;
  for (auto &e : Events(*f.boot, "form")) {
    forms.push_back(e["form"]);
  }
  ASSERT_GE(forms.size(), 3u);
  EXPECT_EQ(forms[0], 1);
  EXPECT_NE(std::find(forms.begin(), forms.end(), 2), forms.end());
  EXPECT_EQ(forms.back(), 1);
  EXPECT_EQ(f.driver->Stores["Sample"][4], 1); // Extra checked on form 2, saved from form 1
  // The form event carries the visible items with their values.
  auto first = Events(*f.boot, "form")[0];
  EXPECT_EQ(first["items"][1]["prompt"], "Enable Feature");
  EXPECT_EQ(first["items"][1]["value"], "[ ]");
  EXPECT_EQ(first["items"][1]["question"], 0x1001);
}

TEST(Browser, SetupFrontPageOpensAFormsetAndAResetRequestResets) {
  BrowserFixture f;
  f.driver->Requests[0x1002] = EFI_BROWSER_ACTION_REQUEST_RESET;
  // Front page: Enter opens the sample formset; four Downs and Enter select the action.
  for (const char *k : {"key:Enter", "key:Down", "key:Down", "key:Down", "key:Down", "key:Enter"}) {
    f.boot->Answers().Push(k);
  }
  bool ended = false;
  try {
    emu::hii::HiiService::Current().FormBrowser().RunSetup(*f.boot);
  } catch (const emu::BootEnded &e) {
    ended = e.how == emu::BootEnd::ColdReset;
  }
  EXPECT_TRUE(ended);
  auto forms = Events(*f.boot, "form");
  ASSERT_GE(forms.size(), 2u);
  EXPECT_EQ(forms[0]["formset"], "front-page");
  EXPECT_EQ(forms[0]["items"][0]["prompt"], "Sample Setup");
  EXPECT_EQ(forms[1]["title"], "Main");
}
