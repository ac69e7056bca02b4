// For library tests on the host only, which run many boots in one process: forgets the cached
// popup and scope interfaces (in firmware every image starts with its globals at zero).
#pragma once

#include <Uefi/Base.h>

#if defined(FW_HOST_BUILD)
VOID EFIAPI DialogHelpersForgetProtocols(VOID);
#endif
