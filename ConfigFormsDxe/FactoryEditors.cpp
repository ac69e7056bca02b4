// The editors of "Set Machine Unique Data" and "System IDs": the asset tracking number and the
// ownership tag, the feature byte, the build id, the five machine-unique-data texts and the
// SMBIOS UUID override.  Each works on the browser's copy of its varstore; the value reaches the
// variable (or SMM) only when the form is saved, through RouteConfig.  One text editor does the
// dialog work for all of them.
#include "ConfigFormsDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/FactoryData.h>
#include <Platform/PlatformGuids.h>
#include <SmmChannel/SmmChannel.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>

namespace {

// Message strings of the editors.
constexpr UINT16 kStrOk = 271;
constexpr UINT16 kStrEmpty = 790;
constexpr UINT16 kStrCurrentSetting = 907;
constexpr UINT16 kStrClearHint = 908;
constexpr UINT16 kStrFeatureByteCrcFailed = 912;
constexpr UINT16 kStrFeatureByte = 1103;
constexpr UINT16 kStrSmbiosUuid = 1162;

// A current-setting text longer than this is split into pieces of at most this many units.
constexpr UINTN kLineUnits = 90;
constexpr UINTN kPieceIndent = 4;
// Lines of the editor: label, blank, current setting (label line and at most three pieces of a
// 249-unit value), blank, hint; the pointer array holds them and its NULL.
constexpr UINTN kMaxLines = 9;

constexpr UINTN kUuidBytes = 16;
constexpr UINTN kUuidTextUnits = 33;

CHAR16 *MessageString(UINT16 Id) {
  return GetStringPlatformLangElseEnUs(gMessageStringHandle, Id);
}

// The length of a field of Limit units: up to its first NUL, or Limit when it holds none (the
// editor never reads past the field it edits).
UINTN FieldLength(CONST CHAR16 *Value, UINTN Limit) {
  UINTN Length = 0;
  while (Length < Limit && Value[Length] != 0) {
    ++Length;
  }
  return Length;
}

typedef struct {
  POPUP_LINE *Lines[kMaxLines + 1]; // NULL-terminated
  UINTN Count;
} EDITOR_LINES;

VOID FreeLines(EDITOR_LINES *Lines) {
  for (UINTN Index = 0; Index < Lines->Count; ++Index) {
    POPUP_LINE Line;
    CopyMem(&Line, Lines->Lines[Index], sizeof(Line)); // the record is packed: read it whole
    if (Line.Text != NULL) {
      FreePool(Line.Text);
    }
    FreePool(Lines->Lines[Index]);
    Lines->Lines[Index] = NULL;
  }
  Lines->Count = 0;
}

// Adds a line that takes over Text (pool); EFI_OUT_OF_RESOURCES frees it.
EFI_STATUS AddLine(EDITOR_LINES *Lines, UINT8 Kind, CHAR16 *Text) {
  if (Text == NULL) {
    return EFI_OUT_OF_RESOURCES;
  }
  if (Lines->Count == kMaxLines) {
    FreePool(Text);
    return EFI_OUT_OF_RESOURCES;
  }
  auto *Line = static_cast<POPUP_LINE *>(AllocateZeroPool(sizeof(POPUP_LINE)));
  if (Line == NULL) {
    FreePool(Text);
    return EFI_OUT_OF_RESOURCES;
  }
  POPUP_LINE Record = {};
  Record.Kind = Kind;
  Record.Text = Text;
  CopyMem(Line, &Record, sizeof(Record));
  Lines->Lines[Lines->Count++] = Line;
  return EFI_SUCCESS;
}

// Units [From, From + Count) of Source behind Indent blanks, as a new NUL-terminated text.
CHAR16 *Piece(CONST CHAR16 *Source, UINTN From, UINTN Count, UINTN Indent) {
  auto *Text = static_cast<CHAR16 *>(AllocateZeroPool((Indent + Count + 1) * sizeof(CHAR16)));
  if (Text != NULL) {
    for (UINTN Index = 0; Index < Indent; ++Index) {
      Text[Index] = u' ';
    }
    CopyMem(Text + Indent, Source + From, Count * sizeof(CHAR16));
  }
  return Text;
}

// The current-setting line or lines: "Current Setting:" and the shown part of the value.
EFI_STATUS AddCurrentSetting(EDITOR_LINES *Lines, CONST CHAR16 *Label, CONST CHAR16 *Value,
                             UINTN Shown) {
  UINTN LabelLength = StrLen(Label);
  if (Shown == 0) {
    return AddLine(Lines, POPUP_LINE_KIND_TEXT, Piece(Label, 0, LabelLength, 0));
  }
  if (LabelLength + 1 + Shown <= kLineUnits) {
    auto *Text =
        static_cast<CHAR16 *>(AllocateZeroPool((LabelLength + 1 + Shown + 1) * sizeof(CHAR16)));
    if (Text != NULL) {
      CopyMem(Text, Label, LabelLength * sizeof(CHAR16));
      Text[LabelLength] = u' ';
      CopyMem(Text + LabelLength + 1, Value, Shown * sizeof(CHAR16));
    }
    return AddLine(Lines, POPUP_LINE_KIND_TEXT, Text);
  }
  // The label alone, then N pieces whose sizes differ by at most one, the longer ones first.
  EFI_STATUS Status = AddLine(Lines, POPUP_LINE_KIND_TEXT, Piece(Label, 0, LabelLength, 0));
  UINTN Pieces = (Shown + kLineUnits - 1) / kLineUnits;
  UINTN From = 0;
  for (UINTN Index = 0; Index < Pieces && Status == EFI_SUCCESS; ++Index) {
    UINTN Count = Shown / Pieces + (Index < Shown % Pieces ? 1 : 0);
    Status = AddLine(Lines, POPUP_LINE_KIND_TEXT, Piece(Value, From, Count, kPieceIndent));
    From += Count;
  }
  return Status;
}

BOOLEAN BlanksOnly(CONST CHAR16 *Value, UINTN Length) {
  for (UINTN Index = 0; Index < Length; ++Index) {
    if (Value[Index] != u' ') {
      return FALSE;
    }
  }
  return TRUE;
}

// The shared text editor: shows the field's current setting and lets the user type a new value
// of at most Limit - 1 units into Value (Limit units).  A single blank typed alone clears the
// field; an empty entry leaves it as it is.  Returns the dialog's status.
EFI_STATUS TextEditor(CHAR16 *Value, UINTN Limit, CONST CHAR16 *Label, BOOLEAN ShowClearHint) {
  if (Label == NULL) {
    return EFI_BAD_BUFFER_SIZE;
  }
  if (Value == NULL || Limit < 2 || Limit > 0xFFFF) {
    return EFI_INVALID_PARAMETER;
  }
  POPUP_DIALOG_PROTOCOL *Popup = NULL;
  EFI_STATUS Status = LocatePopupDialog(&Popup);
  if (Status != EFI_SUCCESS) {
    return Status;
  }
  UINTN Length = FieldLength(Value, Limit);
  UINTN Shown = Length >= Limit ? Limit - 1 : Length;
  if (Shown == Length && BlanksOnly(Value, Length)) {
    Shown = 0;
  }

  EDITOR_LINES Lines = {};
  CHAR16 *Title = MessageString(kStrEmpty);
  CHAR16 *CurrentLabel = MessageString(kStrCurrentSetting);
  Status = Title != NULL && CurrentLabel != NULL ? EFI_SUCCESS : EFI_NOT_FOUND;
  if (Status == EFI_SUCCESS) {
    Status = AddLine(&Lines, POPUP_LINE_KIND_TEXT, Piece(Label, 0, StrLen(Label), 0));
  }
  if (Status == EFI_SUCCESS) {
    Status = AddLine(&Lines, POPUP_LINE_KIND_TEXT, MessageString(kStrEmpty));
  }
  if (Status == EFI_SUCCESS) {
    Status = AddCurrentSetting(&Lines, CurrentLabel, Value, Shown);
  }
  if (Status == EFI_SUCCESS) {
    Status = AddLine(&Lines, POPUP_LINE_KIND_TEXT, MessageString(kStrEmpty));
  }
  if (Status == EFI_SUCCESS) {
    Status = ShowClearHint ? AddLine(&Lines, POPUP_LINE_KIND_HINT, MessageString(kStrClearHint))
                           : AddLine(&Lines, POPUP_LINE_KIND_TEXT, MessageString(kStrEmpty));
  }

  UINT16 Typed = 0;
  CHAR16 *Input = NULL;
  if (Status == EFI_SUCCESS) {
    Status =
        Popup->TextInput(Title, 0, Lines.Lines, 0, static_cast<UINT16>(Limit - 1), &Typed, &Input);
  }
  if (Status == EFI_SUCCESS && Typed != 0 && Input != NULL) {
    ZeroMem(Value, Limit * sizeof(CHAR16));
    if (!(Typed == 1 && Input[0] == u' ')) {
      UINTN Copy = Typed < Limit - 1 ? Typed : Limit - 1;
      CopyMem(Value, Input, Copy * sizeof(CHAR16));
    }
  }
  if (Input != NULL) {
    FreePool(Input);
  }
  FreeLines(&Lines);
  if (CurrentLabel != NULL) {
    FreePool(CurrentLabel);
  }
  if (Title != NULL) {
    FreePool(Title);
  }
  return Status;
}

// One edited text field of a varstore.
typedef struct {
  UINT16 QuestionId;
  CONST EFI_GUID *Guid;
  CONST CHAR16 *Varstore;
  UINT16 VarstoreSize;
  UINT16 Offset; // bytes
  UINT16 Limit;  // units
  UINT16 LabelId;
  BOOLEAN ClearHint;
} TEXT_FIELD;

constexpr TEXT_FIELD kTextFields[] = {
    {8192, &gPlatformSetupVariableGuid, QX_TAGS_VARIABLE_NAME, sizeof(QX_TAGS_RECORD),
     OFFSET_OF(QX_TAGS_RECORD, AssetTrackingNumber), 81, 1147, TRUE},
    {8197, &gPlatformSetupVariableGuid, QX_TAGS_VARIABLE_NAME, sizeof(QX_TAGS_RECORD),
     OFFSET_OF(QX_TAGS_RECORD, OwnershipTag), 81, 1148, TRUE},
    {4105, &gFactoryDataVariableGuid, BUILD_ID_VARIABLE_NAME, sizeof(BUILD_ID_RECORD), 0, 55, 994,
     TRUE},
    {4106, &gFactoryDataVariableGuid, QX_MUD_VARIABLE_NAME, sizeof(QX_MUD_RECORD),
     OFFSET_OF(QX_MUD_RECORD, SerialNumber), 33, 1052, TRUE},
    {4107, &gFactoryDataVariableGuid, QX_MUD_VARIABLE_NAME, sizeof(QX_MUD_RECORD),
     OFFSET_OF(QX_MUD_RECORD, SkuNumber), 49, 1002, TRUE},
    {4108, &gFactoryDataVariableGuid, QX_MUD_VARIABLE_NAME, sizeof(QX_MUD_RECORD),
     OFFSET_OF(QX_MUD_RECORD, ProductFamily), 49, 1149, TRUE},
    {4109, &gFactoryDataVariableGuid, QX_MUD_VARIABLE_NAME, sizeof(QX_MUD_RECORD),
     OFFSET_OF(QX_MUD_RECORD, SystemBoardCtNumber), 15, 1000, TRUE},
    {4110, &gFactoryDataVariableGuid, QX_MUD_VARIABLE_NAME, sizeof(QX_MUD_RECORD),
     OFFSET_OF(QX_MUD_RECORD, ProductName), 41, 1043, TRUE},
};
static_assert(OFFSET_OF(QX_TAGS_RECORD, OwnershipTag) == 162, "the ownership tag at byte 162");
static_assert(OFFSET_OF(QX_MUD_RECORD, SkuNumber) == 66, "the SKU number at byte 66");
static_assert(OFFSET_OF(QX_MUD_RECORD, ProductFamily) == 164, "the product family at byte 164");
static_assert(OFFSET_OF(QX_MUD_RECORD, SystemBoardCtNumber) == 262, "the CT number at byte 262");
static_assert(OFFSET_OF(QX_MUD_RECORD, ProductName) == 292, "the product name at byte 292");

CONST TEXT_FIELD *FieldOf(UINT16 QuestionId) {
  for (CONST TEXT_FIELD &Field : kTextFields) {
    if (Field.QuestionId == QuestionId) {
      return &Field;
    }
  }
  return NULL;
}

// Edits one field on the browser's copy of its varstore and hands the copy back.
EFI_STATUS EditTextField(CONST TEXT_FIELD *Field) {
  auto *Buffer = static_cast<UINT8 *>(AllocateZeroPool(Field->VarstoreSize));
  if (Buffer == NULL) {
    return EFI_OUT_OF_RESOURCES;
  }
  EFI_STATUS Status = EFI_NOT_FOUND;
  if (HiiGetBrowserData(Field->Guid, Field->Varstore, Field->VarstoreSize, Buffer)) {
    CHAR16 *Label = MessageString(Field->LabelId);
    Status = TextEditor(reinterpret_cast<CHAR16 *>(Buffer + Field->Offset), Field->Limit, Label,
                        Field->ClearHint);
    if (Label != NULL) {
      FreePool(Label);
    }
    if (Status == EFI_SUCCESS &&
        !HiiSetBrowserData(Field->Guid, Field->Varstore, Field->VarstoreSize, Buffer, NULL)) {
      Status = EFI_NOT_FOUND;
    }
  }
  FreePool(Buffer);
  return Status;
}

BOOLEAN IsQuestion(CONST SETUP_CALLBACK_CONTEXT *Context, UINT16 First, UINT16 Last) {
  return Context != NULL && Context->QuestionId >= First && Context->QuestionId <= Last;
}

INTN HexValue(CHAR16 Unit) {
  if (Unit >= u'0' && Unit <= u'9') {
    return Unit - u'0';
  }
  if (Unit >= u'A' && Unit <= u'F') {
    return Unit - u'A' + 10;
  }
  if (Unit >= u'a' && Unit <= u'f') {
    return Unit - u'a' + 10;
  }
  return -1;
}

// The UUID text: hexadecimal digits up to the first other unit, two per byte (high nibble
// first), an odd last digit giving a low nibble of 0.  Exactly 16 bytes, neither all 0xFF nor all
// zero, or EFI_INVALID_PARAMETER.
EFI_STATUS ParseUuidText(CONST CHAR16 *Text, UINTN Units, UINT8 *Uuid) {
  UINTN Digits = 0;
  while (Digits < Units && HexValue(Text[Digits]) >= 0) {
    ++Digits;
  }
  if ((Digits + 1) / 2 != kUuidBytes) {
    return EFI_INVALID_PARAMETER;
  }
  BOOLEAN AllOnes = TRUE;
  BOOLEAN AllZero = TRUE;
  for (UINTN Index = 0; Index < kUuidBytes; ++Index) {
    UINTN High = static_cast<UINTN>(HexValue(Text[2 * Index]));
    UINTN Low = 2 * Index + 1 < Digits ? static_cast<UINTN>(HexValue(Text[2 * Index + 1])) : 0;
    Uuid[Index] = static_cast<UINT8>(High << 4 | Low);
    AllOnes = AllOnes && Uuid[Index] == 0xFF;
    AllZero = AllZero && Uuid[Index] == 0;
  }
  return AllOnes || AllZero ? EFI_INVALID_PARAMETER : EFI_SUCCESS;
}

} // namespace

EFI_STATUS EFIAPI TagEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (Context == NULL || (Context->QuestionId != 8192 && Context->QuestionId != 8197)) {
    return EFI_INVALID_PARAMETER;
  }
  return EditTextField(FieldOf(Context->QuestionId));
}

EFI_STATUS EFIAPI BuildIdEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsQuestion(Context, 4105, 4105)) {
    return EFI_INVALID_PARAMETER;
  }
  return EditTextField(FieldOf(4105));
}

EFI_STATUS EFIAPI MachineUniqueDataEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsQuestion(Context, 4106, 4110)) {
    return EFI_INVALID_PARAMETER;
  }
  return EditTextField(FieldOf(Context->QuestionId));
}

EFI_STATUS EFIAPI FeatureByteEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsQuestion(Context, 4104, 4104)) {
    return EFI_INVALID_PARAMETER;
  }
  // One zeroed unit more than the varstore: the SMM copy is sized by the text's NUL, which a
  // field filled to its last unit does not have.
  constexpr UINTN Size = sizeof(FACTORY_CONFIG_RECORD);
  auto *Buffer = static_cast<UINT8 *>(AllocateZeroPool(Size + sizeof(CHAR16)));
  if (Buffer == NULL) {
    return EFI_OUT_OF_RESOURCES;
  }
  EFI_STATUS Status = EFI_NOT_FOUND;
  if (HiiGetBrowserData(&gFactoryDataVariableGuid, FACTORY_CONFIG_VARIABLE_NAME, Size, Buffer)) {
    CHAR16 *Label = MessageString(kStrFeatureByte);
    Status = TextEditor(reinterpret_cast<CHAR16 *>(Buffer), FACTORY_CONFIG_CHARS, Label, FALSE);
    if (Label != NULL) {
      FreePool(Label);
    }
    if (Status == EFI_SUCCESS) {
      SMM_FACTORY_WRITE Record = {};
      Record.Kind = SMM_FACTORY_WRITE_CHECK_FEATURE_TEXT;
      Record.Text = reinterpret_cast<CHAR16 *>(Buffer);
      Record.Status = EFI_INVALID_PARAMETER;
      if (SmmChannelSendFactoryWrite(&Record, Size + sizeof(CHAR16)) == EFI_SUCCESS) {
        if (!HiiSetBrowserData(&gFactoryDataVariableGuid, FACTORY_CONFIG_VARIABLE_NAME, Size,
                               Buffer, NULL)) {
          Status = EFI_NOT_FOUND;
        }
      } else {
        // The browser's copy keeps its old value.
        (VOID) ShowMessageDialog(kStrFeatureByte, FALSE, 0, kStrOk, 1, kStrFeatureByteCrcFailed);
        Status = EFI_CRC_ERROR;
      }
    }
  }
  FreePool(Buffer);
  return Status;
}

EFI_STATUS EFIAPI SmbiosUuidEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (!IsQuestion(Context, 12333, 12333)) {
    return EFI_INVALID_PARAMETER;
  }
  UINT8 Uuid[kUuidBytes] = {};
  if (!HiiGetBrowserData(&gFactoryDataVariableGuid, UUID_OVERRIDE_VARIABLE_NAME, sizeof(Uuid),
                         Uuid)) {
    return EFI_NOT_FOUND;
  }
  CHAR16 Text[kUuidTextUnits] = {};
  BOOLEAN Assigned = FALSE;
  for (UINTN Index = 0; Index < kUuidBytes; ++Index) {
    Assigned = Assigned || Uuid[Index] != 0xFF;
  }
  if (Assigned) {
    static constexpr CHAR16 kDigits[] = u"0123456789ABCDEF";
    for (UINTN Index = 0; Index < kUuidBytes; ++Index) {
      Text[2 * Index] = kDigits[Uuid[Index] >> 4];
      Text[2 * Index + 1] = kDigits[Uuid[Index] & 0x0F];
    }
  }
  CHAR16 *Label = MessageString(kStrSmbiosUuid);
  EFI_STATUS Status = TextEditor(Text, kUuidTextUnits, Label, TRUE);
  if (Label != NULL) {
    FreePool(Label);
  }
  if (Status != EFI_SUCCESS) {
    return Status;
  }
  UINT8 Parsed[kUuidBytes];
  Status = ParseUuidText(Text, kUuidTextUnits, Parsed);
  if (Status != EFI_SUCCESS) {
    return Status;
  }
  if (!HiiSetBrowserData(&gFactoryDataVariableGuid, UUID_OVERRIDE_VARIABLE_NAME, sizeof(Parsed),
                         Parsed, NULL)) {
    return EFI_NOT_FOUND;
  }
  return EFI_SUCCESS;
}
