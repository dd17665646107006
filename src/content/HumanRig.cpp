/*
 * Builds a person's skeleton as a tree of empty objects, each bone placed relative to its parent
 * by the lengths in a BodyShape. Build works from the hips outwards and hands each joint to Bone,
 * which names it, positions it and records it in the caller's array under its HumanBone index.
 * Siblings are made in a fixed order because bones are also found by child index.
 */
#include "content/HumanRig.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace busker {

namespace {
GameObject* Bone(Scene& s, GameObject* parent, HumanRig::Bones& bones, int which, glm::vec3 pos) {
  GameObject* g = s.CreateObject(HumanRig::BoneName(which), parent);
  g->transform.localPosition = pos;
  bones[which] = g;
  return g;
}
}  // namespace

const char* HumanRig::BoneName(int bone) {
  // Must keep the order of HumanBone, whose values are the indices here; a number outside the
  // range gives an empty name.
  static constexpr const char* kNames[kHumanBones] = {
      "Hips",         "Spine",      "Chest",       "Neck",         "Head",
      "LeftShoulder", "LeftArm",    "LeftForeArm", "LeftHand",     "RightShoulder",
      "RightArm",     "RightForeArm", "RightHand", "LeftUpLeg",    "LeftLeg",
      "LeftFoot",     "RightUpLeg", "RightLeg",    "RightFoot"};
  return bone >= 0 && bone < kHumanBones ? kNames[bone] : "";
}

GameObject* HumanRig::Build(Scene& s, GameObject* root, const BodyShape& b, Bones& bones) {
  bones.fill(nullptr);
  GameObject* arm = s.CreateObject("Armature", root);
  // Where the feet stand at rest; kept so the hips stay the armature's third child.
  s.CreateObject("LeftFootMark", arm)->transform.localPosition = {-b.hipWidth, 0, 0};
  s.CreateObject("RightFootMark", arm)->transform.localPosition = {b.hipWidth, 0, 0};
  GameObject* hips = Bone(s, arm, bones, kHips, {0, b.hipHeight(), 0});
  GameObject* spine = Bone(s, hips, bones, kSpine, {0, b.spine, 0});
  GameObject* chest = Bone(s, spine, bones, kChest, {0, b.chest, 0});
  // Neck, left shoulder, right shoulder: made in this order they are the chest's children 0, 1 and
  // 2.
  GameObject* neck = Bone(s, chest, bones, kNeck, {0, b.neck, 0});
  Bone(s, neck, bones, kHead, {0, b.headBase, 0});
  for (bool right : {false, true}) {
    float side = right ? 1.0f : -1.0f;
    GameObject* sh = Bone(s, chest, bones, right ? kRShoulder : kLShoulder,
                          {side * 0.05f, b.neck - b.shoulderDrop, 0});
    // The shoulder already took 0.05 of the width, so the arm joint ends up shoulderWidth from the
    // middle: for 0.2, 0.05 + 0.15.
    GameObject* up = Bone(s, sh, bones, right ? kRArm : kLArm, {side * (b.shoulderWidth - 0.05f), 0, 0});
    GameObject* fore = Bone(s, up, bones, right ? kRForeArm : kLForeArm, {0, -b.upperArm, 0});
    Bone(s, fore, bones, right ? kRHand : kLHand, {0, -b.foreArm, 0});
  }
  for (bool right : {false, true}) {
    float side = right ? 1.0f : -1.0f;
    GameObject* thigh = Bone(s, hips, bones, right ? kRUpLeg : kLUpLeg, {side * b.hipWidth, 0, 0});
    GameObject* shin = Bone(s, thigh, bones, right ? kRLeg : kLLeg, {0, -b.thigh, 0});
    Bone(s, shin, bones, right ? kRFoot : kLFoot, {0, -b.shin, 0});
  }
  return arm;
}

}  // namespace busker
