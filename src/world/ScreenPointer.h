#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// A pointing hand on the screen (the tutorial's Finger2) that can rest on a
// user-interface object wherever the layout puts it: once per frame, after
// the panels have moved, its anchored point (the fingertip) is set onto the
// target's rectangle, so a panel that scales open or a list that scrolls
// carries the pointer with it. Without a target it keeps whatever anchors
// the game gave it.
class ScreenPointer : public Component {
 public:
  Weak<GameObject> target;
  // Where on the target the tip rests, as a fraction of its rectangle.
  glm::vec2 spot{0.5f, 0.5f};

  void LateUpdate() override;

  // Rests `pointer` on `what`, or with nullptr leaves it to fixed anchors.
  static void PointAt(GameObject* pointer, GameObject* what);
};

}  // namespace busker
