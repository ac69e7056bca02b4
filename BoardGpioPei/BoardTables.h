// The board data: GPIO tables, value tables and codec verb tables of every board.  The array
// bounds here are the entry counts the platform relies on; a definition with another count does
// not compile.
#pragma once

#include "BoardGpioPei.h"

template <UINTN N>
constexpr UINT16 EntryCount(const GPIO_TABLE_ENTRY (&)[N]) {
  return static_cast<UINT16>(N);
}
template <UINTN N>
constexpr UINT16 EntryCount(const UINT32 (&)[N]) {
  return static_cast<UINT16>(N);
}

// Pad ids by series, group letter and pad number.  Series 2 names its groups A to G and J (the
// deep-sleep group); series 1 A to J.  A pad beyond its group does not compile.
namespace PadGroups {
enum PAD_GROUP_LETTER : UINT32 { A, B, C, D, E, F, G, H, I, J };
} // namespace PadGroups

namespace BoardPadDetail {
inline constexpr UINT32 kSeries1PadCount[10] = {24, 24, 24, 24, 13, 24, 24, 24, 11, 12};
inline constexpr UINT32 kSeries2PadCount[8] = {24, 24, 24, 24, 24, 24, 8, 12};
// Reading past the end of a table is not a constant expression: a bad pad stops the build.
constexpr UINT32 Checked(const UINT32 *Counts, UINT32 Groups, UINT32 Group, UINT32 Pad) {
  return Pad < Counts[Group < Groups ? Group : Groups] ? Pad : Counts[Groups + Pad];
}
} // namespace BoardPadDetail

constexpr UINT32 S1(PadGroups::PAD_GROUP_LETTER Letter, UINT32 Pad) {
  return GpioPadId(1, Letter,
                   BoardPadDetail::Checked(BoardPadDetail::kSeries1PadCount, 10, Letter, Pad));
}
constexpr UINT32 S2(PadGroups::PAD_GROUP_LETTER Letter, UINT32 Pad) {
  UINT32 Group = Letter == PadGroups::J ? 7u : static_cast<UINT32>(Letter);
  return GpioPadId(
      2, Group,
      BoardPadDetail::Checked(BoardPadDetail::kSeries2PadCount, 8,
                              Letter == PadGroups::H || Letter == PadGroups::I ? 8u : Group, Pad));
}
static_assert(S2(PadGroups::A, 7) == 0x02000007, "series 2, group 0, pad 7");
static_assert(S2(PadGroups::J, 11) == 0x0207000B, "series 2 deep-sleep group is group 7");
static_assert(S1(PadGroups::H, 2) == 0x01070002, "series 1, group 7, pad 2");

// Codec verbs: one 32-bit command (codec address, node, 12-bit verb, 8-bit payload).
#define HDA_VERB(Cad, Nid, Verb, Payload)                                                          \
  ((static_cast<UINT32>(Cad) << 28) | (static_cast<UINT32>(Nid) << 20) |                           \
   (static_cast<UINT32>(Verb) << 8) | static_cast<UINT32>(Payload))
// The four verbs that set a pin's default configuration, low byte first.
#define HDA_PIN_CONFIG(Cad, Nid, Config)                                                           \
  HDA_VERB(Cad, Nid, 0x71C, (Config)&0xFF), HDA_VERB(Cad, Nid, 0x71D, ((Config) >> 8) & 0xFF),     \
      HDA_VERB(Cad, Nid, 0x71E, ((Config) >> 16) & 0xFF),                                          \
      HDA_VERB(Cad, Nid, 0x71F, ((Config) >> 24) & 0xFF)
// A processing coefficient of the vendor widget (node 0x20): set the index, then the value.
#define HDA_COEF(Cad, Index, Value)                                                                \
  ((static_cast<UINT32>(Cad) << 28) | (0x20u << 20) | (0x5u << 16) | (Index)),                     \
      ((static_cast<UINT32>(Cad) << 28) | (0x20u << 20) | (0x4u << 16) | (Value))

// Generic configuration (BoardTablesGeneric.cpp).
extern const GPIO_TABLE_ENTRY mGpioBoard8[145];
extern const GPIO_TABLE_ENTRY mGpioBoard9[154];
extern const GPIO_TABLE_ENTRY mGpioBoard10[151]; // boards 10 and 26
extern const GPIO_TABLE_ENTRY mGpioBoard32[139];
extern const GPIO_TABLE_ENTRY mGpioBoard33[148];
extern const GPIO_TABLE_ENTRY mGpioBoard65[131]; // also board 66, variants 102, 103, 105
extern const GPIO_TABLE_ENTRY mGpioBoard66[109]; // board 66, variant 104
extern const GPIO_TABLE_ENTRY mGpioBoard66Full[196];
extern const GPIO_TABLE_ENTRY mGpioBoard66Second[29];
extern const GPIO_TABLE_ENTRY mGpioBoard73[63];
extern const GPIO_TABLE_ENTRY mGpioBoard80[82];
extern const GPIO_TABLE_ENTRY mGpioBoard88[138];
extern const GPIO_TABLE_ENTRY mGpioBoard97[98];
extern const GPIO_TABLE_ENTRY mGpioBoard98[124];
extern const GPIO_TABLE_ENTRY mGpioBoard115[182]; // boards 115 and 116
extern const GPIO_TABLE_ENTRY mGpioBoard64[132];  // boards 64, 67, 70, 81
extern const GPIO_TABLE_ENTRY mGpioBoard64Second[17];
extern const GPIO_TABLE_ENTRY mGpioBoardDefault[149];
extern const UINT32 mValueBoard10[35];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard9[1];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard32[1];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard33[1];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard35[1];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard64[1]; // boards 64, 67, 70, 81
extern const GPIO_TABLE_ENTRY mGpioSingleBoard65[1];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard73[1];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard80[1];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard97[1];
extern const GPIO_TABLE_ENTRY mGpioSingleBoard98[1];

// Family A (BoardTablesFamilyA.cpp).  The main tables are patched in place before publishing.
extern GPIO_TABLE_ENTRY mGpioFamilyA[140];
extern GPIO_TABLE_ENTRY mGpioFamilyA129[129];
extern GPIO_TABLE_ENTRY mGpioFamilyA132[51]; // variants 132 and 133
extern GPIO_TABLE_ENTRY mGpioFamilyA134[103];
extern const GPIO_TABLE_ENTRY mGpioFamilyASecond[2];
extern const GPIO_TABLE_ENTRY mGpioFamilyASecond96[6]; // variants 96 and 130
extern const GPIO_TABLE_ENTRY mGpioFamilyASecond129[12];
extern const GPIO_TABLE_ENTRY mGpioFamilyASecond134[36];
extern const GPIO_TABLE_ENTRY mGpioFamilyASecond132[35];
extern const UINT32 mValueFamilyA96[32];
extern const UINT32 mValueFamilyA129[27];
extern const UINT32 mValueFamilyA134[26];
extern const UINT32 mValueFamilyA[32];
extern const GPIO_TABLE_ENTRY mGpioFamilyAExtra[2];
extern const GPIO_TABLE_ENTRY mGpioSmallA96[2];
extern const UINT32 mValueSmallA96[2];
extern const GPIO_TABLE_ENTRY mGpioSmallB96[2];
extern const UINT32 mValueSmallB96[2];
extern const UINT32 mValueSmallB96Alt[2];
extern const GPIO_TABLE_ENTRY mGpioSmallA129[4];
extern const UINT32 mValueSmallA129[1];
extern const UINT32 mValueSmallB129[2];
extern const UINT32 mValueSmallB129Alt[1];
extern const GPIO_TABLE_ENTRY mGpioSmallA134[3];
extern const UINT32 mValueSmallA134[1];
extern const GPIO_TABLE_ENTRY mGpioSmallB134[1];
extern const GPIO_TABLE_ENTRY mGpioSmallA132[4];
extern const GPIO_TABLE_ENTRY mGpioSmallB132[1];
extern const GPIO_TABLE_ENTRY mGpioSmallB132Alt[1];

// Family B (BoardTablesFamilyB.cpp).
extern const GPIO_TABLE_ENTRY mGpioFamilyB[114];
extern const GPIO_TABLE_ENTRY mGpioFamilyBSecond3[32];
extern const GPIO_TABLE_ENTRY mGpioFamilyBSecond7[28];  // variants 7 and 19
extern const GPIO_TABLE_ENTRY mGpioFamilyBSecond11[28]; // variants 11, 27 and 100
extern const UINT32 mValueFamilyB3[36];
extern const UINT32 mValueFamilyB7[32];
extern const UINT32 mValueFamilyB11[32];
extern const UINT32 mValueFamilyB[32];
extern const UINT32 mValueSmallBFamilyB7[1];
extern const GPIO_TABLE_ENTRY mGpioSmallBFamilyB7[1];
extern const GPIO_TABLE_ENTRY mGpioResumeFamilyB[5]; // ended by PadId 0
extern const GPIO_TABLE_ENTRY mGpioSingleFamilyB[1];
extern const GPIO_TABLE_ENTRY mGpioEarlyFamilyB[4]; // ended by PadId 0

// Families C and D (BoardTablesFamilyCD.cpp).
extern const GPIO_TABLE_ENTRY mGpioFamilyC6[127];
extern const GPIO_TABLE_ENTRY mGpioFamilyC[184];
extern const GPIO_TABLE_ENTRY mGpioFamilyD[185];
extern const GPIO_TABLE_ENTRY mGpioSingleFamilyC[1];
extern const GPIO_TABLE_ENTRY mGpioSingleFamilyD[1];

// Codec verb tables (BoardVerbTables.cpp).  DataDwords is 0 as stored.
extern HDA_VERB_TABLE<62> mVerbCodec0286Generic; // token 44, boards 1, 2, 65, 73
extern HDA_VERB_TABLE<68> mVerbCodec0298Generic; // token 45, boards 1, 2, 65, 73
extern HDA_VERB_TABLE<156> mVerbCodec0298Board8; // boards 8, 10, 26
extern HDA_VERB_TABLE<156> mVerbCodec0298Board32;
extern HDA_VERB_TABLE<72> mVerbCodec0274Board9;   // boards 9, 33 and 66 (other variants)
extern HDA_VERB_TABLE<244> mVerbCodec0888Board64; // boards 64, 67, 70, 81
extern HDA_VERB_TABLE<780> mVerbCodec0899Board66; // board 66, variants 102, 103, 105
extern HDA_VERB_TABLE<60> mVerbCodec0274Board97;
extern HDA_VERB_TABLE<14> mVerbDisplayAudio2809;
extern HDA_VERB_TABLE<14> mVerbDisplayAudio280B;
extern HDA_VERB_TABLE<62> mVerbFixedCodec0286; // token 47
extern HDA_VERB_TABLE<68> mVerbFixedCodec0298; // token 48
extern HDA_VERB_TABLE<68> mVerbFixedCodec0274; // token 49
extern HDA_VERB_TABLE<152> mVerbCodec0298FamilyB;
extern HDA_VERB_TABLE<68> mVerbCodec0286FamilyB7;
extern HDA_VERB_TABLE<64> mVerbCodec0888FamilyC;
extern HDA_VERB_TABLE<64> mVerbCodec0888FamilyD;
extern HDA_VERB_TABLE<62> mVerbCodec0286Override5;  // boards 5 and 131, token 44
extern HDA_VERB_TABLE<68> mVerbCodec0298Override5;  // boards 5 and 131, token 45
extern HDA_VERB_TABLE<60> mVerbCodec0274Override12; // board 12, token 44
extern HDA_VERB_TABLE<62> mVerbCodec0286Override12; // board 12, token 45
extern HDA_VERB_TABLE<64> mVerbCodec0888Override72; // board 72, token 44
extern HDA_VERB_TABLE<60> mVerbCodec0899Override72; // board 72, token 46
