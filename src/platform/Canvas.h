#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/RectTransform.h"

namespace busker {

class GameObject;

// Root of a screen-space user interface. Its children are laid out in
// reference units (referenceSize) and scaled to the screen so that the
// reference width/height blend given by matchHeight fits. sortOrder puts
// canvases over each other.
class Canvas : public Component {
 public:
  glm::vec2 referenceSize{540, 960};
  float matchHeight = 0.5f;
  int sortOrder = 0;

  // Factor from reference units to screen pixels.
  float ScaleFactor(glm::vec2 screen) const;
  // The rectangle of a descendant, in screen pixels (bottom-left origin),
  // including the scale of the transforms on the way.
  UiRect ScreenRect(const GameObject* go, glm::vec2 screen) const;
};

}  // namespace busker
