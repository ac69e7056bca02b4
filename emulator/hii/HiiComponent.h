// Component "hii": the HII database, string, config-routing, font and image protocols and the
// form browser, installed with the core services.  Transcript events:
//   "hii"  {action: "add" | "remove" | "update", guid, handle, driver, packages: [type names]}
//   "form" {formset, form, title, items: [...]}  one per form the browser shows
//   "browser" {action: "callback" | "save" | "route" | "extract" | "exit", ...}
#pragma once

#include "emulator/Boot.h"
#include "emulator/hii/Database.h"
#include "emulator/hii/Ifr.h"

#include <Uefi/Hii/Hii.h>

#include <memory>

namespace emu::hii {

class Browser;

class HiiService : public Component {
public:
  HiiService();
  ~HiiService() override;
  const char *Name() const override { return "hii"; }
  void Attach(Boot &boot) override;

  // The instance of the boot that is running.
  static HiiService &Current();

  Database &Db() { return db_; }
  Browser &FormBrowser() { return *browser_; }

  // The device path bytes on a driver handle (empty when it has none).
  static Bytes DevicePathOf(EFI_HANDLE handle);
  // The config access of the driver that owns a <ConfigHdr> (by its PATH, else by a varstore
  // with its GUID and NAME), or null.
  EFI_HII_CONFIG_ACCESS_PROTOCOL *OwnerOf(const ConfigHdr &hdr);
  // The formsets of a package list.
  std::vector<ifr::FormSet> FormSetsOf(const PackageList &list);

  // Pool copy of a string for firmware (caller frees with FreePool).
  static EFI_STRING PoolString(std::u16string_view s);

  EFI_HII_DATABASE_PROTOCOL database{};
  EFI_HII_STRING_PROTOCOL strings{};
  EFI_HII_CONFIG_ROUTING_PROTOCOL routing{};
  EFI_HII_FONT_PROTOCOL font{};
  EFI_HII_IMAGE_PROTOCOL image{};

private:
  Database db_;
  std::unique_ptr<Browser> browser_;
};

} // namespace emu::hii
