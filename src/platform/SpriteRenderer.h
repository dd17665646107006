#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/Component.h"

namespace busker {

// A flat picture in the world that always faces the camera (bubbles, pointers).
// size is in world units; higher sortingOrder draws over lower.
class SpriteRenderer : public Component {
 public:
  std::string sprite;
  glm::vec4 color{1, 1, 1, 1};
  glm::vec2 size{0.3f, 0.3f};
  int sortingOrder = 0;
};

}  // namespace busker
