// The host I/O table: MMIO, ports, MSRs and CPUID dispatched to the hardware models.  An access
// no model claims reads as all ones and is recorded.
#include "emulator/core/BootImpl.h"

namespace emu {
namespace {

// Routes the accesses of emulated images to handlers registered through the On methods. The
// table's functions take no context argument, so they reach the running boot through Cur(). They
// look handlers up at each access, so models can be added after the table is filled. Port and MMIO
// ranges are searched in registration order and the first usable one wins, while a later MSR or
// CPUID registration replaces the earlier one.
uint64_t Ones(uint32_t width) {
  // Width is in bytes: 4 gives 0xFFFFFFFF. Eight is handled apart because shifting a 64-bit value
  // by 64 is undefined.
  return width >= 8 ? ~0ull : ((1ull << (width * 8)) - 1);
}

void Unhandled(const char *kind, const char *op, uint64_t address, uint32_t width,
               std::optional<uint64_t> value = std::nullopt) {
  nlohmann::json f{{"kind", kind}, {"op", op}, {"address", HexAddr(address)}, {"width", width}};
  if (value)
    f["value"] = HexAddr(*value);
  Cur().log.Add("unhandled-io", std::move(f));
}

UINT64 EFIAPI MmioRead(UINT64 address, UINT32 width) {
  for (auto &r : Cur().mmio)
    if (address >= r.base && address - r.base < r.size && r.h.read)
      return r.h.read(address, width) & Ones(width);
  Unhandled("mmio", "read", address, width);
  return Ones(width);
}

VOID EFIAPI MmioWrite(UINT64 address, UINT32 width, UINT64 value) {
  // A range without a write handler is passed over, so a later range can still claim the address.
  // Subtracting the base avoids an overflow in base + size: with base 0x1000 and size 0x10, 0x100F
  // is inside and 0x1010 is not.
  for (auto &r : Cur().mmio)
    if (address >= r.base && address - r.base < r.size && r.h.write)
      return r.h.write(address, width, value & Ones(width));
  Unhandled("mmio", "write", address, width, value);
}

UINT32 EFIAPI IoRead(UINT16 port, UINT32 width) {
  for (auto &r : Cur().ports)
    if (port >= r.first && port - r.first < r.count && r.h.read)
      return static_cast<UINT32>(r.h.read(port, width) & Ones(width));
  Unhandled("port", "read", port, width);
  return static_cast<UINT32>(Ones(width));
}

VOID EFIAPI IoWrite(UINT16 port, UINT32 width, UINT32 value) {
  for (auto &r : Cur().ports)
    if (port >= r.first && port - r.first < r.count && r.h.write)
      return r.h.write(port, width, value & Ones(width));
  Unhandled("port", "write", port, width, value);
}

UINT64 EFIAPI ReadMsr(UINT32 index) {
  auto &m = Cur().msrs;
  auto it = m.find(index);
  // A model may supply just one direction; the other then counts as unhandled. MSRs are 64 bits
  // wide, so no mask is needed.
  if (it != m.end() && it->second.read)
    return it->second.read(index);
  Unhandled("msr", "read", index, 8);
  return ~0ull;
}

VOID EFIAPI WriteMsr(UINT32 index, UINT64 value) {
  auto &m = Cur().msrs;
  auto it = m.find(index);
  if (it != m.end() && it->second.write)
    return it->second.write(index, value);
  Unhandled("msr", "write", index, 8, value);
}

VOID EFIAPI Cpuid(UINT32 leaf, UINT32 subLeaf, UINT32 *eax, UINT32 *ebx, UINT32 *ecx, UINT32 *edx) {
  auto &c = Cur().cpuid;
  // Handlers are keyed by leaf alone and sort out the subleaf themselves.
  auto it = c.find(leaf);
  std::array<uint32_t, 4> r{~0u, ~0u, ~0u, ~0u};
  if (it != c.end())
    r = it->second(leaf, subLeaf);
  else
    Unhandled("cpuid", "read", leaf, 4);
  // The caller may pass null for registers it does not want.
  if (eax)
    *eax = r[0];
  if (ebx)
    *ebx = r[1];
  if (ecx)
    *ecx = r[2];
  if (edx)
    *edx = r[3];
}

VOID *EFIAPI GetPeiServicesPointer() {
  return Cur().peiServices;
}
VOID EFIAPI SetPeiServicesPointer(VOID *p) {
  Cur().peiServices = p;
}

VOID EFIAPI HostStall(UINTN microseconds) {
  // The clock counts units of 100 ns, so a stall of 50 microseconds adds 500. Timers that fall due
  // are signalled before the stall returns.
  Cur().self->AdvanceTime(microseconds * 10ull);
}

} // namespace

void FillHostIoTable(EMU_HOST_IO_TABLE &t) {
  t.Revision = EMU_HOST_IO_TABLE_REVISION;
  t.MmioRead = MmioRead;
  t.MmioWrite = MmioWrite;
  t.IoRead = IoRead;
  t.IoWrite = IoWrite;
  t.ReadMsr = ReadMsr;
  t.WriteMsr = WriteMsr;
  t.Cpuid = Cpuid;
  t.GetPeiServicesPointer = GetPeiServicesPointer;
  t.SetPeiServicesPointer = SetPeiServicesPointer;
  t.Stall = HostStall;
}

void Boot::OnPorts(uint16_t first, uint16_t count, IoHandler handler) {
  impl_->ports.push_back({first, count, std::move(handler)});
}
void Boot::OnMmio(uint64_t base, uint64_t size, IoHandler handler) {
  impl_->mmio.push_back({base, size, std::move(handler)});
}
void Boot::OnMsr(uint32_t index, MsrHandler handler) {
  impl_->msrs[index] = std::move(handler);
}
void Boot::OnCpuid(uint32_t leaf, CpuidHandler handler) {
  impl_->cpuid[leaf] = std::move(handler);
}

} // namespace emu
