// A boot with ConfigFormsDxe dispatched and every component of the platform, and small helpers
// to reach what the driver published.
#pragma once

#include "tests/emulator/BootFixture.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/ConfigForms.h>
#include <Uefi/Hii/Hii.h>
#include <Uefi/Protocol/DevicePath.h>

#include <string>
#include <vector>

namespace configforms::test {

// The formset table, in the driver's order: UEFI Drivers, Advanced, Security, Main.
inline const EFI_GUID kFormsets[4] = {
    {0x23D6D0FE, 0x1F6F, 0x4260, {0x8A, 0xE2, 0x5E, 0x97, 0xBF, 0x09, 0xB0, 0xC9}},
    {0x61F90F18, 0x922D, 0x4F5A, {0xBA, 0x21, 0x5D, 0x11, 0xED, 0x8D, 0xD1, 0xD5}},
    {0xD6E5D4DD, 0x1537, 0x4680, {0xB8, 0x04, 0x67, 0x6F, 0xB7, 0xE3, 0x6D, 0xB5}},
    {0x4D2B0B66, 0x3C1E, 0x4115, {0xB8, 0x10, 0x30, 0xEF, 0x86, 0x69, 0xEB, 0x08}},
};
inline const EFI_GUID kMessageStrings = {
    0xA0A3FEC9, 0xFE9D, 0x4CE7, {0x8D, 0xB4, 0x9C, 0x54, 0xF3, 0xF1, 0x9E, 0x5A}};
// Row numbers into kFormsets, so both must keep the same order: kSecurity is 2 and picks the third
// GUID.
enum { kUefiDrivers, kAdvanced, kSecurity, kMain };

// The helpers work on the boot that boot() returns, so a test starts one with Dispatched before
// using them.
class ConfigFormsTest : public emu::test::BootFixture {
protected:
  // Boots with the scenario up to and including module dispatch.
  emu::Boot &Dispatched(nlohmann::json scenario = nlohmann::json::object()) {
    emu::BootOptions o = Options({"ConfigFormsDxe"}, AllComponents());
    o.scenario = std::move(scenario);
    emu::Boot &b = StartBoot(std::move(o));
    // Stops at dispatch; a test that needs a later phase runs the returned boot further.
    b.RunUntil(emu::Phase::Dispatch);
    return b;
  }

  template <typename T>
  T *Protocol(const EFI_GUID &guid) {
    // The cast is unchecked, so T has to be the interface that the GUID names. A null result stays
    // null.
    return static_cast<T *>(boot().LocateProtocol(guid));
  }

  // Runs one SendForm on the Security formset's first form with the keys given, all of which
  // the session must use.
  void Send(const std::vector<std::string> &keys) {
    // The keys are queued first because SendForm returns only when the browser session is over.
    for (const std::string &k : keys) {
      boot().Answers().Push(k);
    }
    auto *fb = Protocol<EFI_FORM_BROWSER2_PROTOCOL>(gEfiFormBrowser2ProtocolGuid);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(fb, nullptr);
    EFI_HII_HANDLE handle = FormsetHandle(kSecurity);
    EFI_GUID guid = kFormsets[kSecurity];
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    ASSERT_EQ(fb->SendForm(fb, &handle, 1, &guid, 0, nullptr, &request), EFI_SUCCESS);
    // A key left over means the session ended before the script did.
    EXPECT_TRUE(boot().Answers().Empty());
  }

  EFI_HII_HANDLE FormsetHandle(int row) {
    auto *p = Protocol<CONFIG_FORMS_HII_HANDLE_PROTOCOL>(gConfigFormsHiiHandleProtocolGuid);
    EFI_GUID guid = kFormsets[row];
    // Null when the protocol is not published. The row indexes the table unchecked, so it must be
    // 0 to 3.
    return p == nullptr ? nullptr : p->GetFormsetHiiHandle(&guid);
  }

  EFI_HANDLE DriverHandle(EFI_HII_HANDLE hii) {
    auto *db = Protocol<EFI_HII_DATABASE_PROTOCOL>(gEfiHiiDatabaseProtocolGuid);
    EFI_HANDLE driver = nullptr;
    EXPECT_EQ(db->GetPackageListHandle(db, hii, &driver), EFI_SUCCESS);
    return driver;
  }

  // Goes from the row to its HII handle, then to the driver handle that owns the package list, and
  // takes the protocol installed there.
  EFI_HII_CONFIG_ACCESS_PROTOCOL *ConfigAccess(int row) {
    void *iface = nullptr;
    EXPECT_EQ(boot().BootServices()->HandleProtocol(DriverHandle(FormsetHandle(row)),
                                                    &gEfiHiiConfigAccessProtocolGuid, &iface),
              EFI_SUCCESS);
    return static_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL *>(iface);
  }

  std::vector<uint8_t> Var(const std::u16string &name,
                           const EFI_GUID &guid = gPlatformSetupVariableGuid) {
    auto v = boot().GetVariable(name, guid);
    // A missing variable and one without data both come back as an empty vector.
    return v ? v->data : std::vector<uint8_t>{};
  }

  // The "variable" events of the transcript from event index `from` on.
  std::vector<nlohmann::json> VariableWrites(std::size_t from = 0) {
    std::vector<nlohmann::json> out;
    const auto &events = boot().Log().Events();
    // The index counts events of every kind, not just variable writes; one past the end gives an
    // empty result.
    for (std::size_t i = from; i < events.size(); ++i) {
      if (events[i].event == "variable") {
        out.push_back(events[i].fields);
      }
    }
    return out;
  }
};

// "GUID=...&NAME=...&PATH=..." for a varstore, as HiiConstructConfigHdr writes it.
inline std::u16string ConfigHdr(const EFI_GUID &guid, const std::u16string &name,
                                const std::vector<uint8_t> &path = {}) {
  auto hex = [](const uint8_t *p, std::size_t n) {
    static const char *digits = "0123456789abcdef";
    std::u16string s;
    for (std::size_t i = 0; i < n; ++i) {
      s += char16_t(digits[p[i] >> 4]);
      s += char16_t(digits[p[i] & 15]);
    }
    return s;
  };
  // The GUID is written in memory order, so on a little-endian machine a first field of 0x23D6D0FE
  // starts as "fed0d623".
  std::u16string out = u"GUID=" + hex(reinterpret_cast<const uint8_t *>(&guid), sizeof(guid));
  out += u"&NAME=";
  for (char16_t c : name) {
    // Name characters go high byte first, unlike the GUID fields: 'A' (0x0041) becomes "0041".
    uint8_t be[2] = {uint8_t(c >> 8), uint8_t(c & 0xFF)};
    out += hex(be, 2);
  }
  // With no path, the header still ends in "&PATH=".
  out += u"&PATH=" + hex(path.data(), path.size());
  return out;
}

inline std::string Narrow(const CHAR16 *s) {
  std::string out;
  for (; s != nullptr && *s != 0; ++s) {
    // Keeps the low byte only, so text beyond 8 bits is mangled: 0x2013 becomes 0x13. A null
    // pointer gives an empty string.
    out += char(*s);
  }
  return out;
}

} // namespace configforms::test
