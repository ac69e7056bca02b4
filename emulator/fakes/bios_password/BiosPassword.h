// The BIOS password service fake and its companions (credential policy, password-change notify,
// audio alerts).  See README.md beside this file.
#pragma once

#include "emulator/Boot.h"

namespace emu::fakes::bios_password {

// TRUE once the credential-policy fake authenticated the administrator in this boot: the
// remote-administration path of a password change then needs no old password.
bool AdministratorAuthenticatedThisBoot(Boot &boot);

} // namespace emu::fakes::bios_password
