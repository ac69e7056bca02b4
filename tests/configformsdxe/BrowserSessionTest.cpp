// A setup session in the emulator's form browser: open Security, go to "BIOS Glenvault", check
// "Glenvault BIOS Settings Protection", then save or discard.
#include "tests/configformsdxe/ConfigFormsFixture.h"

namespace configforms::test {
namespace {

class BrowserSession : public ConfigFormsTest {
protected:
  // Runs one SendForm on the Security formset's first form with the keys given.
  void Send(const std::vector<std::string> &keys) {
    for (const std::string &k : keys) {
      boot().Answers().Push(k);
    }
    auto *fb = Protocol<EFI_FORM_BROWSER2_PROTOCOL>(gEfiFormBrowser2ProtocolGuid);
    ASSERT_NE(fb, nullptr);
    EFI_HII_HANDLE handle = FormsetHandle(kSecurity);
    EFI_GUID guid = kFormsets[kSecurity];
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    ASSERT_EQ(fb->SendForm(fb, &handle, 1, &guid, 0, nullptr, &request), EFI_SUCCESS);
    EXPECT_TRUE(boot().Answers().Empty());
  }

  // The cursor position (among selectable items) of the item the predicate picks, in the last
  // rendering of form `form`.
  template <typename Pick>
  std::size_t CursorOf(int form, Pick pick) {
    nlohmann::json items;
    for (const auto &e : boot().Log().Of("form")) {
      if (e.fields["form"] == form) {
        items = e.fields["items"];
      }
    }
    std::size_t cursor = 0;
    for (const auto &it : items) {
      if (pick(it)) {
        return cursor;
      }
      cursor += it.contains("question") && !it.value("grayed", false);
    }
    ADD_FAILURE() << "no such item on form " << form << ": " << items.dump();
    return 0;
  }

  // Keys that reach the check box: down to "BIOS Glenvault", into it, down to question 8229.
  std::vector<std::string> KeysToTheCheckBox() {
    Send({});
    std::size_t toGoto = CursorOf(0x0001, [](const nlohmann::json &it) {
      return it.value("prompt", "") == "BIOS Glenvault";
    });
    std::vector<std::string> keys(toGoto, "key:Down");
    keys.push_back("key:Enter");
    Send(keys);
    std::size_t toBox =
        CursorOf(0x000B, [](const nlohmann::json &it) { return it.value("question", 0) == 8229; });
    keys.insert(keys.end(), toBox, "key:Down");
    keys.push_back("key:Enter");
    return keys;
  }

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
