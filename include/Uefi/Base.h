// Base types, calling convention, status codes and GUIDs of UEFI firmware code.
//
// Shared by every world the code is built for: the x64 and IA32 target images (clang, Windows
// ABI), the 64-bit host images loaded by the emulator and the 32-bit host PEI images.  Only the
// compiler's freestanding headers are used.
#pragma once

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

// ---------------------------------------------------------------------------------------------
// Calling convention.  Protocol members use the Microsoft x64 convention on x86-64 in every
// build, so an interface structure has one binary shape on the host and in firmware.  On IA32 the
// default (cdecl) convention is the firmware one.
// ---------------------------------------------------------------------------------------------
#if defined(__x86_64__) && !defined(_WIN32)
#define EFIAPI __attribute__((ms_abi))
// A function declared EFIAPI here follows the Microsoft convention, whose variable arguments form
// one run of 8-byte slots, while the host's own va_list describes a register save area. The list
// type and its macros therefore have to come from the same convention as the function that
// receives the arguments; plain va_start does not work inside an ms_abi function.
typedef __builtin_ms_va_list VA_LIST;
#define VA_START(Marker, Parameter) __builtin_ms_va_start(Marker, Parameter)
#define VA_END(Marker)              __builtin_ms_va_end(Marker)
#define VA_COPY(Dest, Start)        __builtin_ms_va_copy(Dest, Start)
// Type must be the promoted type: a CHAR16 or UINT8 passed through "..." arrives as an int, so
// reading it with the narrow type is undefined.
#define VA_ARG(Marker, Type)        __builtin_va_arg(Marker, Type)
#else
#define EFIAPI
// Here EFIAPI is empty, so the compiler's own va_list already matches the functions that use it.
typedef va_list VA_LIST;
#define VA_START(Marker, Parameter) va_start(Marker, Parameter)
#define VA_END(Marker)              va_end(Marker)
#define VA_COPY(Dest, Start)        va_copy(Dest, Start)
#define VA_ARG(Marker, Type)        va_arg(Marker, Type)
#endif

#define IN
#define OUT
#define OPTIONAL
#define CONST const

// ---------------------------------------------------------------------------------------------
// Data types
// ---------------------------------------------------------------------------------------------
typedef uint8_t UINT8;
typedef int8_t INT8;
typedef uint16_t UINT16;
typedef int16_t INT16;
typedef uint32_t UINT32;
typedef int32_t INT32;
// The IA32 firmware ABI aligns 64-bit members to 8 bytes inside structures; the 32-bit host ABI
// would align them to 4.  Pinning the alignment keeps every shared structure the same in both.
#if defined(__i386__) && !defined(_WIN32)
typedef uint64_t UINT64 __attribute__((aligned(8)));
// With this attribute a structure of a UINT32 followed by an INT64 puts the second member at byte
// 8 and is 16 bytes long; without it the host's 4-byte rule would give byte 4 and 12 bytes.
typedef int64_t INT64 __attribute__((aligned(8)));
#else
typedef uint64_t UINT64;
typedef int64_t INT64;
#endif
// As wide as a pointer: 8 bytes on x64 and 4 on IA32. A structure that holds one changes its
// layout with the architecture.
typedef uintptr_t UINTN;
typedef intptr_t INTN;
// One byte, not the C++ bool. Assigning a wider value keeps just the low 8 bits, so 0x100 becomes
// FALSE, and a nonzero value such as 2 is true in a condition yet differs from TRUE.
typedef UINT8 BOOLEAN;
typedef char CHAR8;
// The type of a u"" literal, 16 bits wide on the host too, where wchar_t may be 32. C++ treats it
// as distinct from UINT16, so pointers to the two need a cast.
typedef char16_t CHAR16;
typedef void VOID;

#define TRUE  ((BOOLEAN)1)
#define FALSE ((BOOLEAN)0)

#define MAX_UINT8   ((UINT8)0xFF)
#define MAX_UINT16  ((UINT16)0xFFFF)
#define MAX_UINT32  ((UINT32)0xFFFFFFFF)
#define MAX_UINT64  ((UINT64)0xFFFFFFFFFFFFFFFFULL)
#define MAX_UINTN   ((UINTN) ~(UINTN)0)
#define MAX_ADDRESS MAX_UINTN

// These masks are 32-bit unsigned. Inverting one before widening it loses the high half: ~BIT0 is
// 0xFFFFFFFE, and ANDing that with a UINT64 also clears bits 32 to 63. Cast to UINT64 first.
#define BIT0  0x00000001u
#define BIT1  0x00000002u
#define BIT2  0x00000004u
#define BIT3  0x00000008u
#define BIT4  0x00000010u
#define BIT5  0x00000020u
#define BIT6  0x00000040u
#define BIT7  0x00000080u
#define BIT8  0x00000100u
#define BIT9  0x00000200u
#define BIT10 0x00000400u
#define BIT11 0x00000800u
#define BIT12 0x00001000u
#define BIT13 0x00002000u
#define BIT14 0x00004000u
#define BIT15 0x00008000u
#define BIT16 0x00010000u
#define BIT17 0x00020000u
#define BIT18 0x00040000u
#define BIT19 0x00080000u
#define BIT20 0x00100000u
#define BIT21 0x00200000u
#define BIT22 0x00400000u
#define BIT23 0x00800000u
#define BIT24 0x01000000u
#define BIT25 0x02000000u
#define BIT26 0x04000000u
#define BIT27 0x08000000u
#define BIT28 0x10000000u
#define BIT29 0x20000000u
#define BIT30 0x40000000u
#define BIT31 0x80000000u

// Works on a real array only; for a pointer, including an array parameter, it divides the
// pointer's size instead.
#define ARRAY_SIZE(Array)             (sizeof(Array) / sizeof((Array)[0]))
#define OFFSET_OF(Type, Field)        offsetof(Type, Field)
// Rounds up by adding the distance to the next multiple: for 0x1003 and 0x10, (0x10 - 0x1003) &
// 0xF is 0xD, giving 0x1010. An aligned value gains 0. Alignment must be a power of two, and both
// arguments are evaluated more than once.
#define ALIGN_VALUE(Value, Alignment) ((Value) + (((Alignment) - (Value)) & ((Alignment)-1)))

// The first character lands in the lowest byte, so on a little-endian machine the signature reads
// in order in memory: 'A', 'B' gives 0x4241.
#define SIGNATURE_16(A, B)       ((A) | ((B) << 8))
#define SIGNATURE_32(A, B, C, D) (SIGNATURE_16(A, B) | (SIGNATURE_16(C, D) << 16))
#define SIGNATURE_64(A, B, C, D, E, F, G, H)                                                       \
  (SIGNATURE_32(A, B, C, D) | ((UINT64)(SIGNATURE_32(E, F, G, H)) << 32))

#define EFI_PAGE_SIZE            0x1000
#define EFI_PAGE_MASK            0xFFF
#define EFI_PAGE_SHIFT           12
// Rounds up without first adding to Size, so a size near the type's maximum cannot wrap: 0x1001
// gives 1 + 1 = 2 pages, 0x1000 gives 1 and 0 gives 0. Size is evaluated twice.
#define EFI_SIZE_TO_PAGES(Size)  (((Size) >> EFI_PAGE_SHIFT) + (((Size)&EFI_PAGE_MASK) ? 1 : 0))
// The shift is done in the type of Pages. A 32-bit count of 0x100000 pages (4 GiB) would wrap to
// 0, so widen it first.
#define EFI_PAGES_TO_SIZE(Pages) ((Pages) << EFI_PAGE_SHIFT)

// ---------------------------------------------------------------------------------------------
// GUID
// ---------------------------------------------------------------------------------------------
typedef struct {
  // Data1 to Data3 are integers stored in the machine's byte order, while Data4 is a plain byte
  // sequence. A raw dump on a little-endian machine thus shows the first three fields reversed
  // against their written form.
  UINT32 Data1;
  UINT16 Data2;
  UINT16 Data3;
  UINT8 Data4[8];
} EFI_GUID;
static_assert(sizeof(EFI_GUID) == 16, "EFI_GUID is 16 bytes");

typedef EFI_GUID GUID;

// ---------------------------------------------------------------------------------------------
// Status codes
// ---------------------------------------------------------------------------------------------
typedef UINTN RETURN_STATUS;
typedef RETURN_STATUS EFI_STATUS;

// The top bit of the native word marks an error: bit 63 on x64, bit 31 on IA32. EFI_NOT_FOUND is
// therefore 0x800000000000000E or 0x8000000E, and keeping an x64 status in a UINT32 drops the
// error mark.
#define MAX_BIT                    ((UINTN)1 << (sizeof(UINTN) * 8 - 1))
#define ENCODE_ERROR(StatusCode)   ((EFI_STATUS)(MAX_BIT | (StatusCode)))
#define ENCODE_WARNING(StatusCode) ((EFI_STATUS)(StatusCode))
// Reading the status as signed makes the top bit the sign, so errors are negative. Warnings are
// positive and pass as non-errors; code that cares about them has to compare with EFI_SUCCESS.
#define EFI_ERROR(StatusCode)      (((INTN)(EFI_STATUS)(StatusCode)) < 0)
#define RETURN_ERROR(StatusCode)   EFI_ERROR(StatusCode)

#define EFI_SUCCESS              ((EFI_STATUS)0)
#define EFI_LOAD_ERROR           ENCODE_ERROR(1)
#define EFI_INVALID_PARAMETER    ENCODE_ERROR(2)
#define EFI_UNSUPPORTED          ENCODE_ERROR(3)
#define EFI_BAD_BUFFER_SIZE      ENCODE_ERROR(4)
#define EFI_BUFFER_TOO_SMALL     ENCODE_ERROR(5)
#define EFI_NOT_READY            ENCODE_ERROR(6)
#define EFI_DEVICE_ERROR         ENCODE_ERROR(7)
#define EFI_WRITE_PROTECTED      ENCODE_ERROR(8)
#define EFI_OUT_OF_RESOURCES     ENCODE_ERROR(9)
#define EFI_VOLUME_CORRUPTED     ENCODE_ERROR(10)
#define EFI_VOLUME_FULL          ENCODE_ERROR(11)
#define EFI_NO_MEDIA             ENCODE_ERROR(12)
#define EFI_MEDIA_CHANGED        ENCODE_ERROR(13)
#define EFI_NOT_FOUND            ENCODE_ERROR(14)
#define EFI_ACCESS_DENIED        ENCODE_ERROR(15)
#define EFI_NO_RESPONSE          ENCODE_ERROR(16)
#define EFI_NO_MAPPING           ENCODE_ERROR(17)
#define EFI_TIMEOUT              ENCODE_ERROR(18)
#define EFI_NOT_STARTED          ENCODE_ERROR(19)
#define EFI_ALREADY_STARTED      ENCODE_ERROR(20)
#define EFI_ABORTED              ENCODE_ERROR(21)
#define EFI_ICMP_ERROR           ENCODE_ERROR(22)
#define EFI_TFTP_ERROR           ENCODE_ERROR(23)
#define EFI_PROTOCOL_ERROR       ENCODE_ERROR(24)
#define EFI_INCOMPATIBLE_VERSION ENCODE_ERROR(25)
#define EFI_SECURITY_VIOLATION   ENCODE_ERROR(26)
#define EFI_CRC_ERROR            ENCODE_ERROR(27)
#define EFI_END_OF_MEDIA         ENCODE_ERROR(28)
#define EFI_END_OF_FILE          ENCODE_ERROR(31)
#define EFI_INVALID_LANGUAGE     ENCODE_ERROR(32)
#define EFI_COMPROMISED_DATA     ENCODE_ERROR(33)

// Warnings reuse the numbers of errors and differ only in the top bit: 4 is
// EFI_WARN_BUFFER_TOO_SMALL, while 4 with the top bit set is EFI_BAD_BUFFER_SIZE.
#define EFI_WARN_UNKNOWN_GLYPH    ENCODE_WARNING(1)
#define EFI_WARN_DELETE_FAILURE   ENCODE_WARNING(2)
#define EFI_WARN_WRITE_FAILURE    ENCODE_WARNING(3)
#define EFI_WARN_BUFFER_TOO_SMALL ENCODE_WARNING(4)
#define EFI_WARN_STALE_DATA       ENCODE_WARNING(5)

#define RETURN_SUCCESS           EFI_SUCCESS
#define RETURN_INVALID_PARAMETER EFI_INVALID_PARAMETER
#define RETURN_BUFFER_TOO_SMALL  EFI_BUFFER_TOO_SMALL
#define RETURN_UNSUPPORTED       EFI_UNSUPPORTED
#define RETURN_NOT_FOUND         EFI_NOT_FOUND

// ---------------------------------------------------------------------------------------------
// Common handle and address types
// ---------------------------------------------------------------------------------------------
typedef VOID *EFI_HANDLE;
// The same underlying type as EFI_HANDLE, so the compiler does not notice when one is passed for
// the other.
typedef VOID *EFI_EVENT;
typedef UINTN EFI_TPL;
typedef UINT64 EFI_LBA;
typedef UINT64 EFI_PHYSICAL_ADDRESS;
typedef UINT64 EFI_VIRTUAL_ADDRESS;
// Native width, unlike EFI_PHYSICAL_ADDRESS, which is 64 bits everywhere. On IA32 a conversion to
// this type cuts off addresses above 4 GiB.
typedef UINTN PHYSICAL_ADDRESS;

// A larger number is a higher priority: code running at one level is interrupted only by
// notifications of a higher one.
#define TPL_APPLICATION 4
#define TPL_CALLBACK    8
#define TPL_NOTIFY      16
#define TPL_HIGH_LEVEL  31

// EFI_TIME and its capabilities.
typedef struct {
  UINT16 Year;
  UINT8 Month;
  UINT8 Day;
  UINT8 Hour;
  UINT8 Minute;
  UINT8 Second;
  // Fills byte 7 so that Nanosecond starts at byte 8; Pad2 likewise completes the 16 bytes.
  UINT8 Pad1;
  UINT32 Nanosecond;
  INT16 TimeZone;
  UINT8 Daylight;
  UINT8 Pad2;
} EFI_TIME;
static_assert(sizeof(EFI_TIME) == 16, "EFI_TIME is 16 bytes");

// 2047 lies outside the valid TimeZone range of -1440 to 1440 minutes, so it cannot be mistaken
// for a real offset.
#define EFI_UNSPECIFIED_TIMEZONE 0x07FF

typedef struct {
  UINT32 Resolution;
  UINT32 Accuracy;
  BOOLEAN SetsToZero;
} EFI_TIME_CAPABILITIES;

// Memory types and descriptor.
typedef enum {
  // The values follow from the order, starting at 0, and are shared with other firmware and the
  // operating system. Inserting or moving an entry would renumber those after it.
  EfiReservedMemoryType,
  EfiLoaderCode,
  EfiLoaderData,
  EfiBootServicesCode,
  EfiBootServicesData,
  EfiRuntimeServicesCode,
  EfiRuntimeServicesData,
  EfiConventionalMemory,
  EfiUnusableMemory,
  EfiACPIReclaimMemory,
  EfiACPIMemoryNVS,
  EfiMemoryMappedIO,
  EfiMemoryMappedIOPortSpace,
  EfiPalCode,
  EfiPersistentMemory,
  EfiUnacceptedMemoryType,
  // The bound of the list (16), not a memory type; it serves for range checks and for sizing
  // tables indexed by type.
  EfiMaxMemoryType
} EFI_MEMORY_TYPE;
static_assert(sizeof(EFI_MEMORY_TYPE) == 4, "EFI_MEMORY_TYPE is a 32-bit enumeration");
static_assert(EfiConventionalMemory == 7, "conventional memory is type 7");

#define EFI_MEMORY_UC      0x0000000000000001ULL
#define EFI_MEMORY_WC      0x0000000000000002ULL
#define EFI_MEMORY_WT      0x0000000000000004ULL
#define EFI_MEMORY_WB      0x0000000000000008ULL
// Bit 63, so an attribute mask has to stay in a UINT64; a UINTN on IA32 would lose it.
#define EFI_MEMORY_RUNTIME 0x8000000000000000ULL

typedef struct {
  // Holds an EFI_MEMORY_TYPE value. Four bytes of padding follow, since PhysicalStart needs 8-byte
  // alignment.
  UINT32 Type;
  EFI_PHYSICAL_ADDRESS PhysicalStart;
  EFI_VIRTUAL_ADDRESS VirtualStart;
  UINT64 NumberOfPages;
  UINT64 Attribute;
} EFI_MEMORY_DESCRIPTOR;
// This is the size of the fields known here, not the stride of a memory map. GetMemoryMap reports
// its own descriptor size, which may be larger, and a walk over the map must step by that.
static_assert(sizeof(EFI_MEMORY_DESCRIPTOR) == 40, "EFI_MEMORY_DESCRIPTOR is 40 bytes");
static_assert(offsetof(EFI_MEMORY_DESCRIPTOR, PhysicalStart) == 8, "PhysicalStart at 8");
static_assert(offsetof(EFI_MEMORY_DESCRIPTOR, NumberOfPages) == 24, "NumberOfPages at 24");
static_assert(offsetof(EFI_MEMORY_DESCRIPTOR, Attribute) == 32, "Attribute at 32");

// Image entry points.
#define EFI_IMAGE_MACHINE_IA32 0x014C
#define EFI_IMAGE_MACHINE_X64  0x8664
