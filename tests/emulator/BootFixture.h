// A test fixture for suites that run firmware code in the emulator: a fresh state directory per
// test, boots with the modules and components a test names, and a check at the end of every boot
// that the pool saw no leak and no invalid free.
#pragma once

#include "emulator/Boot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace emu::test {

class BootFixture : public ::testing::Test {
protected:
  BootFixture();
  ~BootFixture() override;

  // Options of a boot on this test's state directory: the modules named (none by default), the
  // components named (none by default; use AllComponents() for every registered one).
  BootOptions Options(std::vector<std::string> modules = {},
                      std::vector<std::string> components = {}) const;
  static std::vector<std::string> AllComponents() { return RegisteredComponents(); }

  // Ends the current boot (if any, with the pool check) and starts a new one, run through the
  // core-services phase so that its tables and components are ready.
  Boot &StartBoot(BootOptions options);
  Boot &StartBoot() { return StartBoot(Options()); }
  // Runs what is left of the current boot, checks the pool and returns the transcript.
  Transcript FinishBoot();
  Boot &boot() { return *boot_; }

  // The pool check at the end of every boot (leaks that were declared expected do not count).
  // A test that provokes pool errors on purpose turns it off for its boot.
  bool checkPool = true;
  static void ExpectCleanPool(const Transcript &t);

  // Host images of fixture modules (built with fw_module(... FIXTURE)).
  static std::filesystem::path FixtureImage(const std::string &name);

  // The cursor position (among the selectable items) of the item the predicate picks, in the
  // browser's last rendering of form `form` in this boot's transcript: the number of Down keys
  // from the top of that form to the item.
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

  std::filesystem::path stateDir;
  std::shared_ptr<AnswerQueue> answers = std::make_shared<AnswerQueue>();

private:
  std::unique_ptr<Boot> boot_;
};

} // namespace emu::test
