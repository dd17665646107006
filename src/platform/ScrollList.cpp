/*
 * Turns pointer movement into a clamped vertical offset of the content. A press inside the frame
 * starts a drag, and each frame after that adds the distance moved since the last one.
 */
#include "platform/ScrollList.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace busker {

namespace {
Canvas* CanvasAbove(GameObject* g) {
  for (GameObject* a = g; a; a = a->parent())
    if (auto* c = a->GetComponent<Canvas>()) return c;
  return nullptr;
}
}  // namespace

float ScrollList::maxOffset() const {
  const RectTransform* frame = gameObject()->rect();
  // Content 900 high in a frame of 600 gives 300; content shorter than its frame gives 0, which
  // pins it at the top.
  return frame ? std::max(0.0f, contentHeight - frame->sizeDelta.y) : 0.0f;
}

void ScrollList::Update() {
  GameObject* list = content.get();
  Canvas* canvas = CanvasAbove(gameObject());
  if (!list || !canvas) return;
  const Input& in = Ctx().input;
  const glm::vec2 screen = Ctx().screen.size;
  if (in.rawDown()) {
    dragging_ = canvas->ScreenRect(gameObject(), screen).Contains(in.pointerPosition());
    last_ = in.pointerPosition();
  }
  if (!dragging_) return;
  // On the release frame the pointer may no longer be held, so rawUp lets the last movement
  // through before the drag ends.
  if (!in.GetPointerHeld() && !in.rawUp()) {
    dragging_ = false;
    return;
  }
  // Pointer movement is in screen units and the offset in canvas units: 50 at a scale of 2 scrolls
  // by 25.
  const float k = canvas->ScaleFactor(screen);
  const glm::vec2 p = in.pointerPosition();
  RectTransform& r = list->MakeRect();
  // Up the screen moves the content up, to the rows below.
  r.anchoredPosition.y = std::clamp(r.anchoredPosition.y + (p.y - last_.y) / k, 0.0f, maxOffset());
  last_ = p;
  if (in.rawUp()) dragging_ = false;
}

}  // namespace busker
