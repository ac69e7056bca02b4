// Every UEFI and PI definition of include/Uefi except the HII ones (Uefi/Hii/...).
#pragma once

#include <Uefi/Base.h>
#include <Uefi/SystemTable.h>
#include <Uefi/StatusCode.h>
#include <Uefi/Smbios.h>
#include <Uefi/Guid/EventGroup.h>
#include <Uefi/Guid/GlobalVariable.h>
#include <Uefi/Protocol/DevicePath.h>
#include <Uefi/Protocol/DxeSmmReadyToLock.h>
#include <Uefi/Protocol/GraphicsOutput.h>
#include <Uefi/Protocol/LoadedImage.h>
#include <Uefi/Protocol/Pcd.h>
#include <Uefi/Protocol/Smbios.h>
#include <Uefi/Protocol/SmmCommunication.h>
#include <Uefi/Protocol/StatusCode.h>
#include <Uefi/Pi/PeiServices.h>
#include <Uefi/Pi/PcdPpi.h>
#include <Uefi/Pi/ReadOnlyVariable2.h>
