// A forms package decoded into formsets, forms, statements and questions, with the conditions
// (suppress, gray-out, disable) each statement sits in and the expressions of those conditions.
// The decoder is strict about lengths and scopes and never reads outside the package; anything
// it does not understand is skipped with its scope, so a form from a newer compiler still shows.
#pragma once

#include <Uefi/Hii/Ifr.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace emu::hii::ifr {

// One operation of an expression in postfix order.
struct ExprOp {
  uint8_t OpCode = 0;
  uint16_t A = 0; // question id (EQ_ID_*, QUESTION_REF1)
  uint16_t B = 0; // second question id (EQ_ID_ID)
  uint64_t Value = 0;
  std::vector<uint16_t> List; // EQ_ID_VAL_LIST
};
using Expression = std::vector<ExprOp>;

enum class ConditionKind { Suppress, GrayOut, Disable };

struct Condition {
  ConditionKind Kind = ConditionKind::Suppress;
  Expression Expr;
};

struct Varstore {
  uint16_t Id = 0;
  EFI_GUID Guid{};
  std::string Name;
  uint16_t Size = 0;
};

struct Option {
  EFI_STRING_ID Text = 0;
  uint8_t Flags = 0;
  uint8_t Type = 0;
  uint64_t Value = 0;
};

struct Default {
  uint16_t DefaultId = 0;
  uint8_t Type = 0;
  uint64_t Value = 0;
};

struct Statement {
  uint8_t OpCode = 0;
  EFI_STRING_ID Prompt = 0;
  EFI_STRING_ID Help = 0;
  EFI_STRING_ID TextTwo = 0; // TEXT
  // Questions (IsQuestion): the question header.
  bool IsQuestion = false;
  EFI_QUESTION_ID QuestionId = 0;
  EFI_VARSTORE_ID VarStoreId = 0;
  uint16_t VarOffset = 0;
  uint8_t QuestionFlags = 0;
  uint8_t Flags = 0; // the opcode's own flags (numeric size, checkbox defaults, ...)
  uint8_t Width = 0; // bytes of storage (0 when the question stores nothing)
  uint64_t Min = 0, Max = 0, Step = 0;
  uint16_t MinSize = 0, MaxSize = 0; // string, password (characters)
  EFI_FORM_ID RefFormId = 0;         // REF
  EFI_QUESTION_ID RefQuestionId = 0; // REF2 and above
  std::vector<Option> Options;
  std::vector<Default> Defaults;
  std::vector<size_t> Conditions; // indices into FormSet::Conditions, outermost first
};

struct Form {
  EFI_FORM_ID Id = 0;
  EFI_STRING_ID Title = 0;
  std::vector<Statement> Statements;
};

struct FormSet {
  EFI_GUID Guid{};
  EFI_STRING_ID Title = 0;
  EFI_STRING_ID Help = 0;
  std::vector<EFI_GUID> ClassGuids;
  std::optional<uint16_t> Class, SubClass;
  std::vector<uint16_t> DefaultStores;
  std::vector<Varstore> Varstores;
  std::vector<Form> Forms;
  std::vector<Condition> Conditions;

  const Varstore *FindVarstore(uint16_t id) const;
  const Form *FindForm(EFI_FORM_ID id) const;
  const Statement *FindQuestion(EFI_QUESTION_ID id) const;
};

// Decodes a forms package (its 4-byte package header first) into the formsets it holds.
std::optional<std::vector<FormSet>> ParseFormsPackage(const uint8_t *data, size_t size,
                                                      std::string *error = nullptr);

// Evaluates an expression; questionValue gives a question's current value (nullopt: unknown).
// An expression that cannot be evaluated (an operation not supported, a stack that does not add
// up) counts as FALSE.
bool Evaluate(const Expression &expr,
              const std::function<std::optional<uint64_t>(EFI_QUESTION_ID)> &questionValue);

// Storage width of a question opcode from its flags (numeric, one-of) or its type.
uint8_t NumericWidth(uint8_t flags);

} // namespace emu::hii::ifr
