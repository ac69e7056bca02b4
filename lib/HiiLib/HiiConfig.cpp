// HiiConstructConfigHdr, HiiGetBrowserData, HiiSetBrowserData.
#include <Library/HiiLib.h>

#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/DevicePathLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiHiiServicesLib.h>

namespace {

// Builds configuration header strings and carries varstore data between a caller's binary buffer
// and the form browser's text. For a read, the browser's text gets a placeholder header in front
// and ConfigToBlock decodes it into the buffer. For a write, BlockToConfig encodes the buffer and
// the header is skipped before the browser receives the text. Both directions need the routing
// protocol and the browser protocol, and return FALSE without them.
constexpr CHAR16 kHexDigits[] = u"0123456789abcdef";

// A header that names nothing: the browser's data is exchanged as <ConfigResp> bodies, and the
// routing protocol's block conversions want a well-formed header in front of them.
constexpr CHAR16 kHeaderTemplate[] = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00";
// ARRAY_SIZE counts the literal's NUL, which the subtraction removes.
constexpr UINTN kHeaderTemplateLength = ARRAY_SIZE(kHeaderTemplate) - 1;

// Writes the high nibble first and the bytes in memory order: 0x1F 0xA0 becomes "1fa0". It returns
// the position behind the last digit so that calls can be chained, and the caller must have
// reserved two characters per byte.
CHAR16 *AppendHex(CHAR16 *Out, CONST UINT8 *Bytes, UINTN Count) {
  for (UINTN Index = 0; Index < Count; ++Index) {
    *Out++ = kHexDigits[Bytes[Index] >> 4];
    *Out++ = kHexDigits[Bytes[Index] & 0xF];
  }
  return Out;
}

// Copies no terminator. Callers write one themselves or rely on a zeroed allocation.
CHAR16 *AppendText(CHAR16 *Out, CONST CHAR16 *Text) {
  while (*Text != 0) {
    *Out++ = *Text++;
  }
  return Out;
}

EFI_FORM_BROWSER2_PROTOCOL *Browser() {
  VOID *Interface = nullptr;
  if (gBS == nullptr ||
      gBS->LocateProtocol(&gEfiFormBrowser2ProtocolGuid, nullptr, &Interface) != EFI_SUCCESS) {
    return nullptr;
  }
  return static_cast<EFI_FORM_BROWSER2_PROTOCOL *>(Interface);
}

// The browser's <ConfigResp> body of the varstore (pool, caller frees), or NULL.
EFI_STRING RetrieveBrowserData(CONST EFI_GUID *VariableGuid, CONST CHAR16 *VariableName) {
  EFI_FORM_BROWSER2_PROTOCOL *FormBrowser = Browser();
  if (FormBrowser == nullptr) {
    return nullptr;
  }
  // The first call offers no room, so that the browser answers EFI_BUFFER_TOO_SMALL and puts the
  // needed byte count in Size. Any other answer, even success, is taken as having no data.
  CHAR16 Probe = 0;
  UINTN Size = 0; // bytes
  EFI_STATUS Status =
      FormBrowser->BrowserCallback(FormBrowser, &Size, &Probe, TRUE, VariableGuid, VariableName);
  if (Status != EFI_BUFFER_TOO_SMALL || Size < sizeof(CHAR16)) {
    return nullptr;
  }
  EFI_STRING Results = static_cast<EFI_STRING>(AllocateZeroPool(Size));
  if (Results == nullptr) {
    return nullptr;
  }
  if (FormBrowser->BrowserCallback(FormBrowser, &Size, Results, TRUE, VariableGuid, VariableName) !=
      EFI_SUCCESS) {
    FreePool(Results);
    return nullptr;
  }
  return Results;
}

} // namespace

EFI_STRING EFIAPI HiiConstructConfigHdr(CONST EFI_GUID *Guid, CONST CHAR16 *Name,
                                        EFI_HANDLE DriverHandle) {
  if (Guid == nullptr) {
    return nullptr;
  }
  // Without a handle, a device path or a well-formed one, PathSize stays 0 and the header ends in
  // an empty "&PATH=".
  EFI_DEVICE_PATH_PROTOCOL *DevicePath = nullptr;
  UINTN PathSize = 0;
  if (DriverHandle != nullptr && gBS != nullptr &&
      gBS->HandleProtocol(DriverHandle, &gEfiDevicePathProtocolGuid,
                          reinterpret_cast<VOID **>(&DevicePath)) == EFI_SUCCESS &&
      DevicePath != nullptr) {
    PathSize = GetDevicePathSize(DevicePath);
  }
  UINTN NameLength = Name != nullptr ? StrLen(Name) : 0;
  // "GUID=" 32 "&NAME=" 4 per unit "&PATH=" 2 per byte, NUL.
  UINTN Length = 5 + 32 + 6 + 4 * NameLength + 6 + 2 * PathSize + 1;
  // A two-unit name and a 20-byte path need 5 + 32 + 6 + 8 + 6 + 40 + 1 = 98 characters, or 196
  // bytes.
  EFI_STRING Header = static_cast<EFI_STRING>(AllocateZeroPool(Length * sizeof(CHAR16)));
  if (Header == nullptr) {
    return nullptr;
  }
  CHAR16 *Out = AppendText(Header, u"GUID=");
  Out = AppendHex(Out, reinterpret_cast<CONST UINT8 *>(Guid), sizeof(EFI_GUID));
  Out = AppendText(Out, u"&NAME=");
  for (UINTN Index = 0; Index < NameLength; ++Index) {
    // Each unit is written as a number, most significant digit first: 'A' becomes "0041".
    // AppendHex would follow memory order and give "4100" on a little-endian machine.
    for (int Shift = 12; Shift >= 0; Shift -= 4) {
      *Out++ = kHexDigits[(Name[Index] >> Shift) & 0xF];
    }
  }
  Out = AppendText(Out, u"&PATH=");
  if (PathSize != 0) {
    Out = AppendHex(Out, reinterpret_cast<CONST UINT8 *>(DevicePath), PathSize);
  }
  *Out = 0;
  return Header;
}

BOOLEAN EFIAPI HiiGetBrowserData(CONST EFI_GUID *VariableGuid, CONST CHAR16 *VariableName,
                                 UINTN BufferSize, UINT8 *Buffer) {
  if (Buffer == nullptr || gHiiConfigRouting == nullptr) {
    return FALSE;
  }
  EFI_STRING Body = RetrieveBrowserData(VariableGuid, VariableName);
  if (Body == nullptr) {
    return FALSE;
  }
  // <ConfigResp> = the placeholder header, '&', the browser's body.
  UINTN BodyLength = StrLen(Body);
  UINTN Length = kHeaderTemplateLength + 1 + BodyLength + 1;
  EFI_STRING Response = static_cast<EFI_STRING>(AllocateZeroPool(Length * sizeof(CHAR16)));
  // Stays FALSE when the allocation fails, so both outcomes reach the release of Body below.
  BOOLEAN Ok = FALSE;
  if (Response != nullptr) {
    CHAR16 *Out = AppendText(Response, kHeaderTemplate);
    *Out++ = u'&';
    // The terminator is the last character of the zeroed allocation.
    AppendText(Out, Body);
    UINTN Size = BufferSize;
    EFI_STRING Progress = nullptr;
    Ok = gHiiConfigRouting->ConfigToBlock(gHiiConfigRouting, Response, Buffer, &Size, &Progress) ==
         EFI_SUCCESS;
    FreePool(Response);
  }
  FreePool(Body);
  return Ok;
}

BOOLEAN EFIAPI HiiSetBrowserData(CONST EFI_GUID *VariableGuid, CONST CHAR16 *VariableName,
                                 UINTN BufferSize, CONST UINT8 *Buffer,
                                 CONST CHAR16 *RequestElement) {
  if (Buffer == nullptr || gHiiConfigRouting == nullptr) {
    return FALSE;
  }
  EFI_FORM_BROWSER2_PROTOCOL *FormBrowser = Browser();
  if (FormBrowser == nullptr) {
    return FALSE;
  }
  // The request: the placeholder header and either the caller's elements or the whole buffer.
  CHAR16 Whole[40];
  // The fixed text takes 16 characters, a 64-bit size at most 16 digits and the NUL one, 33 in
  // all, so Whole is large enough.
  if (RequestElement == nullptr) {
    CHAR16 *Out = AppendText(Whole, u"&OFFSET=0&WIDTH=");
    CHAR16 Digits[17];
    UINTN Count = 0;
    UINT64 Value = BufferSize;
    // Digits are collected lowest first and reversed by the next loop: 0x1A4 is gathered as "4a1"
    // and written as "1a4". Testing at the end gives a size of 0 its one digit.
    do {
      Digits[Count++] = kHexDigits[Value & 0xF];
      Value >>= 4;
    } while (Value != 0);
    while (Count > 0) {
      *Out++ = Digits[--Count];
    }
    *Out = 0;
    RequestElement = Whole;
  }
  UINTN Length = kHeaderTemplateLength + StrLen(RequestElement) + 1;
  EFI_STRING Request = static_cast<EFI_STRING>(AllocateZeroPool(Length * sizeof(CHAR16)));
  if (Request == nullptr) {
    return FALSE;
  }
  // RequestElement must bring its own leading '&', as Whole does; none is inserted or counted in
  // Length.
  AppendText(AppendText(Request, kHeaderTemplate), RequestElement);
  EFI_STRING Response = nullptr;
  EFI_STRING Progress = nullptr;
  EFI_STATUS Status = gHiiConfigRouting->BlockToConfig(gHiiConfigRouting, Request, Buffer,
                                                       BufferSize, &Response, &Progress);
  FreePool(Request);
  if (Status != EFI_SUCCESS || Response == nullptr) {
    return FALSE;
  }
  // The browser takes the body: what follows the header and its '&'.
  EFI_STRING Body = Response + kHeaderTemplateLength + 1;
  // The browser is given a size in bytes, terminator included. Body points into Response, which
  // therefore has to outlive the callback.
  UINTN Size = StrSize(Body);
  Status =
      FormBrowser->BrowserCallback(FormBrowser, &Size, Body, FALSE, VariableGuid, VariableName);
  FreePool(Response);
  return Status == EFI_SUCCESS;
}
