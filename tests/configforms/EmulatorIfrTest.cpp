// The compiled formsets read by the emulator's IFR decoder, the one its form browser uses: every
// package decodes, the forms come in package order, and the browser's own expression evaluation
// gives the visibility of the feature-byte lines and of the administrator-password pair.
#include "emulator/hii/Ifr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace emu::hii::ifr;

namespace {

// A file that can't be opened yields an empty vector, which Decode reports through its size check.
std::vector<uint8_t> ReadBin(const std::string &formset) {
  std::ifstream in(std::string(CONFIGFORMS_HII_DIR) + "/" + formset + ".bin", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Records a test failure and returns an empty FormSet when the blob is too short, doesn't parse or
// doesn't hold exactly one formset. Callers therefore go on and fail on their own checks.
FormSet Decode(const std::string &formset) {
  auto bin = ReadBin(formset);
  EXPECT_GT(bin.size(), 8u) << formset;
  // EXPECT_GT doesn't stop the function, so this return does; with fewer than 4 bytes the
  // subtraction below would wrap around.
  if (bin.size() <= 8)
    return {};
  std::string error;
  // The blob is a UINT32 total length followed by the forms package.
  auto sets = ParseFormsPackage(bin.data() + 4, bin.size() - 4, &error);
  EXPECT_TRUE(sets) << formset << ": " << error;
  if (!sets || sets->size() != 1) {
    ADD_FAILURE() << formset << " holds " << (sets ? sets->size() : 0) << " formsets";
    return {};
  }
  return sets->front();
}

// Visibility of a statement under a state given as "Store[offset]" -> value.
struct Visibility {
  bool Shown = true, Grayed = false;
};

Visibility Evaluate(const FormSet &fs, const Statement &st,
                    const std::map<std::string, uint64_t> &state) {
  // Looks up a question's value by its storage. A question at offset 1 of SetupMemFlags reads the
  // key "SetupMemFlags[1]". A key missing from the state counts as 0, while an unknown question or
  // varstore gives no value.
  auto value = [&](EFI_QUESTION_ID qid) -> std::optional<uint64_t> {
    const Statement *q = fs.FindQuestion(qid);
    if (!q)
      return std::nullopt;
    const Varstore *vs = fs.FindVarstore(q->VarStoreId);
    if (!vs)
      return std::nullopt;
    auto it = state.find(vs->Name + "[" + std::to_string(q->VarOffset) + "]");
    return it == state.end() ? 0 : it->second;
  };
  Visibility v;
  // Conditions holds indexes into the formset's shared list. One true condition is enough: GrayOut
  // grays the statement and the other kinds hide it, so a statement can be both.
  for (size_t c : st.Conditions) {
    // The qualified name picks the decoder's expression evaluator over this file's function of the
    // same name.
    bool on = emu::hii::ifr::Evaluate(fs.Conditions[c].Expr, value);
    if (on && fs.Conditions[c].Kind == ConditionKind::GrayOut)
      v.Grayed = true;
    else if (on)
      v.Shown = false;
  }
  return v;
}

TEST(ConfigFormsEmulatorIfr, EveryFormsetDecodesWithItsFormsInPackageOrder) {
  const std::map<std::string, std::vector<EFI_FORM_ID>> order = {
      {"UefiDrivers", {0x0001}},
      {"Advanced",
       {0x0001, 0x000D, 0x000B, 0x0002, 0x0005, 0x0006, 0x0007, 0x0008, 0x0012, 0x0009, 0x9F00,
        0x9613, 0x9514, 0x950D, 0x8014, 0x000C, 0x000F}},
      {"Security",
       {0x0001, 0x0002, 0x000F, 0x0003, 0x000C, 0x0007, 0x0008, 0x0009, 0x000E, 0x000A, 0x000B,
        0x000D}},
      {"Main",
       {0x0001, 0x0002, 0x0003, 0x000B, 0x0006, 0x0005, 0x0004, 0x000A, 0x8011, 0x8013, 0x0007,
        0x0008, 0x0009, 0x000C, 0x000D, 0x000E}},
  };
  for (auto &[name, ids] : order) {
    FormSet fs = Decode(name);
    std::vector<EFI_FORM_ID> got;
    for (auto &f : fs.Forms)
      got.push_back(f.Id);
    EXPECT_EQ(got, ids) << name;
    // The formset must declare both default stores, 0 and then 1, in that order.
    EXPECT_EQ(fs.DefaultStores, (std::vector<uint16_t>{0, 1})) << name;
    EXPECT_EQ(fs.SubClass, std::optional<uint16_t>(0)) << name;
  }
}

TEST(ConfigFormsEmulatorIfr, FeatureByteLinesAsTheBrowserEvaluatesThem) {
  FormSet fs = Decode("Main");
  const Form *form = fs.FindForm(0x0003);
  ASSERT_NE(form, nullptr);
  for (uint64_t count : {1u, 3u, 5u}) {
    std::map<std::string, uint64_t> state{{"SetupMemFlags[1]", count}};
    std::vector<EFI_STRING_ID> shown;
    for (auto &st : form->Statements)
      if (st.TextTwo >= 1104 && st.TextTwo <= 1108 && Evaluate(fs, st, state).Shown)
        shown.push_back(st.TextTwo);
    // The lines fill from the first one on: a count of 3 must show 1104, 1105 and 1106, in form
    // order.
    std::vector<EFI_STRING_ID> want;
    for (EFI_STRING_ID id = 1104; id < 1104 + count; ++id)
      want.push_back(id);
    EXPECT_EQ(shown, want) << "line count " << count;
  }
}

TEST(ConfigFormsEmulatorIfr, AdministratorPasswordPairAsTheBrowserEvaluatesIt) {
  FormSet fs = Decode("Security");
  const Form *form = fs.FindForm(0x0001);
  ASSERT_NE(form, nullptr);
  for (uint64_t exists : {0u, 1u}) {
    std::map<std::string, uint64_t> state{{"SetupMiscMemFlags[1]", exists}};
    std::vector<EFI_QUESTION_ID> shown;
    for (auto &st : form->Statements)
      if ((st.QuestionId == 8231 || st.QuestionId == 8213) && Evaluate(fs, st, state).Shown)
        shown.push_back(st.QuestionId);
    // The two questions exclude each other: 8231 is shown while the flag is 0 and 8213 once it is
    // 1. Comparing the whole list also catches both or neither being shown.
    EXPECT_EQ(shown, std::vector<EFI_QUESTION_ID>{EFI_QUESTION_ID(exists ? 8213 : 8231)})
        << "administrator password exists: " << exists;
  }
}

} // namespace
