// The transcript: JSON lines and one readable line per event.
#include "emulator/core/BootImpl.h"
#include "emulator/common/HostText.h"

#include <sstream>

namespace emu {

void Transcript::Add(std::string event, nlohmann::json fields) {
  // The readers below walk the fields by key, so anything but an object is replaced by an empty
  // one.
  if (!fields.is_object())
    fields = nlohmann::json::object();
  events_.push_back({std::move(event), std::move(fields)});
  // The callback runs after the event is stored and is handed the stored element, so a listener
  // sees the same content as later readers.
  if (onAdd)
    onAdd(events_.back());
}

// Returns copies in the order the events were added; an unknown event name gives an empty list.
std::vector<TranscriptEvent> Transcript::Of(const std::string &event) const {
  std::vector<TranscriptEvent> out;
  for (auto &e : events_)
    if (e.event == event)
      out.push_back(e);
  return out;
}

nlohmann::json Transcript::ToJson(const TranscriptEvent &e) {
  nlohmann::json j = nlohmann::json::object();
  j["event"] = e.event;
  // A field that is itself named "event" would overwrite the event name set above.
  for (auto it = e.fields.begin(); it != e.fields.end(); ++it)
    j[it.key()] = it.value();
  return j;
}

std::string Transcript::JsonLine(const TranscriptEvent &e) {
  // Building the text by hand keeps "event" in front, as in {"event":"reset","type":"warm"}.
  // Dumping the object from ToJson would sort it in among the field names.
  std::string line = "{\"event\":" + nlohmann::json(e.event).dump();
  // Keys and values go through dump, which does the quoting and escaping.
  for (auto it = e.fields.begin(); it != e.fields.end(); ++it)
    line += "," + nlohmann::json(it.key()).dump() + ":" + it.value().dump();
  return line + "}";
}

std::string Transcript::Json() const {
  std::string out;
  for (auto &e : events_)
    out += JsonLine(e) + "\n";
  return out;
}

namespace {

std::string Str(const nlohmann::json &f, const char *key) {
  // The check is needed because operator[] on a const object must not be given a missing key.
  // Absent fields therefore print as nothing.
  if (!f.contains(key))
    return "";
  auto &v = f[key];
  // Strings come out without quotes, everything else as JSON text: a size of 32 gives "32".
  return v.is_string() ? v.get<std::string>() : v.dump();
}

// "gFooGuid" for a known GUID text, else the text itself.
std::string Named(const std::string &guidText) {
  // Text that does not parse as a GUID passes through, so a malformed field is still shown rather
  // than lost.
  auto g = GuidFromString(guidText);
  if (!g)
    return guidText;
  auto n = GuidName(*g);
  return n.empty() ? guidText : n;
}

std::string Short(const std::string &hex, std::size_t max = 64) {
  // The limit counts hex digits, two per byte. The default of 64 shows 32 bytes; 100 bytes of data
  // print as the first 64 digits followed by "... (100 bytes)".
  if (hex.size() <= max)
    return hex;
  return hex.substr(0, max) + "... (" + std::to_string(hex.size() / 2) + " bytes)";
}

std::string Attrs(uint64_t a) {
  std::string s = hosttext::VariableAttributeNames(a);
  if (a & ~7ull)
    s += (s.empty() ? "" : "+") + std::string("0x") + ToHex(&a, 1);
  // An empty result is printed as "0", so the data that follows it on the line is not mistaken for
  // the attributes.
  return s.empty() ? "0" : s;
}

} // namespace

std::string Transcript::ToHuman(const TranscriptEvent &e) {
  const auto &f = e.fields;
  std::ostringstream o;
  const std::string &k = e.event;
  // Each known event has its own layout behind a label padded to ten columns; the last branch
  // takes every other name. Str yields an empty string for a missing field, so an incomplete event
  // still prints.
  if (k == "protocol") {
    o << "protocol  " << Str(f, "op") << " " << Named(Str(f, "guid")) << " on handle "
      << Str(f, "handle");
    if (f.contains("image"))
      o << " by " << Str(f, "image");
  } else if (k == "variable") {
    o << "variable  " << Str(f, "op") << " \"" << Str(f, "name") << "\" " << Named(Str(f, "guid"));
    // Only a set has attributes and data to show; SetVariable leaves both out for a delete.
    if (Str(f, "op") == "set")
      o << " " << Attrs(f.value("attributes", 0ull)) << " " << Short(Str(f, "data"));
  } else if (k == "dialog") {
    o << "dialog    " << Str(f, "kind") << " \"" << Str(f, "title") << "\"";
    // The type is tested first, and entries that are not strings are dumped as JSON, since the
    // conversion to std::string would throw on them.
    if (f.contains("lines") && f["lines"].is_array())
      for (auto &l : f["lines"])
        o << " | " << (l.is_string() ? l.get<std::string>() : l.dump());
    if (f.contains("buttons") && f["buttons"].is_array() && !f["buttons"].empty()) {
      o << " [";
      bool first = true;
      for (auto &b : f["buttons"]) {
        o << (first ? "" : ", ") << (b.is_string() ? b.get<std::string>() : b.dump());
        first = false;
      }
      o << "]";
    }
    if (f.contains("answer"))
      o << " -> " << Str(f, "answer");
  } else if (k == "reset") {
    // Only the type is shown; the status and image that ResetSystem may add are found in the JSON
    // form.
    o << "reset     " << Str(f, "type");
  } else if (k == "smm") {
    o << "smm       " << Named(Str(f, "guid")) << " " << Short(Str(f, "payload"));
  } else if (k == "pcd") {
    o << "pcd       " << Named(Str(f, "space")) << " token " << Str(f, "token") << " = "
      << Str(f, "value");
  } else if (k == "status-code") {
    o << "status    type " << Str(f, "type") << " value " << Str(f, "value") << " "
      << Short(Str(f, "data"));
  } else if (k == "smbios") {
    o << "smbios    type " << Str(f, "type") << " handle " << Str(f, "handle") << " "
      << Short(Str(f, "bytes"));
  } else if (k == "hii") {
    o << "hii       " << Str(f, "op") << " " << Named(Str(f, "guid"));
  } else if (k == "leak") {
    o << "leak      " << Str(f, "size") << " bytes of " << Str(f, "image") << " allocated at "
      << Str(f, "site");
    // Present when ReportLeaks matched the block to an ExpectPermanent entry.
    if (f.contains("expected"))
      o << " (expected: " << Str(f, "expected") << ")";
  } else if (k == "pool-error") {
    o << "POOL      " << Str(f, "kind") << " of " << Str(f, "address") << " by " << Str(f, "site");
    // Set by the secret scan in FreePoolService; it holds the label, not the secret bytes.
    if (f.contains("secret"))
      o << " (still holds " << Str(f, "secret") << ")";
  } else if (k == "image") {
    o << "image     " << Str(f, "op") << " " << Str(f, "name");
    if (f.contains("status"))
      o << " -> " << Str(f, "status");
  } else if (k == "boot-end") {
    std::string how = Str(f, "how");
    o << "boot-end  " << how;
    // The same word that BootEndName gives for BootEnd::Os.
    if (how == "os")
      o << " (hand-off to the operating system)";
  } else if (k == "note") {
    o << "note      " << Str(f, "text");
    if (f.contains("program"))
      o << " (" << Str(f, "program") << ")";
  } else if (k == "error") {
    o << "ERROR     " << Str(f, "what");
    if (f.contains("phase"))
      o << " (phase " << Str(f, "phase") << ")";
  } else if (k == "unhandled-io") {
    o << "io        unhandled " << Str(f, "kind") << " " << Str(f, "op") << " " << Str(f, "address")
      << " width " << Str(f, "width");
    if (f.contains("value"))
      o << " value " << Str(f, "value");
  } else {
    o << k;
    // Pads the name to the ten columns used above. The "time" event from SetTime lands here:
    // "time" gets six spaces, then its fields as key=value pairs.
    for (std::size_t pad = k.size(); pad < 10; ++pad)
      o << ' ';
    for (auto it = f.begin(); it != f.end(); ++it)
      o << " " << it.key() << "=" << (it->is_string() ? it->get<std::string>() : it->dump());
  }
  return o.str();
}

std::string Transcript::Human() const {
  std::string out;
  for (auto &e : events_)
    out += ToHuman(e) + "\n";
  return out;
}

} // namespace emu
