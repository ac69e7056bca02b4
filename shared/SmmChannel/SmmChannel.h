// SMM service channel: message buffers from the platform's SMM communication region, handed to
// EFI_SMM_COMMUNICATION_PROTOCOL.Communicate and returned to the region after each message.
//
// Bookkeeping lives in the shared region table itself, in descriptors 1 .. NumberOfEntries - 1
// (descriptor 0 is never used), stepped 40 bytes apart from 16 bytes after the table start:
//   Type 7 (EfiConventionalMemory): free; 0 while handed out.
//   Attribute = (size << 32) | 1 when handed out; low 32 bits 1 = used since the last scrub.
// Every message is allocated, sent and released within one call; release frees every
// descriptor, including buffers other modules might hold.
//
// Calling order: SmmChannelAllocate (header and payload in one buffer), fill HeaderGuid,
// MessageLength and the payload, SmmChannelSend, read the reply from the same buffer, then (in
// the modules that carry it) SmmChannelScrub.
#pragma once

#include <Uefi/Protocol/SmmCommunication.h>
#include <Platform/SmmMessages.h>

// The cached communication protocol, or the newly located one; EFI_NOT_FOUND when there is none.
EFI_STATUS LocateSmmCommunication(EFI_SMM_COMMUNICATION_PROTOCOL **Communication);

// A zeroed buffer of at least Size bytes from the first free descriptor that is large enough.
// EFI_INVALID_PARAMETER for Size 0; EFI_OUT_OF_RESOURCES without a region table or a free
// descriptor large enough.
EFI_STATUS SmmChannelAllocate(VOID **Buffer, UINTN Size);

// SmmChannelAllocate, then a copy of Size bytes from Source.  Where the module's row says so, a
// NULL Buffer is refused with EFI_INVALID_PARAMETER before anything is taken.
EFI_STATUS SmmChannelAllocateCopy(VOID **Buffer, UINTN Size, VOID *Source);

// Hands Buffer (*Size bytes, header included) to Communicate, whose own status is not reported,
// then releases every descriptor.  EFI_INVALID_PARAMETER for a NULL Size; otherwise the status of
// LocateSmmCommunication (EFI_NOT_FOUND: nothing was called, the payload keeps its presets).
EFI_STATUS SmmChannelSend(VOID *Buffer, UINTN *Size);

// Zeroes every buffer marked used (at most its descriptor's own pages) and clears its mark.
VOID SmmChannelScrub(VOID);

// Sends Record as an SMM_FACTORY_WRITE message.  The text goes in a second region buffer whose
// address replaces Text in the message only (NULL when Record has no text or the copy cannot be
// had; the message is sent all the same): its characters up to the NUL, never more than fit the
// TextSize bytes of the buffer Text points into, and a NUL.  The handler's Status is written
// back into Record->Status and returned; an allocation failure of the message is returned as is.
EFI_STATUS SmmChannelSendFactoryWrite(SMM_FACTORY_WRITE *Record, UINTN TextSize);
