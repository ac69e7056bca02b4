// PEI foundation: the PEI services table, PPI and notify descriptors, boot modes, and the
// firmware-file types the services take.
#pragma once

#include <Uefi/SystemTable.h>
#include <Uefi/StatusCode.h>

// Fixes the binary interface through which early boot modules call the PEI core, so the order and
// width of the declarations are part of the contract. A caller holds a pointer to a table pointer,
// picks a slot in it and passes that same double pointer back as the first argument of many
// services. PPIs go in as flagged descriptor lists and come back from a GUID lookup, while notify
// descriptors name a function that receives the PPI. Volumes, files and sections are reached in
// that order through opaque handles. The assertions at the end stop the build if a slot moves on
// IA32 or x64.
typedef struct _EFI_PEI_SERVICES EFI_PEI_SERVICES;
typedef struct _EFI_PEI_NOTIFY_DESCRIPTOR EFI_PEI_NOTIFY_DESCRIPTOR;
typedef struct _EFI_PEI_CPU_IO_PPI EFI_PEI_CPU_IO_PPI;
typedef struct _EFI_PEI_PCI_CFG2_PPI EFI_PEI_PCI_CFG2_PPI;

// File and volume handles are both plain VOID pointers, so the compiler accepts one in place of
// the other. They are opaque: FfsGetFileInfo and FfsGetVolumeInfo turn them into names, addresses
// and sizes.
typedef VOID *EFI_PEI_FILE_HANDLE;
typedef VOID *EFI_PEI_FV_HANDLE;
typedef UINT8 EFI_FV_FILETYPE;
typedef UINT8 EFI_SECTION_TYPE;
typedef UINT32 EFI_FV_FILE_ATTRIBUTES;
typedef UINT32 EFI_FVB_ATTRIBUTES_2;

// Boot modes.
typedef UINT32 EFI_BOOT_MODE;
// The modes are separate numbers, not bit flags, so compare them for equality. Testing bit 0x10,
// for example, would match S2 resume (0x10), S3 resume (0x11) and flash update (0x12) alike.
#define BOOT_WITH_FULL_CONFIGURATION                  0x00
#define BOOT_WITH_MINIMAL_CONFIGURATION               0x01
#define BOOT_ASSUMING_NO_CONFIGURATION_CHANGES        0x02
#define BOOT_WITH_FULL_CONFIGURATION_PLUS_DIAGNOSTICS 0x03
#define BOOT_WITH_DEFAULT_SETTINGS                    0x04
#define BOOT_ON_S4_RESUME                             0x05
#define BOOT_ON_S5_RESUME                             0x06
#define BOOT_WITH_MFG_MODE_SETTINGS                   0x07
#define BOOT_ON_S2_RESUME                             0x10
#define BOOT_ON_S3_RESUME                             0x11
#define BOOT_ON_FLASH_UPDATE                          0x12
#define BOOT_IN_RECOVERY_MODE                         0x20

// PPI and notify descriptors.  A list ends with the descriptor that has TERMINATE_LIST set.
#define EFI_PEI_PPI_DESCRIPTOR_PIC             0x00000001u
#define EFI_PEI_PPI_DESCRIPTOR_PPI             0x00000010u
#define EFI_PEI_PPI_DESCRIPTOR_NOTIFY_CALLBACK 0x00000020u
#define EFI_PEI_PPI_DESCRIPTOR_NOTIFY_DISPATCH 0x00000040u
// Mask made of CALLBACK and DISPATCH (0x20 | 0x40 = 0x60). A nonzero result tells a notify
// descriptor from a PPI descriptor, whose type bit is 0x10.
#define EFI_PEI_PPI_DESCRIPTOR_NOTIFY_TYPES    0x00000060u
// Combined with the type bit of the last real entry, not put in an extra empty one: a list of one
// PPI has Flags 0x80000010. Code that walks a list has to handle the entry before it tests this
// bit, and without the bit the walk would run past the array.
#define EFI_PEI_PPI_DESCRIPTOR_TERMINATE_LIST  0x80000000u

// Has the same three-word shape as the notify descriptor, with Flags and Guid in the same places.
// Flags therefore has to be read first to know whether the third word is an interface or a
// function.
typedef struct {
  UINTN Flags;
  EFI_GUID *Guid;
  VOID *Ppi;
} EFI_PEI_PPI_DESCRIPTOR;

// PeiServices is not CONST here, although many services take CONST EFI_PEI_SERVICES **. C++ does
// not convert between these double pointers implicitly, so a notify function needs a cast before
// it passes the pointer on.
typedef EFI_STATUS(EFIAPI *EFI_PEIM_NOTIFY_ENTRY_POINT)(EFI_PEI_SERVICES **PeiServices,
                                                        EFI_PEI_NOTIFY_DESCRIPTOR *NotifyDescriptor,
                                                        VOID *Ppi);
struct _EFI_PEI_NOTIFY_DESCRIPTOR {
  UINTN Flags;
  EFI_GUID *Guid;
  EFI_PEIM_NOTIFY_ENTRY_POINT Notify;
};

// Firmware file and volume information.
typedef struct {
  EFI_GUID FileName;
  EFI_FV_FILETYPE FileType;
  EFI_FV_FILE_ATTRIBUTES FileAttributes;
  VOID *Buffer;
  UINT32 BufferSize;
} EFI_FV_FILE_INFO;

// Repeats the members of EFI_FV_FILE_INFO in the same order and adds AuthenticationStatus at the
// end. A buffer of the shorter type must not be handed to FfsGetFileInfo2: on IA32 it has 32 bytes
// and this one 36.
typedef struct {
  EFI_GUID FileName;
  EFI_FV_FILETYPE FileType;
  EFI_FV_FILE_ATTRIBUTES FileAttributes;
  VOID *Buffer;
  UINT32 BufferSize;
  UINT32 AuthenticationStatus;
} EFI_FV_FILE_INFO2;

typedef struct {
  EFI_FVB_ATTRIBUTES_2 FvAttributes;
  EFI_GUID FvFormat;
  EFI_GUID FvName;
  VOID *FvStart;
  UINT64 FvSize;
} EFI_FV_INFO;

// ---------------------------------------------------------------------------------------------
// The services
// ---------------------------------------------------------------------------------------------
typedef EFI_STATUS(EFIAPI *EFI_PEI_INSTALL_PPI)(CONST EFI_PEI_SERVICES **PeiServices,
                                                CONST EFI_PEI_PPI_DESCRIPTOR *PpiList);
// OldPpi is the descriptor, not the interface. LocatePpi hands it out through PpiDescriptor, so a
// replacement usually begins with a lookup.
typedef EFI_STATUS(EFIAPI *EFI_PEI_REINSTALL_PPI)(CONST EFI_PEI_SERVICES **PeiServices,
                                                  CONST EFI_PEI_PPI_DESCRIPTOR *OldPpi,
                                                  CONST EFI_PEI_PPI_DESCRIPTOR *NewPpi);
// Instance counts from 0 among the PPIs with the same GUID, so a caller can visit them all by
// raising it until the call fails.
typedef EFI_STATUS(EFIAPI *EFI_PEI_LOCATE_PPI)(CONST EFI_PEI_SERVICES **PeiServices,
                                               CONST EFI_GUID *Guid, UINTN Instance,
                                               EFI_PEI_PPI_DESCRIPTOR **PpiDescriptor, VOID **Ppi);
typedef EFI_STATUS(EFIAPI *EFI_PEI_NOTIFY_PPI)(CONST EFI_PEI_SERVICES **PeiServices,
                                               CONST EFI_PEI_NOTIFY_DESCRIPTOR *NotifyList);
typedef EFI_STATUS(EFIAPI *EFI_PEI_GET_BOOT_MODE)(CONST EFI_PEI_SERVICES **PeiServices,
                                                  EFI_BOOT_MODE *BootMode);
typedef EFI_STATUS(EFIAPI *EFI_PEI_SET_BOOT_MODE)(CONST EFI_PEI_SERVICES **PeiServices,
                                                  EFI_BOOT_MODE BootMode);
typedef EFI_STATUS(EFIAPI *EFI_PEI_GET_HOB_LIST)(CONST EFI_PEI_SERVICES **PeiServices,
                                                 VOID **HobList);
// Length is 16 bits wide and covers the generic HOB header as well as the data, so one HOB stays
// below 64 KiB.
typedef EFI_STATUS(EFIAPI *EFI_PEI_CREATE_HOB)(CONST EFI_PEI_SERVICES **PeiServices, UINT16 Type,
                                               UINT16 Length, VOID **Hob);
// Volumes are enumerated by index, starting at 0, unlike files, which are enumerated by passing
// back the previous handle.
typedef EFI_STATUS(EFIAPI *EFI_PEI_FFS_FIND_NEXT_VOLUME2)(CONST EFI_PEI_SERVICES **PeiServices,
                                                          UINTN Instance,
                                                          EFI_PEI_FV_HANDLE *VolumeHandle);
// FileHandle is both input and output: NULL starts at the first file of the volume, and a returned
// handle continues after that file. The CONST on FvHandle protects only the handle variable, not
// what it points to.
typedef EFI_STATUS(EFIAPI *EFI_PEI_FFS_FIND_NEXT_FILE2)(CONST EFI_PEI_SERVICES **PeiServices,
                                                        EFI_FV_FILETYPE SearchType,
                                                        CONST EFI_PEI_FV_HANDLE FvHandle,
                                                        EFI_PEI_FILE_HANDLE *FileHandle);
typedef EFI_STATUS(EFIAPI *EFI_PEI_FFS_FIND_SECTION_DATA2)(CONST EFI_PEI_SERVICES **PeiServices,
                                                           EFI_SECTION_TYPE SectionType,
                                                           EFI_PEI_FILE_HANDLE FileHandle,
                                                           VOID **SectionData);
typedef EFI_STATUS(EFIAPI *EFI_PEI_INSTALL_PEI_MEMORY)(CONST EFI_PEI_SERVICES **PeiServices,
                                                       EFI_PHYSICAL_ADDRESS MemoryBegin,
                                                       UINT64 MemoryLength);
// Memory is a 64-bit address even on IA32. Passing the address of a 4-byte pointer variable there
// would let the service write 8 bytes over it, so use an EFI_PHYSICAL_ADDRESS and convert
// afterwards. Pages counts 4 KiB units: 3 pages are 12288 bytes.
typedef EFI_STATUS(EFIAPI *EFI_PEI_ALLOCATE_PAGES)(CONST EFI_PEI_SERVICES **PeiServices,
                                                   EFI_MEMORY_TYPE MemoryType, UINTN Pages,
                                                   EFI_PHYSICAL_ADDRESS *Memory);
// The table has FreePages but no counterpart for pool, so a caller cannot hand a pool buffer back
// through it.
typedef EFI_STATUS(EFIAPI *EFI_PEI_ALLOCATE_POOL)(CONST EFI_PEI_SERVICES **PeiServices, UINTN Size,
                                                  VOID **Buffer);
typedef VOID(EFIAPI *EFI_PEI_COPY_MEM)(VOID *Destination, VOID *Source, UINTN Length);
// Size comes before Value, the reverse of the C memset order. Both are integers, so swapped
// arguments can compile unnoticed.
typedef VOID(EFIAPI *EFI_PEI_SET_MEM)(VOID *Buffer, UINTN Size, UINT8 Value);
typedef EFI_STATUS(EFIAPI *EFI_PEI_REPORT_STATUS_CODE)(CONST EFI_PEI_SERVICES **PeiServices,
                                                       EFI_STATUS_CODE_TYPE Type,
                                                       EFI_STATUS_CODE_VALUE Value, UINT32 Instance,
                                                       CONST EFI_GUID *CallerId,
                                                       CONST EFI_STATUS_CODE_DATA *Data);
// Returns a status, so a caller needs a path for the case where the reset did not happen. The
// later EFI_PEI_RESET2_SYSTEM returns nothing.
typedef EFI_STATUS(EFIAPI *EFI_PEI_RESET_SYSTEM)(CONST EFI_PEI_SERVICES **PeiServices);
// This service takes no PeiServices argument, and neither do the file-info, volume-info and shadow
// services. Adding it out of habit would shift every argument.
typedef EFI_STATUS(EFIAPI *EFI_PEI_FFS_FIND_BY_NAME)(CONST EFI_GUID *FileName,
                                                     EFI_PEI_FV_HANDLE VolumeHandle,
                                                     EFI_PEI_FILE_HANDLE *FileHandle);
typedef EFI_STATUS(EFIAPI *EFI_PEI_FFS_GET_FILE_INFO)(EFI_PEI_FILE_HANDLE FileHandle,
                                                      EFI_FV_FILE_INFO *FileInfo);
typedef EFI_STATUS(EFIAPI *EFI_PEI_FFS_GET_VOLUME_INFO)(EFI_PEI_FV_HANDLE VolumeHandle,
                                                        EFI_FV_INFO *VolumeInfo);
typedef EFI_STATUS(EFIAPI *EFI_PEI_REGISTER_FOR_SHADOW)(EFI_PEI_FILE_HANDLE FileHandle);
// Extends the earlier section search with SectionInstance, which counts matching sections from 0,
// and with an authentication status output.
typedef EFI_STATUS(EFIAPI *EFI_PEI_FFS_FIND_SECTION_DATA3)(
    CONST EFI_PEI_SERVICES **PeiServices, EFI_SECTION_TYPE SectionType, UINTN SectionInstance,
    EFI_PEI_FILE_HANDLE FileHandle, VOID **SectionData, UINT32 *AuthenticationStatus);
typedef EFI_STATUS(EFIAPI *EFI_PEI_FFS_GET_FILE_INFO2)(EFI_PEI_FILE_HANDLE FileHandle,
                                                       EFI_FV_FILE_INFO2 *FileInfo);
typedef VOID(EFIAPI *EFI_PEI_RESET2_SYSTEM)(EFI_RESET_TYPE ResetType, EFI_STATUS ResetStatus,
                                            UINTN DataSize, VOID *ResetData);
typedef EFI_STATUS(EFIAPI *EFI_PEI_FREE_PAGES)(CONST EFI_PEI_SERVICES **PeiServices,
                                               EFI_PHYSICAL_ADDRESS Memory, UINTN Pages);

// Reads as text because the value is stored little-endian: the lowest byte, 0x50, is 'P' and comes
// first in memory.
#define PEI_SERVICES_SIGNATURE 0x5652455320494550ULL // "PEI SERV"

// Callers compiled separately reach a service by its offset, so a member may not be moved, removed
// or inserted in the middle.
struct _EFI_PEI_SERVICES {
  EFI_TABLE_HEADER Hdr;
  // PPI functions
  EFI_PEI_INSTALL_PPI InstallPpi;
  EFI_PEI_REINSTALL_PPI ReInstallPpi;
  EFI_PEI_LOCATE_PPI LocatePpi;
  EFI_PEI_NOTIFY_PPI NotifyPpi;
  // Boot mode functions
  EFI_PEI_GET_BOOT_MODE GetBootMode;
  EFI_PEI_SET_BOOT_MODE SetBootMode;
  // HOB functions
  EFI_PEI_GET_HOB_LIST GetHobList;
  EFI_PEI_CREATE_HOB CreateHob;
  // Firmware volume functions
  EFI_PEI_FFS_FIND_NEXT_VOLUME2 FfsFindNextVolume;
  EFI_PEI_FFS_FIND_NEXT_FILE2 FfsFindNextFile;
  EFI_PEI_FFS_FIND_SECTION_DATA2 FfsFindSectionData;
  // Memory functions
  EFI_PEI_INSTALL_PEI_MEMORY InstallPeiMemory;
  EFI_PEI_ALLOCATE_PAGES AllocatePages;
  EFI_PEI_ALLOCATE_POOL AllocatePool;
  EFI_PEI_COPY_MEM CopyMem;
  EFI_PEI_SET_MEM SetMem;
  // Status code and reset
  EFI_PEI_REPORT_STATUS_CODE ReportStatusCode;
  EFI_PEI_RESET_SYSTEM ResetSystem;
  // I/O PPIs
  EFI_PEI_CPU_IO_PPI *CpuIo;
  EFI_PEI_PCI_CFG2_PPI *PciCfg;
  // Later additions
  EFI_PEI_FFS_FIND_BY_NAME FfsFindFileByName;
  EFI_PEI_FFS_GET_FILE_INFO FfsGetFileInfo;
  EFI_PEI_FFS_GET_VOLUME_INFO FfsGetVolumeInfo;
  EFI_PEI_REGISTER_FOR_SHADOW RegisterForShadow;
  EFI_PEI_FFS_FIND_SECTION_DATA3 FindSectionData3;
  EFI_PEI_FFS_GET_FILE_INFO2 FfsGetFileInfo2;
  EFI_PEI_RESET2_SYSTEM ResetSystem2;
  EFI_PEI_FREE_PAGES FreePages;
};

static_assert(sizeof(EFI_PEI_PPI_DESCRIPTOR) == 3 * sizeof(VOID *), "PPI descriptor: 3 words");
// The header length is a multiple of 8, so no padding comes before the first pointer on either
// architecture.
static_assert(offsetof(EFI_PEI_SERVICES, InstallPpi) == 24, "services follow the 24-byte header");
static_assert(offsetof(EFI_PEI_SERVICES, LocatePpi) == 24 + 2 * sizeof(VOID *), "LocatePpi 2");
static_assert(offsetof(EFI_PEI_SERVICES, AllocatePool) == 24 + 13 * sizeof(VOID *),
              "AllocatePool is service 13");
static_assert(offsetof(EFI_PEI_SERVICES, CpuIo) == 24 + 18 * sizeof(VOID *), "CpuIo at 18");
// Catches an added or lost member anywhere in the table: 24 + 28 * 4 = 136 on IA32 and 24 + 28 * 8
// = 248 on x64.
static_assert(sizeof(EFI_PEI_SERVICES) == 24 + 28 * sizeof(VOID *), "28 service slots");
#if defined(__i386__)
static_assert(sizeof(EFI_PEI_SERVICES) == 136, "PEI services table is 136 bytes on IA32");
static_assert(offsetof(EFI_PEI_SERVICES, LocatePpi) == 32, "LocatePpi at 32 on IA32");
static_assert(offsetof(EFI_PEI_SERVICES, AllocatePool) == 76, "AllocatePool at 76 on IA32");
#elif defined(__x86_64__)
static_assert(sizeof(EFI_PEI_SERVICES) == 248, "PEI services table is 248 bytes on x64");
#endif
