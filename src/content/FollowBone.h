#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/Weak.h"

namespace busker {

class GameObject;

// Keeps an object on a bone it cannot be the child of: a prop whose place in
// the tree is fixed (the super citizen's money bag and badge are children of
// his root by index) or one held by a hand of another branch. After the
// frame's poses are applied (LateUpdate) it takes the bone's place moved by
// `offset` in the bone's frame, turned by `turn` in the bone's frame or, with
// `turnWithBone` off, in its parent's (a bow that keeps across the strings
// wherever the hand goes). A follower inside a follower is placed again after
// its parent, whichever of them the frame reaches first.
class FollowBone : public Component {
 public:
  Weak<GameObject> bone;
  glm::vec3 offset{0.0f};
  bool turnWithBone = true;
  glm::quat turn{1, 0, 0, 0};

  void LateUpdate() override;
  // Takes the bone's place now, then places the followers below.
  void Place();
};

}  // namespace busker
