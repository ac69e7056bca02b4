// Browser sessions on the setup forms driver's formsets, driven by keys as a user would: the keys
// that reach an item are found from the forms the browser draws, one step at a time, so a test
// names the gotos by their prompts and the target by its question id.
#pragma once

#include "tests/configformsdxe/ConfigFormsFixture.h"

#include <Platform/Protocol/SetupCallbackRegistry.h>

#include <string>
#include <variant>
#include <vector>

namespace configforms::test {

class SetupSession : public ConfigFormsTest {
protected:
  // A goto by its prompt, or a question by its id.
  using Step = std::variant<std::string, int>;

  // Runs one SendForm of a formset with the keys and answers queued; false when the session
  // ended the boot with a reset.
  bool Send(int row, const std::vector<std::string> &keys) {
    for (const std::string &k : keys) {
      boot().Answers().Push(k);
    }
    auto *fb = Protocol<EFI_FORM_BROWSER2_PROTOCOL>(gEfiFormBrowser2ProtocolGuid);
    EXPECT_NE(fb, nullptr);
    EFI_HII_HANDLE handle = FormsetHandle(row);
    EFI_GUID guid = kFormsets[row];
    EFI_STATUS status = EFI_NOT_STARTED;
    bool ran = boot().Call([&] {
      EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
      status = fb->SendForm(fb, &handle, 1, &guid, 0, nullptr, &request);
    });
    if (ran) {
      EXPECT_EQ(status, EFI_SUCCESS);
    } else {
      // The keys after the one that reset the machine belong to the session that ended.
      while (boot().Answers().Next()) {
      }
    }
    return ran;
  }

  // The keys that take the browser from the formset's first form through the steps, ending on
  // the last one with Enter.
  std::vector<std::string> KeysTo(int row, const std::vector<Step> &path) {
    std::vector<std::string> keys;
    for (const Step &step : path) {
      std::size_t before = boot().Log().Events().size();
      Send(row, keys);
      nlohmann::json items;
      const auto &events = boot().Log().Events();
      for (std::size_t i = before; i < events.size(); ++i) {
        if (events[i].event == "form") {
          items = events[i].fields["items"];
        }
      }
      std::size_t cursor = 0;
      bool found = false;
      for (const auto &it : items) {
        bool selectable = it.contains("question") && !it.value("grayed", false);
        bool match = std::holds_alternative<std::string>(step)
                         ? it.value("prompt", "") == std::get<std::string>(step)
                         : it.value("question", 0) == std::get<int>(step);
        if (match && selectable) {
          found = true;
          break;
        }
        cursor += selectable;
      }
      if (!found) {
        ADD_FAILURE() << "no selectable item for this step on the form drawn: " << items.dump();
        return keys;
      }
      keys.insert(keys.end(), cursor, "key:Down");
      keys.push_back("key:Enter");
    }
    return keys;
  }

  template <typename... More>
  static std::vector<std::string> Join(std::vector<std::string> keys, More... more) {
    (keys.push_back(more), ...);
    return keys;
  }

  // The dialog events from event index `from` on.
  std::vector<nlohmann::json> Dialogs(std::size_t from = 0) { return EventsOf("dialog", from); }

  std::vector<nlohmann::json> EventsOf(const std::string &kind, std::size_t from = 0) {
    std::vector<nlohmann::json> out;
    const auto &events = boot().Log().Events();
    for (std::size_t i = from; i < events.size(); ++i) {
      if (events[i].event == kind) {
        out.push_back(events[i].fields);
      }
    }
    return out;
  }

  // The "call" events of one component from `from` on.
  std::vector<nlohmann::json> Calls(const std::string &component, std::size_t from = 0) {
    std::vector<nlohmann::json> out;
    for (const auto &e : EventsOf("call", from)) {
      if (e.value("component", "") == component) {
        out.push_back(e);
      }
    }
    return out;
  }

  // The status the driver's callback gave for a question, from the browser's record.
  std::string CallbackStatus(int question, std::size_t from = 0) {
    std::string status = "none";
    for (const auto &e : EventsOf("browser", from)) {
      if (e.value("action", "") == "callback" && e.value("question", 0) == question) {
        status = e.value("status", "");
      }
    }
    return status;
  }

  std::size_t Mark() { return boot().Log().Events().size(); }

  // The driver's handler for a question, as the registry hands it out (after the first
  // callback registered them).
  SETUP_CALLBACK_HANDLER HandlerOf(UINTN question) {
    auto *registry = Protocol<SETUP_CALLBACK_REGISTRY_PROTOCOL>(gSetupCallbackRegistryProtocolGuid);
    SETUP_CALLBACK_HANDLER handler = nullptr;
    EFI_STATUS s = registry->GetNextHandler(question, &handler);
    EXPECT_TRUE(s == EFI_SUCCESS || s == EFI_VOLUME_FULL) << question;
    return handler;
  }

  static std::vector<uint8_t> Utf16(const std::u16string &text, std::size_t units) {
    std::vector<uint8_t> out(units * 2, 0);
    for (std::size_t i = 0; i < text.size() && i < units; ++i) {
      out[2 * i] = uint8_t(text[i] & 0xFF);
      out[2 * i + 1] = uint8_t(text[i] >> 8);
    }
    return out;
  }

  static nlohmann::json ScenarioVar(const std::string &name, const EFI_GUID &guid,
                            const std::vector<uint8_t> &data, uint32_t attributes = 7) {
    return {{"name", name},
            {"guid", emu::GuidToString(guid)},
            {"attributes", attributes},
            {"data", emu::ToHex(data.data(), data.size())}};
  }
};

} // namespace configforms::test
