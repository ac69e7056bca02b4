// The runtime services: variables, time and reset.
#include "emulator/core/BootImpl.h"

#include <cstring>

namespace emu {
namespace {

bool ValidGuidArg(const EFI_GUID *g) {
  return g != nullptr;
}

EFI_STATUS EFIAPI GetVariable(CHAR16 *name, EFI_GUID *guid, UINT32 *attributes, UINTN *size,
                              VOID *data) {
  // The data pointer is not checked here, because a caller may pass null with a zero size just to
  // learn the length.
  if (!name || !ValidGuidArg(guid) || !size)
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  std::u16string n(name, StrLen16(name));
  EFI_STATUS fault;
  // The fault check comes before the lookup, so a fault can be returned even for a variable that
  // does not exist.
  if (im.FaultFor("GetVariable", n, &fault))
    return fault;
  auto v = im.vars.Find(*guid, n);
  if (!v)
    return EFI_NOT_FOUND;
  // The usual two-call pattern: for a 6-byte variable and *size 0, the caller gets 6 and
  // EFI_BUFFER_TOO_SMALL, then calls again with a buffer. The attributes are not written on this
  // path.
  if (*size < v->data.size()) {
    *size = v->data.size();
    return EFI_BUFFER_TOO_SMALL;
  }
  if (!data && !v->data.empty())
    return EFI_INVALID_PARAMETER;
  // Skipping the copy for empty data keeps a null data pointer away from memcpy.
  if (!v->data.empty())
    std::memcpy(data, v->data.data(), v->data.size());
  *size = v->data.size();
  if (attributes)
    *attributes = v->attributes;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetNextVariableName(UINTN *nameSize, CHAR16 *name, EFI_GUID *guid) {
  if (!nameSize || !name || !guid)
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  // The given name must end within the buffer.
  std::size_t maxChars = *nameSize / 2;
  std::size_t len = 0;
  // The scan is bounded by the buffer. With *nameSize 10 and "Boot" it stops at len 4 of 5
  // characters; with *nameSize 8 no terminator is found, len equals maxChars and the call is
  // refused.
  while (len < maxChars && name[len])
    ++len;
  if (len == maxChars)
    return EFI_INVALID_PARAMETER;
  std::u16string current(name, len);
  auto &all = im.vars.All();
  auto it = all.begin();
  // An empty name starts the walk at the first variable. Otherwise the name and GUID of the
  // previous answer are the cursor, so deleting that variable between two calls makes the next
  // call fail with EFI_INVALID_PARAMETER.
  if (!current.empty()) {
    it = all.find({*guid, current});
    if (it == all.end())
      return EFI_INVALID_PARAMETER;
    ++it;
  }
  if (it == all.end())
    return EFI_NOT_FOUND;
  // Sizes are in bytes and include the terminator: "Boot" needs 10.
  std::size_t need = (it->first.name.size() + 1) * 2;
  // Name and GUID are left untouched here, so the caller can retry from the same position with a
  // larger buffer.
  if (*nameSize < need) {
    *nameSize = need;
    return EFI_BUFFER_TOO_SMALL;
  }
  std::memcpy(name, it->first.name.c_str(), need);
  *guid = it->first.guid;
  *nameSize = need;
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetVariable(CHAR16 *name, EFI_GUID *guid, UINT32 attributes, UINTN size,
                              VOID *data) {
  if (!name || !ValidGuidArg(guid))
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  std::u16string n(name, StrLen16(name));
  EFI_STATUS fault;
  if (im.FaultFor("SetVariable", n, &fault))
    return fault;
  bool deleted = false;
  // This pointer is read only before Set, which may erase the entry it points to.
  const StoredVariable *before = im.vars.Find(*guid, n);
  // Remembered because a delete may pass attributes 0; without it, removing a non-volatile
  // variable would not reach the state directory.
  bool wasNv = before && (before->attributes & EFI_VARIABLE_NON_VOLATILE);
  // The store makes the decision, including whether the call counts as a delete. A refused write
  // returns before anything is logged or saved.
  EFI_STATUS s = im.vars.Set(*guid, n, attributes, data, size, &deleted);
  if (EFI_ERROR(s))
    return s;
  nlohmann::json f{
      {"op", deleted ? "delete" : "set"}, {"name", Utf8(n)}, {"guid", GuidToString(*guid)}};
  // A delete event carries no attributes or data; Transcript::ToHuman prints them only for "set".
  if (!deleted) {
    f["attributes"] = attributes;
    f["data"] = ToHex(data, size);
  }
  auto [image, site] = im.CallerSite();
  if (!image.empty())
    f["image"] = image;
  im.log.Add("variable", std::move(f));
  // Non-volatile changes reach the state directory at once, as they would reach flash.
  if ((wasNv || (attributes & EFI_VARIABLE_NON_VOLATILE)) && !im.options.stateDir.empty())
    im.vars.Save(im.options.stateDir);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI QueryVariableInfo(UINT32 attributes, UINT64 *maxStorage, UINT64 *remaining,
                                    UINT64 *maxSize) {
  if (!maxStorage || !remaining || !maxSize)
    return EFI_INVALID_PARAMETER;
  if ((attributes & (EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS)) == 0)
    return EFI_INVALID_PARAMETER;
  if ((attributes & EFI_VARIABLE_RUNTIME_ACCESS) && !(attributes & EFI_VARIABLE_BOOTSERVICE_ACCESS))
    return EFI_INVALID_PARAMETER;
  // Only the low three attribute bits, non-volatile, boot-service and runtime access, are known
  // here.
  if (attributes & ~7u)
    return EFI_UNSUPPORTED;
  bool nv = attributes & EFI_VARIABLE_NON_VOLATILE;
  auto &im = Cur();
  *maxStorage = VariableStore::kStorageSize;
  // Volatile and non-volatile variables are counted separately. Set caps only the non-volatile
  // ones, so volatile use can exceed kStorageSize, and the clamp below keeps the unsigned
  // subtraction from wrapping.
  uint64_t used = im.vars.UsedBytes(nv);
  *remaining = used >= VariableStore::kStorageSize ? 0 : VariableStore::kStorageSize - used;
  *maxSize = VariableStore::kMaxVariableSize;
  return EFI_SUCCESS;
}

// Days in a month of the Gregorian calendar.
int DaysIn(int year, int month) {
  // The month must be 1 to 12, since it indexes the table directly.
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years, 1900 is not.
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

bool ValidTime(const EFI_TIME &t) {
  // The order matters: the month range is tested before DaysIn uses the month as an index.
  return t.Year >= 1900 && t.Year <= 9999 && t.Month >= 1 && t.Month <= 12 && t.Day >= 1 &&
         t.Day <= DaysIn(t.Year, t.Month) && t.Hour <= 23 && t.Minute <= 59 && t.Second <= 59 &&
         t.Nanosecond <= 999999999 &&
         (t.TimeZone == EFI_UNSPECIFIED_TIMEZONE || (t.TimeZone >= -1440 && t.TimeZone <= 1440));
}

EFI_STATUS EFIAPI GetTime(EFI_TIME *time, EFI_TIME_CAPABILITIES *caps) {
  if (!time)
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  // Works on a copy. The base time is changed only by SetTime, so each call derives the answer
  // afresh from the elapsed time and no rounding adds up.
  EFI_TIME t = im.baseTime;
  // The clock runs with emulated time.
  uint64_t secs = (im.now - im.timeSetAt) / 10000000;
  // Each unit carries into the next. 23:59:50 plus 15 seconds gives 65, so second 5 carry 1;
  // minute 60, so 0 carry 1; hour 24, so 0 and one day to add.
  uint64_t s = t.Second + secs;
  t.Second = static_cast<UINT8>(s % 60);
  uint64_t m = t.Minute + s / 60;
  t.Minute = static_cast<UINT8>(m % 60);
  uint64_t h = t.Hour + m / 60;
  t.Hour = static_cast<UINT8>(h % 24);
  // Days are added one at a time because month lengths differ; December 31 rolls over to January 1
  // of the next year.
  for (uint64_t d = h / 24; d > 0; --d) {
    if (++t.Day > DaysIn(t.Year, t.Month)) {
      t.Day = 1;
      if (++t.Month > 12)
        t.Month = 1, ++t.Year;
    }
  }
  *time = t;
  if (caps) {
    caps->Resolution = 1;
    caps->Accuracy = 50000000;
    caps->SetsToZero = FALSE;
  }
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetTime(EFI_TIME *time) {
  // A rejected time leaves the running clock as it was.
  if (!time || !ValidTime(*time))
    return EFI_INVALID_PARAMETER;
  auto &im = Cur();
  im.baseTime = *time;
  // GetTime advances in whole seconds, so a fraction kept here would be repeated unchanged in each
  // answer.
  im.baseTime.Nanosecond = 0;
  im.timeSetAt = im.now; // the new time counts from now
  im.log.Add("time", {{"op", "set"},
                      {"year", time->Year},
                      {"month", time->Month},
                      {"day", time->Day},
                      {"hour", time->Hour},
                      {"minute", time->Minute},
                      {"second", time->Second}});
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetWakeupTime(BOOLEAN *enabled, BOOLEAN *pending, EFI_TIME *time) {
  // Bad arguments are reported ahead of the missing wake-up support.
  if (!enabled || !pending || !time)
    return EFI_INVALID_PARAMETER;
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI SetWakeupTime(BOOLEAN, EFI_TIME *) {
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI SetVirtualAddressMap(UINTN, UINTN, UINT32, EFI_MEMORY_DESCRIPTOR *) {
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI ConvertPointer(UINTN, VOID **) {
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI GetNextHighMonotonicCount(UINT32 *count) {
  if (!count)
    return EFI_INVALID_PARAMETER;
  *count = 1;
  return EFI_SUCCESS;
}

VOID EFIAPI ResetSystem(EFI_RESET_TYPE type, EFI_STATUS status, UINTN, VOID *) {
  auto &im = Cur();
  // Any type other than warm or shutdown, platform-specific resets included, ends the boot as a
  // cold reset.
  BootEnd how = type == EfiResetWarm       ? BootEnd::WarmReset
                : type == EfiResetShutdown ? BootEnd::Shutdown
                                           : BootEnd::ColdReset;
  const char *name = how == BootEnd::WarmReset  ? "warm"
                     : how == BootEnd::Shutdown ? "shutdown"
                                                : "cold";
  nlohmann::json f{{"type", name}};
  // The status field appears only when the caller gave a reason other than success.
  if (status != EFI_SUCCESS)
    f["status"] = HexAddr(status);
  auto [image, site] = im.CallerSite();
  if (!image.empty())
    f["image"] = image;
  im.log.Add("reset", std::move(f));
  // The service must not return to its caller, so the boot ends by an exception that unwinds the
  // calling frames. The event has to be logged before this point.
  throw BootEnded{how};
}

EFI_STATUS EFIAPI UpdateCapsule(EFI_CAPSULE_HEADER **, UINTN, EFI_PHYSICAL_ADDRESS) {
  return EFI_UNSUPPORTED;
}

EFI_STATUS EFIAPI QueryCapsuleCapabilities(EFI_CAPSULE_HEADER **, UINTN, UINT64 *,
                                           EFI_RESET_TYPE *) {
  return EFI_UNSUPPORTED;
}

} // namespace

// Writes just the header fields and service pointers below; whatever else the caller's table
// holds, such as the header's CRC32, stays as it was.
void FillRuntimeServices(EFI_RUNTIME_SERVICES &rt) {
  rt.Hdr.Signature = EFI_RUNTIME_SERVICES_SIGNATURE;
  rt.Hdr.Revision = EFI_2_70_SYSTEM_TABLE_REVISION;
  rt.Hdr.HeaderSize = sizeof(EFI_RUNTIME_SERVICES);
  rt.GetTime = GetTime;
  rt.SetTime = SetTime;
  rt.GetWakeupTime = GetWakeupTime;
  rt.SetWakeupTime = SetWakeupTime;
  rt.SetVirtualAddressMap = SetVirtualAddressMap;
  rt.ConvertPointer = ConvertPointer;
  rt.GetVariable = GetVariable;
  rt.GetNextVariableName = GetNextVariableName;
  rt.SetVariable = SetVariable;
  rt.GetNextHighMonotonicCount = GetNextHighMonotonicCount;
  rt.ResetSystem = ResetSystem;
  rt.UpdateCapsule = UpdateCapsule;
  rt.QueryCapsuleCapabilities = QueryCapsuleCapabilities;
  rt.QueryVariableInfo = QueryVariableInfo;
}

} // namespace emu
