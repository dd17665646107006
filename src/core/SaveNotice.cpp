/*
 * Compares the store's writable state with the one last seen, puts up a note only when it flips,
 * and hides the panel once enough unscaled time has passed.
 */
#include "core/SaveNotice.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/PrefsStore.h"

namespace busker {

void SaveNotice::Update() {
  Context& ctx = Ctx();
  if (PrefsStore* prefs = ctx.services.prefs.get()) {
    bool writable = prefs->Writable();
    if (writable != writable_) {
      writable_ = writable;
      Show(writable ? kSavedAgain : kCannotSave);
    }
  }
  GameObject* panel = Panel.get();
  if (!panel || !panel->activeSelf()) return;
  shownFor_ += ctx.time.unscaledDeltaTime;
  if (shownFor_ >= kShowSeconds) panel->SetActive(false);
}

void SaveNotice::Show(const std::string& text) {
  if (Label* l = NoticeText.get()) l->text = text;
  if (GameObject* panel = Panel.get()) panel->SetActive(true);
  // A new note gets its full time, even when it replaces one still showing.
  shownFor_ = 0;
}

}  // namespace busker
