/*
 * Puts the UEFI HII protocols on top of Database: plain EFIAPI functions check the caller's
 * arguments, reach the service through Self(), and turn its results into caller buffers or pool
 * strings. Configuration requests are split by Route, matched to a driver by OwnerOf and passed to
 * that driver's config access protocol. The HiiService constructor fills the protocol tables with
 * these functions, and Attach must run before they are used, since it hooks up logging and the
 * phase callbacks that install the tables. Package notifications live in a static list shared by
 * the registration functions and Notify.
 */
#include "emulator/hii/HiiComponent.h"

#include "emulator/hii/Browser.h"

#include <Uefi/Protocol/DevicePath.h>

#include <cstring>

#include <map>
#include <optional>

namespace emu::hii {

namespace {

// Gives the names used in the log events that Attach sets up. A type without a case here is logged
// as "other" and not refused.
const char *PackageTypeName(uint8_t type) {
  switch (type) {
  case EFI_HII_PACKAGE_TYPE_GUID:
    return "guid";
  case EFI_HII_PACKAGE_FORMS:
    return "forms";
  case EFI_HII_PACKAGE_STRINGS:
    return "strings";
  case EFI_HII_PACKAGE_FONTS:
    return "fonts";
  case EFI_HII_PACKAGE_IMAGES:
    return "images";
  case EFI_HII_PACKAGE_SIMPLE_FONTS:
    return "simple-fonts";
  case EFI_HII_PACKAGE_DEVICE_PATH:
    return "device-path";
  case EFI_HII_PACKAGE_KEYBOARD_LAYOUT:
    return "keyboard-layout";
  case EFI_HII_PACKAGE_ANIMATIONS:
    return "animations";
  default:
    return "other";
  }
}

// Drops the fixed high half of a database handle, so the log shows small numbers:
// 0x4849490000000001 becomes 1.
uint64_t HandleNumber(EFI_HII_HANDLE h) {
  return reinterpret_cast<uintptr_t>(h) & 0xFFFFFFFF;
}

// One registration. Guid is all zero unless Type is the GUID type, and Key doubles as the handle
// given to the caller.
struct PackageNotify {
  uint8_t Type;
  EFI_GUID Guid;
  EFI_HII_DATABASE_NOTIFY Function;
  EFI_HII_DATABASE_NOTIFY_TYPE NotifyType;
  uintptr_t Key;
};
std::vector<PackageNotify> &Notifies() {
  static std::vector<PackageNotify> n; // host code: per process, reset at every Attach
  return n;
}

HiiService &Self() {
  return HiiService::Current();
}

// Calls each matching registration once per matching package, so a list with two packages of the
// type produces two calls.
void Notify(const PackageList &list, EFI_HII_DATABASE_NOTIFY_TYPE type) {
  // Works on a copy because a callback may register or unregister, which would invalidate
  // iterators into the shared vector.
  std::vector<PackageNotify> copy = Notifies();
  for (const PackageNotify &n : copy) {
    // NotifyType is a bit mask, so one registration can ask for several kinds of event.
    if ((n.NotifyType & type) == 0) {
      continue;
    }
    for (const Package &p : list.Packages) {
      if (p.Type != n.Type) {
        continue;
      }
      // A GUID package also has to carry the registered GUID, found after its 4-byte header. One
      // shorter than 20 bytes cannot hold it and is passed over.
      if (p.Type == EFI_HII_PACKAGE_TYPE_GUID &&
          (p.Data.size() < 20 || std::memcmp(p.Data.data() + 4, &n.Guid, 16) != 0)) {
        continue;
      }
      n.Function(p.Type, &n.Guid, reinterpret_cast<const EFI_HII_PACKAGE_HEADER *>(p.Data.data()),
                 list.Handle, type);
    }
  }
}

// ---- Database ----------------------------------------------------------------------------------

EFI_STATUS EFIAPI NewPackageList(CONST EFI_HII_DATABASE_PROTOCOL *,
                                 CONST EFI_HII_PACKAGE_LIST_HEADER *PackageList,
                                 EFI_HANDLE DriverHandle, EFI_HII_HANDLE *Handle) {
  if (PackageList == nullptr || Handle == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // The image states its own size. It is copied out with memcpy because the caller's header may
  // not be aligned for a 32-bit read.
  uint32_t length;
  std::memcpy(&length, &PackageList->PackageLength, 4);
  EFI_STATUS s = Self().Db().Add(reinterpret_cast<const uint8_t *>(PackageList), length,
                                 DriverHandle, *Handle);
  if (s == EFI_SUCCESS) {
    // The driver handle's device path joins the list as a device path package, after the
    // packages the caller gave (firmware exports it so, just before the end package).
    Bytes path = HiiService::DevicePathOf(DriverHandle);
    // A driver handle that is null or has no device path adds no package; the list is then stored
    // just as given.
    if (!path.empty()) {
      Package device;
      device.Type = EFI_HII_PACKAGE_DEVICE_PATH;
      // The length includes the 4 header bytes, so a 30-byte path gives 34 in the low 24 bits,
      // with the type above them.
      const uint32_t header =
          static_cast<uint32_t>(path.size() + 4) | (uint32_t{EFI_HII_PACKAGE_DEVICE_PATH} << 24);
      device.Data.resize(4);
      std::memcpy(device.Data.data(), &header, 4);
      device.Data.insert(device.Data.end(), path.begin(), path.end());
      // Appended after Add has returned, so the "add" event logged by OnChange does not name this
      // package. Notify runs later and does see it.
      Self().Db().Find(*Handle)->Packages.push_back(std::move(device));
    }
    Notify(*Self().Db().Find(*Handle), EFI_HII_DATABASE_NOTIFY_NEW_PACK);
  }
  return s;
}

EFI_STATUS EFIAPI RemovePackageList(CONST EFI_HII_DATABASE_PROTOCOL *, EFI_HII_HANDLE Handle) {
  // Notifies before the removal, while the handle still resolves and the package bytes passed to
  // the callbacks exist. An unknown handle notifies nobody, and Remove answers EFI_NOT_FOUND.
  if (PackageList *l = Self().Db().Find(Handle)) {
    Notify(*l, EFI_HII_DATABASE_NOTIFY_REMOVE_PACK);
  }
  return Self().Db().Remove(Handle);
}

EFI_STATUS EFIAPI UpdatePackageList(CONST EFI_HII_DATABASE_PROTOCOL *, EFI_HII_HANDLE Handle,
                                    CONST EFI_HII_PACKAGE_LIST_HEADER *PackageList) {
  if (PackageList == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  uint32_t length;
  std::memcpy(&length, &PackageList->PackageLength, 4);
  return Self().Db().Update(Handle, reinterpret_cast<const uint8_t *>(PackageList), length);
}

EFI_STATUS EFIAPI ListPackageLists(CONST EFI_HII_DATABASE_PROTOCOL *, UINT8 PackageType,
                                   CONST EFI_GUID *PackageGuid, UINTN *HandleBufferLength,
                                   EFI_HII_HANDLE *Handle) {
  // A GUID must be given exactly when the type is the GUID type; the two comparisons have to
  // agree. A null Handle is fine with a length of 0, which is how a caller asks for the size.
  if (HandleBufferLength == nullptr || (*HandleBufferLength > 0 && Handle == nullptr) ||
      (PackageType == EFI_HII_PACKAGE_TYPE_GUID) != (PackageGuid != nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  std::vector<EFI_HII_HANDLE> found = Self().Db().List(PackageType, PackageGuid);
  if (found.empty()) {
    return EFI_NOT_FOUND;
  }
  // Sizes are in bytes, not handles: three handles need 24 bytes where a handle takes 8.
  UINTN need = found.size() * sizeof(EFI_HII_HANDLE);
  if (*HandleBufferLength < need) {
    *HandleBufferLength = need;
    return EFI_BUFFER_TOO_SMALL;
  }
  std::memcpy(Handle, found.data(), need);
  *HandleBufferLength = need;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ExportPackageLists(CONST EFI_HII_DATABASE_PROTOCOL *, EFI_HII_HANDLE Handle,
                                     UINTN *BufferSize, EFI_HII_PACKAGE_LIST_HEADER *Buffer) {
  if (BufferSize == nullptr || (*BufferSize > 0 && Buffer == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  // The size first: a caller usually asks with a small buffer, then again with the right one.
  size_t need = 0;
  PackageList *one = nullptr;
  // A null handle selects all the lists, which are then written one after another, each with its
  // own header and END package.
  if (Handle == nullptr) {
    for (const auto &l : Self().Db().Lists()) {
      need += l->ExportSize();
    }
  } else {
    one = Self().Db().Find(Handle);
    if (one == nullptr) {
      return EFI_NOT_FOUND;
    }
    need = one->ExportSize();
  }
  if (*BufferSize < need) {
    *BufferSize = need;
    return EFI_BUFFER_TOO_SMALL;
  }
  auto *out = reinterpret_cast<uint8_t *>(Buffer);
  // ExportTo returns the number of bytes it wrote, so out ends up just past the last list and the
  // difference from Buffer is the total.
  if (one != nullptr) {
    out += one->ExportTo(out);
  } else {
    for (const auto &l : Self().Db().Lists()) {
      out += l->ExportTo(out);
    }
  }
  *BufferSize = static_cast<size_t>(out - reinterpret_cast<uint8_t *>(Buffer));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI RegisterPackageNotify(CONST EFI_HII_DATABASE_PROTOCOL *, UINT8 PackageType,
                                        CONST EFI_GUID *PackageGuid,
                                        CONST EFI_HII_DATABASE_NOTIFY PackageNotifyFn,
                                        EFI_HII_DATABASE_NOTIFY_TYPE NotifyType,
                                        EFI_HANDLE *NotifyHandle) {
  if (PackageNotifyFn == nullptr || NotifyHandle == nullptr ||
      (PackageType == EFI_HII_PACKAGE_TYPE_GUID) != (PackageGuid != nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  // Not reset when Attach clears the registrations, so a handle kept from an earlier boot does not
  // match a newer registration.
  static uintptr_t next = 0x4E4F544900000001ull; // "NOTI"
  // The GUID is copied, so the caller's need not outlive the call.
  PackageNotify n{PackageType, PackageGuid != nullptr ? *PackageGuid : EFI_GUID{}, PackageNotifyFn,
                  NotifyType, next++};
  Notifies().push_back(n);
  *NotifyHandle = reinterpret_cast<EFI_HANDLE>(n.Key);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI UnregisterPackageNotify(CONST EFI_HII_DATABASE_PROTOCOL *,
                                          EFI_HANDLE NotificationHandle) {
  auto &n = Notifies();
  auto before = n.size();
  std::erase_if(n, [&](const PackageNotify &p) {
    return p.Key == reinterpret_cast<uintptr_t>(NotificationHandle);
  });
  // Keys are unique, so at most one entry goes; an unchanged size means the handle was not
  // registered.
  return n.size() == before ? EFI_NOT_FOUND : EFI_SUCCESS;
}

// The platform has no keyboard layout packages.
EFI_STATUS EFIAPI FindKeyboardLayouts(CONST EFI_HII_DATABASE_PROTOCOL *, UINT16 *Length,
                                      EFI_GUID *) {
  if (Length == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Length = 0;
  return EFI_NOT_FOUND;
}
EFI_STATUS EFIAPI GetKeyboardLayout(CONST EFI_HII_DATABASE_PROTOCOL *, CONST EFI_GUID *, UINT16 *,
                                    EFI_HII_KEYBOARD_LAYOUT *) {
  return EFI_NOT_FOUND;
}
EFI_STATUS EFIAPI SetKeyboardLayout(CONST EFI_HII_DATABASE_PROTOCOL *, CONST EFI_GUID *) {
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI GetPackageListHandle(CONST EFI_HII_DATABASE_PROTOCOL *,
                                       EFI_HII_HANDLE PackageListHandle, EFI_HANDLE *DriverHandle) {
  PackageList *l = Self().Db().Find(PackageListHandle);
  // An unknown list handle is an invalid parameter here, unlike in the export and string
  // functions, which answer EFI_NOT_FOUND.
  if (l == nullptr || DriverHandle == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *DriverHandle = l->DriverHandle;
  return EFI_SUCCESS;
}

// ---- Strings -----------------------------------------------------------------------------------

EFI_STATUS EFIAPI NewString(CONST EFI_HII_STRING_PROTOCOL *, EFI_HII_HANDLE PackageList,
                            EFI_STRING_ID *StringId, CONST CHAR8 *Language,
                            CONST CHAR16 *LanguageName, CONST EFI_STRING String,
                            CONST EFI_FONT_INFO *) {
  if (StringId == nullptr || Language == nullptr || String == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // The database takes a pointer to a string, so a missing name stays null and remains distinct
  // from an empty one. With null, a new language gets no name string.
  std::u16string name;
  if (LanguageName != nullptr) {
    name = LanguageName;
  }
  return Self().Db().NewString(PackageList, Language, LanguageName != nullptr ? &name : nullptr,
                               String, *StringId);
}

// Language is required, as published: choosing among the package's languages for the platform
// language is the caller's job (HiiGetString does it).
EFI_STATUS EFIAPI GetString(CONST EFI_HII_STRING_PROTOCOL *, CONST CHAR8 *Language,
                            EFI_HII_HANDLE PackageList, EFI_STRING_ID StringId, EFI_STRING String,
                            UINTN *StringSize, EFI_FONT_INFO **StringFontInfo) {
  // A null String is accepted only with a size of 0. The terminator alone needs 2 bytes, so such a
  // call ends at EFI_BUFFER_TOO_SMALL and does not reach the copy.
  if (Language == nullptr || StringId == 0 || StringSize == nullptr ||
      (String == nullptr && *StringSize != 0)) {
    return EFI_INVALID_PARAMETER;
  }
  std::u16string text;
  EFI_STATUS s = Self().Db().GetString(PackageList, Language, StringId, text);
  if (s != EFI_SUCCESS) {
    return s;
  }
  // Counted in bytes with the terminator: "Boot" needs (4 + 1) * 2 = 10.
  UINTN need = (text.size() + 1) * sizeof(CHAR16);
  if (*StringSize < need) {
    *StringSize = need;
    return EFI_BUFFER_TOO_SMALL;
  }
  std::memcpy(String, text.c_str(), need);
  *StringSize = need;
  // Decoding keeps no font identifiers, so there is no font information to return and the caller
  // gets null.
  if (StringFontInfo != nullptr) {
    *StringFontInfo = nullptr;
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetString(CONST EFI_HII_STRING_PROTOCOL *, EFI_HII_HANDLE PackageList,
                            EFI_STRING_ID StringId, CONST CHAR8 *Language, CONST EFI_STRING String,
                            CONST EFI_FONT_INFO *) {
  if (Language == nullptr || String == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  return Self().Db().SetString(PackageList, Language, StringId, String);
}

// Shared by the two language queries. The size counts the NUL, so even an empty text needs 1 byte,
// and a size query with a null buffer gets EFI_BUFFER_TOO_SMALL before the copy.
EFI_STATUS CopyAscii(const std::string &text, CHAR8 *out, UINTN *size) {
  if (size == nullptr || (*size > 0 && out == nullptr)) {
    return EFI_INVALID_PARAMETER;
  }
  if (*size < text.size() + 1) {
    *size = text.size() + 1;
    return EFI_BUFFER_TOO_SMALL;
  }
  std::memcpy(out, text.c_str(), text.size() + 1);
  *size = text.size() + 1;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetLanguages(CONST EFI_HII_STRING_PROTOCOL *, EFI_HII_HANDLE PackageList,
                               CHAR8 *Languages, UINTN *LanguagesSize) {
  if (LanguagesSize == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  std::string langs;
  // The handle is looked up before the buffer is judged, so an unknown one gives EFI_NOT_FOUND
  // whatever size was passed.
  EFI_STATUS s = Self().Db().Languages(PackageList, langs);
  if (s != EFI_SUCCESS) {
    return s;
  }
  return CopyAscii(langs, Languages, LanguagesSize);
}

EFI_STATUS EFIAPI GetSecondaryLanguages(CONST EFI_HII_STRING_PROTOCOL *, EFI_HII_HANDLE PackageList,
                                        CONST CHAR8 *PrimaryLanguage, CHAR8 *SecondaryLanguages,
                                        UINTN *SecondaryLanguagesSize) {
  if (PrimaryLanguage == nullptr || SecondaryLanguagesSize == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // The type needs its namespace here because the parameter PackageList hides it.
  hii::PackageList *l = Self().Db().Find(PackageList);
  if (l == nullptr) {
    return EFI_NOT_FOUND;
  }
  StringPackage *p = l->FindLanguage(PrimaryLanguage);
  if (p == nullptr) {
    return EFI_INVALID_LANGUAGE;
  }
  // The tags after the first semicolon are the secondary ones: "en-US;x;y" gives "x;y". Without a
  // semicolon the answer is an empty string and still a success.
  size_t semi = p->Language.find(';');
  std::string secondary = semi == std::string::npos ? "" : p->Language.substr(semi + 1);
  return CopyAscii(secondary, SecondaryLanguages, SecondaryLanguagesSize);
}

// ---- Config routing ----------------------------------------------------------------------------

// Routes each <ConfigString> of a multi-config string to its owner; `call` runs the owner's
// function on one config and returns its status, progress (index in the config) and result.
std::u16string Hex4(uint64_t value) {
  // Pads on the left, so 0x12 becomes "0012". A longer number keeps all its digits.
  std::u16string out = HexNumber(value);
  while (out.size() < 4) {
    out.insert(out.begin(), u'0');
  }
  return out;
}

// A question's default in default store `store`: its own default for that store, else the
// standard one (store 0), else what a question without default holds (a numeric its minimum, a
// one-of its first option, anything else 0).
uint64_t DefaultOf(const ifr::Statement &q, uint16_t store) {
  // Looks for a default meant for one store: explicit entries first, then the checkbox flags or
  // the option flags. Ids other than 0 are tested against the manufacturing flag. nullopt lets the
  // caller fall back.
  auto own = [&](uint16_t id) -> std::optional<uint64_t> {
    for (const ifr::Default &d : q.Defaults) {
      if (d.DefaultId == id) {
        return d.Value;
      }
    }
    if (q.OpCode == EFI_IFR_CHECKBOX_OP) {
      const uint8_t flag = id == 0 ? EFI_IFR_CHECKBOX_DEFAULT : EFI_IFR_CHECKBOX_DEFAULT_MFG;
      if (q.Flags & flag) {
        return 1;
      }
    }
    if (q.OpCode == EFI_IFR_ONE_OF_OP) {
      const uint8_t flag = id == 0 ? EFI_IFR_OPTION_DEFAULT : EFI_IFR_OPTION_DEFAULT_MFG;
      for (const ifr::Option &o : q.Options) {
        if (o.Flags & flag) {
          return o.Value;
        }
      }
    }
    return std::nullopt;
  };
  if (auto v = own(store)) {
    return *v;
  }
  // A one-of with no default for store 1 but an option of value 3 flagged as standard default gets
  // 3 here.
  if (auto v = own(0)) {
    return *v;
  }
  if (q.OpCode == EFI_IFR_NUMERIC_OP) {
    return q.Min;
  }
  if (q.OpCode == EFI_IFR_ONE_OF_OP && !q.Options.empty()) {
    return q.Options.front().Value;
  }
  return 0;
}

// What the routing does with an ExtractConfig request that is only a <ConfigHdr>, as firmware
// does it: the request becomes one OFFSET/WIDTH block per question of that varstore in the owning
// formset (offset order, four lower-case hex digits), and the answer is followed by one <AltResp>
// per default store (ALTCFG=0000, 0001) with the questions' defaults.  A varstore without
// questions is answered by the bare <ConfigHdr>.  nullopt: no formset declares the varstore.
struct HeaderOnlyExpansion {
  std::u16string Request; // empty: no question, answer with the header alone
  std::u16string Alt;
};

std::optional<HeaderOnlyExpansion> ExpandHeaderOnly(const std::u16string &header,
                                                    const ConfigHdr &hdr) {
  HiiService &hii = Self();
  const std::string name = Narrow(hdr.Name);
  for (const auto &list : hii.Db().Lists()) {
    // A header with a path matches only lists whose driver has exactly that path. Without a path,
    // lists are told apart by the varstore's GUID and name alone.
    if (hdr.HasPath && !hdr.Path.empty() &&
        (list->DriverHandle == nullptr ||
         HiiService::DevicePathOf(list->DriverHandle) != hdr.Path)) {
      continue;
    }
    for (const ifr::FormSet &fs : hii.FormSetsOf(*list)) {
      for (const ifr::Varstore &v : fs.Varstores) {
        if (!SameGuid(v.Guid, hdr.Guid) || v.Name != name) {
          continue;
        }
        // The map's key order yields the blocks by offset, then width. Where two questions share
        // both, emplace keeps the first, so each block appears once. The pointers refer into fs
        // and are used only inside this loop.
        std::map<std::pair<uint16_t, uint8_t>, const ifr::Statement *> blocks;
        for (const ifr::Form &form : fs.Forms) {
          for (const ifr::Statement &q : form.Statements) {
            if (q.IsQuestion && q.VarStoreId == v.Id && q.Width > 0) {
              blocks.emplace(std::make_pair(q.VarOffset, q.Width), &q);
            }
          }
        }
        HeaderOnlyExpansion out;
        // Returns an engaged result with an empty Request. Route takes that as "answer with the
        // header", whereas nullopt makes it pass the request on unchanged.
        if (blocks.empty()) {
          return out;
        }
        out.Request = header;
        for (const auto &[at, q] : blocks) {
          out.Request += u"&OFFSET=" + Hex4(at.first) + u"&WIDTH=" + Hex4(at.second);
        }
        // A formset that declares no default stores is treated as having stores 0 and 1.
        const std::vector<uint16_t> stores =
            fs.DefaultStores.empty() ? std::vector<uint16_t>{0, 1} : fs.DefaultStores;
        for (uint16_t store : stores) {
          // Each part starts with an ampersand, so Alt can be appended directly to the driver's
          // answer.
          out.Alt += u"&" + header + u"&ALTCFG=" + Hex4(store);
          for (const auto &[at, q] : blocks) {
            uint64_t value = DefaultOf(*q, store);
            std::u16string digits;
            // Writes the highest byte first, two digits per byte: width 2 and value 0x1234 give
            // "12" and then "34". Bytes from the ninth up are zero, because shifting a 64-bit
            // value by 64 or more is undefined.
            for (int i = at.second - 1; i >= 0; --i) {
              const uint8_t byte = i < 8 ? static_cast<uint8_t>(value >> (8 * i)) : 0;
              digits += HexNumber(byte >> 4) + HexNumber(byte & 0xF);
            }
            out.Alt +=
                u"&OFFSET=" + Hex4(at.first) + u"&WIDTH=" + Hex4(at.second) + u"&VALUE=" + digits;
          }
        }
        return out;
      }
    }
  }
  return std::nullopt;
}

// Handles the elements in order and stops at the first failure; elements before it have already
// reached their drivers. Progress ends at the failing place, or at the string's end on success.
// joined collects the answers and is null for callers that want none.
template <typename Call>
EFI_STATUS Route(CONST EFI_STRING Multi, EFI_STRING *Progress, std::u16string *joined, Call call,
                 bool expandHeaderOnly = false) {
  std::u16string_view all(Multi, StrLen16(Multi));
  *Progress = Multi;
  auto parts = SplitConfigs(all);
  if (parts.empty()) {
    return EFI_INVALID_PARAMETER;
  }
  for (auto [begin, end] : parts) {
    std::u16string one(all.substr(begin, end - begin));
    ConfigHdr hdr;
    // On a bad header or a missing owner, Progress points one character before the element, at its
    // separator. The first element has none, so there it points at the start.
    if (!ParseConfigHdr(one, hdr)) {
      *Progress = Multi + (begin > 0 ? begin - 1 : 0);
      return EFI_INVALID_PARAMETER;
    }
    EFI_HII_CONFIG_ACCESS_PROTOCOL *owner = Self().OwnerOf(hdr);
    if (owner == nullptr) {
      *Progress = Multi + (begin > 0 ? begin - 1 : 0);
      return EFI_NOT_FOUND;
    }
    std::optional<HeaderOnlyExpansion> expansion;
    // An element that already names an OFFSET block goes to the driver as it stands.
    if (expandHeaderOnly && one.find(u"&OFFSET=") == std::u16string::npos) {
      expansion = ExpandHeaderOnly(one, hdr);
    }
    if (expansion && expansion->Request.empty()) {
      // A varstore without questions is answered by its header alone; a caller that collects no
      // results (RouteConfig) has nothing to add it to.
      if (joined != nullptr) {
        if (!joined->empty()) {
          *joined += u'&';
        }
        *joined += one;
      }
      continue;
    }
    // The driver receives a writable copy and not the caller's string, so the progress pointer it
    // returns refers to that copy and is translated below.
    std::u16string &request = expansion ? expansion->Request : one;
    EFI_STRING progress = nullptr;
    EFI_STRING result = nullptr;
    EFI_STATUS s = call(owner, request.data(), &progress, &result);
    // The driver's answer is copied into joined and then freed here, also when the call failed or
    // the caller collects nothing.
    if (result != nullptr) {
      if (s == EFI_SUCCESS && joined != nullptr) {
        if (!joined->empty()) {
          *joined += u'&';
        }
        *joined += std::u16string_view(result, StrLen16(result));
        if (expansion) {
          *joined += expansion->Alt;
        }
      }
      Boot::Current().BootServices()->FreePool(result);
    }
    if (s != EFI_SUCCESS) {
      // Progress inside the caller's element (a failure inside an expanded request points at the
      // element's start).
      size_t at = 0;
      // Accepted only if the pointer lies inside the copy. With the element at index 100 and
      // progress at its character 12, the caller gets index 112; otherwise at stays 0 and the
      // element's start is reported.
      if (!expansion && progress != nullptr && progress >= one.data() &&
          progress <= one.data() + one.size()) {
        at = static_cast<size_t>(progress - one.data());
      }
      *Progress = Multi + begin + at;
      return s;
    }
  }
  *Progress = Multi + all.size();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ExtractConfig(CONST EFI_HII_CONFIG_ROUTING_PROTOCOL *, CONST EFI_STRING Request,
                                EFI_STRING *Progress, EFI_STRING *Results) {
  if (Request == nullptr || Progress == nullptr || Results == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Results = nullptr;
  std::u16string joined;
  // Header-only expansion is switched on for this function alone; RouteConfig leaves it at its
  // default, off.
  EFI_STATUS s = Route(
      Request, Progress, &joined,
      [](EFI_HII_CONFIG_ACCESS_PROTOCOL *a, EFI_STRING one, EFI_STRING *p, EFI_STRING *r) {
        return a->ExtractConfig(a, one, p, r);
      },
      true);
  // A failure in one element drops the answers already collected, and Results stays null.
  if (s == EFI_SUCCESS) {
    *Results = HiiService::PoolString(joined);
  }
  return s;
}

EFI_STATUS EFIAPI RouteConfig(CONST EFI_HII_CONFIG_ROUTING_PROTOCOL *,
                              CONST EFI_STRING Configuration, EFI_STRING *Progress) {
  if (Configuration == nullptr || Progress == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // The callback has no result to hand over, so Route's result pointer stays null and nothing is
  // freed.
  return Route(Configuration, Progress, nullptr,
               [](EFI_HII_CONFIG_ACCESS_PROTOCOL *a, EFI_STRING one, EFI_STRING *p, EFI_STRING *) {
                 return a->RouteConfig(a, one, p);
               });
}

EFI_STATUS EFIAPI ExportConfig(CONST EFI_HII_CONFIG_ROUTING_PROTOCOL *, EFI_STRING *Results) {
  if (Results == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Results = nullptr;
  std::u16string joined;
  HiiService &hii = Self();
  for (const auto &list : hii.Db().Lists()) {
    if (list->DriverHandle == nullptr) {
      continue;
    }
    Bytes path = HiiService::DevicePathOf(list->DriverHandle);
    void *iface = nullptr;
    // Lists whose driver has no config access protocol are passed over and do not fail the export.
    if (Boot::Current().BootServices()->HandleProtocol(
            list->DriverHandle, &gEfiHiiConfigAccessProtocolGuid, &iface) != EFI_SUCCESS) {
      continue;
    }
    auto *access = static_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL *>(iface);
    for (const ifr::FormSet &fs : hii.FormSetsOf(*list)) {
      for (const ifr::Varstore &v : fs.Varstores) {
        // Asks for the whole varstore as one block from offset 0; a size of 32 is written as
        // hexadecimal 20. The string must be a named variable, since the driver gets a pointer to
        // its characters.
        std::u16string request =
            BuildConfigHdr(v.Guid, Utf16(v.Name), path) + u"&OFFSET=0&WIDTH=" + HexNumber(v.Size);
        EFI_STRING progress = nullptr;
        EFI_STRING result = nullptr;
        if (access->ExtractConfig(access, request.data(), &progress, &result) == EFI_SUCCESS &&
            result != nullptr) {
          if (!joined.empty()) {
            joined += u'&';
          }
          joined += std::u16string_view(result, StrLen16(result));
        }
        // Freed separately from the success test, because a driver may hand back a result together
        // with an error.
        if (result != nullptr) {
          Boot::Current().BootServices()->FreePool(result);
        }
      }
    }
  }
  // Drivers that fail are skipped above, so the export reports EFI_NOT_FOUND only when none of
  // them gave any text.
  if (joined.empty()) {
    return EFI_NOT_FOUND;
  }
  *Results = HiiService::PoolString(joined);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI BlockToConfigFace(CONST EFI_HII_CONFIG_ROUTING_PROTOCOL *,
                                    CONST EFI_STRING ConfigRequest, CONST UINT8 *Block,
                                    CONST UINTN BlockSize, EFI_STRING *Config,
                                    EFI_STRING *Progress) {
  if (ConfigRequest == nullptr || Progress == nullptr || Config == nullptr ||
      (Block == nullptr && BlockSize != 0)) {
    // Progress may itself be the null argument, so it is tested before being set to the start of
    // the request.
    if (Progress != nullptr) {
      *Progress = ConfigRequest;
    }
    return EFI_INVALID_PARAMETER;
  }
  *Config = nullptr;
  std::u16string out;
  std::u16string_view req(ConfigRequest, StrLen16(ConfigRequest));
  // The conversion reports progress as an index into the request; it is turned back into a pointer
  // for the caller.
  Outcome o = BlockToConfig(req, Block, BlockSize, out);
  *Progress = ConfigRequest + o.Progress;
  if (o.Status == EFI_SUCCESS) {
    *Config = HiiService::PoolString(out);
  }
  return o.Status;
}

// On success *BlockSize is the largest index written, as published.
EFI_STATUS EFIAPI ConfigToBlockFace(CONST EFI_HII_CONFIG_ROUTING_PROTOCOL *,
                                    CONST EFI_STRING ConfigResp, UINT8 *Block, UINTN *BlockSize,
                                    EFI_STRING *Progress) {
  if (ConfigResp == nullptr || BlockSize == nullptr || Progress == nullptr ||
      (Block == nullptr && *BlockSize != 0)) {
    if (Progress != nullptr) {
      *Progress = ConfigResp;
    }
    return EFI_INVALID_PARAMETER;
  }
  std::u16string_view resp(ConfigResp, StrLen16(ConfigResp));
  size_t maxIndex = 0;
  size_t needed = 0;
  Outcome o = ConfigToBlock(resp, Block, *BlockSize, maxIndex, needed);
  *Progress = ConfigResp + o.Progress;
  // A short buffer reports the size required. Errors of another kind leave the caller's BlockSize
  // as it was.
  if (o.Status == EFI_BUFFER_TOO_SMALL) {
    *BlockSize = needed;
  } else if (o.Status == EFI_SUCCESS) {
    *BlockSize = maxIndex;
  }
  return o.Status;
}

EFI_STATUS EFIAPI GetAltConfigFace(CONST EFI_HII_CONFIG_ROUTING_PROTOCOL *,
                                   CONST EFI_STRING ConfigResp, CONST EFI_GUID *Guid,
                                   CONST EFI_STRING Name,
                                   CONST EFI_DEVICE_PATH_PROTOCOL *DevicePath,
                                   CONST UINT16 *AltCfgId, EFI_STRING *AltCfgResp) {
  if (ConfigResp == nullptr || Guid == nullptr || Name == nullptr || AltCfgResp == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  // Stays empty when no device path is given.
  Bytes path;
  if (DevicePath != nullptr) {
    const auto *p = reinterpret_cast<const uint8_t *>(DevicePath);
    for (size_t at = 0; at + 4 <= 0x10000;) {
      // A node's length is stored low byte first in its third and fourth bytes, so 0C 00 is 12. It
      // includes the 4-byte node header, and a smaller value would stop the walk from advancing.
      size_t len = p[at + 2] | p[at + 3] << 8;
      if (len < 4) {
        return EFI_INVALID_PARAMETER;
      }
      path.insert(path.end(), p + at, p + at + len);
      // Only subtype 0xFF ends the whole path. An end node of another subtype separates instances,
      // so it is copied and the walk goes on.
      if (p[at] == END_DEVICE_PATH_TYPE && p[at + 1] == 0xFF) {
        break;
      }
      at += len;
    }
  }
  auto found =
      GetAltConfig(std::u16string_view(ConfigResp, StrLen16(ConfigResp)), *Guid,
                   std::u16string_view(Name, StrLen16(Name)), path,
                   AltCfgId != nullptr ? std::optional<uint16_t>(*AltCfgId) : std::nullopt);
  if (!found) {
    *AltCfgResp = nullptr;
    return EFI_NOT_FOUND;
  }
  *AltCfgResp = HiiService::PoolString(*found);
  return EFI_SUCCESS;
}

// ---- Font and image: present so that library constructors find them; nothing is drawn. -----
EFI_STATUS EFIAPI Unsupported() {
  return EFI_UNSUPPORTED;
}

HiiService *gCurrent = nullptr;

} // namespace

HiiService::HiiService() : browser_(std::make_unique<Browser>(*this)) {
  // The tables are filled by position, so the entries must follow the member order of each
  // protocol structure.
  database = {NewPackageList,          RemovePackageList,   UpdatePackageList,
              ListPackageLists,        ExportPackageLists,  RegisterPackageNotify,
              UnregisterPackageNotify, FindKeyboardLayouts, GetKeyboardLayout,
              SetKeyboardLayout,       GetPackageListHandle};
  strings = {NewString, GetString, SetString, GetLanguages, GetSecondaryLanguages};
  routing = {ExtractConfig,     ExportConfig,      RouteConfig,
             BlockToConfigFace, ConfigToBlockFace, GetAltConfigFace};
  // The four font slots and the five image slots share one function, so a call through either
  // table returns EFI_UNSUPPORTED.
  void *u = reinterpret_cast<void *>(&Unsupported);
  font = {u, u, u, u};
  image = {u, u, u, u, u};
}

HiiService::~HiiService() {
  if (gCurrent == this) {
    gCurrent = nullptr;
  }
}

// Looks the service up in the running boot each time, because the protocol functions ignore their
// protocol pointer and have no other way to reach it. The cast relies on the name "hii" belonging
// to this class, as registered at the end.
HiiService &HiiService::Current() {
  auto *c = static_cast<HiiService *>(Boot::Current().FindComponent("hii"));
  if (c == nullptr) {
    throw std::logic_error("the boot has no hii component");
  }
  return *c;
}

void HiiService::Attach(Boot &boot) {
  gCurrent = this;
  // The vector is static and outlives a boot; without this, callbacks registered in the previous
  // one would still be called.
  Notifies().clear();
  // Captures nothing and asks for the current boot when an event happens, so the entry goes to the
  // log of the boot then running.
  db_.OnChange = [](const char *action, const PackageList &l) {
    Boot &b = Boot::Current();
    nlohmann::json types = nlohmann::json::array();
    for (const Package &p : l.Packages) {
      types.push_back(PackageTypeName(p.Type));
    }
    nlohmann::json fields = {{"action", action},
                             {"guid", GuidToString(l.Guid)},
                             {"handle", HandleNumber(l.Handle)},
                             {"packages", types}};
    if (l.DriverHandle != nullptr) {
      fields["driver"] = b.HandleId(l.DriverHandle);
    }
    b.Log().Add("hii", fields);
  };
  boot.OnPhase(Phase::CoreServices, [this](Boot &b) {
    // The first install returns a handle and the other four protocols go onto it, so one handle
    // carries all five.
    EFI_HANDLE h = b.InstallProtocol(gEfiHiiDatabaseProtocolGuid, &database);
    b.InstallProtocol(gEfiHiiStringProtocolGuid, &strings, h);
    b.InstallProtocol(gEfiHiiConfigRoutingProtocolGuid, &routing, h);
    b.InstallProtocol(gEfiHiiFontProtocolGuid, &font, h);
    b.InstallProtocol(gEfiHiiImageProtocolGuid, &image, h);
    browser_->Install(b);
  });
  boot.OnPhase(Phase::Setup, [this](Boot &b) { browser_->RunSetup(b); });
}

// Returns the raw bytes with the end node included, ready to be compared with a header's path. A
// null handle, a handle without the protocol and a node shorter than its own header all give an
// empty result.
Bytes HiiService::DevicePathOf(EFI_HANDLE handle) {
  void *iface = nullptr;
  if (handle == nullptr ||
      Boot::Current().BootServices()->HandleProtocol(handle, &gEfiDevicePathProtocolGuid, &iface) !=
          EFI_SUCCESS ||
      iface == nullptr) {
    return {};
  }
  const auto *p = static_cast<const uint8_t *>(iface);
  Bytes out;
  for (size_t at = 0; at < 0x10000;) {
    size_t len = p[at + 2] | p[at + 3] << 8;
    if (len < 4) {
      return {};
    }
    out.insert(out.end(), p + at, p + at + len);
    if (p[at] == END_DEVICE_PATH_TYPE && p[at + 1] == 0xFF) {
      break;
    }
    at += len;
  }
  return out;
}

// Parses the form packages again on each call and returns copies, so pointers into the result last
// only as long as the caller keeps it. A package that does not parse is left out.
std::vector<ifr::FormSet> HiiService::FormSetsOf(const PackageList &list) {
  std::vector<ifr::FormSet> out;
  for (const Package &p : list.Packages) {
    if (p.Type == EFI_HII_PACKAGE_FORMS) {
      if (auto sets = ifr::ParseFormsPackage(p.Data.data(), p.Data.size())) {
        out.insert(out.end(), sets->begin(), sets->end());
      }
    }
  }
  return out;
}

// Tries the path first and then the varstore, and a path that matches nothing still falls through
// to the second search. Null means that neither found a driver with a config access protocol.
EFI_HII_CONFIG_ACCESS_PROTOCOL *HiiService::OwnerOf(const ConfigHdr &hdr) {
  auto accessOf = [](EFI_HANDLE h) -> EFI_HII_CONFIG_ACCESS_PROTOCOL * {
    void *iface = nullptr;
    if (h == nullptr || Boot::Current().BootServices()->HandleProtocol(
                            h, &gEfiHiiConfigAccessProtocolGuid, &iface) != EFI_SUCCESS) {
      return nullptr;
    }
    return static_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL *>(iface);
  };
  // By the device path of the package list's driver handle.
  if (hdr.HasPath && !hdr.Path.empty()) {
    for (const auto &l : db_.Lists()) {
      if (l->DriverHandle != nullptr && DevicePathOf(l->DriverHandle) == hdr.Path) {
        // Several lists can share a path, so the search goes on when this driver handle has no
        // config access protocol.
        if (auto *a = accessOf(l->DriverHandle)) {
          return a;
        }
      }
    }
  }
  // Else by a varstore of its forms with that GUID and name.
  std::string name = Narrow(hdr.Name);
  for (const auto &l : db_.Lists()) {
    for (const ifr::FormSet &fs : FormSetsOf(*l)) {
      for (const ifr::Varstore &v : fs.Varstores) {
        if (SameGuid(v.Guid, hdr.Guid) && v.Name == name) {
          if (auto *a = accessOf(l->DriverHandle)) {
            return a;
          }
        }
      }
    }
  }
  return nullptr;
}

// Copies the text into boot pool memory, which the caller of the protocol then owns. The view need
// not be terminated: two characters take (2 + 1) * 2 = 6 bytes, and the last unit is set to 0
// here.
EFI_STRING HiiService::PoolString(std::u16string_view s) {
  auto *out = static_cast<EFI_STRING>(Boot::Current().AllocatePool((s.size() + 1) * 2));
  std::memcpy(out, s.data(), s.size() * 2);
  out[s.size()] = 0;
  return out;
}

// The name must stay the same as the one HiiService::Current searches for.
EMU_REGISTER_COMPONENT("hii", HiiService);

} // namespace emu::hii
