// Every HII definition: packages, IFR, and the HII protocols.
#pragma once

#include <Uefi/Hii/HiiPackage.h>
#include <Uefi/Hii/Ifr.h>
#include <Uefi/Hii/HiiDatabase.h>
#include <Uefi/Hii/HiiString.h>
#include <Uefi/Hii/HiiConfigRouting.h>
#include <Uefi/Hii/HiiConfigAccess.h>
#include <Uefi/Hii/FormBrowser2.h>
#include <Uefi/Hii/HiiFont.h>
#include <Uefi/Hii/HiiImage.h>
