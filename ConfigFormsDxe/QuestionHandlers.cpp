// The driver's question handlers, as registered in the question registry.
//
// Their dialogs and editors (exit and defaults, diagnostics launch, factory-data and tag editors,
// passwords) are not written yet: until they are, each handler refuses a question that is not its
// own and answers every call for its own questions with EFI_UNSUPPORTED, which the browser
// treats as "nothing done".  This file is replaced when the handlers are written.
#include "ConfigFormsDxe.h"

namespace {

// EFI_UNSUPPORTED for the handler's own questions, EFI_INVALID_PARAMETER for any other.
template <typename... Ids>
EFI_STATUS NotWrittenYet(CONST SETUP_CALLBACK_CONTEXT *Context, Ids... OwnQuestions) {
  if (Context == NULL || !((Context->QuestionId == OwnQuestions) || ...)) {
    return EFI_INVALID_PARAMETER;
  }
  return EFI_UNSUPPORTED;
}

} // namespace

EFI_STATUS EFIAPI DiagnosticsLaunchHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4097);
}
EFI_STATUS EFIAPI LocalMediaUpdateHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4098);
}
EFI_STATUS EFIAPI SaveCustomDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4099);
}
EFI_STATUS EFIAPI ApplyCustomDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4100);
}
EFI_STATUS EFIAPI ApplyFactoryDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4101);
}
EFI_STATUS EFIAPI RestoreSecurityDefaultsHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 8220, 8221);
}
EFI_STATUS EFIAPI DiscardAndResetHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4102);
}
EFI_STATUS EFIAPI SaveAndExitHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4103);
}
EFI_STATUS EFIAPI TagEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 8192, 8197);
}
EFI_STATUS EFIAPI OptionRomPolicyMirrorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 12289);
}
EFI_STATUS EFIAPI OptionRomManagerRestartHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 61441);
}
EFI_STATUS EFIAPI FastBootMirrorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 12290);
}
EFI_STATUS EFIAPI FeatureByteEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4104);
}
EFI_STATUS EFIAPI BuildIdEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4105);
}
EFI_STATUS EFIAPI MachineUniqueDataEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 4106, 4107, 4108, 4109, 4110);
}
EFI_STATUS EFIAPI SmbiosUuidEditorHandler(SETUP_CALLBACK_CONTEXT *Context) {
  return NotWrittenYet(Context, 12333);
}
