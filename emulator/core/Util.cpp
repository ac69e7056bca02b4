// GUID text, hex, UTF-16 helpers and the names of well-known GUIDs.
#include "emulator/core/BootImpl.h"
#include "emulator/common/HostText.h"

#include <cstdio>
#include <mutex>

namespace emu {

bool operator==(const EFI_GUID &a, const EFI_GUID &b) {
  // A byte comparison is enough because EFI_GUID is 16 bytes with no padding between its members.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string GuidToString(const EFI_GUID &g) {
  return hosttext::GuidText(g);
}

std::optional<EFI_GUID> GuidFromString(const std::string &t) {
  return hosttext::ParseGuidText(t);
}

namespace {
// The name table and the mutex that guards it. GuidName and RegisterGuidName take the lock, so
// names can be added while other threads look them up.
struct GuidNames {
  std::mutex m;
  std::map<EFI_GUID, std::string, GuidLess> names;
  GuidNames() {
    // The parsed optional is dereferenced unchecked, so each text in this list has to be a
    // well-formed GUID. If a GUID is listed twice, the later name wins.
    auto add = [&](const char *text, const char *name) { names[*GuidFromString(text)] = name; };
    add("5B1B31A1-9562-11D2-8E3F-00A0C969723B", "gEfiLoadedImageProtocolGuid");
    add("09576E91-6D3F-11D2-8E39-00A0C969723B", "gEfiDevicePathProtocolGuid");
    add("02CE967A-DD7E-4FFC-9EE7-810CF0470880", "gEfiEndOfDxeEventGroupGuid");
    add("7CE88FB3-4BD7-4679-87A8-A8D8DEE50D2B", "gEfiEventReadyToBootGuid");
    add("27ABF055-B1B8-4C26-8048-748F37BAA2DF", "gEfiEventExitBootServicesGuid");
    add("5D0F2A6E-3C1B-4F7A-9E12-6B440C8D71A3", "gEmuHostIoTableGuid");
    add("FB3B9ECE-4ABA-4933-B49D-B4D67D892351", "gPlatformSetupVariableGuid");
    add("20AB3EB1-3C8F-4A4C-B87E-372426066D97", "gFactoryDataVariableGuid");
    add("9C4CDEAB-ED68-4716-9356-1E957C7FFC1B", "gSystemIdStringsReadyProtocolGuid");
    add("8BE4DF61-93CA-11D2-AA0D-00E098032B8C", "gEfiGlobalVariableGuid");
    add("EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9", "gSetupVariableGuid");
    add("72C5E28C-7783-43A1-8767-FAD73FCCAFA4", "gSaSetupVariableGuid");
    add("AE20B3FA-9CB0-4172-950C-6B3A52688761", "gPlatformPcdTokenSpaceGuid");
    add("EF9FC172-A1B2-4693-B327-6D32FC416042", "gEfiHiiDatabaseProtocolGuid");
    add("0FD96974-23AA-4CDC-B9CB-98D17750322A", "gEfiHiiStringProtocolGuid");
    add("587E72D7-CC50-4F79-8209-CA291FC1A10F", "gEfiHiiConfigRoutingProtocolGuid");
    add("330D4706-F2A0-4E4F-A369-B66FA8D54385", "gEfiHiiConfigAccessProtocolGuid");
    add("B9D4C360-BCFB-4F9B-9298-53C136982258", "gEfiFormBrowser2ProtocolGuid");
    add("03583FF6-CB36-4940-947E-B9B39F4AFAF7", "gEfiSmbiosProtocolGuid");
    add("13A3F0F6-264A-3EF0-F2E0-DEC512342F34", "gEfiPcdProtocolGuid");
    add("11B34006-D85B-4D0A-A290-D5A571310EF7", "gPcdProtocolGuid");
    add("C68ED8E2-9DC6-4CBD-9D94-DB65ACC5C332", "gEfiSmmCommunicationProtocolGuid");
    add("4E28CA50-D582-44AC-A11F-E3D56526DB34", "gEdkiiPiSmmCommunicationRegionTableGuid");
    add("D2B2B828-0826-48A7-B3DF-983C006024F0", "gEfiStatusCodeRuntimeProtocolGuid");
    add("9042A9DE-23DC-4A38-96FB-7ADED080516A", "gEfiGraphicsOutputProtocolGuid");
    add("60FF8964-E906-41D0-AFED-F241E974E08E", "gEfiDxeSmmReadyToLockProtocolGuid");
  }
};
GuidNames &Names() {
  // Built on first use, so other static initialisers can ask for names regardless of the order in
  // which source files are initialised.
  static GuidNames n;
  return n;
}
} // namespace

std::string GuidName(const EFI_GUID &guid) {
  auto &n = Names();
  std::lock_guard l(n.m);
  auto it = n.names.find(guid);
  // Returns a copy made under the lock, so a later RegisterGuidName cannot change the string in
  // the caller's hands. Empty means unknown, which Named in the transcript relies on.
  return it == n.names.end() ? std::string() : it->second;
}

void RegisterGuidName(const EFI_GUID &guid, const std::string &name) {
  auto &n = Names();
  std::lock_guard l(n.m);
  // Assignment replaces an existing name, the built-in ones included.
  n.names[guid] = name;
}

std::string ToHex(const void *data, std::size_t size) {
  return hosttext::HexBytes(data, size);
}

std::optional<std::vector<uint8_t>> FromHex(const std::string &hex) {
  std::string h;
  // Spaces, colons and newlines may separate the digits: "0A:FF 10" is parsed as "0AFF10". Other
  // characters are kept and left for the parser to judge.
  for (char c : hex)
    if (c != ' ' && c != ':' && c != '\n')
      h.push_back(c);
  return hosttext::ParseHexBytes(h);
}

std::string Utf8(const std::u16string &s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    uint32_t c = s[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size()) {
      // Joins a surrogate pair and steps past its second half: D83D DE00 gives 0x10000 + 0xF400 +
      // 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    }
    // One to four bytes depending on the value; the first byte marks the length and the rest carry
    // six bits each. U+00E9 takes the second branch and becomes C3 A9.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u16string Utf16(const std::string &s) {
  std::u16string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    uint32_t c;
    int n;
    // The top bits of the first byte give the sequence length n, and c starts with the payload
    // bits that byte holds.
    if (b < 0x80) {
      c = b, n = 1;
    } else if ((b >> 5) == 6) {
      c = b & 0x1F, n = 2;
    } else if ((b >> 4) == 14) {
      c = b & 0x0F, n = 3;
    } else {
      c = b & 0x07, n = 4;
    }
    // Each further byte adds six bits: C3 A9 starts with 3 and becomes (3 << 6) | 0x29 = 0xE9. The
    // second bound keeps the read inside the string when its last sequence is cut short.
    for (int k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    // Values beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which splits
    // into D83D and DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// Counts 16-bit units without the terminator, so a byte size is twice this, plus two with the
// terminator. The pointer must be non-null and the text terminated.
std::size_t StrLen16(const CHAR16 *s) {
  std::size_t n = 0;
  while (s[n])
    ++n;
  return n;
}

// Adds up node lengths through the end node, which is included: a 12-byte node and a 4-byte end
// node give 16.
std::size_t DevicePathSize(const void *dp) {
  auto p = static_cast<const uint8_t *>(dp);
  std::size_t total = 0;
  for (;;) {
    auto n = reinterpret_cast<const uefi::DevicePathNode *>(p + total);
    uint16_t len = uefi::NodeLength(n);
    // A node header alone takes 4 bytes. Without this test a length of 0 would never advance and
    // the loop would not end.
    if (len < 4)
      return total + 4; // malformed: treat as end
    total += len;
    if (uefi::IsEndNode(n))
      return total;
  }
}

// Takes the answer off the queue, whereas Peek copies it and leaves it for the next call. Both
// return nullopt once the queue is empty.
std::optional<std::string> AnswerQueue::Next() {
  if (answers_.empty())
    return std::nullopt;
  auto a = std::move(answers_.front());
  answers_.pop_front();
  return a;
}

std::optional<std::string> AnswerQueue::Peek() const {
  if (answers_.empty())
    return std::nullopt;
  return answers_.front();
}

std::pair<std::string, std::string> AnswerQueue::Split(const std::string &answer) {
  // Only the first colon separates, so the second part may hold more: "a:b:c" gives "a" and "b:c".
  // Without a colon the whole answer is the first part.
  auto colon = answer.find(':');
  if (colon == std::string::npos)
    return {answer, ""};
  return {answer.substr(0, colon), answer.substr(colon + 1)};
}

const char *PhaseName(Phase p) {
  // With no default case, compilers can warn when an enumerator is added without a name. The "?"
  // below covers values outside the enumeration.
  switch (p) {
  case Phase::Pei:
    return "pei";
  case Phase::CoreServices:
    return "core-services";
  case Phase::EarlyComponents:
    return "early-components";
  case Phase::Dispatch:
    return "dispatch";
  case Phase::LateComponents:
    return "late-components";
  case Phase::EndOfDxe:
    return "end-of-dxe";
  case Phase::Triggers:
    return "triggers";
  case Phase::Setup:
    return "setup";
  case Phase::Handoff:
    return "handoff";
  }
  return "?";
}

const char *BootEndName(BootEnd how) {
  // These texts are longer than the ones ResetSystem logs: "cold-reset" here, "cold" in its event.
  switch (how) {
  case BootEnd::ColdReset:
    return "cold-reset";
  case BootEnd::WarmReset:
    return "warm-reset";
  case BootEnd::Shutdown:
    return "shutdown";
  case BootEnd::Os:
    return "os";
  case BootEnd::Hang:
    return "hang";
  }
  return "?";
}

} // namespace emu
