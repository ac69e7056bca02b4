// fwemu forms and fwemu setup: the setup formsets as the browser shows them, and a browser session
// (scripted or on the terminal) in a boot of the notebook.
//
// Both boot on a throw-away copy of the state directory.  forms never writes the copy back;
// setup writes it back (every file through a temporary file and a rename) once the session ran
// to its end, so a script that turns out to be wrong leaves the state as it was.
#include "cli/frontend/Cli.h"
#include "cli/frontend/TempCleanup.h"

#include "emulator/Boot.h"
#include "emulator/common/HostText.h"
#include "emulator/core/VariableStore.h"
#include "emulator/hii/Browser.h"
#include "emulator/services/JsonValues.h"
#include "emulator/hii/HiiComponent.h"

#include <Uefi/Guid/GlobalVariable.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>

namespace fwemu {
namespace {

namespace ifr = emu::hii::ifr;

// The four formsets of the setup forms driver, by the name the commands take.
struct FormsetName {
  const char *name;
  const char *guid;
};
const FormsetName kFormsets[] = {
    {"Main", "4D2B0B66-3C1E-4115-B810-30EF8669EB08"},
    {"Advanced", "61F90F18-922D-4F5A-BA21-5D11ED8DD1D5"},
    {"Security", "D6E5D4DD-1537-4680-B804-676FB7E36DB5"},
    {"UEFI Drivers", "23D6D0FE-1F6F-4260-8AE2-5E97BF09B0C9"},
};

std::string Lower(std::string s) {
  for (char &c : s)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

const FormsetName *FormsetByName(const std::string &name) {
  for (const FormsetName &f : kFormsets)
    if (Lower(f.name) == Lower(name))
      return &f;
  throw UsageError("unknown formset \"" + name +
                   "\" (want Main, Advanced, Security or \"UEFI Drivers\")");
}

const FormsetName *FormsetByGuid(const EFI_GUID &guid) {
  for (const FormsetName &f : kFormsets)
    if (emu::GuidToString(guid) == f.guid)
      return &f;
  return nullptr;
}

// A number as the commands take it: decimal or 0x hex, at most `max`.
std::optional<uint64_t> Number(const std::string &text, uint64_t max) {
  return hosttext::ParseNumber(text, max);
}

std::string Slurp(const std::filesystem::path &file) {
  std::ifstream in(file, std::ios::binary);
  if (!in)
    throw emu::StateError("cannot read " + file.string());
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Files of a state directory that belong to its content (not the lock, not a writer's temporary
// file), relative to it.
std::vector<std::filesystem::path> ContentFiles(const std::filesystem::path &dir) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(dir))
    return files;
  for (auto &entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file())
      continue;
    auto rel = std::filesystem::relative(entry.path(), dir);
    std::string name = rel.filename().string();
    if (rel == hoststate::kLockFileName || name.find(".tmp") != std::string::npos)
      continue;
    files.push_back(rel);
  }
  return files;
}

// A private copy of a state directory, removed when it goes.  The copy remembers what it read, so
// that writing back touches only the files the session changed, and none that another command
// changed in the meantime.
class ScratchState {
public:
  // Copies the state directory `given` (--state; empty: the per-user notebook) under its read
  // lock; a directory that does not exist is an empty state.  The copy is the user's own (read
  // and write for the user), whatever the permissions of the source.
  explicit ScratchState(const std::string &given) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "fwemu-state-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr)
      throw std::runtime_error("cannot create a temporary state directory");
    dir_ = tmpl;
    cleanup_ = TempCleanup::Add(dir_);
    if (!given.empty() && !std::filesystem::exists(given))
      return;
    fwemu::State source = fwemu::OpenState(given, hoststate::StateAccess::Read);
    const std::filesystem::path &from = source.dir;
    for (const auto &rel : ContentFiles(from)) {
      std::string content = Slurp(from / rel);
      std::filesystem::create_directories((dir_ / rel).parent_path());
      std::ofstream out(dir_ / rel, std::ios::binary);
      out << content;
      if (!out)
        throw std::runtime_error("cannot write the temporary copy " + (dir_ / rel).string());
      read_[rel] = std::move(content);
    }
  }
  ~ScratchState() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    TempCleanup::Remove(cleanup_);
  }
  ScratchState(const ScratchState &) = delete;
  ScratchState &operator=(const ScratchState &) = delete;
  const std::filesystem::path &Dir() const { return dir_; }

  // The files the session changed or created, written into `to` under its write lock (each
  // through a temporary file and a rename).  Nothing is written when one of them changed in `to`
  // since the copy was made: the command fails (RunError) and names the file.
  void WriteBack(const std::string &given) const {
    std::map<std::filesystem::path, std::string> changed;
    for (const auto &rel : ContentFiles(dir_)) {
      std::string now = Slurp(dir_ / rel);
      auto it = read_.find(rel);
      if (it == read_.end() || it->second != now)
        changed[rel] = std::move(now);
    }
    if (changed.empty())
      return;
    fwemu::State target = fwemu::OpenState(given, hoststate::StateAccess::Write);
    const std::filesystem::path &to = target.dir;
    for (const auto &[rel, content] : changed) {
      auto file = to / rel;
      auto it = read_.find(rel);
      bool exists = std::filesystem::exists(file);
      if (it == read_.end() ? exists : (!exists || Slurp(file) != it->second))
        throw RunError(file.string() +
                       " changed while the session ran (another fwemu command wrote it); the "
                       "session's changes are not saved");
    }
    for (const auto &[rel, content] : changed)
      emu::WriteFileAtomic(to / rel, content);
  }

private:
  std::filesystem::path dir_;
  std::map<std::filesystem::path, std::string> read_;
  int cleanup_ = -1;
};

nlohmann::json ReadScenario(const std::string &file) {
  if (file.empty())
    return nlohmann::json::object();
  nlohmann::json j;
  try {
    j = emu::ReadJsonFile(file);
  } catch (const emu::StateError &e) {
    throw UsageError(std::string("scenario: ") + e.what());
  }
  if (!j.is_object())
    throw UsageError("scenario " + file + " is not an object");
  try {
    emu::CheckScenario(j);
  } catch (const std::invalid_argument &e) {
    throw UsageError(std::string("scenario: ") + e.what());
  }
  return j;
}

// A session writes its state back at the end: a directory it could not write is refused before
// anything boots, rather than after the user's session.
void CheckWritable(const std::string &given) {
  std::filesystem::path dir =
      given.empty() ? emu::DefaultStateDirPath() : std::filesystem::path(given);
  if (std::filesystem::exists(dir) && !std::filesystem::is_directory(dir))
    throw UsageError("state directory " + dir.string() + " is not a directory");
  if (std::filesystem::exists(dir) && ::access(dir.c_str(), W_OK) != 0)
    throw emu::StateError("cannot write " + dir.string() + ": " + std::strerror(errno));
}

// Boot options common to both commands.
emu::BootOptions Options(const std::filesystem::path &scratch, const std::string &images,
                         const std::string &scenario) {
  emu::BootOptions o;
  o.scenario = ReadScenario(scenario);
  o.stateDir = scratch;
  if (!images.empty()) {
    if (!std::filesystem::is_directory(images))
      throw UsageError("image directory " + images + " does not exist");
    o.imageDir = images;
  }
  o.answers = std::make_shared<emu::AnswerQueue>();
  if (o.scenario.contains("answers"))
    for (auto &a : o.scenario["answers"])
      o.answers->Push(a.get<std::string>());
  return o;
}

// Dialogs shown during a scripted run take their default answers instead of asking the terminal.
void StdinFromNull() {
  int fd = ::open("/dev/null", O_RDONLY);
  if (fd >= 0) {
    ::dup2(fd, STDIN_FILENO);
    ::close(fd);
  }
}

// Leaks (other than declared permanent allocations) and pool errors, one line each on stderr.
int ReportPoolFaults(const emu::Transcript &t) {
  int faults = 0;
  for (const emu::TranscriptEvent &e : t.Events()) {
    if (e.event == "pool-error" || (e.event == "leak" && !e.fields.contains("expected"))) {
      std::fprintf(stderr, "fwemu: %s\n", emu::Transcript::ToHuman(e).c_str());
      ++faults;
    }
  }
  return faults;
}

// A session that cannot go on as asked (exit 1, not an emulator fault).
struct SessionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Runs a boot's body; scenario errors are bad input, anything else an emulator fault (exit 1).
template <typename F>
int Guarded(F body) {
  try {
    return body();
  } catch (const UsageError &) {
    throw;
  } catch (const emu::StateError &) {
    throw;
  } catch (const std::filesystem::filesystem_error &) {
    throw;
  } catch (const emu::scenario::StateValueError &e) {
    throw UsageError(std::string("component state: ") + e.what());
  } catch (const std::invalid_argument &e) {
    throw UsageError(std::string("scenario: ") + e.what());
  } catch (const emu::BootFailure &e) {
    std::fflush(stdout);
    std::fprintf(stderr, "fwemu: %s\n", e.what());
    return 1;
  } catch (const SessionError &e) {
    std::fflush(stdout);
    std::fprintf(stderr, "fwemu: %s\n", e.what());
    return 1;
  } catch (const std::exception &e) {
    std::fflush(stdout);
    std::fprintf(stderr, "fwemu: emulator fault: %s\n", e.what());
    return 1;
  }
}

// ---- Scripted session --------------------------------------------------------------------------

// Drives the browser through its keys: at every form it shows (a "form" event, logged just before
// the browser waits for a key) the next key is worked out and queued, one at a time, so the script
// follows what is really on the screen (conditions, callbacks, the cursor).
class Script {
public:
  Script(std::shared_ptr<emu::AnswerQueue> answers, const FormsetName *target,
         std::vector<SetupStep> steps, bool interactive, bool save)
      : answers_(std::move(answers)), target_(target), steps_(std::move(steps)),
        interactive_(interactive), save_(save) {}

  // At the Setup phase, before the browser opens: finds the formset and checks every step against
  // its forms and questions (bad input throws UsageError).
  void Prepare(emu::hii::HiiService &hii) {
    hii_ = &hii;
    if (target_ == nullptr)
      return;
    size_t index = 0;
    bool found = false;
    for (auto &list : hii.Db().Lists()) {
      for (ifr::FormSet &fs : hii.FormSetsOf(*list)) {
        if (!found && emu::GuidToString(fs.Guid) == target_->guid) {
          set_ = fs;
          frontIndex_ = index;
          found = true;
        }
        ++index;
      }
    }
    if (!found)
      throw SessionError(std::string("formset ") + target_->name +
                         " is not published in this boot");
    for (const SetupStep &s : steps_) {
      if (s.kind == SetupStep::Answer) {
        // Checked: never the first step.  The dialog may change the value (a warning the user
        // cancels puts the old one back), so an answered step's value is not checked.
        plan_.back().followUps.push_back(s.text);
        plan_.back().answered = true;
      } else
        plan_.push_back(Plan(s));
    }
    prepared_ = true;
  }

  void OnEvent(const emu::TranscriptEvent &e) {
    if (!prepared_ || e.event != "form" || !answers_->Empty())
      return;
    const nlohmann::json &f = e.fields;
    if (f.value("formset", "") == "front-page") {
      if (!opened_) {
        if (frontCursor_ < frontIndex_) {
          Key("Down");
          ++frontCursor_;
        } else {
          Key("Enter");
          opened_ = true;
        }
      } else if (!interactive_) {
        Key("Esc");
      }
      return;
    }
    if (interactive_ || f.value("formset", "") != target_->guid)
      return;
    shown_ = true;
    EFI_FORM_ID form = f.value("form", 0);
    std::vector<EFI_QUESTION_ID> selectable;
    std::map<EFI_QUESTION_ID, bool> present; // question -> grayed
    for (const nlohmann::json &it : f["items"]) {
      if (!it.contains("question"))
        continue;
      EFI_QUESTION_ID q = it["question"].get<EFI_QUESTION_ID>();
      bool grayed = it.value("grayed", false);
      present[q] = grayed;
      if (!grayed)
        selectable.push_back(q);
    }
    Check(form);
    if (!failure_.empty()) {
      Key("Esc");
      return;
    }
    Act(form, selectable, present);
  }

  const std::string &Failure() const { return failure_; }
  bool Complete() const { return step_ == plan_.size() && shown_; }
  bool Opened() const { return shown_; }

private:
  struct Planned {
    SetupStep::Kind kind;
    EFI_QUESTION_ID question = 0;
    EFI_FORM_ID form = 0;
    const ifr::Statement *statement = nullptr;
    std::optional<uint64_t> checkbox;   // the wanted state of a checkbox
    std::vector<std::string> followUps; // answers the browser reads after Enter
    std::vector<uint8_t> expect;        // the edit buffer bytes the change must leave
    bool answered = false;              // --answer steps follow (their dialog decides)
  };

  EFI_FORM_ID FormOf(EFI_QUESTION_ID q) const {
    for (const ifr::Form &f : set_.Forms)
      for (const ifr::Statement &s : f.Statements)
        if (s.IsQuestion && s.QuestionId == q)
          return f.Id;
    return 0;
  }

  Planned Plan(const SetupStep &s) const {
    Planned p;
    p.kind = s.kind;
    std::string name = target_->name;
    if (s.kind == SetupStep::Goto) {
      auto id = Number(s.text, 0xFFFF);
      if (!id)
        throw UsageError("--goto wants a form id, not \"" + s.text + "\"");
      if (set_.FindForm(static_cast<EFI_FORM_ID>(*id)) == nullptr)
        throw UsageError("formset " + name + " has no form " + s.text);
      p.form = static_cast<EFI_FORM_ID>(*id);
      return p;
    }
    std::string idText = s.text, value;
    if (s.kind == SetupStep::Set) {
      auto eq = s.text.find('=');
      if (eq == std::string::npos)
        throw UsageError("--set wants QID=VALUE, not \"" + s.text + "\"");
      idText = s.text.substr(0, eq);
      value = s.text.substr(eq + 1);
    }
    auto id = Number(idText, 0xFFFF);
    if (!id)
      throw UsageError("not a question id: \"" + idText + "\"");
    p.question = static_cast<EFI_QUESTION_ID>(*id);
    p.statement = set_.FindQuestion(p.question);
    if (p.statement == nullptr)
      throw UsageError("formset " + name + " has no question " + idText);
    p.form = FormOf(p.question);
    const ifr::Statement &q = *p.statement;
    if (s.kind == SetupStep::Press) {
      if (q.OpCode != EFI_IFR_ACTION_OP && q.OpCode != EFI_IFR_REF_OP)
        throw UsageError("question " + idText + " is not an action or a goto; use --set");
      return p;
    }
    auto bytes = [&](uint64_t v) {
      std::vector<uint8_t> b(q.Width);
      std::memcpy(b.data(), &v, std::min<size_t>(q.Width, 8));
      return b;
    };
    switch (q.OpCode) {
    case EFI_IFR_CHECKBOX_OP: {
      std::string v = Lower(value);
      if (v == "on" || v == "1" || v == "true")
        p.checkbox = 1;
      else if (v == "off" || v == "0" || v == "false")
        p.checkbox = 0;
      else
        throw UsageError("question " + idText + " is a checkbox: give on, off, 1 or 0");
      p.expect = bytes(*p.checkbox);
      break;
    }
    case EFI_IFR_ONE_OF_OP: {
      auto v = Number(value, UINT64_MAX);
      std::string values;
      for (size_t i = 0; i < q.Options.size(); ++i) {
        if (v && q.Options[i].Value == *v) {
          p.followUps.push_back("button:" + std::to_string(i));
          p.expect = bytes(*v);
          return p;
        }
        values += (values.empty() ? "" : ", ") + std::to_string(q.Options[i].Value);
      }
      throw UsageError("question " + idText + " has no option " + value + " (values: " + values +
                       ")");
    }
    case EFI_IFR_NUMERIC_OP: {
      auto v = Number(value, UINT64_MAX);
      if (!v || *v < q.Min || *v > q.Max)
        throw UsageError("question " + idText + " takes a number from " + std::to_string(q.Min) +
                         " to " + std::to_string(q.Max) + ", not \"" + value + "\"");
      p.followUps.push_back("text:" + std::to_string(*v));
      p.expect = bytes(*v);
      break;
    }
    case EFI_IFR_STRING_OP: {
      std::u16string text = emu::hii::FromUtf8(value);
      if (text.size() > q.MaxSize || text.size() < q.MinSize)
        throw UsageError("question " + idText + " takes " + std::to_string(q.MinSize) + " to " +
                         std::to_string(q.MaxSize) + " characters");
      p.followUps.push_back("text:" + value);
      p.expect.assign(q.Width, 0);
      std::memcpy(p.expect.data(), text.data(), std::min<size_t>(text.size() * 2, q.Width));
      break;
    }
    default:
      throw UsageError("question " + idText +
                       " is not a checkbox, one-of, numeric or string question");
    }
    return p;
  }

  void Key(const char *key) { answers_->Push(std::string("key:") + key); }

  void Fail(std::string why) {
    if (failure_.empty())
      failure_ = std::move(why);
  }

  static std::string FormText(EFI_FORM_ID id) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%x", id);
    return buf;
  }

  // The edit buffer bytes of a question in the open session.
  std::optional<std::vector<uint8_t>> Held(const ifr::Statement &q) {
    const ifr::Varstore *vs = set_.FindVarstore(q.VarStoreId);
    if (vs == nullptr)
      return std::nullopt;
    auto *st = hii_->FormBrowser().StorageOf(vs->Guid, vs->Name);
    if (st == nullptr || !st->Valid || size_t{q.VarOffset} + q.Width > st->Edit.size())
      return std::nullopt;
    return std::vector<uint8_t>(st->Edit.begin() + q.VarOffset,
                                st->Edit.begin() + q.VarOffset + q.Width);
  }

  // What the last key was meant to do, checked at the next form shown.
  void Check(EFI_FORM_ID form) {
    if (hopFrom_ && *hopFrom_ == form)
      Fail("goto question " + std::to_string(hopQuestion_) + " on form " + FormText(form) +
           " did not open its form");
    hopFrom_.reset();
    if (verify_) {
      const Planned &p = *verify_;
      auto held = Held(*p.statement);
      if (!held)
        Fail("question " + std::to_string(p.question) + " has no storage the browser could read");
      else if (*held != p.expect)
        Fail("question " + std::to_string(p.question) + " did not take the value (it holds " +
             emu::ToHex(held->data(), held->size()) + ")");
      verify_.reset();
    }
  }

  // The first goto on the way from one form to another (breadth first over the gotos; the first
  // step only through gotos the current form shows and allows).
  std::optional<EFI_QUESTION_ID> FirstHop(EFI_FORM_ID from, EFI_FORM_ID to,
                                          const std::vector<EFI_QUESTION_ID> &selectable) const {
    std::map<EFI_FORM_ID, EFI_QUESTION_ID> hop;
    std::deque<EFI_FORM_ID> todo;
    auto targets = [&](EFI_FORM_ID f, auto &&visit) {
      if (const ifr::Form *form = set_.FindForm(f))
        for (const ifr::Statement &s : form->Statements)
          if (s.OpCode == EFI_IFR_REF_OP && s.RefFormId != 0 && s.RefFormId != from &&
              set_.FindForm(s.RefFormId) != nullptr && !hop.count(s.RefFormId))
            visit(s);
    };
    targets(from, [&](const ifr::Statement &s) {
      if (std::find(selectable.begin(), selectable.end(), s.QuestionId) != selectable.end()) {
        hop[s.RefFormId] = s.QuestionId;
        todo.push_back(s.RefFormId);
      }
    });
    while (!todo.empty()) {
      EFI_FORM_ID f = todo.front();
      todo.pop_front();
      if (f == to)
        return hop[f];
      targets(f, [&](const ifr::Statement &s) {
        hop[s.RefFormId] = hop[f];
        todo.push_back(s.RefFormId);
      });
    }
    return std::nullopt;
  }

  // Moves the cursor one step towards a question; true when it is on it.
  bool CursorOn(EFI_QUESTION_ID q, const std::vector<EFI_QUESTION_ID> &selectable) {
    size_t index = std::find(selectable.begin(), selectable.end(), q) - selectable.begin();
    size_t cursor = hii_->FormBrowser().SessionCursor().value_or(0);
    if (index > cursor) {
      Key("Down");
      return false;
    }
    if (index < cursor) {
      Key("Up");
      return false;
    }
    return true;
  }

  void Act(EFI_FORM_ID form, const std::vector<EFI_QUESTION_ID> &selectable,
           const std::map<EFI_QUESTION_ID, bool> &present) {
    while (step_ < plan_.size()) {
      Planned &p = plan_[step_];
      if (form != p.form) {
        if (auto hop = FirstHop(form, p.form, selectable)) {
          if (CursorOn(*hop, selectable)) {
            Key("Enter");
            hopFrom_ = form;
            hopQuestion_ = *hop;
          }
        } else if (form != set_.Forms.front().Id) {
          Key("Esc"); // back to the form that leads on
        } else {
          Fail("form " + FormText(p.form) + " cannot be reached from form " + FormText(form) +
               " (a goto on the way is hidden or grayed out)");
          Key("Esc");
        }
        return;
      }
      if (p.kind == SetupStep::Goto) {
        ++step_;
        continue;
      }
      auto it = present.find(p.question);
      if (it == present.end() || it->second) {
        Fail("question " + std::to_string(p.question) + " on form " + FormText(form) + " is " +
             (it == present.end() ? "not shown" : "grayed out"));
        Key("Esc");
        return;
      }
      if (!CursorOn(p.question, selectable))
        return;
      if (p.checkbox && Held(*p.statement) == p.expect) {
        ++step_; // already as wanted: Enter would toggle it
        continue;
      }
      Key("Enter");
      for (const std::string &a : p.followUps)
        answers_->Push(a);
      if (p.kind == SetupStep::Set && !p.answered)
        verify_ = p;
      ++step_;
      return;
    }
    if (!finalSent_ || !save_) {
      Key(save_ ? "F10" : "Esc"); // discarding leaves form after form without saving
      finalSent_ = true;
    }
  }

  std::shared_ptr<emu::AnswerQueue> answers_;
  const FormsetName *target_;
  std::vector<SetupStep> steps_;
  bool interactive_, save_;
  emu::hii::HiiService *hii_ = nullptr;
  ifr::FormSet set_;
  std::vector<Planned> plan_;
  size_t frontIndex_ = 0, frontCursor_ = 0, step_ = 0;
  bool prepared_ = false, opened_ = false, shown_ = false, finalSent_ = false;
  std::optional<Planned> verify_;
  std::optional<EFI_FORM_ID> hopFrom_;
  EFI_QUESTION_ID hopQuestion_ = 0;
  std::string failure_;
};

} // namespace

namespace {

// The platform's languages, as "PlatformLang" names them.
constexpr const char *kPlatformLanguages[] = {"en-US", "da-DA", "de-DE", "es-ES", "fi-FI",
                                              "fr-FR", "it-IT", "ja-JA", "nl-BE", "no-NO",
                                              "pt-PT", "sv-SV", "zh-CN", "zh-TW", "ru-RU"};

void CheckLanguage(const std::string &tag) {
  std::string all;
  for (const char *l : kPlatformLanguages) {
    if (tag == l)
      return;
    all += std::string(all.empty() ? "" : ", ") + l;
  }
  throw UsageError("--lang " + tag + ": not a language of the platform (" + all + ")");
}

} // namespace

int RunForms(const FormsArgs &a) {
  const FormsetName *only = a.formset.empty() ? nullptr : FormsetByName(a.formset);
  if (!a.language.empty())
    CheckLanguage(a.language);
  if (!a.state.empty() && !std::filesystem::is_directory(a.state))
    throw UsageError("state directory " + a.state + " does not exist");
  ScratchState scratch(a.state);
  emu::BootOptions o = Options(scratch.Dir(), a.images, a.scenario);
  StdinFromNull();
  return Guarded([&] {
    std::string out;
    std::vector<std::string> shown;
    int faults = 0;
    {
      emu::Boot boot(std::move(o));
      if (!a.language.empty()) {
        // The language the boot starts with, on the copy: every module and the browser use it.
        std::vector<uint8_t> tag(a.language.begin(), a.language.end());
        tag.push_back(0);
        boot.PutVariable(u"PlatformLang", gEfiGlobalVariableGuid,
                         {EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS |
                              EFI_VARIABLE_RUNTIME_ACCESS,
                          std::move(tag)});
      }
      if (auto ended = boot.RunUntil(emu::Phase::Triggers)) {
        boot.Finish();
        std::fprintf(stderr, "fwemu: the boot ended (%s) before setup would open\n",
                     emu::BootEndName(*ended));
        return 1;
      }
      boot.Call([&] {
        auto &hii = emu::hii::HiiService::Current();
        struct Entry {
          EFI_HII_HANDLE handle;
          ifr::FormSet set;
        };
        std::vector<Entry> entries; // front-page order: the order of the database
        for (auto &list : hii.Db().Lists())
          for (ifr::FormSet &fs : hii.FormSetsOf(*list))
            if (const FormsetName *n = FormsetByGuid(fs.Guid); n && (!only || n == only))
              entries.push_back({list->Handle, fs});
        for (Entry &e : entries) {
          shown.push_back(FormsetByGuid(e.set.Guid)->name);
          for (const ifr::Form &f : e.set.Forms)
            out += hii.FormBrowser().RenderForm(e.handle, &e.set.Guid, f.Id, a.ids) + "\n";
        }
      });
      boot.Finish(); // no setup, no hand-off; the scratch state goes with it
      faults = ReportPoolFaults(boot.Log());
    }
    std::cout << out << std::flush;
    if (shown.empty()) {
      std::fprintf(stderr, "fwemu: formset %s is not published in this boot\n",
                   only ? only->name : "of the setup forms");
      return 1;
    }
    return faults == 0 ? 0 : 1;
  });
}

int RunSetup(const SetupArgs &a) {
  bool scripted = !a.steps.empty() || a.save || a.discard;
  if (a.save && a.discard)
    throw UsageError("give only one of --save and --discard");
  if (scripted && !a.save && !a.discard)
    throw UsageError("a scripted setup session ends with --save or --discard");
  if (scripted && a.formset.empty())
    throw UsageError("a scripted setup session needs --formset");
  if (!scripted && ::isatty(STDIN_FILENO) == 0)
    throw UsageError("stdin is not a terminal: script the session with --goto, --set, --press "
                     "and --save or --discard");
  const FormsetName *target = a.formset.empty() ? nullptr : FormsetByName(a.formset);
  // Steps that do not parse are bad input before anything boots.
  std::optional<SetupStep::Kind> before; // the step an --answer belongs to
  for (const SetupStep &s : a.steps) {
    if (s.kind == SetupStep::Answer) {
      if (!before || *before == SetupStep::Goto)
        throw UsageError("--answer follows the --set or --press whose dialog it answers");
      if (s.text.empty())
        throw UsageError("--answer wants an answer such as button:Yes");
      continue;
    }
    before = s.kind;
    std::string id = s.kind == SetupStep::Set ? s.text.substr(0, s.text.find('=')) : s.text;
    if (s.kind == SetupStep::Set && s.text.find('=') == std::string::npos)
      throw UsageError("--set wants QID=VALUE, not \"" + s.text + "\"");
    if (!Number(id, 0xFFFF))
      throw UsageError("not a form or question id: \"" + id + "\"");
  }
  CheckWritable(a.state);
  ScratchState scratch(a.state);
  emu::BootOptions o = Options(scratch.Dir(), a.images, a.scenario);
  o.setup = true;
  if (scripted)
    StdinFromNull();
  Script script(o.answers, target, a.steps, !scripted, a.save);
  bool json = a.json;
  std::optional<std::string> refused;
  o.onEvent = [&script, &refused, json](const emu::TranscriptEvent &e) {
    std::cout << (json ? emu::Transcript::JsonLine(e) : emu::Transcript::ToHuman(e)) << "\n";
    std::cout.flush();
    if (!refused)
      refused = RefusedAnswer(e);
    script.OnEvent(e);
  };
  int code = Guarded([&] {
    emu::Boot boot(std::move(o));
    // Registered before the browser's own Setup hook, so it runs first.
    boot.OnPhase(emu::Phase::Setup,
                 [&script](emu::Boot &) { script.Prepare(emu::hii::HiiService::Current()); });
    boot.Run();
    return 0;
  });
  if (code != 0)
    return code;
  if (refused)
    throw UsageError(*refused + "; the state directory is left as it was");
  if (!script.Failure().empty()) {
    std::fprintf(stderr, "fwemu: %s; the state directory is left as it was\n",
                 script.Failure().c_str());
    return 1;
  }
  if (scripted && !script.Complete()) {
    std::fprintf(stderr,
                 "fwemu: the browser closed before the script %s; the state directory is left as "
                 "it was\n",
                 script.Opened() ? "ran to its end" : "could open the formset");
    return 1;
  }
  scratch.WriteBack(a.state);
  return 0;
}

} // namespace fwemu
