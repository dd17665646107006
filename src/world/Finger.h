#pragma once
#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// A pointing hand in the street that follows its target (a tutorial citizen,
// the cup or a super citizen). It moves onto the top of the target's tap
// shape once per frame, after everything has walked, so its fingertip rests
// on the citizen's head or the cup's rim and never lags behind; with no
// target left it stays where it was.
class Finger : public Component {
 public:
  Weak<GameObject> Citizen;  // what it follows

  void LateUpdate() override;

  // The world point at the top of what a pointer touches: the top of its
  // collider, or its origin when it has none.
  static glm::vec3 TopOf(const GameObject& target);

  // The pointer a super citizen carries while the player is still learning
  // about him: made from the "Finger" template under no parent, following the
  // citizen and drawn over the street. Null when the template is missing.
  static GameObject* CreateBossPointer(GameObject* citizen);
};

}  // namespace busker
