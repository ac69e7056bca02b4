// Hardware access.  Target builds execute the instructions; host builds call the emulator's
// hardware models through the bound host I/O table.
#include <Library/IoLib.h>

#if defined(FW_HOST_BUILD)

// write() and abort() of the host C library: the host image runs as part of the emulator
// process, and a firmware image that touches hardware before the table is bound is a bug that
// must stop the boot loudly.
extern "C" long write(int, const void *, unsigned long);
// Must be declared as not returning, because NotBound promises the same and ends with this call.
extern "C" [[noreturn]] void abort(void);

namespace {

// The one piece of state in the host build: the hardware calls below go through this table, so
// IoLibBindHostTable has to run before the first of them. It starts out null, which Io takes as
// not bound.
CONST EMU_HOST_IO_TABLE *mHostIo;

// Writes to descriptor 2, standard error, with plain write calls, so the message needs no
// formatting or allocation. For MmioRead8 it reads "IoLib: MmioRead8 called before the host I/O
// table was bound". The sizeof less 1 leaves out the terminating zero of the two fixed parts.
[[noreturn]] __attribute__((noinline)) void NotBound(const char *Function) {
  static const char kPrefix[] = "IoLib: ";
  static const char kSuffix[] = " called before the host I/O table was bound\n";
  UINTN Length = 0;
  while (Function[Length] != 0) {
    Length++;
  }
  (void)write(2, kPrefix, sizeof(kPrefix) - 1);
  (void)write(2, Function, Length);
  (void)write(2, kSuffix, sizeof(kSuffix) - 1);
  abort();
}

// Callers pass __func__, so the message names the library function that was called too early. The
// result is never null, which lets them use it without a test.
CONST EMU_HOST_IO_TABLE *Io(const char *Function) {
  if (mHostIo == nullptr) {
    NotBound(Function);
  }
  return mHostIo;
}

} // namespace

// The pointer is kept, not the contents, so the table must stay valid as long as hardware calls
// are made. Binding null puts the library back in the unbound state.
VOID EFIAPI IoLibBindHostTable(CONST EMU_HOST_IO_TABLE *Table) {
  mHostIo = Table;
}
// Unlike Io, this returns null when nothing is bound, so a caller can test for a table without
// stopping the boot.
CONST EMU_HOST_IO_TABLE *EFIAPI IoLibHostTable(VOID) {
  return mHostIo;
}

// The table returns 64 bits whatever the width, given in bytes; the cast keeps the low 8.
UINT8 EFIAPI MmioRead8(UINTN Address) {
  return static_cast<UINT8>(Io(__func__)->MmioRead(Address, 1));
}
UINT16 EFIAPI MmioRead16(UINTN Address) {
  return static_cast<UINT16>(Io(__func__)->MmioRead(Address, 2));
}
UINT32 EFIAPI MmioRead32(UINTN Address) {
  return static_cast<UINT32>(Io(__func__)->MmioRead(Address, 4));
}
UINT64 EFIAPI MmioRead64(UINTN Address) {
  return Io(__func__)->MmioRead(Address, 8);
}
// Returns the value passed in, not one read back from the model, as the other writes here do.
UINT8 EFIAPI MmioWrite8(UINTN Address, UINT8 Value) {
  Io(__func__)->MmioWrite(Address, 1, Value);
  return Value;
}
UINT16 EFIAPI MmioWrite16(UINTN Address, UINT16 Value) {
  Io(__func__)->MmioWrite(Address, 2, Value);
  return Value;
}
UINT32 EFIAPI MmioWrite32(UINTN Address, UINT32 Value) {
  Io(__func__)->MmioWrite(Address, 4, Value);
  return Value;
}
UINT64 EFIAPI MmioWrite64(UINTN Address, UINT64 Value) {
  Io(__func__)->MmioWrite(Address, 8, Value);
  return Value;
}

// Port numbers are 16 bits wide, so the cast drops higher bits: 0x10061 reaches port 0x61.
UINT8 EFIAPI IoRead8(UINTN Port) {
  return static_cast<UINT8>(Io(__func__)->IoRead(static_cast<UINT16>(Port), 1));
}
UINT16 EFIAPI IoRead16(UINTN Port) {
  return static_cast<UINT16>(Io(__func__)->IoRead(static_cast<UINT16>(Port), 2));
}
UINT32 EFIAPI IoRead32(UINTN Port) {
  return Io(__func__)->IoRead(static_cast<UINT16>(Port), 4);
}
UINT8 EFIAPI IoWrite8(UINTN Port, UINT8 Value) {
  Io(__func__)->IoWrite(static_cast<UINT16>(Port), 1, Value);
  return Value;
}
UINT16 EFIAPI IoWrite16(UINTN Port, UINT16 Value) {
  Io(__func__)->IoWrite(static_cast<UINT16>(Port), 2, Value);
  return Value;
}
UINT32 EFIAPI IoWrite32(UINTN Port, UINT32 Value) {
  Io(__func__)->IoWrite(static_cast<UINT16>(Port), 4, Value);
  return Value;
}

UINT64 EFIAPI AsmReadMsr64(UINT32 Index) {
  return Io(__func__)->ReadMsr(Index);
}
UINT64 EFIAPI AsmWriteMsr64(UINT32 Index, UINT64 Value) {
  Io(__func__)->WriteMsr(Index, Value);
  return Value;
}

UINT32 EFIAPI AsmCpuidEx(UINT32 Index, UINT32 SubIndex, UINT32 *RegisterEax, UINT32 *RegisterEbx,
                         UINT32 *RegisterEcx, UINT32 *RegisterEdx) {
  // The table gets the addresses of locals, so it never sees a null output pointer even when the
  // caller wants only some of the registers.
  UINT32 Eax = 0, Ebx = 0, Ecx = 0, Edx = 0;
  Io(__func__)->Cpuid(Index, SubIndex, &Eax, &Ebx, &Ecx, &Edx);
  if (RegisterEax != nullptr) {
    *RegisterEax = Eax;
  }
  if (RegisterEbx != nullptr) {
    *RegisterEbx = Ebx;
  }
  if (RegisterEcx != nullptr) {
    *RegisterEcx = Ecx;
  }
  if (RegisterEdx != nullptr) {
    *RegisterEdx = Edx;
  }
  return Index;
}

// Returns without a wait of its own; how time passes is up to the table's Stall.
UINTN EFIAPI MicroSecondDelay(UINTN Microseconds) {
  Io(__func__)->Stall(Microseconds);
  return Microseconds;
}

VOID *EFIAPI IoLibGetPeiServicesPointer(VOID) {
  return Io(__func__)->GetPeiServicesPointer();
}
VOID EFIAPI IoLibSetPeiServicesPointer(VOID *PeiServices) {
  Io(__func__)->SetPeiServicesPointer(PeiServices);
}

#else // target

// The volatile access keeps the compiler from dropping, merging or caching the read, which matters
// for registers whose value changes by itself. T sets the access width.
template <typename T>
T ReadRegister(UINTN Address) {
  return *reinterpret_cast<volatile T *>(Address);
}
template <typename T>
T WriteRegister(UINTN Address, T Value) {
  *reinterpret_cast<volatile T *>(Address) = Value;
  return Value;
}

// On the target there is no table and no binding step; the address is used directly as a pointer.
UINT8 EFIAPI MmioRead8(UINTN Address) {
  return ReadRegister<UINT8>(Address);
}
UINT16 EFIAPI MmioRead16(UINTN Address) {
  return ReadRegister<UINT16>(Address);
}
UINT32 EFIAPI MmioRead32(UINTN Address) {
  return ReadRegister<UINT32>(Address);
}
UINT64 EFIAPI MmioRead64(UINTN Address) {
  return ReadRegister<uint64_t>(Address);
}
UINT8 EFIAPI MmioWrite8(UINTN Address, UINT8 Value) {
  return WriteRegister(Address, Value);
}
UINT16 EFIAPI MmioWrite16(UINTN Address, UINT16 Value) {
  return WriteRegister(Address, Value);
}
UINT32 EFIAPI MmioWrite32(UINTN Address, UINT32 Value) {
  return WriteRegister(Address, Value);
}
UINT64 EFIAPI MmioWrite64(UINTN Address, UINT64 Value) {
  return WriteRegister<uint64_t>(Address, Value);
}

UINT8 EFIAPI IoRead8(UINTN Port) {
  UINT8 Value;
  // The "Nd" constraint lets the port be an 8-bit constant or sit in DX, the two forms the
  // instruction accepts. The volatile keeps repeated reads of one port from being folded together.
  __asm__ volatile("inb %w1, %b0" : "=a"(Value) : "Nd"(static_cast<UINT16>(Port)));
  return Value;
}
UINT16 EFIAPI IoRead16(UINTN Port) {
  UINT16 Value;
  __asm__ volatile("inw %w1, %w0" : "=a"(Value) : "Nd"(static_cast<UINT16>(Port)));
  return Value;
}
UINT32 EFIAPI IoRead32(UINTN Port) {
  UINT32 Value;
  __asm__ volatile("inl %w1, %0" : "=a"(Value) : "Nd"(static_cast<UINT16>(Port)));
  return Value;
}
UINT8 EFIAPI IoWrite8(UINTN Port, UINT8 Value) {
  __asm__ volatile("outb %b0, %w1" : : "a"(Value), "Nd"(static_cast<UINT16>(Port)));
  return Value;
}
UINT16 EFIAPI IoWrite16(UINTN Port, UINT16 Value) {
  __asm__ volatile("outw %w0, %w1" : : "a"(Value), "Nd"(static_cast<UINT16>(Port)));
  return Value;
}
UINT32 EFIAPI IoWrite32(UINTN Port, UINT32 Value) {
  __asm__ volatile("outl %0, %w1" : : "a"(Value), "Nd"(static_cast<UINT16>(Port)));
  return Value;
}

UINT64 EFIAPI AsmReadMsr64(UINT32 Index) {
  UINT32 Low, High;
  __asm__ volatile("rdmsr" : "=a"(Low), "=d"(High) : "c"(Index));
  // RDMSR delivers its result in two halves: EDX 0x1 and EAX 0x2 give 0x100000002. High is widened
  // before the shift because shifting a 32-bit value by 32 is undefined.
  return (static_cast<UINT64>(High) << 32) | Low;
}
UINT64 EFIAPI AsmWriteMsr64(UINT32 Index, UINT64 Value) {
  UINT32 Low = static_cast<UINT32>(Value);
  UINT32 High = static_cast<UINT32>(Value >> 32);
  // The memory clobber stops the compiler from moving memory accesses across the write, since an
  // MSR can change how memory behaves.
  __asm__ volatile("wrmsr" : : "c"(Index), "a"(Low), "d"(High) : "memory");
  return Value;
}

UINT32 EFIAPI AsmCpuidEx(UINT32 Index, UINT32 SubIndex, UINT32 *RegisterEax, UINT32 *RegisterEbx,
                         UINT32 *RegisterEcx, UINT32 *RegisterEdx) {
  UINT32 Eax, Ebx, Ecx, Edx;
  // CPUID overwrites all four registers, so all four are outputs even if the caller asks for
  // fewer. SubIndex goes in ECX, which some leaves use to select a sub-leaf.
  __asm__ volatile("cpuid"
                   : "=a"(Eax), "=b"(Ebx), "=c"(Ecx), "=d"(Edx)
                   : "a"(Index), "c"(SubIndex));
  if (RegisterEax != nullptr) {
    *RegisterEax = Eax;
  }
  if (RegisterEbx != nullptr) {
    *RegisterEbx = Ebx;
  }
  if (RegisterEcx != nullptr) {
    *RegisterEcx = Ecx;
  }
  if (RegisterEdx != nullptr) {
    *RegisterEdx = Edx;
  }
  return Index;
}

// The refresh-request bit (bit 4 of port 0x61) toggles every 15.085 us on PC-compatible
// platforms; counting its edges gives a delay without a calibrated timer.
UINTN EFIAPI MicroSecondDelay(UINTN Microseconds) {
  // For 100 microseconds this gives 100 / 15 + 1 = 7 edges. The added one makes a request below
  // 15, zero included, wait for one edge.
  UINTN Toggles = Microseconds / 15 + 1;
  UINT8 Last = IoRead8(0x61) & 0x10;
  while (Toggles != 0) {
    UINT8 Now = IoRead8(0x61) & 0x10;
    // Only a change of the bit counts, so the speed of the polling loop does not affect the delay.
    // The loop does not end if the bit never toggles.
    if (Now != Last) {
      Last = Now;
      Toggles--;
    }
  }
  return Microseconds;
}

namespace {

#pragma pack(push, 1)
// The memory layout SIDT stores: the limit, then the base directly after it. Without packing, a
// 64-bit build would place Base at offset 8 instead of 2 and read the wrong address.
struct IDTR {
  UINT16 Limit;
  UINTN Base;
};
#pragma pack(pop)

// The PEI foundation keeps the services pointer in the pointer-sized word just below the IDT.
VOID **PeiServicesSlot() {
  IDTR Idtr;
  __asm__ volatile("sidt %0" : "=m"(Idtr));
  return reinterpret_cast<VOID **>(Idtr.Base - sizeof(UINTN));
}

} // namespace

VOID *EFIAPI IoLibGetPeiServicesPointer(VOID) {
  return *PeiServicesSlot();
}
VOID EFIAPI IoLibSetPeiServicesPointer(VOID *PeiServices) {
  *PeiServicesSlot() = PeiServices;
}

#endif

// Passes sub-leaf 0, so ECX has a defined value on leaves that look at it. Shared by both builds,
// like the helpers below.
UINT32 EFIAPI AsmCpuid(UINT32 Index, UINT32 *RegisterEax, UINT32 *RegisterEbx, UINT32 *RegisterEcx,
                       UINT32 *RegisterEdx) {
  return AsmCpuidEx(Index, 0, RegisterEax, RegisterEbx, RegisterEcx, RegisterEdx);
}

// One 32-bit read followed by one 32-bit write, so the register sees both accesses. The result is
// the value written, not a fresh read.
UINT32 EFIAPI MmioOr32(UINTN Address, UINT32 OrData) {
  return MmioWrite32(Address, MmioRead32(Address) | OrData);
}
UINT32 EFIAPI MmioAnd32(UINTN Address, UINT32 AndData) {
  return MmioWrite32(Address, MmioRead32(Address) & AndData);
}
// The OR comes last, so a bit cleared by AndData and set in OrData ends up set. A register of
// 0x1234 with AndData 0xFFFFFF00 and OrData 0x56 becomes 0x1256.
UINT32 EFIAPI MmioAndThenOr32(UINTN Address, UINT32 AndData, UINT32 OrData) {
  return MmioWrite32(Address, (MmioRead32(Address) & AndData) | OrData);
}
