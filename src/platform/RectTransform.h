#pragma once
#include <glm/glm.hpp>

namespace busker {

// Screen rectangle of a user-interface object in reference units, anchored in
// its parent's rectangle. Coordinates grow right and up from the bottom left.
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

class RectTransform {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};
  glm::vec2 pivot{0.5f};

  // The rectangle inside a parent rectangle, before any scaling.
  UiRect Resolve(const UiRect& parent) const;
};

}  // namespace busker
