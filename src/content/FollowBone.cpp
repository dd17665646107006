#include "content/FollowBone.h"

#include "platform/GameObject.h"

namespace busker {

void FollowBone::LateUpdate() {
  GameObject* b = bone.get();
  if (!b) return;
  Transform& t = transform();
  if (turnWithBone) {
    t.SetPosition(b->transform.TransformPoint(offset));
    t.SetRotation(b->transform.rotation() * turn);
  } else {
    t.SetPosition(b->transform.position() + offset);
  }
}

}  // namespace busker
