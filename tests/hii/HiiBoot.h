// The fixture of the HII emulation tests: a boot with the HII service and the dialog fakes and no
// modules, the firmware libraries bound to it as a module's constructors would bind them, and a
// small driver (device path, configuration access over two in-memory varstores, a callback log)
// that owns a package list.
#pragma once

#include "emulator/Boot.h"
#include "emulator/hii/ConfigString.h"

#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>
#include <Uefi/Guid/GlobalVariable.h>
#include <Uefi/Protocol/DevicePath.h>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace hiitest {

// The constructors set process-wide pointers such as gBS to the newest boot, so a test should work
// with one boot at a time.
inline std::unique_ptr<emu::Boot> StartBoot(nlohmann::json scenario = nlohmann::json::object()) {
  emu::BootOptions o;
  o.noModules = true;
  o.runPei = false;
  o.components = {"hii", "popup-dialog", "dialog-scope"};
  o.scenario = std::move(scenario);
  auto boot = std::make_unique<emu::Boot>(std::move(o));
  // The fakes have to be installed before the libraries are bound, because the HII library looks
  // its protocols up in its constructor.
  boot->RunUntil(emu::Phase::EarlyComponents);
  UefiBootServicesTableLibConstructor(boot->NewHandle(), boot->SystemTable());
  UefiRuntimeServicesTableLibConstructor(nullptr, boot->SystemTable());
  // Runs after the boot services library, whose gBS it uses to find the HII protocols.
  HiiServicesLibConstructor(nullptr, boot->SystemTable());
  return boot;
}

inline void SetPlatformLang(emu::Boot &boot, const std::string &lang) {
  emu::Boot::Variable v;
  v.attributes = 7;
  v.data.assign(lang.begin(), lang.end());
  // The variable is a zero-terminated ASCII string: "fr-FR" is stored as six bytes.
  v.data.push_back(0);
  boot.PutVariable(u"PlatformLang", gEfiGlobalVariableGuid, v);
}

// A driver with a vendor device path, a configuration access over named in-memory varstores and
// a log of its callbacks.
struct SampleDriver {
  struct Call {
    EFI_BROWSER_ACTION Action;
    EFI_QUESTION_ID Question;
  };
  EFI_HII_CONFIG_ACCESS_PROTOCOL Access{&Extract, &Route, &Callback};
  // A vendor node of 0x14 = 20 bytes, made of a 4-byte header and a 16-byte GUID, then a 4-byte
  // end node. The constructor fills in the rest.
  uint8_t Path[24] = {0x01, 0x04, 0x14, 0x00};
  EFI_HANDLE Handle = nullptr;
  // Keyed by the narrow form of the header's NAME. A test fills it before the driver is asked for
  // a configuration.
  std::map<std::string, std::vector<uint8_t>> Stores;
  // Names of the stores written, in order; a failed route adds nothing.
  std::vector<std::string> Routed;
  std::vector<Call> Calls;
  // Per question: the request a CHANGED callback returns, and a status CHANGING returns.
  std::map<EFI_QUESTION_ID, EFI_BROWSER_ACTION_REQUEST> Requests;
  std::map<EFI_QUESTION_ID, EFI_STATUS> Refuse;
  std::function<void(EFI_QUESTION_ID)> OnChanged;

  // The protocol functions are static and ignore their This argument, so they reach the driver
  // through this pointer. That allows one live driver at a time.
  static SampleDriver *&Instance() {
    static SampleDriver *d = nullptr;
    return d;
  }

  SampleDriver(emu::Boot &boot, const EFI_GUID &vendor) {
    std::memcpy(Path + 4, &vendor, 16);
    Path[20] = 0x7F;
    Path[21] = 0xFF;
    // The last length byte, Path[23], is already zero from the initializer.
    Path[22] = 0x04;
    Handle = boot.InstallProtocol(gEfiDevicePathProtocolGuid, Path);
    // Goes on the handle made by the line above, so that the path and the configuration access
    // belong to the same driver.
    boot.InstallProtocol(gEfiHiiConfigAccessProtocolGuid, &Access, Handle);
    Instance() = this;
  }
  ~SampleDriver() { Instance() = nullptr; }

  // Gives null for a null string, a malformed header or an unknown name. Just the name is matched;
  // the GUID and path in the header are not compared.
  std::vector<uint8_t> *StoreOf(CONST EFI_STRING s) {
    emu::hii::ConfigHdr hdr;
    if (s == nullptr || !emu::hii::ParseConfigHdr(s, hdr)) {
      return nullptr;
    }
    auto it = Stores.find(emu::hii::Narrow(hdr.Name));
    return it == Stores.end() ? nullptr : &it->second;
  }

  static EFI_STATUS EFIAPI Extract(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *, CONST EFI_STRING Request,
                                   EFI_STRING *Progress, EFI_STRING *Results) {
    *Progress = Request;
    std::vector<uint8_t> *store = Instance()->StoreOf(Request);
    // Progress already points at the start of the request, which marks the whole of it as not
    // processed.
    if (store == nullptr) {
      return EFI_NOT_FOUND;
    }
    return gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, Request, store->data(),
                                            store->size(), Results, Progress);
  }

  static EFI_STATUS EFIAPI Route(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *,
                                 CONST EFI_STRING Configuration, EFI_STRING *Progress) {
    *Progress = Configuration;
    std::vector<uint8_t> *store = Instance()->StoreOf(Configuration);
    if (store == nullptr) {
      return EFI_NOT_FOUND;
    }
    // The elements are applied to a copy, so a string that fails halfway leaves the store
    // unchanged.
    std::vector<uint8_t> copy = *store;
    UINTN size = copy.size();
    EFI_STATUS s = gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, Configuration, copy.data(),
                                                    &size, Progress);
    if (s == EFI_SUCCESS) {
      *store = copy;
      emu::hii::ConfigHdr hdr;
      // The result can be ignored, since StoreOf has already parsed this same string.
      emu::hii::ParseConfigHdr(Configuration, hdr);
      Instance()->Routed.push_back(emu::hii::Narrow(hdr.Name));
    }
    return s;
  }

  static EFI_STATUS EFIAPI Callback(CONST EFI_HII_CONFIG_ACCESS_PROTOCOL *,
                                    EFI_BROWSER_ACTION Action, EFI_QUESTION_ID QuestionId, UINT8,
                                    EFI_IFR_TYPE_VALUE *, EFI_BROWSER_ACTION_REQUEST *Request) {
    SampleDriver &d = *Instance();
    // Logged before any decision, so refused and unsupported actions appear in Calls too.
    d.Calls.push_back({Action, QuestionId});
    if (Action == EFI_BROWSER_ACTION_CHANGING && d.Refuse.count(QuestionId)) {
      return d.Refuse[QuestionId];
    }
    if (Action == EFI_BROWSER_ACTION_CHANGED) {
      // Runs before Requests is read, so the hook can still set the request for this very
      // question.
      if (d.OnChanged) {
        d.OnChanged(QuestionId);
      }
      // Without an entry the caller's request value is left untouched.
      if (d.Requests.count(QuestionId)) {
        *Request = d.Requests[QuestionId];
      }
    }
    // Actions other than CHANGING and CHANGED, such as opening a form, are declined.
    return Action == EFI_BROWSER_ACTION_CHANGING || Action == EFI_BROWSER_ACTION_CHANGED
               ? EFI_SUCCESS
               : EFI_UNSUPPORTED;
  }
};

// Returns copies of the fields in log order, so a test can keep them while more events are logged.
inline std::vector<nlohmann::json> Events(emu::Boot &boot, const std::string &kind) {
  std::vector<nlohmann::json> out;
  for (const auto &e : boot.Log().Of(kind)) {
    out.push_back(e.fields);
  }
  return out;
}

} // namespace hiitest
