/*
 * Decodes the IFR opcodes of a UEFI forms package into formsets and evaluates the conditions found
 * in them. ParseFormsPackage walks the opcodes once, front to back, with a stack of open scopes
 * that tells it which form, question or condition an opcode belongs to. Expression opcodes after a
 * condition are stored in postfix order, and each statement keeps the indices of the conditions
 * open around it. Evaluate later runs one such expression on a value stack, fetching question
 * values through a callback. The parser is strict about structure and gives up on the whole
 * package, while Evaluate answers false for whatever it cannot work out.
 */
#include "emulator/hii/Ifr.h"

#include <cstring>

namespace emu::hii::ifr {

namespace {

// Opcodes are packed bytes, so a field may sit at an odd address; memcpy avoids an unaligned read
// through a typed pointer. The bytes are taken in host order, which matches the package on a
// little-endian machine.
template <typename T>
T Load(const uint8_t *p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Fills the low bytes of a zeroed value, so narrower fields are zero-extended: width 2 over 34 12
// gives 0x1234. The width must not exceed 8, and a width of 0 gives 0.
uint64_t LoadWidth(const uint8_t *p, size_t width) {
  uint64_t v = 0;
  std::memcpy(&v, p, width);
  return v;
}

// Bytes a constant of this type takes in an option or default opcode. A string counts as 2 because
// the opcode carries its string id, not its text; unlisted types give 0, which callers read as
// value 0.
size_t ValueSize(uint8_t type) {
  switch (type) {
  case EFI_IFR_TYPE_NUM_SIZE_8:
  case EFI_IFR_TYPE_BOOLEAN:
    return 1;
  case EFI_IFR_TYPE_NUM_SIZE_16:
  case EFI_IFR_TYPE_STRING:
    return 2;
  case EFI_IFR_TYPE_NUM_SIZE_32:
    return 4;
  case EFI_IFR_TYPE_NUM_SIZE_64:
    return 8;
  case EFI_IFR_TYPE_TIME:
    return 3;
  case EFI_IFR_TYPE_DATE:
    return 4;
  default:
    return 0;
  }
}

// Decides how long ParseFormsPackage keeps collecting: the first opcode not matched here ends the
// expression. Matching an opcode does not mean Evaluate handles it; such an opcode is stored and
// makes the expression false.
bool IsExpressionOp(uint8_t op) {
  return (op >= 0x12 && op <= 0x17) || (op >= 0x20 && op <= 0x22) || op == 0x2A || op == 0x2B ||
         op == 0x2C || op == 0x2D || (op >= 0x2F && op <= 0x59) || op == 0x5E || op == 0x60 ||
         op == 0x64;
}

// These opcodes all begin with a prompt and a help string id after the two header bytes, which the
// parser reads before it looks at the specific kind.
bool IsStatementOp(uint8_t op) {
  switch (op) {
  case EFI_IFR_SUBTITLE_OP:
  case EFI_IFR_TEXT_OP:
  case EFI_IFR_ONE_OF_OP:
  case EFI_IFR_CHECKBOX_OP:
  case EFI_IFR_NUMERIC_OP:
  case EFI_IFR_PASSWORD_OP:
  case EFI_IFR_ACTION_OP:
  case EFI_IFR_RESET_BUTTON_OP:
  case EFI_IFR_REF_OP:
  case EFI_IFR_DATE_OP:
  case EFI_IFR_TIME_OP:
  case EFI_IFR_STRING_OP:
  case EFI_IFR_ORDERED_LIST_OP:
    return true;
  default:
    return false;
  }
}

// Meaningful only for opcodes that IsStatementOp accepts, since it answers true for everything but
// the three exceptions.
bool HasQuestionHeader(uint8_t op) {
  return op != EFI_IFR_SUBTITLE_OP && op != EFI_IFR_TEXT_OP && op != EFI_IFR_RESET_BUTTON_OP;
}

// Expression marks a scope opened by an operator inside an expression. Other carries no data and
// exists so that the matching END has something to pop.
enum class ScopeKind { FormSet, Form, Question, Condition, Expression, Other };

// Index points into the vector for its kind: formsets of the package, forms or conditions of the
// last formset, statements of the current form. An index stays valid when a push_back reallocates
// the vector, where a pointer would not.
struct Scope {
  ScopeKind Kind;
  size_t Index = 0;
};

// A null error is allowed and drops the message. The offset counts from the start of the package,
// including its 4-byte header.
bool Fail(std::string *error, const std::string &what, size_t at) {
  if (error != nullptr) {
    *error = what + " at offset " + std::to_string(at);
  }
  return false;
}

} // namespace

// The low two bits are the power of two of the byte width: 0, 1, 2, 3 give 1, 2, 4, 8. Higher bits
// are ignored.
uint8_t NumericWidth(uint8_t flags) {
  return static_cast<uint8_t>(1u << (flags & 0x03));
}

// The first match wins if an id is repeated. The pointer refers into this formset and lasts only
// as long as its vector is not changed; the same holds for FindForm and FindQuestion.
const Varstore *FormSet::FindVarstore(uint16_t id) const {
  for (const Varstore &v : Varstores) {
    if (v.Id == id) {
      return &v;
    }
  }
  return nullptr;
}

const Form *FormSet::FindForm(EFI_FORM_ID id) const {
  for (const Form &f : Forms) {
    if (f.Id == id) {
      return &f;
    }
  }
  return nullptr;
}

const Statement *FormSet::FindQuestion(EFI_QUESTION_ID id) const {
  for (const Form &f : Forms) {
    for (const Statement &s : f.Statements) {
      // Plain statements never have an id read from the package, so they must not take part in the
      // match.
      if (s.IsQuestion && s.QuestionId == id) {
        return &s;
      }
    }
  }
  return nullptr;
}

// All or nothing: any structural error returns nullopt and drops the formsets already read. A
// package with only its header is valid and gives an empty vector.
std::optional<std::vector<FormSet>> ParseFormsPackage(const uint8_t *data, size_t size,
                                                      std::string *error) {
  // The header packs a 24-bit length and a type byte: 40 00 00 02 is a forms package of 64 bytes.
  // The length must equal size exactly, and the size test comes first so that the header can be
  // read at all.
  if (size < 4 || (Load<uint32_t>(data) & 0xFFFFFF) != size || data[3] != 0x02) {
    Fail(error, "not a forms package", 0);
    return std::nullopt;
  }
  std::vector<FormSet> sets;
  std::vector<Scope> scopes;
  Expression *collecting = nullptr; // the expression the following opcodes belong to
  Expression sink;                  // expressions kept for nothing (defaults, checks)
  size_t pos = 4;
  auto currentFormSet = [&]() -> FormSet * { return sets.empty() ? nullptr : &sets.back(); };
  auto currentForm = [&]() -> Form * {
    // Searches outward from the innermost scope, so a statement finds its form through any
    // conditions in between.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
      if (it->Kind == ScopeKind::Form) {
        return &sets.back().Forms[it->Index];
      }
    }
    return nullptr;
  };
  auto currentQuestion = [&]() -> Statement * {
    // Only the innermost scope is considered, so options and defaults attach to a question just
    // when they sit directly in it.
    if (!scopes.empty() && scopes.back().Kind == ScopeKind::Question) {
      Form *f = currentForm();
      return f != nullptr ? &f->Statements[scopes.back().Index] : nullptr;
    }
    return nullptr;
  };

  while (pos < size) {
    if (pos + 2 > size) {
      Fail(error, "opcode header truncated", pos);
      return std::nullopt;
    }
    const uint8_t *op = data + pos;
    uint8_t code = op[0];
    // The second byte holds the length in its low 7 bits and the scope flag in the top bit: 0x86
    // is a 6-byte opcode that opens a scope.
    size_t len = op[1] & 0x7F;
    bool scope = (op[1] & 0x80) != 0;
    // A length below 2 could not cover the opcode's own header, and 0 would keep the loop at the
    // same position forever.
    if (len < 2 || pos + len > size) {
      Fail(error, "opcode length out of bounds", pos);
      return std::nullopt;
    }
    auto need = [&](size_t n) { return len >= n; };
    // Advanced before decoding so that every continue and break below moves on. This is why later
    // errors report pos - len, the start of the opcode.
    pos += len;

    if (collecting != nullptr) {
      if (IsExpressionOp(code)) {
        ExprOp e;
        e.OpCode = code;
        // For a comparison with a value, B is that constant; for a comparison of two questions, B
        // is the second question id and Value goes unused by Evaluate.
        if ((code == EFI_IFR_EQ_ID_VAL_OP || code == EFI_IFR_EQ_ID_ID_OP) && need(6)) {
          e.A = Load<uint16_t>(op + 2);
          e.B = Load<uint16_t>(op + 4);
          e.Value = e.B;
        } else if (code == EFI_IFR_EQ_ID_VAL_LIST_OP && need(6)) {
          e.A = Load<uint16_t>(op + 2);
          uint16_t n = Load<uint16_t>(op + 4);
          // Checked before the loop reads anything: a count of 3 needs 6 + 6 = 12 bytes.
          if (!need(6 + 2 * size_t{n})) {
            Fail(error, "value list longer than its opcode", pos - len);
            return std::nullopt;
          }
          for (uint16_t i = 0; i < n; ++i) {
            e.List.push_back(Load<uint16_t>(op + 6 + 2 * i));
          }
        } else if (code == EFI_IFR_QUESTION_REF1_OP && need(4)) {
          e.A = Load<uint16_t>(op + 2);
        } else if (code >= EFI_IFR_UINT8_OP && code <= EFI_IFR_UINT64_OP) {
          // The four constant opcodes are consecutive, so the distance from the first gives the
          // width: a distance of 2 means 4 bytes.
          size_t w = size_t{1} << (code - EFI_IFR_UINT8_OP);
          if (!need(2 + w)) {
            Fail(error, "constant shorter than its type", pos - len);
            return std::nullopt;
          }
          e.Value = LoadWidth(op + 2, w);
        } else if (code == EFI_IFR_EQ_ID_VAL_OP || code == EFI_IFR_EQ_ID_ID_OP ||
                   code == EFI_IFR_QUESTION_REF1_OP) {
          Fail(error, "comparison opcode too short", pos - len);
          return std::nullopt;
        }
        collecting->push_back(std::move(e));
        // An operator may enclose its operands in a scope. The scope is tracked only to match its
        // END; the postfix order alone carries the meaning.
        if (scope) {
          scopes.push_back({ScopeKind::Expression});
        }
        continue;
      }
      // This END closes a scope within the expression, so collecting goes on. An END on any other
      // scope falls through to the switch and closes the condition itself.
      if (code == EFI_IFR_END_OP && !scopes.empty() &&
          scopes.back().Kind == ScopeKind::Expression) {
        scopes.pop_back();
        continue;
      }
      // The expression is complete. Clearing the pointer before the switch also matters because a
      // new condition or formset there may reallocate the vector it points into.
      collecting = nullptr;
    }

    FormSet *fs = currentFormSet();
    switch (code) {
    case EFI_IFR_FORM_SET_OP: {
      // Formsets do not nest: every open scope then belongs to the last formset.
      if (!need(23) || !scopes.empty()) {
        Fail(error, "formset opcode too short or inside another scope", pos - len);
        return std::nullopt;
      }
      FormSet n;
      std::memcpy(&n.Guid, op + 2, 16);
      n.Title = Load<uint16_t>(op + 18);
      n.Help = Load<uint16_t>(op + 20);
      size_t classes = op[22] & EFI_IFR_FORM_SET_CLASS_GUID_COUNT_MASK;
      // The fixed part is 23 bytes and each class GUID adds 16, so one class needs at least 39.
      if (!need(23 + 16 * classes)) {
        Fail(error, "formset class GUIDs beyond the opcode", pos - len);
        return std::nullopt;
      }
      for (size_t i = 0; i < classes; ++i) {
        EFI_GUID g;
        std::memcpy(&g, op + 23 + 16 * i, 16);
        n.ClassGuids.push_back(g);
      }
      sets.push_back(std::move(n));
      if (scope) {
        scopes.push_back({ScopeKind::FormSet, sets.size() - 1});
      }
      break;
    }
    case EFI_IFR_FORM_OP: {
      if (fs == nullptr || !need(6)) {
        Fail(error, "form outside a formset or too short", pos - len);
        return std::nullopt;
      }
      fs->Forms.push_back({Load<uint16_t>(op + 2), Load<uint16_t>(op + 4), {}});
      if (scope) {
        scopes.push_back({ScopeKind::Form, fs->Forms.size() - 1});
      }
      break;
    }
    case EFI_IFR_DEFAULTSTORE_OP:
      if (fs != nullptr && need(6)) {
        fs->DefaultStores.push_back(Load<uint16_t>(op + 4));
      }
      if (scope) {
        scopes.push_back({ScopeKind::Other});
      }
      break;
    case EFI_IFR_VARSTORE_OP:
    case EFI_IFR_VARSTORE_EFI_OP: {
      bool efi = code == EFI_IFR_VARSTORE_EFI_OP;
      // The two varstore layouts order their fields differently, and the name starts where the
      // fixed part ends. The extra byte required below leaves room for at least the terminator.
      size_t nameAt = efi ? 26 : 22;
      if (fs == nullptr || !need(nameAt + 1)) {
        Fail(error, "varstore outside a formset or too short", pos - len);
        return std::nullopt;
      }
      Varstore v;
      if (efi) {
        v.Id = Load<uint16_t>(op + 2);
        std::memcpy(&v.Guid, op + 4, 16);
        v.Size = Load<uint16_t>(op + 24);
      } else {
        std::memcpy(&v.Guid, op + 2, 16);
        v.Id = Load<uint16_t>(op + 18);
        v.Size = Load<uint16_t>(op + 20);
      }
      size_t i = nameAt;
      // Bounded by the opcode, so an unterminated name cannot run into the next one; reaching len
      // means no zero was found.
      while (i < len && op[i] != 0) {
        v.Name += static_cast<char>(op[i++]);
      }
      if (i == len) {
        Fail(error, "varstore name not terminated", pos - len);
        return std::nullopt;
      }
      fs->Varstores.push_back(std::move(v));
      if (scope) {
        scopes.push_back({ScopeKind::Other});
      }
      break;
    }
    case EFI_IFR_SUPPRESS_IF_OP:
    case EFI_IFR_GRAY_OUT_IF_OP:
    case EFI_IFR_DISABLE_IF_OP: {
      if (fs == nullptr) {
        Fail(error, "condition outside a formset", pos - len);
        return std::nullopt;
      }
      Condition c;
      c.Kind = code == EFI_IFR_SUPPRESS_IF_OP   ? ConditionKind::Suppress
               : code == EFI_IFR_GRAY_OUT_IF_OP ? ConditionKind::GrayOut
                                                : ConditionKind::Disable;
      fs->Conditions.push_back(std::move(c));
      if (scope) {
        scopes.push_back({ScopeKind::Condition, fs->Conditions.size() - 1});
      }
      // The opcodes that follow are the condition's expression. The condition's own scope stays
      // open after it and covers the statements it governs.
      collecting = &fs->Conditions.back().Expr;
      break;
    }
    case EFI_IFR_INCONSISTENT_IF_OP:
    case EFI_IFR_NO_SUBMIT_IF_OP:
    case EFI_IFR_WARNING_IF_OP:
      // These checks are not kept, but their expressions must still be consumed so that their
      // scopes balance.
      sink.clear();
      collecting = &sink;
      if (scope) {
        scopes.push_back({ScopeKind::Other});
      }
      break;
    case EFI_IFR_ONE_OF_OPTION_OP: {
      if (Statement *q = currentQuestion(); q != nullptr && need(6)) {
        Option o;
        o.Text = Load<uint16_t>(op + 2);
        o.Flags = op[4];
        o.Type = op[5];
        // Reads no more than the opcode really holds: a 4-byte type in an 8-byte option has 2
        // bytes left after the 6 fixed ones, so only those 2 are read.
        size_t w = std::min(ValueSize(o.Type), len - 6);
        o.Value = LoadWidth(op + 6, std::min<size_t>(w, 8));
        q->Options.push_back(o);
      }
      if (scope) {
        scopes.push_back({ScopeKind::Other});
      }
      break;
    }
    case EFI_IFR_DEFAULT_OP: {
      if (Statement *q = currentQuestion(); q != nullptr && need(5)) {
        Default d;
        d.DefaultId = Load<uint16_t>(op + 2);
        d.Type = op[4];
        size_t w = std::min(ValueSize(d.Type), len - 5);
        d.Value = LoadWidth(op + 5, std::min<size_t>(w, 8));
        if (!scope) { // a default with an expression in its scope has no constant value
          q->Defaults.push_back(d);
        }
      }
      if (scope) {
        scopes.push_back({ScopeKind::Other});
        sink.clear();
        collecting = &sink;
      }
      break;
    }
    case EFI_IFR_GUID_OP: {
      // GUID opcodes are open to extensions, so the GUID must match before the bytes after it can
      // be read as a class or subclass.
      if (fs != nullptr && need(21) && std::memcmp(op + 2, &gEfiIfrTianoGuid, 16) == 0) {
        if (op[18] == EFI_IFR_EXTEND_OP_CLASS) {
          fs->Class = Load<uint16_t>(op + 19);
        } else if (op[18] == EFI_IFR_EXTEND_OP_SUBCLASS) {
          fs->SubClass = Load<uint16_t>(op + 19);
        }
      }
      if (scope) {
        scopes.push_back({ScopeKind::Other});
      }
      break;
    }
    case EFI_IFR_END_OP:
      if (scopes.empty()) {
        Fail(error, "END without an open scope", pos - len);
        return std::nullopt;
      }
      scopes.pop_back();
      break;
    default:
      if (IsStatementOp(code)) {
        Form *form = currentForm();
        if (form == nullptr) {
          Fail(error, "statement outside a form", pos - len);
          return std::nullopt;
        }
        Statement s;
        s.OpCode = code;
        if (!need(6)) {
          Fail(error, "statement too short", pos - len);
          return std::nullopt;
        }
        s.Prompt = Load<uint16_t>(op + 2);
        s.Help = Load<uint16_t>(op + 4);
        // The question header brings the fixed part to 13 bytes, so fields specific to a kind
        // start at offset 13, against offset 6 for plain statements.
        if (HasQuestionHeader(code)) {
          if (!need(13)) {
            Fail(error, "question header truncated", pos - len);
            return std::nullopt;
          }
          s.IsQuestion = true;
          s.QuestionId = Load<uint16_t>(op + 6);
          s.VarStoreId = Load<uint16_t>(op + 8);
          s.VarOffset = Load<uint16_t>(op + 10);
          s.QuestionFlags = op[12];
        }
        switch (code) {
        case EFI_IFR_SUBTITLE_OP:
          s.Flags = need(7) ? op[6] : 0;
          break;
        case EFI_IFR_TEXT_OP:
          s.TextTwo = need(8) ? Load<uint16_t>(op + 6) : 0;
          break;
        case EFI_IFR_CHECKBOX_OP:
          s.Flags = need(14) ? op[13] : 0;
          s.Width = 1;
          break;
        case EFI_IFR_NUMERIC_OP:
        case EFI_IFR_ONE_OF_OP: {
          if (!need(14)) {
            Fail(error, "numeric flags missing", pos - len);
            return std::nullopt;
          }
          s.Flags = op[13];
          s.Width = NumericWidth(s.Flags);
          // Minimum, maximum and step follow the flags, each as wide as the value. Flags of 1 give
          // width 2, with the fields at 14, 16 and 18 and an opcode of at least 20 bytes. If they
          // do not all fit, none is read.
          if (need(14 + 3 * size_t{s.Width})) {
            s.Min = LoadWidth(op + 14, s.Width);
            s.Max = LoadWidth(op + 14 + s.Width, s.Width);
            s.Step = LoadWidth(op + 14 + 2 * s.Width, s.Width);
          }
          break;
        }
        case EFI_IFR_STRING_OP:
          if (need(16)) {
            s.MinSize = op[13];
            s.MaxSize = op[14];
            s.Flags = op[15];
          }
          // Two bytes per character, capped because Width is one byte: 40 characters give 80,
          // while 200 would be 400 and is stored as 255 instead of wrapping to 144.
          s.Width = static_cast<uint8_t>(std::min<uint32_t>(255, s.MaxSize * 2u));
          break;
        case EFI_IFR_PASSWORD_OP:
          if (need(17)) {
            s.MinSize = Load<uint16_t>(op + 13);
            s.MaxSize = Load<uint16_t>(op + 15);
          }
          s.Width = static_cast<uint8_t>(std::min<uint32_t>(255, s.MaxSize * 2u));
          break;
        case EFI_IFR_DATE_OP:
          s.Flags = need(14) ? op[13] : 0;
          s.Width = 4;
          break;
        case EFI_IFR_TIME_OP:
          s.Flags = need(14) ? op[13] : 0;
          s.Width = 3;
          break;
        case EFI_IFR_REF_OP:
          // The longer reference forms add fields at the end, so the length tells which are
          // present; an absent target is 0.
          s.RefFormId = need(15) ? Load<uint16_t>(op + 13) : 0;
          s.RefQuestionId = need(17) ? Load<uint16_t>(op + 15) : 0;
          break;
        default:
          break;
        }
        if (s.IsQuestion && s.VarStoreId == 0) {
          s.Width = 0; // no storage
        }
        // Collects every enclosing condition, outermost first, including those around the whole
        // form. The indices refer to the Conditions of the same formset.
        for (const Scope &sc : scopes) {
          if (sc.Kind == ScopeKind::Condition) {
            s.Conditions.push_back(sc.Index);
          }
        }
        form->Statements.push_back(std::move(s));
        if (scope) {
          // Subtitles and texts that open a scope are also tracked as Question, so code that uses
          // this scope cannot assume IsQuestion is set.
          scopes.push_back({ScopeKind::Question, form->Statements.size() - 1});
        }
      } else if (scope) {
        scopes.push_back({ScopeKind::Other}); // not understood: skipped with its scope
      }
      break;
    }
  }
  // Each scope needs its own END; a leftover one means the nesting was misread or the package was
  // cut short.
  if (!scopes.empty()) {
    Fail(error, "scopes left open at the end of the package", size);
    return std::nullopt;
  }
  return sets;
}

// Each opcode pops its operands and pushes its result, all as unsigned 64-bit values. An empty
// expression, an unknown question, a missing operand or an unsupported opcode gives false, so a
// condition that cannot be evaluated does not apply.
bool Evaluate(const Expression &expr,
              const std::function<std::optional<uint64_t>(EFI_QUESTION_ID)> &questionValue) {
  std::vector<uint64_t> stack;
  auto pop = [&](uint64_t &v) {
    if (stack.empty()) {
      return false;
    }
    v = stack.back();
    stack.pop_back();
    return true;
  };
  for (const ExprOp &e : expr) {
    uint64_t a = 0;
    uint64_t b = 0;
    switch (e.OpCode) {
    case EFI_IFR_EQ_ID_VAL_OP: {
      auto v = questionValue(e.A);
      if (!v) {
        return false;
      }
      stack.push_back(*v == e.Value ? 1 : 0);
      break;
    }
    case EFI_IFR_EQ_ID_ID_OP: {
      auto v1 = questionValue(e.A);
      auto v2 = questionValue(e.B);
      if (!v1 || !v2) {
        return false;
      }
      stack.push_back(*v1 == *v2 ? 1 : 0);
      break;
    }
    case EFI_IFR_EQ_ID_VAL_LIST_OP: {
      auto v = questionValue(e.A);
      if (!v) {
        return false;
      }
      bool any = false;
      for (uint16_t x : e.List) {
        any = any || *v == x;
      }
      stack.push_back(any ? 1 : 0);
      break;
    }
    case EFI_IFR_QUESTION_REF1_OP: {
      auto v = questionValue(e.A);
      if (!v) {
        return false;
      }
      stack.push_back(*v);
      break;
    }
    case EFI_IFR_TRUE_OP:
    case EFI_IFR_ONE_OP:
      stack.push_back(1);
      break;
    case EFI_IFR_FALSE_OP:
    case EFI_IFR_ZERO_OP:
      stack.push_back(0);
      break;
    case EFI_IFR_ONES_OP:
      // All bits set, so in the unsigned comparisons below it is the largest value, not -1.
      stack.push_back(~uint64_t{0});
      break;
    case EFI_IFR_UINT8_OP:
    case EFI_IFR_UINT16_OP:
    case EFI_IFR_UINT32_OP:
    case EFI_IFR_UINT64_OP:
      stack.push_back(e.Value);
      break;
    case EFI_IFR_NOT_OP:
    case EFI_IFR_TO_BOOLEAN_OP:
    case EFI_IFR_BITWISE_NOT_OP:
      if (!pop(a)) {
        return false;
      }
      // For 5, NOT gives 0, TO_BOOLEAN gives 1 and BITWISE_NOT flips all 64 bits.
      stack.push_back(e.OpCode == EFI_IFR_NOT_OP          ? (a == 0 ? 1 : 0)
                      : e.OpCode == EFI_IFR_TO_BOOLEAN_OP ? (a != 0 ? 1 : 0)
                                                          : ~a);
      break;
    case EFI_IFR_AND_OP:
    case EFI_IFR_OR_OP:
    case EFI_IFR_EQUAL_OP:
    case EFI_IFR_NOT_EQUAL_OP:
    case EFI_IFR_GREATER_THAN_OP:
    case EFI_IFR_GREATER_EQUAL_OP:
    case EFI_IFR_LESS_THAN_OP:
    case EFI_IFR_LESS_EQUAL_OP:
    case EFI_IFR_BITWISE_AND_OP:
    case EFI_IFR_BITWISE_OR_OP:
    case EFI_IFR_ADD_OP:
    case EFI_IFR_SUBTRACT_OP:
    case EFI_IFR_MULTIPLY_OP:
    case EFI_IFR_DIVIDE_OP:
    case EFI_IFR_MODULO_OP:
    case EFI_IFR_SHIFT_LEFT_OP:
    case EFI_IFR_SHIFT_RIGHT_OP: {
      // The right operand was pushed last and comes off first: 10, 3, SUBTRACT must give 10 - 3 =
      // 7. Swapping the pops would break subtraction, division, shifts and the ordered
      // comparisons.
      if (!pop(b) || !pop(a)) {
        return false;
      }
      uint64_t r = 0;
      switch (e.OpCode) {
      // Logical operators do not short-circuit, since both operands are already computed. TRUE OR
      // a comparison on an unknown question therefore ends as false, because the comparison has
      // already returned.
      case EFI_IFR_AND_OP:
        r = (a != 0 && b != 0) ? 1 : 0;
        break;
      case EFI_IFR_OR_OP:
        r = (a != 0 || b != 0) ? 1 : 0;
        break;
      case EFI_IFR_EQUAL_OP:
        r = a == b;
        break;
      case EFI_IFR_NOT_EQUAL_OP:
        r = a != b;
        break;
      case EFI_IFR_GREATER_THAN_OP:
        r = a > b;
        break;
      case EFI_IFR_GREATER_EQUAL_OP:
        r = a >= b;
        break;
      case EFI_IFR_LESS_THAN_OP:
        r = a < b;
        break;
      case EFI_IFR_LESS_EQUAL_OP:
        r = a <= b;
        break;
      case EFI_IFR_BITWISE_AND_OP:
        r = a & b;
        break;
      case EFI_IFR_BITWISE_OR_OP:
        r = a | b;
        break;
      case EFI_IFR_ADD_OP:
        r = a + b;
        break;
      case EFI_IFR_SUBTRACT_OP:
        r = a - b;
        break;
      case EFI_IFR_MULTIPLY_OP:
        r = a * b;
        break;
      case EFI_IFR_DIVIDE_OP:
      case EFI_IFR_MODULO_OP:
        // Division by zero is undefined in C++, so the whole expression gives up and counts as
        // false.
        if (b == 0) {
          return false;
        }
        r = e.OpCode == EFI_IFR_DIVIDE_OP ? a / b : a % b;
        break;
      case EFI_IFR_SHIFT_LEFT_OP:
        // Shifting a 64-bit value by 64 or more is undefined in C++; the result is set to 0, as if
        // all bits had been shifted out.
        r = b < 64 ? a << b : 0;
        break;
      case EFI_IFR_SHIFT_RIGHT_OP:
        r = b < 64 ? a >> b : 0;
        break;
      default:
        break;
      }
      stack.push_back(r);
      break;
    }
    case EFI_IFR_CONDITIONAL_OP: {
      uint64_t c = 0;
      if (!pop(c) || !pop(b) || !pop(a)) {
        return false;
      }
      // Pushed in order: the condition, the value when TRUE, the value when FALSE.
      stack.push_back(a != 0 ? b : c);
      break;
    }
    case EFI_IFR_DUP_OP:
      if (stack.empty()) {
        return false;
      }
      stack.push_back(stack.back());
      break;
    default:
      return false; // an operation this browser does not evaluate
    }
  }
  // A well-formed expression leaves exactly one value. Leftover operands mean it was malformed,
  // and it counts as false even if the top value is nonzero.
  return stack.size() == 1 && stack.back() != 0;
}

} // namespace emu::hii::ifr
