#include <SmmChannel/SmmChannel.h>
#include "../SupportLib/SharedDeps.h"

EFI_STATUS SmmChannelSendFactoryWrite(SMM_FACTORY_WRITE *Record) {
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
  CHAR16 *Text = Record->Text;
  if (Text != NULL) {
    if (EFI_ERROR(SmmChannelAllocateCopy(&TextCopy, StrLen(Text) * sizeof(CHAR16) + sizeof(CHAR16),
                                         Text))) {
      TextCopy = NULL;
    }
  }
  Message->Payload.Text = (CHAR16 *)TextCopy;

  UINTN Size = sizeof(*Message);
  (VOID) SmmChannelSend(Message, &Size);
  // The caller's record keeps its own text; only the handler's verdict comes back.
  Record->Status = Message->Payload.Status;
  return Record->Status;
}
