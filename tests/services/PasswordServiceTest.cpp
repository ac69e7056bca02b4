// The BIOS password service fake and its companions: staged changes that only a commit keeps,
// salted hashes in the state directory (never the text), the "QX_SecurityOptions" policy, the
// remote-administration change, and the "SetupMiscMemFlags" password bytes at every boot.
#include "ServiceBoot.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/BiosPassword.h>
#include <Platform/Protocol/CredentialPolicy.h>

#include <fstream>
#include <sstream>

using namespace servicetest;

namespace {

// Tests the password fake across several boots that share one state directory. Boot finishes the
// running boot, starts the next one with these four units and looks up the password protocol,
// which the small helpers then call. Changes are staged within a boot and kept only by Commit(1);
// Commit(0) or the end of the boot drops them. The tests therefore switch between committing,
// discarding and booting again, and look at both the answers and the files left on disk.
const std::vector<std::string> kUnits = {"bios-password", "credential-policy",
                                         "password-change-notify", "audio-alert"};

class PasswordService : public ::testing::Test {
protected:
  // Finishes the running boot first, so its state is saved before the next boot reads the
  // directory. Handles may be kept from one boot to the next, but pw is replaced each time.
  void Boot(nlohmann::json scenario = nlohmann::json::object(),
            emu::Phase until = emu::Phase::EarlyComponents) {
    if (boot) {
      boot->Finish();
    }
    boot.reset();
    boot = Start(kUnits, scenario, state.dir, until);
    pw = Locate<BIOS_PASSWORD_PROTOCOL>(*boot, gBiosPasswordProtocolGuid);
    ASSERT_NE(pw, nullptr);
  }
  void TearDown() override {
    // The pointer is null if the last Start threw. A test may also have finished the boot itself,
    // so Finish can be called twice on one boot.
    if (boot) {
      boot->Finish();
    }
  }
  // FindCredential's status, count and handle.
  struct Found {
    EFI_STATUS status;
    UINTN count;
    BIOS_CREDENTIAL_HANDLE handle;
  };
  Found Find(const char16_t *name) {
    BIOS_CREDENTIAL_RECORD r{};
    UINT32 selector = 0;
    // The count starts at 7, so a test that sees 0 knows that the call wrote it.
    UINTN size = sizeof r, count = 7;
    EFI_STATUS s = pw->FindCredential(W(name), &selector, &size, &r, &count);
    return {s, count, r.Handle};
  }
  EFI_STATUS Set(const char16_t *name, const char16_t *password) {
    UINT64 aux = 0xFFFFFFFF;
    return pw->SetPassword(W(name), W(password), &aux);
  }
  // The length is in bytes without a terminator: the 13 characters of "Hunter2Secret" are passed
  // as 26.
  bool Verify(BIOS_CREDENTIAL_HANDLE h, std::u16string p) {
    return pw->VerifyPassword(h, 1, 0, W(p.c_str()), p.size() * 2);
  }
  // The protocol takes non-const CHAR16 pointers, so literals need both casts. The called function
  // must not write through them.
  static CHAR16 *W(const char16_t *s) {
    return const_cast<CHAR16 *>(reinterpret_cast<const CHAR16 *>(s));
  }
  // Returns the content of every file under the state directory as one string, so a search covers
  // whichever file a secret might end up in.
  std::string StateText() {
    std::string all;
    for (const auto &f : std::filesystem::recursive_directory_iterator(state.dir)) {
      if (f.is_regular_file()) {
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        all += ss.str();
      }
    }
    return all;
  }

  TempState state;
  std::unique_ptr<emu::Boot> boot;
  BIOS_PASSWORD_PROTOCOL *pw = nullptr;
};

TEST_F(PasswordService, OnlyACommitKeepsAPasswordAndTheStateHoldsNoText) {
  Boot();
  EXPECT_EQ(Find(u"AdminPW").status, EFI_NOT_FOUND);
  EXPECT_EQ(Find(u"AdminPW").count, 0u);
  ASSERT_EQ(Set(u"AdminPW", u"Hunter2Secret"), EFI_SUCCESS);
  // A password that is already set, even if only staged, can't be set again; replacing it takes
  // ChangePassword.
  EXPECT_EQ(Set(u"AdminPW", u"Hunter2Secret"), EFI_ALREADY_STARTED);
  Found f = Find(u"AdminPW");
  ASSERT_EQ(f.status, EFI_SUCCESS);
  EXPECT_EQ(f.count, 1u);
  EXPECT_TRUE(Verify(f.handle, u"Hunter2Secret"));
  // The first wrong guess has the right length and differs in the last character. The second is a
  // prefix, so a comparison that stopped at the shorter length would be caught.
  EXPECT_FALSE(Verify(f.handle, u"Hunter2Secreu"));
  EXPECT_FALSE(Verify(f.handle, u"Hunter2Secre"));

  Boot(); // ended without a commit: dropped
  EXPECT_EQ(Find(u"AdminPW").status, EFI_NOT_FOUND);
  ASSERT_EQ(Set(u"AdminPW", u"Hunter2Secret"), EFI_SUCCESS);
  // Unlike the boot above, this drops the staged password in the middle of a boot, and the next
  // lookup must notice at once.
  pw->Commit(0); // dropped again
  EXPECT_EQ(Find(u"AdminPW").status, EFI_NOT_FOUND);
  ASSERT_EQ(Set(u"AdminPW", u"Hunter2Secret"), EFI_SUCCESS);
  BIOS_CREDENTIAL_HANDLE handle = Find(u"AdminPW").handle;
  pw->Commit(1);

  Boot();
  f = Find(u"AdminPW");
  ASSERT_EQ(f.status, EFI_SUCCESS);
  EXPECT_EQ(f.handle, handle) << "handles are stable across boots";
  EXPECT_TRUE(Verify(f.handle, u"Hunter2Secret"));
  boot->Finish();
  const std::string text = StateText();
  // Finding the hash scheme's name proves that the credential is in the text searched, so the two
  // searches that follow don't pass merely because nothing was stored.
  EXPECT_NE(text.find("pbkdf2-hmac-sha256"), std::string::npos);
  EXPECT_EQ(text.find("Hunter2Secret"), std::string::npos);
  // The password was handed over as 16-bit characters, so its raw bytes have a zero after each
  // letter and the plain search above would miss them.
  const std::u16string wide = u"Hunter2Secret";
  EXPECT_EQ(text.find(std::string(reinterpret_cast<const char *>(wide.data()), wide.size() * 2)),
            std::string::npos);
  for (const auto &e : boot->Log().Events()) {
    // The log is searched for the first part only, so a shortened password would be found too.
    EXPECT_EQ(emu::Transcript::JsonLine(e).find("Hunter2"), std::string::npos);
  }
}

TEST_F(PasswordService, PolicyComesFromSecurityOptions) {
  struct Case {
    const char *what;
    std::vector<uint8_t> options; // bytes 0..6 of "QX_SecurityOptions"
    const char16_t *password;
    EFI_STATUS status;
  };
  // Bytes 0 and 1 are the minimum length, low byte first: {0x00, 0x01} is 256, which eight
  // characters don't reach. Bytes 2 to 5 demand a symbol, a number, an upper-case and a lower-case
  // letter, and byte 6 allows spaces. The last password has 33 characters, one over the limit.
  const Case cases[] = {
      {"shorter than the minimum", {8, 0, 0, 0, 0, 0, 1}, u"abc", EFI_SECURITY_VIOLATION},
      {"at the minimum", {8, 0, 0, 0, 0, 0, 1}, u"abcdefgh", EFI_SUCCESS},
      {"16-bit minimum", {0x00, 0x01, 0, 0, 0, 0, 1}, u"abcdefgh", EFI_SECURITY_VIOLATION},
      {"symbol required", {4, 0, 1, 0, 0, 0, 1}, u"abcd1234", EFI_SECURITY_VIOLATION},
      {"symbol given", {4, 0, 1, 0, 0, 0, 1}, u"abcd#234", EFI_SUCCESS},
      {"number required", {4, 0, 0, 1, 0, 0, 1}, u"abcdefgh", EFI_SECURITY_VIOLATION},
      {"upper case required", {4, 0, 0, 0, 1, 0, 1}, u"abcdefgh", EFI_SECURITY_VIOLATION},
      {"lower case required", {4, 0, 0, 0, 0, 1, 1}, u"ABCDEFGH", EFI_SECURITY_VIOLATION},
      {"spaces refused", {4, 0, 0, 0, 0, 0, 0}, u"abc defg", EFI_SECURITY_VIOLATION},
      {"spaces allowed", {4, 0, 0, 0, 0, 0, 1}, u"abc defg", EFI_SUCCESS},
      {"longer than 32",
       {4, 0, 0, 0, 0, 0, 1},
       u"abcdefghijklmnopqrstuvwxyz0123456",
       EFI_SECURITY_VIOLATION},
  };
  Boot();
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> options = c.options;
    options.resize(16, 0);
    // The variable is replaced while the boot is running, and the next SetPassword must follow it,
    // so the policy can't be read just once at start.
    boot->PutVariable(u"QX_SecurityOptions", gPlatformSetupVariableGuid, {7, options});
    EXPECT_EQ(Set(u"PowerOnPW", c.password), c.status);
    // Drops what an accepted row staged; otherwise the next row would get EFI_ALREADY_STARTED and
    // not its policy result.
    pw->Commit(0);
  }
}

TEST_F(PasswordService, ChangeNeedsTheOldPasswordExceptOnTheRemotePath) {
  Boot({{"bios-password", {{"passwords", {{"AdminPW", "OldSecret1"}}}}}});
  BIOS_CREDENTIAL_HANDLE h = Find(u"AdminPW").handle;
  EXPECT_EQ(pw->ChangePassword(h, 1, W(u"WrongOne1"), W(u"NewSecret1")), EFI_ACCESS_DENIED);
  // The same text as old and new password is how a caller asks for the remote path, which skips
  // the check of the old password. It needs a remote credential and a successful Authenticate, and
  // neither is there yet.
  EXPECT_EQ(pw->ChangePassword(h, 1, W(u"NewSecret1"), W(u"NewSecret1")), EFI_ACCESS_DENIED)
      << "no remote credential";
  EXPECT_EQ(pw->ChangePassword(h, 1, W(u"OldSecret1"), W(u"ab")), EFI_SECURITY_VIOLATION);
  EXPECT_EQ(pw->ChangePassword(h, 1, W(u"OldSecret1"), W(u"NewSecret1")), EFI_SUCCESS);
  EXPECT_TRUE(Verify(h, u"NewSecret1"));
  EXPECT_TRUE(pw->ClearPassword(h));
  EXPECT_EQ(Find(u"AdminPW").status, EFI_NOT_FOUND);
  EXPECT_FALSE(pw->ClearPassword(h)) << "already gone";

  // The change and the clearing above were never committed, so this boot still has the AdminPW
  // stored from the first scenario. It adds the credential that the remote path needs.
  Boot({{"bios-password", {{"credentials", {"DeduLocalUser1"}}}}});
  h = Find(u"AdminPW").handle;
  ASSERT_EQ(Find(u"DeduLocalUser1").count, 1u);
  EXPECT_EQ(pw->ChangePassword(h, 1, W(u"NewSecret2"), W(u"NewSecret2")), EFI_ACCESS_DENIED)
      << "not authenticated yet";
  auto *policy = Locate<CREDENTIAL_POLICY_PROTOCOL>(*boot, gCredentialPolicyProtocolGuid);
  ASSERT_EQ(policy->Authenticate(1), EFI_SUCCESS);
  // The same call that was refused a moment ago now succeeds, and Authenticate is the only thing
  // that happened in between.
  EXPECT_EQ(pw->ChangePassword(h, 1, W(u"NewSecret2"), W(u"NewSecret2")), EFI_SUCCESS);
}

TEST_F(PasswordService, FindCredentialChecksItsBufferAndScenarioFailures) {
  Boot({{"bios-password", {{"ready", "not-ready"}, {"fail", {{"SetPassword", "device-error"}}}}}});
  EXPECT_EQ(pw->Ready(), EFI_NOT_READY);
  EXPECT_EQ(Set(u"AdminPW", u"GoodSecret1"), EFI_DEVICE_ERROR);
  UINT32 selector = 0;
  // The buffer is too small for a record, so the call fails and reports the 188 bytes it needs
  // through the size.
  UINTN size = 100, count = 0;
  uint8_t small[100];
  EXPECT_EQ(pw->FindCredential(W(u"AdminPW"), &selector, &size, small, &count),
            EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(size, 188u);
  // An empty preset password stops the boot from being built. The exception leaves boot null,
  // which TearDown allows for.
  EXPECT_THROW(Boot({{"bios-password", {{"passwords", {{"AdminPW", ""}}}}}}),
               std::invalid_argument);
}

TEST_F(PasswordService, SetupMiscMemFlagsCarriesThePasswordsThatExist) {
  struct Case {
    nlohmann::json passwords;
    uint8_t admin, powerOn;
  };
  const Case cases[] = {
      {nlohmann::json::object(), 0, 0},
      {{{"AdminPW", "AdminSecret1"}}, 1, 0},
      {{{"PowerOnPW", "PowerSecret1"}}, 0, 1},
      {{{"AdminPW", "AdminSecret1"}, {"PowerOnPW", "PowerSecret1"}}, 1, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.passwords.dump());
    if (boot) {
      boot->Finish(); // its state is saved now, before the fresh directory
      // With the pointer cleared, Boot below has nothing to finish, so no state from the previous
      // row can be written into the emptied directory.
      boot.reset();
    }
    std::filesystem::remove_all(state.dir);
    std::filesystem::create_directories(state.dir);
    // Stops at Dispatch so that the variable can be written before the fake updates it on the way
    // to LateComponents.
    Boot({{"bios-password", {{"passwords", c.passwords}}}}, emu::Phase::Dispatch);
    // What ConfigFormsDxe writes at load, with byte 3 already set by another component.
    boot->PutVariable(u"SetupMiscMemFlags", gPlatformSetupVariableGuid, {6, {0, 1, 1, 1, 0, 0}});
    boot->RunUntil(emu::Phase::LateComponents);
    auto v = boot->GetVariable(u"SetupMiscMemFlags", gPlatformSetupVariableGuid);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->attributes, 6u);
    // Only bytes 1 and 2 may change. With just PowerOnPW set the result is 0, 0, 1, 1, 0, 0, and
    // the attributes stay 6.
    EXPECT_EQ(v->data, (std::vector<uint8_t>{0, c.admin, c.powerOn, 1, 0, 0}));
  }
}

} // namespace
