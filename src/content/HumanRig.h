#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "content/HumanPose.h"

namespace busker {

class GameObject;
class Scene;

// A person's proportions in metres: where the joints of the rig sit.
struct BodyShape {
  float thigh = 0.43f, shin = 0.42f, ankle = 0.07f;  // hip joint to knee, knee to ankle, ankle height
  float hipWidth = 0.09f;                            // from the middle to each hip joint
  float spine = 0.12f, chest = 0.18f;                // hips to spine, spine to chest joints
  float neck = 0.27f, headBase = 0.08f;              // chest joint to neck, neck to head joints
  float shoulderWidth = 0.19f, shoulderDrop = 0.02f; // from the middle to each arm, below the neck
  float upperArm = 0.28f, foreArm = 0.25f;

  float hipHeight() const { return thigh + shin + ankle; }
  float chestHeight() const { return hipHeight() + spine + chest; }
  float neckHeight() const { return chestHeight() + neck; }
  float headHeight() const { return neckHeight() + headBase; }
};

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
