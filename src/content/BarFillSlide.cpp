#include "content/BarFillSlide.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace busker {

void BarFillSlide::LateUpdate() { Slide(); }

void BarFillSlide::Slide() {
  GameObject* p = picture.get();
  if (!p || travel <= 0) return;
  // The picture sits at the fill's place plus this, so its centre runs from
  // -frame (out of sight) to 0 (on the bar) as the fill runs -travel..0.
  const float x = gameObject()->MakeRect().anchoredPosition.x;
  p->MakeRect().anchoredPosition.x = x * (frame / travel - 1);
}

}  // namespace busker
