#pragma once
#include <array>

#include "content/BodyShape.h"
#include "content/HumanPose.h"

namespace busker {

class GameObject;
class Scene;

// Makes the bone tree of a person under a root, in the layout the street's
// code reaches into by child index: the root's "Armature" holds two foot
// markers and "Hips"; the hips hold "Spine" and the legs; the chest holds
// "Neck" and the shoulders, so the right hand is the armature's descendant by
// indices 2, 0, 0, 2, 0, 0, 0. Bones are empty objects; parts hang on them.
class HumanRig {
 public:
  using Bones = std::array<GameObject*, kHumanBones>;
  static GameObject* Build(Scene& s, GameObject* root, const BodyShape& shape, Bones& bones);
  static const char* BoneName(int bone);
};

}  // namespace busker
