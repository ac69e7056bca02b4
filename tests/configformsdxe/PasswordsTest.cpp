// The setup passwords through the driver's Callback: create and change with their exact dialogs,
// the jumper check, the policy message, the pending commit that RouteConfig consumes, and the
// typed entries: wiped before they are freed on every path (the pool checker fails the boot
// otherwise) and never in the transcript.
#include "tests/configformsdxe/ConfigFormsFixture.h"

#include <cstring>
#include <fstream>

namespace configforms::test {
namespace {

// These texts are compared character for character with the dialogs, including the double blank in
// kNoCharacters.
const char kTitleAdmin[] = "BIOS Administrator Password";
const char kTitlePowerOn[] = "POST Power-On Password";
const char kTitleChangeAdmin[] = "Change BIOS Administrator Password";
const char kEnterAdmin[] = "Enter BIOS Administrator Password";
const char kEnterPowerOn[] = "Enter POST Power-On Password";
const char kConfirm[] = "Please re-enter your password to confirm";
const char kNotSame[] = "Passwords are not the same, Please try again";
const char kNoCharacters[] = "Passwords must contain characters.  Please try again.";
const char kOld[] = "Please type in your old password";
const char kNew[] = "Please type in your new password";
const char kInvalid[] = "Invalid Password";

// One dialog as the transcript shows it: "password <title> | <line>" or "popup <title> | <lines>
// [<buttons>]" or "choice ...".
std::string Shown(const nlohmann::json &d) {
  // A kind other than "password" or "choice" is written as "popup", so the expected strings need
  // just these three words.
  std::string kind = d.value("kind", "");
  std::string s = (kind == "password" || kind == "choice" ? kind : std::string("popup")) + " " +
                  (d["title"].is_string() ? d["title"].get<std::string>() : "") + " |";
  // A line is either plain text or an object that carries its text under "text"; both forms are
  // joined with a single blank in front.
  for (const auto &l : d["lines"]) {
    s += " " + (l.is_string() ? l.get<std::string>() : l.value("text", ""));
  }
  // Buttons are left out for password entries, so an expected entry is just its title and line.
  // Elsewhere a ';' follows the button text, which gives "[OK;]" for one button.
  if (kind != "password" && d.contains("buttons")) {
    s += " [";
    for (const auto &b : d["buttons"]) {
      s += (b.is_string() ? b.get<std::string>() : b.value("text", "")) + ";";
    }
    s += "]";
  }
  return s;
}

// Press() plays one setup session and moves from_. Since(), Dialogs() and Calls() then report what
// happened in that session, so they must be read before the next Press(). Boots within a test
// share stateDir, and with it the stored passwords, unless a test removes the "components" folder.
class Passwords : public ConfigFormsTest {
protected:
  // One setup session on Security: Enter on the question (form "Password Settings"), the dialog
  // answers, then F10 (save and exit) or nothing (leave without saving).  Returns the status the
  // Callback gave the browser.
  EFI_STATUS Press(UINT16 question, const std::vector<std::string> &answers, bool save = true) {
    // A session without keys comes first, so that the log holds the form as it is now. The way to
    // the question is worked out from that.
    Send({});
    std::size_t cursor = 0;
    bool found = false;
    nlohmann::json items;
    // The loop runs to the end of the log, so the latest showing of form 1 wins over earlier ones.
    for (const auto &e : boot().Log().Of("form")) {
      if (e.fields["form"] == 1) {
        items = e.fields["items"];
      }
    }
    for (const auto &it : items) {
      if (it.value("question", 0) == question) {
        found = true;
        break;
      }
      // Counts one Down key for an item that can be selected. Texts without a question and grayed
      // items add nothing: two open questions and one grayed one ahead of the target make two
      // Downs.
      cursor += it.contains("question") && !it.value("grayed", false);
    }
    // This does not stop the session. The keys are still sent, with the cursor moved past all the
    // counted items, so later mismatches in the same case may follow from this one.
    EXPECT_TRUE(found) << "question " << question << " not shown: " << items.dump();
    std::vector<std::string> keys(cursor, "key:Down");
    keys.push_back("key:Enter");
    keys.insert(keys.end(), answers.begin(), answers.end());
    if (save) {
      keys.push_back("key:F10");
    }
    // Set after the keyless session, so its events do not count as results of this one.
    from_ = boot().Log().Events().size();
    Send(keys);
    // Stays as it is when no callback for the question was logged, so an Enter that did not reach
    // the driver shows up as EFI_NOT_STARTED. With several callbacks the last one counts.
    EFI_STATUS status = EFI_NOT_STARTED;
    for (const auto &e : Since("browser")) {
      if (e.value("action", "") == "callback" && e.value("question", 0) == question) {
        std::string st = e.value("status", "");
        // The log holds "ok" or a hex number. Base 16 accepts the leading 0x, and the 64-bit
        // result keeps the error bit of an EFI_STATUS.
        status = st == "ok" ? EFI_SUCCESS : std::stoull(st, nullptr, 16);
      }
    }
    return status;
  }
  // Events of a kind since the last Press.
  std::vector<nlohmann::json> Since(const std::string &kind) {
    std::vector<nlohmann::json> out;
    const auto &events = boot().Log().Events();
    for (std::size_t i = from_; i < events.size(); ++i) {
      if (events[i].event == kind) {
        out.push_back(events[i].fields);
      }
    }
    return out;
  }
  std::vector<std::string> Dialogs() {
    std::vector<std::string> out;
    for (const auto &d : Since("dialog")) {
      out.push_back(Shown(d));
    }
    return out;
  }
  // The members of a fake that were called, in order ("SetPassword", "PasswordChanged", ...).
  std::vector<std::string> Calls(const std::string &component) {
    std::vector<std::string> out;
    for (const auto &e : Since("call")) {
      if (e.value("component", "") == component) {
        std::string m = e.value("member", "");
        // The arguments become part of the name, so one comparison checks both the call and its
        // values, as in "PasswordChanged(AdminPW,1)". The default 9 makes a missing field visible
        // instead of passing it off as 0 or 1.
        if (m == "PasswordChanged") {
          m += "(" + e.value("name", "") + "," + std::to_string(e.value("set", 9)) + ")";
        }
        if (m == "Commit") {
          m += "(" + std::to_string(e.value("value", 9)) + ")";
        }
        // These two are lookups. Leaving them out keeps the expected lists to the calls that check
        // or change a password.
        if (m != "FindCredential" && m != "Ready") {
          out.push_back(m);
        }
      }
    }
    return out;
  }
  std::size_t from_ = 0;

  // No typed password of the test shows in any event.
  void ExpectNoPasswordInTranscript(const std::vector<std::string> &typed) {
    // Searches the log from its start, not from from_, so a password echoed by the form or during
    // the boot is found as well.
    for (const auto &e : boot().Log().Events()) {
      std::string line = emu::Transcript::JsonLine(e);
      for (const auto &t : typed) {
        EXPECT_EQ(line.find(t), std::string::npos) << line;
      }
    }
  }
};

// The variable "QX_SecurityOptions" with these bytes, as a scenario entry.
nlohmann::json SecurityOptions(const std::vector<uint8_t> &bytes) {
  return {{"name", "QX_SecurityOptions"},
          {"guid", emu::GuidToString(gPlatformSetupVariableGuid)},
          {"data", emu::ToHex(bytes.data(), bytes.size())}};
}

// One session and all it should cause. pending says whether F10 must end in a commit, and the test
// adds that call to service itself. adminFlag comes last and has a default, so most rows can leave
// it out.
struct Case {
  const char *what;
  nlohmann::json scenario;
  UINT16 question;
  std::vector<std::string> answers;
  EFI_STATUS status;
  std::vector<std::string> dialogs;
  std::vector<std::string> service; // bios-password members called (no lookups)
  std::vector<std::string> notify;
  bool pending;
  // SetupMiscMemFlags byte 1 forced after the platform set it, so that the form offers an item
  // the service's state would hide (-1: as the platform set it).
  int adminFlag = -1;
};

// Password() and Message() build the same text as Shown(), so a change to its format must be made
// here too.
std::string Password(const char *title, const char *line) {
  return std::string("password ") + title + " | " + line;
}
std::string Message(const char *title, const char *line) {
  return std::string("popup ") + title + " | " + line + " [OK;]";
}

const nlohmann::json kAdminSet = {{"bios-password", {{"passwords", {{"AdminPW", "Adm1nSecret"}}}}}};
const nlohmann::json kPowerOnSet = {
    {"bios-password", {{"passwords", {{"PowerOnPW", "P0werSecret"}}}}}};

// Most rows begin with an empty password store or one preset password. The dialogs, the service
// calls and the notification are compared as whole lists, so an extra one fails as surely as a
// missing one.
TEST_F(Passwords, CreateAndChangePathsShowTheirDialogsAndCommitOnlyWhatSucceeded) {
  const std::string pAdmin = Password(kTitleAdmin, kEnterAdmin);
  const std::string pAdminConfirm = Password(kTitleAdmin, kConfirm);
  const std::string pOld = Password(kTitleChangeAdmin, kOld);
  const std::string pNew = Password(kTitleChangeAdmin, kNew);
  const std::string pNewConfirm = Password(kTitleChangeAdmin, kConfirm);
  // EFI_SUCCESS alone does not mean that a password was set: differing entries and an empty first
  // entry also return it after their message. The service and notify columns tell the two apart.
  // When creating, an empty first entry gives the "must contain characters" text even though the
  // entries also differ, while a change with one empty entry is reported as not the same.
  const Case cases[] = {
      {"create administrator",
       {},
       8231,
       {"password:Secret#123", "password:Secret#123"},
       EFI_SUCCESS,
       {pAdmin, pAdminConfirm},
       {"SetPassword"},
       {"PasswordChanged(AdminPW,1)"},
       true},
      {"create power-on",
       {},
       8232,
       {"password:Secret#123", "password:Secret#123"},
       EFI_SUCCESS,
       {Password(kTitlePowerOn, kEnterPowerOn), Password(kTitlePowerOn, kConfirm)},
       {"SetPassword"},
       {"PasswordChanged(PowerOnPW,1)"},
       true},
      {"create, entries differ",
       {},
       8231,
       {"password:Secret#123", "password:Secret#124"},
       EFI_SUCCESS,
       {pAdmin, pAdminConfirm, Message(kTitleAdmin, kNotSame)},
       {},
       {},
       false},
      {"create, first entry empty",
       {},
       8231,
       {"password:", "password:Secret#123"},
       EFI_SUCCESS,
       {pAdmin, pAdminConfirm, Message(kTitleAdmin, kNoCharacters)},
       {},
       {},
       false},
      {"create, Esc at the confirmation",
       {},
       8231,
       {"password:Secret#123", "key:Esc"},
       EFI_ABORTED,
       {pAdmin, pAdminConfirm},
       {},
       {},
       false},
      {"create when it exists: no dialog (a password typed anyway reaches the browser)",
       kAdminSet,
       8231,
       {"password:Leaky#Secret1"},
       EFI_ALREADY_STARTED,
       {},
       {},
       {},
       false,
       0},
      {"create while the service is not ready",
       {{"bios-password", {{"ready", "not-ready"}}}},
       8231,
       {},
       EFI_WRITE_PROTECTED,
       {},
       {},
       {},
       false},
      {"create refused by the service with another error",
       {{"bios-password", {{"fail", {{"SetPassword", "device-error"}}}}}},
       8231,
       {"password:Secret#123", "password:Secret#123"},
       EFI_DEVICE_ERROR,
       {pAdmin, pAdminConfirm},
       {"SetPassword"},
       {},
       false},
      {"change administrator",
       kAdminSet,
       8213,
       {"password:Adm1nSecret", "password:New#Secret1", "password:New#Secret1"},
       EFI_SUCCESS,
       {pOld, pNew, pNewConfirm},
       {"VerifyPassword", "ChangePassword"},
       {"PasswordChanged(AdminPW,1)"},
       true},
      {"change, old password wrong",
       kAdminSet,
       8213,
       {"password:Adm1nSecreT"},
       EFI_ACCESS_DENIED,
       {pOld, Message(kTitleChangeAdmin, kInvalid)},
       {"VerifyPassword"},
       {},
       false},
      {"change, both new entries empty: cleared",
       kAdminSet,
       8213,
       {"password:Adm1nSecret", "password:", "password:"},
       EFI_SUCCESS,
       {pOld, pNew, pNewConfirm},
       {"VerifyPassword", "ClearPassword"},
       {"PasswordChanged(AdminPW,0)"},
       true},
      {"change, only one new entry",
       kAdminSet,
       8213,
       {"password:Adm1nSecret", "password:New#Secret1", "password:"},
       EFI_SUCCESS,
       {pOld, pNew, pNewConfirm, Message(kTitleChangeAdmin, kNotSame)},
       {"VerifyPassword"},
       {},
       false},
      {"change power-on, new entries differ",
       kPowerOnSet,
       8212,
       {"password:P0werSecret", "password:New#Secret1", "password:New#Secret2"},
       EFI_SUCCESS,
       {Password("Change POST Power-On Password", kOld),
        Password("Change POST Power-On Password", kNew),
        Password("Change POST Power-On Password", kConfirm),
        Message("Change POST Power-On Password", kNotSame)},
       {"VerifyPassword"},
       {},
       false},
      {"change failing in the service: no commit, nothing told",
       {{"bios-password",
         {{"passwords", {{"AdminPW", "Adm1nSecret"}}},
          {"fail", {{"ChangePassword", "device-error"}}}}}},
       8213,
       {"password:Adm1nSecret", "password:New#Secret1", "password:New#Secret1"},
       EFI_DEVICE_ERROR,
       {pOld, pNew, pNewConfirm},
       {"VerifyPassword", "ChangePassword"},
       {},
       false},
      {"change without a password: the lookup's error, no dialog after the entry",
       {},
       8213,
       {"password:Whatever1"},
       EFI_NOT_FOUND,
       {pOld},
       {},
       {},
       false,
       1},
      {"remote administration: the policy stands in for the old password",
       {{"bios-password",
         {{"passwords", {{"AdminPW", "Adm1nSecret"}}}, {"credentials", {"DeduLocalUser1"}}}}},
       8213,
       {"password:New#Secret1", "password:New#Secret1"},
       EFI_SUCCESS,
       {pNew, pNewConfirm},
       {"ChangePassword"},
       {"PasswordChanged(AdminPW,1)"},
       true},
      {"remote administration cancelled: its status, no dialog",
       {{"bios-password",
         {{"passwords", {{"AdminPW", "Adm1nSecret"}}}, {"credentials", {"DeduLocalUser1"}}}},
        {"credential-policy", {{"result", "aborted"}}}},
       8213,
       {},
       EFI_ABORTED,
       {},
       {},
       {},
       false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Password state outlives a boot, so without this the password created by one row would
    // already exist for the next.
    std::filesystem::remove_all(stateDir / "components");
    // A row written with {} holds a JSON null, which is turned into an empty object here.
    nlohmann::json scenario = c.scenario.is_null() ? nlohmann::json::object() : c.scenario;
    // All zero asks for no minimum length, symbol or lower-case letter, so these rows do not run
    // into the policy message.
    scenario["variables"] = {SecurityOptions(std::vector<uint8_t>(16, 0))};
    Dispatched(scenario);
    boot().RunUntil(emu::Phase::LateComponents); // the platform's password bytes are set
    // Must come after the boot has reached LateComponents, or the platform would set the byte over
    // it. Only byte 1 is changed, and the rest of the variable is written back as read. Attributes
    // 6 are boot-service and runtime access without non-volatile.
    if (c.adminFlag >= 0) {
      std::vector<uint8_t> flags = Var(u"SetupMiscMemFlags");
      flags[1] = static_cast<uint8_t>(c.adminFlag);
      boot().PutVariable(u"SetupMiscMemFlags", gPlatformSetupVariableGuid, {6, flags});
    }
    EXPECT_EQ(Press(c.question, c.answers), c.status);
    EXPECT_EQ(Dialogs(), c.dialogs);
    // The commit is expected last, since it happens on F10 after the callback has returned. F10 is
    // sent in the other rows too, so there a missing Commit shows that nothing was pending.
    std::vector<std::string> service = c.service;
    if (c.pending) {
      service.push_back("Commit(1)"); // saving consumed the pending commit
    }
    EXPECT_EQ(Calls("bios-password"), service);
    EXPECT_EQ(Calls("password-change-notify"), c.notify);
    // Beginnings of the passwords rather than whole ones: "Secret#12" covers both ...123 and
    // ...124, and "Adm1nSecre" covers the right and the wrongly typed old password.
    ExpectNoPasswordInTranscript(
        {"Secret#12", "New#Secret", "Adm1nSecre", "P0werSecre", "Whatever1", "Leaky#Secre"});
    FinishBoot(); // fails on an entry freed without being wiped
  }
}

// "abc" is too short and has no symbol, but it does have a lower-case letter. The message still
// lists that rule, because it names all the demands in force and not just those that were missed.
TEST_F(Passwords, PolicyRefusalShowsThePolicyMessage) {
  std::vector<uint8_t> options(16, 0);
  options[0] = 8; // minimum length 8
  options[2] = 1; // a symbol
  options[5] = 1; // a lower-case letter
  options[6] = 0; // no spaces
  Dispatched({{"variables", {SecurityOptions(options)}}});
  EXPECT_EQ(Press(8231, {"password:abc", "password:abc"}), EFI_SECURITY_VIOLATION);
  std::vector<std::string> dialogs = Dialogs();
  // Two entries come before the message; the count is asserted first because the next check
  // indexes the third dialog.
  ASSERT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[2], "choice Password Policies |"
                        " Error : Doesn't meet the Password Policy requirements "
                        " Please select another password that meets all of the following criteria "
                        " Password Minimum Length  : 8 characters"
                        " At least one symbol is required in Administrator and User passwords"
                        " At least one lower case character is required in Administrator and User"
                        " passwords"
                        " Spaces are NOT allowed.                   [OK;]");
  // A refused password must not be announced as a change.
  EXPECT_EQ(Calls("password-change-notify"), std::vector<std::string>{});
  FinishBoot();
}

// The block needs both conditions: the jumper reported as removed (1) and the option byte set to
// honour it. The other two rows each drop one of them and must reach the password entry.
TEST_F(Passwords, JumperRemovedAndHonouredBlocksCreate) {
  struct JumperCase {
    int jumper; // SMM answer
    int honour; // "Clear Password Jumper" byte
    bool blocked;
  };
  const JumperCase cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}};
  for (const auto &c : cases) {
    SCOPED_TRACE("jumper " + std::to_string(c.jumper) + " honour " + std::to_string(c.honour));
    std::vector<uint8_t> options(16, 0);
    // Byte 11 of the security options holds the honour setting; the other bytes stay zero.
    options[11] = static_cast<uint8_t>(c.honour);
    Dispatched({{"smm-setup", {{"jumper", c.jumper}}}, {"variables", {SecurityOptions(options)}}});
    if (c.blocked) {
      // The one answer closes the error popup. No password entry may come before it, which the
      // dialog list below confirms.
      EXPECT_EQ(Press(8232, {"button:Confirm"}), EFI_INVALID_PARAMETER);
      EXPECT_EQ(Dialogs(),
                std::vector<std::string>{"popup Clear Password Jumper Error |"
                                         "   Clear Password Jumper has been removed."
                                         "      Replace jumper to set a password.  [Confirm;]"});
      // The refusal comes before any service call other than the lookups that Calls() leaves out.
      EXPECT_TRUE(Calls("bios-password").empty());
    } else {
      // Esc cancels the first entry, and EFI_ABORTED can be told apart from the jumper's
      // EFI_INVALID_PARAMETER. No password is created, so the next row starts without one.
      EXPECT_EQ(Press(8232, {"key:Esc"}), EFI_ABORTED) << "Create ran";
    }
    FinishBoot();
  }
}

// Three boots over the same stateDir: the first creates and saves a password, the second clears it
// without saving, and the third must still find it.
TEST_F(Passwords, ACommittedAdministratorPasswordExistsAtTheNextBoot) {
  Dispatched({{"variables", {SecurityOptions(std::vector<uint8_t>(16, 0))}}});
  // Press() sends F10 by default, and that save is what commits the password. The later boots
  // depend on it, hence ASSERT.
  ASSERT_EQ(Press(8231, {"password:Secret#123", "password:Secret#123"}), EFI_SUCCESS);
  FinishBoot();
  Dispatched();
  boot().RunUntil(emu::Phase::LateComponents);
  EXPECT_EQ(Var(u"SetupMiscMemFlags")[1], 1) << "the platform marks the password";
  // Cleared, but left without saving: not committed.
  EXPECT_EQ(Press(8213, {"password:Secret#123", "password:", "password:"}, false), EFI_SUCCESS)
      << "the old password verifies";
  // ClearPassword succeeded but no Commit(1) follows it, because the session was left without F10.
  EXPECT_EQ(Calls("bios-password"), (std::vector<std::string>{"VerifyPassword", "ClearPassword"}));
  FinishBoot();
  // Not committed: the password is still there.
  Dispatched();
  boot().RunUntil(emu::Phase::LateComponents);
  // The flag is set anew at the boot from the stored state, so 1 here shows that the uncommitted
  // clear was dropped.
  EXPECT_EQ(Var(u"SetupMiscMemFlags")[1], 1);
  FinishBoot();
  // Runs after the last FinishBoot() and looks through all regular files below stateDir, so a
  // password stored in plain text by any of the three boots would be found.
  for (const auto &f : std::filesystem::recursive_directory_iterator(stateDir)) {
    if (f.is_regular_file()) {
      std::ifstream in(f.path(), std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_EQ(text.find("Secret#123"), std::string::npos) << f.path();
      // The same search for UTF-16 text, low byte first. The length 13 is needed because the
      // literal contains NULs: seven characters with six zero bytes between them. It cannot simply
      // be extended with the digit, since \01 would be read as one octal escape.
      EXPECT_EQ(text.find(std::string("S\0e\0c\0r\0e\0t\0#", 13)), std::string::npos) << f.path();
    }
  }
}

} // namespace
} // namespace configforms::test

namespace configforms::test {
namespace {

// The administrator check before the security settings are reset (8220): the typed password with
// the audio tones, the remote-administration policy in its place, and no check without an
// administrator password.  The defaults service refuses the restore, so no case resets.
TEST_F(Passwords, AdministratorCheckBeforeTheSecurityRestore) {
  const std::string password = Password(kTitleAdmin, kEnterAdmin);
  const std::string invalid = "popup BIOS Administrator Credentials | Invalid Credentials [OK;]";
  const nlohmann::json remote = {
      {"bios-password",
       {{"passwords", {{"AdminPW", "Adm1nSecret"}}}, {"credentials", {"DeduLocalUser1"}}}}};
  // restored means that the restore was asked for, not that settings changed, since the service
  // answers it with an error. tones and policy list the calls to the audio and the
  // remote-administration components.
  struct AuthCase {
    const char *what;
    nlohmann::json scenario;
    // Two bytes in hex. Tones are expected with "0101"; a single zero byte, as in "0100", silences
    // them while the dialogs stay the same.
    std::string audio; // "QX_AudioAlert" bytes
    std::vector<std::string> answers;
    std::vector<std::string> dialogs;
    std::vector<std::string> tones;
    std::vector<std::string> policy;
    bool restored;
  };
  // A tone belongs to a typed password alone: the refused remote administration shows the same
  // message with alerts on but plays nothing. A cancel, by key or by the policy, gives neither
  // message nor tone.
  const AuthCase cases[] = {
      {"right password, alerts on",
       kAdminSet,
       "0101",
       {"password:Adm1nSecret"},
       {password},
       {"SuccessTone"},
       {},
       true},
      {"wrong password, alerts on",
       kAdminSet,
       "0101",
       {"password:Adm1nSecreT"},
       {password, invalid},
       {"FailureTone"},
       {},
       false},
      {"wrong password, alerts off (one byte zero)",
       kAdminSet,
       "0100",
       {"password:Adm1nSecreT"},
       {password, invalid},
       {},
       {},
       false},
      {"entry cancelled: no message", kAdminSet, "0101", {"key:Esc"}, {password}, {}, {}, false},
      {"no administrator password: no check",
       nlohmann::json::object(),
       "0101",
       {},
       {},
       {},
       {},
       true},
      {"remote administration vouches", remote, "0101", {}, {}, {}, {"Authenticate"}, true},
      {"remote administration cancelled: no message",
       {{"bios-password", remote["bios-password"]}, {"credential-policy", {{"result", "aborted"}}}},
       "0101",
       {},
       {},
       {},
       {"Authenticate"},
       false},
      {"remote administration refused",
       {{"bios-password", remote["bios-password"]},
        {"credential-policy", {{"result", "access-denied"}}}},
       "0101",
       {},
       {invalid},
       {},
       {"Authenticate"},
       false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from the passwords named in the scenario and not from state an earlier row left
    // behind.
    std::filesystem::remove_all(stateDir / "components");
    nlohmann::json scenario = c.scenario;
    scenario["variables"] = {SecurityOptions(std::vector<uint8_t>(16, 0)),
                             {{"name", "QX_AudioAlert"},
                              {"guid", emu::GuidToString(gPlatformSetupVariableGuid)},
                              {"data", c.audio}}};
    // The failing restore keeps the session free of a reset, while the call itself is still logged
    // and can be checked.
    scenario["setup-defaults"] = {{"status", {{"RestoreSecurityDefaults", "device-error"}}}};
    Dispatched(scenario);
    boot().RunUntil(emu::Phase::LateComponents);
    // EFI_SUCCESS is returned for right, wrong and cancelled checks alike, and even though the
    // restore fails. Whether the check passed is therefore read from the dialogs and calls below.
    EXPECT_EQ(Press(8220, c.answers, false), EFI_SUCCESS);
    EXPECT_EQ(Dialogs(), c.dialogs);
    EXPECT_EQ(Calls("audio-alert"), c.tones);
    EXPECT_EQ(Calls("credential-policy"), c.policy);
    // The call is looked for by member name among the events since Press(), so a restore in any
    // position of the session counts.
    bool restored = false;
    for (const auto &e : Since("call")) {
      restored = restored || e.value("member", "") == "RestoreSecurityDefaults";
    }
    EXPECT_EQ(restored, c.restored);
    ExpectNoPasswordInTranscript({"Adm1nSecre"});
    FinishBoot(); // the typed entry was wiped before it was freed
  }
}

} // namespace
} // namespace configforms::test
