// The boot: construction of the tables, the sequencer, the scenario, the state directory, the
// component registry and the machine across boots.
#include "emulator/core/BootImpl.h"
#include "emulator/services/JsonValues.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <mutex>

namespace emu {

namespace {

// The one boot of this process. The constructor sets it once options are checked and stored
// variables are loaded, and the destructor clears it last. Cur() and Boot::Current() read it, so
// both throw outside the lifetime of a Boot.
Boot *gCurrent = nullptr;

// Component factories by name. The mutex guards the map alone: RunPhase copies the factories out
// under it and calls them after letting go.
struct Registry {
  std::mutex m;
  std::map<std::string, ComponentFactory> factories;
};
// A function-local static is built on first use, so a component may register from a static
// initializer of another source file, whatever order those run in.
Registry &Components() {
  static Registry r;
  return r;
}

const std::map<std::string, EFI_STATUS> &StatusNames() {
  static const std::map<std::string, EFI_STATUS> names = {
      {"EFI_SUCCESS", EFI_SUCCESS},
      {"EFI_LOAD_ERROR", EFI_LOAD_ERROR},
      {"EFI_INVALID_PARAMETER", EFI_INVALID_PARAMETER},
      {"EFI_UNSUPPORTED", EFI_UNSUPPORTED},
      {"EFI_BAD_BUFFER_SIZE", EFI_BAD_BUFFER_SIZE},
      {"EFI_BUFFER_TOO_SMALL", EFI_BUFFER_TOO_SMALL},
      {"EFI_NOT_READY", EFI_NOT_READY},
      {"EFI_DEVICE_ERROR", EFI_DEVICE_ERROR},
      {"EFI_WRITE_PROTECTED", EFI_WRITE_PROTECTED},
      {"EFI_OUT_OF_RESOURCES", EFI_OUT_OF_RESOURCES},
      {"EFI_VOLUME_FULL", EFI_VOLUME_FULL},
      {"EFI_NOT_FOUND", EFI_NOT_FOUND},
      {"EFI_ACCESS_DENIED", EFI_ACCESS_DENIED},
      {"EFI_TIMEOUT", EFI_TIMEOUT},
      {"EFI_ABORTED", EFI_ABORTED},
      {"EFI_SECURITY_VIOLATION", EFI_SECURITY_VIOLATION},
      {"EFI_CRC_ERROR", EFI_CRC_ERROR},
  };
  return names;
}

// An unsigned number is taken as the raw status value, with no look at the table; a string must be
// one of the names above. A signed number or another type gives nullopt.
std::optional<EFI_STATUS> ParseStatus(const nlohmann::json &j) {
  if (j.is_number_unsigned())
    return j.get<EFI_STATUS>();
  if (!j.is_string())
    return std::nullopt;
  auto &names = StatusNames();
  auto it = names.find(j.get<std::string>());
  if (it == names.end())
    return std::nullopt;
  return it->second;
}

} // namespace

Boot::Impl &Cur() {
  if (!gCurrent)
    throw std::logic_error("no boot is running");
  return gCurrent->impl();
}

// A second registration under the same name replaces the first factory. Components that a running
// boot has already made are not touched.
void RegisterComponent(const std::string &name, ComponentFactory factory) {
  auto &r = Components();
  std::lock_guard l(r.m);
  r.factories[name] = std::move(factory);
}

std::vector<std::string> RegisteredComponents() {
  auto &r = Components();
  std::lock_guard l(r.m);
  std::vector<std::string> names;
  for (auto &[n, f] : r.factories)
    names.push_back(n);
  return names;
}

// Used by the Dispatch phase when neither the scenario nor the options name modules and noModules
// is off. Entries run in this order, and a name without an image is passed over.
std::vector<std::string> DefaultDispatchOrder() {
  return {"ConfigFormsDxe",  "SettingsGuardDxe", "SettingsGuardSetupDxe", "RecoveryPolicySetupDxe",
          "PolicyChangeDxe", "FlashStateDxe",    "BiometricResetDxe",     "SystemIdStringsDxe"};
}

std::filesystem::path DefaultImageDir() {
  return FWEMU_IMAGE_DIR;
}
std::filesystem::path FixtureImageDir() {
  return FWEMU_FIXTURE_IMAGE_DIR;
}
std::filesystem::path PeiProgramPath() {
  return FWEMU_PEI_PROGRAM;
}

// Has a side effect: a directory without variables.json is seeded with the sample, even if the
// directory itself exists. Callers that only want the location use DefaultStateDirPath().
std::filesystem::path DefaultStateDir() {
  auto dir = DefaultStateDirPath();
  if (!std::filesystem::exists(dir / "variables.json"))
    SeedSampleNotebook(dir);
  return dir;
}

// Computes the path and creates nothing. An empty variable counts as unset, so with XDG_STATE_HOME
// empty and HOME=/home/u the result is /home/u/.local/state/fwemu/notebook.
std::filesystem::path DefaultStateDirPath() {
  std::filesystem::path base;
  if (const char *x = std::getenv("XDG_STATE_HOME"); x && *x) {
    base = x;
  } else if (const char *h = std::getenv("HOME"); h && *h) {
    base = std::filesystem::path(h) / ".local" / "state";
  } else {
    throw StateError("neither XDG_STATE_HOME nor HOME is set");
  }
  return base / "fwemu" / "notebook";
}

// ---- the scenario keys of the core -------------------------------------------------------------

namespace {

// Builds the one message form of the checks below, for example "time.month: a number up to 12, not
// 13".
[[noreturn]] void BadKey(const std::string &key, const std::string &want, const nlohmann::json &v) {
  throw std::invalid_argument(key + ": " + want + ", not " + v.dump());
}

void ListOfStrings(const nlohmann::json &sc, const char *key) {
  auto it = sc.find(key);
  if (it == sc.end())
    return;
  if (!it->is_array())
    BadKey(key, "a list of strings", *it);
  for (std::size_t i = 0; i < it->size(); ++i)
    if (!(*it)[i].is_string())
      BadKey(std::string(key) + "[" + std::to_string(i) + "]", "a string", (*it)[i]);
}

// Each entry of a list of objects, checked key by key against the types it may have.
void ListOfObjects(const nlohmann::json &sc, const char *key,
                   const std::function<void(const nlohmann::json &, const std::string &)> &check) {
  auto it = sc.find(key);
  if (it == sc.end())
    return;
  if (!it->is_array())
    BadKey(key, "a list of objects", *it);
  for (std::size_t i = 0; i < it->size(); ++i) {
    // The position goes into the messages of the nested checks: a bad name in the second entry of
    // "variables" is reported as variables[1].name.
    std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!(*it)[i].is_object())
      BadKey(where, "an object", (*it)[i]);
    check((*it)[i], where);
  }
}

void StringKey(const nlohmann::json &e, const std::string &where, const char *key, bool required) {
  if (!e.contains(key)) {
    if (required)
      throw std::invalid_argument(where + ": \"" + key + "\" is missing");
    return;
  }
  if (!e.at(key).is_string())
    BadKey(where + "." + key, "a string", e.at(key));
}

void BoolKey(const nlohmann::json &e, const std::string &where, const char *key) {
  if (e.contains(key) && !e.at(key).is_boolean())
    BadKey(where.empty() ? key : where + "." + key, "true or false", e.at(key));
}

// An absent key passes, and max itself is still allowed. An empty `where` means a key at the top
// level of the scenario, which is then named without a prefix.
void NumberKey(const nlohmann::json &e, const std::string &where, const char *key, uint64_t max) {
  if (!e.contains(key))
    return;
  std::string name = where.empty() ? key : where + "." + key;
  if (scenario::Number(e.at(key), name) > max)
    BadKey(name, "a number up to " + std::to_string(max), e.at(key));
}

} // namespace

// Checks types and upper bounds before a boot uses the scenario, so that later code can call
// get<std::string>() and cast numbers without checking again. Keys it does not know are not
// reported. GUIDs, hex data and fault statuses are looked at later, in ApplyScenario().
void CheckScenario(const nlohmann::json &sc) {
  if (!sc.is_object())
    throw std::invalid_argument("a scenario is an object, not " + sc.dump());
  ListOfStrings(sc, "answers");
  ListOfStrings(sc, "dispatch");
  BoolKey(sc, "", "setup");
  ListOfObjects(sc, "variables", [](const nlohmann::json &e, const std::string &where) {
    StringKey(e, where, "name", true);
    if (e.at("name").get<std::string>().empty())
      throw std::invalid_argument(where + ".name: must not be empty");
    StringKey(e, where, "guid", false);
    StringKey(e, where, "data", false);
    StringKey(e, where, "text", false);
    BoolKey(e, where, "delete");
    NumberKey(e, where, "attributes", UINT32_MAX);
  });
  if (auto t = sc.find("time"); t != sc.end()) {
    if (!t->is_object())
      BadKey("time", "an object", *t);
    NumberKey(*t, "time", "year", 9999);
    NumberKey(*t, "time", "month", 12);
    NumberKey(*t, "time", "day", 31);
    NumberKey(*t, "time", "hour", 23);
    NumberKey(*t, "time", "minute", 59);
    NumberKey(*t, "time", "second", 59);
  }
  ListOfObjects(sc, "secrets", [](const nlohmann::json &e, const std::string &where) {
    StringKey(e, where, "text", true);
    StringKey(e, where, "label", false);
  });
  ListOfObjects(sc, "faults", [](const nlohmann::json &e, const std::string &where) {
    StringKey(e, where, "service", true);
    StringKey(e, where, "name", false);
    NumberKey(e, where, "count", INT32_MAX);
  });
  if (auto b = sc.find("browser"); b != sc.end()) {
    if (!b->is_object())
      BadKey("browser", "an object", *b);
    BoolKey(*b, "browser", "open-callbacks");
  }
}

// ---- construction -----------------------------------------------------------------------------

Boot::Boot(BootOptions options) : impl_(std::make_unique<Impl>()) {
  // Boots cannot overlap, since Cur() has a single pointer to answer with. Destroy the previous
  // Boot before making the next one.
  if (gCurrent)
    throw std::logic_error("a boot is already running");
  auto &im = *impl_;
  im.self = this;
  im.options = std::move(options);
  // CheckScenario() refuses null, so a caller that gave no scenario gets an empty object here, on
  // which find() and contains() work as usual.
  if (im.options.scenario.is_null())
    im.options.scenario = nlohmann::json::object();
  CheckScenario(im.options.scenario);
  im.imageDir = im.options.imageDir.empty() ? DefaultImageDir() : im.options.imageDir;
  // A queue passed in by the caller wins, and the scenario's answers are then not pushed. Machine
  // relies on this: its boots go on consuming one queue instead of each starting the answers anew.
  im.answers = im.options.answers;
  if (!im.answers) {
    im.answers = std::make_shared<AnswerQueue>();
    if (auto a = im.options.scenario.find("answers"); a != im.options.scenario.end())
      for (auto &s : *a)
        im.answers->Push(s.get<std::string>());
  }
  // The stored variables must be in place before ApplyScenario() runs, because the scenario's
  // entries are put over them or erase them.
  if (!im.options.stateDir.empty())
    im.vars.Load(im.options.stateDir);
  // A fixed start instead of the host's clock keeps runs repeatable. The scenario's "time" may
  // replace single fields of it.
  im.baseTime = EFI_TIME{2025, 3, 14, 9, 30, 0, 0, 0, EFI_UNSPECIFIED_TIMEZONE, 0, 0};
  im.log.onAdd = im.options.onEvent;
  gCurrent = this;
  try {
    im.SetupTables();
    im.ApplyScenario();
  } catch (...) {
    // The destructor does not run for an object whose constructor threw. Without this line the
    // pointer would dangle and each later Boot would be refused as already running.
    gCurrent = nullptr;
    throw;
  }
}

Boot::~Boot() {
  auto &im = *impl_;
  // A boot abandoned by an exception is not closed: no leak report, no boot-end.
  if (!im.closed && std::uncaught_exceptions() == 0) {
    try {
      // After Finish() the boot is closed and this is skipped. A boot dropped halfway without an
      // end of its own is closed as BootEnd::Os, which also saves its state.
      im.Close(im.ended.value_or(BootEnd::Os));
    } catch (...) {
      // A destructor never throws; the state of a boot that failed to close is dropped.
    }
  }
  // The order matters: components are destroyed while the images, the pool and gCurrent still
  // exist, so their destructors can still reach the boot.
  im.components.clear();
  im.UnloadImages();
  im.ReleasePool();
  // The list holds addresses of the JSON objects in im.persistent, which die with impl_. Left in
  // place, they would dangle into the next boot.
  scenario::StateRoots().clear();
  gCurrent = nullptr;
}

// The system table is wired with pointers to members of Impl (vendor, bs, rt), so the Impl has to
// stay at one address for as long as modules may use the table. The host I/O table is published as
// a configuration table, and the refresh comes last so that it counts that entry.
void Boot::Impl::SetupTables() {
  FillBootServices(bs);
  FillRuntimeServices(rt);
  FillHostIoTable(hostIo);
  st.Hdr.Signature = EFI_SYSTEM_TABLE_SIGNATURE;
  st.Hdr.Revision = EFI_2_70_SYSTEM_TABLE_REVISION;
  st.Hdr.HeaderSize = sizeof(EFI_SYSTEM_TABLE);
  st.FirmwareVendor = vendor.data();
  st.FirmwareRevision = 0x00010000;
  st.BootServices = &bs;
  st.RuntimeServices = &rt;
  BuildFirmwareVolume();
  configTables.push_back({uefi::kHostIoTableGuid, &hostIo});
  RefreshConfigTable();
}

// Modules see configStorage, a copy, and not configTables. Call this after each change of
// configTables, or the count and the pointer in the system table stay at the old list. The copy
// may move the storage, so a ConfigurationTable pointer read earlier may no longer hold.
void Boot::Impl::RefreshConfigTable() {
  configStorage = configTables;
  st.NumberOfTableEntries = configStorage.size();
  st.ConfigurationTable = configStorage.empty() ? nullptr : configStorage.data();
}

// Types were checked by CheckScenario(); what remains is the meaning of the values, and a bad
// GUID, hex string or status throws StateError. Variables are put straight into the store, not
// through the runtime services table, and in list order.
void Boot::Impl::ApplyScenario() {
  auto &sc = options.scenario;
  if (auto v = sc.find("variables"); v != sc.end()) {
    for (auto &e : *v) {
      auto guid =
          GuidFromString(e.value("guid", std::string("FB3B9ECE-4ABA-4933-B49D-B4D67D892351")));
      if (!guid)
        throw StateError("scenario: bad GUID for variable " + e.value("name", ""));
      auto name = Utf16(e.at("name").get<std::string>());
      if (e.value("delete", false)) {
        vars.Erase(*guid, name);
        continue;
      }
      StoredVariable sv;
      // The default 7 is non-volatile (1) + boot service access (2) + runtime access (4).
      // CheckScenario() has limited a given number to 32 bits, so the cast loses nothing.
      sv.attributes = static_cast<uint32_t>(
          e.contains("attributes") ? scenario::Number(e["attributes"], "variables.attributes") : 7);
      if (e.contains("text")) {
        // "text" wins over "data" when an entry has both. It is stored as little-endian UTF-16
        // with a two-byte terminator: "AB" becomes 41 00 42 00 00 00.
        auto t = Utf16(e["text"].get<std::string>());
        for (char16_t c : t)
          sv.data.push_back(c & 0xFF), sv.data.push_back(c >> 8);
        sv.data.push_back(0), sv.data.push_back(0);
      } else {
        auto d = FromHex(e.value("data", std::string()));
        if (!d)
          throw StateError("scenario: bad hex for variable " + e.value("name", ""));
        sv.data = *d;
      }
      vars.Put(*guid, name, std::move(sv));
    }
  }
  if (auto t = sc.find("time"); t != sc.end()) {
    // A missing key keeps the current value. The cast goes to the type of the field itself, and
    // the limits in CheckScenario() fit those types: a year up to 9999 in 16 bits, the others in
    // 8.
    auto field = [&](const char *key, auto current) {
      return t->contains(key) ? static_cast<decltype(current)>(
                                    scenario::Number(t->at(key), std::string("time.") + key))
                              : current;
    };
    baseTime.Year = field("year", baseTime.Year);
    baseTime.Month = field("month", baseTime.Month);
    baseTime.Day = field("day", baseTime.Day);
    baseTime.Hour = field("hour", baseTime.Hour);
    baseTime.Minute = field("minute", baseTime.Minute);
    baseTime.Second = field("second", baseTime.Second);
  }
  if (auto s = sc.find("secrets"); s != sc.end())
    for (auto &e : *s)
      self->RegisterSecret(Utf16(e.at("text").get<std::string>()), e.value("label", "secret"));
  // Statuses are parsed here just to refuse unknown ones at the start. FaultFor() dereferences the
  // result of ParseStatus() without a test and depends on this loop.
  if (auto f = sc.find("faults"); f != sc.end()) {
    if (!f->is_array())
      throw StateError("scenario: faults must be a list");
    for (auto &e : *f)
      if (!ParseStatus(e.value("status", nlohmann::json("EFI_DEVICE_ERROR"))))
        throw StateError("scenario: unknown status in fault " + e.dump());
  }
}

// A scenario fault: {"service": "SetVariable", "name": "X", "status": "EFI_DEVICE_ERROR",
// "count": n (optional: how many calls fail)}.
bool Boot::Impl::FaultFor(const std::string &service, const std::u16string &name,
                          EFI_STATUS *status) {
  // The first entry that matches decides. An entry without "name" matches any name of its service,
  // and *status is written only when the result is true.
  auto f = options.scenario.find("faults");
  if (f == options.scenario.end())
    return false;
  for (auto &e : *f) {
    if (e.value("service", "") != service)
      continue;
    if (e.contains("name") && Utf16(e["name"].get<std::string>()) != name)
      continue;
    if (e.contains("count")) {
      // The count is kept in this boot's own copy of the scenario and goes down with each hit.
      // With "count": 2 the first call leaves 1, the second leaves 0, and the third moves on to
      // the next entry. A Machine's next boot starts from the full count again.
      int left = static_cast<int>(scenario::Number(e["count"], "faults.count"));
      if (left <= 0)
        continue;
      e["count"] = left - 1;
    }
    *status = *ParseStatus(e.value("status", nlohmann::json("EFI_DEVICE_ERROR")));
    log.Add("fault", {{"service", service}, {"name", Utf8(name)}, {"status", HexAddr(*status)}});
    return true;
  }
  return false;
}

// ---- sequencer --------------------------------------------------------------------------------

void Boot::Impl::RunPei() {
  if (!options.runPei)
    return;
  auto program = options.peiProgram.empty() ? PeiProgramPath() : options.peiProgram;
  // A missing PEI program or state directory leaves a note in the transcript and the boot goes on;
  // a program that runs and fails ends it with BootFailure.
  if (!std::filesystem::exists(program)) {
    log.Add("note", {{"text", "PEI side not built; board configuration skipped"},
                     {"program", program.string()}});
    return;
  }
  if (options.stateDir.empty()) {
    log.Add("note", {{"text", "no state directory; board configuration skipped"}});
    return;
  }
  // Its events come as JSON lines on its stdout; its complaints, one line each, on its stderr.
  int outPipe[2], errPipe[2];
  // Close-on-exec drops the original pipe descriptors in the child at execv, while the dup2 copies
  // on 1 and 2 do not inherit the flag and stay open.
  if (::pipe2(outPipe, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  if (::pipe2(errPipe, O_CLOEXEC) != 0) {
    ::close(outPipe[0]), ::close(outPipe[1]);
    throw std::runtime_error("pipe failed");
  }
  std::string state = options.stateDir.string();
  pid_t pid = ::fork();
  if (pid < 0)
    throw std::runtime_error("fork failed");
  if (pid == 0) {
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    // These pointers lead into strings built before the fork. If execv fails, the child leaves
    // with 127; with nothing on its stderr, the parent then reports "exit code 127".
    const char *argv[] = {program.c_str(), "boot", "--state", state.c_str(), "--json", nullptr};
    ::execv(program.c_str(), const_cast<char *const *>(argv));
    ::_exit(127);
  }
  ::close(outPipe[1]);
  ::close(errPipe[1]);
  std::string out, err;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string *sinks[2] = {&out, &err};
  // Both pipes are drained together. Reading one to its end first could hang: the child blocks
  // once the other pipe is full, and the first never closes. `open` counts the streams that have
  // not ended.
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0)
        continue;
      char buf[4096];
      ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR)
        continue;
      // Zero is the end of the stream, and a negative value other than EINTR is treated the same
      // way. poll() ignores an entry whose fd is -1, so the other stream can go on alone.
      if (n <= 0) {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
        continue;
      }
      sinks[i]->append(buf, static_cast<std::size_t>(n));
    }
  }
  for (pollfd &p : fds)
    if (p.fd >= 0)
      ::close(p.fd);
  int status = 0;
  // The wait comes after both streams have been read, so the child cannot be stuck on a full pipe.
  // A signal that interrupts the wait just repeats it.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A last line without a newline still counts: `end` becomes the size and `start` moves past it,
  // which ends the loop.
  std::size_t start = 0;
  while (start < out.size()) {
    auto end = out.find('\n', start);
    if (end == std::string::npos)
      end = out.size();
    std::string line = out.substr(start, end - start);
    start = end + 1;
    if (line.empty())
      continue;
    // With exceptions turned off, bad JSON comes back as a discarded value. Such a line is kept as
    // a note, so stray output of the child does not stop the boot.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("event") || !j["event"].is_string()) {
      log.Add("note", {{"text", "PEI: " + line}});
      continue;
    }
    std::string kind = j["event"];
    j.erase("event");
    if (kind == "boot-end")
      continue; // the PEI side's own end is not this boot's end
    j["phase"] = "pei";
    log.Add(kind, std::move(j));
  }
  // The events are already in the transcript at this point, so a failed run still shows how far
  // the PEI side came.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // Its first complaint, without its own program prefix, says why.
    std::string why = err.substr(0, err.find('\n'));
    if (why.starts_with("fwemu-pei: "))
      why.erase(0, 11);
    if (why.empty())
      why = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                              : "ended by signal " + std::to_string(WTERMSIG(status));
    log.Add("note", {{"text", "PEI side failed"},
                     {"status", WIFEXITED(status) ? WEXITSTATUS(status) : -1}});
    throw BootFailure("the PEI side failed: " + why);
  }
  // Anything else it said (a warning of a run that succeeded) goes to the transcript.
  for (std::size_t at = 0; at < err.size();) {
    auto end = err.find('\n', at);
    if (end == std::string::npos)
      end = err.size();
    if (end > at)
      log.Add("note", {{"text", "PEI: " + err.substr(at, end - at)}});
    at = end + 1;
  }
}

void Boot::Impl::RunPhase(Phase p) {
  auto runHooks = [&] {
    auto range = hooks.equal_range(static_cast<int>(p));
    // The hooks are copied before the first one runs. A hook that calls OnPhase() for this same
    // phase therefore does not change the list being walked, and the new hook is not run.
    std::vector<std::function<void(Boot &)>> list;
    for (auto it = range.first; it != range.second; ++it)
      list.push_back(it->second);
    for (auto &h : list)
      h(*self);
  };
  switch (p) {
  case Phase::Pei:
    RunPei();
    break;
  case Phase::CoreServices: {
    if (!options.noComponents) {
      // The factories are called after the lock is released: std::mutex is not recursive, so a
      // factory that used the registry would otherwise block on it. An empty options.components
      // selects all of them.
      std::vector<std::pair<std::string, ComponentFactory>> make;
      {
        auto &r = Components();
        std::lock_guard l(r.m);
        for (auto &[n, f] : r.factories)
          if (options.components.empty() ||
              std::find(options.components.begin(), options.components.end(), n) !=
                  options.components.end())
            make.push_back({n, f});
      }
      for (auto &[n, f] : make) {
        // A component added beforehand with AddComponent() takes the place of the registered one
        // of the same name.
        if (self->FindComponent(n))
          continue;
        components.push_back(f());
      }
    }
    // Attach every component (registered ones and those a test added).
    for (std::size_t i = 0; i < components.size(); ++i)
      components[i]->Attach(*self);
    break;
  }
  case Phase::Dispatch: {
    // The scenario's "dispatch" beats options.modules, and the default order applies only if both
    // are missing and noModules is off. An empty "dispatch" list is a valid wish to start nothing
    // and does not raise the failure below.
    std::vector<std::string> order = options.modules;
    if (options.scenario.contains("dispatch"))
      order = options.scenario["dispatch"].get<std::vector<std::string>>(); // checked: strings
    else if (order.empty() && !options.noModules)
      order = DefaultDispatchOrder();
    std::size_t dispatched = 0;
    for (auto &m : order) {
      // An entry that ends in .so is used as a path as it stands; a bare name such as
      // FlashStateDxe becomes FlashStateDxe.so in the image directory.
      std::filesystem::path so = m;
      if (so.extension() != ".so")
        so = imageDir / (m + ".so");
      if (!std::filesystem::exists(so))
        continue;
      self->LoadAndStartModule(so.string());
      ++dispatched;
    }
    // Modules were asked for and not one has an image: a boot of nothing is no boot.
    if (!order.empty() && dispatched == 0)
      throw BootFailure("no module to dispatch: " + imageDir.string() + " holds none of " +
                        order.front() + ".so" + (order.size() > 1 ? " and the others" : ""));
    break;
  }
  case Phase::EndOfDxe:
    self->SignalEventGroup(uefi::kEndOfDxeEventGroupGuid);
    break;
  // Returning here also skips the hooks, so those of the Setup phase run only if the options or
  // the scenario ask for setup.
  case Phase::Setup:
    if (!options.setup && !options.scenario.value("setup", false))
      return;
    break;
  // Here the hooks come before the event groups, while boot services have not yet been ended. The
  // early return keeps them from running a second time at the bottom.
  case Phase::Handoff:
    runHooks();
    // The OS loader's start: ready to boot, then the end of boot services.
    self->SignalEventGroup(uefi::kReadyToBootEventGroupGuid);
    self->SignalEventGroup(uefi::kExitBootServicesEventGroupGuid);
    return;
  default:
    break;
  }
  runHooks();
}

void Boot::Impl::Close(BootEnd how) {
  if (closed)
    return;
  // Set before the work, so that the destructor does nothing after Finish(), and a save that threw
  // is not tried again.
  closed = true;
  ended = how;
  // A reset throws the machine's memory away: there is nothing to report as leaked.
  bool reset = how == BootEnd::ColdReset || how == BootEnd::WarmReset || how == BootEnd::Shutdown;
  if (!reset)
    ReportLeaks();
  log.Add("boot-end", {{"how", BootEndName(how)}});
  // State is saved for each kind of end, resets included, since the next boot of a machine finds
  // it only in this directory.
  if (!options.stateDir.empty()) {
    vars.Save(options.stateDir);
    for (auto &[name, state] : persistent)
      WriteFileAtomic(options.stateDir / "components" / (name + ".json"), state.dump(2) + "\n");
  }
}

// Goes on from where the last call stopped and includes `last`, so a caller can run up to
// EndOfDxe, inspect the boot and let Run() do the rest. The counter moves before the phase runs,
// so a phase left by an exception is not repeated.
std::optional<BootEnd> Boot::RunUntil(Phase last) {
  auto &im = *impl_;
  while (!im.ended && im.nextPhase <= static_cast<int>(last)) {
    Phase p = static_cast<Phase>(im.nextPhase++);
    if (!Call([&] { im.RunPhase(p); }))
      break;
  }
  // Reached without an end of its own, a finished Handoff means that the OS took over. Stopping at
  // an earlier phase leaves the boot open.
  if (!im.ended && last == Phase::Handoff && im.nextPhase > static_cast<int>(Phase::Handoff))
    im.ended = BootEnd::Os;
  return im.ended;
}

// The place where BootEnded, thrown by End() deep inside some code, turns into a recorded end.
// Code is refused once the boot has ended, and other exceptions pass through to the caller.
bool Boot::Call(const std::function<void()> &code) {
  auto &im = *impl_;
  if (im.ended)
    return false;
  try {
    code();
    return true;
  } catch (const BootEnded &e) {
    im.ended = e.how;
    // The throw skipped the code that would have restored the task priority level, so it is set
    // back here.
    im.tpl = TPL_APPLICATION;
    return false;
  }
}

BootEnd Boot::Run() {
  RunUntil(Phase::Handoff);
  return Finish();
}

// May be called before the phases are through: a boot with no recorded end is then closed as
// BootEnd::Os. A repeated call returns the same end without saving again.
BootEnd Boot::Finish() {
  auto &im = *impl_;
  BootEnd how = im.ended.value_or(BootEnd::Os);
  im.Close(how);
  return how;
}

std::optional<BootEnd> Boot::Ended() const {
  return impl_->ended;
}

// Leaves by exception and unwinds to the nearest Boot::Call(). Used outside one, BootEnded reaches
// the caller and the end is not recorded.
[[noreturn]] void Boot::End(BootEnd how) {
  throw BootEnded{how};
}

// ---- simple members ---------------------------------------------------------------------------

Boot &Boot::Current() {
  if (!gCurrent)
    throw std::logic_error("no boot is running");
  return *gCurrent;
}
bool Boot::HasCurrent() {
  return gCurrent != nullptr;
}
EFI_SYSTEM_TABLE *Boot::SystemTable() {
  return &impl_->st;
}
EFI_BOOT_SERVICES *Boot::BootServices() {
  return &impl_->bs;
}
EFI_RUNTIME_SERVICES *Boot::RuntimeServices() {
  return &impl_->rt;
}
Transcript &Boot::Log() {
  return impl_->log;
}
const nlohmann::json &Boot::Scenario() const {
  return impl_->options.scenario;
}
AnswerQueue &Boot::Answers() {
  return *impl_->answers;
}
const BootOptions &Boot::Options() const {
  return impl_->options;
}

void Boot::InstallConfigurationTable(const EFI_GUID &guid, void *table) {
  EFI_GUID g = guid;
  impl_->bs.InstallConfigurationTable(&g, table);
}

// Read from the state directory on first use and kept from then on. Callers change the returned
// object in place and Close() writes it back, so changes after Close() are lost. Without a state
// directory it starts empty and is not saved.
nlohmann::json &Boot::PersistentState(const std::string &component) {
  auto &im = *impl_;
  auto it = im.persistent.find(component);
  if (it != im.persistent.end())
    return it->second;
  nlohmann::json state = nlohmann::json::object();
  if (!im.options.stateDir.empty()) {
    auto file = im.options.stateDir / "components" / (component + ".json");
    if (std::filesystem::exists(file)) {
      state = ReadJsonFile(file);
      if (!state.is_object())
        throw StateError(file.string() + ": the state of component " + component +
                         " must be an object");
    }
  }
  nlohmann::json &kept = im.persistent[component] = std::move(state);
  // Registers the address of the stored object, not of the local one, which was moved from. The
  // destructor clears this list.
  scenario::StateRoots().push_back(&kept);
  return kept;
}

// A hook for a phase that has already run is stored but not called, so register it before
// RunUntil() gets there.
void Boot::OnPhase(Phase phase, std::function<void(Boot &)> hook) {
  impl_->hooks.emplace(static_cast<int>(phase), std::move(hook));
}

void Boot::AddComponent(std::unique_ptr<Component> component) {
  auto &im = *impl_;
  // Taken before the move, after which `component` is null. The boot owns the object from then on.
  Component *c = component.get();
  im.components.push_back(std::move(component));
  // After the services were built, a component attaches at once.
  if (im.nextPhase > static_cast<int>(Phase::CoreServices))
    c->Attach(*this);
}

Component *Boot::FindComponent(const std::string &name) {
  for (auto &c : impl_->components)
    if (name == c->Name())
      return c.get();
  return nullptr;
}

std::optional<Boot::Variable> Boot::GetVariable(const std::u16string &name,
                                                const EFI_GUID &guid) const {
  auto v = impl_->vars.Find(guid, name);
  if (!v)
    return std::nullopt;
  return Variable{v->attributes, v->data};
}

void Boot::PutVariable(const std::u16string &name, const EFI_GUID &guid, Variable v) {
  impl_->vars.Put(guid, name, {v.attributes, std::move(v.data)});
}

void Boot::SetTime(const EFI_TIME &time) {
  // The emulated moment of the change is stored with the new time, so that the ticks before this
  // call can be told from those after it.
  impl_->baseTime = time;
  impl_->timeSetAt = impl_->now;
}

// ---- machine ----------------------------------------------------------------------------------

Machine::Machine(BootOptions base) : base_(std::move(base)) {
  // The queue is made once here and shared by pointer with each boot, so a later boot goes on with
  // the answers that earlier ones left.
  if (!base_.answers) {
    base_.answers = std::make_shared<AnswerQueue>();
    // The comma expression runs CheckScenario() first, which throws before anything is pushed if
    // an answer is not a string. A null scenario is skipped here and becomes an empty object in
    // Boot.
    if (base_.scenario.is_object() && (CheckScenario(base_.scenario), true))
      if (auto a = base_.scenario.find("answers"); a != base_.scenario.end())
        for (auto &s : *a)
          base_.answers->Push(s.get<std::string>());
  }
}

BootResult Machine::RunBoot(const std::function<void(Boot &)> &adjust) {
  // Each boot gets its own copy of the options but shares the answer queue; stored state passes
  // between boots only through the state directory.
  Boot boot(base_);
  if (adjust)
    adjust(boot);
  BootResult r;
  r.how = boot.Run();
  // Copied out, because the transcript belongs to the Boot, which is destroyed on return.
  r.transcript = boot.Log();
  return r;
}

} // namespace emu
