// Event groups that DXE code joins with CreateEventEx.
#pragma once

#include <Uefi/Base.h>

// Signalled by the platform when the drivers of the platform manufacturer have been dispatched.
#define EFI_END_OF_DXE_EVENT_GROUP_GUID                                                            \
  {                                                                                                \
    0x02ce967a, 0xdd7e, 0x4ffc, {                                                                  \
      0x9e, 0xe7, 0x81, 0x0c, 0xf0, 0x47, 0x08, 0x80                                               \
    }                                                                                              \
  }
// An inline variable has one definition and one address across all files that include it. The
// macro form serves where an initializer is needed instead of an object.
inline EFI_GUID gEfiEndOfDxeEventGroupGuid = EFI_END_OF_DXE_EVENT_GROUP_GUID;

#define EFI_EVENT_GROUP_READY_TO_BOOT                                                              \
  {                                                                                                \
    0x7ce88fb3, 0x4bd7, 0x4679, {                                                                  \
      0x87, 0xa8, 0xa8, 0xd8, 0xde, 0xe5, 0x0d, 0x2b                                               \
    }                                                                                              \
  }
// Signalled when the boot manager is about to load and run a boot option. If that option returns
// and another is tried, the group can be signalled again, so a handler that must act once should
// close its event or keep a flag.
inline EFI_GUID gEfiEventReadyToBootGuid = EFI_EVENT_GROUP_READY_TO_BOOT;

#define EFI_EVENT_GROUP_EXIT_BOOT_SERVICES                                                         \
  {                                                                                                \
    0x27abf055, 0xb1b8, 0x4c26, {                                                                  \
      0x80, 0x48, 0x74, 0x8f, 0x37, 0xba, 0xa2, 0xdf                                               \
    }                                                                                              \
  }
// Handlers of this group must not allocate or free memory: that could change the memory map and
// make the map key held by the caller of ExitBootServices stale.
inline EFI_GUID gEfiEventExitBootServicesGuid = EFI_EVENT_GROUP_EXIT_BOOT_SERVICES;
