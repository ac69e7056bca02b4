// The word-at-a-time memory routines against the C library's byte semantics: every alignment of
// destination and source (so unaligned heads and tails on both sides), lengths across the point
// where the word loop starts, overlapping moves in both directions, and bytes around the
// destination that must stay untouched.
#include <Library/BaseMemoryLib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t kMaxLength = 72; // several words past the word-loop threshold in both worlds
constexpr size_t kMaxOffset = 2 * sizeof(UINTN);
constexpr size_t kArena = kMaxLength + 2 * kMaxOffset + 16;

std::vector<UINT8> Pattern(size_t Size, UINT8 Seed) {
  std::vector<UINT8> Bytes(Size);
  for (size_t Index = 0; Index < Size; ++Index) {
    Bytes[Index] = static_cast<UINT8>(Seed + Index * 7 + (Index >> 3));
  }
  return Bytes;
}

// Word-aligned storage, so an offset into it is an alignment.
struct alignas(16) Arena {
  UINT8 Bytes[kArena];
};

TEST(BaseMemoryLibWords, CopyMemEveryAlignmentAndLength) {
  const std::vector<UINT8> Source = Pattern(kArena, 0x11);
  for (size_t To = 0; To < kMaxOffset; ++To) {
    for (size_t From = 0; From < kMaxOffset; ++From) {
      for (size_t Length = 0; Length <= kMaxLength; ++Length) {
        Arena Src, Dst, Want;
        std::memcpy(Src.Bytes, Source.data(), kArena);
        std::memset(Dst.Bytes, 0xEE, kArena);
        std::memcpy(Want.Bytes, Dst.Bytes, kArena);
        std::memcpy(Want.Bytes + 8 + To, Src.Bytes + From, Length);
        ASSERT_EQ(CopyMem(Dst.Bytes + 8 + To, Src.Bytes + From, Length), Dst.Bytes + 8 + To);
        ASSERT_EQ(std::memcmp(Dst.Bytes, Want.Bytes, kArena), 0)
            << "to +" << To << " from +" << From << " length " << Length;
      }
    }
  }
}

TEST(BaseMemoryLibWords, CopyMemOverlappingMovesBothWays) {
  // Source and destination in one buffer, every distance from a byte to several words apart,
  // above and below: the result is what a move through a separate buffer gives.
  const std::vector<UINT8> Start = Pattern(kArena, 0x40);
  for (size_t From = 0; From < kMaxOffset + 8; ++From) {
    for (size_t To = 0; To < kMaxOffset + 8; ++To) {
      for (size_t Length = 0; Length <= kMaxLength; Length += (Length < 24 ? 1 : 5)) {
        Arena Got, Want;
        std::memcpy(Got.Bytes, Start.data(), kArena);
        std::memcpy(Want.Bytes, Start.data(), kArena);
        std::memmove(Want.Bytes + To, Want.Bytes + From, Length);
        CopyMem(Got.Bytes + To, Got.Bytes + From, Length);
        ASSERT_EQ(std::memcmp(Got.Bytes, Want.Bytes, kArena), 0)
            << "to +" << To << " from +" << From << " length " << Length;
      }
    }
  }
}

TEST(BaseMemoryLibWords, SetMemAndZeroMemEveryAlignmentAndLength) {
  for (UINT8 Value : {UINT8{0x00}, UINT8{0x5A}, UINT8{0x80}, UINT8{0xFF}}) {
    for (size_t At = 0; At < kMaxOffset; ++At) {
      for (size_t Length = 0; Length <= kMaxLength; ++Length) {
        Arena Got, Want;
        std::memset(Got.Bytes, 0x33, kArena);
        std::memset(Want.Bytes, 0x33, kArena);
        std::memset(Want.Bytes + 8 + At, Value, Length);
        if (Value == 0) {
          ASSERT_EQ(ZeroMem(Got.Bytes + 8 + At, Length), Got.Bytes + 8 + At);
        } else {
          ASSERT_EQ(SetMem(Got.Bytes + 8 + At, Length, Value), Got.Bytes + 8 + At);
        }
        ASSERT_EQ(std::memcmp(Got.Bytes, Want.Bytes, kArena), 0)
            << "value " << int(Value) << " at +" << At << " length " << Length;
      }
    }
  }
}

TEST(BaseMemoryLibWords, CompareMemFindsTheFirstDifferenceAtAnyPlace) {
  // One buffer differs from the other at Place (by a byte that is larger, unsigned) and again
  // later with the opposite sign: the answer is always the first difference, exactly.
  const std::vector<UINT8> Base = Pattern(kArena, 0x20);
  for (size_t A = 0; A < kMaxOffset; ++A) {
    for (size_t B = 0; B < kMaxOffset; ++B) {
      for (size_t Length = 1; Length <= 40; ++Length) {
        Arena Left, Right;
        std::memcpy(Left.Bytes + A, Base.data(), Length);
        std::memcpy(Right.Bytes + B, Base.data(), Length);
        ASSERT_EQ(CompareMem(Left.Bytes + A, Right.Bytes + B, Length), 0);
        for (size_t Place = 0; Place < Length; ++Place) {
          Left.Bytes[A + Place] = 0x90;
          Right.Bytes[B + Place] = 0x10;
          if (Place + 1 < Length) {
            Left.Bytes[A + Length - 1] = 0x00;
            Right.Bytes[B + Length - 1] = 0xFF;
          }
          ASSERT_EQ(CompareMem(Left.Bytes + A, Right.Bytes + B, Length), 0x80)
              << "a +" << A << " b +" << B << " length " << Length << " place " << Place;
          ASSERT_EQ(CompareMem(Right.Bytes + B, Left.Bytes + A, Length), -0x80);
          // Bytes past Length never count.
          ASSERT_EQ(CompareMem(Left.Bytes + A, Right.Bytes + B, Place), 0);
          std::memcpy(Left.Bytes + A, Base.data(), Length);
          std::memcpy(Right.Bytes + B, Base.data(), Length);
        }
      }
    }
  }
}

} // namespace
