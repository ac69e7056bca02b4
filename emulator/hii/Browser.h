// The form browser: EFI_FORM_BROWSER2_PROTOCOL over the HII database.
//
// SendForm opens one formset, fills one edit buffer per varstore through the routing protocol's
// ExtractConfig, shows the forms as text and takes keys (from the answer queue, else the
// terminal): "key:Up", "key:Down", "key:Enter", "key:Esc", "key:F9" (standard defaults),
// "key:F10" (save and exit); after Enter on a one-of the next answer "button:<option text or
// index>" picks the option, on a numeric or string "text:<value>", on a password
// "password:<value>".  With no keys left it leaves without saving.
//
// Questions with the callback flag are called back by the platform's rule: one Callback per user
// action, EFI_BROWSER_ACTION_CHANGED once the new value is in the edit buffer (a value changed,
// an action or a goto with the flag selected, a string typed); no FORM_OPEN, RETRIEVE, CHANGING,
// FORM_CLOSE or DEFAULT_* calls.  The setup forms driver's handlers do not look at Action, so
// every call runs them.  Scenario "browser": {"callbacks": "uefi"} gives the UEFI browser's
// sequence instead: FORM_OPEN and RETRIEVE when a form opens ("open-callbacks": false turns these
// and FORM_CLOSE off), CHANGING (which may refuse the change) and CHANGED around a change or a
// selection, DEFAULT_STANDARD/MANUFACTURING when defaults load, FORM_CLOSE when the form is left.
// In both, a Value the driver changes in CHANGED is taken into the edit buffer, and a change the
// driver makes through BrowserCallback stands.  The action requests callbacks return are
// honoured: SUBMIT and FORM_APPLY save, FORM_DISCARD discards, FORM_SUBMIT_EXIT and
// FORM_DISCARD_EXIT save or discard and leave the form, EXIT leaves, RESET leaves and is handed to
// SendForm's caller.
//
// Saving: when a varstore's edit buffer differs from what was read, the browser installs the
// setup-apply notification (gSetupApplyNotifyProtocolGuid, on a new handle) while the edit
// buffers are still held, so its listeners can read them through BrowserCallback, and then
// writes each changed varstore through the routing protocol's RouteConfig.
#pragma once

#include "emulator/hii/Database.h"
#include "emulator/hii/Ifr.h"

#include <Platform/Protocol/SetupApplyNotify.h>
#include <Uefi/Hii/Hii.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace emu {
class Boot;
}

namespace emu::hii {

class HiiService;

// One line of a rendered form.
struct FormItem {
  std::string Prompt;
  std::string Value; // "" for statements without a value
  EFI_QUESTION_ID Question = 0;
  bool Grayed = false;
  bool Selectable = false;
  const ifr::Statement *Statement = nullptr;
};

class Browser {
public:
  explicit Browser(HiiService &hii);
  ~Browser();
  void Install(Boot &boot);

  EFI_FORM_BROWSER2_PROTOCOL protocol{};

  // Setup (the boot's Setup phase): a front page listing every formset in the database; Enter
  // opens one with SendForm, Esc (or no key left) leaves setup.  A formset left with the RESET
  // action request resets the machine, as the setup application would.
  void RunSetup(Boot &boot);

  // Rendering without a session (for fwemu and tests): the formset's form as the browser shows
  // it, with values read through ExtractConfig.  Empty when the handle or form is unknown.
  // withIds adds each question's id and storage: "(question 8229, BiosDataLock byte 0)".
  std::string RenderForm(EFI_HII_HANDLE handle, const EFI_GUID *formset, EFI_FORM_ID form,
                         bool withIds = false);

  // The cursor of the open session: the index, among the selectable items of the form shown,
  // of the one the next Enter acts on (for scripted drivers of the browser); nullopt when no
  // session is open.
  std::optional<size_t> SessionCursor() const;

  struct Storage {
    ifr::Varstore Store;
    Bytes Edit;
    Bytes Loaded;
    bool Valid = false;
  };
  struct Session;

  // Saves the open session's changed varstores as F10 would (the setup-apply notification, then
  // RouteConfig of each), for the platform's save service; false when no session is open.
  bool SaveSession();

  // The session's edit buffer of a varstore, for tests (null when no session or no such store).
  Storage *StorageOf(const EFI_GUID &guid, const std::string &name);

private:
  static EFI_STATUS EFIAPI SendFormFace(CONST EFI_FORM_BROWSER2_PROTOCOL *, EFI_HII_HANDLE *Handle,
                                        UINTN HandleCount, EFI_GUID *FormSetGuid,
                                        EFI_FORM_ID FormId, CONST EFI_SCREEN_DESCRIPTOR *,
                                        EFI_BROWSER_ACTION_REQUEST *ActionRequest);
  static EFI_STATUS EFIAPI BrowserCallbackFace(CONST EFI_FORM_BROWSER2_PROTOCOL *,
                                               UINTN *ResultsDataSize, EFI_STRING ResultsData,
                                               BOOLEAN RetrieveData, CONST EFI_GUID *VariableGuid,
                                               CONST CHAR16 *VariableName);

  HiiService &hii_;
  std::unique_ptr<Session> session_;
  bool uefiSequence_ = false; // scenario "browser": {"callbacks": "uefi"}
  bool openCallbacks_ = true; // scenario "browser": {"open-callbacks": false}
  friend struct BrowserRun;
};

} // namespace emu::hii
