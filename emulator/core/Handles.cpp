// Handle database, protocol notifications, events and TPL.
#include "emulator/core/BootImpl.h"

#include <algorithm>

namespace emu {

// Keeps the protocols and events of the emulated boot, where a raw EFI handle or event is the
// address of its record. Lookups test that address against a set before casting it, so an unknown
// value is never dereferenced. Installing a protocol appends it to its handle and signals the
// events registered for its GUID. Signalling marks events, then Dispatch runs the queued functions
// by TPL and age. Timers join the same path: AdvanceTime moves the clock and FireTimers signals
// what fell due.
HandleRec *Boot::Impl::FindHandle(EFI_HANDLE h) {
  if (!h || !handleSet.count(h))
    return nullptr;
  auto r = static_cast<HandleRec *>(h);
  return r->alive ? r : nullptr;
}

EventRec *Boot::Impl::FindEvent(EFI_EVENT e) {
  if (!e || !eventSet.count(e))
    return nullptr;
  auto r = static_cast<EventRec *>(e);
  return r->closed ? nullptr : r;
}

void Boot::Impl::LogProtocol(const char *op, const EFI_GUID &guid, EFI_HANDLE handle) {
  nlohmann::json f{{"op", op}, {"guid", GuidToString(guid)}, {"handle", self->HandleId(handle)}};
  auto name = GuidName(guid);
  if (!name.empty())
    f["name"] = name;
  auto [image, site] = CallerSite();
  if (!image.empty())
    f["image"] = image;
  log.Add("protocol", std::move(f));
}

// A null *handle creates a handle and passes it back. The checks come before any change, so a
// refused call leaves the database as it was. One handle holds a GUID at most once.
EFI_STATUS Boot::Impl::Install(EFI_HANDLE *handle, const EFI_GUID &protocol, void *interface,
                               bool notify) {
  HandleRec *h = nullptr;
  if (*handle) {
    h = FindHandle(*handle);
    if (!h)
      return EFI_INVALID_PARAMETER;
    for (auto &p : h->protocols)
      if (p.guid == protocol)
        return EFI_INVALID_PARAMETER;
  } else {
    h = static_cast<HandleRec *>(self->NewHandle());
    *handle = h;
  }
  h->protocols.push_back({protocol, interface});
  LogProtocol("install", protocol, h);
  // The entry is already in the list, so a notification function that looks the protocol up finds
  // it.
  if (notify)
    NotifyInstall(protocol, h);
  return EFI_SUCCESS;
}

EFI_STATUS Boot::Impl::Uninstall(EFI_HANDLE handle, const EFI_GUID &protocol, void *interface) {
  auto h = FindHandle(handle);
  if (!h)
    return EFI_INVALID_PARAMETER;
  auto it = std::find_if(h->protocols.begin(), h->protocols.end(), [&](const ProtocolEntry &p) {
    return p.guid == protocol && p.interface == interface;
  });
  if (it == h->protocols.end())
    return EFI_NOT_FOUND;
  h->protocols.erase(it);
  LogProtocol("uninstall", protocol, h);
  // A handle without protocols is dead to FindHandle, but its record stays, so HandleId can still
  // name it.
  if (h->protocols.empty())
    h->alive = false;
  for (auto &r : registrations)
    std::erase(r->fresh, static_cast<EFI_HANDLE>(h));
  return EFI_SUCCESS;
}

void Boot::Impl::NotifyInstall(const EFI_GUID &protocol, EFI_HANDLE handle) {
  // By index: a notification may register more (the vector grows while this runs).
  for (std::size_t i = 0; i < registrations.size(); ++i) {
    auto *r = registrations[i].get();
    if (r->closed || !(r->protocol == protocol))
      continue;
    // An event closed after registering retires its registration here, at the next matching
    // install.
    if (r->event->closed) {
      r->closed = true;
      continue;
    }
    // Recorded before the signal, because Signal may run the notification function at once.
    r->fresh.push_back(handle);
    Signal(r->event);
  }
}

// ---- events -----------------------------------------------------------------------------------

void Boot::Impl::QueueNotify(EventRec *e) {
  // Signals that arrive while the event is queued merge into one run, and the event keeps its
  // earlier place.
  if (e->signaled)
    return;
  e->signaled = true;
  e->seq = ++eventSeq;
}

void Boot::Impl::Signal(EventRec *e) {
  if (e->closed)
    return;
  if (e->group) {
    EFI_GUID g = *e->group;
    for (auto &ev : events)
      if (!ev->closed && ev->group && *ev->group == g) {
        if (ev->type & EVT_NOTIFY_SIGNAL)
          QueueNotify(ev.get());
        else
          ev->signaled = true;
      }
  } else if (e->type & EVT_NOTIFY_SIGNAL) {
    QueueNotify(e);
  } else {
    e->signaled = true;
  }
  // Events at or below the current TPL stay queued until a later Dispatch with a lower bound.
  Dispatch(tpl);
}

// Runs queued notify-signal events whose TPL is above `below`, highest TPL first, oldest first
// within a TPL.  The TPL is raised to the event's own while its function runs.
void Boot::Impl::Dispatch(EFI_TPL below) {
  for (;;) {
    EventRec *next = nullptr;
    for (auto &ev : events) {
      // With `below` at 4 and events queued as TPL 8 seq 3, TPL 8 seq 5 and TPL 16 seq 7, the
      // order is 7, 3, 5. The scan restarts after each function, since that may have changed the
      // events.
      if (ev->closed || !ev->signaled || !(ev->type & EVT_NOTIFY_SIGNAL) || ev->tpl <= below)
        continue;
      if (!next || ev->tpl > next->tpl || (ev->tpl == next->tpl && ev->seq < next->seq))
        next = ev.get();
    }
    if (!next)
      return;
    // Cleared before the call, so a function that signals its own event gets another run from this
    // loop.
    next->signaled = false;
    EFI_TPL saved = tpl;
    tpl = next->tpl;
    // The destructor puts the TPL back even when the function leaves by an exception.
    struct Restore {
      EFI_TPL &tpl;
      EFI_TPL saved;
      ~Restore() { tpl = saved; }
    } restore{tpl, saved};
    if (next->notify)
      next->notify(next, next->context);
  }
}

// Fires the timers that fell due, earliest first (a periodic timer once per period).
void Boot::Impl::FireTimers() {
  for (;;) {
    EventRec *next = nullptr;
    for (auto &ev : events)
      if (!ev->closed && ev->timerArmed && ev->timerDue <= now &&
          (!next || ev->timerDue < next->timerDue))
        next = ev.get();
    if (!next)
      return;
    // Rearmed before the signal, so the function sees the timer's next state. A timer due at 100
    // with period 100 and `now` at 350 is signalled for 100, 200 and 300, and is then due at 400.
    if (next->timerPeriod)
      next->timerDue += next->timerPeriod;
    else
      next->timerArmed = false;
    Signal(next);
  }
}

// ---- Boot members of the handle database and events -------------------------------------------

EFI_HANDLE Boot::NewHandle() {
  auto h = std::make_unique<HandleRec>();
  h->id = impl_->nextHandleId++;
  // The record lives on the heap, so its address stays a valid handle when the vector grows.
  EFI_HANDLE p = h.get();
  impl_->handleSet.insert(p);
  impl_->handles.push_back(std::move(h));
  return p;
}

uint64_t Boot::HandleId(EFI_HANDLE handle) const {
  if (!handle || !impl_->handleSet.count(handle))
    return 0;
  return static_cast<HandleRec *>(handle)->id;
}

EFI_HANDLE Boot::InstallProtocol(const EFI_GUID &protocol, void *interface, EFI_HANDLE handle) {
  EFI_HANDLE h = handle;
  EFI_STATUS s = impl_->Install(&h, protocol, interface, true);
  if (EFI_ERROR(s))
    throw std::logic_error("InstallProtocol of " + GuidToString(protocol) + " failed");
  return h;
}

void Boot::UninstallProtocol(EFI_HANDLE handle, const EFI_GUID &protocol, void *interface) {
  impl_->Uninstall(handle, protocol, interface);
}

void *Boot::LocateProtocol(const EFI_GUID &protocol) {
  // The oldest live handle with the protocol wins. A null result can also be an entry whose
  // interface is null.
  for (auto &h : impl_->handles)
    if (h->alive)
      for (auto &p : h->protocols)
        if (p.guid == protocol)
          return p.interface;
  return nullptr;
}

std::vector<EFI_HANDLE> Boot::HandlesWith(const EFI_GUID &protocol) {
  std::vector<EFI_HANDLE> out;
  for (auto &h : impl_->handles)
    if (h->alive)
      for (auto &p : h->protocols)
        if (p.guid == protocol)
          out.push_back(h.get());
  return out;
}

void Boot::SignalEventGroup(const EFI_GUID &group) {
  auto &im = *impl_;
  // The whole group is marked before anything runs, so TPL order holds across its members.
  for (auto &ev : im.events)
    if (!ev->closed && ev->group && *ev->group == group) {
      if (ev->type & EVT_NOTIFY_SIGNAL)
        im.QueueNotify(ev.get());
      else
        ev->signaled = true;
    }
  im.Dispatch(im.tpl);
}

uint64_t Boot::Now() const {
  return impl_->now;
}

void Boot::AdvanceTime(uint64_t units) {
  // The clock jumps to its final value first, so a timer function reading Now sees the end of the
  // step, not its own due time.
  impl_->now += units;
  impl_->FireTimers();
}

} // namespace emu
