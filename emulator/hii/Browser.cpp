/*
 * Drives the setup forms as a scripted browser: it opens a formset, loads its variable stores
 * through the HII routing protocol, and turns queued or typed keys into edits and driver
 * callbacks. SendForm creates the single live session, and its nested RunForm loops list the
 * items, take a key and act on it until the session ends. Edits collect in a buffer per store,
 * beside a copy of what was last loaded or routed; Save routes the differences and Discard drops
 * them. Callbacks reach the same buffers through BrowserCallback while the session is open, so the
 * session must be published before any driver is called. RunSetup puts a front page over the
 * formsets, and RenderForm draws one form from a session of its own.
 */
#include "emulator/hii/Browser.h"

#include "emulator/Boot.h"
#include "emulator/common/HostText.h"
#include "emulator/hii/HiiComponent.h"

#include <cstring>
#include <iostream>
#include <stdexcept>
#include <unistd.h>

namespace emu::hii {

namespace {

// The namespace of the UEFI global variables; Language() reads PlatformLang from it.
const EFI_GUID kGlobalVariableGuid = {
    0x8BE4DF61, 0x93CA, 0x11D2, {0xAA, 0x0D, 0x00, 0xE0, 0x98, 0x03, 0x2B, 0x8C}};

const char *ActionName(EFI_BROWSER_ACTION a) {
  switch (a) {
  case EFI_BROWSER_ACTION_CHANGING:
    return "changing";
  case EFI_BROWSER_ACTION_CHANGED:
    return "changed";
  case EFI_BROWSER_ACTION_RETRIEVE:
    return "retrieve";
  case EFI_BROWSER_ACTION_FORM_OPEN:
    return "form-open";
  case EFI_BROWSER_ACTION_FORM_CLOSE:
    return "form-close";
  case EFI_BROWSER_ACTION_SUBMITTED:
    return "submitted";
  case EFI_BROWSER_ACTION_DEFAULT_STANDARD:
    return "default-standard";
  case EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING:
    return "default-manufacturing";
  default:
    return "other";
  }
}

// The table is indexed by the request's numeric value, so its order must follow the UEFI
// enumeration: 4 gives "submit-exit". The bound must grow with the table.
const char *RequestName(EFI_BROWSER_ACTION_REQUEST r) {
  static const char *names[] = {"none",         "reset", "submit",  "exit",      "submit-exit",
                                "discard-exit", "apply", "discard", "reconnect", "question-apply"};
  return r < 10 ? names[r] : "other";
}

// The longest result is "0x", sixteen digits and the terminator, 19 bytes, which fits the buffer.
std::string Hex(uint64_t v) {
  char buf[24];
  snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}

} // namespace

// State of one open formset. Statement pointers, such as Current and those in the form items,
// point into Set, so Set must not be replaced while forms run.
struct Browser::Session {
  EFI_HII_HANDLE Handle = nullptr;
  ifr::FormSet Set;
  EFI_HANDLE Driver = nullptr;
  EFI_HII_CONFIG_ACCESS_PROTOCOL *Access = nullptr;
  Bytes Path;
  // Keyed by varstore id. Map nodes do not move, so the Storage pointers held by Save stay good
  // while listeners and drivers run.
  std::map<uint16_t, Storage> Stores;
  std::vector<EFI_FORM_ID> FormStack;
  const ifr::Statement *Current = nullptr; // the question being processed
  // The request of the latest successful callback that made one, held until HonourRequest acts on
  // it or a caller drops it.
  EFI_BROWSER_ACTION_REQUEST Pending = EFI_BROWSER_ACTION_REQUEST_NONE;
  // What SendForm hands back to its caller; of the requests, RESET alone is recorded here.
  EFI_BROWSER_ACTION_REQUEST Result = EFI_BROWSER_ACTION_REQUEST_NONE;
  // Ends the loops of all nested forms, whereas LeaveForm ends the innermost one and is cleared by
  // it on the way out.
  bool Exit = false;
  bool LeaveForm = false;
  // Which calls the driver gets: the platform's rule (one CHANGED per user action) or the UEFI
  // sequence (FORM_OPEN, RETRIEVE, CHANGING, CHANGED, FORM_CLOSE, DEFAULT_*).
  bool UefiSequence = false;
  bool OpenCallbacks = true; // UEFI sequence only: FORM_OPEN, RETRIEVE and FORM_CLOSE
  // Counts selectable items of the current form, not lines: with a text line first, 0 is the first
  // question below it.
  size_t Cursor = 0;
};

// The work of one browser session; a friend of Browser.
struct BrowserRun {
  // Borrowed references, no state of its own: a second run built over the same session, as
  // SaveSession does, works on the same buffers and flags.
  Browser &B;
  HiiService &Hii;
  Browser::Session &S;

  Boot &boot() { return Boot::Current(); }

  void Log(nlohmann::json fields) { boot().Log().Add("browser", std::move(fields)); }

  // The variable holds ASCII bytes that may or may not end in a NUL; the text is cut at the first
  // NUL, or taken whole when there is none.
  std::string Language() {
    if (auto v = boot().GetVariable(u"PlatformLang", kGlobalVariableGuid)) {
      std::string s(v->data.begin(), v->data.end());
      return s.substr(0, s.find('\0'));
    }
    return "en-US";
  }

  // Tries the platform language, then en-US, then the first language the package list has
  // ("fr-FR;de-DE" gives "fr-FR"). A string found in none of them shows as its id, such as
  // "<string 18>", so that a missing translation is visible in the log.
  std::string Text(EFI_STRING_ID id) {
    if (id == 0) {
      return "";
    }
    std::u16string s;
    std::string langs;
    if (Hii.Db().GetString(S.Handle, Language(), id, s) == EFI_SUCCESS ||
        Hii.Db().GetString(S.Handle, "en-US", id, s) == EFI_SUCCESS) {
      return Narrow(s);
    }
    if (Hii.Db().Languages(S.Handle, langs) == EFI_SUCCESS &&
        Hii.Db().GetString(S.Handle, langs.substr(0, langs.find(';')), id, s) == EFI_SUCCESS) {
      return Narrow(s);
    }
    return "<string " + std::to_string(id) + ">";
  }

  // ---- Storage -----------------------------------------------------------------------------
  Browser::Storage *StoreOf(const ifr::Statement &q) {
    // The one bounds check for question storage: Read, Write and the string code rely on it before
    // touching Edit. A field at offset 6 of width 4 in an 8-byte store ends at 10 and is refused.
    // Width 0 marks a question without storage.
    auto it = S.Stores.find(q.VarStoreId);
    if (q.Width == 0 || it == S.Stores.end() || !it->second.Valid ||
        size_t{q.VarOffset} + q.Width > it->second.Edit.size()) {
      return nullptr;
    }
    return &it->second;
  }

  std::optional<uint64_t> Read(const ifr::Statement &q) {
    Browser::Storage *st = StoreOf(q);
    if (st == nullptr) {
      return std::nullopt;
    }
    // The bytes land in the low end of v, which relies on a little-endian host: the bytes 34 12
    // read as 0x1234. Of a field wider than eight bytes this returns the first eight.
    uint64_t v = 0;
    std::memcpy(&v, st->Edit.data() + q.VarOffset, std::min<size_t>(q.Width, 8));
    return v;
  }

  // Keeps the low bytes that fit the field (0x1FF into one byte stores 0xFF) and does nothing when
  // the question has no usable storage.
  void Write(const ifr::Statement &q, uint64_t v) {
    if (Browser::Storage *st = StoreOf(q)) {
      std::memcpy(st->Edit.data() + q.VarOffset, &v, std::min<size_t>(q.Width, 8));
    }
  }

  // Reads the edit buffer, so conditions follow the user's changes before they are saved. An
  // unknown question yields no value, and the evaluator has to deal with that.
  std::optional<uint64_t> QuestionValue(EFI_QUESTION_ID id) {
    const ifr::Statement *q = S.Set.FindQuestion(id);
    return q != nullptr ? Read(*q) : std::nullopt;
  }

  // One true condition of the kind is enough; the statement carries indexes into the formset's
  // shared condition list.
  bool Holds(const ifr::Statement &s, ifr::ConditionKind kind) {
    for (size_t c : s.Conditions) {
      const ifr::Condition &cond = S.Set.Conditions[c];
      if (cond.Kind == kind &&
          ifr::Evaluate(cond.Expr, [this](EFI_QUESTION_ID id) { return QuestionValue(id); })) {
        return true;
      }
    }
    return false;
  }

  void Load() {
    for (const ifr::Varstore &v : S.Set.Varstores) {
      Browser::Storage st;
      st.Store = v;
      // Zeroed first, so bytes the driver's answer leaves out have a defined value.
      st.Edit.assign(v.Size, 0);
      // Asks for the whole store in one block, from offset 0 to its size, rather than element by
      // element. The string must outlive the call because progress may point into it.
      std::u16string request =
          BuildConfigHdr(v.Guid, Utf16(v.Name), S.Path) + u"&OFFSET=0&WIDTH=" + HexNumber(v.Size);
      EFI_STRING progress = nullptr;
      EFI_STRING results = nullptr;
      EFI_STATUS s = Hii.routing.ExtractConfig(&Hii.routing, request.data(), &progress, &results);
      if (s == EFI_SUCCESS && results != nullptr) {
        size_t maxIndex = 0;
        size_t needed = 0;
        std::u16string_view r(results, StrLen16(results));
        // A store whose answer cannot be decoded is not marked valid, and then StoreOf hides it
        // and Save passes over it.
        st.Valid = ConfigToBlock(r, st.Edit.data(), st.Edit.size(), maxIndex, needed).Status ==
                   EFI_SUCCESS;
      }
      // The caller owns the results string and frees it even when the call failed or the decoding
      // did.
      if (results != nullptr) {
        boot().BootServices()->FreePool(results);
      }
      Log({{"action", "extract"},
           {"varstore", v.Name},
           {"status", s == EFI_SUCCESS ? "ok" : Hex(s)}});
      // Both copies start equal; Save later finds changes by comparing them.
      st.Loaded = st.Edit;
      S.Stores[v.Id] = std::move(st);
    }
  }

  // ---- Callbacks ---------------------------------------------------------------------------
  UINT8 TypeOf(const ifr::Statement &q) {
    switch (q.OpCode) {
    case EFI_IFR_CHECKBOX_OP:
      return EFI_IFR_TYPE_BOOLEAN;
    case EFI_IFR_NUMERIC_OP:
    case EFI_IFR_ONE_OF_OP:
      // The size bits of the flags equal the UEFI type codes for numbers: size code 1, two bytes,
      // is also the type of a 16-bit number, so no table is needed.
      return static_cast<UINT8>(q.Flags & EFI_IFR_NUMERIC_SIZE);
    case EFI_IFR_STRING_OP:
    case EFI_IFR_PASSWORD_OP:
      return EFI_IFR_TYPE_STRING;
    case EFI_IFR_DATE_OP:
      return EFI_IFR_TYPE_DATE;
    case EFI_IFR_TIME_OP:
      return EFI_IFR_TYPE_TIME;
    case EFI_IFR_REF_OP:
      return EFI_IFR_TYPE_REF;
    default:
      return EFI_IFR_TYPE_ACTION;
    }
  }

  // Calls the driver back for a question; returns its status.  The value the driver leaves in
  // Value is taken for RETRIEVE and CHANGED.
  EFI_STATUS Call(EFI_BROWSER_ACTION action, const ifr::Statement &q, EFI_IFR_TYPE_VALUE &value) {
    // EFI_UNSUPPORTED here means the driver was not asked at all. Change treats it as consent, and
    // the others simply take no value.
    if (S.Access == nullptr || (q.QuestionFlags & EFI_IFR_FLAG_CALLBACK) == 0) {
      return EFI_UNSUPPORTED;
    }
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    // Current tells BrowserCallback which varstore an unnamed request means, so it has to be set
    // before the driver runs and put back afterwards.
    const ifr::Statement *outer = S.Current;
    S.Current = &q;
    EFI_STATUS s = S.Access->Callback(S.Access, action, q.QuestionId, TypeOf(q), &value, &request);
    S.Current = outer;
    Log({{"action", "callback"},
         {"browser-action", ActionName(action)},
         {"question", q.QuestionId},
         {"status", s == EFI_SUCCESS ? "ok" : Hex(s)},
         {"request", RequestName(request)}});
    // A request counts when the callback succeeded. A later one replaces an earlier one, but NONE
    // does not cancel it: SUBMIT from CHANGING survives a CHANGED that asks for nothing.
    if (s == EFI_SUCCESS && request != EFI_BROWSER_ACTION_REQUEST_NONE) {
      S.Pending = request;
    }
    return s;
  }

  void HonourRequest() {
    EFI_BROWSER_ACTION_REQUEST r = S.Pending;
    // Taken and cleared before acting, so one request is carried out once. NONE, reconnect and
    // question-apply fall to the default and do nothing.
    S.Pending = EFI_BROWSER_ACTION_REQUEST_NONE;
    switch (r) {
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT:
    case EFI_BROWSER_ACTION_REQUEST_FORM_APPLY:
      Save();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD:
      Discard();
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
      Save();
      // Leaves the current form and returns to the one that opened it; EXIT and RESET end the
      // whole session.
      S.LeaveForm = true;
      break;
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT:
      Discard();
      S.LeaveForm = true;
      break;
    case EFI_BROWSER_ACTION_REQUEST_EXIT:
      // Exit does not save: edits not yet routed go away with the session.
      S.Exit = true;
      break;
    case EFI_BROWSER_ACTION_REQUEST_RESET:
      S.Exit = true;
      S.Result = EFI_BROWSER_ACTION_REQUEST_RESET;
      break;
    default:
      break;
    }
  }

  // CHANGED for a question whose new value is in the edit buffer.  The driver may change the
  // value it is handed (taken into the buffer) or the buffer itself through BrowserCallback (kept:
  // an untouched Value is not written back over it).
  void Changed(const ifr::Statement &q) {
    EFI_IFR_TYPE_VALUE value{};
    // The value handed over is remembered to tell whether the driver changed it. If 1 was passed,
    // Value still holds 1 and the driver has put 0 into the buffer, the 0 stays. A question
    // without storage passes 0.
    uint64_t passed = Read(q).value_or(0);
    value.u64 = passed;
    if (Call(EFI_BROWSER_ACTION_CHANGED, q, value) == EFI_SUCCESS && value.u64 != passed) {
      Write(q, value.u64);
    }
  }

  // A change of a question's value by the user.  The platform's rule: the value goes into the
  // edit buffer, then one CHANGED.  The UEFI sequence: CHANGING first, which may refuse it.
  void Change(const ifr::Statement &q, uint64_t newValue) {
    bool callback = (q.QuestionFlags & EFI_IFR_FLAG_CALLBACK) != 0;
    if (callback && S.UefiSequence) {
      EFI_IFR_TYPE_VALUE value{};
      value.u64 = newValue;
      EFI_STATUS s = Call(EFI_BROWSER_ACTION_CHANGING, q, value);
      // EFI_UNSUPPORTED comes from Call for a formset without config access, and the change then
      // goes ahead as if accepted.
      if (s != EFI_SUCCESS && s != EFI_UNSUPPORTED) {
        S.Pending = EFI_BROWSER_ACTION_REQUEST_NONE;
        return; // refused: the value stays
      }
      // The driver may adjust the value while accepting it; what it left in Value is what gets
      // stored.
      newValue = value.u64;
    }
    Write(q, newValue);
    if (callback) {
      Changed(q);
    }
    // Comes after the driver's corrections are in the buffer, so a SUBMIT from the callback saves
    // the final value and not the one the user entered.
    HonourRequest();
  }

  // A selection of a question whose work is the driver's (action, ref with callback, a string
  // already typed into the buffer): one CHANGED, after CHANGING in the UEFI sequence.
  void Select(const ifr::Statement &q) {
    if (S.UefiSequence) {
      EFI_IFR_TYPE_VALUE value{};
      value.u64 = Read(q).value_or(0);
      // Any status but success skips CHANGED. For a question without a callback this loses
      // nothing, since Call would not reach the driver for CHANGED either. Value is not read back
      // here, unlike in Change.
      if (Call(EFI_BROWSER_ACTION_CHANGING, q, value) != EFI_SUCCESS) {
        HonourRequest();
        return;
      }
    }
    Changed(q);
    HonourRequest();
  }

  // ---- Save, discard, defaults -------------------------------------------------------------
  void Save() {
    std::vector<Browser::Storage *> changed;
    for (auto &[id, st] : S.Stores) {
      // Compares contents, so a value changed and then changed back leaves nothing to save.
      if (st.Valid && st.Edit != st.Loaded) {
        changed.push_back(&st);
      }
    }
    Log({{"action", "save"}, {"changed", changed.size()}});
    if (changed.empty()) {
      return;
    }
    // The listeners run now, while the edit buffers are held (TPL_CALLBACK from TPL_APPLICATION
    // runs before the install returns).
    static UINT8 applyMarker = 0;
    // Signals the listeners once per save that has changes. The marker is static because the
    // installed pointer outlives this call. Edits that listeners make to the stores already
    // collected are still routed, since the buffers are encoded below.
    boot().InstallProtocol(gSetupApplyNotifyProtocolGuid, &applyMarker);
    for (Browser::Storage *st : changed) {
      std::u16string config;
      std::u16string hdr = BuildConfigHdr(st->Store.Guid, Utf16(st->Store.Name), S.Path);
      // Encodes the whole store, not just the bytes that differ.
      BlockToConfig(hdr, st->Edit.data(), st->Edit.size(), config);
      EFI_STRING progress = nullptr;
      EFI_STATUS s = Hii.routing.RouteConfig(&Hii.routing, config.data(), &progress);
      Log({{"action", "route"},
           {"varstore", st->Store.Name},
           {"status", s == EFI_SUCCESS ? "ok" : Hex(s)}});
      // A store whose routing failed keeps its old baseline: it still counts as changed, so the
      // next Save tries it again and Discard can still undo it.
      if (s == EFI_SUCCESS) {
        st->Loaded = st->Edit;
      }
    }
  }

  // Goes back to the last load or successful route, which after a save is not the state the
  // session opened with.
  void Discard() {
    for (auto &[id, st] : S.Stores) {
      st.Edit = st.Loaded;
    }
  }

  std::optional<uint64_t> DefaultOf(const ifr::Statement &q, uint16_t defaultId) {
    // Looks for the requested class first and the standard class second, each time taking an
    // explicit default before a flagged option. If manufacturing is asked for and there is just a
    // standard default of 5, the first pass finds nothing and the second returns 5.
    for (uint16_t id : {defaultId, uint16_t{EFI_HII_DEFAULT_CLASS_STANDARD}}) {
      for (const ifr::Default &d : q.Defaults) {
        if (d.DefaultId == id) {
          return d.Value;
        }
      }
      uint8_t flag = id == EFI_HII_DEFAULT_CLASS_MANUFACTURING ? EFI_IFR_OPTION_DEFAULT_MFG
                                                               : EFI_IFR_OPTION_DEFAULT;
      for (const ifr::Option &o : q.Options) {
        if (o.Flags & flag) {
          return o.Value;
        }
      }
      if (q.OpCode == EFI_IFR_CHECKBOX_OP) {
        uint8_t cflag = id == EFI_HII_DEFAULT_CLASS_MANUFACTURING ? EFI_IFR_CHECKBOX_DEFAULT_MFG
                                                                  : EFI_IFR_CHECKBOX_DEFAULT;
        // For a checkbox without an explicit default, a clear flag is itself an answer, unchecked:
        // asking for manufacturing when just the standard flag is set gives 0, not the standard 1.
        if (id == defaultId ||
            (q.Flags & (EFI_IFR_CHECKBOX_DEFAULT | EFI_IFR_CHECKBOX_DEFAULT_MFG))) {
          return (q.Flags & cflag) ? 1 : 0;
        }
      }
    }
    return std::nullopt; // the varstore's value stays
  }

  void LoadDefaults(uint16_t defaultId) {
    EFI_BROWSER_ACTION action = defaultId == EFI_HII_DEFAULT_CLASS_MANUFACTURING
                                    ? EFI_BROWSER_ACTION_DEFAULT_MANUFACTURING
                                    : EFI_BROWSER_ACTION_DEFAULT_STANDARD;
    // Covers every form of the set, not just the one shown, and ignores conditions, so hidden
    // questions are reset too.
    for (const ifr::Form &f : S.Set.Forms) {
      for (const ifr::Statement &q : f.Statements) {
        // Values travel as 64 bits, so wider fields, such as most strings, keep their contents.
        if (!q.IsQuestion || q.Width == 0 || q.Width > 8) {
          continue;
        }
        EFI_IFR_TYPE_VALUE value{};
        value.u64 = Read(q).value_or(0);
        // In the UEFI sequence the driver is asked first, and the defaults in the form are used
        // when it declines.
        if (S.UefiSequence && (q.QuestionFlags & EFI_IFR_FLAG_CALLBACK) != 0 &&
            Call(action, q, value) == EFI_SUCCESS) {
          Write(q, value.u64); // the driver supplied the default
          continue;
        }
        if (auto d = DefaultOf(q, defaultId)) {
          Write(q, *d);
        }
      }
    }
    // Requests made while supplying defaults are dropped, so loading defaults does not save or
    // leave the form; the values wait in the edit buffers.
    S.Pending = EFI_BROWSER_ACTION_REQUEST_NONE;
    Log({{"action", "defaults"}, {"default-store", defaultId}});
  }

  // ---- Rendering ---------------------------------------------------------------------------
  std::string ValueText(const ifr::Statement &q) {
    auto v = Read(q);
    switch (q.OpCode) {
    case EFI_IFR_CHECKBOX_OP:
      return v ? (*v != 0 ? "[X]" : "[ ]") : "[?]";
    case EFI_IFR_ONE_OF_OP:
      if (!v) {
        return "<?>";
      }
      // Shows the label of the matching option; a stored value that no option has is shown as a
      // plain number instead of being hidden.
      for (const ifr::Option &o : q.Options) {
        if (o.Value == *v) {
          return "<" + Text(o.Text) + ">";
        }
      }
      return "<" + std::to_string(*v) + ">";
    case EFI_IFR_NUMERIC_OP:
      if (!v) {
        return "[?]";
      }
      return "[" +
             ((q.Flags & EFI_IFR_DISPLAY) == EFI_IFR_DISPLAY_UINT_HEX ? Hex(*v)
                                                                      : std::to_string(*v)) +
             "]";
    case EFI_IFR_STRING_OP: {
      Browser::Storage *st = StoreOf(q);
      if (st == nullptr) {
        return "[?]";
      }
      std::u16string s;
      // Joins byte pairs, low byte first, and stops at a NUL or the end of the field: 41 00 42 00
      // 00 00 gives "AB". The bound leaves out an odd last byte.
      for (size_t i = 0; i + 1 < q.Width; i += 2) {
        char16_t c =
            static_cast<char16_t>(st->Edit[q.VarOffset + i] | st->Edit[q.VarOffset + i + 1] << 8);
        if (c == 0) {
          break;
        }
        s += c;
      }
      return "[" + Narrow(s) + "]";
    }
    case EFI_IFR_PASSWORD_OP:
      // A fixed mask, so neither the text nor its length reaches the screen or the form event.
      return "[********]";
    case EFI_IFR_DATE_OP:
    case EFI_IFR_TIME_OP: {
      if (!v) {
        return "[?]";
      }
      char buf[32];
      if (q.OpCode == EFI_IFR_DATE_OP) {
        snprintf(buf, sizeof buf, "[%02u/%02u/%04u]", unsigned((*v >> 16) & 0xFF),
                 unsigned((*v >> 24) & 0xFF), unsigned(*v & 0xFFFF));
      } else {
        // Hour, minute and second are successive bytes from the low end: 0x1E0F08 shows as
        // [08:15:30].
        snprintf(buf, sizeof buf, "[%02u:%02u:%02u]", unsigned(*v & 0xFF),
                 unsigned((*v >> 8) & 0xFF), unsigned((*v >> 16) & 0xFF));
      }
      return buf;
    }
    case EFI_IFR_TEXT_OP:
      return Text(q.TextTwo);
    default:
      return "";
    }
  }

  // Evaluates the conditions afresh at each call, so the list must be rebuilt after an edit. The
  // items point at statements of the form and must not outlive the session's formset.
  std::vector<FormItem> Items(const ifr::Form &form) {
    std::vector<FormItem> items;
    for (const ifr::Statement &s : form.Statements) {
      if (Holds(s, ifr::ConditionKind::Suppress) || Holds(s, ifr::ConditionKind::Disable)) {
        continue;
      }
      FormItem it;
      it.Prompt = Text(s.Prompt);
      it.Value = ValueText(s);
      it.Question = s.IsQuestion ? s.QuestionId : 0;
      // Grayed items stay in the list and are drawn, but the cursor passes over them; suppressed
      // and disabled ones are left out altogether.
      it.Grayed = Holds(s, ifr::ConditionKind::GrayOut) ||
                  (s.IsQuestion && (s.QuestionFlags & EFI_IFR_FLAG_READ_ONLY) != 0);
      it.Selectable = s.IsQuestion && !it.Grayed;
      it.Statement = &s;
      items.push_back(std::move(it));
    }
    return items;
  }

  std::string Render(const ifr::Form &form, const std::vector<FormItem> &items, bool cursor,
                     bool withIds = false) {
    std::string out = "== " + Text(S.Set.Title) + " / " + Text(form.Title) + " ==\n";
    size_t selectable = 0;
    for (const FormItem &it : items) {
      // The counter advances just for selectable items, thanks to the order of the tests. For a
      // text line, question A and question B with Cursor 1, A counts as 0 and B as 1, so B gets
      // the marker.
      bool here = cursor && it.Selectable && selectable++ == S.Cursor;
      std::string line = (here ? "> " : "  ") + it.Prompt;
      if (!it.Value.empty()) {
        line += "  " + it.Value;
      }
      if (it.Statement->OpCode == EFI_IFR_REF_OP) {
        line += "  >";
      }
      if (withIds && it.Statement->IsQuestion) {
        line += "  (question " + std::to_string(it.Statement->QuestionId);
        const ifr::Varstore *vs = S.Set.FindVarstore(it.Statement->VarStoreId);
        // Names the storage place for questions that have one; actions and the like show just
        // their id.
        if (it.Statement->Width != 0 && vs != nullptr) {
          line += ", " + vs->Name + " byte " + std::to_string(it.Statement->VarOffset);
        }
        line += ")";
      }
      if (it.Grayed) {
        line += "  (grayed)";
      }
      out += line + "\n";
    }
    return out;
  }

  void LogForm(const ifr::Form &form, const std::vector<FormItem> &items) {
    nlohmann::json list = nlohmann::json::array();
    for (const FormItem &it : items) {
      nlohmann::json j = {{"prompt", it.Prompt}};
      if (!it.Value.empty()) {
        j["value"] = it.Value;
      }
      if (it.Question != 0) {
        j["question"] = it.Question;
      }
      if (it.Grayed) {
        j["grayed"] = true;
      }
      list.push_back(j);
    }
    boot().Log().Add("form", {{"formset", GuidToString(S.Set.Guid)},
                              {"form", form.Id},
                              {"title", Text(form.Title)},
                              {"items", list}});
  }

  // ---- Navigation --------------------------------------------------------------------------
  std::optional<std::string> NextKey(const std::string &screen) {
    // Scripted answers come first, and the terminal is asked when they run out.
    if (auto a = boot().Answers().Next()) {
      return a;
    }
    // Without a terminal the run ends instead of waiting on standard input, so a script that is
    // too short cannot hang.
    if (isatty(STDIN_FILENO) == 0) {
      return std::nullopt;
    }
    std::cerr << screen << "keys: up down enter esc f9 f10 > " << std::flush;
    std::string line;
    if (!std::getline(std::cin, line)) {
      return std::nullopt;
    }
    // A line with a colon is taken as a complete answer, which lets a user type what a script
    // would contain.
    if (line.find(':') != std::string::npos) {
      return line;
    }
    static const std::map<std::string, std::string> words = {
        {"up", "Up"},   {"down", "Down"}, {"enter", "Enter"}, {"", "Enter"},
        {"esc", "Esc"}, {"f9", "F9"},     {"f10", "F10"}};
    auto it = words.find(line);
    // An unknown word still becomes a key; RunForm has no action for it and just shows the form
    // again.
    return "key:" + (it != words.end() ? it->second : line);
  }

  void OpenCallbacks(const ifr::Form &form, EFI_BROWSER_ACTION action) {
    // Under the platform's rule drivers get no open, retrieve or close calls at all.
    if (!S.UefiSequence || !S.OpenCallbacks) {
      return;
    }
    for (const ifr::Statement &q : form.Statements) {
      if (q.IsQuestion && (q.QuestionFlags & EFI_IFR_FLAG_CALLBACK) != 0) {
        EFI_IFR_TYPE_VALUE value{};
        value.u64 = Read(q).value_or(0);
        // Only RETRIEVE may supply a value; what the driver leaves in Value on open or close is
        // ignored.
        if (Call(action, q, value) == EFI_SUCCESS && action == EFI_BROWSER_ACTION_RETRIEVE) {
          Write(q, value.u64);
        }
      }
    }
    // Requests from these calls are dropped, so opening or closing a form cannot trigger a save or
    // an exit.
    S.Pending = EFI_BROWSER_ACTION_REQUEST_NONE;
  }

  void Edit(const ifr::Statement &q) {
    switch (q.OpCode) {
    case EFI_IFR_CHECKBOX_OP:
      // Any nonzero value counts as checked and toggles to 0.
      Change(q, Read(q).value_or(0) != 0 ? 0 : 1);
      break;
    case EFI_IFR_ONE_OF_OP: {
      // The new value comes from the answer queue alone, not the terminal; with no answer left the
      // question keeps its value.
      auto answer = boot().Answers().Next();
      if (!answer) {
        break;
      }
      auto [kind, value] = AnswerQueue::Split(*answer);
      for (size_t i = 0; i < q.Options.size(); ++i) {
        // Matches the label or the index from 0, whichever option fits first: "1" picks the second
        // option unless the first is labelled "1". The kind before the colon is not checked.
        if (Text(q.Options[i].Text) == value || std::to_string(i) == value) {
          Change(q, q.Options[i].Value);
          return;
        }
      }
      Log({{"action", "error"}, {"error", "no option " + value}});
      break;
    }
    case EFI_IFR_NUMERIC_OP: {
      auto answer = boot().Answers().Next();
      if (!answer) {
        break;
      }
      auto [kind, value] = AnswerQueue::Split(*answer);
      std::optional<uint64_t> parsed = hosttext::ParseNumber(value);
      if (!parsed) {
        Log({{"action", "error"}, {"error", "not a number: " + value}});
        break;
      }
      uint64_t v = *parsed;
      // Both limits are allowed values. A refused number changes nothing and causes no callback.
      if (v < q.Min || v > q.Max) {
        Log({{"action", "error"}, {"error", "out of range: " + value}});
        break;
      }
      Change(q, v);
      break;
    }
    case EFI_IFR_STRING_OP: {
      auto answer = boot().Answers().Next();
      Browser::Storage *st = StoreOf(q);
      if (!answer || st == nullptr) {
        break;
      }
      std::u16string text = FromUtf8(AnswerQueue::Split(*answer).second);
      // MaxSize counts characters, while Width below counts bytes.
      text.resize(std::min<size_t>(text.size(), q.MaxSize));
      // Clears the field first, or "AB" typed over "WXYZ" would read back as "ABYZ".
      std::memset(st->Edit.data() + q.VarOffset, 0, q.Width);
      std::memcpy(st->Edit.data() + q.VarOffset, text.data(),
                  std::min<size_t>(text.size() * 2, q.Width));
      // The text is already in the buffer and may exceed the 64 bits that Change can carry, so it
      // goes through Select.
      Select(q);
      break;
    }
    case EFI_IFR_REF_OP:
      // The driver's callback runs before the target form opens, so values it sets are there when
      // that form is first drawn.
      if ((q.QuestionFlags & EFI_IFR_FLAG_CALLBACK) != 0) {
        Select(q);
      }
      // A target of 0, or one that is not in this formset, opens nothing.
      if (!S.Exit && q.RefFormId != 0 && S.Set.FindForm(q.RefFormId) != nullptr) {
        RunForm(q.RefFormId);
      }
      break;
    default: // action, password, date, time: the driver does the work
      Select(q);
      break;
    }
  }

  // Recursive: a reference opens its target from inside the caller's loop, so the call stack
  // mirrors the open forms and leaving one resumes its parent. The edit buffers are shared, so
  // changes made in a child form are still there in the parent.
  void RunForm(EFI_FORM_ID id) {
    const ifr::Form *form = S.Set.FindForm(id);
    if (form == nullptr) {
      return;
    }
    S.FormStack.push_back(id);
    // Saved so that coming back puts the cursor on the reference that was entered.
    size_t savedCursor = S.Cursor;
    S.Cursor = 0;
    OpenCallbacks(*form, EFI_BROWSER_ACTION_FORM_OPEN);
    OpenCallbacks(*form, EFI_BROWSER_ACTION_RETRIEVE);
    while (!S.Exit && !S.LeaveForm) {
      std::vector<FormItem> items = Items(*form);
      std::vector<const FormItem *> selectable;
      for (const FormItem &it : items) {
        if (it.Selectable) {
          selectable.push_back(&it);
        }
      }
      // An edit can hide or gray items below the cursor: at 3 with two selectable items left, it
      // moves to 1.
      if (!selectable.empty() && S.Cursor >= selectable.size()) {
        S.Cursor = selectable.size() - 1;
      }
      LogForm(*form, items);
      auto key = NextKey(Render(*form, items, true));
      if (!key) {
        // Running out of keys closes all open forms, and edits that were not saved are lost.
        S.Exit = true;
        Log({{"action", "exit"}, {"reason", "no more keys"}});
        break;
      }
      auto [kind, value] = AnswerQueue::Split(*key);
      if (kind != "key") {
        // A password answer read here is still a password: its length shows, never its text.
        Log({{"action", "error"},
             {"error", kind == "password" ? "not a key: a password of " +
                                                std::to_string(value.size()) + " characters"
                                          : "not a key: " + *key}});
        continue;
      }
      // The cursor stops at either end instead of wrapping. Adding one on the left, not
      // subtracting on the right, keeps an empty list from underflowing.
      if (value == "Down" && S.Cursor + 1 < selectable.size()) {
        ++S.Cursor;
      } else if (value == "Up" && S.Cursor > 0) {
        --S.Cursor;
      } else if (value == "Enter" && !selectable.empty()) {
        Edit(*selectable[S.Cursor]->Statement);
      } else if (value == "Esc") {
        S.LeaveForm = true;
      } else if (value == "F9") {
        LoadDefaults(EFI_HII_DEFAULT_CLASS_STANDARD);
      } else if (value == "F10") {
        Save();
        // The session ends whether or not all stores were routed; failures show just in the log.
        S.Exit = true;
      }
    }
    // Cleared so that one level closes. Exit stays set, which is what ends the parents' loops too.
    S.LeaveForm = false;
    OpenCallbacks(*form, EFI_BROWSER_ACTION_FORM_CLOSE);
    S.FormStack.pop_back();
    S.Cursor = savedCursor;
  }
};

// The faces are static functions that find this object through the current HII service, since the
// protocol structure carries no pointer back to it.
Browser::Browser(HiiService &hii) : hii_(hii) {
  protocol.SendForm = &SendFormFace;
  protocol.BrowserCallback = &BrowserCallbackFace;
}

// Defined here because Session is complete only in this source, and destroying the owned session
// needs the full type.
Browser::~Browser() = default;

void Browser::Install(Boot &boot) {
  // The scenario is read here, outside any firmware frame: a malformed section is refused before
  // a module runs.
  const nlohmann::json &scenario = boot.Scenario();
  if (scenario.is_object() && scenario.contains("browser")) {
    const nlohmann::json &cfg = scenario.at("browser");
    if (!cfg.is_object()) {
      throw std::invalid_argument("browser: want an object");
    }
    if (cfg.contains("callbacks")) {
      const nlohmann::json &rule = cfg.at("callbacks");
      // Also refuses values that are not strings, since they compare unequal to both names.
      if (rule != "platform" && rule != "uefi") {
        throw std::invalid_argument("browser.callbacks: want \"platform\" or \"uefi\"");
      }
      uefiSequence_ = rule == "uefi";
    }
    if (cfg.contains("open-callbacks")) {
      if (!cfg.at("open-callbacks").is_boolean()) {
        throw std::invalid_argument("browser.open-callbacks: want true or false");
      }
      openCallbacks_ = cfg.at("open-callbacks").get<bool>();
    }
  }
  boot.InstallProtocol(gEfiFormBrowser2ProtocolGuid, &protocol);
  RegisterGuidName(gSetupApplyNotifyProtocolGuid, "gSetupApplyNotifyProtocolGuid");
}

// True means that a session was open, not that routing succeeded. A driver can get here from
// inside a callback, while the form loop is waiting for it.
bool Browser::SaveSession() {
  if (!session_) {
    return false;
  }
  BrowserRun run{*this, hii_, *session_};
  run.Save();
  return true;
}

// GUID and name must both match. The result may be a store that failed to load, so callers check
// Valid, and it must not be kept past the session.
Browser::Storage *Browser::StorageOf(const EFI_GUID &guid, const std::string &name) {
  if (!session_) {
    return nullptr;
  }
  for (auto &[id, st] : session_->Stores) {
    if (SameGuid(st.Store.Guid, guid) && st.Store.Name == name) {
      return &st;
    }
  }
  return nullptr;
}

namespace {

// Opens a session on a package list and formset; false when there is no such formset.
bool OpenSession(HiiService &hii, Browser::Session &s, EFI_HII_HANDLE handle,
                 const EFI_GUID *formset) {
  PackageList *list = hii.Db().Find(handle);
  if (list == nullptr) {
    return false;
  }
  for (ifr::FormSet &fs : hii.FormSetsOf(*list)) {
    // Without a GUID the first formset of the list is taken.
    if (formset == nullptr || SameGuid(fs.Guid, *formset)) {
      s.Set = std::move(fs);
      s.Handle = handle;
      s.Driver = list->DriverHandle;
      s.Path = HiiService::DevicePathOf(list->DriverHandle);
      void *iface = nullptr;
      // A driver without config access leaves Access null: the form still opens, but Call refuses
      // its callbacks.
      if (s.Driver != nullptr &&
          Boot::Current().BootServices()->HandleProtocol(s.Driver, &gEfiHiiConfigAccessProtocolGuid,
                                                         &iface) == EFI_SUCCESS) {
        s.Access = static_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL *>(iface);
      }
      return true;
    }
  }
  return false;
}

} // namespace

EFI_STATUS EFIAPI Browser::SendFormFace(CONST EFI_FORM_BROWSER2_PROTOCOL *, EFI_HII_HANDLE *Handle,
                                        UINTN HandleCount, EFI_GUID *FormSetGuid,
                                        EFI_FORM_ID FormId, CONST EFI_SCREEN_DESCRIPTOR *,
                                        EFI_BROWSER_ACTION_REQUEST *ActionRequest) {
  HiiService &hii = HiiService::Current();
  Browser &b = hii.FormBrowser();
  if (Handle == nullptr || HandleCount == 0) {
    return EFI_INVALID_PARAMETER;
  }
  // Also stops a callback from opening a browser inside the running one, which would replace the
  // session it is working in.
  if (b.session_) {
    return EFI_ALREADY_STARTED; // one browser session at a time
  }
  auto session = std::make_unique<Session>();
  bool found = false;
  // The first handle that has the formset wins; later handles are not looked at.
  for (UINTN i = 0; i < HandleCount && !found; ++i) {
    found = OpenSession(hii, *session, Handle[i], FormSetGuid);
  }
  if (!found) {
    return EFI_NOT_FOUND;
  }
  if (session->Set.Forms.empty()) {
    return EFI_NOT_FOUND;
  }
  session->UefiSequence = b.uefiSequence_;
  session->OpenCallbacks = b.openCallbacks_;
  // Form id 0 asks for the first form of the set.
  EFI_FORM_ID first = FormId != 0 ? FormId : session->Set.Forms.front().Id;
  if (session->Set.FindForm(first) == nullptr) {
    return EFI_NOT_FOUND;
  }
  // Published after all checks, so a failed open leaves no session behind, and before Load,
  // because drivers may call back into the browser from then on.
  b.session_ = std::move(session);
  // The session ends however the run ends (a reset inside a callback unwinds through here).
  struct Close {
    Browser &b;
    ~Close() { b.session_.reset(); }
  } close{b};
  BrowserRun run{b, hii, *b.session_};
  run.Log({{"action", "open"}, {"formset", GuidToString(b.session_->Set.Guid)}, {"form", first}});
  run.Load();
  run.RunForm(first);
  // Copied now because the session is destroyed on return.
  EFI_BROWSER_ACTION_REQUEST result = b.session_->Result;
  run.Log({{"action", "close"}, {"request", RequestName(result)}});
  if (ActionRequest != nullptr) {
    *ActionRequest = result;
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Browser::BrowserCallbackFace(CONST EFI_FORM_BROWSER2_PROTOCOL *,
                                               UINTN *ResultsDataSize, EFI_STRING ResultsData,
                                               BOOLEAN RetrieveData, CONST EFI_GUID *VariableGuid,
                                               CONST CHAR16 *VariableName) {
  HiiService &hii = HiiService::Current();
  Browser &b = hii.FormBrowser();
  // A null buffer with size 0 is allowed, so that a caller can ask for the size it needs.
  if (ResultsDataSize == nullptr || (ResultsData == nullptr && *ResultsDataSize != 0)) {
    return EFI_INVALID_PARAMETER;
  }
  if (!b.session_) {
    return EFI_NOT_FOUND;
  }
  Session &s = *b.session_;
  // The named varstore, or (no name) the one of the question being processed, else the first.
  Storage *st = nullptr;
  // Giving just one of GUID and name selects no store and ends in EFI_NOT_FOUND.
  if (VariableGuid != nullptr && VariableName != nullptr) {
    st = b.StorageOf(*VariableGuid,
                     Narrow(std::u16string_view(VariableName, StrLen16(VariableName))));
  } else if (VariableGuid == nullptr && VariableName == nullptr) {
    if (s.Current != nullptr && s.Stores.count(s.Current->VarStoreId)) {
      st = &s.Stores.at(s.Current->VarStoreId);
    } else if (!s.Stores.empty()) {
      st = &s.Stores.begin()->second;
    }
  }
  if (st == nullptr || !st->Valid) {
    return EFI_NOT_FOUND;
  }
  // The conversion helpers work on full configuration strings, while callers exchange just the
  // part after the header. It is cut off when reading and put in front when writing, and plays no
  // part in choosing the store.
  const std::u16string hdr = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00";
  if (RetrieveData) {
    std::u16string resp;
    BlockToConfig(hdr, st->Edit.data(), st->Edit.size(), resp);
    std::u16string body = resp.substr(hdr.size() + 1); // "OFFSET=0&WIDTH=..&VALUE=.."
    // In bytes, with the terminator: a body of 40 characters needs 82.
    UINTN need = (body.size() + 1) * sizeof(CHAR16);
    if (*ResultsDataSize < need) {
      *ResultsDataSize = need;
      return EFI_BUFFER_TOO_SMALL;
    }
    std::memcpy(ResultsData, body.c_str(), need);
    *ResultsDataSize = need;
    return EFI_SUCCESS;
  }
  // The size query allowed above makes no sense when there is data to set.
  if (ResultsData == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  std::u16string resp = hdr + u"&" + std::u16string(ResultsData, StrLen16(ResultsData));
  size_t maxIndex = 0;
  size_t needed = 0;
  // Decoding goes into a copy of the current contents: bytes the string does not name keep their
  // values, and a malformed string leaves the real buffer untouched.
  Bytes copy = st->Edit;
  Outcome o = ConfigToBlock(resp, copy.data(), copy.size(), maxIndex, needed);
  if (o.Status != EFI_SUCCESS) {
    return o.Status;
  }
  // Changes the edit buffer alone; the variable is written when the session saves.
  st->Edit = std::move(copy);
  return EFI_SUCCESS;
}

void Browser::RunSetup(Boot &boot) {
  struct Entry {
    EFI_HII_HANDLE Handle;
    EFI_GUID Guid;
    std::string Title;
  };
  std::vector<Entry> entries;
  for (const auto &list : hii_.Db().Lists()) {
    for (const ifr::FormSet &fs : hii_.FormSetsOf(*list)) {
      // Text needs just the handle and the formset, so this throwaway session loads no stores and
      // calls no driver. The list is built once and not refreshed between visits.
      Session s;
      s.Handle = list->Handle;
      s.Set = fs;
      BrowserRun run{*this, hii_, s};
      entries.push_back({list->Handle, fs.Guid, run.Text(fs.Title)});
    }
  }
  size_t cursor = 0;
  while (!entries.empty()) {
    nlohmann::json items = nlohmann::json::array();
    std::string screen = "== Setup ==\n";
    for (size_t i = 0; i < entries.size(); ++i) {
      items.push_back({{"prompt", entries[i].Title}});
      screen += (i == cursor ? "> " : "  ") + entries[i].Title + "  >\n";
    }
    boot.Log().Add("form",
                   {{"formset", "front-page"}, {"form", 0}, {"title", "Setup"}, {"items", items}});
    std::optional<std::string> key = boot.Answers().Next();
    if (!key && isatty(STDIN_FILENO) != 0) {
      std::cerr << screen << "keys: up down enter esc > " << std::flush;
      std::string line;
      if (std::getline(std::cin, line)) {
        // Unlike in a form, any other word, or an empty line, counts as Enter here.
        key = line.find(':') != std::string::npos ? line
              : line == "up"                      ? "key:Up"
              : line == "down"                    ? "key:Down"
              : line == "esc"                     ? "key:Esc"
                                                  : "key:Enter";
      }
    }
    // End of input leaves setup just as Esc does.
    if (!key || *key == "key:Esc") {
      boot.Log().Add("browser", {{"action", "leave-setup"}});
      return;
    }
    if (*key == "key:Down" && cursor + 1 < entries.size()) {
      ++cursor;
    } else if (*key == "key:Up" && cursor > 0) {
      --cursor;
    } else if (*key == "key:Enter") {
      EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
      EFI_GUID guid = entries[cursor].Guid;
      EFI_HII_HANDLE handle = entries[cursor].Handle;
      protocol.SendForm(&protocol, &handle, 1, &guid, 0, nullptr, &request);
      // The reset is carried out here, after SendForm has returned and its session is closed, not
      // in the middle of a form.
      if (request == EFI_BROWSER_ACTION_REQUEST_RESET) {
        boot.End(BootEnd::ColdReset);
      }
    }
  }
}

// The position within the innermost open form, counted over its selectable items.
std::optional<size_t> Browser::SessionCursor() const {
  if (!session_) {
    return std::nullopt;
  }
  return session_->Cursor;
}

std::string Browser::RenderForm(EFI_HII_HANDLE handle, const EFI_GUID *formset, EFI_FORM_ID form,
                                bool withIds) {
  // A local session leaves an open one undisturbed. It shows what the drivers report now, not
  // edits pending in the open session.
  Session s;
  if (!OpenSession(hii_, s, handle, formset) || s.Set.Forms.empty()) {
    return "";
  }
  const ifr::Form *f = s.Set.FindForm(form != 0 ? form : s.Set.Forms.front().Id);
  if (f == nullptr) {
    return "";
  }
  BrowserRun run{*this, hii_, s};
  // Asks the drivers for their settings, which logs extract events, but makes no question
  // callbacks.
  run.Load();
  return run.Render(*f, run.Items(*f), false, withIds);
}

} // namespace emu::hii
