// The SMM_FLAG_QUERY message: a yes/no question to the platform's factory-data handler.
#include "ConfigFormsDxe.h"

#include <SmmChannel/SmmChannel.h>
#include <Library/BaseMemoryLib.h>

VOID SmmFlagQuery(UINT8 Request, UINT8 *Reply) {
  SMM_FLAG_QUERY_BUFFER *Message = NULL;
  if (Reply == NULL ||
      EFI_ERROR(SmmChannelAllocate(reinterpret_cast<VOID **>(&Message), sizeof(*Message)))) {
    return;
  }
  CopyGuid(&Message->Header.HeaderGuid, &gSmmFlagQueryGuid);
  Message->Header.MessageLength = sizeof(SMM_FLAG_QUERY);
  Message->Payload.Request = Request;
  Message->Payload.Reply = 0;
  UINTN Size = sizeof(*Message);
  if (SmmChannelSend(Message, &Size) == EFI_SUCCESS) {
    // The buffer stays readable after the send; both bytes come back.
    SMM_FLAG_QUERY Answer;
    CopyMem(&Answer, &Message->Payload, sizeof(Answer));
    *Reply = Answer.Reply;
  }
}
