#include "content/BarFillClip.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace busker {

void BarFillClip::LateUpdate() { Clip(); }

void BarFillClip::Clip() {
  SpriteRenderer* sr = picture.get();
  if (!sr) return;
  const float x = std::clamp(gameObject()->transform.localPosition.x, -width, 0.0f);
  // The frame spans -width/2..width/2; the strip, moved by x, covers its left
  // part up to x + width/2.
  const float shown = width + x;
  sr->size = {shown, height};
  sr->gameObject()->transform.localPosition = {-width / 2 + shown / 2 - x, 0, 0};
}

}  // namespace busker
