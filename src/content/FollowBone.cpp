/*
 * Copies a bone's world place onto an object, then recurses into active child followers, because
 * moving the parent has just dragged them off their own bones.
 */
#include "content/FollowBone.h"

#include "platform/GameObject.h"

namespace busker {

void FollowBone::LateUpdate() { Place(); }

void FollowBone::Place() {
  GameObject* b = bone.get();
  // Without a bone the object stays put, and the followers below are not placed by this call.
  if (!b) return;
  Transform& t = transform();
  t.SetPosition(b->transform.TransformPoint(offset));
  if (turnWithBone)
    t.SetRotation(b->transform.rotation() * turn);
  else
    t.localRotation = turn;
  for (GameObject* c : gameObject()->children())
    if (auto* f = c->GetComponent<FollowBone>(); f && c->activeSelf()) f->Place();
}

}  // namespace busker
