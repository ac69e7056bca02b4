// The system-information filler, run once when the front end is ready: the run-time strings of
// the Main and Advanced "System Information" forms from the SMBIOS table, a few variables and two
// processor registers, written through the platform's system-information string provider, and
// the display flags they need ("QxCpuFlags", "SetupMemFlags").
//
// SMBIOS records are read defensively: a field counts only when it lies inside the record's
// formatted area and a string only when its number is inside the record's string set; anything
// else is absent and its slot is left as packaged.
#include "ConfigFormsDxe.h"

#include <Platform/FactoryData.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/SystemInfoString.h>
#include <SupportLib/SupportLib.h>
#include <Uefi/Protocol/Smbios.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/HiiLib.h>
#include <Library/IoLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/PrintLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

// "BornOnDate", written by manufacturing: ASCII YYYYMMDD in its first 8 bytes.
EFI_GUID gBornOnDateVariableGuid = {
    0x8C372886, 0xD814, 0x4E20, {0xA7, 0xC9, 0x88, 0xF1, 0xA7, 0x62, 0x95, 0xFA}};

constexpr UINT32 kVolatileAttributes =
    EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;
// Used for the install date, which has to survive a reset. The CPU flags use the volatile set.
constexpr UINT32 kNvAttributes = EFI_VARIABLE_NON_VOLATILE | kVolatileAttributes;
// Bytes 0 and 1 mark the first and second processor as present. Bytes 2-3 and 4-5 hold the device
// counts of the first two memory arrays, low byte first.
constexpr UINTN kCpuFlagsSize = 6;
// This file changes byte 0 (two-line split), byte 1 (number of feature lines) and byte 4 (UUID
// display). Bytes 2 and 3 are written back as they were read.
constexpr UINTN kSetupMemFlagsSize = 5;
constexpr UINTN kSplitLine = 50;         // characters per line of the split texts
// Includes the terminator, so at most 249 characters are split. That gives at most (249 + 49) / 50
// = 5 lines, which fits slots 15 to 19.
constexpr UINTN kFeatureCopyChars = 250; // the five-line split's copy buffer
constexpr UINTN kMaxStringSet = 0xFFFF;  // no structure is larger
constexpr UINT32 kMsrMicrocode = 0x8B;
constexpr UINTN kTextChars = 128;

CONST CHAR16 kCpuFlagsName[] = u"QxCpuFlags";
CONST CHAR16 kSetupMemFlagsName[] = u"SetupMemFlags";

// Set by SystemInformationFill before the first record is handled. SetSlot uses it without a
// check, so no filler may run earlier.
SYSTEM_INFO_STRING_PROTOCOL *mInfoStrings;

// ---- SMBIOS records ----------------------------------------------------------------------------

struct Record {
  // Points into the SMBIOS table itself, so copying a Record copies no table data. The string set
  // starts at Bytes + Length.
  CONST UINT8 *Bytes;
  UINT8 Length; // formatted area, header included
  UINT8 Type;
  UINT16 Handle;
};

// Builds the handle from single bytes, low byte first: 0x34 0x12 becomes 0x1234. Nothing is
// validated here; the field readers do that against Length.
Record Wrap(EFI_SMBIOS_TABLE_HEADER *Header) {
  CONST UINT8 *Bytes = reinterpret_cast<CONST UINT8 *>(Header);
  return {Bytes, Bytes[1], Bytes[0], static_cast<UINT16>(Bytes[2] | (Bytes[3] << 8))};
}

// With Length 0x1A, a byte at 0x19 is inside, but a word there would need 0x1B bytes and is
// refused. This keeps a short record from an older SMBIOS revision from having its strings read as
// fields.
BOOLEAN Inside(CONST Record &R, UINTN Offset, UINTN Size) {
  return Offset + Size <= R.Length;
}

// On failure *Value is left untouched, here and in Word and Dword. Callers rely on this by
// preloading a default, such as 0xFFFF for a missing cache handle.
BOOLEAN Byte(CONST Record &R, UINTN Offset, UINT8 *Value) {
  if (!Inside(R, Offset, 1)) {
    return FALSE;
  }
  *Value = R.Bytes[Offset];
  return TRUE;
}

BOOLEAN Word(CONST Record &R, UINTN Offset, UINT16 *Value) {
  if (!Inside(R, Offset, 2)) {
    return FALSE;
  }
  *Value = static_cast<UINT16>(R.Bytes[Offset] | (R.Bytes[Offset + 1] << 8));
  return TRUE;
}

BOOLEAN Dword(CONST Record &R, UINTN Offset, UINT32 *Value) {
  if (!Inside(R, Offset, 4)) {
    return FALSE;
  }
  UINT32 V = 0;
  // Starts at the highest byte and shifts, so the bytes 01 02 03 04 give 0x04030201.
  for (UINTN Index = 4; Index > 0; --Index) {
    V = (V << 8) | R.Bytes[Offset + Index - 1];
  }
  *Value = V;
  return TRUE;
}

// The string the byte at Offset names, widened to UTF-16 in pool memory: "" for number 0, NULL
// when the field or the string is not there (or memory is short).
CHAR16 *SmbiosString(CONST Record &R, UINTN Offset) {
  UINT8 Number = 0;
  if (!Byte(R, Offset, &Number)) {
    return NULL;
  }
  // Number 0 means that the field has no string. The result is then an allocated empty text, not
  // NULL, so SetSlot still writes it instead of leaving the packaged string.
  CONST CHAR8 *Text = "";
  UINTN Length = 0;
  if (Number != 0) {
    CONST CHAR8 *Cursor = reinterpret_cast<CONST CHAR8 *>(R.Bytes + R.Length);
    CONST CHAR8 *End = Cursor + kMaxStringSet;
    // String numbers start at 1. Number is at most 255, so Index reaches it before it could wrap.
    for (UINT8 Index = 1;; ++Index) {
      // An SMBIOS string set ends with an empty string, so a NUL where a string should begin means
      // there are no more.
      if (Cursor >= End || *Cursor == 0) {
        return NULL; // the set ends before string Number
      }
      // The length is limited to the space left before End. If no NUL is found there, the step
      // below moves Cursor past End and the next pass returns NULL.
      UINTN Size = AsciiStrnLenS(Cursor, static_cast<UINTN>(End - Cursor));
      if (Index == Number) {
        Text = Cursor;
        Length = Size;
        break;
      }
      Cursor += Size + 1;
    }
  }
  CHAR16 *Wide = static_cast<CHAR16 *>(AllocatePool((Length + 1) * sizeof(CHAR16)));
  if (Wide == NULL) {
    return NULL;
  }
  for (UINTN Index = 0; Index < Length; ++Index) {
    // Going through UINT8 keeps bytes from 0x80 up positive. A signed char would be sign-extended,
    // turning 0xE9 into 0xFFE9.
    Wide[Index] = static_cast<UINT8>(Text[Index]);
  }
  Wide[Length] = 0;
  return Wide;
}

// Accepts NULL, so callers can hand over whatever SmbiosString returned without testing it first.
VOID FreeText(CHAR16 *Text) {
  if (Text != NULL) {
    FreePool(Text);
  }
}

// ---- Writing slots ---------------------------------------------------------------------------

EFI_STATUS SetSlot(UINTN Slot, CONST CHAR16 *Text) {
  // An absent string is reported as a failed write. Callers therefore need a single status test
  // before they go on to split the text.
  if (Text == NULL) {
    return EFI_NOT_FOUND;
  }
  return mInfoStrings->SetInfoString(Slot, const_cast<CHAR16 *>(Text));
}

// Writes a string slot of the driver's own packages in every language (the split helpers).
VOID SetSlotString(UINT32 Slot, CONST CHAR16 *Text) {
  // Goes straight to the HII string rather than through mInfoStrings. A slot that GetStringSlot
  // cannot resolve is skipped without a report.
  EFI_HII_HANDLE Handle = NULL;
  EFI_STRING_ID Id = 0;
  if (GetStringSlot(Slot, &Handle, &Id) == EFI_SUCCESS) {
    (VOID) HiiSetString(Handle, Id, const_cast<EFI_STRING>(Text), NULL);
  }
}

// Writes the SMBIOS string at Offset to Slot; the result of the write (EFI_NOT_FOUND: absent).
EFI_STATUS SetSlotFromString(UINTN Slot, CONST Record &R, UINTN Offset) {
  // The text is a temporary pool copy owned by this function, so it is released whatever the write
  // returned.
  CHAR16 *Text = SmbiosString(R, Offset);
  EFI_STATUS Status = SetSlot(Slot, Text);
  FreeText(Text);
  return Status;
}

// ---- State records -----------------------------------------------------------------------------

BOOLEAN ReadSetupMemFlags(UINT8 *Flags, UINT32 *Attributes) {
  // Succeeds only for a record of exactly 5 bytes: a longer one makes GetVariable fail and a
  // shorter one fails the size test. The attributes are handed back so that a caller can rewrite
  // the variable with the same ones.
  UINTN Size = kSetupMemFlagsSize;
  return gRT->GetVariable(const_cast<CHAR16 *>(kSetupMemFlagsName), &gPlatformSetupVariableGuid,
                          Attributes, &Size, Flags) == EFI_SUCCESS &&
         Size == kSetupMemFlagsSize;
}

VOID WriteSetupMemFlags(UINT8 *Flags, UINT32 Attributes) {
  (VOID) gRT->SetVariable(const_cast<CHAR16 *>(kSetupMemFlagsName), &gPlatformSetupVariableGuid,
                          Attributes, kSetupMemFlagsSize, Flags);
}

VOID WriteCpuFlags(UINT8 *Flags) {
  (VOID) gRT->SetVariable(const_cast<CHAR16 *>(kCpuFlagsName), &gPlatformSetupVariableGuid,
                          kVolatileAttributes, kCpuFlagsSize, Flags);
}

// The two-line split of slots A/B (asset tag, asset tracking number): a text longer than 50
// characters is shown in two halves, the first one longer, and SetupMemFlags byte 0 shows B.
VOID TwoLineSplit(UINT32 SlotA, UINT32 SlotB, CHAR16 *Text) {
  // Expects a writable Text that the caller has already stored whole in slot A. For 50 characters
  // or fewer, slot A therefore needs no second write and just the flag is updated.
  UINT8 Flags[kSetupMemFlagsSize];
  UINT32 Attributes = 0;
  // Without the flags record, the second line could not be switched on, so the text stays unsplit
  // in slot A.
  if (!ReadSetupMemFlags(Flags, &Attributes)) {
    return;
  }
  Flags[0] = 0;
  UINTN Length = StrLen(Text);
  if (Length > kSplitLine) {
    Flags[0] = 1;
    // Rounding up makes the first half the longer one: 61 characters give Half = 31, so A gets 31
    // and B gets 30.
    UINTN Half = (Length + 1) / 2;
    // Slot B must be written before the cut below, because the terminator goes exactly where B's
    // text begins.
    SetSlotString(SlotB, Text + Half);
    CHAR16 Saved = Text[Half];
    Text[Half] = 0;
    SetSlotString(SlotA, Text);
    // Puts the overwritten character back, so the caller gets its buffer unchanged.
    Text[Half] = Saved;
  }
  // Also written when no split was needed, so that a 1 left from a longer text is cleared.
  WriteSetupMemFlags(Flags, Attributes);
}

// The five-line split of the feature-byte text over slots 15..19: N = ceil(length / 50) lines of
// length / N characters, the first length mod N lines one longer; SetupMemFlags byte 1 = N.
VOID FiveLineSplit(CONST CHAR16 *Text) {
  UINT8 Flags[kSetupMemFlagsSize];
  UINT32 Attributes = 0;
  if (!ReadSetupMemFlags(Flags, &Attributes)) {
    return;
  }
  // The loop below cuts the text with terminators, so it works on a private copy and leaves the
  // caller's text alone.
  CHAR16 Copy[kFeatureCopyChars];
  UINTN Length = StrnLenS(Text, kFeatureCopyChars - 1);
  CopyMem(Copy, Text, Length * sizeof(CHAR16));
  Copy[Length] = 0;
  // The caller has already put the whole text in slot 15, so a short text needs nothing but the
  // line count. An empty text also counts as one line.
  if (Length <= kSplitLine) {
    Flags[1] = 1;
  } else {
    // For 128 characters: Lines = 177 / 50 = 3, Base = 42 and Longer = 2, so the lines hold 43, 43
    // and 42 characters. Rounding Lines up keeps each line within 50.
    UINTN Lines = (Length + kSplitLine - 1) / kSplitLine;
    UINTN Base = Length / Lines;
    UINTN Longer = Length % Lines;
    // From the last line to the first, each cut off the end of the text.
    UINTN End = Length;
    for (UINTN Line = Lines; Line > 0; --Line) {
      UINTN Size = Base + (Line - 1 < Longer ? 1 : 0);
      UINTN Start = End - Size;
      // This terminator overwrites the first character of the following line, which is harmless
      // because that line is already stored. With 128 characters the lines start at 86, 43 and 0,
      // in that order; going forwards would damage each next line.
      Copy[End] = 0;
      SetSlotString(static_cast<UINT32>(15 + Line - 1), Copy + Start);
      End = Start;
    }
    Flags[1] = static_cast<UINT8>(Lines);
  }
  WriteSetupMemFlags(Flags, Attributes);
}

// ---- Record types ------------------------------------------------------------------------------

VOID FillBios(CONST Record &R) {
  // Both texts stay allocated until the end because slot 1 combines them after slots 40 and 41
  // have been written one by one.
  CHAR16 *Version = SmbiosString(R, 0x05);
  CHAR16 *Date = SmbiosString(R, 0x08);
  (VOID) SetSlot(40, Version);
  (VOID) SetSlot(41, Date);
  // The combined text needs both parts. If one is missing, slot 1 keeps its packaged string.
  if (Version != NULL && Date != NULL) {
    // UnicodeSPrint takes the buffer size in bytes and cuts a longer result to fit, terminator
    // included.
    CHAR16 Both[100];
    UnicodeSPrint(Both, sizeof(Both), u"%s  %s", Version, Date);
    (VOID) SetSlot(1, Both);
  }
  FreeText(Version);
  FreeText(Date);
}

VOID FillChassis(CONST Record &R) {
  CHAR16 *AssetTag = SmbiosString(R, 0x08);
  // The split runs after the whole tag has been stored, as TwoLineSplit expects. A NULL tag fails
  // in SetSlot and so never reaches it.
  if (SetSlot(10, AssetTag) == EFI_SUCCESS) {
    TwoLineSplit(10, 11, AssetTag);
  }
  FreeText(AssetTag);

  QX_TAGS_RECORD Tags;
  // A stored record shorter than the structure leaves the rest of it zero, so fields it does not
  // cover read as empty.
  ZeroMem(&Tags, sizeof(Tags));
  UINTN Size = sizeof(Tags);
  if (gRT->GetVariable(const_cast<CHAR16 *>(QX_TAGS_VARIABLE_NAME), &gPlatformSetupVariableGuid,
                       NULL, &Size, &Tags) != EFI_SUCCESS) {
    // A failed read counts as an empty record. Slot 12 is then still written, with an empty
    // tracking number.
    ZeroMem(&Tags, sizeof(Tags));
  }
  // A field filled to its last unit has no NUL of its own.
  CHAR16 Tracking[QX_TAGS_FIELD_CHARS + 1];
  UINTN Length = StrnLenS(Tags.AssetTrackingNumber, QX_TAGS_FIELD_CHARS);
  CopyMem(Tracking, Tags.AssetTrackingNumber, Length * sizeof(CHAR16));
  Tracking[Length] = 0;
  if (SetSlot(12, Tracking) == EFI_SUCCESS) {
    TwoLineSplit(12, 13, Tracking);
  }
}

// The microcode revision: with "PlatformSupport" byte 7 set, MSR 0x8B is cleared, CPUID leaf 1
// loads the revision into its high half, and that half is shown; otherwise the whole MSR.
VOID FillMicrocode(UINTN Slot) {
  // Byte 7 decides how the register is read, so a missing record or one of another size leaves the
  // slot as packaged.
  UINT8 Support[PLATFORM_SUPPORT_SIZE];
  UINTN Size = sizeof(Support);
  if (gRT->GetVariable(const_cast<CHAR16 *>(u"PlatformSupport"), &gPlatformSetupVariableGuid, NULL,
                       &Size, Support) != EFI_SUCCESS ||
      Size != sizeof(Support)) {
    return;
  }
  CHAR16 Text[24];
  if (Support[7] != 0) {
    // The order matters: the register is cleared, CPUID is executed, and then the register is
    // read. CPUID is what loads the revision, so its output registers are ignored.
    AsmWriteMsr64(kMsrMicrocode, 0);
    UINT32 Eax, Ebx, Ecx, Edx;
    AsmCpuid(1, &Eax, &Ebx, &Ecx, &Edx);
    // With the register at 0x000000B400000000 this gives 0xB4, shown as "B4". The other branch
    // would print the same value as "B400000000".
    UINT32 Revision = static_cast<UINT32>(AsmReadMsr64(kMsrMicrocode) >> 32);
    UnicodeSPrint(Text, sizeof(Text), u"%X", Revision);
  } else {
    UnicodeSPrint(Text, sizeof(Text), u"%lX", AsmReadMsr64(kMsrMicrocode));
  }
  (VOID) SetSlot(Slot, Text);
}

// Index is 0 or 1 and is added to each base slot: the second processor fills 45, 47, 49, 51 and
// 118. The fields are independent, so one that is missing from a short record does not stop the
// others.
VOID FillProcessor(CONST Record &R, UINTN Index) {
  CHAR16 Text[kTextChars];
  (VOID) SetSlotFromString(44 + Index, R, 0x10);
  UINT16 Speed = 0;
  if (Word(R, 0x16, &Speed)) {
    UnicodeSPrint(Text, sizeof(Text), u"%d MHz", static_cast<INT32>(Speed));
    (VOID) SetSlot(46 + Index, Text);
  }
  UINT32 Signature = 0;
  if (Dword(R, 0x08, &Signature)) {
    // The lowest four bits of the processor signature are the stepping: 0x000906EA is shown as
    // "A".
    UnicodeSPrint(Text, sizeof(Text), u"%X", Signature & 0xF);
    (VOID) SetSlot(48 + Index, Text);
  }
  FillMicrocode(50 + Index);
  UINT8 Cores = 0;
  if (Byte(R, 0x23, &Cores)) {
    UnicodeSPrint(Text, sizeof(Text), u"%d", static_cast<INT32>(Cores));
    (VOID) SetSlot(117 + Index, Text);
  }
}

VOID FillMemorySize(CONST Record &R) {
  UINT32 Start = 0, End = 0;
  // Both addresses are in KB. A range that ends before it starts would underflow the subtraction
  // below, so it is ignored.
  if (!Dword(R, 0x04, &Start) || !Dword(R, 0x08, &End) || End < Start) {
    return;
  }
  CHAR16 Text[kTextChars];
  // The end address is inclusive, hence the + 1: 0 to 0x00FFFFFF is 16777216 KB, or 16384 MB. The
  // cast comes first because in 32 bits a range of 0 to 0xFFFFFFFF would wrap to 0.
  UnicodeSPrint(Text, sizeof(Text), u"%ld MB", (static_cast<UINT64>(End) - Start + 1) / 1024);
  (VOID) SetSlot(14, Text);
}

VOID FillMemorySpeed(CONST Record &R) {
  UINT16 Speed = 0, Configured = 0;
  // A zero speed at 0x15 skips the device, but the text shows the configured speed at 0x20: a 3200
  // MHz module running at 2933 gives "2933 MHz". Each qualifying device writes slot 52, so the
  // last one in the table stays.
  if (Word(R, 0x15, &Speed) && Speed != 0 && Word(R, 0x20, &Configured)) {
    CHAR16 Text[kTextChars];
    UnicodeSPrint(Text, sizeof(Text), u"%d MHz", static_cast<INT32>(Configured));
    (VOID) SetSlot(52, Text);
  }
}

VOID FillBattery(CONST Record &R, UINTN Index) {
  UINT16 Serial = 0, Date = 0;
  if (!Word(R, 0x10, &Serial) || !Word(R, 0x12, &Date)) {
    return;
  }
  CHAR16 Text[kTextChars];
  // The date packs the years since 1980 in bits 15-9, the month in bits 8-5 and the day in bits
  // 4-0. Serial 1234 with date 0x52EF gives 41, 7 and 15, shown as "01234 2021/07/15".
  UnicodeSPrint(Text, sizeof(Text), u"%05d %04d/%02d/%02d", static_cast<INT32>(Serial),
                static_cast<INT32>((Date >> 9) + 1980), static_cast<INT32>((Date >> 5) & 0xF),
                static_cast<INT32>(Date & 0x1F));
  (VOID) SetSlot(28 + Index, Text);
}

// ---- Caches ------------------------------------------------------------------------------------

struct CacheList {
  Record Items[2];
  UINTN Count;
};

// Keeps the first two records in table order and drops later ones. The copy still points into the
// SMBIOS table, so it is good for as long as the table is.
VOID Keep(CacheList *List, CONST Record &R) {
  if (List->Count < 2) {
    List->Items[List->Count++] = R;
  }
}

struct Caches {
  CacheList Data, Instruction, Level2, Level3;
};

VOID SortCache(Caches *C, CONST Record &R) {
  UINT16 Configuration = 0;
  if (!Word(R, 0x05, &Configuration)) {
    return;
  }
  // A record too short for this field leaves SystemType 0, which puts a level-1 cache in the
  // Instruction list.
  UINT8 SystemType = 0;
  (VOID) Byte(R, 0x11, &SystemType);
  // The low bits of the configuration word hold the level minus one: 0x0181 gives 1 and goes to
  // Level2. Both 0 and 3 take the default branch.
  switch (Configuration & 3) {
  case 2:
    Keep(&C->Level3, R);
    break;
  case 1:
    Keep(&C->Level2, R);
    break;
  default:
    Keep(SystemType == 4 ? &C->Data : &C->Instruction, R);
    break;
  }
}

// A record without the size field counts as 0 rather than as an error.
UINT16 InstalledSize(CONST Record &R) {
  UINT16 Size = 0;
  (VOID) Word(R, 0x09, &Size);
  return Size;
}

// The level-1 part of a kind (4 data, 3 instruction): the last record of the list that carries
// the processor's L1 handle or is a level-1 cache of that kind.
UINT32 Level1Size(CONST CacheList &List, UINT16 L1Handle, UINT8 Kind) {
  UINT32 Size = 0;
  for (UINTN Index = 0; Index < List.Count; ++Index) {
    CONST Record &R = List.Items[Index];
    UINT16 Configuration = 0;
    UINT8 SystemType = 0;
    BOOLEAN OfKind = Word(R, 0x05, &Configuration) && (Configuration & 3) == 0 &&
                     Byte(R, 0x11, &SystemType) && SystemType == Kind;
    // A processor record names a single L1 handle, while data and instruction caches can be
    // separate records. The handle finds one of them and the kind test finds the other. A later
    // match replaces an earlier one; the sizes are not added.
    if (R.Handle == L1Handle || OfKind) {
      Size = InstalledSize(R);
    }
  }
  return Size;
}

// Levels 2 and 3 are matched by handle alone. With no match the size is 0, which CacheSizeText
// prints as "0" without a unit.
UINT32 LevelSize(CONST CacheList &List, UINT16 Handle) {
  UINT32 Size = 0;
  for (UINTN Index = 0; Index < List.Count; ++Index) {
    if (List.Items[Index].Handle == Handle) {
      Size = InstalledSize(List.Items[Index]);
    }
  }
  return Size;
}

// "%d%s" of a size word: bit 15 means units of 64 KB; the value is raised from KB to MB to GB
// while it is a multiple of 1024.
VOID CacheSizeText(UINT32 Size, CHAR16 *Text, UINTN TextSize) {
  static CONST CHAR16 *CONST kUnits[] = {u"", u" KB", u" MB", u" GB"};
  // 0x8010 means 16 * 64 = 1024 KB and ends up as "1 MB". 0x0600 is 1536 KB, not a multiple of
  // 1024, so it stays "1536 KB".
  UINT64 Value = (Size & 0x8000) ? static_cast<UINT64>(Size & 0x7FFF) * 64 : Size;
  UINTN Unit = 0;
  // Zero has to stay out of the loop: it is divisible by 1024 at every step and would come out as
  // "0 GB".
  if (Value != 0) {
    Unit = 1;
    while (Unit < 3 && Value % 1024 == 0) {
      Value /= 1024;
      ++Unit;
    }
  }
  UnicodeSPrint(Text, TextSize, u"%ld%s", Value, kUnits[Unit]);
}

// Runs after the whole table has been walked, because a cache record may come after the processor
// record that refers to it.
VOID FillCacheSummary(CONST Record &Processor, UINTN Index, CONST Caches &C) {
  // 0xFFFF is the SMBIOS value for "no cache at this level", so a field that a short record lacks
  // is treated the same way.
  UINT16 L1 = 0xFFFF, L2 = 0xFFFF, L3 = 0xFFFF;
  (VOID) Word(Processor, 0x1A, &L1);
  (VOID) Word(Processor, 0x1C, &L2);
  (VOID) Word(Processor, 0x1E, &L3);
  // Level 1 is shown as data plus instruction: 32 KB and 32 KB give "64 KB", in a line such as "64
  // KB / 1 MB / 16 MB".
  UINT32 Level1 = Level1Size(C.Data, L1, 4) + Level1Size(C.Instruction, L1, 3);
  CHAR16 Parts[3][24];
  CacheSizeText(Level1, Parts[0], sizeof(Parts[0]));
  CacheSizeText(LevelSize(C.Level2, L2), Parts[1], sizeof(Parts[1]));
  CacheSizeText(LevelSize(C.Level3, L3), Parts[2], sizeof(Parts[2]));
  CHAR16 Text[kTextChars];
  UnicodeSPrint(Text, sizeof(Text), u"%s / %s / %s", Parts[0], Parts[1], Parts[2]);
  (VOID) SetSlot(42 + Index, Text);
}

// ---- Memory devices ----------------------------------------------------------------------------

VOID FillMemoryDevices(EFI_SMBIOS_PROTOCOL *Smbios) {
  UINTN Arrays = 0;
  UINT16 FirstArray = 0xFFFF;
  BOOLEAN HaveFirstArray = FALSE;
  UINTN Device = 0;
  // This reserved handle makes GetNext start at the first record. Each call then updates it to the
  // record it returned.
  EFI_SMBIOS_HANDLE Handle = SMBIOS_HANDLE_PI_RESERVED;
  EFI_SMBIOS_TABLE_HEADER *Header = NULL;
  while (Smbios->GetNext(Smbios, &Handle, NULL, &Header, NULL) == EFI_SUCCESS) {
    Record R = Wrap(Header);
    if (R.Type == 16) {
      // The flags have room for two arrays. Further arrays store no count, but they still restart
      // the device numbering below.
      if (Arrays < 2) {
        UINT16 Devices = 0;
        if (Arrays == 0) {
          FirstArray = R.Handle;
          HaveFirstArray = TRUE;
        }
        if (Word(R, 0x0D, &Devices)) {
          UINT8 Flags[kCpuFlagsSize];
          UINTN Size = sizeof(Flags);
          // Reads the record and changes just this array's two bytes, so the processor bytes
          // survive. This relies on SystemInformationFill having written the flags before the
          // call; if they are not there, they are not created here.
          if (gRT->GetVariable(const_cast<CHAR16 *>(kCpuFlagsName), &gPlatformSetupVariableGuid,
                               NULL, &Size, Flags) == EFI_SUCCESS &&
              Size == sizeof(Flags)) {
            Flags[2 + 2 * Arrays] = static_cast<UINT8>(Devices);
            Flags[3 + 2 * Arrays] = static_cast<UINT8>(Devices >> 8);
            WriteCpuFlags(Flags);
          }
        }
        ++Arrays;
      }
      // Devices are numbered within their array, which assumes that an array's record comes before
      // those of its devices.
      Device = 0;
      continue;
    }
    if (R.Type != 17) {
      continue;
    }
    UINT16 SizeWord = 0;
    // Records skipped here do not advance Device, so they use up no slot.
    if (!Word(R, 0x0C, &SizeWord)) {
      continue;
    }
    UINT64 Gigabytes = 0;
    // 0xFFFF means that the size is unknown. It is shown as "Empty", like a socket that reports 0.
    if (SizeWord == 0xFFFF) {
      Gigabytes = 0;
    } else if (SizeWord == 0x7FFF) {
      // 0x7FFF says that the real size is in the extended field, in MB: 65536 there gives 64 GB.
      // Without that field the device is skipped.
      UINT32 Extended = 0;
      if (!Dword(R, 0x1C, &Extended)) {
        continue;
      }
      Gigabytes = Extended / 1024;
    } else if ((SizeWord & 0x8000) == 0) {
      Gigabytes = SizeWord / 1024;
    } else {
      continue; // sizes in KB are not shown
    }
    ++Device;
    UINTN Locator = 0, SizeSlot = 0;
    if (Device >= 1 && Device <= 8) {
      // These are the slots for an array other than the first. Device 3 gets locator slot 63 and
      // size slot 79; in the first array the correction below moves it to 55 and 71.
      Locator = 60 + Device;
      SizeSlot = 76 + Device;
    } else if (Device <= 16) {
      Locator = 52 + Device;
      SizeSlot = 68 + Device;
    } else {
      continue;
    }
    UINT16 ArrayHandle = 0;
    // The device is matched to its array by handle. If no array has been seen or the field is
    // missing, the slots stay uncorrected.
    if (HaveFirstArray && Word(R, 0x04, &ArrayHandle) && ArrayHandle == FirstArray) {
      Locator -= 8;
      SizeSlot -= 8;
    }
    CHAR16 SizeText[kTextChars];
    if (Gigabytes == 0) {
      StrCpyS(SizeText, kTextChars, u"Empty");
    } else {
      UnicodeSPrint(SizeText, sizeof(SizeText), u"%ld GB", Gigabytes);
      CHAR16 *Maker = SmbiosString(R, 0x17);
      if (Maker != NULL && StrCmp(Maker, u"0000") != 0) {
        // The joined text is built in a second buffer because UnicodeSPrint must not read from the
        // buffer it is writing to.
        CHAR16 Joined[kTextChars];
        UnicodeSPrint(Joined, sizeof(Joined), u"%s %s", SizeText, Maker);
        StrCpyS(SizeText, kTextChars, Joined);
      }
      FreeText(Maker);
    }
    (VOID) SetSlotFromString(Locator, R, 0x10);
    (VOID) SetSlot(SizeSlot, SizeText);
  }
}

// ---- Variables ---------------------------------------------------------------------------------

VOID FillFactoryTexts(VOID) {
  // The varstore holds at most 249 characters; a longer stored text is cut there.
  CHAR16 Feature[FACTORY_CONFIG_CHARS + 1];
  // GetVariable adds no terminator, so the text ends at the zeros already in the buffer. The same
  // holds for Build below.
  ZeroMem(Feature, sizeof(Feature));
  UINTN Size = FACTORY_CONFIG_SIZE;
  if (gRT->GetVariable(const_cast<CHAR16 *>(FACTORY_CONFIG_VARIABLE_NAME),
                       &gFactoryDataVariableGuid, NULL, &Size, Feature) == EFI_SUCCESS) {
    Feature[kFeatureCopyChars - 1] = 0;
    // Slot 15 gets the whole text first; FiveLineSplit then overwrites it with the first line if
    // the text is too long for one.
    if (SetSlot(15, Feature) == EFI_SUCCESS) {
      FiveLineSplit(Feature);
    }
  }
  CHAR16 Build[BUILD_ID_CHARS + 1];
  ZeroMem(Build, sizeof(Build));
  // GetVariable changes Size to the length it found, so it has to be set again before the next
  // read.
  Size = BUILD_ID_SIZE;
  if (gRT->GetVariable(const_cast<CHAR16 *>(BUILD_ID_VARIABLE_NAME), &gFactoryDataVariableGuid,
                       NULL, &Size, Build) == EFI_SUCCESS) {
    Build[BUILD_ID_CHARS] = 0;
    (VOID) SetSlot(20, Build);
  }
}

VOID FillBornOnDate(VOID) {
  CHAR8 Date[16];
  UINTN Size = sizeof(Date);
  EFI_STATUS Status = gRT->GetVariable(const_cast<CHAR16 *>(u"BornOnDate"),
                                       &gBornOnDateVariableGuid, NULL, &Size, Date);
  CHAR16 Text[16];
  // A missing variable, one shorter than 8 bytes or one too long for the buffer all lead to the
  // zero date, so slot 38 is written in each case.
  if (Status == EFI_SUCCESS && Size >= 8) {
    // The stored date has no separators or terminators, so each part is copied out and closed.
    // "20210715" becomes "07/15/2021".
    CHAR8 Year[5], Month[3], Day[3];
    CopyMem(Year, Date, 4);
    Year[4] = 0;
    CopyMem(Month, Date + 4, 2);
    Month[2] = 0;
    CopyMem(Day, Date + 6, 2);
    Day[2] = 0;
    UnicodeSPrint(Text, sizeof(Text), u"%a/%a/%a", Month, Day, Year);
  } else {
    StrCpyS(Text, ARRAY_SIZE(Text), u"00/00/0000");
  }
  (VOID) SetSlot(38, Text);
}

VOID FillInstallDate(VOID) {
  EFI_TIME Time;
  UINTN Size = sizeof(Time);
  EFI_STATUS Status = gRT->GetVariable(const_cast<CHAR16 *>(u"BiosInstallDate"),
                                       &gPlatformSetupVariableGuid, NULL, &Size, &Time);
  // Only a variable that does not exist is created, from the current time. Later runs find it and
  // show the same date; any other read error leaves the stored value alone.
  if (Status == EFI_NOT_FOUND) {
    // If the clock cannot be read or the date cannot be stored, the slot is left as packaged. A
    // date shown without being saved would change on the next start.
    if (gRT->GetTime(&Time, NULL) != EFI_SUCCESS ||
        gRT->SetVariable(const_cast<CHAR16 *>(u"BiosInstallDate"), &gPlatformSetupVariableGuid,
                         kNvAttributes, sizeof(Time), &Time) != EFI_SUCCESS) {
      return;
    }
  } else if (Status != EFI_SUCCESS || Size != sizeof(Time)) {
    return;
  }
  CHAR16 Text[16];
  UnicodeSPrint(Text, sizeof(Text), u"%02d/%02d/%04d", static_cast<INT32>(Time.Month),
                static_cast<INT32>(Time.Day), static_cast<INT32>(Time.Year));
  (VOID) SetSlot(39, Text);
}

VOID FillUuids(VOID) {
  CHAR16 Text[48];
  QX_MUD_RECORD Mud;
  UINTN Size = sizeof(Mud);
  if (gRT->GetVariable(const_cast<CHAR16 *>(QX_MUD_VARIABLE_NAME), &gFactoryDataVariableGuid, NULL,
                       &Size, &Mud) == EFI_SUCCESS &&
      Size == sizeof(Mud)) {
    EFI_GUID Uuid;
    // The stored bytes are copied into a properly aligned EFI_GUID before "%g" formats them.
    CopyMem(&Uuid, Mud.SystemUuid, sizeof(Uuid));
    UnicodeSPrint(Text, sizeof(Text), u"%g", &Uuid);
    (VOID) SetSlot(8, Text);
  }
  BOOLEAN SmbiosUuidShown = FALSE;
  UUID_OVERRIDE_RECORD Override;
  Size = sizeof(Override);
  if (gRT->GetVariable(const_cast<CHAR16 *>(UUID_OVERRIDE_VARIABLE_NAME), &gFactoryDataVariableGuid,
                       NULL, &Size, &Override) == EFI_SUCCESS &&
      Size == sizeof(Override)) {
    // A UUID made up entirely of 0xFF bytes means that none is set. One differing byte is enough
    // for it to be shown.
    BOOLEAN Unset = TRUE;
    for (UINTN Index = 0; Index < sizeof(Override.Uuid); ++Index) {
      Unset = Unset && Override.Uuid[Index] == 0xFF;
    }
    if (!Unset) {
      EFI_GUID Uuid;
      CopyMem(&Uuid, Override.Uuid, sizeof(Uuid));
      UnicodeSPrint(Text, sizeof(Text), u"%g", &Uuid);
      // Records whether the write worked, not just whether a UUID was found, because the display
      // flag below depends on it.
      SmbiosUuidShown = SetSlot(121, Text) == EFI_SUCCESS;
    }
  }
  UINT8 Flags[kSetupMemFlagsSize];
  UINT32 Attributes = 0;
  if (ReadSetupMemFlags(Flags, &Attributes)) {
    // Byte 4 becomes 1 when the admin credential query returns true or slot 121 was filled, and 0
    // otherwise, which clears an earlier 1.
    Flags[4] = (QueryAdminCredentialState() || SmbiosUuidShown) ? 1 : 0;
    WriteSetupMemFlags(Flags, kVolatileAttributes);
  }
}

} // namespace

// Event callback that walks the SMBIOS table once, filling slots as records appear and collecting
// processors and caches for later, then handles what needs the complete table or comes from
// variables. Both exits close the event, so it does not run again.
VOID EFIAPI SystemInformationFill(EFI_EVENT Event, VOID *Context) {
  (VOID) Context;
  UINT8 CpuFlags[kCpuFlagsSize];
  ZeroMem(CpuFlags, sizeof(CpuFlags));
  EFI_SMBIOS_PROTOCOL *Smbios = NULL;
  VOID *Info = NULL;
  // Both protocols are needed before anything is written. If either is missing, the slots and flag
  // variables stay as they were.
  if (gBS->LocateProtocol(&gEfiSmbiosProtocolGuid, NULL, reinterpret_cast<VOID **>(&Smbios)) !=
          EFI_SUCCESS ||
      Smbios == NULL ||
      gBS->LocateProtocol(&gSystemInfoStringProtocolGuid, NULL, &Info) != EFI_SUCCESS ||
      Info == NULL) {
    (VOID) gBS->CloseEvent(Event);
    return;
  }
  mInfoStrings = static_cast<SYSTEM_INFO_STRING_PROTOCOL *>(Info);

  Record Processors[2];
  UINTN ProcessorCount = 0;
  UINTN BatteryCount = 0;
  Caches CacheLists;
  // Sets the four list counts to zero; Keep relies on them as its write positions.
  ZeroMem(&CacheLists, sizeof(CacheLists));
  EFI_SMBIOS_HANDLE Handle = SMBIOS_HANDLE_PI_RESERVED;
  EFI_SMBIOS_TABLE_HEADER *Header = NULL;
  while (Smbios->GetNext(Smbios, &Handle, NULL, &Header, NULL) == EFI_SUCCESS) {
    Record R = Wrap(Header);
    switch (R.Type) {
    case 0:
      FillBios(R);
      break;
    case 1:
      (VOID) SetSlotFromString(3, R, 0x05);
      (VOID) SetSlotFromString(4, R, 0x07);
      (VOID) SetSlotFromString(6, R, 0x19);
      (VOID) SetSlotFromString(21, R, 0x1A);
      break;
    case 2:
      (VOID) SetSlotFromString(9, R, 0x07);
      (VOID) SetSlotFromString(22, R, 0x05);
      break;
    case 3:
      FillChassis(R);
      break;
    case 4:
      // There are slots and flag bytes for two processors, so further ones are ignored. The record
      // is kept for the cache summary after the walk.
      if (ProcessorCount < 2) {
        FillProcessor(R, ProcessorCount);
        CpuFlags[ProcessorCount] = 1;
        Processors[ProcessorCount++] = R;
      }
      break;
    case 7:
      SortCache(&CacheLists, R);
      break;
    case 17:
      FillMemorySpeed(R);
      break;
    case 19:
      FillMemorySize(R);
      break;
    case 22:
      if (BatteryCount < 2) {
        FillBattery(R, BatteryCount++);
      }
      break;
    default:
      break;
    }
  }
  // Must come before FillMemoryDevices, which adds its device counts to the stored record. Writing
  // it later would reset those counts to 0.
  WriteCpuFlags(CpuFlags);
  for (UINTN Index = 0; Index < ProcessorCount; ++Index) {
    FillCacheSummary(Processors[Index], Index, CacheLists);
  }
  FillFactoryTexts();
  FillBornOnDate();
  // Makes its own pass over the table, because device numbering depends on the arrays found along
  // the way.
  FillMemoryDevices(Smbios);
  FillInstallDate();
  FillUuids();
  (VOID) gBS->CloseEvent(Event);
}
