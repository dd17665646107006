#include "platform/Button.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"

namespace busker {

bool Button::CanPress() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const GameObject* g = gameObject(); g; g = g->parent())
    if (auto* group = g->GetComponent<CanvasGroup>(); group && !group->interactable) return false;
  return true;
}

bool Button::Press() {
  if (!CanPress()) return false;
  // Copy: a listener may replace the list (a panel rebuilding its buttons).
  auto listeners = onClick;
  for (auto& f : listeners) f();
  return true;
}

}  // namespace busker
