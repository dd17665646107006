/*
 * Every late update checks whether a buy button is painted locked, shows or hides the lock to
 * match, and writes the first active requirement's text on it.
 */
#include "content/LockedButtonLook.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Label.h"

namespace busker {

void LockedButtonLook::LateUpdate() { Refresh(); }

void LockedButtonLook::Refresh() {
  GameObject* l = look.get();
  if (!l) return;
  const Button* b = button.get();
  const Image* img = picture.get();
  // The sprite has to match too, so a button that is merely not pressable shows no lock.
  const bool locked = b && img && img->enabled() && !b->interactable && img->sprite == lockedSprite;
  if (l->activeSelf() != locked) l->SetActive(locked);
  if (!locked) return;
  // Stays when no marker is both active and filled in.
  std::string missing = "Locked";
  for (const Weak<GameObject>& n : needs) {
    GameObject* g = n.get();
    const Label* text = g ? g->GetComponent<Label>() : nullptr;
    if (g && g->activeInHierarchy() && text && !text->text.empty()) {
      missing = text->text;
      break;
    }
  }
  if (Label* t = line.get(); t && t->text != missing) t->text = missing;
}

}  // namespace busker
