// The multi-boot scenario runner: starting state, boots with their inputs, expectations.
#include "tests/scenarios/ScenarioRunner.h"

#include "emulator/core/VariableStore.h"
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace emu::scenarios {

namespace {

// Runs a JSON scenario as a chain of boots over one state directory and turns what differs from
// the file into messages. RunScenario prepares the directory, then for each boot runs its actions,
// merges the scenario keys, boots in process or through fwemu's setup session, and gives the
// BootOutcome to the expectations named in the file. Actions and expectations are found by name in
// two maps that static registrars fill before main. Boots hand state on through the directory, so
// the first one that fails ends the run. Helpers throw Failure, which RunScenario catches and
// reports as text.
std::map<std::string, Action> &Actions() {
  static std::map<std::string, Action> actions;
  return actions;
}

// A function-local static, as for the actions: registrars in different source files run in no
// fixed order, and whichever calls first constructs the map. A plain global could be used before
// it exists.
std::map<std::string, Expectation> &Expectations() {
  static std::map<std::string, Expectation> expectations;
  return expectations;
}

// Matched by exact text. GuidOf parses a name that is not in here as a GUID itself.
const std::map<std::string, std::string> kGuidAliases = {
    {"setup", "FB3B9ECE-4ABA-4933-B49D-B4D67D892351"},
    {"factory", "20AB3EB1-3C8F-4A4C-B87E-372426066D97"},
    {"global", "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
    {"setupvar", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"},
    {"sasetup", "72C5E28C-7783-43A1-8767-FAD73FCCAFA4"},
};

// Derives from std::runtime_error, so actions may throw it under the contract of Action and the
// std::exception handlers of RunScenario turn it into a message.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Inside single quotes the shell leaves every character alone but the quote itself, which is
// closed, escaped and reopened: it's becomes 'it'\''s'. An empty string becomes '' and so stays an
// argument.
std::string Quote(const std::string &s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::u16string Utf16(const std::string &s) {
  std::u16string out;
  // Unsigned, so that a byte above 0x7F is not sign-extended: 0xE9 becomes 0x00E9, not 0xFFE9.
  for (unsigned char c : s) {
    out.push_back(c);
  }
  return out;
}

// Objects merge key by key (the boot's keys win); anything else is replaced.
nlohmann::json Merge(nlohmann::json base, const nlohmann::json &over) {
  // Arrays are replaced whole and a null in over is stored as a value, not taken as a removal.
  // Merging {"answers-left": 2} over {"pool": "clean", "answers-left": 0} keeps the pool entry and
  // changes the count to 2.
  if (!base.is_object() || !over.is_object()) {
    return over;
  }
  for (auto it = over.begin(); it != over.end(); ++it) {
    // The right side of an assignment is evaluated first since C++17, so contains() looks at the
    // object before base[...] adds the key.
    base[it.key()] = base.contains(it.key()) ? Merge(base[it.key()], it.value()) : it.value();
  }
  return base;
}

std::string StringField(const nlohmann::json &step, const char *key, const std::string &what) {
  // contains() is false for anything but an object, so a step of the wrong type ends in this
  // message too.
  if (!step.contains(key) || !step[key].is_string()) {
    throw Failure(what + ": \"" + key + "\" must be a string");
  }
  return step[key].get<std::string>();
}

// Only stdin that is not a terminal: the dialog fakes must never ask a person during a test.
void DetachStdin() {
  if (::isatty(STDIN_FILENO) == 0) {
    return;
  }
  // Replaces descriptor 0 for the rest of the process, not just for one scenario. If the open
  // fails, stdin stays as it was.
  int fd = ::open("/dev/null", O_RDONLY);
  if (fd >= 0) {
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
  }
}

// ---- Built-in actions --------------------------------------------------------------------------

void FwemuOrFail(const std::vector<std::string> &args, RunContext &ctx, int want = 0) {
  std::string out, err;
  int code = RunFwemu(args, ctx, &out, &err);
  // A scenario can demand a failing run: with "exit": 2 only exit code 2 passes, and 0 is reported
  // as a failure.
  if (code != want) {
    std::string line;
    for (const std::string &a : args) {
      line += " " + a;
    }
    throw Failure("fwemu" + line + " exited " + std::to_string(code) + " (wanted " +
                  std::to_string(want) + "): " + err);
  }
}

// The GUID goes to fwemu as written, alias or text, without GuidOf. Attributes may be a string,
// passed on unchanged, or a number, passed in decimal; without them the option is left out. If
// both "text" and "hex" are given, "text" wins, and if both are missing the error names "hex".
void VarSet(const nlohmann::json &step, RunContext &ctx) {
  std::vector<std::string> args = {"var", "set", StringField(step, "name", "var set")};
  args.insert(args.end(), {"--guid", step.value("guid", std::string("setup"))});
  if (step.contains("attributes")) {
    args.insert(args.end(), {"--attributes", step["attributes"].is_string()
                                                 ? step["attributes"].get<std::string>()
                                                 : std::to_string(step["attributes"].get<int>())});
  }
  if (step.contains("text")) {
    args.insert(args.end(), {"--text", StringField(step, "text", "var set")});
  } else {
    args.insert(args.end(), {"--hex", StringField(step, "hex", "var set")});
  }
  FwemuOrFail(args, ctx);
}

void VarDelete(const nlohmann::json &step, RunContext &ctx) {
  FwemuOrFail({"var", "delete", StringField(step, "name", "var delete"), "--guid",
               step.value("guid", std::string("setup"))},
              ctx);
}

void Fwemu(const nlohmann::json &step, RunContext &ctx) {
  if (!step.contains("args") || !step["args"].is_array()) {
    throw Failure("fwemu: \"args\" must be a list of strings");
  }
  std::vector<std::string> args;
  for (const nlohmann::json &a : step["args"]) {
    if (!a.is_string()) {
      throw Failure("fwemu: \"args\" must be a list of strings");
    }
    args.push_back(a.get<std::string>());
  }
  FwemuOrFail(args, ctx, step.value("exit", 0));
}

// The macro names its static object after __LINE__, so there can be only one registration on a
// line.
SCENARIO_ACTION("var set", VarSet);
SCENARIO_ACTION("var delete", VarDelete);
SCENARIO_ACTION("fwemu", Fwemu);

// ---- Built-in expectations ---------------------------------------------------------------------

std::vector<std::string> ExpectEnd(const nlohmann::json &want, const BootOutcome &boot) {
  if (!want.is_string() || want.get<std::string>() != boot.how) {
    return {"the boot ended " + boot.how + ", wanted " + want.dump()};
  }
  return {};
}

std::vector<std::string> ExpectDialogs(const nlohmann::json &want, const BootOutcome &boot) {
  std::vector<TranscriptEvent> shown = boot.log.Of("dialog");
  if (!want.is_array()) {
    return {"\"dialogs\" must be a list"};
  }
  std::vector<std::string> out;
  // With different counts a comparison by position would blame the wrong dialogs, so all the shown
  // titles and lines are listed instead. With equal counts each dialog is held against the entry
  // at its own position, and only the fields named there matter.
  if (shown.size() != want.size()) {
    std::string list;
    for (const TranscriptEvent &d : shown) {
      list += "\n    " + d.fields.value("title", nlohmann::json()).dump() + " " +
              d.fields.value("lines", nlohmann::json()).dump();
    }
    out.push_back(std::to_string(shown.size()) + " dialog(s) shown, wanted " +
                  std::to_string(want.size()) + ":" + list);
    return out;
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    std::string path;
    if (!Contains(shown[i].fields, want[i], &path)) {
      out.push_back("dialog " + std::to_string(i + 1) + " differs at " + path + ": shown " +
                    shown[i].fields.dump());
    }
  }
  return out;
}

std::vector<std::string> ExpectVariables(const nlohmann::json &want, const BootOutcome &boot) {
  if (!want.is_object()) {
    return {"\"variables\" must be an object of name: hex | null | true"};
  }
  VariableStore store;
  // Loaded anew from the state directory, so the check sees what the boot left on disk.
  store.Load(boot.stateDir);
  std::vector<std::string> out;
  for (auto it = want.begin(); it != want.end(); ++it) {
    std::string key = it.key(), guid = "setup", name = key;
    // Split at the first colon: "global:BootOrder" looks for BootOrder under the global GUID,
    // while a key without a colon is a name under setup. A name that itself holds a colon needs
    // the GUID in front.
    if (auto colon = key.find(':'); colon != std::string::npos) {
      guid = key.substr(0, colon);
      name = key.substr(colon + 1);
    }
    const StoredVariable *v = store.Find(GuidOf(guid), Utf16(name));
    const nlohmann::json &w = it.value();
    if (w.is_null()) {
      if (v != nullptr) {
        out.push_back("variable " + key + " is present (" + ToHex(v->data.data(), v->data.size()) +
                      "), wanted absent");
      }
      continue;
    }
    if (v == nullptr) {
      out.push_back("variable " + key + " is absent");
      continue;
    }
    // true asks only for presence, which the null test above has already settled.
    if (w.is_boolean() && w.get<bool>()) {
      continue;
    }
    nlohmann::json have = {{"data", ToHex(v->data.data(), v->data.size())},
                           {"attributes", v->attributes}};
    // A plain string is short for {"data": hex}. The object form can also name "attributes", or
    // those alone, since Contains ignores what is not asked for.
    nlohmann::json wanted = w.is_string() ? nlohmann::json{{"data", w}} : w;
    if (wanted.contains("data") && wanted["data"].is_string()) {
      std::string hex = wanted["data"].get<std::string>();
      // Spaces and case in the file's hex do not count: "01 AB" is compared as "01ab". The edit is
      // made on a copy, so the scenario itself stays as read.
      hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
      std::transform(hex.begin(), hex.end(), hex.begin(), ::tolower);
      wanted["data"] = hex;
    }
    std::string path;
    if (!Contains(have, wanted, &path)) {
      out.push_back("variable " + key + " is " + have.dump() + ", wanted " + wanted.dump());
    }
  }
  return out;
}

std::vector<std::string> ExpectComponents(const nlohmann::json &want, const BootOutcome &boot) {
  if (!want.is_object()) {
    return {"\"components\" must be an object of component: state"};
  }
  std::vector<std::string> out;
  for (auto it = want.begin(); it != want.end(); ++it) {
    auto file = boot.stateDir / "components" / (it.key() + ".json");
    // A component without a file counts as an empty object: wanting {} passes, and wanting a key
    // fails with the path of that key.
    nlohmann::json have = nlohmann::json::object();
    if (std::filesystem::exists(file)) {
      have = ReadJsonFile(file);
    }
    std::string path;
    if (!Contains(have, it.value(), &path)) {
      out.push_back("component " + it.key() + " differs at " + path + ": state " + have.dump());
    }
  }
  return out;
}

nlohmann::json EventJson(const TranscriptEvent &e) {
  nlohmann::json j = e.fields;
  // The event's name becomes an ordinary key, so one Contains call can match name and fields
  // together.
  j["event"] = e.event;
  return j;
}

std::vector<std::string> ExpectEvents(const nlohmann::json &want, const BootOutcome &boot) {
  if (!want.is_array()) {
    return {"\"events\" must be a list"};
  }
  const auto &events = boot.log.Events();
  std::size_t at = 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    bool found = false;
    // The position is kept from one wanted event to the next and moves past each match, so an
    // event serves only one entry. For the events A, B, A the list [A, A] matches the first and
    // third, while [B, A, B] fails because nothing is left for the last B. Other events in between
    // are skipped.
    for (; at < events.size() && !found; ++at) {
      std::string path;
      found = Contains(EventJson(events[at]), want[i], &path);
    }
    if (!found) {
      return {"no event " + want[i].dump() + " (in this order after the events before it)"};
    }
  }
  return {};
}

std::vector<std::string> ExpectNoEvents(const nlohmann::json &want, const BootOutcome &boot) {
  if (!want.is_array()) {
    return {"\"no-events\" must be a list"};
  }
  std::vector<std::string> out;
  for (const TranscriptEvent &e : boot.log.Events()) {
    for (const nlohmann::json &w : want) {
      std::string path;
      // Only the named fields are compared, so a short entry forbids more: {"event": "smm"} rules
      // out every smm event, whatever its fields.
      if (Contains(EventJson(e), w, &path)) {
        out.push_back("unwanted event " + EventJson(e).dump());
      }
    }
  }
  return out;
}

std::vector<std::string> ExpectAnswersLeft(const nlohmann::json &want, const BootOutcome &boot) {
  // The order matters: get() throws on a value that is not a number, and a negative count must be
  // turned away before the cast makes a huge unsigned number of it.
  if (!want.is_number_integer() || want.get<long long>() < 0 ||
      static_cast<std::size_t>(want.get<long long>()) != boot.answersLeft) {
    return {std::to_string(boot.answersLeft) + " answer(s) left unused, wanted " + want.dump()};
  }
  return {};
}

// "pool": "clean" (the default) or "any" for a boot that provokes pool faults on purpose.
std::vector<std::string> ExpectPool(const nlohmann::json &want, const BootOutcome &boot) {
  if (want == "any") {
    return {};
  }
  if (want != "clean") {
    return {"\"pool\" is \"clean\" or \"any\""};
  }
  std::vector<std::string> out;
  for (const TranscriptEvent &e : boot.log.Events()) {
    // A leak event is let through when it has the field "expected", whatever its value. The other
    // three kinds fail the boot in any form.
    if (e.event == "pool-error" || (e.event == "leak" && !e.fields.contains("expected")) ||
        e.event == "unexpected-call" || e.event == "tpl-error") {
      out.push_back(Transcript::ToHuman(e));
    }
  }
  return out;
}

SCENARIO_EXPECTATION("end", ExpectEnd);
SCENARIO_EXPECTATION("dialogs", ExpectDialogs);
SCENARIO_EXPECTATION("variables", ExpectVariables);
SCENARIO_EXPECTATION("components", ExpectComponents);
SCENARIO_EXPECTATION("events", ExpectEvents);
SCENARIO_EXPECTATION("no-events", ExpectNoEvents);
SCENARIO_EXPECTATION("answers-left", ExpectAnswersLeft);
SCENARIO_EXPECTATION("pool", ExpectPool);

// ---- Boots -------------------------------------------------------------------------------------

std::vector<std::string> Answers(const nlohmann::json &boot) {
  std::vector<std::string> out;
  // One arm is a temporary, so the result is a copy in both cases, and the const reference keeps
  // it alive to the end of the function.
  const nlohmann::json &a = boot.contains("answers") ? boot["answers"] : nlohmann::json::array();
  if (!a.is_array()) {
    throw Failure("\"answers\" must be a list of strings");
  }
  for (const nlohmann::json &x : a) {
    if (!x.is_string()) {
      throw Failure("\"answers\" must be a list of strings");
    }
    out.push_back(x.get<std::string>());
  }
  return out;
}

BootOutcome RunInProcess(const nlohmann::json &scenario, const std::vector<std::string> &answers,
                         bool pei, const RunContext &ctx) {
  BootOptions o;
  o.stateDir = ctx.stateDir;
  o.scenario = scenario;
  o.runPei = pei;
  o.answers = std::make_shared<AnswerQueue>();
  for (const std::string &a : answers) {
    o.answers->Push(a);
  }
  BootOutcome outcome;
  outcome.stateDir = ctx.stateDir;
  try {
    // The boot lives only inside the try block, so its end, log and count of remaining answers are
    // copied into the outcome before it is destroyed.
    Boot boot(std::move(o));
    outcome.how = BootEndName(boot.Run());
    outcome.log = boot.Log();
    outcome.answersLeft = boot.Answers().Size();
  } catch (const std::invalid_argument &e) {
    // The prefix tells a mistake in the scenario from bad state on disk and from a fault of the
    // emulator. The std::exception handler must stay last, or it would take this case as well.
    throw Failure(std::string("scenario: ") + e.what());
  } catch (const StateError &e) {
    throw Failure(std::string("state: ") + e.what());
  } catch (const std::exception &e) {
    throw Failure(std::string("emulator fault: ") + e.what());
  }
  return outcome;
}

// A scripted setup session through fwemu setup: {"formset": NAME, "steps": [{"goto": F},
// {"set": "Q=V"}, {"press": Q}, {"answer": A}], "save": true | false}.
BootOutcome RunSetup(const nlohmann::json &setup, const nlohmann::json &scenario, RunContext &ctx) {
  if (!setup.is_object()) {
    throw Failure("\"setup\" must be an object");
  }
  std::vector<std::string> args = {"setup", "--json", "--formset",
                                   StringField(setup, "formset", "setup")};
  const nlohmann::json &steps = setup.contains("steps") ? setup["steps"] : nlohmann::json::array();
  for (const nlohmann::json &s : steps) {
    // The size test comes before begin().value(), which needs an element to look at. A list or
    // object as the value is refused because it has no form as a single argument.
    if (!s.is_object() || s.size() != 1 || !s.begin().value().is_primitive()) {
      throw Failure("setup: every step is one of {\"goto\": F}, {\"set\": \"Q=V\"}, "
                    "{\"press\": Q}, {\"answer\": A}");
    }
    const std::string kind = s.begin().key();
    if (kind != "goto" && kind != "set" && kind != "press" && kind != "answer") {
      throw Failure("setup: unknown step " + kind);
    }
    const nlohmann::json &v = s.begin().value();
    // Steps keep their order as options: {"goto": "Main"} and {"set": "Q=1"} become --goto Main
    // --set Q=1.
    args.push_back("--" + kind);
    // dump() would put quotes around a string, so it serves only the other values: 5 becomes 5 and
    // true becomes true.
    args.push_back(v.is_string() ? v.get<std::string>() : v.dump());
  }
  args.push_back(setup.value("save", true) ? "--save" : "--discard");
  auto file = ctx.scratchDir / "setup-scenario.json";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before fwemu is started on it.
  std::ofstream(file) << scenario.dump();
  args.insert(args.end(), {"--scenario", file.string()});

  std::string out, err;
  int code = RunFwemu(args, ctx, &out, &err);
  if (code != setup.value("exit", 0)) {
    throw Failure("fwemu setup exited " + std::to_string(code) + ": " + err);
  }
  BootOutcome outcome;
  outcome.stateDir = ctx.stateDir;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) {
      continue;
    }
    // With exceptions turned off a bad line gives a discarded value, which is not an object, so
    // broken JSON and JSON that is no event end in the same message.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || !j.contains("event")) {
      throw Failure("fwemu setup printed a line that is not an event: " + line);
    }
    std::string kind = j["event"].get<std::string>();
    // The transcript keeps the name apart from the fields, and EventJson puts it back for
    // matching. Without a boot-end event outcome.how stays empty, so an "end" expectation fails.
    j.erase("event");
    if (kind == "boot-end") {
      outcome.how = j.value("how", "");
    }
    outcome.log.Add(kind, j);
  }
  return outcome;
}

// Counts from one: index 1 with the name "confirm" gives "boot 2 (confirm)". It works on a boot
// that is not an object too, which matters because RunScenario calls it before checking that.
std::string Where(std::size_t index, const nlohmann::json &boot) {
  std::string w = "boot " + std::to_string(index + 1);
  if (boot.contains("name") && boot["name"].is_string()) {
    w += " (" + boot["name"].get<std::string>() + ")";
  }
  return w;
}

void Prepare(const nlohmann::json &file, RunContext &ctx) {
  // Nothing may survive from an earlier run in the same place, or the first boot would not start
  // from the state the file describes.
  std::filesystem::remove_all(ctx.stateDir);
  std::filesystem::create_directories(ctx.stateDir);
  std::filesystem::create_directories(ctx.scratchDir);
  const std::string start = file.value("start", std::string("sample"));
  if (start == "sample") {
    SeedSampleNotebook(ctx.stateDir);
  } else if (start != "blank") {
    throw Failure("\"start\" is \"sample\" or \"blank\", not \"" + start + "\"");
  }
  if (file.contains("components")) {
    const nlohmann::json &c = file["components"];
    if (!c.is_object()) {
      throw Failure("\"components\" must be an object of component: state");
    }
    std::filesystem::create_directories(ctx.stateDir / "components");
    for (auto it = c.begin(); it != c.end(); ++it) {
      // Written after the seeding, so the state given here is the component's whole file and is
      // not merged with a seeded one.
      WriteFileAtomic(ctx.stateDir / "components" / (it.key() + ".json"), it.value().dump(2));
    }
  }
}

} // namespace

void RegisterAction(const std::string &name, Action action) {
  // A later registration under the same name replaces the earlier one without a word. Across
  // source files the order is not fixed, so names have to be unique.
  Actions()[name] = std::move(action);
}

void RegisterExpectation(const std::string &name, Expectation expectation) {
  Expectations()[name] = std::move(expectation);
}

EFI_GUID GuidOf(const std::string &text) {
  auto it = kGuidAliases.find(text);
  auto g = GuidFromString(it != kGuidAliases.end() ? it->second : text);
  if (!g) {
    throw Failure("bad GUID \"" + text + "\"");
  }
  return *g;
}

int RunFwemu(const std::vector<std::string> &args, const RunContext &ctx, std::string *out,
             std::string *err) {
  std::string line = Quote(FWEMU_BINARY);
  for (const std::string &a : args) {
    line += " " + Quote(a);
  }
  // The state directory is added here, so callers leave it out of args. The redirection gives the
  // program an empty stdin, so a read ends at once instead of waiting for input.
  line += " --state " + Quote(ctx.stateDir.string()) + " </dev/null";
  // A nonzero exit code is returned and not thrown, so judging it is left to the caller. out and
  // err are both written and must not be null.
  fwtest::ProgramRun run = fwtest::RunProgram(line);
  *out = run.out;
  *err = run.err;
  return run.code;
}

// The path is built from the inside out as the calls return: a difference in the second line of a
// dialog goes from "" to "[1]" to ".lines[1]". A wrong type or list length stops at the
// container's own name, and at the top level path is not touched. It must not be null.
bool Contains(const nlohmann::json &have, const nlohmann::json &want, std::string *path) {
  if (want.is_object()) {
    if (!have.is_object()) {
      return false;
    }
    for (auto it = want.begin(); it != want.end(); ++it) {
      std::string sub;
      if (!have.contains(it.key()) || !Contains(have[it.key()], it.value(), &sub)) {
        *path = "." + it.key() + sub;
        return false;
      }
    }
    return true;
  }
  if (want.is_array()) {
    // Lists need the same length, but their elements are matched by containment again: [{"a": 1}]
    // fits [{"a": 1, "b": 2}], but not a list of two.
    if (!have.is_array() || have.size() != want.size()) {
      return false;
    }
    for (std::size_t i = 0; i < want.size(); ++i) {
      std::string sub;
      if (!Contains(have[i], want[i], &sub)) {
        *path = "[" + std::to_string(i) + "]" + sub;
        return false;
      }
    }
    return true;
  }
  return have == want;
}

std::vector<std::filesystem::path> ScenarioFiles(const std::filesystem::path &root) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(root)) {
    return files;
  }
  for (const auto &feature : std::filesystem::directory_iterator(root)) {
    // Exactly one level is searched: a .json file directly under root or deeper than a feature
    // directory is not found. A missing root gives an empty list.
    if (!feature.is_directory()) {
      continue;
    }
    for (const auto &f : std::filesystem::directory_iterator(feature.path())) {
      if (f.is_regular_file() && f.path().extension() == ".json") {
        files.push_back(f.path());
      }
    }
  }
  // Directory iteration has no fixed order, so sorting makes the list the same on each run.
  std::sort(files.begin(), files.end());
  return files;
}

// workDir belongs to this call and is deleted at the end, on failure too, so pass a directory that
// holds nothing else. What is needed to understand a failure is in the returned text.
std::vector<std::string> RunScenario(const nlohmann::json &file,
                                     const std::filesystem::path &workDir) {
  DetachStdin();
  RunContext ctx;
  ctx.stateDir = workDir / "state";
  ctx.scratchDir = workDir / "scratch";
  std::vector<std::string> failures;
  try {
    if (!file.is_object() || !file.contains("boots") || !file["boots"].is_array() ||
        file["boots"].empty()) {
      throw Failure("a scenario is an object with a non-empty list \"boots\"");
    }
    Prepare(file, ctx);
    const nlohmann::json base = file.value("scenario", nlohmann::json::object());
    const bool pei = file.value("pei", false);
    const nlohmann::json &boots = file["boots"];
    // A boot that went wrong leaves a state the later boots were not written for, so the loop
    // stops at the first failure instead of reporting what follows from it.
    for (std::size_t i = 0; i < boots.size() && failures.empty(); ++i) {
      const nlohmann::json &b = boots[i];
      ctx.where = Where(i, b);
      try {
        if (!b.is_object()) {
          throw Failure("a boot is an object");
        }
        for (auto it = b.begin(); it != b.end(); ++it) {
          static const char *kKeys[] = {"name",  "before", "scenario", "answers",
                                        "setup", "expect", "note"};
          // A misspelt key such as "expects" would otherwise be ignored and the boot would pass
          // unchecked. "note" is accepted but not read.
          if (std::find_if(std::begin(kKeys), std::end(kKeys),
                           [&](const char *k) { return it.key() == k; }) == std::end(kKeys)) {
            throw Failure("unknown boot key \"" + it.key() + "\"");
          }
        }
        for (const nlohmann::json &step : b.value("before", nlohmann::json::array())) {
          const std::string name = step.is_object() ? step.value("action", "") : "";
          auto action = Actions().find(name);
          if (action == Actions().end()) {
            throw Failure("unknown action " + step.dump());
          }
          // Actions run before this boot's scenario is merged, and each sees the directory as the
          // earlier boots and actions left it. One that throws skips the boot.
          action->second(step, ctx);
        }
        nlohmann::json scenario = Merge(base, b.value("scenario", nlohmann::json::object()));
        // The file's variables belong to the starting state and go into the first boot only;
        // repeating them would undo what earlier boots changed. Those of the merged scenario are
        // appended, so [A] in the file and [B] in the scenario give [A, B].
        if (i == 0 && file.contains("variables")) {
          nlohmann::json vars = file["variables"];
          for (const nlohmann::json &v : scenario.value("variables", nlohmann::json::array())) {
            vars.push_back(v);
          }
          scenario["variables"] = vars;
        }
        std::vector<std::string> answers = Answers(b);
        BootOutcome outcome;
        if (b.contains("setup")) {
          if (!answers.empty()) {
            throw Failure("a setup session takes its dialog answers as {\"answer\": A} steps");
          }
          outcome = RunSetup(b["setup"], scenario, ctx);
        } else {
          outcome = RunInProcess(scenario, answers, pei, ctx);
        }
        // These defaults check a boot even when it has no "expect". Merge lets the file override
        // one and keep the other.
        nlohmann::json expect = {{"pool", "clean"}, {"answers-left", 0}};
        expect = Merge(expect, b.value("expect", nlohmann::json::object()));
        if (b.contains("setup")) {
          expect.erase("answers-left"); // the session's own keys are not counted
        }
        std::vector<std::string> mismatches;
        // The keys of a JSON object are sorted, so checks run by name and not in the order of the
        // file. An unknown name is only a mismatch, so the remaining checks still run.
        for (auto it = expect.begin(); it != expect.end(); ++it) {
          auto check = Expectations().find(it.key());
          if (check == Expectations().end()) {
            mismatches.push_back("unknown expectation \"" + it.key() + "\"");
            continue;
          }
          for (std::string &m : check->second(it.value(), outcome)) {
            mismatches.push_back(std::move(m));
          }
        }
        for (std::string &m : mismatches) {
          failures.push_back(ctx.where + ": " + m);
        }
        // The transcript is added once, after all the mismatches of the boot.
        if (!mismatches.empty()) {
          failures.push_back(ctx.where + " transcript:\n" + outcome.log.Human());
        }
      } catch (const std::exception &e) {
        // Caught inside the loop so that the message carries the boot's name. The outer handler
        // takes what fails before the first boot, such as a bad "start".
        failures.push_back(ctx.where + ": " + e.what());
      }
    }
  } catch (const std::exception &e) {
    failures.push_back(e.what());
  }
  std::error_code ec;
  // The error_code form does not throw, so a failed cleanup neither hides the result nor breaks
  // the promise that no exception leaves.
  std::filesystem::remove_all(workDir, ec);
  return failures;
}

} // namespace emu::scenarios
