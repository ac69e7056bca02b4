// The one place where a DXE module declares itself to the entry-point glue and the support
// library.  In <Module>.cpp:
//
//   SHARED_MODULE_DESCRIPTOR(MyModuleEntry, UefiBootServicesTableLibConstructor,
//                            UefiRuntimeServicesTableLibConstructor, HiiServicesLibConstructor);
//
// defines gSharedModuleConfig (the module's row of kSharedModuleTable, found by FW_MODULE_NAME)
// and gModuleDescriptor: the library constructors given, in that order, followed by the shared
// constructors of the row (feature-query wait, then load announcement), and an entry wrapper
// that runs the module's entry function and, in modules with the load announcement, closes a
// pending AnnouncementEvent when the entry fails.  The entry status is returned unchanged.
#pragma once

#include <UefiDriverEntryPoint/ModuleDescriptor.h>
#include <SupportLib/SupportLib.h>

// A constructor list built at compile time.
template <UINTN Capacity>
struct SHARED_CONSTRUCTOR_LIST {
  MODULE_CONSTRUCTOR Items[Capacity];
  UINTN Count;
};

// The module's library constructors followed by the shared constructors its row carries.
template <UINTN ModuleIndex, UINTN LibraryCount>
constexpr SHARED_CONSTRUCTOR_LIST<LibraryCount + 2>
SharedConstructorList(const MODULE_CONSTRUCTOR (&Library)[LibraryCount]) {
  constexpr const SHARED_MODULE_CONFIG &Row = kSharedModuleTable[ModuleIndex];
  SHARED_CONSTRUCTOR_LIST<LibraryCount + 2> List{};
  for (UINTN Index = 0; Index < LibraryCount; ++Index) {
    List.Items[List.Count++] = Library[Index];
  }
  if constexpr (Row.FeatureQueryWait != FeatureQueryWaitNone) {
    List.Items[List.Count++] = FeatureQueryWaitConstructor;
  }
  if constexpr (Row.LoadAnnouncement) {
    List.Items[List.Count++] = LoadAnnouncementConstructor;
  }
  return List;
}

template <UINTN ModuleIndex, MODULE_ENTRY_POINT Entry>
EFI_STATUS EFIAPI SharedModuleEntry(EFI_HANDLE ImageHandle, EFI_SYSTEM_TABLE *SystemTable) {
  EFI_STATUS Status = Entry(ImageHandle, SystemTable);
  if constexpr (kSharedModuleTable[ModuleIndex].LoadAnnouncement) {
    LoadAnnouncementEntryEpilogue(Status);
  }
  return Status;
}

#define SHARED_MODULE_DESCRIPTOR_AS(Name, EntryFunction, ...)                                      \
  SHARED_MODULE_CONFIG_DEFINE_AS(Name);                                                            \
  namespace {                                                                                      \
  constexpr MODULE_CONSTRUCTOR kSharedLibraryConstructors[] = {__VA_ARGS__};                       \
  constexpr auto kSharedConstructors =                                                             \
      SharedConstructorList<SharedModuleIndexOf(Name)>(kSharedLibraryConstructors);                \
  }                                                                                                \
  extern "C" const MODULE_DESCRIPTOR gModuleDescriptor = {                                         \
      kSharedConstructors.Items, kSharedConstructors.Count,                                        \
      SharedModuleEntry<SharedModuleIndexOf(Name), EntryFunction>}

#define SHARED_MODULE_DESCRIPTOR(EntryFunction, ...)                                               \
  SHARED_MODULE_DESCRIPTOR_AS(FW_MODULE_NAME, EntryFunction, __VA_ARGS__)
