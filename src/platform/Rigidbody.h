#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"

namespace busker {

// Makes the colliders of its object a body. A kinematic body follows its
// transform (the game moves it); a dynamic one is moved by the simulation and
// writes its pose back to the transform each physics step.
class Rigidbody : public Component {
 public:
  bool isKinematic = true;
  bool useGravity = true;
  float mass = 1;
  glm::vec3 velocity{0};
  bool sleeping = false;  // set by the physics world when the body rests
};

}  // namespace busker
