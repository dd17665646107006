#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace busker {

// A collision shape on a scene object, in its local space. Triggers report
// OnTriggerEnter to the components of both objects and never push anything.
class Collider : public Component {
 public:
  enum class Shape { Box, Sphere, Capsule };
  Shape shape = Shape::Box;
  glm::vec3 center{0};
  glm::vec3 size{1};  // box: full extents; sphere: size.x is the radius;
                      // capsule: size.x radius, size.y height (along y)
  bool isTrigger = false;

  // Bumped whenever shape or size change, so the physics world rebuilds it.
  int revision = 0;
};

}  // namespace busker
