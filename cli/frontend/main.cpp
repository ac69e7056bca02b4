// fwemu: boots the emulated notebook and inspects and changes its state.
#include "cli/frontend/Cli.h"
#include "emulator/Boot.h"
#include "emulator/common/HostText.h"
#include "emulator/core/VariableStore.h"
#include "emulator/services/JsonValues.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using fwemu::UsageError;
using hoststate::StateAccess;

// The table is read both ways: ParseGuid looks up the alias and AliasOf compares the GUID text.
// The GUIDs must therefore be written exactly as GuidToString prints them, in upper case; in
// another spelling an entry would never match in AliasOf. The aliases are also listed in the error
// text of ParseGuid and in the help of --guid.
const std::map<std::string, std::string> kGuidAliases = {
    {"setup", "FB3B9ECE-4ABA-4933-B49D-B4D67D892351"},
    {"factory", "20AB3EB1-3C8F-4A4C-B87E-372426066D97"},
    {"global", "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
    {"setupvar", "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"},
    {"sasetup", "72C5E28C-7783-43A1-8767-FAD73FCCAFA4"},
};

// An alias is tried first and must match exactly, case included; other text goes to GuidFromString
// as it stands. So "global" is parsed as 8BE4DF61-93CA-11D2-AA0D-00E098032B8C, while "Global" is
// treated as GUID text and refused.
EFI_GUID ParseGuid(const std::string &text) {
  auto it = kGuidAliases.find(text);
  auto g = emu::GuidFromString(it != kGuidAliases.end() ? it->second : text);
  if (!g)
    throw UsageError("bad GUID \"" + text +
                     "\" (want XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX or setup, factory, global, "
                     "setupvar, sasetup)");
  return *g;
}

// The reverse of ParseGuid, by a scan over the few aliases. A GUID without an alias comes back as
// its full text, so the result can be given to --guid again either way.
std::string AliasOf(const EFI_GUID &g) {
  auto text = emu::GuidToString(g);
  for (auto &[alias, guid] : kGuidAliases)
    if (guid == text)
      return alias;
  return text;
}

std::string AttributeText(uint32_t a) {
  return hosttext::VariableAttributeNames(a);
}

// Widens the name one byte to one UTF-16 unit, which is right only for ASCII. Bytes from 0x80 up
// are refused, because a multi-byte UTF-8 character would turn into several wrong units.
std::u16string Name16(const std::string &name) {
  if (name.empty())
    throw UsageError("variable name is empty");
  std::u16string out;
  // The bytes are taken as unsigned char: where char is signed, a byte such as 0xC3 would be
  // negative and slip past the 0x80 test.
  for (unsigned char c : name) {
    if (c >= 0x80)
      throw UsageError("variable name must be ASCII: " + name);
    out.push_back(c);
  }
  return out;
}

// Returns 0 when the boot ran to an end, whichever end that was, and 1 when the boot failed or the
// emulator faulted. Wrong input is thrown instead, and main turns it into status 2.
int RunBoot(const std::string &state, bool json, const std::vector<std::string> &answers,
            const std::string &scenarioFile, bool setup, const std::string &images) {
  emu::BootOptions o;
  // The scenario is read and checked before the state is opened, so a bad file ends the command
  // without touching the state directory or its lock.
  if (!scenarioFile.empty()) {
    try {
      o.scenario = emu::ReadJsonFile(scenarioFile);
    } catch (const emu::StateError &e) {
      throw UsageError(std::string("scenario: ") + e.what());
    }
    if (!o.scenario.is_object())
      throw UsageError("scenario " + scenarioFile + " is not an object");
    try {
      // This has to come before the answers are read below: get<std::string>() throws a JSON type
      // error on a value that is not a string, and that loop stands outside the try block around
      // the boot.
      emu::CheckScenario(o.scenario);
    } catch (const std::invalid_argument &e) {
      throw UsageError(std::string("scenario: ") + e.what());
    }
  }
  // The boot works on the directory itself and holds it alone until it has saved its state; the
  // PEI side it starts works under the same lock.
  fwemu::State locked = fwemu::OpenState(state, StateAccess::Write);
  locked.lock.ShareWithChildren(StateAccess::Write);
  // locked is declared outside the try block, so it outlives the boot, which uses the directory
  // until it has saved.
  o.stateDir = locked.dir;
  if (!images.empty()) {
    if (!std::filesystem::is_directory(images))
      throw UsageError("image directory " + images + " does not exist");
    o.imageDir = images;
  }
  o.setup = setup;
  o.answers = std::make_shared<emu::AnswerQueue>();
  // Answers of the scenario are queued before those of the command line. With "key:F1" in the
  // scenario and --answer timeout, the dialogs get key:F1 first and timeout second.
  if (o.scenario.contains("answers"))
    for (auto &a : o.scenario["answers"])
      o.answers->Push(a.get<std::string>());
  for (auto &a : answers)
    o.answers->Push(a);
  // Keeps the first refused answer only. The event callback holds a reference to it, so it must be
  // declared before the boot and live longer.
  std::optional<std::string> refused;
  o.onEvent = [json, &refused](const emu::TranscriptEvent &e) {
    if (json)
      std::cout << emu::Transcript::JsonLine(e) << "\n";
    else
      std::cout << emu::Transcript::ToHuman(e) << "\n";
    // Flushed per event, so that a reader on a pipe follows the boot as it goes.
    std::cout.flush();
    if (!refused)
      refused = fwemu::RefusedAnswer(e);
  };
  try {
    emu::Boot boot(std::move(o));
    boot.Run();
    // A refused answer does not stop the boot. It is reported once Run has returned, so the status
    // is 2 although the boot was completed and its transcript printed.
    if (refused)
      throw UsageError(*refused);
  } catch (const UsageError &) {
    // Handlers are tried from top to bottom. This one stands first so that the general ones below
    // cannot give a usage error another prefix or turn it into status 1.
    throw;
  } catch (const emu::BootFailure &e) {
    std::fflush(stdout);
    std::fprintf(stderr, "fwemu: %s\n", e.what());
    return 1;
  } catch (const emu::scenario::StateValueError &e) {
    throw UsageError(std::string("component state: ") + e.what());
  } catch (const std::invalid_argument &e) {
    // Components reject a malformed scenario section this way.
    throw UsageError(std::string("scenario: ") + e.what());
  } catch (const emu::StateError &) {
    // Passed on to main, which reports it with status 2; the handler below would call it an
    // emulator fault and return 1.
    throw;
  } catch (const std::exception &e) {
    std::fflush(stdout);
    std::fprintf(stderr, "fwemu: emulator fault: %s\n", e.what());
    return 1;
  }
  return 0;
}

int VarList(const std::string &state) {
  fwemu::State locked = fwemu::OpenState(state, StateAccess::Read);
  emu::VariableStore s;
  s.Load(locked.dir);
  for (auto &[k, v] : s.All()) {
    // Each UTF-16 unit is cut to one byte for printing, which is exact for ASCII names, the kind
    // Name16 accepts.
    std::string name(k.name.begin(), k.name.end());
    // The widths are minimums: a GUID without an alias is 36 characters long and pushes the other
    // columns of its line to the right.
    std::printf("%-9s %-40s %-8s %zu bytes\n", AliasOf(k.guid).c_str(), name.c_str(),
                AttributeText(v.attributes).c_str(), v.data.size());
  }
  return 0;
}

// A missing variable is a result, not wrong usage: it gives status 1, where a bad GUID or name
// gives 2 through main.
int VarGet(const std::string &state, const std::string &name, const std::string &guid) {
  fwemu::State locked = fwemu::OpenState(state, StateAccess::Read);
  emu::VariableStore s;
  s.Load(locked.dir);
  auto v = s.Find(ParseGuid(guid), Name16(name));
  if (!v) {
    std::fprintf(stderr, "fwemu: no variable %s under %s\n", name.c_str(), guid.c_str());
    return 1;
  }
  std::printf("attributes 0x%x (%s)\nsize %zu\n%s\n", v->attributes,
              AttributeText(v->attributes).c_str(), v->data.size(),
              emu::ToHex(v->data.data(), v->data.size()).c_str());
  return 0;
}

// Works in three steps: build the bytes and check the arguments, change the store in memory under
// the write lock, then save. Each failure throws before Save, so the new value is not written.
int VarSet(const std::string &state, const std::string &name, const std::string &guid,
           uint32_t attributes, const std::string &hex, const std::string &text, bool hasHex,
           bool hasText) {
  // Equal flags mean both options or neither. The flags come from the option counts, because an
  // empty string alone cannot tell --text "" from no --text at all.
  if (hasHex == hasText)
    throw UsageError("give exactly one of --hex and --text");
  std::vector<uint8_t> data;
  if (hasHex) {
    auto d = emu::FromHex(hex);
    if (!d)
      throw UsageError("malformed hex: " + hex);
    data = *d;
  } else {
    // Text is stored as firmware stores it: UTF-16LE with its NUL.
    std::u16string t;
    for (unsigned char c : text)
      t.push_back(c);
    // Low byte first, then the NUL as two bytes: "AB" becomes 41 00 42 00 00 00.
    for (char16_t c : t)
      data.push_back(c & 0xFF), data.push_back(c >> 8);
    data.push_back(0), data.push_back(0);
  }
  // Only --hex can arrive here empty, since --text always adds its NUL. In UEFI a write of size
  // zero deletes the variable, so it is refused instead of being passed on.
  if (data.empty())
    throw UsageError("no data; use fwemu var delete to delete a variable");
  // The non-volatile attribute is bit 0: the default 7 has it, while 6 is refused.
  if (!(attributes & EFI_VARIABLE_NON_VOLATILE))
    throw UsageError("only non-volatile variables live in the state directory (attributes must "
                     "include 1)");
  // GUID and name are parsed before the state is opened, so a typing error never takes the write
  // lock.
  auto g = ParseGuid(guid);
  auto n = Name16(name);
  fwemu::State locked = fwemu::OpenState(state, StateAccess::Write);
  const auto &dir = locked.dir;
  emu::VariableStore s;
  s.Load(dir);
  EFI_STATUS st = s.Set(g, n, attributes, data.data(), data.size());
  // One status covers two mistakes. If the variable is already there with other attributes, the
  // message names those, in decimal; otherwise the attributes themselves are at fault.
  if (st == EFI_INVALID_PARAMETER) {
    if (auto old = s.Find(g, n); old && old->attributes != attributes)
      throw UsageError("variable " + name + " exists with attributes " +
                       std::to_string(old->attributes) + "; delete it first to change them");
    throw UsageError("attributes " + std::to_string(attributes) + " are not valid");
  }
  if (EFI_ERROR(st))
    throw UsageError("variable store is full or the variable is too large");
  // The lock taken before Load is still held here, so load, change and save form one step for
  // other users of the lock.
  s.Save(dir);
  return 0;
}

int VarDelete(const std::string &state, const std::string &name, const std::string &guid) {
  auto g = ParseGuid(guid);
  auto n = Name16(name);
  fwemu::State locked = fwemu::OpenState(state, StateAccess::Write);
  const auto &dir = locked.dir;
  emu::VariableStore s;
  s.Load(dir);
  // Nothing was erased, so the store is not saved and the status is 1, as for a missing variable
  // in VarGet.
  if (!s.Erase(g, n)) {
    std::fprintf(stderr, "fwemu: no variable %s under %s\n", name.c_str(), guid.c_str());
    return 1;
  }
  s.Save(dir);
  return 0;
}

// Replaces this process by the PEI program, whose exit status then becomes that of the command. It
// returns to its caller only by throwing.
int Board(const std::vector<std::string> &args) {
  auto program = emu::PeiProgramPath();
  if (!std::filesystem::exists(program))
    throw UsageError("the PEI side is not built (" + program.string() + ")");
  std::vector<char *> argv;
  std::string p = program.string(), board = "board";
  argv.push_back(p.data());
  argv.push_back(board.data());
  // argv holds bare pointers into p, board and copy. The copy is complete before the first pointer
  // is taken, and none of the three may change until execv.
  std::vector<std::string> copy = args;
  for (auto &a : copy)
    argv.push_back(a.data());
  // execv finds the end of the list by this null pointer. For one argument X the list is the
  // program path, "board", X, null.
  argv.push_back(nullptr);
  // Output still buffered in this process would be lost when execv replaces it.
  std::cout.flush();
  ::execv(p.c_str(), argv.data());
  // Reached only if execv failed, as on success it does not return.
  throw UsageError("cannot run " + p);
}

} // namespace

// Binds the options to local variables, parses once, then runs the one command that was given.
// Status 0 is success, 1 a run that failed or found nothing, 2 wrong usage or a state that cannot
// be used.
int main(int argc, char **argv) {
  CLI::App app{"fwemu: the emulated notebook.  Boot it, inspect and change its state."};
  app.require_subcommand(1);
  app.set_help_all_flag("--help-all", "Show help for every command");

  // Several subcommands share these variables. That works because just one command runs per call;
  // a default such as "setup" for guid holds for each command that binds it.
  std::string state, scenario, images, varName, guid = "setup", hex, text;
  bool json = false, setup = false;
  std::vector<std::string> answers, boardArgs;
  // 7 is non-volatile (1) plus boot-service access (2) plus runtime access (4).
  uint32_t attributes = 7;

  auto boot = app.add_subcommand("boot", "Boot the notebook once and print the transcript");
  boot->add_option("--state", state, "State directory (default: the per-user notebook)");
  boot->add_flag("--json", json, "Print the transcript as JSON lines");
  boot->add_option("--answer", answers,
                   "Dialog answer, in order: button:<label|index>, key:F1, text:<s>, "
                   "password:<s>, checkbox:on|off, number:right|wrong, timeout");
  boot->add_option("--scenario", scenario, "Scenario file (JSON)");
  boot->add_flag("--setup", setup, "Enter setup during the boot");
  boot->add_option("--images", images, "Directory of the host images");

  auto var = app.add_subcommand("var", "Variables of a state directory");
  var->require_subcommand(1);
  auto addState = [&](CLI::App *c) {
    c->add_option("--state", state, "State directory (default: the per-user notebook)");
  };
  auto addGuid = [&](CLI::App *c) {
    c->add_option("--guid", guid,
                  "Vendor GUID or alias: setup (default), factory, global, setupvar, sasetup");
  };
  auto list = var->add_subcommand("list", "List the variables");
  addState(list);
  auto get = var->add_subcommand("get", "Print a variable's attributes and bytes");
  addState(get);
  get->add_option("NAME", varName, "Variable name")->required();
  addGuid(get);
  auto set = var->add_subcommand("set", "Write a variable");
  addState(set);
  set->add_option("NAME", varName, "Variable name")->required();
  addGuid(set);
  fwemu::AddNumberOption(set, "--attributes", attributes, "Attributes (default 7: NV+BS+RT)");
  // The option pointers are kept because their counts later tell VarSet which of the two was
  // given.
  auto hexOpt = set->add_option("--hex", hex, "Data as hex bytes");
  auto textOpt = set->add_option("--text", text, "Data as text (stored UTF-16 with its NUL)");
  auto del = var->add_subcommand("delete", "Delete a variable");
  addState(del);
  del->add_option("NAME", varName, "Variable name")->required();
  addGuid(del);

  fwemu::FormsArgs formsArgs;
  auto forms = app.add_subcommand(
      "forms", "Boot up to where setup would open and print the setup forms as the browser "
               "shows them (on a throw-away copy of the state)");
  forms->add_option("--state", formsArgs.state, "State directory (default: the per-user notebook)");
  forms->add_option("--formset", formsArgs.formset,
                    "Main, Advanced, Security or \"UEFI Drivers\" (default: all four)");
  forms->add_flag("--ids", formsArgs.ids, "Show each question's id and storage");
  forms->add_option("--scenario", formsArgs.scenario, "Scenario file (JSON)");
  forms->add_option("--images", formsArgs.images, "Directory of the host images");
  forms->add_option("--lang", formsArgs.language,
                    "Render in language TAG (en-US, de-DE, ja-JA, ...): \"PlatformLang\" of the "
                    "throw-away copy only");

  fwemu::SetupArgs setupArgs;
  // Each option collects its values in its own list, which loses the order between the options;
  // the dispatch below restores it from the parse order.
  std::vector<std::string> gotos, sets, presses, setupAnswers;
  auto setupCmd = app.add_subcommand(
      "setup", "Boot and open the setup browser: on the terminal, or scripted with --goto, "
               "--set, --press and --save or --discard");
  setupCmd->add_option("--state", setupArgs.state,
                       "State directory (default: the per-user notebook)");
  setupCmd->add_option("--formset", setupArgs.formset,
                       "Main, Advanced, Security or \"UEFI Drivers\" (default: the front page)");
  auto gotoOpt = setupCmd->add_option("--goto", gotos, "Open the form FORMID (in order)");
  auto setOpt =
      setupCmd->add_option("--set", sets,
                           "QID=VALUE: set a question (checkbox on|off|1|0, one-of value, "
                           "number, string text)");
  auto pressOpt = setupCmd->add_option("--press", presses, "Select an action or goto question");
  auto answerOpt = setupCmd->add_option(
      "--answer", setupAnswers,
      "Answer A (button:<label|index>, key:Esc, password:<s>...) for the dialog that the step "
      "before it brings up");
  // An option bound to a vector would otherwise take several values after one flag. With one value
  // per flag, each value belongs to one visible step of the script.
  for (CLI::Option *o : {gotoOpt, setOpt, pressOpt, answerOpt})
    o->allow_extra_args(false);
  setupCmd->add_flag("--save", setupArgs.save, "End the session by saving (F10)");
  setupCmd->add_flag("--discard", setupArgs.discard, "End the session without saving");
  setupCmd->add_flag("--json", setupArgs.json, "Print the transcript as JSON lines");
  setupCmd->add_option("--scenario", setupArgs.scenario, "Scenario file (JSON)");
  setupCmd->add_option("--images", setupArgs.images, "Directory of the host images");

  fwemu::SmbiosArgs smbiosArgs;
  auto smbiosCmd = app.add_subcommand(
      "smbios", "Print the SMBIOS table of the state's last boot, record by record in the order "
                "of their handles, or write it as a binary dump");
  smbiosCmd->add_option("--state", smbiosArgs.state,
                        "State directory (default: the per-user notebook)");
  smbiosCmd->add_option("--type", smbiosArgs.type, "Only records of type N (decimal or 0x hex)");
  smbiosCmd->add_option("--dump-bin", smbiosArgs.dumpBin,
                        "Write the table to FILE in the binary dump format (an SMBIOS 3.0 entry "
                        "point, the table at offset 32)");
  smbiosCmd->add_flag("--json", smbiosArgs.json, "Print one JSON object per record");
  std::string policiesState;
  auto policies = app.add_subcommand(
      "policies", "Print the integrity policies: requested, effective, confirmed and pending");
  policies->add_option("--state", policiesState,
                       "State directory (default: the per-user notebook)");

  auto eventsCmd = fwemu::AddEventsCommand(app);
  std::vector<fwemu::CommandHook> commands = fwemu::AddGuardCommands(app);

  auto board = app.add_subcommand("board", "Board configuration (passed to the PEI side)");
  // Parsing stops at the first argument that board does not know, and the rest stays in
  // remaining() untouched, so options meant for the PEI side are not taken for options of fwemu.
  board->prefix_command();
  board->allow_extras();

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp &e) {
    // The help requests derive from ParseError in CLI11, so they must be caught before it;
    // otherwise asking for help would be reported as a bad command line.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp &e) {
    return app.exit(e);
  } catch (const CLI::ParseError &e) {
    std::string msg = e.what();
    if (msg.empty())
      msg = "bad command line";
    std::fprintf(stderr, "fwemu: %s (see fwemu --help)\n", msg.c_str());
    // A fixed 2 instead of CLI11's own exit codes, so that parse errors match the other usage
    // errors.
    return 2;
  }

  try {
    // A subcommand tests true when it was parsed. var itself is not tested, as it requires one of
    // its own subcommands and those are.
    if (*boot)
      return RunBoot(state, json, answers, scenario, setup, images);
    if (*list)
      return VarList(state);
    if (*get)
      return VarGet(state, varName, guid);
    if (*set)
      return VarSet(state, varName, guid, attributes, hex, text, hexOpt->count() > 0,
                    textOpt->count() > 0);
    if (*del)
      return VarDelete(state, varName, guid);
    if (*board)
      return Board(board->remaining());
    if (eventsCmd->Parsed())
      return eventsCmd->Run();
    for (const fwemu::CommandHook &c : commands)
      if (*c.command)
        return c.run();
    if (*policies)
      return fwemu::RunPolicies(policiesState);
    if (*forms)
      return fwemu::RunForms(formsArgs);
    if (*smbiosCmd)
      return fwemu::RunSmbios(smbiosArgs);
    if (*setupCmd) {
      // The steps in the order they were given, across the three options (one value each).
      std::size_t g = 0, st = 0, pr = 0, an = 0;
      // Each entry takes the next value from the list of its option. For --set 5=1 --goto 3 --set
      // 6=0 the steps become Set 5=1, Goto 3, Set 6=0. Other options, such as --save, also appear
      // in the parse order and match no branch.
      for (const CLI::Option *opt : setupCmd->parse_order()) {
        if (opt == gotoOpt && g < gotos.size())
          setupArgs.steps.push_back({fwemu::SetupStep::Goto, gotos[g++]});
        else if (opt == setOpt && st < sets.size())
          setupArgs.steps.push_back({fwemu::SetupStep::Set, sets[st++]});
        else if (opt == pressOpt && pr < presses.size())
          setupArgs.steps.push_back({fwemu::SetupStep::Press, presses[pr++]});
        else if (opt == answerOpt && an < setupAnswers.size())
          setupArgs.steps.push_back({fwemu::SetupStep::Answer, setupAnswers[an++]});
      }
      return fwemu::RunSetup(setupArgs);
    }
  } catch (const UsageError &e) {
    std::fprintf(stderr, "fwemu: %s\n", e.what());
    return 2;
  } catch (const fwemu::RunError &e) {
    // Puts the output printed so far ahead of the error message when both streams go to the same
    // place.
    std::fflush(stdout);
    std::fprintf(stderr, "fwemu: %s\n", e.what());
    return 1;
  } catch (const emu::StateError &e) {
    std::fprintf(stderr, "fwemu: %s\n", e.what());
    return 2;
  } catch (const std::filesystem::filesystem_error &e) {
    std::fprintf(stderr, "fwemu: %s\n", e.what());
    return 2;
  }
  // A command line that none of the tests above claims counts as wrong usage.
  return 2;
}
