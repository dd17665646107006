/*
 * Records pointer events as per-frame edges, which EndFrame clears, and as held state and
 * position, which last until the next event.
 */
#include "platform/Input.h"

namespace busker {

void Input::PointerDown(glm::vec2 pos) {
  down_ = true;
  held_ = true;
  pos_ = downPos_ = pos;
}

void Input::PointerMove(glm::vec2 pos) { pos_ = pos; }

void Input::PointerUp(glm::vec2 pos) {
  up_ = true;
  held_ = false;
  pos_ = pos;
}

void Input::EndFrame() {
  down_ = up_ = consumed_ = false;
  scroll_ = 0;
  for (auto& t : touches_) t.delta = glm::vec2(0);
}

}  // namespace busker
