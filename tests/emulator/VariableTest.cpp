/*
 * Exercises the variable services and the state files behind them. SetUp boots once and keeps the
 * runtime services in rt, and the Set and Get helpers call through it with one shared GUID. A test
 * that boots again must therefore fetch rt anew from the new Boot. Boots within a test share
 * stateDir, which is how non-volatile variables and scenario deletions reach across them. The
 * StateFiles test needs no boot and calls WriteFileAtomic directly.
 */
#include "tests/emulator/CoreTestSupport.h"

#include "emulator/core/VariableStore.h"

#include <sys/stat.h>

#include <fstream>

namespace emu::test {
namespace {

// A file that cannot be opened reads as an empty string, so a caller expecting empty content has
// to check separately that the file exists.
std::string ReadFile(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bits are 1, 2 and 4, so all three together give the 7 and NV | BS the 3 that appear as plain
// numbers further down.
constexpr UINT32 NV = EFI_VARIABLE_NON_VOLATILE, BS = EFI_VARIABLE_BOOTSERVICE_ACCESS,
                 RT = EFI_VARIABLE_RUNTIME_ACCESS;

class Variables : public BootFixture {
protected:
  void SetUp() override { rt = StartBoot().RuntimeServices(); }
  // The name is copied because SetVariable takes a non-const pointer. Empty data gives size 0,
  // which deletes the variable.
  EFI_STATUS Set(const char16_t *name, UINT32 attributes, std::vector<uint8_t> data) {
    std::u16string n = name;
    return rt->SetVariable(n.data(), &guid, attributes, data.size(), data.data());
  }
  // The size of out is the buffer size on entry and is set to the size reported on return. After
  // EFI_BUFFER_TOO_SMALL it has grown to what is needed, so the same call can be repeated; after a
  // success it may have shrunk, so callers resize it before reading another variable.
  EFI_STATUS Get(const char16_t *name, UINT32 *attributes, std::vector<uint8_t> &out) {
    std::u16string n = name;
    UINTN size = out.size();
    EFI_STATUS s = rt->GetVariable(n.data(), &guid, attributes, &size, out.data());
    out.resize(size);
    return s;
  }
  EFI_RUNTIME_SERVICES *rt = nullptr;
  EFI_GUID guid = MakeGuid(7);
};

// The UEFI rules of SetVariable, one step after another on the same variable.
TEST_F(Variables, SetVariableRules) {
  // Order matters: each step starts from the state the one before it left, with existsAfter as the
  // link. For example, the refused rewrite with BS alone leaves the variable there for the size 0
  // delete to remove.
  struct Step {
    const char *what;
    UINT32 attributes;
    std::vector<uint8_t> data;
    EFI_STATUS expected;
    bool existsAfter;
  } steps[] = {
      {"runtime access without boot-service access", NV | RT, {1}, EFI_INVALID_PARAMETER, false},
      {"delete of a missing variable", NV | BS | RT, {}, EFI_NOT_FOUND, false},
      {"first write", NV | BS | RT, {1, 2, 3}, EFI_SUCCESS, true},
      {"rewrite with the same attributes", NV | BS | RT, {4, 5}, EFI_SUCCESS, true},
      {"rewrite with other attributes", BS, {6}, EFI_INVALID_PARAMETER, true},
      {"size 0 deletes", NV | BS | RT, {}, EFI_SUCCESS, false},
      {"write again", BS | RT, {7}, EFI_SUCCESS, true},
      {"attributes 0 delete", 0, {9, 9}, EFI_SUCCESS, false},
  };
  for (auto &s : steps) {
    std::vector<uint8_t> d = s.data;
    std::u16string n = u"Rules";
    EXPECT_EQ(
        rt->SetVariable(n.data(), &guid, s.attributes, d.size(), d.empty() ? nullptr : d.data()),
        s.expected)
        << s.what;
    // 16 bytes exceed every step's data, so a failing Get means a missing variable and not a short
    // buffer.
    std::vector<uint8_t> out(16);
    EXPECT_EQ(Get(u"Rules", nullptr, out) == EFI_SUCCESS, s.existsAfter) << s.what;
  }
  // The last successful rewrite kept its bytes; the refused one changed nothing.
  ASSERT_EQ(Set(u"Keep", NV | BS, {1, 2}), EFI_SUCCESS);
  ASSERT_EQ(Set(u"Keep", BS, {3}), EFI_INVALID_PARAMETER);
  std::vector<uint8_t> out(8);
  UINT32 attributes = 0;
  ASSERT_EQ(Get(u"Keep", &attributes, out), EFI_SUCCESS);
  EXPECT_EQ(attributes, NV | BS);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2}));
}

TEST_F(Variables, GetVariableTooSmallGivesNeededSize) {
  ASSERT_EQ(Set(u"Five", BS, {1, 2, 3, 4, 5}), EFI_SUCCESS);
  // One byte short of the five stored. The odd attribute value below makes an unwanted write
  // visible.
  std::vector<uint8_t> out(4, 0xEE);
  UINT32 attributes = 0xDEAD;
  EXPECT_EQ(Get(u"Five", &attributes, out), EFI_BUFFER_TOO_SMALL);
  EXPECT_EQ(out.size(), 5u);
  EXPECT_EQ(attributes, 0xDEADu) << "attributes untouched on failure";
  // Works without a resize because the failed Get already grew out from 4 to 5.
  EXPECT_EQ(Get(u"Five", &attributes, out), EFI_SUCCESS);
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(attributes, BS);
}

TEST_F(Variables, SetAndDeleteAreTranscriptEvents) {
  ASSERT_EQ(Set(u"Logged", NV | BS | RT, {0xAB, 0x01}), EFI_SUCCESS);
  ASSERT_EQ(Set(u"Logged", NV | BS | RT, {}), EFI_SUCCESS);
  auto v = boot().Log().Of("variable");
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].fields["op"], "set");
  EXPECT_EQ(v[0].fields["name"], "Logged");
  EXPECT_EQ(v[0].fields["guid"], GuidToString(guid));
  EXPECT_EQ(v[0].fields["attributes"], 7);
  EXPECT_EQ(v[0].fields["data"], "ab01");
  EXPECT_EQ(v[1].fields["op"], "delete");
}

TEST_F(Variables, GetNextVariableNameWalksEveryVariableOnce) {
  ASSERT_EQ(Set(u"A", BS, {1}), EFI_SUCCESS);
  ASSERT_EQ(Set(u"Bb", BS, {1}), EFI_SUCCESS);
  std::vector<std::u16string> seen;
  CHAR16 name[64] = {0};
  EFI_GUID g{};
  // An empty name and zero GUID start the walk, and each result is the input for the next call.
  // The sizes tried are 2 bytes for the empty name (4 needed for "A"), then 4 (6 needed for "Bb"),
  // then 6, which ends in EFI_NOT_FOUND.
  for (;;) {
    // Exactly the current name's size: too small for the next, longer name.
    UINTN size = (std::u16string(name).size() + 1) * 2;
    EFI_STATUS s = rt->GetNextVariableName(&size, name, &g);
    if (s == EFI_NOT_FOUND)
      break;
    ASSERT_EQ(s, EFI_BUFFER_TOO_SMALL);
    ASSERT_GE(size, 4u);
    // The retry continues from the same name and GUID, so the short call must have left both
    // untouched.
    size = sizeof(name);
    ASSERT_EQ(rt->GetNextVariableName(&size, name, &g), EFI_SUCCESS);
    seen.push_back(name);
  }
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"A", u"Bb"}));
  UINT64 max = 0, remaining = 0, maxSize = 0;
  EXPECT_EQ(rt->QueryVariableInfo(NV | BS, &max, &remaining, &maxSize), EFI_SUCCESS);
  EXPECT_LE(remaining, max);
  // Runtime access without boot-service access is refused here just as in SetVariable.
  EXPECT_EQ(rt->QueryVariableInfo(NV | RT, &max, &remaining, &maxSize), EFI_INVALID_PARAMETER);
}

TEST_F(Variables, NonVolatileSurvivesRebootVolatileDoesNot) {
  ASSERT_EQ(Set(u"Kept", NV | BS | RT, {1}), EFI_SUCCESS);
  ASSERT_EQ(Set(u"Lost", BS | RT, {2}), EFI_SUCCESS);
  rt = StartBoot().RuntimeServices();
  std::vector<uint8_t> out(4);
  EXPECT_EQ(Get(u"Kept", nullptr, out), EFI_SUCCESS);
  out.resize(4);
  EXPECT_EQ(Get(u"Lost", nullptr, out), EFI_NOT_FOUND);
  // The state directory holds it in readable form.
  auto j = ReadJsonFile(stateDir / "variables.json");
  EXPECT_EQ(j["format"], 1);
  // Just one entry: the volatile variable never reaches the file.
  ASSERT_EQ(j["variables"].size(), 1u);
  EXPECT_EQ(j["variables"][0]["name"], "Kept");
  EXPECT_EQ(j["variables"][0]["data"], "01");
}

TEST_F(Variables, ScenarioFaultFailsSetVariableForOneName) {
  auto o = Options();
  o.scenario = {
      {"faults",
       {{{"service", "SetVariable"}, {"name", "Flaky"}, {"status", "EFI_DEVICE_ERROR"}}}}};
  rt = StartBoot(o).RuntimeServices();
  EXPECT_EQ(Set(u"Flaky", BS, {1}), EFI_DEVICE_ERROR);
  EXPECT_EQ(Set(u"Solid", BS, {1}), EFI_SUCCESS);
  // One event for two writes: the fault matches by name, so the write to Solid passes it by.
  EXPECT_EQ(boot().Log().Of("fault").size(), 1u);
}

// Scenario variables are in place before anything runs: hex, text (UTF-16 with NUL), deletion.
TEST_F(Variables, ScenarioSetsAndDeletesVariablesBeforeTheBoot) {
  // Has to be non-volatile: a volatile variable would be gone after the reboot anyway, and the
  // deletion would prove nothing.
  ASSERT_EQ(Set(u"Old", NV | BS | RT, {1}), EFI_SUCCESS);
  auto o = Options();
  std::string g = GuidToString(guid);
  o.scenario = {{"variables",
                 {{{"name", "Hex"}, {"guid", g}, {"data", "0a0b"}},
                  {{"name", "Text"}, {"guid", g}, {"attributes", 3}, {"text", "Hi"}},
                  {{"name", "Old"}, {"guid", g}, {"delete", true}}}}};
  rt = StartBoot(o).RuntimeServices();
  std::vector<uint8_t> out(16);
  UINT32 attributes = 0;
  ASSERT_EQ(Get(u"Hex", &attributes, out), EFI_SUCCESS);
  EXPECT_EQ(out, (std::vector<uint8_t>{0x0a, 0x0b}));
  EXPECT_EQ(attributes, NV | BS | RT) << "attributes default to 7";
  out.resize(16);
  ASSERT_EQ(Get(u"Text", &attributes, out), EFI_SUCCESS);
  // Two characters and the NUL at two bytes each, low byte first, make six bytes.
  EXPECT_EQ(out, (std::vector<uint8_t>{'H', 0, 'i', 0, 0, 0}));
  EXPECT_EQ(attributes, NV | BS);
  out.resize(16);
  EXPECT_EQ(Get(u"Old", nullptr, out), EFI_NOT_FOUND);
  EXPECT_TRUE(boot().Log().Of("variable").empty()) << "scenario setup is not firmware's doing";
}

// A state file that would come out as it is stays untouched (no rewrite, no fsync); any change of
// content, size included, replaces it whole.
TEST(StateFiles, WriteFileAtomicSkipsAFileThatAlreadyHoldsTheContent) {
  auto dir = std::filesystem::path(::testing::TempDir()) / "write-file-atomic";
  std::filesystem::remove_all(dir);
  auto file = dir / "component.json";
  WriteFileAtomic(file, "{\"a\": 1}\n");
  // A replaced file has a new inode, while a skipped write keeps the old one, so this tells them
  // apart where the content cannot.
  auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0);
    return st.st_ino;
  };
  const auto first = inode();
  WriteFileAtomic(file, "{\"a\": 1}\n");
  EXPECT_EQ(inode(), first) << "the same content was written again";
  // The cases are a change at equal length, which a comparison of sizes alone would miss, then one
  // byte more, then an empty file.
  for (const char *content : {"{\"a\": 2}\n", "{\"a\": 22}\n", ""}) {
    const auto before = inode();
    WriteFileAtomic(file, content);
    EXPECT_NE(inode(), before) << "not replaced by: " << content;
    EXPECT_EQ(ReadFile(file), content);
  }
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace emu::test
