// The browser's IFR decoder on the compiled sample formset, and a bounded mutation run over it.
#include "emulator/hii/Ifr.h"
#include "tests/tools/MutationFuzz.h"

#include <gtest/gtest.h>

#include <cstring>

// Checks the IFR parser and expression evaluator against a compiled forms blob and against damaged
// copies of it. Package() turns the blob into a bare package, which ParseFormsPackage decodes into
// formsets whose statements refer to their conditions by index. Fixed tests compare decoded
// fields, evaluate hand-built expressions and expect broken input to be refused, while the last
// test feeds mutated packages through both steps and passes if nothing crashes.
extern UINT8 BrowserSampleForms[];

using namespace emu::hii::ifr;

namespace {
// The blob's leading UINT32 counts itself, so the package is the bytes from 4 up to total, and its
// own four-byte header comes first in the result.
std::vector<uint8_t> Package() {
  uint32_t total;
  std::memcpy(&total, BrowserSampleForms, 4);
  return std::vector<uint8_t>(BrowserSampleForms + 4, BrowserSampleForms + total);
}
} // namespace

TEST(Ifr, DecodesTheSampleFormset) {
  auto pkg = Package();
  std::string error;
  auto sets = ParseFormsPackage(pkg.data(), pkg.size(), &error);
  ASSERT_TRUE(sets) << error;
  ASSERT_EQ(sets->size(), 1u);
  const FormSet &fs = (*sets)[0];
  EXPECT_EQ(fs.Class, 0xC1);
  EXPECT_EQ(fs.DefaultStores, (std::vector<uint16_t>{0, 1}));
  ASSERT_EQ(fs.Varstores.size(), 2u);
  EXPECT_EQ(fs.Varstores[0].Name, "Sample");
  EXPECT_EQ(fs.Varstores[0].Size, 8);
  ASSERT_EQ(fs.Forms.size(), 2u);
  const Statement *enable = fs.FindQuestion(0x1001);
  ASSERT_NE(enable, nullptr);
  EXPECT_EQ(enable->OpCode, EFI_IFR_CHECKBOX_OP);
  EXPECT_TRUE(enable->QuestionFlags & EFI_IFR_FLAG_CALLBACK);
  EXPECT_TRUE(enable->Conditions.empty());
  // The numeric sits in one suppressif; the hidden questions in the disableif.
  const Form &main = fs.Forms[0];
  // Statements hold condition indexes, not conditions, so each kind is looked up in fs.Conditions.
  // The loop has no break: the last numeric on varstore 1 would win if there were several.
  const Statement *count = nullptr;
  for (const Statement &s : main.Statements) {
    if (s.OpCode == EFI_IFR_NUMERIC_OP && s.VarStoreId == 1) {
      count = &s;
    }
  }
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->Width, 2);
  EXPECT_EQ(count->Min, 1u);
  EXPECT_EQ(count->Max, 100u);
  ASSERT_EQ(count->Defaults.size(), 1u);
  EXPECT_EQ(count->Defaults[0].Value, 10u);
  ASSERT_EQ(count->Conditions.size(), 1u);
  EXPECT_EQ(fs.Conditions[count->Conditions[0]].Kind, ConditionKind::Suppress);
  EXPECT_EQ(main.Statements.back().VarStoreId, 2);
  EXPECT_EQ(fs.Conditions[main.Statements.back().Conditions[0]].Kind, ConditionKind::Disable);
}

TEST(Ifr, ExpressionsEvaluateAndUnknownOnesCountAsFalse) {
  // Only question 1 has a value, 3; any other id is unknown.
  auto value = [](EFI_QUESTION_ID id) -> std::optional<uint64_t> {
    if (id == 1) {
      return 3;
    }
    return std::nullopt;
  };
  Expression eq = {{EFI_IFR_EQ_ID_VAL_OP, 1, 3, 3, {}}};
  // Operators follow their operands: 3 == 2 pushes false, then NOT makes it true.
  Expression notEq = {{EFI_IFR_EQ_ID_VAL_OP, 1, 2, 2, {}}, {EFI_IFR_NOT_OP, 0, 0, 0, {}}};
  Expression list = {{EFI_IFR_EQ_ID_VAL_LIST_OP, 1, 0, 0, {2, 3}}};
  Expression orFalse = {{EFI_IFR_FALSE_OP, 0, 0, 0, {}},
                        {EFI_IFR_TRUE_OP, 0, 0, 0, {}},
                        {EFI_IFR_OR_OP, 0, 0, 0, {}}};
  // Comparing with 0 matters: an evaluator that read a missing question as 0 would return true
  // here.
  Expression unknownQuestion = {{EFI_IFR_EQ_ID_VAL_OP, 9, 0, 0, {}}};
  Expression unsupported = {{EFI_IFR_TRUE_OP, 0, 0, 0, {}}, {EFI_IFR_TO_LOWER_OP, 0, 0, 0, {}}};
  // AND finds no operands, which must give false instead of reading an empty stack.
  Expression unbalanced = {{EFI_IFR_AND_OP, 0, 0, 0, {}}};
  EXPECT_TRUE(Evaluate(eq, value));
  EXPECT_TRUE(Evaluate(notEq, value));
  EXPECT_TRUE(Evaluate(list, value));
  EXPECT_TRUE(Evaluate(orFalse, value));
  EXPECT_FALSE(Evaluate(unknownQuestion, value));
  EXPECT_FALSE(Evaluate(unsupported, value));
  EXPECT_FALSE(Evaluate(unbalanced, value));
}

TEST(Ifr, RejectsBrokenScopesAndLengths) {
  auto pkg = Package();
  auto truncated = pkg;
  truncated.resize(pkg.size() - 2); // the formset's END gone
  // The header length is rewritten to match the shorter buffer, so the open scope is what gets
  // refused, not a length mismatch.
  truncated[0] = static_cast<uint8_t>(truncated.size());
  truncated[1] = static_cast<uint8_t>(truncated.size() >> 8);
  EXPECT_FALSE(ParseFormsPackage(truncated.data(), truncated.size()));
  auto zeroLength = pkg;
  // Byte 4 is the first opcode and byte 5 holds its length in the low seven bits, with the scope
  // flag on top. Length 0 would never move a decoder forward.
  zeroLength[5] = 0x80; // the first opcode claims length 0
  EXPECT_FALSE(ParseFormsPackage(zeroLength.data(), zeroLength.size()));
  EXPECT_FALSE(ParseFormsPackage(pkg.data(), pkg.size() - 1)); // header length disagrees
}

TEST(Ifr, MutatedPackagesNeverCrashTheDecoderOrTheEvaluator) {
  auto pkg = Package();
  std::string seed(pkg.begin(), pkg.end());
  fuzz::Options options;
  options.Seconds = 1.5;
  options.Iterations = 4000;
  // The explicit sizes keep embedded NULs: without one, the six-byte entry would end after three
  // bytes.
  const std::vector<std::string> dict = {std::string("\x29\x02", 2), std::string("\x0A\x82", 2),
                                         std::string("\x12\x06\x01\x00\x01\x00", 6),
                                         std::string("\x46\x02", 2)};
  fuzz::Run({seed}, dict, options, [](const std::string &input) {
    std::string data = input;
    if (data.size() >= 4) { // keep the package header consistent so the opcodes are reached
      // A size of 300 is 0x12C and is stored as 2C 01 00. Inputs under four bytes go in unchanged,
      // to exercise the short-buffer path.
      uint32_t len = static_cast<uint32_t>(data.size()) & 0xFFFFFF;
      data[0] = static_cast<char>(len);
      data[1] = static_cast<char>(len >> 8);
      data[2] = static_cast<char>(len >> 16);
      data[3] = 0x02;
    }
    auto sets = ParseFormsPackage(reinterpret_cast<const uint8_t *>(data.data()), data.size());
    // Refusing a mutated package is a fine outcome, so nothing is asserted.
    if (sets) {
      for (const FormSet &fs : *sets) {
        for (const Condition &c : fs.Conditions) {
          // Every question answers with its own id, so comparisons run on real values instead of
          // ending at an unknown question.
          Evaluate(c.Expr, [](EFI_QUESTION_ID id) { return std::optional<uint64_t>(id); });
        }
      }
    }
  });
}
