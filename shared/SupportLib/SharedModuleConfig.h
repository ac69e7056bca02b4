// What each DXE module carries of the shared support library, one row per module.
//
// A module does not pick its pieces by hand: it names itself (the build passes FW_MODULE_NAME)
// and SHARED_MODULE_DESCRIPTOR (SupportLib/SharedModule.h) takes its row from this table.  The
// row decides which shared constructors run before the module's entry function, whether the entry
// wrapper watches the load announcement, which support functions the module may call (a call
// outside the row does not compile) and the small behavioural differences between modules.
// Library code reads the row at run time through gSharedModuleConfig, which the descriptor macro
// defines in each module image.
#pragma once

#include <Uefi/Base.h>

// How a piece is present in a module.
typedef enum : UINT8 {
  SharedPieceNo = 0,     // not carried
  SharedPieceYes = 1,    // carried, from this library
  SharedPieceInline = 2, // the module makes the same protocol call in its own code
} SHARED_PIECE;

// The feature-query wait constructor.
typedef enum : UINT8 {
  FeatureQueryWaitNone = 0,
  FeatureQueryWaitPlain = 1,
  FeatureQueryWaitWithFlag = 2, // also keeps gFeatureQueryPresent up to date
} SHARED_FEATURE_QUERY_WAIT;

typedef struct {
  // The module's name, passed as the feature-query notification context and announced through
  // LogModuleLoad.
  const CHAR8 *BaseName;
  SHARED_FEATURE_QUERY_WAIT FeatureQueryWait;
  BOOLEAN LoadAnnouncement; // constructor + entry wrapper closing AnnouncementEvent
  SHARED_PIECE RegisterProtocolCallback;
  SHARED_PIECE QueryAdminCredentialState;
  BOOLEAN ReadSmcInProgress;
  BOOLEAN AllocateIntoEmpty;
  BOOLEAN SmmChannel; // allocate, allocate-copy, send
  BOOLEAN SmmChannelScrub;
  BOOLEAN SmmAllocateCopyChecksBuffer; // SmmChannelAllocateCopy refuses a NULL Buffer
} SHARED_MODULE_CONFIG;

// FreeAndClear is in every module and has no column.
// clang-format off
inline constexpr SHARED_MODULE_CONFIG kSharedModuleTable[] = {
  // BaseName                  FeatureQueryWait          Announce RegisterCallback   AdminCredential    SmcInProg AllocEmpty Smm    Scrub  CopyCheck
  {"ConfigFormsDxe",         FeatureQueryWaitWithFlag, FALSE,   SharedPieceYes,    SharedPieceYes,    TRUE,     TRUE,      TRUE,  FALSE, TRUE},
  {"SettingsGuardDxe",       FeatureQueryWaitPlain,    TRUE,    SharedPieceYes,    SharedPieceInline, TRUE,     TRUE,      TRUE,  TRUE,  FALSE},
  {"SettingsGuardSetupDxe",  FeatureQueryWaitPlain,    TRUE,    SharedPieceYes,    SharedPieceNo,     FALSE,    TRUE,      FALSE, FALSE, FALSE},
  {"RecoveryPolicySetupDxe", FeatureQueryWaitPlain,    TRUE,    SharedPieceYes,    SharedPieceNo,     FALSE,    TRUE,      FALSE, FALSE, FALSE},
  {"PolicyChangeDxe",        FeatureQueryWaitNone,     TRUE,    SharedPieceInline, SharedPieceInline, FALSE,    TRUE,      TRUE,  TRUE,  FALSE},
  // FlashStateDxe passes a NULL Context to RegisterProtocolCallback.
  {"FlashStateDxe",          FeatureQueryWaitNone,     TRUE,    SharedPieceYes,    SharedPieceYes,    FALSE,    TRUE,      TRUE,  FALSE, FALSE},
  {"BiometricResetDxe",      FeatureQueryWaitPlain,    TRUE,    SharedPieceYes,    SharedPieceInline, TRUE,     FALSE,     FALSE, FALSE, FALSE},
  // Caches the utility protocol itself; no announcement.
  {"SystemIdStringsDxe",     FeatureQueryWaitNone,     FALSE,   SharedPieceNo,     SharedPieceNo,     FALSE,    FALSE,     FALSE, FALSE, FALSE},
  // Test fixture: a module that carries every piece of the library.
  {"SampleDxe",              FeatureQueryWaitWithFlag, TRUE,    SharedPieceYes,    SharedPieceYes,    TRUE,     TRUE,      TRUE,  TRUE,  TRUE},
};
// clang-format on

inline constexpr UINTN kSharedModuleCount = ARRAY_SIZE(kSharedModuleTable);

constexpr bool SharedNameEquals(const CHAR8 *A, const CHAR8 *B) {
  while (*A != '\0' && *A == *B) {
    ++A;
    ++B;
  }
  return *A == *B;
}

// Index of a module's row, or kSharedModuleCount when the module is not in the table.
constexpr UINTN SharedModuleIndexOf(const CHAR8 *Name) {
  for (UINTN Index = 0; Index < kSharedModuleCount; ++Index) {
    if (SharedNameEquals(kSharedModuleTable[Index].BaseName, Name)) {
      return Index;
    }
  }
  return kSharedModuleCount;
}

// The row of the module image this code is linked into.
extern "C" const SHARED_MODULE_CONFIG gSharedModuleConfig;

// Defines gSharedModuleConfig as the row of Name.  Modules get it from SHARED_MODULE_DESCRIPTOR;
// library tests, which are not modules, use it directly to pick the row they exercise.
#define SHARED_MODULE_CONFIG_DEFINE_AS(Name)                                                       \
  static_assert(SharedModuleIndexOf(Name) < kSharedModuleCount,                                    \
                "module " Name " has no row in kSharedModuleTable");                               \
  extern "C" const SHARED_MODULE_CONFIG gSharedModuleConfig =                                      \
      kSharedModuleTable[SharedModuleIndexOf(Name)]
