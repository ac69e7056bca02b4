// System-information string slots: the table of where each numbered slot's string lives (the
// formset's package list and the string id), in search order, and GetStringSlot, which resolves
// a slot for outside callers.
#include "ConfigFormsDxe.h"

#include <Platform/Protocol/ConfigForms.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>

// Rows are searched in this order; the first row of a slot wins.
const STRING_SLOT_ROW kStringSlots[STRING_SLOT_COUNT] = {
    {106, StringSlotSecurity, 1260},     {1, StringSlotMain, 1021},
    {2, StringSlotMain, 1068},           {3, StringSlotMain, 993},
    {4, StringSlotMain, 1022},           {5, StringSlotMain, 1005},
    {6, StringSlotMain, 1003},           {7, StringSlotMain, 1007},
    {8, StringSlotMain, 1023},           {9, StringSlotMain, 1001},
    {10, StringSlotMain, 1024},          {11, StringSlotMain, 1025},
    {12, StringSlotMain, 1026},          {13, StringSlotMain, 1027},
    {44, StringSlotMain, 1012},          {45, StringSlotMain, 1013},
    {42, StringSlotMain, 1115},          {43, StringSlotMain, 1116},
    {46, StringSlotMain, 1015},          {47, StringSlotMain, 1016},
    {50, StringSlotMain, 1118},          {51, StringSlotMain, 1119},
    {48, StringSlotMain, 1121},          {49, StringSlotMain, 1122},
    {52, StringSlotMain, 1124},          {14, StringSlotMain, 1020},
    {15, StringSlotMain, 1104},          {16, StringSlotMain, 1105},
    {17, StringSlotMain, 1106},          {18, StringSlotMain, 1107},
    {19, StringSlotMain, 1108},          {20, StringSlotMain, 995},
    {21, StringSlotMain, 997},           {22, StringSlotMain, 999},
    {23, StringSlotMessageStrings, 790}, {24, StringSlotMain, 1028},
    {25, StringSlotMain, 1029},          {26, StringSlotMain, 1030},
    {27, StringSlotMain, 1009},          {28, StringSlotMain, 1032},
    {29, StringSlotMain, 1034},          {30, StringSlotMain, 1035},
    {31, StringSlotMain, 1036},          {32, StringSlotMain, 1037},
    {33, StringSlotMain, 1038},          {53, StringSlotMain, 1072},
    {54, StringSlotMain, 1074},          {55, StringSlotMain, 1076},
    {56, StringSlotMain, 1078},          {57, StringSlotMain, 1080},
    {58, StringSlotMain, 1082},          {59, StringSlotMain, 1084},
    {60, StringSlotMain, 1086},          {61, StringSlotMain, 1088},
    {62, StringSlotMain, 1090},          {63, StringSlotMain, 1092},
    {64, StringSlotMain, 1094},          {65, StringSlotMain, 1096},
    {66, StringSlotMain, 1098},          {67, StringSlotMain, 1100},
    {68, StringSlotMain, 1102},          {69, StringSlotMain, 1071},
    {70, StringSlotMain, 1073},          {71, StringSlotMain, 1075},
    {72, StringSlotMain, 1077},          {73, StringSlotMain, 1079},
    {74, StringSlotMain, 1081},          {75, StringSlotMain, 1083},
    {76, StringSlotMain, 1085},          {77, StringSlotMain, 1087},
    {78, StringSlotMain, 1089},          {79, StringSlotMain, 1091},
    {80, StringSlotMain, 1093},          {81, StringSlotMain, 1095},
    {82, StringSlotMain, 1097},          {83, StringSlotMain, 1099},
    {84, StringSlotMain, 1101},          {34, StringSlotMain, 1133},
    {35, StringSlotMain, 1135},          {36, StringSlotMain, 1126},
    {37, StringSlotMain, 1128},          {38, StringSlotMain, 1011},
    {107, StringSlotMain, 1360},         {0, StringSlotSecurity, 1332},
    {85, StringSlotAdvanced, 849},       {86, StringSlotAdvanced, 850},
    {87, StringSlotAdvanced, 851},       {88, StringSlotAdvanced, 852},
    {89, StringSlotAdvanced, 853},       {90, StringSlotAdvanced, 854},
    {91, StringSlotAdvanced, 855},       {92, StringSlotAdvanced, 856},
    {93, StringSlotAdvanced, 857},       {94, StringSlotAdvanced, 858},
    {95, StringSlotAdvanced, 859},       {96, StringSlotAdvanced, 860},
    {97, StringSlotAdvanced, 861},       {98, StringSlotAdvanced, 862},
    {99, StringSlotAdvanced, 863},       {39, StringSlotMain, 1066},
    {100, StringSlotMain, 978},          {101, StringSlotMain, 979},
    {102, StringSlotMain, 980},          {103, StringSlotMain, 981},
    {104, StringSlotMain, 982},          {105, StringSlotMain, 983},
    {40, StringSlotMain, 1062},          {41, StringSlotMain, 1064},
    {108, StringSlotMain, 1155},         {109, StringSlotMain, 1047},
    {110, StringSlotMain, 1045},         {111, StringSlotAdvanced, 812},
    {112, StringSlotAdvanced, 813},      {113, StringSlotAdvanced, 814},
    {114, StringSlotAdvanced, 816},      {115, StringSlotAdvanced, 817},
    {116, StringSlotAdvanced, 818},      {117, StringSlotMain, 1018},
    {118, StringSlotMain, 1019},         {119, StringSlotMain, 1130},
    {120, StringSlotAdvanced, 864},      {121, StringSlotMain, 1163},
};

namespace {

// Turns a row's package tag into the GUID its package list is registered under, which
// GetStringSlot uses to look up the HII handle. The result points into a global table or at a
// global GUID, so it is never NULL here and the caller must not free it.
CONST EFI_GUID *PackageListOf(STRING_SLOT_PACKAGE Package) {
  switch (Package) {
  // The subscripts 3, 1 and 2 depend on the order of kConfigFormsFormsets. Reordering that table
  // without changing them still compiles, but sends these slots to another formset's strings.
  case StringSlotMain:
    return &kConfigFormsFormsets[3].FormsetGuid;
  case StringSlotAdvanced:
    return &kConfigFormsFormsets[1].FormsetGuid;
  case StringSlotSecurity:
    return &kConfigFormsFormsets[2].FormsetGuid;
  // Leaves the switch instead of returning, so this tag shares the final return with a value that
  // matches no case. Slot 23 is the one row that uses it.
  case StringSlotMessageStrings:
    break;
  }
  // A slot without a formset (the empty string 790) is answered from the strings-only list,
  // which carries every id of the package.
  return &gModulePackageListGuid;
}

} // namespace

// Resolves a slot in two steps: the table gives the package and string id, then the HII database
// gives the handle. Slot 38, for example, matches the row with id 1011 in the Main package, so the
// lookup uses the GUID of formset 3. Both outputs are written just before success, so on an error
// the caller's variables keep their old values.
EFI_STATUS EFIAPI GetStringSlot(UINT32 Slot, EFI_HII_HANDLE *Handle, EFI_STRING_ID *StringId) {
  // Slot is unsigned, so an upper bound is enough. Slot 0 is valid and has its own row, id 1332 in
  // the Security package.
  if (Handle == NULL || StringId == NULL || Slot > CONFIG_FORMS_MAX_STRING_SLOT) {
    return EFI_INVALID_PARAMETER;
  }
  for (UINTN Index = 0; Index < STRING_SLOT_COUNT; ++Index) {
    // Rows are not sorted by slot (106 comes first and 0 sits far down), so the slot number cannot
    // serve as an index and the table has to be scanned.
    if (kStringSlots[Index].Slot != Slot) {
      continue;
    }
    // HiiGetHiiHandles returns a pool array ended by a NULL handle, or NULL when no list has this
    // GUID. The lookup is repeated on each call, so a slot resolves once its package list is
    // registered and not before.
    EFI_HII_HANDLE *Handles = HiiGetHiiHandles(PackageListOf(kStringSlots[Index].Package));
    if (Handles == NULL) {
      return EFI_NOT_FOUND;
    }
    // The handle is taken out before the array is freed, because the array belongs to this
    // function. If several lists share the GUID, the first one is used.
    EFI_HII_HANDLE First = Handles[0];
    FreePool(Handles);
    // A NULL first entry is the array's terminator, meaning an empty list.
    if (First == NULL) {
      return EFI_NOT_FOUND;
    }
    *Handle = First;
    *StringId = kStringSlots[Index].StringId;
    return EFI_SUCCESS;
  }
  // Reached when the number is within range but has no row in the table.
  return EFI_NOT_FOUND;
}
