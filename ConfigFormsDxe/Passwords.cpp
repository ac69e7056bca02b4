// The setup passwords: create and change the BIOS administrator and POST power-on passwords, the
// password-policy message, the commit of a pending change, and the administrator check before the
// security settings are reset.
//
// The passwords live in the platform's password service; this file runs the dialogs, checks the
// two typed entries against each other and hands them over.  A successful create, change or clear
// leaves a pending commit that RouteConfig consumes when setup saves.  Every entry the prompt
// hands back is pool memory holding a typed password: it is zeroed over its whole length before
// it is freed, on every path, the failing ones included.
#include "ConfigFormsDxe.h"

#include <DialogHelpers/DialogHelpers.h>
#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/AudioAlert.h>
#include <Platform/Protocol/BiosPassword.h>
#include <Platform/Protocol/CredentialPolicy.h>
#include <Platform/Protocol/PasswordChangeNotify.h>
#include <Platform/Protocol/UserPrompt.h>
#include <SupportLib/SupportLib.h>
#include <Library/BaseLib.h>
#include <Library/BaseMemoryLib.h>
#include <Library/HiiLib.h>
#include <Library/MemoryAllocationLib.h>
#include <Library/PrintLib.h>
#include <Library/UefiBootServicesTableLib.h>
#include <Library/UefiLib.h>
#include <Library/UefiRuntimeServicesTableLib.h>

namespace {

// String ids of the password dialogs.
enum : UINT16 {
  kStrOk = 271,
  kStrEmpty = 790,
  kStrAdminTitle = 1164,
  kStrPowerOnTitle = 1165,
  kStrChangeAdminTitle = 1167,
  kStrChangePowerOnTitle = 1169,
  kStrEnterAdmin = 1170,
  kStrEnterPowerOn = 1171,
  kStrConfirm = 1172,
  kStrNotSame = 1173,
  kStrNoCharacters = 1174,
  kStrOldPassword = 1175,
  kStrNewPassword = 1176,
  kStrInvalidPassword = 1177,
  kStrPolicyError = 1178,
  kStrPolicyCriteria = 1179,
  kStrMinimumLength = 1180,
  kStrNoSpaces = 1181,
  kStrAdminCredentials = 1182,
  kStrInvalidCredentials = 1183,
  kStrPolicyTitle = 1313,
  kStrSymbolRule = 1315,
  kStrNumberRule = 1316,
  kStrUpperRule = 1317,
  kStrLowerRule = 1318,
  kStrJumperRemoved = 1344,
  kStrJumperReplace = 1345,
  kStrJumperEmptyLine = 1346,
  kStrJumperTitle = 1347,
  kStrJumperConfirm = 1348,
};

constexpr UINT16 kMaxPasswordLength = 32;
constexpr UINTN kSecurityOptionsSize = 16;
constexpr UINTN kSecurityOptionsJumper = 11;
constexpr UINT8 kSmmJumperRequest = 1;
constexpr UINTN kPolicyLineCapacity = 10;

CONST CHAR16 kSecurityOptionsName[] = u"QX_SecurityOptions";
CONST CHAR16 kAudioAlertName[] = u"QX_AudioAlert";

// Interfaces located once and kept for the life of the image.
BIOS_PASSWORD_PROTOCOL *mPasswordService;
USER_PROMPT_PROTOCOL *mUserPrompt;
CREDENTIAL_POLICY_PROTOCOL *mCredentialPolicy;
PASSWORD_CHANGE_NOTIFY_PROTOCOL *mChangeNotify;
AUDIO_ALERT_PROTOCOL *mAudioAlert;
BOOLEAN mAudioAlertRead;
BOOLEAN mAudioAlertEnabled;

template <typename T>
EFI_STATUS LocateCached(EFI_GUID *Guid, T **Cache) {
  if (*Cache != NULL) {
    return EFI_SUCCESS;
  }
  VOID *Interface = NULL;
  EFI_STATUS Status = gBS->LocateProtocol(Guid, NULL, &Interface);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  if (Interface == NULL) {
    return EFI_NOT_FOUND;
  }
  *Cache = static_cast<T *>(Interface);
  return EFI_SUCCESS;
}

EFI_STATUS LocateServiceAndPrompt(VOID) {
  EFI_STATUS Status = LocateCached(&gBiosPasswordProtocolGuid, &mPasswordService);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  return LocateCached(&gUserPromptProtocolGuid, &mUserPrompt);
}

BOOLEAN IsName(CONST CHAR16 *Name, CONST CHAR16 *Expected) {
  return Name != NULL && StrCmp(Name, Expected) == 0;
}

// The service's answer for one credential; *Handle is set when it exists (EFI_SUCCESS, Count 1).
EFI_STATUS FindCredential(CONST CHAR16 *Name, UINTN *Count, BIOS_CREDENTIAL_HANDLE *Handle) {
  BIOS_CREDENTIAL_RECORD Record;
  ZeroMem(&Record, sizeof(Record));
  UINT32 Selector = 0;
  UINTN Size = sizeof(Record);
  *Count = 0;
  EFI_STATUS Status = mPasswordService->FindCredential(const_cast<CHAR16 *>(Name), &Selector, &Size,
                                                       &Record, Count);
  if (Status == EFI_SUCCESS && *Count == 1 && Handle != NULL) {
    *Handle = Record.Handle;
  }
  return Status;
}

BOOLEAN CredentialExists(CONST CHAR16 *Name) {
  UINTN Count = 0;
  return FindCredential(Name, &Count, NULL) == EFI_SUCCESS && Count == 1;
}

// A typed entry as the prompt handed it back.
struct PasswordEntry {
  CHAR16 *Text;
  UINT16 Length; // characters
};

BOOLEAN IsPresent(CONST PasswordEntry &Entry) {
  return Entry.Text != NULL && Entry.Length != 0;
}

BOOLEAN SameEntries(CONST PasswordEntry &A, CONST PasswordEntry &B) {
  return A.Length == B.Length && CompareMem(A.Text, B.Text, A.Length * sizeof(CHAR16)) == 0;
}

// Zeroes the entry over its whole length and frees it.  The length the prompt reported and the
// text's own length may differ for a faulty prompt; the larger one is wiped.
VOID WipeEntry(PasswordEntry *Entry) {
  if (Entry->Text != NULL) {
    UINTN Characters = StrnLenS(Entry->Text, kMaxPasswordLength + 1);
    if (Characters < Entry->Length) {
      Characters = Entry->Length;
    }
    ZeroMem(Entry->Text, Characters * sizeof(CHAR16));
    FreePool(Entry->Text);
  }
  Entry->Text = NULL;
  Entry->Length = 0;
}

// Asks for one password under the title string with one prompt line (none for LineId 0).
EFI_STATUS PromptForPassword(UINT16 TitleId, UINT16 LineId, PasswordEntry *Entry) {
  Entry->Text = NULL;
  Entry->Length = 0;
  CHAR16 *Title = GetStringPlatformLangElseEnUs(gMessageStringHandle, TitleId);
  CHAR16 *Line = LineId == 0 ? NULL : GetStringPlatformLangElseEnUs(gMessageStringHandle, LineId);
  CHAR16 *Lines[1] = {Line};
  EFI_STATUS Status =
      mUserPrompt->PromptPassword(Title, Line == NULL ? 0 : 1, Line == NULL ? NULL : Lines, 1,
                                  kMaxPasswordLength, &Entry->Length, &Entry->Text);
  if (EFI_ERROR(Status)) {
    // An error leaves no entry; a buffer handed back all the same is still wiped.
    WipeEntry(Entry);
  } else if (Entry->Text == NULL) {
    Entry->Length = 0;
  }
  if (Title != NULL) {
    FreePool(Title);
  }
  if (Line != NULL) {
    FreePool(Line);
  }
  return Status;
}

EFI_STATUS ShowPasswordMessage(UINT16 TitleId, UINT16 LineId) {
  return ShowMessageDialog(TitleId, FALSE, 0, kStrOk, 1, LineId);
}

VOID NotifyPasswordChange(CONST CHAR16 *Name, UINT8 Set) {
  if (!EFI_ERROR(LocateCached(&gPasswordChangeNotifyProtocolGuid, &mChangeNotify))) {
    mChangeNotify->PasswordChanged(const_cast<CHAR16 *>(Name), Set);
  }
}

// Audio alerts are on when "QX_AudioAlert" holds two nonzero bytes; the variable and the
// protocol are read once.
BOOLEAN AudioAlertsEnabled(VOID) {
  if (!mAudioAlertRead) {
    mAudioAlertRead = TRUE;
    UINT8 Setting[2] = {0, 0};
    UINTN Size = sizeof(Setting);
    if (gRT->GetVariable(const_cast<CHAR16 *>(kAudioAlertName), &gPlatformSetupVariableGuid, NULL,
                         &Size, Setting) == EFI_SUCCESS &&
        Size == sizeof(Setting) && Setting[0] != 0 && Setting[1] != 0) {
      mAudioAlertEnabled = !EFI_ERROR(LocateCached(&gAudioAlertProtocolGuid, &mAudioAlert));
    }
  }
  return mAudioAlertEnabled;
}

BOOLEAN ReadSecurityOptions(UINT8 *Options) {
  UINTN Size = kSecurityOptionsSize;
  return gRT->GetVariable(const_cast<CHAR16 *>(kSecurityOptionsName), &gPlatformSetupVariableGuid,
                          NULL, &Size, Options) == EFI_SUCCESS &&
         Size == kSecurityOptionsSize;
}

struct PasswordTitles {
  UINT16 Title;
  UINT16 Prompt; // 0: no prompt line
};

PasswordTitles CreateTitles(CONST CHAR16 *Name) {
  if (IsName(Name, BIOS_PASSWORD_ADMIN_NAME)) {
    return {kStrAdminTitle, kStrEnterAdmin};
  }
  if (IsName(Name, BIOS_PASSWORD_POWER_ON_NAME)) {
    return {kStrPowerOnTitle, kStrEnterPowerOn};
  }
  return {kStrEmpty, 0};
}

UINT16 ChangeTitle(CONST CHAR16 *Name) {
  if (IsName(Name, BIOS_PASSWORD_ADMIN_NAME)) {
    return kStrChangeAdminTitle;
  }
  if (IsName(Name, BIOS_PASSWORD_POWER_ON_NAME)) {
    return kStrChangePowerOnTitle;
  }
  return kStrEmpty;
}

// Ready() of the service must allow password work.
BOOLEAN ServiceReady(VOID) {
  EFI_STATUS Status = mPasswordService->Ready();
  return Status == EFI_SUCCESS || Status == EFI_ALREADY_STARTED;
}

} // namespace

VOID PasswordPolicyMessage(VOID) {
  UINT8 Options[kSecurityOptionsSize];
  if (!ReadSecurityOptions(Options) || gMessageStringHandle == NULL ||
      EFI_ERROR(LocateCached(&gUserPromptProtocolGuid, &mUserPrompt))) {
    return;
  }
  CHAR16 *Lines[kPolicyLineCapacity];
  ZeroMem(Lines, sizeof(Lines));
  UINTN Count = 0;
  (VOID) AppendStringEntry(Lines, &Count, kStrPolicyError, kPolicyLineCapacity);
  (VOID) AppendStringEntry(Lines, &Count, kStrPolicyCriteria, kPolicyLineCapacity);
  CHAR16 *MinimumLabel = GetStringPlatformLangElseEnUs(gMessageStringHandle, kStrMinimumLength);
  if (MinimumLabel != NULL) {
    UINTN Size = (StrLen(MinimumLabel) + 32) * sizeof(CHAR16);
    CHAR16 *Minimum = static_cast<CHAR16 *>(AllocateZeroPool(Size));
    if (Minimum != NULL) {
      UINT16 MinimumLength = static_cast<UINT16>(Options[0] | (Options[1] << 8));
      UnicodeSPrint(Minimum, Size, u"%s : %d characters", MinimumLabel,
                    static_cast<INT32>(MinimumLength));
      Lines[Count++] = Minimum;
    }
    FreePool(MinimumLabel);
  }
  static constexpr struct {
    UINTN Byte;
    UINT16 StringId;
  } kRules[] = {{2, kStrSymbolRule}, {3, kStrNumberRule}, {4, kStrUpperRule}, {5, kStrLowerRule}};
  for (const auto &Rule : kRules) {
    if (Options[Rule.Byte] != 0) {
      (VOID) AppendStringEntry(Lines, &Count, Rule.StringId, kPolicyLineCapacity);
    }
  }
  if (Options[6] == 0) {
    (VOID) AppendStringEntry(Lines, &Count, kStrNoSpaces, kPolicyLineCapacity);
  }
  CHAR16 *Title = GetStringPlatformLangElseEnUs(gMessageStringHandle, kStrPolicyTitle);
  CHAR16 *Button = GetStringPlatformLangElseEnUs(gMessageStringHandle, kStrOk);
  CHAR16 *Buttons[1] = {Button};
  (VOID) mUserPrompt->PromptChoice(Title, static_cast<UINT8>(Count), Lines, 1, Buttons, 0, NULL);
  for (UINTN Index = 0; Index < Count; ++Index) {
    FreePool(Lines[Index]);
  }
  if (Title != NULL) {
    FreePool(Title);
  }
  if (Button != NULL) {
    FreePool(Button);
  }
}

EFI_STATUS PasswordCreate(CONST CHAR16 *Name) {
  EFI_STATUS Status = LocateServiceAndPrompt();
  if (EFI_ERROR(Status)) {
    return Status;
  }
  if (!ServiceReady()) {
    return EFI_WRITE_PROTECTED;
  }
  PasswordTitles Titles = CreateTitles(Name);
  UINTN Count = 0;
  if (FindCredential(Name, &Count, NULL) != EFI_NOT_FOUND || Count != 0) {
    return EFI_ALREADY_STARTED;
  }
  if (CredentialExists(BIOS_CREDENTIAL_LOCAL_USER)) {
    Status = LocateCached(&gCredentialPolicyProtocolGuid, &mCredentialPolicy);
    if (!EFI_ERROR(Status)) {
      Status = mCredentialPolicy->Authenticate(1);
    }
    if (EFI_ERROR(Status)) {
      return Status;
    }
  }

  PasswordEntry First = {NULL, 0};
  PasswordEntry Second = {NULL, 0};
  Status = PromptForPassword(Titles.Title, Titles.Prompt, &First);
  if (!EFI_ERROR(Status)) {
    Status = PromptForPassword(Titles.Title, kStrConfirm, &Second);
  }
  if (!EFI_ERROR(Status)) {
    if (IsPresent(First) && IsPresent(Second) && SameEntries(First, Second)) {
      UINT64 Aux = 0xFFFFFFFF;
      Status = mPasswordService->SetPassword(const_cast<CHAR16 *>(Name), First.Text, &Aux);
      if (Status == EFI_SECURITY_VIOLATION) {
        PasswordPolicyMessage();
      } else if (Status == EFI_SUCCESS) {
        gPendingPasswordCommit = 1;
        NotifyPasswordChange(Name, 1);
      }
    } else {
      Status = ShowPasswordMessage(
          Titles.Title, IsPresent(First) && IsPresent(Second) ? kStrNotSame : kStrNoCharacters);
    }
  }
  WipeEntry(&First);
  WipeEntry(&Second);
  return Status;
}

EFI_STATUS PasswordChange(CONST CHAR16 *Name) {
  EFI_STATUS Status = LocateServiceAndPrompt();
  if (EFI_ERROR(Status)) {
    return Status;
  }
  if (!ServiceReady()) {
    return EFI_WRITE_PROTECTED;
  }
  UINT16 Title = ChangeTitle(Name);
  BOOLEAN RemotePath =
      IsName(Name, BIOS_PASSWORD_ADMIN_NAME) && CredentialExists(BIOS_CREDENTIAL_LOCAL_USER);

  PasswordEntry Old = {NULL, 0};
  PasswordEntry New = {NULL, 0};
  PasswordEntry Confirm = {NULL, 0};
  BIOS_CREDENTIAL_HANDLE Handle = 0;
  UINTN Count = 0;

  // The old password, or on the remote-administration path the credential policy's check.
  BOOLEAN Authorized = FALSE;
  if (RemotePath) {
    Status = LocateCached(&gCredentialPolicyProtocolGuid, &mCredentialPolicy);
    if (!EFI_ERROR(Status)) {
      Status = FindCredential(BIOS_PASSWORD_ADMIN_NAME, &Count, &Handle);
    }
    if (!EFI_ERROR(Status) && Count == 1) {
      Status = mCredentialPolicy->Authenticate(1);
      Authorized = Status == EFI_SUCCESS;
    }
  } else {
    Status = PromptForPassword(Title, kStrOldPassword, &Old);
    if (!EFI_ERROR(Status)) {
      Status = FindCredential(Name, &Count, &Handle);
    }
    if (!EFI_ERROR(Status) && Count == 1) {
      Authorized = mPasswordService->VerifyPassword(Handle, BIOS_PASSWORD_KIND_TEXT, 0, Old.Text,
                                                    Old.Length * sizeof(CHAR16));
    }
  }
  if (!Authorized) {
    if (!EFI_ERROR(Status)) {
      // The credential is not there or the old password did not verify.
      (VOID) ShowPasswordMessage(Title, kStrInvalidPassword);
      Status = EFI_ACCESS_DENIED;
    }
    WipeEntry(&Old);
    return Status;
  }

  Status = PromptForPassword(Title, kStrNewPassword, &New);
  if (!EFI_ERROR(Status)) {
    Status = PromptForPassword(Title, kStrConfirm, &Confirm);
  }
  if (!EFI_ERROR(Status)) {
    if (!IsPresent(New) && !IsPresent(Confirm)) {
      if (mPasswordService->ClearPassword(Handle)) {
        gPendingPasswordCommit = 1;
        NotifyPasswordChange(Name, 0);
      } else {
        Status = EFI_DEVICE_ERROR;
      }
    } else if (!IsPresent(New) || !IsPresent(Confirm) || !SameEntries(New, Confirm)) {
      Status = ShowPasswordMessage(Title, kStrNotSame);
    } else {
      Status = mPasswordService->ChangePassword(Handle, BIOS_PASSWORD_KIND_TEXT,
                                                RemotePath ? New.Text : Old.Text, New.Text);
      if (Status == EFI_SECURITY_VIOLATION) {
        PasswordPolicyMessage();
      } else if (Status == EFI_ACCESS_DENIED) {
        (VOID) ShowPasswordMessage(Title, kStrInvalidPassword);
      } else if (!EFI_ERROR(Status)) {
        // Only a change the service accepted is pending; telling the platform about a change
        // that failed would report a failure as a success.
        gPendingPasswordCommit = 1;
        NotifyPasswordChange(Name, 1);
      }
    }
  }
  WipeEntry(&Confirm);
  WipeEntry(&New);
  WipeEntry(&Old);
  return Status;
}

VOID PasswordCommit(UINT8 Value) {
  if (EFI_ERROR(LocateCached(&gBiosPasswordProtocolGuid, &mPasswordService))) {
    return;
  }
  BOOLEAN ProvisionedBefore = QueryAdminCredentialState();
  mPasswordService->Commit(Value);
  if (ProvisionedBefore && !QueryAdminCredentialState()) {
    // The commit took the administrator credentials away: the policy settings the service
    // reset are shown as they now are.
    UINT8 Options[kSecurityOptionsSize];
    if (ReadSecurityOptions(Options)) {
      (VOID) HiiSetBrowserData(&gPlatformSetupVariableGuid, kSecurityOptionsName,
                               kSecurityOptionsSize, Options, NULL);
    }
  }
}

BOOLEAN AdministratorAuthentication(CHAR16 **Password, UINTN *ByteLength) {
  if (Password != NULL) {
    *Password = NULL;
  }
  if (ByteLength != NULL) {
    *ByteLength = 0;
  }
  UINT8 InProgress = 0;
  if (ReadSmcInProgress(&InProgress) == EFI_SUCCESS && InProgress != 0) {
    return TRUE;
  }
  if (EFI_ERROR(LocateServiceAndPrompt())) {
    return TRUE;
  }
  BOOLEAN Result = FALSE;
  EFI_STATUS LastStatus = EFI_SUCCESS;
  if (CredentialExists(BIOS_CREDENTIAL_LOCAL_USER)) {
    LastStatus = LocateCached(&gCredentialPolicyProtocolGuid, &mCredentialPolicy);
    if (!EFI_ERROR(LastStatus)) {
      LastStatus = mCredentialPolicy->Authenticate(1);
    }
    Result = LastStatus == EFI_SUCCESS;
  } else {
    UINTN Count = 0;
    BIOS_CREDENTIAL_HANDLE Handle = 0;
    if (FindCredential(BIOS_PASSWORD_ADMIN_NAME, &Count, &Handle) != EFI_SUCCESS || Count != 1) {
      return TRUE; // no administrator password
    }
    if (Password == NULL || ByteLength == NULL) {
      return FALSE;
    }
    PasswordEntry Entry = {NULL, 0};
    LastStatus = PromptForPassword(kStrAdminTitle, kStrEnterAdmin, &Entry);
    if (!EFI_ERROR(LastStatus)) {
      // The caller owns the entry from here and wipes it with the byte length.
      *Password = Entry.Text;
      *ByteLength = Entry.Length * sizeof(CHAR16);
      Result = mPasswordService->VerifyPassword(Handle, BIOS_PASSWORD_KIND_TEXT, 0, Entry.Text,
                                                *ByteLength);
      if (AudioAlertsEnabled()) {
        if (Result) {
          mAudioAlert->SuccessTone();
        } else {
          mAudioAlert->FailureTone();
        }
      }
    }
  }
  if (!Result && LastStatus != EFI_ABORTED) {
    (VOID) ShowMessageDialog(kStrAdminCredentials, FALSE, 0, kStrOk, 1, kStrInvalidCredentials);
  }
  return Result;
}

// ---- Handlers ---------------------------------------------------------------------------------

// The jumper check before a password is created: with the "Clear Password Jumper" honoured and
// the jumper removed, no password may be set.
EFI_STATUS EFIAPI CreatePasswordHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (Context == NULL || (Context->QuestionId != 8231 && Context->QuestionId != 8232)) {
    return EFI_INVALID_PARAMETER;
  }
  UINT8 Options[kSecurityOptionsSize];
  ZeroMem(Options, sizeof(Options));
  BOOLEAN BrowserRead = HiiGetBrowserData(&gPlatformSetupVariableGuid, kSecurityOptionsName,
                                          kSecurityOptionsSize, Options);
  UINT8 JumperRemoved = 0;
  SmmFlagQuery(kSmmJumperRequest, &JumperRemoved);
  if (!BrowserRead) {
    return EFI_INVALID_PARAMETER;
  }
  if (JumperRemoved != 0 && Options[kSecurityOptionsJumper] == 1) {
    (VOID) ShowMessageDialog(kStrJumperTitle, FALSE, 0, kStrJumperConfirm, 3, kStrJumperRemoved,
                             kStrJumperReplace, kStrJumperEmptyLine);
    return EFI_INVALID_PARAMETER;
  }
  return PasswordCreate(Context->QuestionId == 8231 ? BIOS_PASSWORD_ADMIN_NAME
                                                    : BIOS_PASSWORD_POWER_ON_NAME);
}

EFI_STATUS EFIAPI ChangePasswordHandler(SETUP_CALLBACK_CONTEXT *Context) {
  if (Context == NULL || (Context->QuestionId != 8213 && Context->QuestionId != 8212)) {
    return EFI_INVALID_PARAMETER;
  }
  return PasswordChange(Context->QuestionId == 8213 ? BIOS_PASSWORD_ADMIN_NAME
                                                    : BIOS_PASSWORD_POWER_ON_NAME);
}
