#include "world/ScreenPointer.h"

#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/GameObject.h"

namespace busker {

namespace {
Canvas* CanvasOf(GameObject* g) {
  for (; g; g = g->parent())
    if (auto* c = g->GetComponent<Canvas>()) return c;
  return nullptr;
}
}  // namespace

void ScreenPointer::LateUpdate() {
  GameObject* what = target.get();
  GameObject* self = gameObject();
  Canvas* canvas = CanvasOf(self->parent());
  if (!what || !canvas || CanvasOf(what) != canvas) return;
  // Pixels of the target back to the reference units of our parent, which
  // is the canvas itself: the pointer hangs directly under it.
  const glm::vec2 screen = Ctx().screen.size;
  const float k = canvas->ScaleFactor(screen);
  const UiRect r = canvas->ScreenRect(what, screen);
  const UiRect parent = canvas->ScreenRect(self->parent(), screen);
  RectTransform& rt = self->MakeRect();
  rt.anchorMin = rt.anchorMax = {0, 0};
  rt.anchoredPosition = (r.min + (r.max - r.min) * spot - parent.min) / k;
}

void ScreenPointer::PointAt(GameObject* pointer, GameObject* what) {
  if (!pointer) return;
  auto* p = pointer->GetComponent<ScreenPointer>();
  if (!p) p = pointer->AddComponent<ScreenPointer>();
  p->target = what;
  if (what) p->LateUpdate();
}

}  // namespace busker
