// What the setup forms driver published, as the firmware's own HII stack sees it: the package
// lists in the HII database with their driver handles, the strings through the firmware's string
// protocol, and the configuration routing down to the driver's ExtractConfig and RouteConfig.
// Run after the images were started; every answer comes from the firmware, not from our code.
#include <Platform/PlatformGuids.h>
#include <Uefi/Hii/HiiConfigAccess.h>
#include <Uefi/Hii/FormBrowser2.h>
#include <Uefi/Hii/HiiConfigRouting.h>
#include <Uefi/Hii/HiiDatabase.h>
#include <Uefi/Hii/HiiString.h>

#include "Checks.h"

namespace {

// The four formsets in the driver's order, and the strings-only list of its dialogs.
struct FORMSET {
  const CHAR8 *Name;
  EFI_GUID Guid;
};

constexpr UINTN kFormsetCount = 4;
const FORMSET kFormsets[kFormsetCount] = {
    {"UEFI Drivers",
     {0x23D6D0FE, 0x1F6F, 0x4260, {0x8A, 0xE2, 0x5E, 0x97, 0xBF, 0x09, 0xB0, 0xC9}}},
    {"Advanced", {0x61F90F18, 0x922D, 0x4F5A, {0xBA, 0x21, 0x5D, 0x11, 0xED, 0x8D, 0xD1, 0xD5}}},
    {"Security", {0xD6E5D4DD, 0x1537, 0x4680, {0xB8, 0x04, 0x67, 0x6F, 0xB7, 0xE3, 0x6D, 0xB5}}},
    {"Main", {0x4D2B0B66, 0x3C1E, 0x4115, {0xB8, 0x10, 0x30, 0xEF, 0x86, 0x69, 0xEB, 0x08}}},
};
constexpr UINTN kAdvanced = 1;
constexpr UINTN kMain = 3;
const EFI_GUID kStringsOnlyGuid = {
    0xA0A3FEC9, 0xFE9D, 0x4CE7, {0x8D, 0xB4, 0x9C, 0x54, 0xF3, 0xF1, 0x9E, 0x5A}};

// The languages of the string package, in the order of its string packages.
const CHAR8 kLanguages[] = "en-US;da-DA;de-DE;es-ES;fi-FI;fr-FR;it-IT;ja-JA;nl-BE;no-NO;"
                           "pt-PT;sv-SV;zh-CN;zh-TW;ru-RU";

// The 24-byte device path of a formset's driver handle: hardware vendor node naming the formset,
// then the end of the entire path.
void FormsetDevicePath(const EFI_GUID &Guid, UINT8 Path[24]) {
  const UINT8 Head[4] = {0x01, 0x04, 0x14, 0x00};
  const UINT8 End[4] = {0x7F, 0xFF, 0x04, 0x00};
  const UINT8 *G = reinterpret_cast<const UINT8 *>(&Guid);
  for (UINTN I = 0; I < 4; ++I) {
    Path[I] = Head[I];
    Path[20 + I] = End[I];
  }
  for (UINTN I = 0; I < 16; ++I) {
    Path[4 + I] = G[I];
  }
}

struct HII {
  EFI_HII_DATABASE_PROTOCOL *Database = nullptr;
  EFI_HII_STRING_PROTOCOL *String = nullptr;
  EFI_HII_CONFIG_ROUTING_PROTOCOL *Routing = nullptr;
};

BOOLEAN LocateHii(TEST_ENV &Env, CheckRun &Run, HII &Hii) {
  return Run.Status("LocateProtocol(HII database)",
                    Env.BootServices->LocateProtocol(&gEfiHiiDatabaseProtocolGuid, nullptr,
                                                     reinterpret_cast<VOID **>(&Hii.Database)),
                    EFI_SUCCESS) &&
         Run.Status("LocateProtocol(HII string)",
                    Env.BootServices->LocateProtocol(&gEfiHiiStringProtocolGuid, nullptr,
                                                     reinterpret_cast<VOID **>(&Hii.String)),
                    EFI_SUCCESS) &&
         Run.Status("LocateProtocol(config routing)",
                    Env.BootServices->LocateProtocol(&gEfiHiiConfigRoutingProtocolGuid, nullptr,
                                                     reinterpret_cast<VOID **>(&Hii.Routing)),
                    EFI_SUCCESS);
}

// Exports one package list into pool memory (the caller frees it).
EFI_STATUS ExportList(TEST_ENV &Env, HII &Hii, EFI_HII_HANDLE Handle,
                      EFI_HII_PACKAGE_LIST_HEADER **List) {
  UINTN Size = 0;
  *List = nullptr;
  EFI_STATUS Status = Hii.Database->ExportPackageLists(Hii.Database, Handle, &Size, nullptr);
  if (Status != EFI_BUFFER_TOO_SMALL) {
    return EFI_ERROR(Status) ? Status : EFI_PROTOCOL_ERROR;
  }
  Status =
      Env.BootServices->AllocatePool(EfiBootServicesData, Size, reinterpret_cast<VOID **>(List));
  if (EFI_ERROR(Status)) {
    return Status;
  }
  Status = Hii.Database->ExportPackageLists(Hii.Database, Handle, &Size, *List);
  if (EFI_ERROR(Status)) {
    Env.BootServices->FreePool(*List);
    *List = nullptr;
  }
  return Status;
}

// Finds the package lists whose GUID is Guid: *Count of them, the first in *Found.
BOOLEAN FindList(TEST_ENV &Env, CheckRun &Run, HII &Hii, const EFI_GUID &Guid,
                 EFI_HII_HANDLE *Found, UINTN *Count) {
  *Found = nullptr;
  *Count = 0;
  UINTN Size = 0;
  if (!Run.Status("ListPackageLists(size)",
                  Hii.Database->ListPackageLists(Hii.Database, EFI_HII_PACKAGE_TYPE_ALL, nullptr,
                                                 &Size, nullptr),
                  EFI_BUFFER_TOO_SMALL)) {
    return FALSE;
  }
  EFI_HII_HANDLE *Handles = nullptr;
  if (!Run.Status("AllocatePool",
                  Env.BootServices->AllocatePool(EfiBootServicesData, Size,
                                                 reinterpret_cast<VOID **>(&Handles)),
                  EFI_SUCCESS)) {
    return FALSE;
  }
  BOOLEAN Ok = Run.Status("ListPackageLists",
                          Hii.Database->ListPackageLists(Hii.Database, EFI_HII_PACKAGE_TYPE_ALL,
                                                         nullptr, &Size, Handles),
                          EFI_SUCCESS);
  for (UINTN I = 0; Ok && I < Size / sizeof(EFI_HII_HANDLE); ++I) {
    EFI_HII_PACKAGE_LIST_HEADER *List = nullptr;
    Ok = Run.Status("ExportPackageLists", ExportList(Env, Hii, Handles[I], &List), EFI_SUCCESS);
    if (Ok) {
      if (SameGuid(List->PackageListGuid, Guid)) {
        if (++*Count == 1) {
          *Found = Handles[I];
        }
      }
      Env.BootServices->FreePool(List);
    }
  }
  Env.BootServices->FreePool(Handles);
  return Ok;
}

BOOLEAN FindOneList(TEST_ENV &Env, CheckRun &Run, HII &Hii, const EFI_GUID &Guid, const CHAR8 *Name,
                    EFI_HII_HANDLE *Found) {
  UINTN Count = 0;
  if (!FindList(Env, Run, Hii, Guid, Found, &Count)) {
    return FALSE;
  }
  if (Count != 1) {
    Run.Fail().Add(Name).Add(": ").Dec(Count).Add(" package lists, expected 1");
    return FALSE;
  }
  return TRUE;
}

// The four formset lists, each once, on a driver handle with our device path and config access;
// the strings-only list once.
void FormsetLists(TEST_ENV &Env, CheckRun &Run) {
  HII Hii;
  if (!LocateHii(Env, Run, Hii)) {
    return;
  }
  for (UINTN F = 0; F < kFormsetCount; ++F) {
    EFI_HII_HANDLE Handle = nullptr;
    EFI_HANDLE Driver = nullptr;
    EFI_DEVICE_PATH_PROTOCOL *Path = nullptr;
    VOID *Access = nullptr;
    UINT8 Want[24];
    FormsetDevicePath(kFormsets[F].Guid, Want);
    if (!FindOneList(Env, Run, Hii, kFormsets[F].Guid, kFormsets[F].Name, &Handle) ||
        !Run.Status("GetPackageListHandle",
                    Hii.Database->GetPackageListHandle(Hii.Database, Handle, &Driver),
                    EFI_SUCCESS) ||
        !Run.True(Driver != nullptr, "formset list without driver handle") ||
        !Run.Status("HandleProtocol(device path)",
                    Env.BootServices->HandleProtocol(Driver, &gEfiDevicePathProtocolGuid,
                                                     reinterpret_cast<VOID **>(&Path)),
                    EFI_SUCCESS) ||
        !Run.True(SameBytes(Path, Want, sizeof(Want)), "driver handle's device path differs") ||
        !Run.Status(
            "HandleProtocol(config access)",
            Env.BootServices->HandleProtocol(Driver, &gEfiHiiConfigAccessProtocolGuid, &Access),
            EFI_SUCCESS)) {
      return;
    }
  }
  EFI_HII_HANDLE Strings = nullptr;
  FindOneList(Env, Run, Hii, kStringsOnlyGuid, "strings-only list", &Strings);
}

// ExportPackageLists of the Main list: one forms package, one string package per language in our
// order, each well framed, and the END package last.  The types seen are printed for the record.
void ExportMain(TEST_ENV &Env, CheckRun &Run) {
  HII Hii;
  EFI_HII_HANDLE Handle = nullptr;
  EFI_HII_PACKAGE_LIST_HEADER *List = nullptr;
  if (!LocateHii(Env, Run, Hii) ||
      !FindOneList(Env, Run, Hii, kFormsets[kMain].Guid, "Main", &Handle) ||
      !Run.Status("ExportPackageLists(Main)", ExportList(Env, Hii, Handle, &List), EFI_SUCCESS)) {
    return;
  }
  const UINT8 *Bytes = reinterpret_cast<const UINT8 *>(List);
  UINTN Offset = sizeof(EFI_HII_PACKAGE_LIST_HEADER);
  UINTN Forms = 0;
  UINTN Strings = 0;
  UINT8 LastType = 0;
  CHAR8 Languages[160] = {};
  UINTN LanguagesLength = 0;
  TestText Types;
  Types.Add("  [hii] Main list ").Dec(List->PackageLength).Add(" bytes, packages:");
  while (Offset + sizeof(EFI_HII_PACKAGE_HEADER) <= List->PackageLength) {
    EFI_HII_PACKAGE_HEADER Header;
    for (UINTN I = 0; I < sizeof(Header); ++I) {
      reinterpret_cast<UINT8 *>(&Header)[I] = Bytes[Offset + I];
    }
    Types.Add(" ").Hex(Header.Type).Add("/").Dec(Header.Length);
    LastType = static_cast<UINT8>(Header.Type);
    if (Header.Length < sizeof(Header) || Offset + Header.Length > List->PackageLength) {
      break;
    }
    Forms += Header.Type == EFI_HII_PACKAGE_FORMS;
    if (Header.Type == EFI_HII_PACKAGE_STRINGS &&
        Header.Length > EFI_HII_STRING_PACKAGE_FIXED_SIZE) {
      ++Strings;
      if (LanguagesLength != 0 && LanguagesLength + 1 < sizeof(Languages)) {
        Languages[LanguagesLength++] = ';';
      }
      for (UINTN I = Offset + EFI_HII_STRING_PACKAGE_FIXED_SIZE;
           I < Offset + Header.Length && Bytes[I] != 0 && LanguagesLength + 1 < sizeof(Languages);
           ++I) {
        Languages[LanguagesLength++] = static_cast<CHAR8>(Bytes[I]);
      }
    }
    Offset += Header.Length;
    if (Header.Type == EFI_HII_PACKAGE_END) {
      break;
    }
  }
  Types.PrintLine(Env.SystemTable);
  if (Run.Equal("forms packages", Forms, 1) && Run.Equal("string packages", Strings, 15) &&
      Run.Equal("last package type", LastType, EFI_HII_PACKAGE_END) &&
      Run.Equal("end of packages", Offset, List->PackageLength) &&
      !SameBytes(Languages, kLanguages, sizeof(kLanguages))) {
    Run.Fail().Add("string packages in the order ").Add(Languages);
  }
  Env.BootServices->FreePool(List);
}

// Strings through the firmware's string protocol: pinned English texts, translations, a string
// left out of a language, and the language list.
struct STRING_CASE {
  const CHAR8 *Language;
  EFI_STRING_ID Id;
  const CHAR16 *Text; // NULL: no text, the firmware answers Status
  EFI_STATUS Status;
};

const STRING_CASE kStringCases[] = {
    {"en-US", 822, u"Advanced", EFI_SUCCESS},
    {"en-US", 990, u"Main", EFI_SUCCESS},
    {"en-US", 1301, u"Security", EFI_SUCCESS},
    {"en-US", 1359, u"UEFI Drivers", EFI_SUCCESS},
    {"en-US", 271, u"OK", EFI_SUCCESS},
    {"es-ES", 271, u"Aceptar", EFI_SUCCESS},
    {"zh-CN", 271, u"\u786e\u5b9a", EFI_SUCCESS},
    // The setup forms' own translations.
    {"de-DE", 822, u"Erweitert", EFI_SUCCESS},
    {"ru-RU", 1359, u"\u0414\u0440\u0430\u0439\u0432\u0435\u0440\u044b UEFI", EFI_SUCCESS},
    // A name the language leaves to English (0x1D4, "Thunderbolt").
    {"de-DE", 0x1D4, nullptr, EFI_INVALID_LANGUAGE},
    {"ru-RU", 0x1D4, nullptr, EFI_INVALID_LANGUAGE},
    // An id no language has, and a language the list does not carry.
    {"en-US", 1363, nullptr, EFI_NOT_FOUND},
    {"de-DE", 1363, nullptr, EFI_NOT_FOUND},
    {"xx-XX", 990, nullptr, EFI_INVALID_LANGUAGE},
};

void Strings(TEST_ENV &Env, CheckRun &Run) {
  HII Hii;
  EFI_HII_HANDLE Handle = nullptr;
  if (!LocateHii(Env, Run, Hii) ||
      !FindOneList(Env, Run, Hii, kFormsets[kMain].Guid, "Main", &Handle)) {
    return;
  }
  for (const STRING_CASE &Case : kStringCases) {
    CHAR16 Text[64] = {};
    UINTN Size = sizeof(Text);
    EFI_STATUS Status =
        Hii.String->GetString(Hii.String, Case.Language, Handle, Case.Id, Text, &Size, nullptr);
    if (Case.Text == nullptr) {
      if (Status != Case.Status) {
        Run.Fail()
            .Add("GetString(")
            .Add(Case.Language)
            .Add(", ")
            .Dec(Case.Id)
            .Add(") returned ")
            .Status(Status)
            .Add(" \"")
            .Add(Text)
            .Add("\", expected ")
            .Status(Case.Status);
        return;
      }
      continue;
    }
    UINTN Want = Char16Length(Case.Text);
    if (Status != EFI_SUCCESS || Char16Length(Text) != Want ||
        !SameBytes(Text, Case.Text, Want * sizeof(CHAR16))) {
      Run.Fail()
          .Add("GetString(")
          .Add(Case.Language)
          .Add(", ")
          .Dec(Case.Id)
          .Add(") returned ")
          .Status(Status)
          .Add(" \"")
          .Add(Text)
          .Add("\", expected \"")
          .Add(Case.Text)
          .Add("\"");
      return;
    }
  }
}

void Languages(TEST_ENV &Env, CheckRun &Run) {
  HII Hii;
  EFI_HII_HANDLE Handle = nullptr;
  if (!LocateHii(Env, Run, Hii) ||
      !FindOneList(Env, Run, Hii, kStringsOnlyGuid, "strings-only list", &Handle)) {
    return;
  }
  CHAR8 Got[160] = {};
  UINTN Size = sizeof(Got) - 1;
  if (Run.Status("GetLanguages", Hii.String->GetLanguages(Hii.String, Handle, Got, &Size),
                 EFI_SUCCESS) &&
      !(AsciiLength(Got) == sizeof(kLanguages) - 1 &&
        SameBytes(Got, kLanguages, sizeof(kLanguages)))) {
    Run.Fail().Add("GetLanguages gave \"").Add(Got).Add("\"");
  }
}

// ---- configuration routing -----------------------------------------------------------------

// A growing UTF-16 config string in pool memory.
class ConfigText {
public:
  explicit ConfigText(TEST_ENV &Env) : Env(Env) {}
  ~ConfigText() {
    if (Buffer != nullptr) {
      Env.BootServices->FreePool(Buffer);
    }
  }
  ConfigText &Add(const CHAR8 *Text) {
    while (*Text != 0) {
      Put(static_cast<CHAR16>(*Text++));
    }
    return *this;
  }
  ConfigText &HexBytes(const VOID *Data, UINTN Size) {
    const UINT8 *B = static_cast<const UINT8 *>(Data);
    for (UINTN I = 0; I < Size; ++I) {
      Put(Digit(B[I] >> 4));
      Put(Digit(B[I] & 0xF));
    }
    return *this;
  }
  // "NAME=" form: four hex digits per UTF-16 unit.
  ConfigText &HexName(const CHAR16 *Name) {
    for (; *Name != 0; ++Name) {
      for (INTN Shift = 12; Shift >= 0; Shift -= 4) {
        Put(Digit((*Name >> Shift) & 0xF));
      }
    }
    return *this;
  }
  ConfigText &HexValue(UINT64 Value) {
    TestText T;
    T.Hex(Value);
    for (const CHAR16 *P = T.Get() + 2; *P != 0; ++P) {
      Put(*P);
    }
    return *this;
  }
  EFI_STRING Get() { return Buffer; }
  BOOLEAN Ok() const { return !Broken; }

private:
  static CHAR16 Digit(UINTN V) { return static_cast<CHAR16>(V < 10 ? u'0' + V : u'a' + V - 10); }
  void Put(CHAR16 C) {
    if (Broken) {
      return;
    }
    if (Length + 1 >= Capacity) {
      UINTN NewCapacity = Capacity == 0 ? 256 : Capacity * 2;
      CHAR16 *New = nullptr;
      if (EFI_ERROR(Env.BootServices->AllocatePool(EfiBootServicesData,
                                                   NewCapacity * sizeof(CHAR16),
                                                   reinterpret_cast<VOID **>(&New)))) {
        Broken = TRUE;
        return;
      }
      for (UINTN I = 0; I < Length; ++I) {
        New[I] = Buffer[I];
      }
      if (Buffer != nullptr) {
        Env.BootServices->FreePool(Buffer);
      }
      Buffer = New;
      Capacity = NewCapacity;
    }
    Buffer[Length++] = C;
    Buffer[Length] = 0;
  }
  TEST_ENV &Env;
  CHAR16 *Buffer = nullptr;
  UINTN Length = 0;
  UINTN Capacity = 0;
  BOOLEAN Broken = FALSE;
};

void AddConfigHdr(ConfigText &Text, const EFI_GUID &Guid, const CHAR16 *Name, UINTN Formset) {
  UINT8 Path[24];
  FormsetDevicePath(kFormsets[Formset].Guid, Path);
  Text.Add("GUID=")
      .HexBytes(&Guid, sizeof(EFI_GUID))
      .Add("&NAME=")
      .HexName(Name)
      .Add("&PATH=")
      .HexBytes(Path, sizeof(Path));
}

// Prints a firmware config string for the record, in pieces the console line can hold.
void PrintConfig(TEST_ENV &Env, const CHAR8 *What, const CHAR16 *Config) {
  UINTN Length = Char16Length(Config);
  for (UINTN Start = 0; Start < Length || Start == 0; Start += 180) {
    TestText T;
    T.Add("  [hii] ").Add(What).Add(Start == 0 ? ": " : "+ ");
    CHAR16 Piece[181] = {};
    for (UINTN I = 0; I < 180 && Start + I < Length; ++I) {
      Piece[I] = Config[Start + I];
    }
    T.Add(Piece).PrintLine(Env.SystemTable);
    if (Length == 0) {
      break;
    }
  }
}

BOOLEAN StartsWith(const CHAR16 *Text, const CHAR8 *Prefix) {
  for (; *Prefix != 0; ++Text, ++Prefix) {
    if (*Text != static_cast<CHAR16>(*Prefix)) {
      return FALSE;
    }
  }
  return TRUE;
}

INTN HexDigit(CHAR16 C) {
  if (C >= u'0' && C <= u'9') {
    return C - u'0';
  }
  if (C >= u'a' && C <= u'f') {
    return C - u'a' + 10;
  }
  if (C >= u'A' && C <= u'F') {
    return C - u'A' + 10;
  }
  return -1;
}

// Reads hex digits up to the next '&' or the end; *Digits gets their count.
UINT64 ReadHex(const CHAR16 *&P, UINTN *Digits) {
  UINT64 Value = 0;
  *Digits = 0;
  for (; *P != 0 && *P != u'&'; ++P, ++*Digits) {
    Value = (Value << 4) | static_cast<UINT64>(HexDigit(*P) < 0 ? 0 : HexDigit(*P));
  }
  return Value;
}

// Checks every OFFSET/WIDTH/VALUE block of the first <ConfigResp> of Results (up to the next
// "&GUID=", where the defaults the firmware adds begin) against the variable's bytes.  A block's
// VALUE lists the bytes last first, two digits each.
BOOLEAN ResultMatches(CheckRun &Run, const CHAR16 *Results, const UINT8 *Var, UINTN VarSize) {
  UINTN Blocks = 0;
  for (const CHAR16 *P = Results; *P != 0;) {
    if (P != Results && StartsWith(P, "&GUID=")) {
      break;
    }
    if (!StartsWith(P, "&OFFSET=")) {
      ++P;
      continue;
    }
    P += 8;
    UINTN Digits = 0;
    UINT64 Offset = ReadHex(P, &Digits);
    if (!StartsWith(P, "&WIDTH=")) {
      return Run.True(FALSE, "OFFSET without WIDTH in the result");
    }
    P += 7;
    UINT64 Width = ReadHex(P, &Digits);
    if (!StartsWith(P, "&VALUE=")) {
      return Run.True(FALSE, "WIDTH without VALUE in the result");
    }
    P += 7;
    const CHAR16 *Value = P;
    ReadHex(P, &Digits);
    if (!Run.Equal("VALUE digits", Digits, Width * 2) ||
        !Run.True(Offset + Width <= VarSize, "block beyond the variable")) {
      return FALSE;
    }
    for (UINTN I = 0; I < Width; ++I) {
      const CHAR16 *D = Value + (Width - 1 - I) * 2;
      UINTN Byte = static_cast<UINTN>(HexDigit(D[0]) * 16 + HexDigit(D[1]));
      if (Byte != Var[Offset + I]) {
        Run.Fail()
            .Add("result byte ")
            .Dec(Offset + I)
            .Add(" is ")
            .Hex(Byte)
            .Add(", variable has ")
            .Hex(Var[Offset + I]);
        return FALSE;
      }
    }
    ++Blocks;
  }
  return Run.True(Blocks > 0, "no OFFSET/WIDTH/VALUE block in the result");
}

struct VARSTORE_CASE {
  const EFI_GUID *Guid;
  const CHAR16 *Name;
  UINTN Size;
  UINTN Formset;
  BOOLEAN WrittenHere; // the check writes the variable first (nothing writes it in this boot)
};

const VARSTORE_CASE kVarstores[] = {
    {&gPlatformSetupVariableGuid, u"SetupMemFlags", 5, kAdvanced, FALSE},
    {&gPlatformSetupVariableGuid, u"QX_SecurityOptions", 16, kAdvanced, TRUE},
    {&gPlatformSetupVariableGuid, u"QX_BootOptions", 6, kAdvanced, TRUE},
    // A factory varstore under its own GUID; Main's only question on it is a hidden one.
    {&gFactoryDataVariableGuid, u"FactoryConfigFlags", 26, kMain, TRUE},
};

constexpr UINT32 kNvAttributes =
    EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;

// The firmware's ExtractConfig with a varstore's ConfigHdr reaches our ExtractConfig; the first
// <ConfigResp> of the result holds the variable's bytes.
void ExtractVarstores(TEST_ENV &Env, CheckRun &Run) {
  HII Hii;
  if (!LocateHii(Env, Run, Hii)) {
    return;
  }
  for (const VARSTORE_CASE &Case : kVarstores) {
    CHAR16 *Name = const_cast<CHAR16 *>(Case.Name);
    UINT8 Var[512] = {};
    if (Case.WrittenHere) {
      for (UINTN I = 0; I < Case.Size; ++I) {
        Var[I] = static_cast<UINT8>(0x11 * (I + 1));
      }
      if (!Run.Status("SetVariable",
                      Env.RuntimeServices->SetVariable(Name, const_cast<EFI_GUID *>(Case.Guid),
                                                       kNvAttributes, Case.Size, Var),
                      EFI_SUCCESS)) {
        return;
      }
    }
    UINTN Size = sizeof(Var);
    UINT32 Attributes = 0;
    BOOLEAN Ok = Run.Status("GetVariable",
                            Env.RuntimeServices->GetVariable(
                                Name, const_cast<EFI_GUID *>(Case.Guid), &Attributes, &Size, Var),
                            EFI_SUCCESS) &&
                 Run.Equal("variable size", Size, Case.Size);
    ConfigText Request(Env);
    AddConfigHdr(Request, *Case.Guid, Case.Name, Case.Formset);
    EFI_STRING Progress = nullptr;
    EFI_STRING Results = nullptr;
    EFI_STATUS Status = EFI_NOT_STARTED;
    if (Ok && Run.True(Request.Ok(), "request not built")) {
      Status = Hii.Routing->ExtractConfig(Hii.Routing, Request.Get(), &Progress, &Results);
      TestText T;
      T.Add("  [hii] ExtractConfig(").Add(Case.Name).Add(") -> ").Status(Status);
      T.PrintLine(Env.SystemTable);
      if (Results != nullptr) {
        PrintConfig(Env, "result", Results);
      }
      Ok = Run.Status("ExtractConfig", Status, EFI_SUCCESS) &&
           Run.True(Results != nullptr, "ExtractConfig gave no result") &&
           ResultMatches(Run, Results, Var, Size);
    }
    if (Results != nullptr) {
      Env.BootServices->FreePool(Results);
    }
    if (Case.WrittenHere) {
      Env.RuntimeServices->SetVariable(Name, const_cast<EFI_GUID *>(Case.Guid), 0, 0, nullptr);
    }
    if (!Ok) {
      Run.Fail().Add(" (").Add(Case.Name).Add(")");
      return;
    }
  }
}

// The firmware's RouteConfig of one changed byte of "SetupMemFlags" reaches our RouteConfig,
// which writes the variable with the attributes it had.
void RouteOneByte(TEST_ENV &Env, CheckRun &Run) {
  HII Hii;
  if (!LocateHii(Env, Run, Hii)) {
    return;
  }
  CHAR16 *Name = const_cast<CHAR16 *>(u"SetupMemFlags");
  constexpr UINTN kByte = 3; // "Configure Storage Controller for RAID"
  UINT8 Before[8] = {};
  UINT8 After[8] = {};
  UINTN Size = sizeof(Before);
  UINTN SizeAfter = sizeof(After);
  UINT32 Attributes = 0;
  UINT32 AttributesAfter = 0;
  if (!Run.Status("GetVariable(SetupMemFlags)",
                  Env.RuntimeServices->GetVariable(Name, &gPlatformSetupVariableGuid, &Attributes,
                                                   &Size, Before),
                  EFI_SUCCESS) ||
      !Run.Equal("SetupMemFlags size", Size, 5)) {
    return;
  }
  UINT8 NewValue = Before[kByte] == 0 ? 1 : 0;
  ConfigText Config(Env);
  AddConfigHdr(Config, gPlatformSetupVariableGuid, Name, kAdvanced);
  Config.Add("&OFFSET=").HexValue(kByte).Add("&WIDTH=1&VALUE=").HexBytes(&NewValue, 1);
  EFI_STRING Progress = nullptr;
  if (!Run.True(Config.Ok(), "configuration not built")) {
    return;
  }
  EFI_STATUS Status = Hii.Routing->RouteConfig(Hii.Routing, Config.Get(), &Progress);
  BOOLEAN Ok = Run.Status("RouteConfig", Status, EFI_SUCCESS) &&
               Run.Status("GetVariable after RouteConfig",
                          Env.RuntimeServices->GetVariable(Name, &gPlatformSetupVariableGuid,
                                                           &AttributesAfter, &SizeAfter, After),
                          EFI_SUCCESS) &&
               Run.Equal("size after RouteConfig", SizeAfter, Size) &&
               Run.Equal("attributes after RouteConfig", AttributesAfter, Attributes);
  for (UINTN I = 0; Ok && I < Size; ++I) {
    Ok = Run.Equal(I == kByte ? "routed byte" : "other byte", After[I],
                   I == kByte ? NewValue : Before[I]);
  }
  // Put the variable back as it was.
  Env.RuntimeServices->SetVariable(Name, &gPlatformSetupVariableGuid, Attributes, Size, Before);
}

// ---- form browser --------------------------------------------------------------------------

// A scripted keyboard: while the browser runs, the system table's console input is replaced by
// one that hands out the queued keys and then reports none.  Its WaitForKey is a wait event
// that signals itself while keys are left.
struct SCRIPTED_INPUT {
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL Protocol;
  EFI_BOOT_SERVICES *BootServices;
  const EFI_INPUT_KEY *Keys;
  UINTN Count;
  UINTN Next;
  UINTN Reads; // ReadKeyStroke calls
  // Run once, at the first key the browser reads: code that needs the browser's session.
  VOID (*InSession)(VOID);
};
SCRIPTED_INPUT gScripted;

// What the browser writes to the console while it runs, kept (up to the buffer's end) beside
// the console's own output: the console protocol's OutputString is wrapped in place, since the
// console's other members find their data through the interface pointer.
struct SCREEN_RECORD {
  EFI_TEXT_STRING Original;
  CHAR16 *Text;
  UINTN Length;
  UINTN Capacity;
};
SCREEN_RECORD gScreen;

EFI_STATUS EFIAPI RecordingOutput(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *This, CHAR16 *String) {
  for (UINTN I = 0; String != nullptr && String[I] != 0 && gScreen.Length + 1 < gScreen.Capacity;
       ++I) {
    gScreen.Text[gScreen.Length++] = String[I];
  }
  gScreen.Text[gScreen.Length] = 0;
  return gScreen.Original(This, String);
}

// Where Needle first occurs in Text at or after From, or -1.
INTN FindText(const CHAR16 *Text, UINTN Length, UINTN From, const CHAR16 *Needle) {
  UINTN N = Char16Length(Needle);
  for (UINTN I = From; I + N <= Length; ++I) {
    if (SameBytes(Text + I, Needle, N * sizeof(CHAR16))) {
      return static_cast<INTN>(I);
    }
  }
  return -1;
}

// The Main form's title and the prompts shown whatever the state records say, in form order.
// ("Set Machine Unique Data" depends on SecurityMemFlags byte 7 and is left out here.)
const CHAR16 *const kMainScreen[] = {
    u"Main",
    u"System Information",
    u"System Diagnostics",
    u"BIOS Event Log",
    u"Update System BIOS",
    u"Change Date And Time",
    u"System IDs",
    u"Replicated Setup",
    u"Save Custom Defaults",
    u"Apply Custom Defaults and Exit",
    u"Apply Factory Defaults and Exit",
    u"Ignore Changes and Exit",
    u"Save Changes and Exit",
};

EFI_STATUS EFIAPI ScriptedReset(EFI_SIMPLE_TEXT_INPUT_PROTOCOL *, BOOLEAN) {
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ScriptedRead(EFI_SIMPLE_TEXT_INPUT_PROTOCOL *, EFI_INPUT_KEY *Key) {
  ++gScripted.Reads;
  if (Key == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  if (gScripted.InSession != nullptr) {
    VOID (*InSession)(VOID) = gScripted.InSession;
    gScripted.InSession = nullptr;
    InSession();
  }
  if (gScripted.Next >= gScripted.Count) {
    return EFI_NOT_READY;
  }
  *Key = gScripted.Keys[gScripted.Next++];
  return EFI_SUCCESS;
}

VOID EFIAPI ScriptedWait(EFI_EVENT Event, VOID *) {
  if (gScripted.Next < gScripted.Count) {
    gScripted.BootServices->SignalEvent(Event);
  }
}

// Swaps the system table's console input and keeps its CRC right.
VOID SetConIn(TEST_ENV &Env, EFI_SIMPLE_TEXT_INPUT_PROTOCOL *ConIn) {
  EFI_SYSTEM_TABLE *St = Env.SystemTable;
  St->ConIn = ConIn;
  St->Hdr.CRC32 = 0;
  UINT32 Crc = 0;
  Env.BootServices->CalculateCrc32(St, St->Hdr.HeaderSize, &Crc);
  St->Hdr.CRC32 = Crc;
}

// SendForm on the Main formset: the firmware's browser parses our IFR, calls our config access
// for the varstores and callbacks, draws the form on the console (the serial log between the
// two "[hii] SendForm" lines), and leaves on Escape with nothing to save.
//
// OVMF's browser calls every callback question with FORM_OPEN and RETRIEVE when the formset
// opens, whatever form the user is on.  The driver's handlers do not look at the action, so
// those calls would run System Diagnostics and the defaults and exit items (a cold reset).  For
// this check the driver's own switch "QX_IsTextModeUefiDriver" turns its callbacks into
// EFI_UNSUPPORTED; the handlers are still registered at the first callback.
void SendFormMain(TEST_ENV &Env, CheckRun &Run) {
  static const EFI_INPUT_KEY kKeys[] = {{SCAN_ESC, 0}, {SCAN_ESC, 0}, {SCAN_ESC, 0}};
  HII Hii;
  EFI_HII_HANDLE Handle = nullptr;
  EFI_FORM_BROWSER2_PROTOCOL *Browser = nullptr;
  if (!LocateHii(Env, Run, Hii) ||
      !FindOneList(Env, Run, Hii, kFormsets[kMain].Guid, "Main", &Handle) ||
      !Run.Status("LocateProtocol(form browser)",
                  Env.BootServices->LocateProtocol(&gEfiFormBrowser2ProtocolGuid, nullptr,
                                                   reinterpret_cast<VOID **>(&Browser)),
                  EFI_SUCCESS)) {
    return;
  }
  gScripted = {};
  gScripted.BootServices = Env.BootServices;
  gScripted.Keys = kKeys;
  gScripted.Count = ARRAY_SIZE(kKeys);
  gScripted.Protocol.Reset = ScriptedReset;
  gScripted.Protocol.ReadKeyStroke = ScriptedRead;
  if (!Run.Status("CreateEvent(WaitForKey)",
                  Env.BootServices->CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, ScriptedWait, nullptr,
                                                &gScripted.Protocol.WaitForKey),
                  EFI_SUCCESS)) {
    return;
  }
  gScreen = {};
  gScreen.Capacity = 32768;
  if (!Run.Status("AllocatePool(screen)",
                  Env.BootServices->AllocatePool(EfiBootServicesData,
                                                 gScreen.Capacity * sizeof(CHAR16),
                                                 reinterpret_cast<VOID **>(&gScreen.Text)),
                  EFI_SUCCESS)) {
    Env.BootServices->CloseEvent(gScripted.Protocol.WaitForKey);
    return;
  }
  gScreen.Text[0] = 0;
  EFI_SIMPLE_TEXT_INPUT_PROTOCOL *Saved = Env.SystemTable->ConIn;
  EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL *ConOut = Env.SystemTable->ConOut;
  TestText T;
  T.Add("  [hii] SendForm(Main) begins").PrintLine(Env.SystemTable);
  SetConIn(Env, &gScripted.Protocol);
  gScreen.Original = ConOut->OutputString;
  ConOut->OutputString = RecordingOutput;
  EFI_BROWSER_ACTION_REQUEST Request = 0xFF;
  EFI_GUID Formset = kFormsets[kMain].Guid;
  // Other modules register handlers of their own at load (RecoveryPolicySetupDxe: 8227); the
  // setup driver's 26 come at the first callback.
  const UINTN RegisteredBefore = Env.Control != nullptr ? Env.Control->HandlerRegistrations : 0;
  UINT8 TextMode = 1;
  EFI_STATUS Switch = Env.RuntimeServices->SetVariable(
      const_cast<CHAR16 *>(u"QX_IsTextModeUefiDriver"), &gPlatformSetupVariableGuid,
      EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS, sizeof(TextMode), &TextMode);
  EFI_STATUS Status = Switch != EFI_SUCCESS
                          ? Switch
                          : Browser->SendForm(Browser, &Handle, 1, &Formset, 0, nullptr, &Request);
  Env.RuntimeServices->SetVariable(const_cast<CHAR16 *>(u"QX_IsTextModeUefiDriver"),
                                   &gPlatformSetupVariableGuid, 0, 0, nullptr);
  ConOut->OutputString = gScreen.Original;
  SetConIn(Env, Saved);
  Env.BootServices->CloseEvent(gScripted.Protocol.WaitForKey);
  // The browser leaves the cursor where it drew last: start the check's line afresh.
  Env.SystemTable->ConOut->ClearScreen(Env.SystemTable->ConOut);
  T.Clear();
  T.Add("  [hii] SendForm(Main) ends: ")
      .Status(Status)
      .Add(", action request ")
      .Dec(Request)
      .Add(", keys read ")
      .Dec(gScripted.Next)
      .Add(" of ")
      .Dec(gScripted.Count);
  T.PrintLine(Env.SystemTable);
  if (Run.Status("SendForm(Main)", Status, EFI_SUCCESS) &&
      Run.Equal("action request", Request, EFI_BROWSER_ACTION_REQUEST_NONE) &&
      Run.True(gScripted.Next > 0, "the browser read no key") &&
      Run.True(Env.Control != nullptr, "the test driver is not running") &&
      Run.Equal("handlers registered at the first callback",
                Env.Control->HandlerRegistrations - RegisteredBefore, 26)) {
    UINTN At = 0;
    for (const CHAR16 *Prompt : kMainScreen) {
      INTN Found = FindText(gScreen.Text, gScreen.Length, At, Prompt);
      if (Found < 0) {
        Run.Fail().Add("screen lacks \"").Add(Prompt).Add("\" after the previous prompt");
        break;
      }
      At = static_cast<UINTN>(Found) + Char16Length(Prompt);
    }
  }
  Env.BootServices->FreePool(gScreen.Text);
}

// The setup driver's handlers called through its config access Callback from this application.
// Outside a browser session: the option-ROM policy mirror succeeds, Fast Boot finds no browser
// copy, the local-media update finds no service in OVMF, a question without a handler succeeds.
// Inside a session of Main (OVMF's own browser, drawing the form): "Save Custom Defaults" writes
// a "<varstore>_CUSTOM_BS" copy (boot-service access only) of every varstore the browser holds,
// which GetVariable then returns, and Fast Boot reads the browser's "QX_BootOptions".  The
// browser's own FORM_OPEN and RETRIEVE calls at form open are kept from the handlers with the
// driver's text-mode switch (see SendFormMain); the calls of this check are made with it off.
struct HANDLER_PROBE {
  TEST_ENV *Env;
  EFI_HII_CONFIG_ACCESS_PROTOCOL *Access;
  EFI_FORM_BROWSER2_PROTOCOL *Browser;
  EFI_HII_CONFIG_ROUTING_PROTOCOL *Routing;
  BOOLEAN Ran;
  EFI_STATUS SaveCustom;
  EFI_STATUS FastBoot;
  EFI_STATUS Held;      // the browser's copy of "QX_BootOptions" read in the session
  UINT8 BootOptions[6]; // that copy
};
HANDLER_PROBE gProbe;

constexpr UINT8 kOn = 1;

EFI_STATUS CallQuestion(EFI_HII_CONFIG_ACCESS_PROTOCOL *Access, EFI_QUESTION_ID Question) {
  EFI_IFR_TYPE_VALUE Value = {};
  EFI_BROWSER_ACTION_REQUEST Request = EFI_BROWSER_ACTION_REQUEST_NONE;
  return Access->Callback(Access, EFI_BROWSER_ACTION_CHANGED, Question, EFI_IFR_TYPE_ACTION, &Value,
                          &Request);
}

EFI_STATUS SetTextMode(TEST_ENV &Env, BOOLEAN On) {
  return Env.RuntimeServices->SetVariable(
      const_cast<CHAR16 *>(u"QX_IsTextModeUefiDriver"), &gPlatformSetupVariableGuid,
      On ? EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS : 0, On ? 1 : 0,
      const_cast<UINT8 *>(&kOn));
}

// The browser's bytes of one varstore: its <ConfigResp> body behind a placeholder header, turned
// into a block by the routing protocol.
EFI_STATUS BrowserCopy(const CHAR16 *Name, UINT8 *Block, UINTN Size) {
  static CHAR16 Text[512];
  static const CHAR16 kHeader[] = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";
  UINTN Header = ARRAY_SIZE(kHeader) - 1;
  for (UINTN I = 0; I < Header; ++I) {
    Text[I] = kHeader[I];
  }
  UINTN Bytes = (ARRAY_SIZE(Text) - Header) * sizeof(CHAR16);
  EFI_STATUS Status = gProbe.Browser->BrowserCallback(gProbe.Browser, &Bytes, Text + Header, TRUE,
                                                      &gPlatformSetupVariableGuid, Name);
  if (Status != EFI_SUCCESS) {
    return Status;
  }
  EFI_STRING Progress = nullptr;
  UINTN BlockSize = Size;
  return gProbe.Routing->ConfigToBlock(gProbe.Routing, Text, Block, &BlockSize, &Progress);
}

VOID ProbeInSession(VOID) {
  gProbe.Held = BrowserCopy(u"QX_BootOptions", gProbe.BootOptions, sizeof(gProbe.BootOptions));
  SetTextMode(*gProbe.Env, FALSE);
  gProbe.SaveCustom = CallQuestion(gProbe.Access, 4099);
  gProbe.FastBoot = CallQuestion(gProbe.Access, 12290);
  gProbe.Ran = TRUE;
  SetTextMode(*gProbe.Env, TRUE);
}

// A variable's bytes equal Want, with the attributes given.
BOOLEAN VariableIs(TEST_ENV &Env, CheckRun &Run, const CHAR16 *Name, UINT32 Attributes,
                   const UINT8 *Want, UINTN WantSize) {
  UINT8 Data[400];
  UINTN Size = sizeof(Data);
  UINT32 Got = 0;
  return Run.Status("GetVariable(custom copy)",
                    Env.RuntimeServices->GetVariable(
                        const_cast<CHAR16 *>(Name), &gPlatformSetupVariableGuid, &Got, &Size, Data),
                    EFI_SUCCESS) &&
         Run.Equal("custom copy attributes", Got, Attributes) &&
         Run.Equal("custom copy size", Size, WantSize) &&
         Run.True(SameBytes(Data, Want, WantSize), "custom copy differs from the browser's copy");
}

void HandlersOfMain(TEST_ENV &Env, CheckRun &Run) {
  static const EFI_INPUT_KEY kKeys[] = {{SCAN_ESC, 0}, {SCAN_ESC, 0}, {SCAN_ESC, 0}};
  HII Hii;
  EFI_HII_HANDLE Handle = nullptr;
  EFI_HANDLE Driver = nullptr;
  VOID *Access = nullptr;
  EFI_FORM_BROWSER2_PROTOCOL *Browser = nullptr;
  if (!LocateHii(Env, Run, Hii) ||
      !FindOneList(Env, Run, Hii, kFormsets[kMain].Guid, "Main", &Handle) ||
      !Run.Status("GetPackageListHandle",
                  Hii.Database->GetPackageListHandle(Hii.Database, Handle, &Driver), EFI_SUCCESS) ||
      !Run.Status(
          "HandleProtocol(config access)",
          Env.BootServices->HandleProtocol(Driver, &gEfiHiiConfigAccessProtocolGuid, &Access),
          EFI_SUCCESS) ||
      !Run.Status("LocateProtocol(form browser)",
                  Env.BootServices->LocateProtocol(&gEfiFormBrowser2ProtocolGuid, nullptr,
                                                   reinterpret_cast<VOID **>(&Browser)),
                  EFI_SUCCESS)) {
    return;
  }
  auto *Config = static_cast<EFI_HII_CONFIG_ACCESS_PROTOCOL *>(Access);
  if (!Run.Status("Callback(12289) outside a session", CallQuestion(Config, 12289), EFI_SUCCESS) ||
      !Run.Status("Callback(12290) outside a session", CallQuestion(Config, 12290),
                  EFI_NOT_FOUND) ||
      !Run.Status("Callback(4098) without the local-media service", CallQuestion(Config, 4098),
                  EFI_NOT_FOUND) ||
      !Run.Status("Callback(1) without a handler", CallQuestion(Config, 1), EFI_SUCCESS)) {
    return;
  }
  // Two varstores of Main with variables behind them.
  UINT8 Tags[324] = {};
  const CHAR16 kTag[] = u"OVMF-TAG-0042";
  for (UINTN I = 0; kTag[I] != 0; ++I) {
    Tags[2 * I] = static_cast<UINT8>(kTag[I]);
  }
  UINT8 BootOptions[6] = {1, 0, 1, 0, 1, 1};
  const UINT32 kNv =
      EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;
  if (!Run.Status("SetVariable(QX_TAGS)",
                  Env.RuntimeServices->SetVariable(const_cast<CHAR16 *>(u"QX_TAGS"),
                                                   &gPlatformSetupVariableGuid, kNv, sizeof(Tags),
                                                   Tags),
                  EFI_SUCCESS) ||
      !Run.Status("SetVariable(QX_BootOptions)",
                  Env.RuntimeServices->SetVariable(const_cast<CHAR16 *>(u"QX_BootOptions"),
                                                   &gPlatformSetupVariableGuid, kNv,
                                                   sizeof(BootOptions), BootOptions),
                  EFI_SUCCESS) ||
      !Run.Status("SetVariable(QX_IsTextModeUefiDriver)", SetTextMode(Env, TRUE), EFI_SUCCESS)) {
    return;
  }
  gProbe = {};
  gProbe.Env = &Env;
  gProbe.Access = Config;
  gProbe.Browser = Browser;
  gProbe.Routing = Hii.Routing;
  gProbe.Held = EFI_NOT_STARTED;
  gProbe.SaveCustom = EFI_NOT_STARTED;
  gProbe.FastBoot = EFI_NOT_STARTED;
  gScripted = {};
  gScripted.BootServices = Env.BootServices;
  gScripted.Keys = kKeys;
  gScripted.Count = ARRAY_SIZE(kKeys);
  gScripted.Protocol.Reset = ScriptedReset;
  gScripted.Protocol.ReadKeyStroke = ScriptedRead;
  gScripted.InSession = ProbeInSession;
  EFI_STATUS Status = Env.BootServices->CreateEvent(EVT_NOTIFY_WAIT, TPL_NOTIFY, ScriptedWait,
                                                    nullptr, &gScripted.Protocol.WaitForKey);
  if (Status == EFI_SUCCESS) {
    EFI_SIMPLE_TEXT_INPUT_PROTOCOL *Saved = Env.SystemTable->ConIn;
    SetConIn(Env, &gScripted.Protocol);
    EFI_BROWSER_ACTION_REQUEST Request = EFI_BROWSER_ACTION_REQUEST_NONE;
    EFI_GUID Formset = kFormsets[kMain].Guid;
    Status = Browser->SendForm(Browser, &Handle, 1, &Formset, 0, nullptr, &Request);
    SetConIn(Env, Saved);
    Env.BootServices->CloseEvent(gScripted.Protocol.WaitForKey);
    Env.SystemTable->ConOut->ClearScreen(Env.SystemTable->ConOut);
  }
  SetTextMode(Env, FALSE);
  TestText T;
  T.Add("  [hii] handlers in the session: Save Custom Defaults ")
      .Status(gProbe.SaveCustom)
      .Add(", Fast Boot ")
      .Status(gProbe.FastBoot);
  T.PrintLine(Env.SystemTable);
  // Which copies exist, for the record.
  static const CHAR16 *const kCopies[] = {u"SetupMemFlags_CUSTOM_BS",
                                          u"SetupMiscMemFlags_CUSTOM_BS",
                                          u"QX_BootOptions_CUSTOM_BS", u"QX_TAGS_CUSTOM_BS"};
  for (const CHAR16 *Name : kCopies) {
    UINT8 Data[400];
    UINTN Size = sizeof(Data);
    UINT32 Attributes = 0;
    EFI_STATUS Got = Env.RuntimeServices->GetVariable(
        const_cast<CHAR16 *>(Name), &gPlatformSetupVariableGuid, &Attributes, &Size, Data);
    T.Clear();
    T.Add("  [hii] ")
        .Add(Name)
        .Add(": ")
        .Status(Got)
        .Add(", size ")
        .Dec(Size)
        .Add(", attributes ")
        .Dec(Attributes);
    T.PrintLine(Env.SystemTable);
  }
  UINT8 MemFlags[5] = {};
  UINTN MemFlagsSize = sizeof(MemFlags);
  UINT8 Probe[400];
  UINTN ProbeSize = sizeof(Probe);
  if (Run.Status("SendForm(Main)", Status, EFI_SUCCESS) &&
      Run.True(gProbe.Ran, "the browser read no key") &&
      Run.Status("Callback(4099) in the session", gProbe.SaveCustom, EFI_SUCCESS) &&
      Run.Status("Callback(12290) in the session", gProbe.FastBoot, EFI_SUCCESS) &&
      Run.Status("BrowserCallback(QX_BootOptions) in the session", gProbe.Held, EFI_SUCCESS) &&
      VariableIs(Env, Run, u"QX_BootOptions_CUSTOM_BS", EFI_VARIABLE_BOOTSERVICE_ACCESS,
                 gProbe.BootOptions, sizeof(gProbe.BootOptions)) &&
      Run.Status("GetVariable(SetupMemFlags)",
                 Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(u"SetupMemFlags"),
                                                  &gPlatformSetupVariableGuid, nullptr,
                                                  &MemFlagsSize, MemFlags),
                 EFI_SUCCESS) &&
      VariableIs(Env, Run, u"SetupMemFlags_CUSTOM_BS", EFI_VARIABLE_BOOTSERVICE_ACCESS, MemFlags,
                 sizeof(MemFlags))) {
    // OVMF's browser holds only the bytes that questions of the formset use: "QX_TAGS" has none
    // (its editors are action questions), so the browser holds no copy and none is written.
    Run.Status("GetVariable(QX_TAGS_CUSTOM_BS)",
               Env.RuntimeServices->GetVariable(const_cast<CHAR16 *>(u"QX_TAGS_CUSTOM_BS"),
                                                &gPlatformSetupVariableGuid, nullptr, &ProbeSize,
                                                Probe),
               EFI_NOT_FOUND);
  }
  static const CHAR16 *const kMade[] = {u"QX_TAGS_CUSTOM_BS",
                                        u"QX_BootOptions_CUSTOM_BS",
                                        u"SetupMemFlags_CUSTOM_BS",
                                        u"SetupMiscMemFlags_CUSTOM_BS",
                                        u"QX_TAGS",
                                        u"QX_BootOptions"};
  for (const CHAR16 *Name : kMade) {
    Env.RuntimeServices->SetVariable(const_cast<CHAR16 *>(Name), &gPlatformSetupVariableGuid, 0, 0,
                                     nullptr);
  }
}

const CHECK kHiiCheckList[] = {
    {"formset-lists", FormsetLists},
    {"export-main", ExportMain},
    {"strings", Strings},
    {"languages", Languages},
    {"extract-config", ExtractVarstores},
    {"route-config", RouteOneByte},
    {"send-form-main", SendFormMain},
    {"handlers-main", HandlersOfMain},
};

} // namespace

const CHECK_TABLE gHiiChecks = {"hii", kHiiCheckList, ARRAY_SIZE(kHiiCheckList)};
