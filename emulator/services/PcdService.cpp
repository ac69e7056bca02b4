// Component "pcd": the dynamic PCD database of DXE and its two protocol faces.
//
// Undeclared tokens: a get returns 0 (FALSE, NULL, size 0) and a set returns EFI_NOT_FOUND; a
// get or set with the wrong type returns 0 / EFI_INVALID_PARAMETER.  Each of these misuses is
// recorded as a "pcd-error" event, so that a module reading a token nobody declared is visible
// in the transcript instead of silently reading zero.
#include "emulator/services/Pcd.h"

#include "emulator/services/Caller.h"
#include "emulator/services/ScenarioValues.h"

#include <Platform/PlatformGuids.h>
#include <Platform/PlatformPcd.h>
#include <Uefi/Protocol/Pcd.h>

#include <cstring>

namespace emu::pcd {

// Serves dynamic PCD reads and writes to firmware from one typed Database, through two protocol
// tables, gEfiPcd and gPcd. Each entry point turns its arguments into a TokenId, by way of ExId or
// Local, and passes it to shared helpers that find the PcdService of the current boot. Misuse is
// logged by Error, while a successful write comes back through db.onWrite, which logs it and then
// runs the callbacks registered for that token. Attach must run first: it declares the built-in
// tokens, applies the scenario's defaults, hooks onWrite and only then installs the protocols.
SpaceKey Key(const EFI_GUID &guid) {
  SpaceKey k{};
  std::memcpy(k.data(), &guid, sizeof guid);
  return k;
}

// Even when two spaces use the same token number, the space bytes keep the ids apart: number 1 in
// one space is neither number 1 in another nor local token 1.
TokenId Ex(const EFI_GUID &space, uint64_t token) {
  return TokenId{Key(space), token};
}
TokenId Local(uint64_t token) {
  return TokenId{std::nullopt, token};
}

namespace {

// The inverse of Key, copying the 16 bytes back. The result is a value, so a caller that needs a
// lasting address must store it, as NextTokenSpace does.
EFI_GUID GuidOf(const SpaceKey &k) {
  EFI_GUID g;
  std::memcpy(&g, k.data(), sizeof g);
  return g;
}

// A JSON null marks the local numbering in events; dynamic-ex tokens show their GUID as text.
nlohmann::json SpaceJson(const TokenId &id) {
  return id.space ? nlohmann::json(GuidToString(GuidOf(*id.space))) : nlohmann::json(nullptr);
}

nlohmann::json ValueJson(const Entry &e) {
  switch (e.type) {
  case Type::Bool:
    return e.value != 0;
  case Type::Pointer:
    // Only the current size is printed, not the whole buffer: a 64-byte token holding 5 bytes
    // gives 5 bytes of hex.
    return ToHex(e.buffer.data(), e.size);
  default:
    return e.value;
  }
}

// The platform's declared tokens: what the modules of this system read and write.
struct Declaration {
  bool ex;
  const EFI_GUID *space;
  uint64_t token;
  const char *name;
  Type type;
  std::size_t maxSize;
};

// Attach declares these rows without an initial size, so the two pointer tokens start with current
// size 0 and a zeroed buffer of 10 or 64 bytes. They report size 0 until a scenario default or a
// firmware write fills them.
const Declaration kPlatformTokens[] = {
    {true, &gPlatformPcdTokenSpaceGuid, PcdSettingsGuardStateChanged,
     "PcdSettingsGuardStateChanged", Type::Bool, 0},
    {true, &gPlatformPcdTokenSpaceGuid, PcdPolicyChangeApplied, "PcdPolicyChangeApplied",
     Type::Bool, 0},
    {true, &gPlatformPcdTokenSpaceGuid, PcdSensorResetAbandoned, "PcdSensorResetAbandoned",
     Type::Bool, 0},
    {true, &gPlatformPcdTokenSpaceGuid, PcdEnterSetupRequest, "PcdEnterSetupRequest", Type::Bool,
     0},
    {true, &kSettingsGuardPcdTokenSpaceGuid, 1, "PcdSettingsRebaseline", Type::Bool, 0},
    {true, &kSettingsGuardPcdTokenSpaceGuid, 2, "PcdSettingsBaselineHold", Type::Bool, 0},
    // Identification records: token numbers of this build.
    {false, nullptr, 274, "PcdBaseboardProductId", Type::Uint16, 0},
    {false, nullptr, 305, "PcdBiosBuildNumberString", Type::Pointer, 10},
    {false, nullptr, 306, "PcdBiosVendorString", Type::Pointer, 64},
    {false, nullptr, 319, "PcdBiosFamilyVersion", Type::Uint16, 0},
    {false, nullptr, 320, "PcdBiosMajorVersion", Type::Uint16, 0},
    {false, nullptr, 347, "PcdBiosPackedVersion", Type::Uint32, 0},
};

// Accepts two short names or a GUID in text form. An empty result means the text was none of
// these, and ApplyScenario turns that into an exception.
std::optional<EFI_GUID> SpaceFromScenario(const std::string &text) {
  if (text == "platform") {
    return gPlatformPcdTokenSpaceGuid;
  }
  if (text == "settings-guard") {
    return kSettingsGuardPcdTokenSpaceGuid;
  }
  return GuidFromString(text);
}

class PcdService : public Component {
public:
  const char *Name() const override { return "pcd"; }
  void Attach(Boot &boot) override;

  Database db;
  Boot *boot = nullptr;

  // One registration. The same id and function may be present more than once, and then the
  // function runs once per registration.
  struct Callback {
    TokenId id;
    void *function; // EFI_PCD_PROTOCOL_CALLBACK or PCD_PROTOCOL_CALLBACK (same shape)
  };
  std::vector<Callback> callbacks;

  void ApplyScenario(const nlohmann::json &list);
  // Logs a misuse without changing the database or the status; the caller still picks what to
  // return. It uses boot, so Attach must have run.
  void Error(const char *op, const TokenId &id, const char *reason) {
    boot->Log().Add(
        "pcd-error",
        {{"op", op}, {"space", SpaceJson(id)}, {"token", id.token}, {"reason", reason}});
  }
};

PcdService &Service() {
  // The cast is unchecked: it relies on the current boot having a component named "pcd" and on
  // that component being a PcdService. DatabaseOf is the variant for boots that may lack one.
  return *static_cast<PcdService *>(Boot::Current().FindComponent("pcd"));
}

// ---- Reads and writes shared by both faces ----------------------------------------------------

uint64_t GetValue(const TokenId &id, Type type) {
  PcdService &s = Service();
  uint64_t v = 0;
  // A failed read returns 0, just as a token that holds 0 does, so only the "pcd-error" event
  // tells them apart.
  switch (s.db.GetValue(id, type, &v)) {
  case Result::Ok:
    return v;
  case Result::NotFound:
    s.Error("get", id, "undeclared");
    return 0;
  default:
    s.Error("get", id, "type");
    return 0;
  }
}

VOID *GetPointer(const TokenId &id) {
  PcdService &s = Service();
  Entry *e = s.db.Find(id);
  if (e == nullptr) {
    s.Error("get", id, "undeclared");
    return nullptr;
  }
  if (e->type != Type::Pointer) {
    s.Error("get", id, "type");
    return nullptr;
  }
  // This is the live buffer, not a copy. Bytes changed through the pointer bypass SetPointer, so
  // they raise no "pcd" event and run no callbacks.
  return e->buffer.data();
}

UINTN GetSize(const TokenId &id) {
  PcdService &s = Service();
  Entry *e = s.db.Find(id);
  if (e == nullptr) {
    s.Error("get-size", id, "undeclared");
    return 0;
  }
  // Works for scalar tokens too, with no type check, since their size is the width of their type.
  // For pointer tokens this is the current size, not the maximum.
  return e->size;
}

// Turns a database result into a status and logs the failures. WrongType and TooLarge give the
// same status, so the reason in the event is what separates them.
EFI_STATUS Status(PcdService &s, const char *op, const TokenId &id, Result r) {
  switch (r) {
  case Result::Ok:
    return EFI_SUCCESS;
  case Result::NotFound:
    s.Error(op, id, "undeclared");
    return EFI_NOT_FOUND;
  case Result::WrongType:
    s.Error(op, id, "type");
    return EFI_INVALID_PARAMETER;
  case Result::TooLarge:
    s.Error(op, id, "size");
    return EFI_INVALID_PARAMETER;
  }
  return EFI_INVALID_PARAMETER;
}

EFI_STATUS SetValue(const TokenId &id, Type type, uint64_t value) {
  PcdService &s = Service();
  // Only failures are logged on this path. A successful write has already been logged by
  // db.onWrite, and its callbacks have run, before Status is reached.
  return Status(s, "set", id, s.db.SetValue(id, type, value));
}

EFI_STATUS SetPointer(const TokenId &id, UINTN *size, VOID *buffer) {
  PcdService &s = Service();
  // A null buffer is accepted only with *size 0, which empties the token. This check comes before
  // the token lookup, so bad arguments are reported as "parameter" even for an undeclared token.
  if (size == nullptr || (buffer == nullptr && *size != 0)) {
    s.Error("set", id, "parameter");
    return EFI_INVALID_PARAMETER;
  }
  // The database updates a local copy, so the caller's *size changes only when the value is too
  // large. Setting 80 bytes on token 306, with its maximum of 64, writes nothing, sets *size to 64
  // and returns EFI_INVALID_PARAMETER.
  std::size_t n = *size;
  Result r = s.db.SetPointer(id, buffer, &n);
  if (r == Result::TooLarge) {
    *size = n; // the maximum size, for the caller to retry with
  }
  return Status(s, "set", id, r);
}

// A null GUID selects the local numbering, so even the Ex functions can reach local tokens.
TokenId ExId(CONST EFI_GUID *guid, UINTN token) {
  return guid == nullptr ? Local(token) : Ex(*guid, token);
}

EFI_STATUS AddCallback(CONST EFI_GUID *guid, UINTN token, void *fn) {
  PcdService &s = Service();
  TokenId id = ExId(guid, token);
  if (fn == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // Callbacks can be registered only for tokens that are already declared. Unlike a failed get or
  // set, a refusal here leaves no "pcd-error" event.
  if (s.db.Find(id) == nullptr) {
    return EFI_NOT_FOUND;
  }
  s.callbacks.push_back({id, fn});
  return EFI_SUCCESS;
}

EFI_STATUS CancelCallback(CONST EFI_GUID *guid, UINTN token, void *fn) {
  PcdService &s = Service();
  TokenId id = ExId(guid, token);
  for (auto it = s.callbacks.begin(); it != s.callbacks.end(); ++it) {
    // Both the token and the function must match. Only the first match is removed, so a function
    // registered twice needs two cancels. Returning right after the erase matters, because the
    // erase invalidates the iterator.
    if (it->id == id && it->function == fn) {
      s.callbacks.erase(it);
      return EFI_SUCCESS;
    }
  }
  return EFI_INVALID_PARAMETER;
}

// GetNextToken: *token 0 asks for the first; after the last, *token becomes 0.
EFI_STATUS NextToken(CONST EFI_GUID *guid, UINTN *token) {
  if (token == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  PcdService &s = Service();
  std::optional<SpaceKey> space;
  if (guid != nullptr) {
    space = Key(*guid);
  }
  std::vector<uint64_t> tokens = s.db.Tokens(space);
  // An unknown or empty space is an error, but an empty local numbering is not: there the walk
  // just ends with *token 0.
  if (guid != nullptr && tokens.empty()) {
    return EFI_NOT_FOUND;
  }
  if (*token == 0) {
    *token = tokens.empty() ? 0 : static_cast<UINTN>(tokens.front());
    return EFI_SUCCESS;
  }
  // The current token must exist exactly; there is no search for the next higher number. With the
  // built-in local tokens, 0 gives 274, 274 gives 305, 347 gives 0, and 300 gives EFI_NOT_FOUND.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (tokens[i] == *token) {
      *token = i + 1 < tokens.size() ? static_cast<UINTN>(tokens[i + 1]) : 0;
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

// GetNextTokenSpace: *guid NULL asks for the first; after the last, *guid becomes NULL.  The
// GUIDs handed out live in the service for the whole boot.
std::vector<std::unique_ptr<EFI_GUID>> &SpaceGuids() {
  // Holding each GUID through its own unique_ptr keeps its address fixed while the vector grows,
  // so pointers already handed out stay valid.
  static std::vector<std::unique_ptr<EFI_GUID>> guids;
  return guids;
}

EFI_STATUS NextTokenSpace(CONST EFI_GUID **guid) {
  if (guid == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  PcdService &s = Service();
  std::vector<SpaceKey> spaces = s.db.Spaces();
  // Reuses the stored GUID when the space was handed out before, so repeated walks return the same
  // pointers and do not grow the list.
  auto handOut = [](const SpaceKey &k) -> const EFI_GUID * {
    for (const auto &g : SpaceGuids()) {
      if (Key(*g) == k) {
        return g.get();
      }
    }
    SpaceGuids().push_back(std::make_unique<EFI_GUID>(GuidOf(k)));
    return SpaceGuids().back().get();
  };
  if (*guid == nullptr) {
    *guid = spaces.empty() ? nullptr : handOut(spaces.front());
    return EFI_SUCCESS;
  }
  // Compares GUID contents, not addresses, so the caller may continue the walk from its own copy
  // of the GUID.
  SpaceKey current = Key(**guid);
  for (std::size_t i = 0; i < spaces.size(); ++i) {
    if (spaces[i] == current) {
      *guid = i + 1 < spaces.size() ? handOut(spaces[i + 1]) : nullptr;
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

// ---- EFI_PCD_PROTOCOL ---------------------------------------------------------------------------

VOID EFIAPI ExSetSku(UINTN) {}
// The narrowing cast loses nothing, because GetValue succeeds only when the declared type matches
// exactly. Reading a wider token through a narrower getter gives 0 and a "type" error, not the low
// bits.
UINT8 EFIAPI ExGet8(CONST EFI_GUID *g, UINTN t) {
  return static_cast<UINT8>(GetValue(ExId(g, t), Type::Uint8));
}
UINT16 EFIAPI ExGet16(CONST EFI_GUID *g, UINTN t) {
  return static_cast<UINT16>(GetValue(ExId(g, t), Type::Uint16));
}
UINT32 EFIAPI ExGet32(CONST EFI_GUID *g, UINTN t) {
  return static_cast<UINT32>(GetValue(ExId(g, t), Type::Uint32));
}
UINT64 EFIAPI ExGet64(CONST EFI_GUID *g, UINTN t) {
  return GetValue(ExId(g, t), Type::Uint64);
}
VOID *EFIAPI ExGetPtr(CONST EFI_GUID *g, UINTN t) {
  return GetPointer(ExId(g, t));
}
BOOLEAN EFIAPI ExGetBool(CONST EFI_GUID *g, UINTN t) {
  return static_cast<BOOLEAN>(GetValue(ExId(g, t), Type::Bool));
}
UINTN EFIAPI ExGetSize(CONST EFI_GUID *g, UINTN t) {
  return GetSize(ExId(g, t));
}
EFI_STATUS EFIAPI ExSet8(CONST EFI_GUID *g, UINTN t, UINT8 v) {
  return SetValue(ExId(g, t), Type::Uint8, v);
}
EFI_STATUS EFIAPI ExSet16(CONST EFI_GUID *g, UINTN t, UINT16 v) {
  return SetValue(ExId(g, t), Type::Uint16, v);
}
EFI_STATUS EFIAPI ExSet32(CONST EFI_GUID *g, UINTN t, UINT32 v) {
  return SetValue(ExId(g, t), Type::Uint32, v);
}
EFI_STATUS EFIAPI ExSet64(CONST EFI_GUID *g, UINTN t, UINT64 v) {
  return SetValue(ExId(g, t), Type::Uint64, v);
}
EFI_STATUS EFIAPI ExSetPtr(CONST EFI_GUID *g, UINTN t, UINTN *size, VOID *buffer) {
  return SetPointer(ExId(g, t), size, buffer);
}
EFI_STATUS EFIAPI ExSetBool(CONST EFI_GUID *g, UINTN t, BOOLEAN v) {
  return SetValue(ExId(g, t), Type::Bool, v);
}
// The function pointer is stored as void * so that both protocol faces can share one callback
// list.
EFI_STATUS EFIAPI ExCallbackOnSet(CONST EFI_GUID *g, UINTN t, EFI_PCD_PROTOCOL_CALLBACK fn) {
  return AddCallback(g, t, reinterpret_cast<void *>(fn));
}
EFI_STATUS EFIAPI ExCancelCallback(CONST EFI_GUID *g, UINTN t, EFI_PCD_PROTOCOL_CALLBACK fn) {
  return CancelCallback(g, t, reinterpret_cast<void *>(fn));
}
EFI_STATUS EFIAPI ExGetNextToken(CONST EFI_GUID *g, UINTN *t) {
  return NextToken(g, t);
}
EFI_STATUS EFIAPI ExGetNextTokenSpace(CONST EFI_GUID **g) {
  return NextTokenSpace(g);
}

// The initializers are positional, so their order must follow the members of EFI_PCD_PROTOCOL.
EFI_PCD_PROTOCOL gEfiPcd = {
    ExSetSku,  ExGet8,    ExGet16,         ExGet32,          ExGet64,        ExGetPtr,
    ExGetBool, ExGetSize, ExSet8,          ExSet16,          ExSet32,        ExSet64,
    ExSetPtr,  ExSetBool, ExCallbackOnSet, ExCancelCallback, ExGetNextToken, ExGetNextTokenSpace,
};

// ---- PCD_PROTOCOL -------------------------------------------------------------------------------

UINT8 EFIAPI Get8(UINTN t) {
  return static_cast<UINT8>(GetValue(Local(t), Type::Uint8));
}
UINT16 EFIAPI Get16(UINTN t) {
  return static_cast<UINT16>(GetValue(Local(t), Type::Uint16));
}
// The same exact type rule applies here: Get32 on token 274, declared Uint16, returns 0 and logs a
// "type" error instead of widening the value.
UINT32 EFIAPI Get32(UINTN t) {
  return static_cast<UINT32>(GetValue(Local(t), Type::Uint32));
}
UINT64 EFIAPI Get64(UINTN t) {
  return GetValue(Local(t), Type::Uint64);
}
VOID *EFIAPI GetPtr(UINTN t) {
  return GetPointer(Local(t));
}
BOOLEAN EFIAPI GetBool(UINTN t) {
  return static_cast<BOOLEAN>(GetValue(Local(t), Type::Bool));
}
UINTN EFIAPI GetSizeLocal(UINTN t) {
  return GetSize(Local(t));
}
EFI_STATUS EFIAPI Set8(UINTN t, UINT8 v) {
  return SetValue(Local(t), Type::Uint8, v);
}
EFI_STATUS EFIAPI Set16(UINTN t, UINT16 v) {
  return SetValue(Local(t), Type::Uint16, v);
}
EFI_STATUS EFIAPI Set32(UINTN t, UINT32 v) {
  return SetValue(Local(t), Type::Uint32, v);
}
EFI_STATUS EFIAPI Set64(UINTN t, UINT64 v) {
  return SetValue(Local(t), Type::Uint64, v);
}
EFI_STATUS EFIAPI SetPtr(UINTN t, UINTN *size, VOID *buffer) {
  return SetPointer(Local(t), size, buffer);
}
EFI_STATUS EFIAPI SetBool(UINTN t, BOOLEAN v) {
  return SetValue(Local(t), Type::Bool, v);
}
// Even on this face a callback is named by GUID and token; a null GUID registers it for a local
// token.
EFI_STATUS EFIAPI CallbackOnSet(CONST EFI_GUID *g, UINTN t, PCD_PROTOCOL_CALLBACK fn) {
  return AddCallback(g, t, reinterpret_cast<void *>(fn));
}
EFI_STATUS EFIAPI CancelCallbackLocal(CONST EFI_GUID *g, UINTN t, PCD_PROTOCOL_CALLBACK fn) {
  return CancelCallback(g, t, reinterpret_cast<void *>(fn));
}

// Also positional. The Ex members reuse the functions of the other table, so both faces read and
// write the same entries and a write through one is seen through the other.
PCD_PROTOCOL gPcd = {
    ExSetSku,
    Get8,
    Get16,
    Get32,
    Get64,
    GetPtr,
    GetBool,
    GetSizeLocal,
    ExGet8,
    ExGet16,
    ExGet32,
    ExGet64,
    ExGetPtr,
    ExGetBool,
    ExGetSize,
    Set8,
    Set16,
    Set32,
    Set64,
    SetPtr,
    SetBool,
    ExSet8,
    ExSet16,
    ExSet32,
    ExSet64,
    ExSetPtr,
    ExSetBool,
    CallbackOnSet,
    CancelCallbackLocal,
    ExGetNextToken,
    ExGetNextTokenSpace,
};

// ---- Component ----------------------------------------------------------------------------------

void PcdService::ApplyScenario(const nlohmann::json &list) {
  if (list.is_null()) {
    return;
  }
  if (!list.is_array()) {
    throw std::invalid_argument("pcd: expected a list of tokens");
  }
  // Entries are applied in list order, so a later one can set a token that an earlier one
  // declared. An exception part way leaves the earlier entries applied.
  for (const auto &item : list) {
    if (!item.is_object() || !item.contains("token")) {
      throw std::invalid_argument("pcd: each entry needs a \"token\": " + item.dump());
    }
    TokenId id = Local(scenario::Number(item.at("token"), "pcd.token"));
    if (item.contains("space")) {
      auto space = SpaceFromScenario(item.at("space").get<std::string>());
      if (!space) {
        throw std::invalid_argument("pcd: unknown token space " + item.at("space").dump());
      }
      id = Ex(*space, id.token);
    }
    Entry *e = db.Find(id);
    if (item.contains("type")) {
      auto type = TypeFromName(item.at("type").get<std::string>());
      if (!type) {
        throw std::invalid_argument("pcd: unknown type " + item.at("type").dump());
      }
      std::size_t maxSize = 0;
      if (*type == Type::Pointer) {
        // Without "max-size" the token starts with no room at all, and the value below, if there
        // is one, sets its maximum.
        maxSize =
            item.contains("max-size") ? scenario::Number(item.at("max-size"), "pcd.max-size") : 0;
      }
      std::string name = item.value("name", std::string());
      // Giving a "type" declares the token anew, even a built-in one: its old value is dropped,
      // and its name becomes empty unless "name" is given too.
      e = &db.Declare(id, name, *type, maxSize);
    }
    // Without a "type", the token must come from the built-in table or from an earlier entry.
    if (e == nullptr) {
      throw std::invalid_argument("pcd: token " + item.dump() +
                                  " is not declared; give its \"type\"");
    }
    if (!item.contains("value")) {
      continue;
    }
    // Defaults are not writes of firmware: no transcript event.
    const nlohmann::json &v = item.at("value");
    if (e->type == Type::Pointer) {
      auto bytes = FromHex(v.get<std::string>());
      if (!bytes) {
        throw std::invalid_argument("pcd: pointer value must be hex: " + v.dump());
      }
      // A default may enlarge a token unless the same entry states "max-size". For token 305, with
      // a maximum of 10, a 12-byte value raises the maximum to 12; with "type" pointer and
      // "max-size" 10 it throws. A shorter value leaves the maximum alone and sets only the
      // current size.
      if (e->MaxSize() < bytes->size()) {
        if (item.contains("max-size")) {
          throw std::invalid_argument("pcd: value larger than max-size: " + item.dump());
        }
        // Resizing can move the buffer. That is acceptable here because Attach has not installed
        // the protocols yet, so no module has been given its address through them.
        e->buffer.resize(bytes->size()); // a default sets the maximum of an unsized token
      }
      std::memcpy(e->buffer.data(), bytes->data(), bytes->size());
      e->size = bytes->size();
    } else {
      e->value = scenario::Number(v, "pcd.value");
      // Keeps the rule that a Bool is stored as 0 or 1, which SetValue is not there to enforce on
      // this direct path: a default of 2 becomes 1.
      if (e->type == Type::Bool) {
        e->value = e->value != 0;
      }
    }
  }
}

void PcdService::Attach(Boot &b) {
  boot = &b;
  RegisterGuidName(kSettingsGuardPcdTokenSpaceGuid, "gSettingsGuardPcdTokenSpaceGuid");
  // The built-in tokens are declared before the scenario is read, so a scenario can give them a
  // value without repeating their type, or replace them.
  for (const auto &d : kPlatformTokens) {
    db.Declare(d.ex ? Ex(*d.space, d.token) : Local(d.token), d.name, d.type, d.maxSize);
  }
  if (b.Scenario().contains("pcd")) {
    ApplyScenario(b.Scenario().at("pcd"));
  }
  // Runs inside the database's write, after the new value is stored. A callback that sets a token
  // therefore enters this function again before the outer write returns.
  db.onWrite = [this](const TokenId &id, const Entry &e) {
    nlohmann::json fields = {
        {"space", SpaceJson(id)}, {"token", id.token}, {"name", e.name}, {"value", ValueJson(e)}};
    AddCaller(*boot, fields);
    boot->Log().Add("pcd", std::move(fields));
    // Callbacks registered for the token, in registration order.
    std::vector<Callback> due;
    // The matches are copied first because a callback may register or cancel callbacks, which
    // would invalidate a loop over the live list. One cancelled during this round still runs, and
    // one added waits for the next write.
    for (const auto &c : callbacks) {
      if (c.id == id) {
        due.push_back(c);
      }
    }
    for (const auto &c : due) {
      auto fn = reinterpret_cast<EFI_PCD_PROTOCOL_CALLBACK>(c.function);
      EFI_GUID guid{};
      if (id.space) {
        guid = GuidOf(*id.space);
      }
      // Looked up again for each callback, so if an earlier one wrote the token, the later ones
      // get the newer value and size.
      Entry *live = db.Find(id);
      // Callbacks get the address of the stored data, not a copy. A scalar lives in a 64-bit field
      // while size is its own width, so on a little-endian host a Uint16 callback finds its value
      // in the first 2 bytes.
      void *data = live->type == Type::Pointer ? static_cast<void *>(live->buffer.data())
                                               : static_cast<void *>(&live->value);
      fn(id.space ? &guid : nullptr, static_cast<UINTN>(id.token), data, live->size);
    }
  };
  // Installed last, when tokens, defaults and onWrite are ready. The returned handle is passed to
  // the second install, so that both protocols share it.
  EFI_HANDLE handle = b.InstallProtocol(gEfiPcdProtocolGuid, &gEfiPcd);
  b.InstallProtocol(gPcdProtocolGuid, &gPcd, handle);
}

} // namespace

Database *DatabaseOf(Boot &boot) {
  // The checked cast gives null when the component is absent or is not a PcdService. The returned
  // database still belongs to the component, so the caller must not free it.
  auto *s = dynamic_cast<PcdService *>(boot.FindComponent("pcd"));
  return s == nullptr ? nullptr : &s->db;
}

// The name must stay equal to the "pcd" that Service and DatabaseOf look up.
EMU_REGISTER_COMPONENT("pcd", PcdService);

} // namespace emu::pcd
