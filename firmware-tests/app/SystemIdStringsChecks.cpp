// The identification records in the firmware's own SMBIOS table: found through
// EFI_SMBIOS_PROTOCOL.GetNext (by the producer handle of SystemIdStringsDxe's image) and through
// the SMBIOS entry point in the configuration table, each byte for byte as the record of
// FwTest/SystemIdSample.h that the emulator gives for the same inputs; and what the module
// published beside them (PCDs, slot 127, the marker protocol).
#include <Platform/Protocol/SystemIdStringsReady.h>
#include <Uefi/Protocol/LoadedImage.h>
#include <Uefi/Protocol/Smbios.h>

#include <FwTest/SystemIdSample.h>

#include "Checks.h"

namespace {

constexpr UINTN kRecordCount = ARRAY_SIZE(kFwTestSysIdRecords);
// Bounds both the decoded sample and the scan of a live record, so a comparison never indexes past
// the local buffer.
constexpr UINTN kMaxRecord = 512;

const EFI_GUID kSmbiosTableGuid = SMBIOS_TABLE_GUID;
const EFI_GUID kSmbios3TableGuid = SMBIOS3_TABLE_GUID;

// Takes digits and lower-case a to f only, without checking: 'c' gives 99 - 97 + 10 = 12.
UINT8 HexDigit(CHAR8 C) {
  return static_cast<UINT8>(C <= '9' ? C - '0' : C - 'a' + 10);
}

// The expected record as bytes; its size.
UINTN Expected(UINTN Index, UINT8 (&Out)[kMaxRecord]) {
  const CHAR8 *Hex = kFwTestSysIdRecords[Index];
  UINTN N = 0;
  // Two characters make one byte, high digit first: "1f" gives 1 << 4 | 15 = 31. Only the first of
  // each pair is tested for the terminator, so the text must hold an even number of digits.
  for (; Hex[2 * N] != 0 && N < kMaxRecord; ++N) {
    Out[N] = static_cast<UINT8>(HexDigit(Hex[2 * N]) << 4 | HexDigit(Hex[2 * N + 1]));
  }
  return N;
}

// Size of the structure at Record: formatted area and string set (bounded).
UINTN StructureSize(const UINT8 *Record, UINTN Limit) {
  // Byte 1 of a structure is the length of its formatted area, so the strings start there.
  UINTN At = Record[1];
  // The string set ends at two zero bytes, which also stand there when there are no strings. With
  // a formatted length of 8 and the string "AB", the pair is at 10 and the size is 12. Without a
  // pair inside Limit the result is greater than Limit, which fails the size comparison and ends
  // the table walk.
  while (At + 1 < Limit && !(Record[At] == 0 && Record[At + 1] == 0)) {
    ++At;
  }
  return At + 2;
}

// TRUE when the image on Handle was loaded from a file whose name ends with Name.
BOOLEAN ImageFileIs(TEST_ENV &Env, EFI_HANDLE Handle, const CHAR16 *Name) {
  EFI_LOADED_IMAGE_PROTOCOL *Loaded = nullptr;
  // A producer that is no loaded image is simply not a match, so the walk goes on to the next
  // record.
  if (Handle == nullptr ||
      EFI_ERROR(Env.BootServices->HandleProtocol(Handle, &gEfiLoadedImageProtocolGuid,
                                                 reinterpret_cast<VOID **>(&Loaded))) ||
      Loaded == nullptr) {
    return FALSE;
  }
  const UINTN NameLength = Char16Length(Name);
  for (const UINT8 *Node = reinterpret_cast<const UINT8 *>(Loaded->FilePath);
       Node != nullptr && Node[0] != END_DEVICE_PATH_TYPE; Node += Node[2] | Node[3] << 8) {
    UINTN Length = Node[2] | Node[3] << 8;
    // A node's length includes its 4-byte header; a length of 0 would keep the loop on the same
    // node forever.
    if (Length < 4) {
      return FALSE;
    }
    if (Node[0] == MEDIA_DEVICE_PATH && Node[1] == MEDIA_FILEPATH_DP) {
      const CHAR16 *Path = reinterpret_cast<const CHAR16 *>(Node + 4);
      UINTN PathLength = 0;
      // The text ends at its terminator or at the end of the node, whichever comes first.
      while (PathLength < (Length - 4) / 2 && Path[PathLength] != 0) {
        ++PathLength;
      }
      // The length test comes first, so the subtraction cannot start before the text. The
      // comparison is case-sensitive and leaves out any leading directories.
      if (PathLength >= NameLength &&
          SameBytes(Path + PathLength - NameLength, Name, NameLength * sizeof(CHAR16))) {
        return TRUE;
      }
    }
  }
  return FALSE;
}

// Handles and Records are parallel, and only the first Count entries are filled. The records are
// the pointers GetNext gave, not copies.
struct FOUND {
  UINTN Count = 0;
  EFI_SMBIOS_HANDLE Handles[kRecordCount] = {};
  const UINT8 *Records[kRecordCount] = {};
};

// The records SystemIdStringsDxe produced, in the order GetNext hands them out.
BOOLEAN FindRecords(TEST_ENV &Env, CheckRun &Run, FOUND &Found) {
  EFI_SMBIOS_PROTOCOL *Smbios = nullptr;
  if (!Run.Status("LocateProtocol(EFI_SMBIOS_PROTOCOL)",
                  Env.BootServices->LocateProtocol(&gEfiSmbiosProtocolGuid, nullptr,
                                                   reinterpret_cast<VOID **>(&Smbios)),
                  EFI_SUCCESS)) {
    return FALSE;
  }
  // This reserved value asks GetNext for the first record. Each call then replaces it with the
  // handle found, which the next call needs to continue.
  EFI_SMBIOS_HANDLE Handle = SMBIOS_HANDLE_PI_RESERVED;
  EFI_SMBIOS_TABLE_HEADER *Record = nullptr;
  EFI_HANDLE Producer = nullptr;
  while (Smbios->GetNext(Smbios, &Handle, nullptr, &Record, &Producer) == EFI_SUCCESS) {
    if (ImageFileIs(Env, Producer, u"SystemIdStringsDxe.efi")) {
      // Tested before storing, so an extra record is reported and never written past the arrays.
      if (Found.Count == kRecordCount) {
        Run.Fail().Add("more than ").Dec(kRecordCount).Add(" records from SystemIdStringsDxe");
        return FALSE;
      }
      Found.Handles[Found.Count] = Handle;
      Found.Records[Found.Count] = reinterpret_cast<const UINT8 *>(Record);
      ++Found.Count;
    }
  }
  // Too few records fail too, so after TRUE every entry up to kRecordCount can be used.
  return Run.Equal("records produced by SystemIdStringsDxe", Found.Count, kRecordCount);
}

// Compares one structure (handle field skipped) with the expected record Index.
BOOLEAN SameAsExpected(CheckRun &Run, const CHAR8 *Where, UINTN Index, const UINT8 *Record) {
  UINT8 Want[kMaxRecord];
  UINTN Size = Expected(Index, Want);
  UINTN Got = StructureSize(Record, kMaxRecord);
  // Equal sizes are required before the loop, since Want is filled only up to Size.
  if (!Run.Equal("record size", Got, Size)) {
    return FALSE;
  }
  for (UINTN I = 0; I < Size; ++I) {
    // Bytes 2 and 3 hold the handle, which the firmware assigns at run time, so the sample cannot
    // predict it.
    if ((I == 2 || I == 3) || Record[I] == Want[I]) {
      continue;
    }
    Run.Fail()
        .Add(Where)
        .Add(": type ")
        .Dec(Want[0])
        .Add(" byte ")
        .Dec(I)
        .Add(" is ")
        .Hex(Record[I])
        .Add(", expected ")
        .Hex(Want[I]);
    return FALSE;
  }
  return TRUE;
}

void RecordsThroughGetNext(TEST_ENV &Env, CheckRun &Run) {
  FOUND Found;
  if (!FindRecords(Env, Run, Found)) {
    return;
  }
  for (UINTN I = 0; I < kRecordCount; ++I) {
    // The skipped handle is checked here, low byte first: bytes 0x34 0x12 must match handle
    // 0x1234.
    if (!SameAsExpected(Run, "GetNext", I, Found.Records[I]) ||
        !Run.Equal("handle in the record", Found.Records[I][2] | Found.Records[I][3] << 8,
                   Found.Handles[I])) {
      return;
    }
  }
}

// The structure table behind the SMBIOS 3.0 entry point (or the 2.1 one).
BOOLEAN StructureTable(TEST_ENV &Env, CheckRun &Run, const UINT8 *&Table, UINTN &Size) {
  const EFI_SYSTEM_TABLE *St = Env.SystemTable;
  const UINT8 *Entry3 = nullptr;
  const UINT8 *Entry2 = nullptr;
  for (UINTN I = 0; I < St->NumberOfTableEntries; ++I) {
    if (SameGuid(St->ConfigurationTable[I].VendorGuid, kSmbios3TableGuid)) {
      Entry3 = static_cast<const UINT8 *>(St->ConfigurationTable[I].VendorTable);
    } else if (SameGuid(St->ConfigurationTable[I].VendorGuid, kSmbiosTableGuid)) {
      Entry2 = static_cast<const UINT8 *>(St->ConfigurationTable[I].VendorTable);
    }
  }
  // The 3.0 entry point wins when both are present; one without its anchor text falls through to
  // the older one.
  if (Entry3 != nullptr && SameBytes(Entry3, "_SM3_", 5)) {
    UINT64 Address = 0;
    for (UINTN B = 0; B < 8; ++B) {
      Address |= static_cast<UINT64>(Entry3[0x10 + B]) << (8 * B);
    }
    Table = reinterpret_cast<const UINT8 *>(static_cast<UINTN>(Address));
    // This is a maximum size, so the table may end earlier. The top byte is widened before the
    // shift to keep it out of the sign bit of an int.
    Size = Entry3[0x0C] | Entry3[0x0D] << 8 | Entry3[0x0E] << 16 |
           static_cast<UINTN>(Entry3[0x0F]) << 24;
    return TRUE;
  }
  if (Entry2 != nullptr && SameBytes(Entry2, "_SM_", 4)) {
    // The older entry point holds a 32-bit address and a 16-bit length.
    UINT32 Address = Entry2[0x18] | Entry2[0x19] << 8 | Entry2[0x1A] << 16 |
                     static_cast<UINT32>(Entry2[0x1B]) << 24;
    Table = reinterpret_cast<const UINT8 *>(static_cast<UINTN>(Address));
    Size = Entry2[0x16] | Entry2[0x17] << 8;
    return TRUE;
  }
  Run.Fail().Add("no SMBIOS entry point in the configuration table");
  return FALSE;
}

void RecordsInTheConfigurationTable(TEST_ENV &Env, CheckRun &Run) {
  FOUND Found;
  const UINT8 *Table = nullptr;
  UINTN Size = 0;
  if (!FindRecords(Env, Run, Found) || !StructureTable(Env, Run, Table, Size)) {
    return;
  }
  UINTN Matched = 0;
  // A structure is read only if its 4-byte header fits in what remains.
  for (UINTN At = 0; At + 4 <= Size;) {
    const UINT8 *S = Table + At;
    UINT16 Handle = static_cast<UINT16>(S[2] | S[3] << 8);
    // Handles tie a structure to its sample, so the table may list the records in another order
    // than GetNext.
    for (UINTN I = 0; I < kRecordCount; ++I) {
      if (Found.Handles[I] == Handle) {
        if (!SameAsExpected(Run, "table", I, S)) {
          return;
        }
        ++Matched;
      }
    }
    // Stops at the end marker, as bytes after it need not be structures.
    if (S[0] == SMBIOS_TYPE_END_OF_TABLE) {
      break;
    }
    At += StructureSize(S, Size - At);
  }
  // Catches a record that GetNext gives but the table lacks.
  Run.Equal("records found in the structure table", Matched, kRecordCount);
}

void PublishedBesideTheRecords(TEST_ENV &Env, CheckRun &Run) {
  FW_TEST_SYSID_OBSERVER *Seen = nullptr;
  VOID *Marker = nullptr;
  // UTF-16 text as little-endian bytes, terminator included, because the PCD sizes compared below
  // count it.
  const UINT8 Vendor[] = {'Q', 0, 'X', 0, 0, 0};
  const UINT8 Build[] = {'1', 0, '1', 0, '0', 0, '2', 0, 0, 0};
  // The first failure ends the chain, so Seen is read only once it was located, and sizes are
  // compared before the PCD bytes. The slot text is compared over 5 characters, so its terminator
  // must match too. The packed version puts the family above bit 16, the major in bits 8 to 15 and
  // the minor below: 2, 3 and 4 would give 0x020304.
  if (!Run.Status("LocateProtocol(observer)",
                  Env.BootServices->LocateProtocol(&gFwTestSysIdObserverGuid, nullptr,
                                                   reinterpret_cast<VOID **>(&Seen)),
                  EFI_SUCCESS) ||
      !Run.Status(
          "LocateProtocol(gSystemIdStringsReadyProtocolGuid)",
          Env.BootServices->LocateProtocol(&gSystemIdStringsReadyProtocolGuid, nullptr, &Marker),
          EFI_SUCCESS) ||
      !Run.Equal("SetInfoString calls", Seen->InfoStringCalls, 1) ||
      !Run.Equal("SetInfoString slot", Seen->LastSlot, 127) ||
      !Run.True(SameBytes(Seen->LastText, u"1102", 5 * sizeof(CHAR16)), "slot 127 text") ||
      !Run.Equal("PcdBaseboardProductId reads", Seen->ProductIdReads, 1) ||
      !Run.Equal("PcdBiosVendorString size", Seen->VendorStringSize, sizeof Vendor) ||
      !Run.True(SameBytes(Seen->VendorString, Vendor, sizeof Vendor), "PcdBiosVendorString") ||
      !Run.Equal("PcdBiosBuildNumberString size", Seen->BuildNumberStringSize, sizeof Build) ||
      !Run.True(SameBytes(Seen->BuildNumberString, Build, sizeof Build),
                "PcdBiosBuildNumberString") ||
      !Run.Equal("PcdBiosFamilyVersion", Seen->FamilyVersion, FW_TEST_SYSID_FAMILY_VERSION) ||
      !Run.Equal("PcdBiosMajorVersion", Seen->MajorVersion, FW_TEST_SYSID_MAJOR) ||
      !Run.Equal("PcdBiosPackedVersion", Seen->PackedVersion,
                 FW_TEST_SYSID_FAMILY_VERSION << 16 | FW_TEST_SYSID_MAJOR << 8 |
                     FW_TEST_SYSID_MINOR)) {
    return;
  }
  Run.Equal("writes of other tokens", Seen->OtherTokenWrites, 0);
}

// Both record checks do their own GetNext walk, so no entry depends on an earlier one.
const CHECK kSystemIdCheckList[] = {
    {"records-get-next", RecordsThroughGetNext},
    {"records-config-table", RecordsInTheConfigurationTable},
    {"published", PublishedBesideTheRecords},
};

} // namespace

const CHECK_TABLE gSystemIdStringsChecks = {"smbios", kSystemIdCheckList,
                                            ARRAY_SIZE(kSystemIdCheckList)};
