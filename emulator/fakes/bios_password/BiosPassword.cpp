// Component "bios-password": gBiosPasswordProtocolGuid, the platform's password service.
//
// Credentials are records with stable handles.  Passwords are never kept as text: each is a
// random 16-byte salt and PBKDF2-HMAC-SHA-256 of the UTF-16LE password (libcrypto), in the
// persistent state.  Set, change and clear are staged: the service's own view answers at once
// (FindCredential, VerifyPassword), but only Commit(1) makes them persistent; Commit(0) drops
// them, and so does a boot that ends without a commit.  The policy comes from the variable
// "QX_SecurityOptions".  At every boot, after module dispatch, "SetupMiscMemFlags" bytes 1 and 2
// are set from the credentials that exist (administrator password, power-on password), as the
// platform's own components do.  Every password the service is handed is registered with the pool
// checker as a secret, so a module that frees a buffer still holding it is caught; the transcript
// shows only lengths.
#include "emulator/fakes/bios_password/BiosPassword.h"

#include "emulator/fakes/Unexpected.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/BiosPassword.h>
#include <Uefi/Hii/FormBrowser2.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <map>
#include <string>

namespace emu::fakes::bios_password {

namespace {

// Names the scenario section, the persistent state and the component that Self looks up. It has to
// be a named array because FillUnexpected takes it as a template argument, which a string literal
// cannot be.
constexpr char kName[] = "bios-password";
// Derive uses this count for new and for stored passwords alike. The "iterations" value in the
// state is written but not read back, so after a change here the hashes already stored no longer
// match.
constexpr int kIterations = 4096;
constexpr std::size_t kMaxPasswordChars = 32;
constexpr uint64_t kFirstHandle = 0x1001;

// The name is the key of the Credentials map, not a field. The handle stays the same when the
// password changes, so callers may keep it across ChangePassword.
struct Credential {
  uint64_t handle = 0;
  std::string salt; // hex; both empty: a credential without a password
  std::string hash; // hex
};
using Credentials = std::map<std::u16string, Credential>;

// Widens byte by byte. The unsigned loop variable matters: a byte 0xE9 becomes U+00E9 and is not
// sign-extended to 0xFFE9.
std::u16string FromUtf8(const std::string &s) {
  std::u16string out;
  for (unsigned char c : s) {
    out.push_back(c); // names and scenario passwords are ASCII
  }
  return out;
}
// Anything from 0x80 up turns into '?', so only ASCII names survive the trip through the state's
// JSON keys and back.
std::string ToUtf8(const std::u16string &s) {
  std::string out;
  for (char16_t c : s) {
    out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  return out;
}
// NULL gives the same empty string as empty text, so members that must tell them apart test the
// pointer themselves. The limit bounds the scan when no terminator comes.
std::u16string Read(const CHAR16 *s, std::size_t max = 4096) {
  std::u16string out;
  if (s == nullptr) {
    return out;
  }
  for (std::size_t i = 0; i < max && s[i] != 0; ++i) {
    out.push_back(static_cast<char16_t>(s[i]));
  }
  return out;
}

// Returns the hash in hex, the form kept in Credential. Each character goes in low byte first, so
// 'A' becomes 41 00; another byte order would make the stored hashes useless.
std::string Derive(const std::u16string &password, const std::vector<uint8_t> &salt) {
  std::vector<uint8_t> bytes;
  for (char16_t c : password) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  uint8_t out[32];
  PKCS5_PBKDF2_HMAC(reinterpret_cast<const char *>(bytes.data()), static_cast<int>(bytes.size()),
                    salt.data(), static_cast<int>(salt.size()), kIterations, EVP_sha256(),
                    sizeof out, out);
  // OPENSSL_cleanse rather than memset, because a compiler may drop a memset on memory that is
  // about to be freed.
  OPENSSL_cleanse(bytes.data(), bytes.size());
  return ToHex(out, sizeof out);
}

class BiosPasswordService : public Component {
public:
  const char *Name() const override { return kName; }

  void Attach(Boot &boot) override {
    // Must come first: ApplyScenario registers secrets and SaveState writes through boot_.
    boot_ = &boot;
    RegisterGuidName(gBiosPasswordProtocolGuid, "gBiosPasswordProtocolGuid");
    const nlohmann::json &section = scenario::Section(boot.Scenario(), kName);
    // The scenario is laid over the stored state and the result saved at once, so scenario
    // credentials persist without a Commit. The staged view is copied last and therefore starts
    // equal to the committed one.
    LoadState(boot.PersistentState(kName));
    ApplyScenario(section);
    SaveState();
    staged_ = committed_;
    FillUnexpected<kName, 4>(protocol_.Reserved4);
    FillUnexpected<kName, 8>(protocol_.Reserved8);
    scenario::InstallAt(boot, scenario::InstallPresence(section, scenario::Presence::Early, kName),
                        gBiosPasswordProtocolGuid, &protocol_);
    // ConfigFormsDxe writes "SetupMiscMemFlags" as zero at load; the platform sets the password
    // bytes afterwards.
    boot.OnPhase(Phase::LateComponents, [this](Boot &b) { SetMiscFlags(b); });
  }

private:
  // The protocol members are plain function pointers without a this pointer, so each finds its
  // service through the current boot. The cast relies on kName being registered for this class.
  static BiosPasswordService &Self() {
    return *static_cast<BiosPasswordService *>(Boot::Current().FindComponent(kName));
  }

  // State that is not an object leaves the map empty and numbering at kFirstHandle. This fills
  // only committed_; Attach copies it to staged_.
  void LoadState(const nlohmann::json &state) {
    if (!state.is_object()) {
      return;
    }
    if (state.contains("next-handle")) {
      nextHandle_ = scenario::Number(state.at("next-handle"), "bios-password state");
    }
    if (state.contains("credentials") && state.at("credentials").is_object()) {
      for (auto it = state.at("credentials").begin(); it != state.at("credentials").end(); ++it) {
        Credential c;
        c.handle = scenario::Number(it.value().value("handle", nlohmann::json(0)),
                                    "bios-password state handle");
        c.salt = it.value().value("salt", "");
        c.hash = it.value().value("hash", "");
        committed_[FromUtf8(it.key())] = c;
      }
    }
  }

  // Writes committed_, never staged_, and replaces the component's whole state. A credential
  // without a password is stored with its handle alone and loads again with empty salt and hash.
  void SaveState() {
    nlohmann::json creds = nlohmann::json::object();
    for (const auto &[name, c] : committed_) {
      nlohmann::json j = {{"handle", c.handle}};
      if (!c.hash.empty()) {
        j["kdf"] = "pbkdf2-hmac-sha256";
        j["iterations"] = kIterations;
        j["salt"] = c.salt;
        j["hash"] = c.hash;
      }
      creds[ToUtf8(name)] = j;
    }
    boot_->PersistentState(kName) = {{"credentials", creds}, {"next-handle", nextHandle_}};
  }

  // The order of the sections matters: removals, then bare credentials, then passwords. With
  // "AdminPW" stored under 0x1001 and the next handle 0x1002, a scenario that both removes and
  // lists it leaves it with handle 0x1002 and no password.
  void ApplyScenario(const nlohmann::json &section) {
    if (!section.is_object()) {
      return;
    }
    if (section.contains("ready")) {
      ready_ = scenario::Status(section.at("ready"), "bios-password.ready");
    }
    if (section.contains("clear-result")) {
      clearResult_ = scenario::Flag(section.at("clear-result"), "bios-password.clear-result");
    }
    if (section.contains("fail")) {
      const nlohmann::json &f = section.at("fail");
      if (!f.is_object()) {
        throw std::invalid_argument("bios-password.fail: expected {\"<member>\": status}");
      }
      for (auto it = f.begin(); it != f.end(); ++it) {
        fail_[it.key()] = scenario::Status(it.value(), "bios-password.fail." + it.key());
      }
    }
    if (section.contains("remove")) {
      for (const auto &n : section.at("remove")) {
        if (!n.is_string()) {
          throw std::invalid_argument("bios-password.remove: expected names");
        }
        committed_.erase(FromUtf8(n.get<std::string>()));
      }
    }
    if (section.contains("credentials")) {
      for (const auto &n : section.at("credentials")) {
        if (!n.is_string() || n.get<std::string>().empty()) {
          throw std::invalid_argument("bios-password.credentials: expected names");
        }
        std::u16string name = FromUtf8(n.get<std::string>());
        // An existing credential keeps its handle and password; listing it again changes nothing.
        if (committed_.count(name) == 0) {
          committed_[name] = Credential{nextHandle_++, "", ""};
        }
      }
    }
    if (section.contains("passwords")) {
      const nlohmann::json &p = section.at("passwords");
      if (!p.is_object()) {
        throw std::invalid_argument("bios-password.passwords: expected {\"<name>\": \"text\"}");
      }
      for (auto it = p.begin(); it != p.end(); ++it) {
        if (!it.value().is_string() || it.value().get<std::string>().empty() ||
            it.value().get<std::string>().size() > kMaxPasswordChars) {
          throw std::invalid_argument("bios-password.passwords." + it.key() +
                                      ": a text of 1..32 characters");
        }
        std::u16string name = FromUtf8(it.key());
        std::u16string password = FromUtf8(it.value().get<std::string>());
        // A known name keeps its handle and only gets a new salt and hash. Preset passwords are
        // checked for length here but do not go through MeetsPolicy.
        Credential c =
            committed_.count(name) ? committed_[name] : Credential{nextHandle_++, "", ""};
        Hash(c, password);
        committed_[name] = c;
        Secret(password, "preset password of " + it.key());
      }
    }
  }

  // Draws a new salt on every call, so hashing the same password twice gives different hashes.
  // Commit's change test depends on this.
  static void Hash(Credential &c, const std::u16string &password) {
    std::vector<uint8_t> salt(16);
    RAND_bytes(salt.data(), static_cast<int>(salt.size()));
    c.salt = ToHex(salt.data(), salt.size());
    c.hash = Derive(password, salt);
  }
  // A credential without a password matches nothing, not even an empty password. Otherwise the
  // given text is derived again with the stored salt and the hex strings are compared.
  static bool Matches(const Credential &c, const std::u16string &password) {
    if (c.hash.empty()) {
      return false;
    }
    auto salt = FromHex(c.salt);
    if (!salt) {
      return false;
    }
    std::string derived = Derive(password, *salt);
    // CRYPTO_memcmp takes one length for both buffers, so the sizes have to be compared first. Its
    // running time does not depend on where the strings differ.
    return derived.size() == c.hash.size() &&
           CRYPTO_memcmp(derived.data(), c.hash.data(), derived.size()) == 0;
  }

  void Secret(const std::u16string &password, const std::string &label) {
    // Texts of fewer than four characters are not registered with the boot.
    if (password.size() >= 4) {
      boot_->RegisterSecret(password, label);
    }
  }

  // The policy of "QX_SecurityOptions": minimum length (UINT16 at 0; 8 when the variable cannot
  // be read), at most 32 characters, bytes 2..5 a symbol, a digit, an upper- and a lower-case
  // letter required, byte 6 0: no spaces.
  bool MeetsPolicy(const std::u16string &p) const {
    // Defaults for a variable that is absent or shorter than 16 bytes: at least 8 characters,
    // spaces allowed, no character class required.
    std::vector<uint8_t> o(16, 0);
    o[0] = 8;
    o[6] = 1;
    if (auto v = boot_->GetVariable(u"QX_SecurityOptions", gPlatformSetupVariableGuid);
        v && v->data.size() >= 16) {
      o = v->data;
    }
    // Little-endian: bytes 0C 00 give a minimum of 12. A minimum above 32 rejects every password,
    // since the upper limit still holds.
    std::size_t minimum = static_cast<std::size_t>(o[0] | (o[1] << 8));
    if (p.size() < minimum || p.size() > kMaxPasswordChars) {
      return false;
    }
    bool symbol = false, digit = false, upper = false, lower = false, space = false;
    for (char16_t c : p) {
      if (c == u' ') {
        space = true;
      } else if (c >= u'0' && c <= u'9') {
        digit = true;
      } else if (c >= u'A' && c <= u'Z') {
        upper = true;
      } else if (c >= u'a' && c <= u'z') {
        lower = true;
      } else {
        // Whatever is not a space, an ASCII digit or an ASCII letter counts as a symbol, accented
        // letters included.
        symbol = true;
      }
    }
    // Each term fails only when its class is required and absent. With byte 3 set, "Abcdefgh" is
    // refused for want of a digit.
    return !(o[2] && !symbol) && !(o[3] && !digit) && !(o[4] && !upper) && !(o[5] && !lower) &&
           !(o[6] == 0 && space);
  }

  // The scenario's forced status for a member, if there is one. The callers ask only after their
  // argument checks, so bad arguments still give EFI_INVALID_PARAMETER.
  std::optional<EFI_STATUS> Failure(const char *member) const {
    auto it = fail_.find(member);
    if (it == fail_.end()) {
      return std::nullopt;
    }
    return it->second;
  }

  // Searches the staged view: a credential set in this boot is found before any commit, and one
  // that was cleared is no longer found.
  Credentials::iterator ByHandle(uint64_t handle) {
    for (auto it = staged_.begin(); it != staged_.end(); ++it) {
      if (it->second.handle == handle) {
        return it;
      }
    }
    return staged_.end();
  }

  // Reads committed_ when the phase runs, so commits made by then count and staged changes do not.
  // The whole variable is written back with its own attributes, because SetVariable replaces all
  // the data and refuses changed attributes.
  void SetMiscFlags(Boot &boot) {
    auto v = boot.GetVariable(u"SetupMiscMemFlags", gPlatformSetupVariableGuid);
    if (!v || v->data.size() < 6) {
      return;
    }
    std::vector<uint8_t> data = v->data;
    data[1] = committed_.count(u"AdminPW") ? 1 : 0;
    data[2] = committed_.count(u"PowerOnPW") ? 1 : 0;
    EFI_GUID guid = gPlatformSetupVariableGuid;
    boot.RuntimeServices()->SetVariable(
        const_cast<CHAR16 *>(reinterpret_cast<const CHAR16 *>(u"SetupMiscMemFlags")), &guid,
        v->attributes, data.size(), data.data());
  }

  // A staged change shows in setup at once: byte 5 of the browser's "SetupMiscMemFlags" (a
  // password change is pending) is set in the open session's edit buffer, which also makes that
  // varstore changed, so saving setup reaches RouteConfig and its commit.
  void MarkPendingInBrowser() {
    auto *browser = static_cast<EFI_FORM_BROWSER2_PROTOCOL *>(
        boot_->LocateProtocol(gEfiFormBrowser2ProtocolGuid));
    if (browser == nullptr) {
      return;
    }
    std::u16string element = u"OFFSET=5&WIDTH=1&VALUE=01";
    // In bytes with the terminator: 25 characters plus one, times two, is 52.
    UINTN size = (element.size() + 1) * sizeof(char16_t);
    EFI_GUID guid = gPlatformSetupVariableGuid;
    // Without an open session the browser answers EFI_NOT_FOUND and nothing changes.
    (void)browser->BrowserCallback(browser, &size, reinterpret_cast<EFI_STRING>(element.data()),
                                   FALSE, &guid,
                                   reinterpret_cast<const CHAR16 *>(u"SetupMiscMemFlags"));
  }

  // ---- Members --------------------------------------------------------------------------------

  static EFI_STATUS EFIAPI SetPassword(CHAR16 *Name, CHAR16 *Password, UINT64 *Aux) {
    BiosPasswordService &s = Self();
    // Reads one character past the limit, so an overlong password arrives as 33 characters and
    // fails the policy instead of being cut to an acceptable 32.
    std::u16string name = Read(Name), password = Read(Password, kMaxPasswordChars + 1);
    s.Secret(password, "password given to SetPassword");
    EFI_STATUS status = EFI_SUCCESS;
    if (Name == nullptr || name.empty() || password.empty() || Aux == nullptr) {
      status = EFI_INVALID_PARAMETER;
    } else if (auto f = s.Failure("SetPassword")) {
      status = *f;
    } else if (s.staged_.count(name) != 0) {
      status = EFI_ALREADY_STARTED;
    } else if (!s.MeetsPolicy(password)) {
      status = EFI_SECURITY_VIOLATION;
    } else {
      // A handle is used up only when the password is accepted; refused calls leave the counter
      // alone.
      Credential c{s.nextHandle_++, "", ""};
      Hash(c, password);
      s.staged_[name] = c;
      s.MarkPendingInBrowser();
    }
    LogCall(kName, "SetPassword",
            {{"name", ToUtf8(name)}, {"length", password.size()}, {"status", status}});
    return status;
  }

  static EFI_STATUS EFIAPI ChangePassword(BIOS_CREDENTIAL_HANDLE Handle, UINT32 Kind,
                                          CHAR16 *OldPassword, CHAR16 *NewPassword) {
    BiosPasswordService &s = Self();
    std::u16string oldPw = Read(OldPassword, kMaxPasswordChars + 1);
    std::u16string newPw = Read(NewPassword, kMaxPasswordChars + 1);
    s.Secret(oldPw, "old password given to ChangePassword");
    s.Secret(newPw, "new password given to ChangePassword");
    auto it = s.ByHandle(Handle);
    EFI_STATUS status = EFI_SUCCESS;
    if (it == s.staged_.end() || Kind != BIOS_PASSWORD_KIND_TEXT || newPw.empty()) {
      status = EFI_INVALID_PARAMETER;
    } else if (auto f = s.Failure("ChangePassword")) {
      // The second way in needs the same text as old and new password, an authenticated
      // administrator and a staged "DeduLocalUser1". It is also the only way to give a password to
      // a credential that has none, as Matches is false for it.
      status = *f;
    } else if (!Matches(it->second, oldPw) &&
               !(AdministratorAuthenticatedThisBoot(*s.boot_) && oldPw == newPw &&
                 s.staged_.count(u"DeduLocalUser1") != 0)) {
      // Without the old password, only the remote-administration path (the administrator
      // authenticated by the credential policy) may change a password.
      status = EFI_ACCESS_DENIED;
    } else if (!s.MeetsPolicy(newPw)) {
      status = EFI_SECURITY_VIOLATION;
    } else {
      Hash(it->second, newPw);
      s.MarkPendingInBrowser();
    }
    LogCall(kName, "ChangePassword",
            {{"handle", Handle},
             {"name", it == s.staged_.end() ? "" : ToUtf8(it->first)},
             {"old-length", oldPw.size()},
             {"new-length", newPw.size()},
             {"status", status}});
    return status;
  }

  static BOOLEAN EFIAPI ClearPassword(BIOS_CREDENTIAL_HANDLE Handle) {
    BiosPasswordService &s = Self();
    auto it = s.ByHandle(Handle);
    bool cleared = it != s.staged_.end() && s.clearResult_;
    // Copied before the erase, which invalidates the iterator, so the log can still name the
    // credential.
    std::string name = it == s.staged_.end() ? "" : ToUtf8(it->first);
    if (cleared) {
      s.staged_.erase(it);
      s.MarkPendingInBrowser();
    }
    LogCall(kName, "ClearPassword", {{"handle", Handle}, {"name", name}, {"result", cleared}});
    return cleared ? TRUE : FALSE;
  }

  static BOOLEAN EFIAPI VerifyPassword(BIOS_CREDENTIAL_HANDLE Handle, UINT32 Kind, UINT32 Flags,
                                       CHAR16 *Password, UINTN ByteLength) {
    BiosPasswordService &s = Self();
    std::u16string password;
    if (Password != nullptr) {
      // The length counts bytes and no terminator is looked for: 16 means 8 characters, and a
      // terminator included in the count becomes part of the password. Reading stops at 33
      // characters, so longer input cannot match a 32-character password.
      for (UINTN i = 0; i < ByteLength / 2 && i <= kMaxPasswordChars; ++i) {
        password.push_back(static_cast<char16_t>(Password[i]));
      }
    }
    s.Secret(password, "password given to VerifyPassword");
    auto it = s.ByHandle(Handle);
    // The cheap tests stand before Matches, so an unknown handle, another kind or an odd length
    // skips the key derivation.
    bool ok = it != s.staged_.end() && Kind == BIOS_PASSWORD_KIND_TEXT && ByteLength % 2 == 0 &&
              Matches(it->second, password);
    LogCall(kName, "VerifyPassword",
            {{"handle", Handle}, {"flags", Flags}, {"byte-length", ByteLength}, {"result", ok}});
    return ok ? TRUE : FALSE;
  }

  static EFI_STATUS EFIAPI FindCredential(CHAR16 *Name, UINT32 *Selector, UINTN *Size, VOID *Record,
                                          UINTN *Count) {
    BiosPasswordService &s = Self();
    std::u16string name = Read(Name);
    EFI_STATUS status = EFI_SUCCESS;
    if (Name == nullptr || Selector == nullptr || Size == nullptr || Count == nullptr) {
      status = EFI_INVALID_PARAMETER;
    } else if (auto f = s.Failure("FindCredential")) {
      status = *f;
    } else if (*Size < BIOS_CREDENTIAL_RECORD_SIZE || Record == nullptr) {
      *Size = BIOS_CREDENTIAL_RECORD_SIZE;
      // Decided before the lookup, so a small buffer gets this answer for a missing name too. The
      // caller learns whether the name exists only by calling again with a full-size record.
      status = EFI_BUFFER_TOO_SMALL;
    } else if (auto it = s.staged_.find(name); it == s.staged_.end()) {
      *Count = 0;
      status = EFI_NOT_FOUND;
    } else {
      BIOS_CREDENTIAL_RECORD r{};
      r.Handle = it->second.handle;
      // Stores the name low byte first, so "AdminPW" fills 14 bytes and the rest stay zero. A
      // longer name is cut at the last whole character that fits.
      for (std::size_t i = 0; i < name.size() && 2 * i + 1 < sizeof r.Opaque; ++i) {
        r.Opaque[2 * i] = static_cast<UINT8>(name[i]);
        r.Opaque[2 * i + 1] = static_cast<UINT8>(name[i] >> 8);
      }
      std::memcpy(Record, &r, sizeof r);
      *Size = BIOS_CREDENTIAL_RECORD_SIZE;
      *Count = 1;
    }
    LogCall(kName, "FindCredential",
            {{"name", ToUtf8(name)},
             {"status", status},
             {"count", Count == nullptr ? nlohmann::json() : nlohmann::json(*Count)}});
    return status;
  }

  static EFI_STATUS EFIAPI Ready() {
    BiosPasswordService &s = Self();
    LogCall(kName, "Ready", {{"status", s.ready_}});
    return s.ready_;
  }

  static VOID EFIAPI Commit(UINT8 Value) {
    BiosPasswordService &s = Self();
    // Worked out before the maps are made equal below. The sizes reveal a plain removal; the loop
    // finds new names and new hashes, such as one credential cleared and another set, where the
    // sizes agree. A password set again to the same text also counts, because its salt is new.
    bool changed = s.staged_.size() != s.committed_.size();
    for (const auto &[name, c] : s.staged_) {
      auto it = s.committed_.find(name);
      changed = changed || it == s.committed_.end() || it->second.hash != c.hash;
    }
    // Any value other than zero commits.
    if (Value != 0) {
      s.committed_ = s.staged_;
      s.SaveState();
    } else {
      s.staged_ = s.committed_;
    }
    LogCall(kName, "Commit", {{"value", Value}, {"staged-changes", changed}});
  }

  Boot *boot_ = nullptr;
  Credentials committed_; // what the state directory holds
  Credentials staged_;    // the service's view in this boot
  // Goes to the state only through SaveState. Commit(0) does not turn it back, so a dropped
  // credential's handle is not reused within the boot.
  uint64_t nextHandle_ = kFirstHandle;
  EFI_STATUS ready_ = EFI_SUCCESS;
  // When false, ClearPassword answers FALSE and keeps the credential even for a valid handle.
  bool clearResult_ = true;
  // Keyed by member name; SetPassword, ChangePassword and FindCredential consult it.
  std::map<std::string, EFI_STATUS> fail_;
  // The initializers follow the slot order of the protocol structure. The two empty arrays hold
  // null pointers until Attach fills them, which it does before installing the protocol.
  BIOS_PASSWORD_PROTOCOL protocol_{
      SetPassword, ChangePassword, ClearPassword, VerifyPassword, {}, FindCredential,
      {},          Ready,          Commit};
};

} // namespace

// Must spell the same name as kName, under which Self looks the service up.
EMU_REGISTER_COMPONENT("bios-password", BiosPasswordService);

} // namespace emu::fakes::bios_password
