// Helpers for the outside platform protocols: a placeholder for interface members this system
// never calls (they only hold their places), and the check that a called member sits at its
// declared index.
#pragma once

#include <Uefi/Base.h>

// A member of an outside interface that no module calls.  Its signature is unknown to us; only
// its slot matters.
typedef VOID(EFIAPI *PLATFORM_PROTOCOL_MEMBER)(VOID);

// Members are counted from 0 in declaration order; every member is one function pointer.
#define PLATFORM_MEMBER_AT(Type, Member, Index)                                                    \
  static_assert(offsetof(Type, Member) == (Index) * sizeof(VOID *),                                \
                #Type "." #Member " is member " #Index)
