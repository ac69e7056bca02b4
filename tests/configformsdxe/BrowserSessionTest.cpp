// A setup session in the emulator's form browser: open Security, go to "BIOS Glenvault", check
// "Glenvault BIOS Settings Protection", then save or discard.
#include "tests/configformsdxe/ConfigFormsFixture.h"

namespace configforms::test {
namespace {

// Both tests start with BiosDataLock at 0 and replay one key list that ends in a different key:
// F10 must give a single variable write, Esc none.
class BrowserSession : public ConfigFormsTest {
protected:
  // Keys that reach the check box: down to "BIOS Glenvault", into it, down to question 8229.
  std::vector<std::string> KeysToTheCheckBox() {
    Send({});
    // The number of Down presses is looked up in the displayed form, so adding or moving menu
    // entries does not break the tests.
    std::size_t toGoto = CursorOf(0x0001, [](const nlohmann::json &it) {
      return it.value("prompt", "") == "BIOS Glenvault";
    });
    std::vector<std::string> keys(toGoto, "key:Down");
    keys.push_back("key:Enter");
    // Keys are resent from the start each time, so the list must keep the whole path, not just the
    // newest step.
    Send(keys);
    std::size_t toBox =
        CursorOf(0x000B, [](const nlohmann::json &it) { return it.value("question", 0) == 8229; });
    keys.insert(keys.end(), toBox, "key:Down");
    // This Enter toggles the box but is only returned, not sent, so the variable is still
    // untouched when the caller notes its log position.
    keys.push_back("key:Enter");
    return keys;
  }

  // Attributes 6 is boot service (2) plus runtime access (4), without the non-volatile bit (1).
  nlohmann::json BiosDataLockVolatile() {
    return {{"variables",
             {{{"name", "BiosDataLock"},
               {"guid", emu::GuidToString(gPlatformSetupVariableGuid)},
               {"attributes", 6},
               {"data", "00"}}}}};
  }
};

TEST_F(BrowserSession, SavingWritesOnlyBiosDataLockWithItsVolatileAttributes) {
  Dispatched(BiosDataLockVolatile());
  std::vector<std::string> keys = KeysToTheCheckBox();
  keys.push_back("key:F10");
  // Taken after the helper's own sessions, so only events of the final replay are counted.
  std::size_t from = boot().Log().Events().size();
  Send(keys);

  auto writes = VariableWrites(from);
  ASSERT_EQ(writes.size(), 1u) << nlohmann::json(writes).dump();
  EXPECT_EQ(writes[0]["op"], "set");
  EXPECT_EQ(writes[0]["name"], "BiosDataLock");
  EXPECT_EQ(writes[0]["guid"], emu::GuidToString(gPlatformSetupVariableGuid));
  EXPECT_EQ(writes[0]["attributes"], 6);
  EXPECT_EQ(writes[0]["data"], "01");
  EXPECT_EQ(writes[0]["image"], "ConfigFormsDxe");
  EXPECT_EQ(Var(u"BiosDataLock"), std::vector<uint8_t>{1});
  FinishBoot();
}

TEST_F(BrowserSession, DiscardingWritesNothing) {
  Dispatched(BiosDataLockVolatile());
  std::vector<std::string> keys = KeysToTheCheckBox();
  keys.insert(keys.end(), {"key:Esc", "key:Esc"});
  std::size_t from = boot().Log().Events().size();
  Send(keys);
  EXPECT_TRUE(VariableWrites(from).empty());
  EXPECT_EQ(Var(u"BiosDataLock"), std::vector<uint8_t>{0});
  FinishBoot();
}

} // namespace
} // namespace configforms::test
