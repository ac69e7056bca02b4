// Placeholders for the members of an outside interface that no module may call: each records an
// "unexpected-call" event naming the component and the member index, so a module that calls the
// wrong slot is caught by the transcript instead of jumping into nothing.
#pragma once

#include "emulator/Boot.h"
#include "emulator/services/Caller.h"

#include <Platform/Protocol/ProtocolMember.h>

#include <utility>

namespace emu::fakes {

template <const char *Component, int Member>
VOID EFIAPI UnexpectedMember() {
  nlohmann::json fields = {{"component", Component}, {"member", Member}};
  AddCaller(Boot::Current(), fields);
  Boot::Current().Log().Add("unexpected-call", std::move(fields));
}

// Fills slots[0..N) with the placeholders of members First .. First + N - 1.
template <const char *Component, int First, std::size_t... I>
void FillUnexpected(PLATFORM_PROTOCOL_MEMBER *slots, std::index_sequence<I...>) {
  ((slots[I] = &UnexpectedMember<Component, First + static_cast<int>(I)>), ...);
}

template <const char *Component, int First, std::size_t N>
void FillUnexpected(PLATFORM_PROTOCOL_MEMBER (&slots)[N]) {
  FillUnexpected<Component, First>(slots, std::make_index_sequence<N>());
}

template <const char *Component, int Member>
void FillUnexpected(PLATFORM_PROTOCOL_MEMBER &slot) {
  slot = &UnexpectedMember<Component, Member>;
}

// A call a module made, for the transcript: {"component", "member", ...fields}.
inline void LogCall(const char *component, const char *member, nlohmann::json fields = {}) {
  if (!fields.is_object()) {
    fields = nlohmann::json::object();
  }
  fields["component"] = component;
  fields["member"] = member;
  AddCaller(Boot::Current(), fields);
  Boot::Current().Log().Add("call", std::move(fields));
}

} // namespace emu::fakes
