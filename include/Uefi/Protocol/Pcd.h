// Dynamic PCD access in DXE.
//
// EFI_PCD_PROTOCOL addresses a PCD by token space GUID and token number.  PCD_PROTOCOL addresses
// it by the token number of this build's PCD database (and the *Ex members by token space).
// Member order is the published one; modules and the emulator rely on member indices, which the
// static_asserts below pin.
#pragma once

#include <Uefi/Base.h>

// ---------------------------------------------------------------------------------------------
// EFI_PCD_PROTOCOL
// ---------------------------------------------------------------------------------------------
#define EFI_PCD_PROTOCOL_GUID                                                                      \
  {                                                                                                \
    0x13a3f0f6, 0x264a, 0x3ef0, {                                                                  \
      0xf2, 0xe0, 0xde, 0xc5, 0x12, 0x34, 0x2f, 0x34                                               \
    }                                                                                              \
  }
// The inline variable gives all translation units that include the header one shared object, so no
// separate source file has to define the GUID.
inline EFI_GUID gEfiPcdProtocolGuid = EFI_PCD_PROTOCOL_GUID;

// Zero also frames an enumeration: GetNextToken is started with *TokenNumber set to 0, and it
// gives 0 back after the last token.
#define EFI_PCD_INVALID_TOKEN_NUMBER 0

typedef VOID(EFIAPI *EFI_PCD_PROTOCOL_SET_SKU)(UINTN SkuId);
// The getters return the bare value and have no status, so a caller cannot tell a failed lookup
// from a stored value. The function chosen has to match the declared width of the PCD.
typedef UINT8(EFIAPI *EFI_PCD_PROTOCOL_GET_8)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef UINT16(EFIAPI *EFI_PCD_PROTOCOL_GET_16)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef UINT32(EFIAPI *EFI_PCD_PROTOCOL_GET_32)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef UINT64(EFIAPI *EFI_PCD_PROTOCOL_GET_64)(CONST EFI_GUID *Guid, UINTN TokenNumber);
// The pointer comes without a length. GetSize with the same Guid and TokenNumber supplies it.
typedef VOID *(EFIAPI *EFI_PCD_PROTOCOL_GET_POINTER)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef BOOLEAN(EFIAPI *EFI_PCD_PROTOCOL_GET_BOOLEAN)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef UINTN(EFIAPI *EFI_PCD_PROTOCOL_GET_SIZE)(CONST EFI_GUID *Guid, UINTN TokenNumber);
// Unlike the getters, the setters return a status, which is the only sign that a value was not
// stored.
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_SET_8)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                   UINT8 Value);
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_SET_16)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                    UINT16 Value);
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_SET_32)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                    UINT32 Value);
// On IA32 the 64-bit Value takes two stack slots, so the arguments fill 4 + 4 + 8 = 16 bytes,
// against 12 for EFI_PCD_PROTOCOL_SET_32. Code that decodes calls by hand has to allow for this.
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_SET_64)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                    UINT64 Value);
// *SizeOfValue: in, the size of Buffer; out, on EFI_INVALID_PARAMETER, the maximum size.
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_SET_POINTER)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                         UINTN *SizeOfValue, VOID *Buffer);
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_SET_BOOLEAN)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                         BOOLEAN Value);
// TokenData points to the value being set and TokenDataSize is its length in bytes. One function
// can serve several PCDs, because Guid and CallBackToken tell it which one changed.
typedef VOID(EFIAPI *EFI_PCD_PROTOCOL_CALLBACK)(CONST EFI_GUID *Guid, UINTN CallBackToken,
                                                VOID *TokenData, UINTN TokenDataSize);
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_CALLBACK_ON_SET)(
    CONST EFI_GUID *Guid, UINTN TokenNumber, EFI_PCD_PROTOCOL_CALLBACK CallBackFunction);
// Registration is identified by Guid, TokenNumber and function together, so cancelling needs the
// same three values as CallbackOnSet got.
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_CANCEL_CALLBACK)(
    CONST EFI_GUID *Guid, UINTN TokenNumber, EFI_PCD_PROTOCOL_CALLBACK CallBackFunction);
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_GET_NEXT_TOKEN)(CONST EFI_GUID *Guid,
                                                            UINTN *TokenNumber);
// Guid is a pointer to the caller's pointer: the call replaces the pointer and does not write into
// the GUID. Starting with a NULL pointer asks for the first token space.
typedef EFI_STATUS(EFIAPI *EFI_PCD_PROTOCOL_GET_NEXT_TOKEN_SPACE)(CONST EFI_GUID **Guid);

// No member takes a This pointer, so the first argument is already the token space GUID, or the
// SKU in SetSku. The comments give the slot index; multiplied by the pointer size it is the byte
// offset, so Set32 lies at 40 on IA32 and 80 on x64.
typedef struct {
  EFI_PCD_PROTOCOL_SET_SKU SetSku;      //  0
  EFI_PCD_PROTOCOL_GET_8 Get8;          //  1
  EFI_PCD_PROTOCOL_GET_16 Get16;        //  2
  EFI_PCD_PROTOCOL_GET_32 Get32;        //  3
  EFI_PCD_PROTOCOL_GET_64 Get64;        //  4
  EFI_PCD_PROTOCOL_GET_POINTER GetPtr;  //  5
  EFI_PCD_PROTOCOL_GET_BOOLEAN GetBool; //  6
  EFI_PCD_PROTOCOL_GET_SIZE GetSize;    //  7
  EFI_PCD_PROTOCOL_SET_8 Set8;          //  8
  EFI_PCD_PROTOCOL_SET_16 Set16;        //  9
  EFI_PCD_PROTOCOL_SET_32 Set32;        // 10
  EFI_PCD_PROTOCOL_SET_64 Set64;        // 11
  EFI_PCD_PROTOCOL_SET_POINTER SetPtr;  // 12
  EFI_PCD_PROTOCOL_SET_BOOLEAN SetBool; // 13
  // The last four members continue the numbering as 14 to 17.
  EFI_PCD_PROTOCOL_CALLBACK_ON_SET CallbackOnSet;
  EFI_PCD_PROTOCOL_CANCEL_CALLBACK CancelCallback;
  EFI_PCD_PROTOCOL_GET_NEXT_TOKEN GetNextToken;
  EFI_PCD_PROTOCOL_GET_NEXT_TOKEN_SPACE GetNextTokenSpace;
} EFI_PCD_PROTOCOL;

static_assert(offsetof(EFI_PCD_PROTOCOL, GetBool) == 6 * sizeof(VOID *), "GetBool is member 6");
static_assert(offsetof(EFI_PCD_PROTOCOL, Set8) == 8 * sizeof(VOID *), "Set8 is member 8");
static_assert(offsetof(EFI_PCD_PROTOCOL, SetPtr) == 12 * sizeof(VOID *), "SetPtr is member 12");
static_assert(offsetof(EFI_PCD_PROTOCOL, SetBool) == 13 * sizeof(VOID *), "SetBool is member 13");
// Together with the offset checks this catches a member added or dropped after SetBool, which
// those checks alone would miss.
static_assert(sizeof(EFI_PCD_PROTOCOL) == 18 * sizeof(VOID *), "EFI_PCD_PROTOCOL has 18 members");

// ---------------------------------------------------------------------------------------------
// PCD_PROTOCOL (by token number) and, with the same shape, PCD_PPI (Pi/PcdPpi.h)
// ---------------------------------------------------------------------------------------------
#define PCD_PROTOCOL_GUID                                                                          \
  {                                                                                                \
    0x11b34006, 0xd85b, 0x4d0a, {                                                                  \
      0xa2, 0x90, 0xd5, 0xa5, 0x71, 0x31, 0x0e, 0xf7                                               \
    }                                                                                              \
  }
// Must be paired with PCD_PROTOCOL only. Both structures have members such as Get32, but here
// Get32 takes just a token number, so a call through the wrong structure would hand over a GUID
// pointer where a token is expected.
inline EFI_GUID gPcdProtocolGuid = PCD_PROTOCOL_GUID;

typedef VOID(EFIAPI *PCD_PROTOCOL_SET_SKU)(UINTN SkuId);
// Without a GUID the token number has meaning only within one PCD database. A number taken from
// another build may name a different PCD.
typedef UINT8(EFIAPI *PCD_PROTOCOL_GET8)(UINTN TokenNumber);
typedef UINT16(EFIAPI *PCD_PROTOCOL_GET16)(UINTN TokenNumber);
typedef UINT32(EFIAPI *PCD_PROTOCOL_GET32)(UINTN TokenNumber);
typedef UINT64(EFIAPI *PCD_PROTOCOL_GET64)(UINTN TokenNumber);
typedef VOID *(EFIAPI *PCD_PROTOCOL_GET_POINTER)(UINTN TokenNumber);
typedef BOOLEAN(EFIAPI *PCD_PROTOCOL_GET_BOOLEAN)(UINTN TokenNumber);
typedef UINTN(EFIAPI *PCD_PROTOCOL_GET_SIZE)(UINTN TokenNumber);
// The Ex getters have the same parameter lists as the getters of EFI_PCD_PROTOCOL, but they sit in
// other slots of the table.
typedef UINT8(EFIAPI *PCD_PROTOCOL_GET_EX_8)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef UINT16(EFIAPI *PCD_PROTOCOL_GET_EX_16)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef UINT32(EFIAPI *PCD_PROTOCOL_GET_EX_32)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef UINT64(EFIAPI *PCD_PROTOCOL_GET_EX_64)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef VOID *(EFIAPI *PCD_PROTOCOL_GET_EX_POINTER)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef BOOLEAN(EFIAPI *PCD_PROTOCOL_GET_EX_BOOLEAN)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef UINTN(EFIAPI *PCD_PROTOCOL_GET_EX_SIZE)(CONST EFI_GUID *Guid, UINTN TokenNumber);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET8)(UINTN TokenNumber, UINT8 Value);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET16)(UINTN TokenNumber, UINT16 Value);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET32)(UINTN TokenNumber, UINT32 Value);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET64)(UINTN TokenNumber, UINT64 Value);
// SizeOfBuffer is a pointer because it works in both directions, as SizeOfValue does in
// EFI_PCD_PROTOCOL_SET_POINTER. Pass a variable that may be overwritten, not one whose old value
// is still needed.
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET_POINTER)(UINTN TokenNumber, UINTN *SizeOfBuffer,
                                                     VOID *Buffer);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET_BOOLEAN)(UINTN TokenNumber, BOOLEAN Value);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET_EX_8)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                  UINT8 Value);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET_EX_16)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                   UINT16 Value);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET_EX_32)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                   UINT32 Value);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET_EX_64)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                   UINT64 Value);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET_EX_POINTER)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                        UINTN *SizeOfBuffer, VOID *Buffer);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_SET_EX_BOOLEAN)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                        BOOLEAN Value);
// Has the same parameter types as EFI_PCD_PROTOCOL_CALLBACK, so one handler fits either protocol.
typedef VOID(EFIAPI *PCD_PROTOCOL_CALLBACK)(CONST EFI_GUID *CallBackGuid, UINTN CallBackToken,
                                            VOID *TokenData, UINTN TokenDataSize);
// Takes a Guid although its name has no Ex. The same goes for cancelling and for stepping through
// tokens; these operations have no variant by token number alone.
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_CALLBACK_ONSET)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                        PCD_PROTOCOL_CALLBACK CallBackFunction);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_CANCEL_CALLBACK)(CONST EFI_GUID *Guid, UINTN TokenNumber,
                                                         PCD_PROTOCOL_CALLBACK CallBackFunction);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_GET_NEXT_TOKEN)(CONST EFI_GUID *Guid, UINTN *TokenNumber);
typedef EFI_STATUS(EFIAPI *PCD_PROTOCOL_GET_NEXT_TOKENSPACE)(CONST EFI_GUID **Guid);

// Slot numbers agree with EFI_PCD_PROTOCOL only up to GetSize, slot 7. After that they part: Set8
// is slot 8 there and slot 15 here, while slot 8 here is Get8Ex. An index must therefore not be
// carried from one structure to the other.
typedef struct {
  PCD_PROTOCOL_SET_SKU SetSku;           //  0
  PCD_PROTOCOL_GET8 Get8;                //  1
  PCD_PROTOCOL_GET16 Get16;              //  2
  PCD_PROTOCOL_GET32 Get32;              //  3
  PCD_PROTOCOL_GET64 Get64;              //  4
  PCD_PROTOCOL_GET_POINTER GetPtr;       //  5
  PCD_PROTOCOL_GET_BOOLEAN GetBool;      //  6
  PCD_PROTOCOL_GET_SIZE GetSize;         //  7
  // Each Ex getter lies 7 slots after its plain form: Get8 is 1 and Get8Ex is 8, GetSize is 7 and
  // GetSizeEx is 14.
  PCD_PROTOCOL_GET_EX_8 Get8Ex;          //  8
  PCD_PROTOCOL_GET_EX_16 Get16Ex;        //  9
  PCD_PROTOCOL_GET_EX_32 Get32Ex;        // 10
  PCD_PROTOCOL_GET_EX_64 Get64Ex;        // 11
  PCD_PROTOCOL_GET_EX_POINTER GetPtrEx;  // 12
  PCD_PROTOCOL_GET_EX_BOOLEAN GetBoolEx; // 13
  PCD_PROTOCOL_GET_EX_SIZE GetSizeEx;    // 14
  PCD_PROTOCOL_SET8 Set8;                // 15
  PCD_PROTOCOL_SET16 Set16;              // 16
  PCD_PROTOCOL_SET32 Set32;              // 17
  PCD_PROTOCOL_SET64 Set64;              // 18
  PCD_PROTOCOL_SET_POINTER SetPtr;       // 19
  PCD_PROTOCOL_SET_BOOLEAN SetBool;      // 20
  // Among the setters the distance is 6, not 7, because a size has no setter: Set8 is 15 and
  // Set8Ex is 21.
  PCD_PROTOCOL_SET_EX_8 Set8Ex;          // 21
  PCD_PROTOCOL_SET_EX_16 Set16Ex;        // 22
  PCD_PROTOCOL_SET_EX_32 Set32Ex;        // 23
  PCD_PROTOCOL_SET_EX_64 Set64Ex;        // 24
  PCD_PROTOCOL_SET_EX_POINTER SetPtrEx;  // 25
  PCD_PROTOCOL_SET_EX_BOOLEAN SetBoolEx; // 26
  // The last four members are slots 27 to 30.
  PCD_PROTOCOL_CALLBACK_ONSET CallbackOnSet;
  PCD_PROTOCOL_CANCEL_CALLBACK CancelCallback;
  PCD_PROTOCOL_GET_NEXT_TOKEN GetNextToken;
  PCD_PROTOCOL_GET_NEXT_TOKENSPACE GetNextTokenSpace;
} PCD_PROTOCOL;

// These checks sit at the edges of the groups: the last Ex getter, the first and last plain
// setter, and the last Ex setter. A member inserted in or before a group moves its edge and stops
// the build.
static_assert(offsetof(PCD_PROTOCOL, GetSizeEx) == 14 * sizeof(VOID *), "GetSizeEx is member 14");
static_assert(offsetof(PCD_PROTOCOL, Set8) == 15 * sizeof(VOID *), "Set8 is member 15");
static_assert(offsetof(PCD_PROTOCOL, SetBool) == 20 * sizeof(VOID *), "SetBool is member 20");
static_assert(offsetof(PCD_PROTOCOL, SetBoolEx) == 26 * sizeof(VOID *), "SetBoolEx is member 26");
// Gives 31 * 4 = 124 bytes on IA32 and 31 * 8 = 248 on x64. Since PCD_PPI is a typedef of this
// structure, a change here changes the PEI interface too.
static_assert(sizeof(PCD_PROTOCOL) == 31 * sizeof(VOID *), "PCD_PROTOCOL has 31 members");
