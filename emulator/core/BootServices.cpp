// The boot services as firmware code calls them: EFIAPI functions over the current boot.
#include "emulator/core/BootImpl.h"

#include <algorithm>
#include <cstring>

namespace emu {
namespace {

// Exit() unwinds to its StartImage.
struct ImageExit {
  // Compared with the handle in StartImageCatchingExit, so that nested images each end at their
  // own start call.
  EFI_HANDLE image;
  // Becomes the return value of the start call that catches the exit.
  EFI_STATUS status;
};

// Returns the TPL that was in force, which the caller hands to RestoreTPL later. A request below
// the current level is logged and changes nothing; asking for the current level again is allowed.
EFI_TPL EFIAPI RaiseTPL(EFI_TPL newTpl) {
  auto &im = Cur();
  EFI_TPL old = im.tpl;
  if (newTpl < old) {
    im.log.Add("tpl-error", {{"what", "RaiseTPL to a lower TPL"}, {"from", old}, {"to", newTpl}});
    return old;
  }
  im.tpl = newTpl;
  return old;
}

// Counterpart of RaiseTPL. Restoring to a higher level is logged and ignored, so the level only
// stays or drops here. Example: going from TPL_NOTIFY to TPL_APPLICATION runs the queued
// notifications whose TPL is above TPL_APPLICATION.
VOID EFIAPI RestoreTPL(EFI_TPL oldTpl) {
  auto &im = Cur();
  if (oldTpl > im.tpl) {
    im.log.Add("tpl-error",
               {{"what", "RestoreTPL to a higher TPL"}, {"from", im.tpl}, {"to", oldTpl}});
    return;
  }
  // Run what became due while the TPL was high, then settle at the old TPL.
  im.Dispatch(oldTpl);
  // Set after Dispatch, so the requested level holds on return whatever Dispatch did with the
  // current TPL meanwhile.
  im.tpl = oldTpl;
}

// Hands out zeroed, page-aligned host memory as if it were physical memory; the host pointer is
// the address the firmware sees. The memory type is ignored.
EFI_STATUS EFIAPI AllocatePages(EFI_ALLOCATE_TYPE type, EFI_MEMORY_TYPE, UINTN pages,
                                EFI_PHYSICAL_ADDRESS *memory) {
  if (!memory || pages == 0)
    return EFI_INVALID_PARAMETER;
  // A request for a fixed address cannot be met from the host heap, so it is answered as if that
  // range were taken.
  if (type != AllocateAnyPages && type != AllocateMaxAddress)
    return EFI_NOT_FOUND;
  // Caps one request at 2^20 pages, which is 4 GiB with 4 KiB pages. It also keeps the
  // multiplications below from overflowing.
  if (pages > (1u << 20))
    return EFI_OUT_OF_RESOURCES;
  // aligned_alloc wants a size that is a multiple of the alignment; whole pages meet that. The
  // block must go back through std::free, as FreePages does.
  void *p = std::aligned_alloc(EFI_PAGE_SIZE, pages * EFI_PAGE_SIZE);
  if (!p)
    return EFI_OUT_OF_RESOURCES;
  std::memset(p, 0, pages * EFI_PAGE_SIZE);
  *memory = reinterpret_cast<uintptr_t>(p);
  // The page count is kept under the address because FreePages accepts a block only when both
  // agree.
  Cur().pages[*memory] = pages;
  return EFI_SUCCESS;
}

// Frees whole allocations only: the address must be the start of a block and the count the one it
// was allocated with. Freeing 2 pages of a 4-page block is logged with its call site and refused,
// and the block stays allocated.
EFI_STATUS EFIAPI FreePages(EFI_PHYSICAL_ADDRESS memory, UINTN pages) {
  auto &im = Cur();
  auto it = im.pages.find(memory);
  if (it == im.pages.end() || it->second != pages) {
    auto [image, site] = im.CallerSite();
    im.log.Add("pool-error", {{"kind", "foreign-free-pages"},
                              {"address", HexAddr(memory)},
                              {"image", image.empty() ? "platform" : image},
                              {"site", site}});
    return EFI_NOT_FOUND;
  }
  std::free(reinterpret_cast<void *>(static_cast<uintptr_t>(memory)));
  // Dropping the entry makes a second free of the same address end in the logged error above
  // instead of reaching std::free again.
  im.pages.erase(it);
  return EFI_SUCCESS;
}

// Provides no map: it fills in the descriptor size and version where asked, then reports
// EFI_UNSUPPORTED. The size argument is required but left unchanged.
EFI_STATUS EFIAPI GetMemoryMap(UINTN *size, EFI_MEMORY_DESCRIPTOR *, UINTN *, UINTN *descSize,
                               UINT32 *version) {
  if (!size)
    return EFI_INVALID_PARAMETER;
  if (descSize)
    *descSize = sizeof(EFI_MEMORY_DESCRIPTOR);
  if (version)
    *version = 1;
  return EFI_UNSUPPORTED;
}

// Checks the request here and leaves the bookkeeping to Impl::Allocate, which gets the calling
// image and site. Memory requested when no image is found on the call path is booked to
// "platform".
EFI_STATUS EFIAPI AllocatePool(EFI_MEMORY_TYPE type, UINTN size, VOID **buffer) {
  if (!buffer || type >= EfiMaxMemoryType)
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  EFI_STATUS fault;
  // Asked before the size limit, so a scenario can make any well-formed request fail with a status
  // of its choice. The buffer pointer is left untouched in that case.
  if (im.FaultFor("AllocatePool", u"", &fault))
    return fault;
  // Exactly 1 GiB still passes; one byte more is refused without trying the host heap.
  if (size > (1ull << 30))
    return EFI_OUT_OF_RESOURCES;
  auto [image, site] = im.CallerSite();
  *buffer = im.Allocate(size, image.empty() ? "platform" : image, site);
  return *buffer ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS EFIAPI FreePool(VOID *buffer);

// Validates the type, TPL and group together, then creates the record. The event handle is the
// address of the EventRec, which Impl::events owns through a unique_ptr, so it stays the same when
// the vector grows.
EFI_STATUS EFIAPI CreateEventEx(UINT32 type, EFI_TPL notifyTpl, EFI_EVENT_NOTIFY notify,
                                CONST VOID *context, CONST EFI_GUID *group, EFI_EVENT *event) {
  if (!event)
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  // An event either queues its function when signalled or runs it when checked; having both flags
  // set is contradictory.
  if ((type & (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT)) == (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT))
    return EFI_INVALID_PARAMETER;
  if (type & (EVT_NOTIFY_SIGNAL | EVT_NOTIFY_WAIT)) {
    // Both bounds are exclusive: TPL_CALLBACK and TPL_NOTIFY pass, TPL_APPLICATION and
    // TPL_HIGH_LEVEL do not. Events without a notify flag skip this test, so their function and
    // TPL may be anything.
    if (!notify || notifyTpl <= TPL_APPLICATION || notifyTpl >= TPL_HIGH_LEVEL)
      return EFI_INVALID_PARAMETER;
  }
  std::optional<EFI_GUID> g;
  if (group)
    g = *group;
  // The older way to ask for this event is turned into membership of the matching group, so both
  // ways end in the same kind of record. Naming a group as well is refused.
  if (type == EVT_SIGNAL_EXIT_BOOT_SERVICES) {
    if (group)
      return EFI_INVALID_PARAMETER;
    g = uefi::kExitBootServicesEventGroupGuid;
  }
  if (type == EVT_SIGNAL_VIRTUAL_ADDRESS_CHANGE && group)
    return EFI_INVALID_PARAMETER;
  // A group member must be a notify-signal event or a plain event of type 0. A pure timer or
  // notify-wait event with a group is refused.
  if (g && !(type & EVT_NOTIFY_SIGNAL) && type != 0)
    return EFI_INVALID_PARAMETER;
  auto e = std::make_unique<EventRec>();
  e->type = type;
  e->tpl = notifyTpl;
  e->notify = notify;
  e->context = const_cast<void *>(context);
  e->group = g;
  *event = e.get();
  im.eventSet.insert(e.get());
  im.events.push_back(std::move(e));
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI CreateEvent(UINT32 type, EFI_TPL notifyTpl, EFI_EVENT_NOTIFY notify,
                              VOID *context, EFI_EVENT *event) {
  return CreateEventEx(type, notifyTpl, notify, context, nullptr, event);
}

// Arms or cancels a timer against the emulated clock, in units of 100 ns. Setting an armed timer
// again replaces its due time and period.
EFI_STATUS EFIAPI SetTimer(EFI_EVENT event, EFI_TIMER_DELAY type, UINT64 trigger) {
  auto &im = Cur();
  auto e = im.FindEvent(event);
  if (!e || !(e->type & EVT_TIMER))
    return EFI_INVALID_PARAMETER;
  switch (type) {
  case TimerCancel:
    // Cancelling only disarms: an event that has already been signalled keeps that state.
    e->timerArmed = false;
    return EFI_SUCCESS;
  case TimerRelative:
    e->timerArmed = true;
    // A period of zero marks a one-shot timer.
    e->timerPeriod = 0;
    e->timerDue = im.now + trigger;
    break;
  case TimerPeriodic:
    e->timerArmed = true;
    // A zero period would never move the due time forward, so it becomes the shortest one, a
    // single 100 ns unit. With now at 500, the first expiry is then 501.
    e->timerPeriod = trigger ? trigger : 1;
    e->timerDue = im.now + e->timerPeriod;
    break;
  default:
    return EFI_INVALID_PARAMETER;
  }
  // A relative timer with trigger 0 is due at the current time, so it is handled at once and need
  // not wait for the clock to move.
  if (trigger == 0)
    im.FireTimers();
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SignalEvent(EFI_EVENT event) {
  auto &im = Cur();
  auto e = im.FindEvent(event);
  if (!e)
    return EFI_INVALID_PARAMETER;
  im.Signal(e);
  return EFI_SUCCESS;
}

// Marks the event closed but does not free the record. Registrations hold plain pointers to it,
// and CheckEvent still reads it after a notify function that may have closed its own event.
EFI_STATUS EFIAPI CloseEvent(EFI_EVENT event) {
  auto &im = Cur();
  auto e = im.FindEvent(event);
  if (!e)
    return EFI_INVALID_PARAMETER;
  e->closed = true; // also drops it from the notification queue
  e->signaled = false;
  e->timerArmed = false;
  // A registration is of no use without its event, so it is closed along with it.
  for (auto &r : im.registrations)
    if (r->event == e)
      r->closed = true;
  return EFI_SUCCESS;
}

// Tests an event without blocking. Notify-signal events are refused because their signaled flag
// means "queued", not "ready to be waited for".
EFI_STATUS EFIAPI CheckEvent(EFI_EVENT event) {
  auto &im = Cur();
  auto e = im.FindEvent(event);
  if (!e || (e->type & EVT_NOTIFY_SIGNAL))
    return EFI_INVALID_PARAMETER;
  // An unsignalled wait event gets a chance to become ready: its function runs at the event's own
  // TPL and may signal the event. When the event is already signalled, the function is not called.
  if (!e->signaled && (e->type & EVT_NOTIFY_WAIT) && e->notify) {
    EFI_TPL saved = im.tpl;
    im.tpl = e->tpl;
    e->notify(e, e->context);
    im.tpl = saved;
  }
  // Looks at the state again, as the function above may have signalled the event or closed it.
  if (e->closed || !e->signaled)
    return EFI_NOT_READY;
  // A successful check uses up the signal, so a second check finds the event not ready unless it
  // was signalled again.
  e->signaled = false;
  return EFI_SUCCESS;
}

// Polls the events through CheckEvent and moves emulated time forward whenever none is ready; no
// host time is spent waiting. When several are ready, the lowest index wins and the others keep
// their signal for a later call.
EFI_STATUS EFIAPI WaitForEvent(UINTN count, EFI_EVENT *events, UINTN *index) {
  auto &im = Cur();
  if (count == 0 || !events || !index)
    return EFI_INVALID_PARAMETER;
  if (im.tpl != TPL_APPLICATION)
    return EFI_UNSUPPORTED;
  for (;;) {
    for (UINTN i = 0; i < count; ++i) {
      EFI_STATUS s = CheckEvent(events[i]);
      if (s == EFI_SUCCESS) {
        *index = i;
        return EFI_SUCCESS;
      }
      // One bad event ends the whole wait, with its index reported so the caller can tell which it
      // was.
      if (s == EFI_INVALID_PARAMETER) {
        *index = i;
        return s;
      }
    }
    // Nothing signalled: let emulated time run to the next timer.
    uint64_t next = UINT64_MAX;
    for (auto &ev : im.events)
      if (!ev->closed && ev->timerArmed)
        next = std::min(next, ev->timerDue);
    // With no timer armed, time cannot bring a signal, so the boot ends as a hang. End must not
    // return here: the code below would otherwise push the clock to UINT64_MAX.
    if (next == UINT64_MAX) {
      im.log.Add("hang", {{"what", "WaitForEvent waits for events nothing can signal"}});
      im.self->End(BootEnd::Hang);
    }
    // Jumps straight to the earliest due time: with now at 100 and timers due at 300 and 500, now
    // becomes 300. The max keeps the clock from going back when a timer is already overdue.
    im.now = std::max(im.now, next);
    im.FireTimers();
  }
}

EFI_STATUS EFIAPI InstallProtocolInterface(EFI_HANDLE *handle, EFI_GUID *protocol,
                                           EFI_INTERFACE_TYPE type, VOID *interface) {
  if (!handle || !protocol || type != EFI_NATIVE_INTERFACE)
    return EFI_INVALID_PARAMETER;
  return Cur().Install(handle, *protocol, interface, true);
}

// Swaps the interface pointer in place, so the protocol keeps its position on the handle. Both the
// GUID and the old pointer must match. Registrations are told as for a new install.
EFI_STATUS EFIAPI ReinstallProtocolInterface(EFI_HANDLE handle, EFI_GUID *protocol,
                                             VOID *oldInterface, VOID *newInterface) {
  auto &im = Cur();
  auto h = im.FindHandle(handle);
  if (!h || !protocol)
    return EFI_INVALID_PARAMETER;
  for (auto &p : h->protocols) {
    if (p.guid == *protocol && p.interface == oldInterface) {
      p.interface = newInterface;
      im.LogProtocol("reinstall", *protocol, h);
      im.NotifyInstall(*protocol, h);
      return EFI_SUCCESS;
    }
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI UninstallProtocolInterface(EFI_HANDLE handle, EFI_GUID *protocol,
                                             VOID *interface) {
  if (!protocol)
    return EFI_INVALID_PARAMETER;
  return Cur().Uninstall(handle, *protocol, interface);
}

// The output is cleared before the handle is checked, so a caller never keeps a stale pointer
// after a failed lookup. An unknown handle gives EFI_INVALID_PARAMETER, a known one without the
// protocol EFI_UNSUPPORTED.
EFI_STATUS EFIAPI HandleProtocol(EFI_HANDLE handle, EFI_GUID *protocol, VOID **interface) {
  if (!protocol || !interface)
    return EFI_INVALID_PARAMETER;
  auto h = Cur().FindHandle(handle);
  *interface = nullptr;
  if (!h)
    return EFI_INVALID_PARAMETER;
  for (auto &p : h->protocols)
    if (p.guid == *protocol) {
      *interface = p.interface;
      return EFI_SUCCESS;
    }
  return EFI_UNSUPPORTED;
}

// Ties an event to later installs of a protocol. The key handed back is the address of the record,
// which Impl::registrations owns; LocateHandle, LocateHandleBuffer and LocateProtocol take it to
// step through the handles.
EFI_STATUS EFIAPI RegisterProtocolNotify(EFI_GUID *protocol, EFI_EVENT event, VOID **registration) {
  auto &im = Cur();
  auto e = im.FindEvent(event);
  if (!protocol || !e || !registration)
    return EFI_INVALID_PARAMETER;
  auto r = std::make_unique<NotifyRegistration>();
  r->protocol = *protocol;
  r->event = e;
  // The key walks every instance of the protocol from the first one installed, including those
  // installed before the registration (as real firmware does); registering signals nothing.
  for (EFI_HANDLE h : im.self->HandlesWith(*protocol))
    r->fresh.push_back(h);
  *registration = r.get();
  im.registrations.push_back(std::move(r));
  return EFI_SUCCESS;
}

// Compares the key purely as an address and does not read through it, so an unknown value simply
// yields nullptr.
NotifyRegistration *FindRegistration(void *key) {
  for (auto &r : Cur().registrations)
    if (r.get() == key)
      return r.get();
  return nullptr;
}

// The handles a search selects, in installation order.
EFI_STATUS Select(EFI_LOCATE_SEARCH_TYPE type, EFI_GUID *protocol, VOID *key,
                  std::vector<EFI_HANDLE> &out) {
  auto &im = Cur();
  switch (type) {
  case AllHandles:
    for (auto &h : im.handles)
      if (h->alive)
        out.push_back(h.get());
    break;
  case ByProtocol:
    if (!protocol)
      return EFI_INVALID_PARAMETER;
    out = im.self->HandlesWith(*protocol);
    break;
  case ByRegisterNotify: {
    auto r = FindRegistration(key);
    if (!r)
      return EFI_INVALID_PARAMETER;
    // Gives one handle per call and takes it off the queue, so repeated calls walk the new handles
    // in turn. An empty queue ends as EFI_NOT_FOUND below.
    if (!r->fresh.empty()) {
      out.push_back(r->fresh.front());
      r->fresh.pop_front();
    }
    break;
  }
  default:
    return EFI_INVALID_PARAMETER;
  }
  return out.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

// Works in bytes, not handles, and supports the usual two calls: the first learns the size, the
// second fetches. Three handles need 24 bytes with 8-byte pointers.
EFI_STATUS EFIAPI LocateHandle(EFI_LOCATE_SEARCH_TYPE type, EFI_GUID *protocol, VOID *key,
                               UINTN *bufferSize, EFI_HANDLE *buffer) {
  if (!bufferSize)
    return EFI_INVALID_PARAMETER;
  std::vector<EFI_HANDLE> found;
  if (type == ByRegisterNotify) {
    // Peek first so a too-small buffer does not consume the handle.
    auto r = FindRegistration(key);
    if (!r)
      return EFI_INVALID_PARAMETER;
    if (r->fresh.empty())
      return EFI_NOT_FOUND;
    if (*bufferSize < sizeof(EFI_HANDLE)) {
      *bufferSize = sizeof(EFI_HANDLE);
      return EFI_BUFFER_TOO_SMALL;
    }
  }
  EFI_STATUS s = Select(type, protocol, key, found);
  if (EFI_ERROR(s))
    return s;
  UINTN need = found.size() * sizeof(EFI_HANDLE);
  if (*bufferSize < need) {
    *bufferSize = need;
    return EFI_BUFFER_TOO_SMALL;
  }
  // Tested after the size, so a query with size 0 and no buffer gets the needed size instead of an
  // error.
  if (!buffer)
    return EFI_INVALID_PARAMETER;
  std::copy(found.begin(), found.end(), buffer);
  *bufferSize = need;
  return EFI_SUCCESS;
}

// Like LocateHandle, but allocates the array itself; the caller releases it with FreePool. Going
// through the AllocatePool service means its fault injection applies here too. Count and buffer
// stay zero and null on any failure after the argument check.
EFI_STATUS EFIAPI LocateHandleBuffer(EFI_LOCATE_SEARCH_TYPE type, EFI_GUID *protocol, VOID *key,
                                     UINTN *count, EFI_HANDLE **buffer) {
  if (!count || !buffer)
    return EFI_INVALID_PARAMETER;
  *count = 0;
  *buffer = nullptr;
  std::vector<EFI_HANDLE> found;
  EFI_STATUS s = Select(type, protocol, key, found);
  if (EFI_ERROR(s))
    return s;
  void *mem = nullptr;
  s = AllocatePool(EfiBootServicesData, found.size() * sizeof(EFI_HANDLE), &mem);
  if (EFI_ERROR(s))
    return s;
  std::copy(found.begin(), found.end(), static_cast<EFI_HANDLE *>(mem));
  *buffer = static_cast<EFI_HANDLE *>(mem);
  *count = found.size();
  return EFI_SUCCESS;
}

// Finds an interface without a handle being named. Without a key, the first live handle carrying
// the protocol wins, in the order the handles are stored.
EFI_STATUS EFIAPI LocateProtocol(EFI_GUID *protocol, VOID *registration, VOID **interface) {
  if (!protocol || !interface)
    return EFI_INVALID_PARAMETER;
  *interface = nullptr;
  auto &im = Cur();
  if (registration) {
    auto r = FindRegistration(registration);
    if (!r)
      return EFI_NOT_FOUND;
    // Takes handles off the queue until one still carries the protocol. Handles that have gone or
    // lost the protocol since they were queued are dropped on the way.
    while (!r->fresh.empty()) {
      auto h = im.FindHandle(r->fresh.front());
      r->fresh.pop_front();
      if (!h)
        continue;
      for (auto &p : h->protocols)
        if (p.guid == *protocol) {
          *interface = p.interface;
          return EFI_SUCCESS;
        }
    }
    return EFI_NOT_FOUND;
  }
  for (auto &h : im.handles)
    if (h->alive)
      for (auto &p : h->protocols)
        if (p.guid == *protocol) {
          *interface = p.interface;
          return EFI_SUCCESS;
        }
  return EFI_NOT_FOUND;
}

// The caller owns the array, but the GUIDs it points to remain part of the handle's record and
// must not be freed.
EFI_STATUS EFIAPI ProtocolsPerHandle(EFI_HANDLE handle, EFI_GUID ***protocols, UINTN *count) {
  auto h = Cur().FindHandle(handle);
  if (!h || !protocols || !count)
    return EFI_INVALID_PARAMETER;
  void *mem = nullptr;
  EFI_STATUS s = AllocatePool(EfiBootServicesData, h->protocols.size() * sizeof(EFI_GUID *), &mem);
  if (EFI_ERROR(s))
    return s;
  auto out = static_cast<EFI_GUID **>(mem);
  for (std::size_t i = 0; i < h->protocols.size(); ++i)
    out[i] = &h->protocols[i].guid;
  *protocols = out;
  *count = h->protocols.size();
  return EFI_SUCCESS;
}

// A lookup like HandleProtocol; agent and controller are ignored and no record of the open is
// kept. The test attribute only asks whether the protocol is there and leaves the interface
// pointer alone.
EFI_STATUS EFIAPI OpenProtocol(EFI_HANDLE handle, EFI_GUID *protocol, VOID **interface, EFI_HANDLE,
                               EFI_HANDLE, UINT32 attributes) {
  if (!protocol)
    return EFI_INVALID_PARAMETER;
  if (attributes != EFI_OPEN_PROTOCOL_TEST_PROTOCOL && !interface)
    return EFI_INVALID_PARAMETER;
  auto h = Cur().FindHandle(handle);
  if (!h)
    return EFI_INVALID_PARAMETER;
  for (auto &p : h->protocols)
    if (p.guid == *protocol) {
      if (interface && attributes != EFI_OPEN_PROTOCOL_TEST_PROTOCOL)
        *interface = p.interface;
      return EFI_SUCCESS;
    }
  if (interface && attributes != EFI_OPEN_PROTOCOL_TEST_PROTOCOL)
    *interface = nullptr;
  return EFI_UNSUPPORTED;
}

// With no opens recorded there is nothing to undo; success only means that the handle carries the
// protocol.
EFI_STATUS EFIAPI CloseProtocol(EFI_HANDLE handle, EFI_GUID *protocol, EFI_HANDLE agent,
                                EFI_HANDLE) {
  if (!protocol || !agent)
    return EFI_INVALID_PARAMETER;
  auto h = Cur().FindHandle(handle);
  if (!h)
    return EFI_INVALID_PARAMETER;
  for (auto &p : h->protocols)
    if (p.guid == *protocol)
      return EFI_SUCCESS;
  return EFI_NOT_FOUND;
}

// Reports an empty list for a protocol that exists, in keeping with OpenProtocol, which records no
// users.
EFI_STATUS EFIAPI OpenProtocolInformation(EFI_HANDLE handle, EFI_GUID *protocol,
                                          EFI_OPEN_PROTOCOL_INFORMATION_ENTRY **entries,
                                          UINTN *count) {
  VOID *iface;
  if (!entries || !count)
    return EFI_INVALID_PARAMETER;
  EFI_STATUS s = HandleProtocol(handle, protocol, &iface);
  if (EFI_ERROR(s))
    return EFI_NOT_FOUND;
  *entries = nullptr;
  *count = 0;
  return EFI_SUCCESS;
}

// Finds the handle with the longest device path that begins the wanted path and also carries the
// protocol. The path pointer is then moved past the matched part, so the caller sees what remains.
EFI_STATUS EFIAPI LocateDevicePath(EFI_GUID *protocol, EFI_DEVICE_PATH_PROTOCOL **devicePath,
                                   EFI_HANDLE *device) {
  if (!protocol || !devicePath || !*devicePath || !device)
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  auto want = reinterpret_cast<const uint8_t *>(*devicePath);
  // The 4 bytes of the end node are left out; with them, a shorter path could not match the start
  // of a longer one.
  std::size_t wantSize = DevicePathSize(want) - 4;
  std::size_t best = 0;
  EFI_HANDLE bestHandle = nullptr;
  for (auto &h : im.handles) {
    if (!h->alive)
      continue;
    void *dp = nullptr;
    bool hasProto = false;
    for (auto &p : h->protocols) {
      if (p.guid == uefi::kDevicePathProtocolGuid)
        dp = p.interface;
      if (p.guid == *protocol)
        hasProto = true;
    }
    if (!dp || !hasProto)
      continue;
    std::size_t size = DevicePathSize(dp) - 4;
    // A handle's path matches when it is a whole-node prefix of the wanted path.
    if (size > wantSize || std::memcmp(dp, want, size) != 0)
      continue;
    // The first test lets a path with nothing but an end node match with length 0. On equal
    // lengths the earlier handle stays.
    if (!bestHandle || size > best)
      best = size, bestHandle = h.get();
  }
  if (!bestHandle)
    return EFI_NOT_FOUND;
  *device = bestHandle;
  *devicePath = reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(const_cast<uint8_t *>(want + best));
  return EFI_SUCCESS;
}

// Adds, replaces or removes a table by GUID: a null table removes the entry, and a known GUID
// keeps its place and gets the new pointer.
EFI_STATUS EFIAPI InstallConfigurationTable(EFI_GUID *guid, VOID *table) {
  if (!guid)
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  auto it = std::find_if(im.configTables.begin(), im.configTables.end(),
                         [&](const EFI_CONFIGURATION_TABLE &t) { return t.VendorGuid == *guid; });
  if (!table) {
    if (it == im.configTables.end())
      return EFI_NOT_FOUND;
    im.configTables.erase(it);
  } else if (it != im.configTables.end()) {
    it->VendorTable = table;
  } else {
    im.configTables.push_back({*guid, table});
  }
  // Needed after each change, because the firmware reads a separate copy of the list.
  im.RefreshConfigTable();
  return EFI_SUCCESS;
}

// Loads an image from the emulated volume by the file GUID in its device path. A file backed by an
// app gets its record here; one backed by a host image goes to LoadImageRec. Neither branch starts
// the image.
EFI_STATUS EFIAPI LoadImage(BOOLEAN, EFI_HANDLE parent, EFI_DEVICE_PATH_PROTOCOL *devicePath,
                            VOID *sourceBuffer, UINTN, EFI_HANDLE *imageHandle) {
  auto &im = Cur();
  if (!imageHandle || !im.FindHandle(parent))
    return EFI_INVALID_PARAMETER;
  if (sourceBuffer)
    return EFI_UNSUPPORTED; // only firmware files of the volume can be loaded
  if (!devicePath)
    return EFI_NOT_FOUND;
  // Find the firmware-file node (media, subtype 6) of the path.
  auto p = reinterpret_cast<const uint8_t *>(devicePath);
  const uefi::FwGuidNode *file = nullptr;
  for (std::size_t off = 0;;) {
    auto n = reinterpret_cast<const uefi::DevicePathNode *>(p + off);
    // A node length below the 4-byte header is treated as the end; a length of 0 would keep the
    // loop on the same node forever.
    if (uefi::IsEndNode(n) || uefi::NodeLength(n) < 4)
      break;
    if (n->Type == uefi::kMediaDevicePath && n->SubType == uefi::kMediaPiwgFwFile &&
        uefi::NodeLength(n) == sizeof(uefi::FwGuidNode))
      file = reinterpret_cast<const uefi::FwGuidNode *>(n);
    // The walk goes on after a match, so with several file nodes the last one counts.
    off += uefi::NodeLength(n);
  }
  if (!file)
    return EFI_NOT_FOUND;
  EFI_GUID name;
  // Copied out because a node in a device path need not be aligned for an EFI_GUID.
  std::memcpy(&name, &file->Name, sizeof name);
  auto it = im.firmwareFiles.find(name);
  if (it == im.firmwareFiles.end())
    return EFI_NOT_FOUND;
  std::vector<uint8_t> path(sizeof(uefi::FwGuidNode) + 4, 0);
  std::memcpy(path.data(), file, sizeof(uefi::FwGuidNode));
  // Closes the path with an end node after the 20-byte file node. Its length is 4 in little-endian
  // order; the high byte at index 23 is already 0 from the vector's fill.
  path[20] = uefi::kEndDevicePath, path[21] = uefi::kEndEntireDevicePath, path[22] = 4;
  if (it->second.app) {
    auto rec = std::make_unique<LoadedImageRec>();
    rec->name = it->second.appName;
    rec->app = it->second.app;
    rec->filePath = path;
    auto *r = rec.get();
    im.images.push_back(std::move(rec));
    r->loaded.Revision = EMU_EFI_LOADED_IMAGE_PROTOCOL_REVISION;
    r->loaded.ParentHandle = parent;
    r->loaded.SystemTable = &im.st;
    r->loaded.DeviceHandle = im.fvHandle;
    // Points into the record's own filePath vector, which must not be resized while the image's
    // protocol is in use.
    r->loaded.FilePath = reinterpret_cast<EFI_DEVICE_PATH_PROTOCOL *>(r->filePath.data());
    r->loaded.ImageCodeType = EfiBootServicesCode;
    r->loaded.ImageDataType = EfiBootServicesData;
    EFI_HANDLE h = nullptr;
    im.Install(&h, uefi::kLoadedImageProtocolGuid, &r->loaded, true);
    r->handle = h;
    *imageHandle = h;
    return EFI_SUCCESS;
  }
  return im.LoadImageRec(it->second.hostImage.stem().string(), it->second.hostImage, path, parent,
                         imageHandle);
}

// Starts a loaded image at most once; a second start and an unknown handle both give
// EFI_INVALID_PARAMETER. Exit data is not passed on, so the outputs are just cleared.
EFI_STATUS EFIAPI StartImage(EFI_HANDLE imageHandle, UINTN *exitDataSize, CHAR16 **exitData) {
  auto &im = Cur();
  if (exitDataSize)
    *exitDataSize = 0;
  if (exitData)
    *exitData = nullptr;
  for (auto &img : im.images)
    if (img->handle == imageHandle) {
      if (img->started)
        return EFI_INVALID_PARAMETER;
      return im.StartImageRec(img.get());
    }
  return EFI_INVALID_PARAMETER;
}

// Does not return for a started image: the exception unwinds the image's frames up to
// StartImageCatchingExit. For an image that is unknown or not started it returns an error and
// execution goes on.
EFI_STATUS EFIAPI Exit(EFI_HANDLE imageHandle, EFI_STATUS status, UINTN, CHAR16 *) {
  for (auto &img : Cur().images)
    if (img->handle == imageHandle && img->started)
      throw ImageExit{imageHandle, status};
  return EFI_INVALID_PARAMETER;
}

EFI_STATUS EFIAPI UnloadImage(EFI_HANDLE) {
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI ExitBootServices(EFI_HANDLE, UINTN) {
  return EFI_INVALID_PARAMETER;
}

// The counter is static, so it belongs to the process and carries on from one boot to the next.
// The first value handed out is 1.
EFI_STATUS EFIAPI GetNextMonotonicCount(UINT64 *count) {
  static uint64_t counter = 0;
  if (!count)
    return EFI_INVALID_PARAMETER;
  *count = ++counter;
  return EFI_SUCCESS;
}

// Moves the emulated clock without sleeping. One microsecond is ten 100 ns units, so a stall of 50
// adds 500, and timers that fell due are then processed.
EFI_STATUS EFIAPI Stall(UINTN microseconds) {
  auto &im = Cur();
  im.now += static_cast<uint64_t>(microseconds) * 10;
  im.FireTimers();
  return EFI_SUCCESS;
}

// Accepted without effect: no watchdog is kept, so none can expire.
EFI_STATUS EFIAPI SetWatchdogTimer(UINTN, UINT64, UINTN, CHAR16 *) {
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI ConnectController(EFI_HANDLE, EFI_HANDLE *, EFI_DEVICE_PATH_PROTOCOL *, BOOLEAN) {
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI DisconnectController(EFI_HANDLE, EFI_HANDLE, EFI_HANDLE) {
  return EFI_NOT_FOUND;
}

// The variadic (GUID *, interface) pairs of the multiple-protocol services, up to the NULL GUID.
std::vector<std::pair<EFI_GUID, void *>> GuidInterfacePairs(VA_LIST &args) {
  std::vector<std::pair<EFI_GUID, void *>> pairs;
  for (;;) {
    // The GUID is read first, so nothing is read after the terminator. A caller that leaves out
    // the final NULL makes this run past its arguments.
    auto guid = VA_ARG(args, EFI_GUID *);
    if (!guid)
      break;
    auto iface = VA_ARG(args, VOID *);
    pairs.push_back({*guid, iface});
  }
  return pairs;
}

// Checks all pairs first and installs afterwards, so a conflict found by the checks leaves the
// handle database as it was.
EFI_STATUS EFIAPI InstallMultipleProtocolInterfaces(EFI_HANDLE *handle, ...) {
  if (!handle)
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  VA_LIST args;
  VA_START(args, handle);
  auto pairs = GuidInterfacePairs(args);
  VA_END(args);
  // Refuse before installing anything: a protocol already on the handle, the same protocol twice,
  // or a device path another handle already carries.
  if (*handle) {
    auto h = im.FindHandle(*handle);
    if (!h)
      return EFI_INVALID_PARAMETER;
    for (auto &[g, i] : pairs)
      for (auto &p : h->protocols)
        if (p.guid == g)
          return EFI_INVALID_PARAMETER;
  }
  for (std::size_t a = 0; a < pairs.size(); ++a)
    for (std::size_t b = a + 1; b < pairs.size(); ++b)
      if (pairs[a].first == pairs[b].first)
        return EFI_INVALID_PARAMETER;
  for (auto &[g, i] : pairs) {
    // Only device paths must be unique across handles; a null interface has no bytes to compare.
    if (!(g == uefi::kDevicePathProtocolGuid) || !i)
      continue;
    std::size_t size = DevicePathSize(i);
    for (auto &h : im.handles) {
      if (!h->alive)
        continue;
      for (auto &p : h->protocols)
        if (p.guid == uefi::kDevicePathProtocolGuid && p.interface &&
            DevicePathSize(p.interface) == size && std::memcmp(p.interface, i, size) == 0)
          return EFI_ALREADY_STARTED;
    }
  }
  // Notifications run once every interface is in place, as the TPL drops back.
  EFI_TPL old = RaiseTPL(TPL_NOTIFY);
  // Passed by address to each Install, so a handle created for the first pair also receives the
  // others.
  EFI_HANDLE h = *handle;
  for (auto &[g, i] : pairs)
    im.Install(&h, g, i, true);
  if (!h)
    h = im.self->NewHandle(); // no pairs: still hand back a handle
  *handle = h;
  RestoreTPL(old);
  return EFI_SUCCESS;
}

// Verifies each pair, GUID and interface pointer alike, before removing any; one mismatch leaves
// all of them installed.
EFI_STATUS EFIAPI UninstallMultipleProtocolInterfaces(EFI_HANDLE handle, ...) {
  auto &im = Cur();
  auto h = im.FindHandle(handle);
  if (!h)
    return EFI_INVALID_PARAMETER;
  VA_LIST args;
  VA_START(args, handle);
  auto pairs = GuidInterfacePairs(args);
  VA_END(args);
  for (auto &[g, i] : pairs) {
    bool found = false;
    for (auto &p : h->protocols)
      if (p.guid == g && p.interface == i)
        found = true;
    if (!found)
      return EFI_INVALID_PARAMETER;
  }
  for (auto &[g, i] : pairs)
    im.Uninstall(handle, g, i);
  return EFI_SUCCESS;
}

// Standard reflected CRC-32, computed bit by bit without a table. Empty input is an error, not a
// checksum of zero.
EFI_STATUS EFIAPI CalculateCrc32(VOID *data, UINTN size, UINT32 *crc32) {
  if (!data || !size || !crc32)
    return EFI_INVALID_PARAMETER;
  uint32_t crc = 0xFFFFFFFFu;
  auto p = static_cast<const uint8_t *>(data);
  for (UINTN i = 0; i < size; ++i) {
    crc ^= p[i];
    // The subtraction makes a mask from the lowest bit: 1 gives all ones and applies the
    // polynomial, 0 gives zero and leaves just the shift.
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  *crc32 = ~crc;
  return EFI_SUCCESS;
}

// Uses memmove because source and destination may overlap.
VOID EFIAPI CopyMem(VOID *dst, VOID *src, UINTN length) {
  std::memmove(dst, src, length);
}
VOID EFIAPI SetMem(VOID *buffer, UINTN size, UINT8 value) {
  std::memset(buffer, value, size);
}

} // namespace

// Runs an image and turns its Exit call into an ordinary return value. It calls the entry point if
// there is one, otherwise the app, so one of the two must be set.
EFI_STATUS StartImageCatchingExit(EFI_IMAGE_ENTRY_POINT entry, const FirmwareApp &app,
                                  EFI_HANDLE handle, EFI_SYSTEM_TABLE *st) {
  try {
    return entry ? entry(handle, st) : app(handle, st);
  } catch (const ImageExit &e) {
    // An exit meant for another image travels on to an outer start call, ending this image on the
    // way.
    if (e.image != handle)
      throw;
    return e.status;
  }
}

// Declared outside the unnamed namespace to get external linkage; inside it, the name would mean a
// separate function local to this source.
EFI_STATUS EFIAPI FreePoolService(VOID *buffer);
namespace {
EFI_STATUS EFIAPI FreePool(VOID *buffer) {
  return FreePoolService(buffer);
}
} // namespace

// Writes the header and service pointers into the table the firmware calls through. A new service
// becomes reachable only once it is assigned here; members not listed keep what they held before.
void FillBootServices(EFI_BOOT_SERVICES &bs) {
  bs.Hdr.Signature = EFI_BOOT_SERVICES_SIGNATURE;
  bs.Hdr.Revision = EFI_2_70_SYSTEM_TABLE_REVISION;
  bs.Hdr.HeaderSize = sizeof(EFI_BOOT_SERVICES);
  bs.RaiseTPL = RaiseTPL;
  bs.RestoreTPL = RestoreTPL;
  bs.AllocatePages = AllocatePages;
  bs.FreePages = FreePages;
  bs.GetMemoryMap = GetMemoryMap;
  bs.AllocatePool = AllocatePool;
  bs.FreePool = FreePool;
  bs.CreateEvent = CreateEvent;
  bs.SetTimer = SetTimer;
  bs.WaitForEvent = WaitForEvent;
  bs.SignalEvent = SignalEvent;
  bs.CloseEvent = CloseEvent;
  bs.CheckEvent = CheckEvent;
  bs.InstallProtocolInterface = InstallProtocolInterface;
  bs.ReinstallProtocolInterface = ReinstallProtocolInterface;
  bs.UninstallProtocolInterface = UninstallProtocolInterface;
  bs.HandleProtocol = HandleProtocol;
  bs.RegisterProtocolNotify = RegisterProtocolNotify;
  bs.LocateHandle = LocateHandle;
  bs.LocateDevicePath = LocateDevicePath;
  bs.InstallConfigurationTable = InstallConfigurationTable;
  bs.LoadImage = LoadImage;
  bs.StartImage = StartImage;
  bs.Exit = Exit;
  bs.UnloadImage = UnloadImage;
  bs.ExitBootServices = ExitBootServices;
  bs.GetNextMonotonicCount = GetNextMonotonicCount;
  bs.Stall = Stall;
  bs.SetWatchdogTimer = SetWatchdogTimer;
  bs.ConnectController = ConnectController;
  bs.DisconnectController = DisconnectController;
  bs.OpenProtocol = OpenProtocol;
  bs.CloseProtocol = CloseProtocol;
  bs.OpenProtocolInformation = OpenProtocolInformation;
  bs.ProtocolsPerHandle = ProtocolsPerHandle;
  bs.LocateHandleBuffer = LocateHandleBuffer;
  bs.LocateProtocol = LocateProtocol;
  bs.InstallMultipleProtocolInterfaces = InstallMultipleProtocolInterfaces;
  bs.UninstallMultipleProtocolInterfaces = UninstallMultipleProtocolInterfaces;
  bs.CalculateCrc32 = CalculateCrc32;
  bs.CopyMem = CopyMem;
  bs.SetMem = SetMem;
  bs.CreateEventEx = CreateEventEx;
}

} // namespace emu
