// The test driver's components for PolicyChangeDxe and RecoveryPolicySetupDxe, installed at the
// driver's entry:
//   - the SMM communication region (the EDK II configuration table: descriptor 0 plus four free
//     one-page descriptors) and EFI_SMM_COMMUNICATION_PROTOCOL, whose Communicate answers
//     GLENVAULT_POLICY_MESSAGE (gSmmGlenvaultPolicyGuid) with requested values kept in memory and
//     leaves every other message unanswered (EFI_NOT_FOUND, presets untouched);
//   - USER_PROMPT_PROTOCOL: PromptChoice prints the prompt and chooses FW_TEST_POLICY_PROTOCOL's
//     NextChoice; PromptPassword prints and gives an empty entry;
//   - gPostConfirmActionProtocolGuid: member 0 counted and printed;
//   - FW_TEST_POLICY_PROTOCOL (FwTest/PolicyTest.h): what the components saw.
// The state of an earlier boot is set here too, since OVMF's run is one boot: ManualRecovery
// requested as 1 and the record "QX_GlenvaultPolicyChange" 00 00 01 00 as confirmed then, with
// the integrity service's update gate open, so PolicyChangeDxe applies it at its entry.
#include "PolicyComponents.h"

#include <Platform/PlatformGuids.h>
#include <Platform/Protocol/PostConfirmAction.h>
#include <Platform/Protocol/UserPrompt.h>
#include <Platform/SmmMessages.h>

#include <FwTest/PolicyTest.h>

#include "TestText.h"

BOOLEAN gFwTestPolicyUpdateGateOpen = TRUE;

namespace {

EFI_SYSTEM_TABLE *mSt;
FW_TEST_POLICY_PROTOCOL mPolicy = {};

constexpr UINTN kFreeDescriptors = 4;

TestText &PolicyLine(TestText &T, const CHAR8 *Component) {
  T.Clear();
  return T.Add("[test-driver] ").Add(Component).Add(": ");
}

// ---- SMM communication ---------------------------------------------------------------------
EFI_STATUS EFIAPI Communicate(CONST EFI_SMM_COMMUNICATION_PROTOCOL *, VOID *CommBuffer,
                              UINTN *CommSize) {
  if (CommBuffer == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  auto *Header = static_cast<SMM_MESSAGE_HEADER *>(CommBuffer);
  TestText T;
  PolicyLine(T, "smm").Add("Communicate ").Guid(Header->HeaderGuid);
  if (!SameGuid(Header->HeaderGuid, gSmmGlenvaultPolicyGuid) ||
      Header->MessageLength < sizeof(GLENVAULT_POLICY_MESSAGE) ||
      (CommSize != nullptr && *CommSize < sizeof(GLENVAULT_POLICY_BUFFER))) {
    T.Add(" -> no handler");
    T.PrintLine(mSt);
    return EFI_NOT_FOUND;
  }
  auto *Message = &static_cast<GLENVAULT_POLICY_BUFFER *>(CommBuffer)->Payload;
  ++mPolicy.SmmMessages;
  if (Message->Type > 7) {
    Message->Status = EFI_INVALID_PARAMETER;
  } else if ((Message->Type & 1) != 0) {
    mPolicy.Requested[Message->Type / 2] = TRUE;
    mPolicy.RequestedValue[Message->Type / 2] = Message->Value;
    Message->Status = EFI_SUCCESS;
  } else if (mPolicy.Requested[Message->Type / 2]) {
    Message->Value = mPolicy.RequestedValue[Message->Type / 2];
    Message->Status = EFI_SUCCESS;
  } else {
    Message->Status = EFI_NOT_FOUND;
  }
  T.Add(" policy type ").Dec(Message->Type).Add(" value ").Dec(Message->Value).Add(" -> ");
  T.Status(Message->Status);
  T.PrintLine(mSt);
  return EFI_SUCCESS;
}

EFI_SMM_COMMUNICATION_PROTOCOL mCommunication = {Communicate};

EFI_STATUS InstallRegion(EFI_BOOT_SERVICES *Bs) {
  EFI_PHYSICAL_ADDRESS Pages = 0;
  EFI_STATUS Status =
      Bs->AllocatePages(AllocateAnyPages, EfiBootServicesData, kFreeDescriptors + 1, &Pages);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  VOID *Table = nullptr;
  const UINTN Size = sizeof(EDKII_PI_SMM_COMMUNICATION_REGION_TABLE) + 40 * (kFreeDescriptors + 1);
  Status = Bs->AllocatePool(EfiBootServicesData, Size, &Table);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  auto *Header = static_cast<EDKII_PI_SMM_COMMUNICATION_REGION_TABLE *>(Table);
  Header->Version = 1;
  Header->NumberOfEntries = kFreeDescriptors + 1;
  Header->DescriptorSize = 40;
  Header->Reserved = 0;
  auto *Descriptors =
      reinterpret_cast<EFI_MEMORY_DESCRIPTOR *>(static_cast<UINT8 *>(Table) + sizeof(*Header));
  for (UINTN I = 0; I <= kFreeDescriptors; ++I) {
    // Descriptor 0 is never handed out by the channel; it covers a page of its own all the same.
    Descriptors[I].Type = I == 0 ? EfiBootServicesData : EfiConventionalMemory;
    Descriptors[I].PhysicalStart = Pages + I * 4096;
    Descriptors[I].VirtualStart = 0;
    Descriptors[I].NumberOfPages = 1;
    Descriptors[I].Attribute = 0;
  }
  return Bs->InstallConfigurationTable(&gEdkiiPiSmmCommunicationRegionTableGuid, Table);
}

// ---- user prompt ---------------------------------------------------------------------------
EFI_STATUS EFIAPI PromptPassword(CHAR16 *Title, UINT8, CHAR16 **, UINT8, UINT16, UINT16 *Length,
                                 CHAR16 **Password) {
  if (Length == nullptr || Password == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  *Length = 0;
  *Password = nullptr;
  TestText T;
  PolicyLine(T, "user-prompt").Add("password \"").Add(Title != nullptr ? Title : u"").Add("\"");
  T.Add(" -> empty entry");
  T.PrintLine(mSt);
  return EFI_SUCCESS;
}

EFI_STATUS EFIAPI PromptChoice(CHAR16 *Title, UINT8 LineCount, CHAR16 **Lines, UINT8 ButtonCount,
                               CHAR16 **Buttons, UINT16, UINTN *Selection) {
  if ((LineCount != 0 && Lines == nullptr) || ButtonCount == 0 || Buttons == nullptr) {
    return EFI_INVALID_PARAMETER;
  }
  ++mPolicy.ChoicePrompts;
  mPolicy.LastLineCount = LineCount;
  TestText T;
  PolicyLine(T, "user-prompt").Add("choice \"").Add(Title != nullptr ? Title : u"").Add("\"");
  for (UINTN I = 0; I < LineCount; ++I) {
    const CHAR16 *Text = Lines[I] != nullptr ? Lines[I] : u"";
    T.Add(" | ").Add(Text);
    if (I < FW_TEST_POLICY_MAX_LINES) {
      UINTN N = 0;
      for (; Text[N] != 0 && N + 1 < FW_TEST_POLICY_LINE_SIZE; ++N) {
        mPolicy.LastLines[I][N] = Text[N];
      }
      mPolicy.LastLines[I][N] = 0;
    }
  }
  T.Add(" [");
  for (UINTN I = 0; I < ButtonCount; ++I) {
    T.Add(I == 0 ? "" : ", ").Add(Buttons[I] != nullptr ? Buttons[I] : u"");
  }
  const UINTN Choice = mPolicy.NextChoice < ButtonCount ? mPolicy.NextChoice : 0;
  T.Add("] -> ").Dec(Choice);
  T.PrintLine(mSt);
  if (Selection != nullptr) {
    *Selection = Choice;
  }
  return EFI_SUCCESS;
}

USER_PROMPT_PROTOCOL mPrompt = {PromptPassword, PromptChoice};

// ---- post-confirm action -------------------------------------------------------------------
EFI_STATUS EFIAPI RunPostConfirm(UINTN Argument) {
  ++mPolicy.PostConfirmCalls;
  mPolicy.PostConfirmArgument = Argument;
  TestText T;
  PolicyLine(T, "post-confirm-action").Add("Run(").Dec(Argument).Add(")");
  T.PrintLine(mSt);
  return EFI_SUCCESS;
}

POST_CONFIRM_ACTION_PROTOCOL mPostConfirm = {RunPostConfirm};

} // namespace

EFI_STATUS InstallPolicyComponents(EFI_SYSTEM_TABLE *SystemTable) {
  mSt = SystemTable;
  EFI_BOOT_SERVICES *Bs = SystemTable->BootServices;
  EFI_STATUS Status = InstallRegion(Bs);
  struct {
    EFI_GUID *Guid;
    VOID *Interface;
  } const Components[] = {
      {&gEfiSmmCommunicationProtocolGuid, &mCommunication},
      {&gUserPromptProtocolGuid, &mPrompt},
      {&gPostConfirmActionProtocolGuid, &mPostConfirm},
      {&gFwTestPolicyProtocolGuid, &mPolicy},
  };
  for (const auto &C : Components) {
    if (EFI_ERROR(Status)) {
      break;
    }
    EFI_HANDLE Handle = nullptr;
    Status = Bs->InstallProtocolInterface(&Handle, C.Guid, EFI_NATIVE_INTERFACE, C.Interface);
    TestText T;
    PolicyLine(T, "install").Guid(*C.Guid).Add(" -> ").Status(Status);
    T.PrintLine(mSt);
  }
  TestText T;
  PolicyLine(T, "install").Add("SMM communication region and policy components -> ");
  T.Status(Status).PrintLine(mSt);
  if (EFI_ERROR(Status)) {
    return Status;
  }
  // An earlier boot's state: ManualRecovery requested as 1, its change confirmed.
  mPolicy.Requested[2] = TRUE;
  mPolicy.RequestedValue[2] = 1;
  UINT8 Record[4] = {0, 0, 1, 0};
  return SystemTable->RuntimeServices->SetVariable(
      const_cast<CHAR16 *>(u"QX_GlenvaultPolicyChange"), &gPlatformSetupVariableGuid,
      EFI_VARIABLE_NON_VOLATILE | EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS,
      sizeof(Record), Record);
}
