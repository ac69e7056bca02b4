#include <SmmChannel/SmmChannel.h>
#include "../SupportLib/SharedDeps.h"

EFI_STATUS SmmChannelSendFactoryWrite(SMM_FACTORY_WRITE *Record, UINTN TextSize) {
  SMM_FACTORY_WRITE_BUFFER *Message = NULL;
  VOID *TextCopy = NULL;

  if (Record == NULL) {
    return EFI_INVALID_PARAMETER;
  }
  EFI_STATUS Status = SmmChannelAllocate((VOID **)&Message, sizeof(*Message));
  if (EFI_ERROR(Status)) {
    return Status;
  }
  CopyMem(&Message->Header.HeaderGuid, &gSmmFactoryWriteGuid, sizeof(EFI_GUID));
  Message->Header.MessageLength = sizeof(SMM_FACTORY_WRITE);
  CopyMem(&Message->Payload, Record, sizeof(SMM_FACTORY_WRITE));

  // The handler can only reach region memory: the text travels as a copy in a second buffer.
  // The length is bounded by the caller's buffer: a text that fills it without a NUL is read
  // to its end and no further, and the copy gets its NUL here.
  CHAR16 *Text = Record->Text;
  if (Text != NULL) {
    UINTN Length = StrnLenS(Text, TextSize / sizeof(CHAR16));
    if (EFI_ERROR(SmmChannelAllocate(&TextCopy, (Length + 1) * sizeof(CHAR16)))) {
      TextCopy = NULL;
    } else {
      CopyMem(TextCopy, Text, Length * sizeof(CHAR16));
      ((CHAR16 *)TextCopy)[Length] = 0;
    }
  }
  Message->Payload.Text = (CHAR16 *)TextCopy;

  UINTN Size = sizeof(*Message);
  (VOID) SmmChannelSend(Message, &Size);
  // The caller's record keeps its own text; only the handler's verdict comes back.
  Record->Status = Message->Payload.Status;
  return Record->Status;
}
