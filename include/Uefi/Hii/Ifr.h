// Internal Forms Representation: the opcodes of a forms package and their binary layouts.
//
// A forms package is a sequence of opcodes.  Each starts with EFI_IFR_OP_HEADER; an opcode with
// the Scope bit opens a scope that runs up to the matching EFI_IFR_END.  Every structure here is
// packed and its size pinned: the length an opcode carries in its header is the size of its
// structure, except for the value-carrying ones (ONE_OF, NUMERIC, ONE_OF_OPTION, DEFAULT) whose
// length follows the width of their value, and the ones with trailing names or GUID lists.
#pragma once

#include <Uefi/Base.h>
#include <Uefi/Hii/HiiPackage.h>

// ---------------------------------------------------------------------------------------------
// Opcodes
// ---------------------------------------------------------------------------------------------
#define EFI_IFR_FORM_OP                0x01
#define EFI_IFR_SUBTITLE_OP            0x02
#define EFI_IFR_TEXT_OP                0x03
#define EFI_IFR_IMAGE_OP               0x04
#define EFI_IFR_ONE_OF_OP              0x05
#define EFI_IFR_CHECKBOX_OP            0x06
#define EFI_IFR_NUMERIC_OP             0x07
#define EFI_IFR_PASSWORD_OP            0x08
#define EFI_IFR_ONE_OF_OPTION_OP       0x09
#define EFI_IFR_SUPPRESS_IF_OP         0x0A
#define EFI_IFR_LOCKED_OP              0x0B
// Two layouts share this opcode: EFI_IFR_ACTION (15 bytes) and EFI_IFR_ACTION_1 (13 bytes). The
// header's Length tells whether QuestionConfig is there to be read.
#define EFI_IFR_ACTION_OP              0x0C
#define EFI_IFR_RESET_BUTTON_OP        0x0D
#define EFI_IFR_FORM_SET_OP            0x0E
// The five REF layouts share this opcode and are told apart by the header's Length: 13 is REF5, 15
// REF, 17 REF2, 33 REF3 and 35 REF4. Check Length before reading past the question header.
#define EFI_IFR_REF_OP                 0x0F
#define EFI_IFR_NO_SUBMIT_IF_OP        0x10
#define EFI_IFR_INCONSISTENT_IF_OP     0x11
#define EFI_IFR_EQ_ID_VAL_OP           0x12
#define EFI_IFR_EQ_ID_ID_OP            0x13
#define EFI_IFR_EQ_ID_VAL_LIST_OP      0x14
// Expressions are stored in postfix order: operands come first and push their values, then the
// operator pops them and pushes its result. "A and B" is therefore encoded as A, B, AND.
#define EFI_IFR_AND_OP                 0x15
#define EFI_IFR_OR_OP                  0x16
#define EFI_IFR_NOT_OP                 0x17
#define EFI_IFR_RULE_OP                0x18
#define EFI_IFR_GRAY_OUT_IF_OP         0x19
#define EFI_IFR_DATE_OP                0x1A
#define EFI_IFR_TIME_OP                0x1B
#define EFI_IFR_STRING_OP              0x1C
#define EFI_IFR_REFRESH_OP             0x1D
#define EFI_IFR_DISABLE_IF_OP          0x1E
#define EFI_IFR_ANIMATION_OP           0x1F
#define EFI_IFR_TO_LOWER_OP            0x20
#define EFI_IFR_TO_UPPER_OP            0x21
#define EFI_IFR_MAP_OP                 0x22
#define EFI_IFR_ORDERED_LIST_OP        0x23
#define EFI_IFR_VARSTORE_OP            0x24
#define EFI_IFR_VARSTORE_NAME_VALUE_OP 0x25
#define EFI_IFR_VARSTORE_EFI_OP        0x26
#define EFI_IFR_VARSTORE_DEVICE_OP     0x27
#define EFI_IFR_VERSION_OP             0x28
// Closes the innermost open scope. A missing or extra one shifts the nesting of what follows, so
// code that inserts opcodes must keep them balanced.
#define EFI_IFR_END_OP                 0x29
#define EFI_IFR_MATCH_OP               0x2A
#define EFI_IFR_GET_OP                 0x2B
#define EFI_IFR_SET_OP                 0x2C
#define EFI_IFR_READ_OP                0x2D
#define EFI_IFR_WRITE_OP               0x2E
#define EFI_IFR_EQUAL_OP               0x2F
#define EFI_IFR_NOT_EQUAL_OP           0x30
#define EFI_IFR_GREATER_THAN_OP        0x31
#define EFI_IFR_GREATER_EQUAL_OP       0x32
#define EFI_IFR_LESS_THAN_OP           0x33
#define EFI_IFR_LESS_EQUAL_OP          0x34
#define EFI_IFR_BITWISE_AND_OP         0x35
#define EFI_IFR_BITWISE_OR_OP          0x36
#define EFI_IFR_BITWISE_NOT_OP         0x37
#define EFI_IFR_SHIFT_LEFT_OP          0x38
#define EFI_IFR_SHIFT_RIGHT_OP         0x39
#define EFI_IFR_ADD_OP                 0x3A
#define EFI_IFR_SUBTRACT_OP            0x3B
#define EFI_IFR_MULTIPLY_OP            0x3C
#define EFI_IFR_DIVIDE_OP              0x3D
#define EFI_IFR_MODULO_OP              0x3E
#define EFI_IFR_RULE_REF_OP            0x3F
#define EFI_IFR_QUESTION_REF1_OP       0x40
#define EFI_IFR_QUESTION_REF2_OP       0x41
#define EFI_IFR_UINT8_OP               0x42
#define EFI_IFR_UINT16_OP              0x43
#define EFI_IFR_UINT32_OP              0x44
#define EFI_IFR_UINT64_OP              0x45
#define EFI_IFR_TRUE_OP                0x46
#define EFI_IFR_FALSE_OP               0x47
#define EFI_IFR_TO_UINT_OP             0x48
#define EFI_IFR_TO_STRING_OP           0x49
#define EFI_IFR_TO_BOOLEAN_OP          0x4A
#define EFI_IFR_MID_OP                 0x4B
#define EFI_IFR_FIND_OP                0x4C
#define EFI_IFR_TOKEN_OP               0x4D
#define EFI_IFR_STRING_REF1_OP         0x4E
#define EFI_IFR_STRING_REF2_OP         0x4F
#define EFI_IFR_CONDITIONAL_OP         0x50
#define EFI_IFR_QUESTION_REF3_OP       0x51
#define EFI_IFR_ZERO_OP                0x52
#define EFI_IFR_ONE_OP                 0x53
#define EFI_IFR_ONES_OP                0x54
#define EFI_IFR_UNDEFINED_OP           0x55
#define EFI_IFR_LENGTH_OP              0x56
#define EFI_IFR_DUP_OP                 0x57
#define EFI_IFR_THIS_OP                0x58
#define EFI_IFR_SPAN_OP                0x59
#define EFI_IFR_VALUE_OP               0x5A
// Used for both EFI_IFR_DEFAULT, with an inline value, and EFI_IFR_DEFAULT_2, which stops after
// Type.
#define EFI_IFR_DEFAULT_OP             0x5B
#define EFI_IFR_DEFAULTSTORE_OP        0x5C
#define EFI_IFR_FORM_MAP_OP            0x5D
#define EFI_IFR_CATENATE_OP            0x5E
// Starts a second level of dispatch: the GUID after the header decides how the remaining bytes are
// read.
#define EFI_IFR_GUID_OP                0x5F
#define EFI_IFR_SECURITY_OP            0x60
#define EFI_IFR_MODAL_TAG_OP           0x61
#define EFI_IFR_REFRESH_ID_OP          0x62
#define EFI_IFR_WARNING_IF_OP          0x63
#define EFI_IFR_MATCH2_OP              0x64

// ---------------------------------------------------------------------------------------------
// Value types
// ---------------------------------------------------------------------------------------------
#define EFI_IFR_TYPE_NUM_SIZE_8  0x00
// The four numeric types have the same numbers as EFI_IFR_NUMERIC_SIZE_1 to _8, so the width in
// bytes is 1 << type. Type 2 gives 4 bytes.
#define EFI_IFR_TYPE_NUM_SIZE_16 0x01
#define EFI_IFR_TYPE_NUM_SIZE_32 0x02
#define EFI_IFR_TYPE_NUM_SIZE_64 0x03
#define EFI_IFR_TYPE_BOOLEAN     0x04
#define EFI_IFR_TYPE_TIME        0x05
#define EFI_IFR_TYPE_DATE        0x06
#define EFI_IFR_TYPE_STRING      0x07
#define EFI_IFR_TYPE_OTHER       0x08
#define EFI_IFR_TYPE_UNDEFINED   0x09
#define EFI_IFR_TYPE_ACTION      0x0A
// EFI_IFR_TYPE_VALUE has no member for this type; EFI_HII_VALUE carries such bytes through Buffer
// and BufferLen.
#define EFI_IFR_TYPE_BUFFER      0x0B
#define EFI_IFR_TYPE_REF         0x0C

// Question flags (EFI_IFR_QUESTION_HEADER.Flags).
#define EFI_IFR_FLAG_READ_ONLY          0x01
#define EFI_IFR_FLAG_CALLBACK           0x04
#define EFI_IFR_FLAG_RESET_REQUIRED     0x10
#define EFI_IFR_FLAG_REST_STYLE         0x20
#define EFI_IFR_FLAG_RECONNECT_REQUIRED 0x40
#define EFI_IFR_FLAG_OPTIONS_ONLY       0x80

// Default stores.
#define EFI_HII_DEFAULT_CLASS_STANDARD      0x0000
#define EFI_HII_DEFAULT_CLASS_MANUFACTURING 0x0001
#define EFI_HII_DEFAULT_CLASS_SAFE          0x0002

#pragma pack(push, 1)

// A form that opens a scope is encoded as 01 86 and then its fields: opcode 0x01, Length 6 in the
// low seven bits, Scope in bit 7. Reading the second byte as a plain length would give 134. Seven
// bits also limit an opcode to 127 bytes. A parser advances by Length, so a value below 2 must be
// rejected; zero would never move it forward.
typedef struct {
  UINT8 OpCode;
  UINT8 Length : 7; // whole opcode, header included
  UINT8 Scope : 1;
} EFI_IFR_OP_HEADER;

// Both are ids into the string packages of the same package list, not text; id 0 means no string.
typedef struct {
  EFI_STRING_ID Prompt;
  EFI_STRING_ID Help;
} EFI_IFR_STATEMENT_HEADER;

// Storage of a question: VarOffset for buffer and EFI varstores, VarName for name/value stores.
typedef struct {
  EFI_IFR_STATEMENT_HEADER Header;
  // Expressions and cross references name a question by this id, so it has to be unique within the
  // formset. Zero is not a valid id.
  EFI_QUESTION_ID QuestionId;
  // Matches the VarStoreId of a varstore opcode in the formset; 0 means the question has no
  // storage.
  EFI_VARSTORE_ID VarStoreId;
  // Both members are 16 bits wide and nothing in this header says which one applies. Find the
  // varstore by VarStoreId first, then choose by its kind.
  union {
    EFI_STRING_ID VarName;
    UINT16 VarOffset;
  } VarStoreInfo;
  // These are the general question flags at offset 10. Checkbox, numeric, date and similar opcodes
  // have a second Flags byte of their own at offset 13 of the opcode, with unrelated bit meanings.
  UINT8 Flags;
} EFI_IFR_QUESTION_HEADER;

typedef struct {
  UINT8 Hour;
  UINT8 Minute;
  UINT8 Second;
} EFI_HII_TIME;

typedef struct {
  UINT16 Year;
  UINT8 Month;
  UINT8 Day;
} EFI_HII_DATE;

// Holds the same four target fields as EFI_IFR_REF4, but with QuestionId before FormId. Copy field
// by field; a block copy from REF4 would swap the two ids.
typedef struct {
  EFI_QUESTION_ID QuestionId;
  EFI_FORM_ID FormId;
  EFI_GUID FormSetGuid;
  EFI_STRING_ID DevicePath;
} EFI_HII_REF;

// The value of a question or option; which member is meaningful follows EFI_IFR_TYPE_*.
typedef union {
  UINT8 u8;
  UINT16 u16;
  UINT32 u32;
  UINT64 u64;
  BOOLEAN b;
  EFI_HII_TIME time;
  EFI_HII_DATE date;
  // A string id, not characters.
  EFI_STRING_ID string;
  EFI_HII_REF ref;
} EFI_IFR_TYPE_VALUE;

// ---------------------------------------------------------------------------------------------
// Formset, form, statements
// ---------------------------------------------------------------------------------------------

// Followed by (Flags & 0x03) class GUIDs; the opcode's length counts them.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  EFI_STRING_ID FormSetTitle;
  EFI_STRING_ID Help;
  // Besides the GUID count in the low two bits, this fixes where the opcode ends: 23 + 16 * count.
  // Two class GUIDs give 55 bytes and the maximum of three gives 71, which still fits the 7-bit
  // Length. The GUIDs have no member here and start right after this byte.
  UINT8 Flags;
} EFI_IFR_FORM_SET;

#define EFI_IFR_FORM_SET_CLASS_GUID_COUNT_MASK 0x03

typedef struct {
  EFI_IFR_OP_HEADER Header;
  // Cross references and EFI_HII_REF use this id to name their target, so it must be unique in the
  // formset and not zero.
  EFI_FORM_ID FormId;
  EFI_STRING_ID FormTitle;
} EFI_IFR_FORM;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_STATEMENT_HEADER Statement;
  UINT8 Flags;
} EFI_IFR_SUBTITLE;

#define EFI_IFR_FLAGS_HORIZONTAL 0x01

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_STATEMENT_HEADER Statement;
  EFI_STRING_ID TextTwo;
} EFI_IFR_TEXT;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_STATEMENT_HEADER Statement;
  // Selects the default store whose values the button applies.
  EFI_DEFAULT_ID DefaultId;
} EFI_IFR_RESET_BUTTON;

// Cross references: REF goes to a form of the same formset; REF2 adds the question to select
// there; REF3 a formset; REF4 a device path; REF5 takes the target from the question's value.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  EFI_FORM_ID FormId;
} EFI_IFR_REF;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  EFI_FORM_ID FormId;
  EFI_QUESTION_ID QuestionId;
} EFI_IFR_REF2;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  EFI_FORM_ID FormId;
  EFI_QUESTION_ID QuestionId;
  // Despite the Id ending this is a full 16-byte GUID, which takes REF3 from 17 to 33 bytes.
  EFI_GUID FormSetId;
} EFI_IFR_REF3;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  EFI_FORM_ID FormId;
  EFI_QUESTION_ID QuestionId;
  EFI_GUID FormSetId;
  // Id of a string holding the device path as text, not a binary path.
  EFI_STRING_ID DevicePath;
} EFI_IFR_REF4;

// With no target fields of its own, the target comes from the question's value, read as
// EFI_HII_REF.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
} EFI_IFR_REF5;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  EFI_STRING_ID QuestionConfig;
} EFI_IFR_ACTION;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
} EFI_IFR_ACTION_1;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
} EFI_IFR_CHECKBOX;

// One bit per default store, standard and manufacturing; both may be set. EFI_IFR_ONE_OF_OPTION
// expresses the same two ideas with 0x10 and 0x20, so the constants are not interchangeable.
#define EFI_IFR_CHECKBOX_DEFAULT     0x01
#define EFI_IFR_CHECKBOX_DEFAULT_MFG 0x02

// Range of a numeric or one-of question; the member follows the width in Flags.
typedef union {
  struct {
    UINT8 MinValue;
    UINT8 MaxValue;
    UINT8 Step;
  } u8;
  struct {
    UINT16 MinValue;
    UINT16 MaxValue;
    UINT16 Step;
  } u16;
  struct {
    UINT32 MinValue;
    UINT32 MaxValue;
    UINT32 Step;
  } u32;
  struct {
    UINT64 MinValue;
    UINT64 MaxValue;
    UINT64 Step;
  } u64;
} MINMAXSTEP_DATA;

// Flags of NUMERIC and ONE_OF: width in bits 0-1, display form in bits 4-5.
#define EFI_IFR_NUMERIC_SIZE     0x03
#define EFI_IFR_NUMERIC_SIZE_1   0x00
#define EFI_IFR_NUMERIC_SIZE_2   0x01
#define EFI_IFR_NUMERIC_SIZE_4   0x02
#define EFI_IFR_NUMERIC_SIZE_8   0x03
#define EFI_IFR_DISPLAY          0x30
// Signed display is encoded as zero, so it cannot be tested as a bit. It also means that the range
// members, though declared unsigned, are to be compared as signed values of the given width.
#define EFI_IFR_DISPLAY_INT_DEC  0x00
#define EFI_IFR_DISPLAY_UINT_DEC 0x10
#define EFI_IFR_DISPLAY_UINT_HEX 0x20

// The encoded length is offsetof(data) + 3 * width.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
  MINMAXSTEP_DATA data;
} EFI_IFR_ONE_OF;

// Same layout as EFI_IFR_ONE_OF; OpCode tells them apart.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
  MINMAXSTEP_DATA data;
} EFI_IFR_NUMERIC;

// The encoded length is offsetof(Value) + the size of the value's type.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID Option;
  UINT8 Flags;
  // Gives both the active member of Value and the opcode's length: a UINT8 option takes 6 + 1 = 7
  // bytes and a UINT16 option 6 + 2 = 8, against a sizeof of 28.
  UINT8 Type;
  EFI_IFR_TYPE_VALUE Value;
} EFI_IFR_ONE_OF_OPTION;

#define EFI_IFR_OPTION_DEFAULT     0x10
#define EFI_IFR_OPTION_DEFAULT_MFG 0x20

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  // Sizes count characters, not bytes. Strings are stored as CHAR16, so a MaxSize of 10 needs 20
  // bytes of storage. One byte limits this field to 255, whereas EFI_IFR_PASSWORD uses 16-bit
  // sizes.
  UINT8 MinSize;
  UINT8 MaxSize;
  UINT8 Flags;
} EFI_IFR_STRING;

#define EFI_IFR_STRING_MULTI_LINE 0x01

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  UINT16 MinSize;
  UINT16 MaxSize;
} EFI_IFR_PASSWORD;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
} EFI_IFR_DATE;

#define EFI_QF_DATE_YEAR_SUPPRESS  0x01
#define EFI_QF_DATE_MONTH_SUPPRESS 0x02
#define EFI_QF_DATE_DAY_SUPPRESS   0x04
// A two-bit field, not two flags: mask with it and compare to the values below. The suppress bits
// are independent and can be combined. With the TIME or WAKEUP form the date lives in the
// real-time clock or its alarm instead of the question's varstore.
#define EFI_QF_DATE_STORAGE        0x30
#define QF_DATE_STORAGE_NORMAL     0x00
#define QF_DATE_STORAGE_TIME       0x10
#define QF_DATE_STORAGE_WAKEUP     0x20

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  UINT8 Flags;
} EFI_IFR_TIME;

#define QF_TIME_HOUR_SUPPRESS   0x01
#define QF_TIME_MINUTE_SUPPRESS 0x02
#define QF_TIME_SECOND_SUPPRESS 0x04
#define QF_TIME_STORAGE         0x30
#define QF_TIME_STORAGE_NORMAL  0x00
#define QF_TIME_STORAGE_TIME    0x10
#define QF_TIME_STORAGE_WAKEUP  0x20

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_IFR_QUESTION_HEADER Question;
  // Number of slots in the stored array. The slot width follows the type of the nested options, so
  // 4 containers of UINT16 options occupy 8 bytes.
  UINT8 MaxContainers;
  UINT8 Flags;
} EFI_IFR_ORDERED_LIST;

#define EFI_IFR_UNIQUE_SET   0x01
#define EFI_IFR_NO_EMPTY_SET 0x02

typedef struct {
  EFI_IFR_OP_HEADER Header;
  // In seconds; 0 turns automatic refresh off.
  UINT8 RefreshInterval;
} EFI_IFR_REFRESH;

// ---------------------------------------------------------------------------------------------
// Defaults and storage
// ---------------------------------------------------------------------------------------------

// The encoded length is offsetof(Value) + the size of the value's type.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  // Refers to the DefaultId of a default store, as declared by EFI_IFR_DEFAULTSTORE.
  UINT16 DefaultId;
  // Sets the length too: a UINT16 default is 5 + 2 = 7 bytes.
  UINT8 Type;
  EFI_IFR_TYPE_VALUE Value;
} EFI_IFR_DEFAULT;

// A default whose value is the expression in its scope.
typedef struct {
  // Matches EFI_IFR_DEFAULT up to Type, so the two can be read alike until Value, which lies
  // beyond the end of this one.
  EFI_IFR_OP_HEADER Header;
  UINT16 DefaultId;
  UINT8 Type;
} EFI_IFR_DEFAULT_2;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID DefaultName;
  UINT16 DefaultId;
} EFI_IFR_DEFAULTSTORE;

// Buffer varstore; Name is NUL-terminated ASCII and counted in the opcode's length.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  EFI_VARSTORE_ID VarStoreId;
  // Bytes in the buffer. A question stored here needs VarOffset plus its width to stay within this
  // size.
  UINT16 Size;
  // The declared byte already accounts for the terminator, so the encoded length is sizeof plus
  // the characters in the name: "Setup" gives 23 + 5 = 28.
  UINT8 Name[1];
} EFI_IFR_VARSTORE;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  // Here VarStoreId precedes Guid, the reverse of EFI_IFR_VARSTORE, so the two cannot be read
  // through one common structure.
  EFI_VARSTORE_ID VarStoreId;
  EFI_GUID Guid;
  UINT32 Attributes;
  UINT16 Size;
  // ASCII, whereas UEFI variable services take CHAR16 names; widen it before using it there.
  UINT8 Name[1];
} EFI_IFR_VARSTORE_EFI;

// Has no size because its questions are addressed by VarName, not by an offset.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_VARSTORE_ID VarStoreId;
  EFI_GUID Guid;
} EFI_IFR_VARSTORE_NAME_VALUE;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID DevicePath;
} EFI_IFR_VARSTORE_DEVICE;

// ---------------------------------------------------------------------------------------------
// Conditions and expressions
// ---------------------------------------------------------------------------------------------
typedef struct {
  // The expression is not a field. It comes first inside the scope, followed by the statements it
  // governs, so Scope must be set. Gray-out and disable conditions are built the same way and
  // differ in OpCode.
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_SUPPRESS_IF;

typedef struct {
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_GRAY_OUT_IF;

typedef struct {
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_DISABLE_IF;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  // Id of the message shown when the nested expression is true; a true result means failure.
  EFI_STRING_ID Error;
} EFI_IFR_INCONSISTENT_IF;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_STRING_ID Error;
} EFI_IFR_NO_SUBMIT_IF;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_QUESTION_ID QuestionId;
  // Limited to 16 bits. Comparing with something larger, such as 70000, takes a question
  // reference, a UINT32 constant and EQUAL.
  UINT16 Value;
} EFI_IFR_EQ_ID_VAL;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_QUESTION_ID QuestionId1;
  EFI_QUESTION_ID QuestionId2;
} EFI_IFR_EQ_ID_ID;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_QUESTION_ID QuestionId;
  // Counts values, not bytes. Three values give an opcode of 6 + 3 * 2 = 12 bytes, and the
  // 127-byte limit leaves room for 60. Check it against the header's Length before walking
  // ValueList.
  UINT16 ListLength;
  UINT16 ValueList[1];
} EFI_IFR_EQ_ID_VAL_LIST;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  // Pushes this question's current value, for use by a later operator.
  EFI_QUESTION_ID QuestionId;
} EFI_IFR_QUESTION_REF1;

typedef struct {
  // The constant opcodes differ in value width alone, giving lengths of 3, 4, 6 and 10 bytes for
  // the 8- to 64-bit forms.
  EFI_IFR_OP_HEADER Header;
  UINT8 Value;
} EFI_IFR_UINT8;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  UINT16 Value;
} EFI_IFR_UINT16;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  UINT32 Value;
} EFI_IFR_UINT32;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  UINT64 Value;
} EFI_IFR_UINT64;

typedef struct {
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_TRUE;

typedef struct {
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_FALSE;

typedef struct {
  // Operands are not nested in this opcode; they are the results of the expressions encoded before
  // it.
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_AND;

typedef struct {
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_OR;

typedef struct {
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_NOT;

typedef struct {
  EFI_IFR_OP_HEADER Header;
} EFI_IFR_END;

// ---------------------------------------------------------------------------------------------
// GUID-defined opcodes: labels, class and subclass
// ---------------------------------------------------------------------------------------------
typedef struct {
  EFI_IFR_OP_HEADER Header;
  // Compare this before interpreting what follows: ExtendOpCode at offset 18 has the meanings
  // below just for gEfiIfrTianoGuid.
  EFI_GUID Guid;
} EFI_IFR_GUID;

// The GUID of the extension opcodes the platform's forms use for labels (places where drivers
// insert opcodes at run time), the formset class and subclass, and the banner and timeout.
inline EFI_GUID gEfiIfrTianoGuid = {
    0x0F0B1735, 0x87A0, 0x4193, {0xB2, 0x66, 0x53, 0x8C, 0x38, 0xAF, 0x48, 0xCE}};

#define EFI_IFR_EXTEND_OP_LABEL    0x00
#define EFI_IFR_EXTEND_OP_BANNER   0x01
#define EFI_IFR_EXTEND_OP_TIMEOUT  0x02
#define EFI_IFR_EXTEND_OP_CLASS    0x03
#define EFI_IFR_EXTEND_OP_SUBCLASS 0x04

// End label of a start/end label pair.
#define EFI_IFR_LABEL_END_NUMBER 0xFFFF

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  UINT8 ExtendOpCode;
  // Sits at odd offset 19, as do the 16-bit fields after ExtendOpCode in the related structures,
  // so access it through the packed type, not a plain UINT16 pointer.
  UINT16 Number;
} EFI_IFR_GUID_LABEL;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  UINT8 ExtendOpCode;
  UINT16 Class;
} EFI_IFR_GUID_CLASS;

// Laid out exactly like the label and class opcodes, so ExtendOpCode has to be checked before the
// last field is given a meaning.
typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  UINT8 ExtendOpCode;
  UINT16 SubClass;
} EFI_IFR_GUID_SUBCLASS;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  UINT8 ExtendOpCode;
  EFI_STRING_ID Title;
  UINT16 LineNumber;
  UINT8 Alignment;
} EFI_IFR_GUID_BANNER;

typedef struct {
  EFI_IFR_OP_HEADER Header;
  EFI_GUID Guid;
  UINT8 ExtendOpCode;
  UINT16 TimeOut;
} EFI_IFR_GUID_TIMEOUT;

#pragma pack(pop)

// A question's value as the browser holds it: the type, the scalar value, and for strings and
// buffers the bytes.  Not a wire format.
typedef struct {
  // Declared after the pack is popped, so natural alignment applies: with 8-byte pointers Buffer
  // lands at 8, not 1.
  UINT8 Type;
  UINT8 *Buffer;
  UINT16 BufferLen;
  EFI_IFR_TYPE_VALUE Value;
} EFI_HII_VALUE;

// Class GUID of formsets that belong to the platform's setup.
inline EFI_GUID gEfiHiiPlatformSetupFormsetGuid = {
    0x93039971, 0x8545, 0x4B04, {0xB4, 0x5E, 0x32, 0xEB, 0x83, 0x26, 0x04, 0x0E}};

// The checks from here on stop the build if packing is lost or a field is moved or resized. A
// failure means the layout no longer matches the package bytes, so correct the structure, not the
// number.
static_assert(sizeof(EFI_IFR_OP_HEADER) == 2, "opcode header is 2 bytes");
static_assert(sizeof(EFI_IFR_STATEMENT_HEADER) == 4, "statement header is 4 bytes");
static_assert(sizeof(EFI_IFR_QUESTION_HEADER) == 11, "question header is 11 bytes");
static_assert(offsetof(EFI_IFR_QUESTION_HEADER, QuestionId) == 4, "QuestionId at 4");
static_assert(offsetof(EFI_IFR_QUESTION_HEADER, VarStoreId) == 6, "VarStoreId at 6");
static_assert(offsetof(EFI_IFR_QUESTION_HEADER, VarStoreInfo) == 8, "VarStoreInfo at 8");
static_assert(offsetof(EFI_IFR_QUESTION_HEADER, Flags) == 10, "Flags at 10");
static_assert(sizeof(EFI_HII_TIME) == 3 && sizeof(EFI_HII_DATE) == 4, "time 3, date 4 bytes");
static_assert(sizeof(EFI_HII_REF) == 22, "EFI_HII_REF is 22 bytes");
// Unpacked, the UINT64 member would round this up to 24.
static_assert(sizeof(EFI_IFR_TYPE_VALUE) == 22, "EFI_IFR_TYPE_VALUE is 22 bytes (packed)");
static_assert(sizeof(EFI_IFR_FORM_SET) == 23, "formset without class GUIDs is 23 bytes");
static_assert(offsetof(EFI_IFR_FORM_SET, FormSetTitle) == 18, "FormSetTitle at 18");
static_assert(sizeof(EFI_IFR_FORM) == 6, "form is 6 bytes");
static_assert(sizeof(EFI_IFR_SUBTITLE) == 7, "subtitle is 7 bytes");
static_assert(sizeof(EFI_IFR_TEXT) == 8, "text is 8 bytes");
static_assert(sizeof(EFI_IFR_RESET_BUTTON) == 8, "reset button is 8 bytes");
static_assert(sizeof(EFI_IFR_REF) == 15, "REF is 15 bytes");
static_assert(sizeof(EFI_IFR_REF2) == 17, "REF2 is 17 bytes");
static_assert(sizeof(EFI_IFR_REF3) == 33, "REF3 is 33 bytes");
static_assert(sizeof(EFI_IFR_REF4) == 35, "REF4 is 35 bytes");
static_assert(sizeof(EFI_IFR_REF5) == 13, "REF5 is 13 bytes");
static_assert(sizeof(EFI_IFR_ACTION) == 15, "action is 15 bytes");
static_assert(sizeof(EFI_IFR_ACTION_1) == 13, "action without config is 13 bytes");
static_assert(sizeof(EFI_IFR_CHECKBOX) == 14, "checkbox is 14 bytes");
static_assert(sizeof(MINMAXSTEP_DATA) == 24, "range union is 24 bytes");
// 2 bytes of header, 11 of question header and 1 of Flags put the range at 14, the base of the
// length formula.
static_assert(offsetof(EFI_IFR_ONE_OF, data) == 14, "one-of range at 14");
static_assert(offsetof(EFI_IFR_NUMERIC, data) == 14, "numeric range at 14");
static_assert(offsetof(EFI_IFR_ONE_OF_OPTION, Value) == 6, "option value at 6");
static_assert(sizeof(EFI_IFR_STRING) == 16, "string is 16 bytes");
static_assert(sizeof(EFI_IFR_PASSWORD) == 17, "password is 17 bytes");
static_assert(sizeof(EFI_IFR_DATE) == 14 && sizeof(EFI_IFR_TIME) == 14, "date, time 14 bytes");
static_assert(sizeof(EFI_IFR_ORDERED_LIST) == 15, "ordered list is 15 bytes");
static_assert(offsetof(EFI_IFR_DEFAULT, Value) == 5, "default value at 5");
static_assert(sizeof(EFI_IFR_DEFAULT_2) == 5, "default with expression is 5 bytes");
static_assert(sizeof(EFI_IFR_DEFAULTSTORE) == 6, "default store is 6 bytes");
// This offset, not sizeof, is where the name begins.
static_assert(offsetof(EFI_IFR_VARSTORE, Name) == 22, "buffer varstore name at 22");
static_assert(offsetof(EFI_IFR_VARSTORE, Size) == 20, "buffer varstore size at 20");
static_assert(offsetof(EFI_IFR_VARSTORE_EFI, Name) == 26, "EFI varstore name at 26");
static_assert(sizeof(EFI_IFR_VARSTORE_NAME_VALUE) == 20, "name/value varstore is 20 bytes");
static_assert(sizeof(EFI_IFR_EQ_ID_VAL) == 6, "EQ_ID_VAL is 6 bytes");
static_assert(sizeof(EFI_IFR_EQ_ID_ID) == 6, "EQ_ID_ID is 6 bytes");
static_assert(sizeof(EFI_IFR_TRUE) == 2 && sizeof(EFI_IFR_END) == 2, "bare opcodes are 2 bytes");
static_assert(sizeof(EFI_IFR_GUID) == 18, "GUID opcode is 18 bytes");
static_assert(sizeof(EFI_IFR_GUID_LABEL) == 21, "label is 21 bytes");
static_assert(sizeof(EFI_IFR_GUID_CLASS) == 21, "class is 21 bytes");
static_assert(sizeof(EFI_IFR_GUID_SUBCLASS) == 21, "subclass is 21 bytes");
static_assert(sizeof(EFI_IFR_GUID_BANNER) == 24, "banner is 24 bytes");
