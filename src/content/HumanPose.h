#pragma once
#include <glm/glm.hpp>

#include "content/RigPose.h"

namespace busker {

// The joints of every person in the street, in the order of the rig's joint
// list. The rig faces +z with +x on his right and +y up; at rest the arms and
// legs hang straight down.
enum HumanBone : int {
  kHips,
  kSpine,
  kChest,
  kNeck,
  kHead,
  kLShoulder,
  kLArm,
  kLForeArm,
  kLHand,
  kRShoulder,
  kRArm,
  kRForeArm,
  kRHand,
  kLUpLeg,
  kLLeg,
  kLFoot,
  kRUpLeg,
  kRLeg,
  kRFoot,
  kHumanBones
};

// Writes a person's pose in words a pose designer thinks in, degrees
// throughout, so the clips read as poses rather than as quaternions. Left and
// right take the same numbers for the same movement: `out` always moves a limb
// away from the body, `in` (negative out) across it.
class HumanPose {
 public:
  // The whole body: moved off its rest place, leaning forward, to his right,
  // and turned to his right.
  HumanPose& Hips(glm::vec3 offset, float fwd = 0, float side = 0, float turn = 0);
  HumanPose& Spine(float fwd, float side = 0, float turn = 0);
  HumanPose& Chest(float fwd, float side = 0, float turn = 0);
  HumanPose& Neck(float fwd, float side = 0, float turn = 0);
  // Nod (chin down), tilt to his right, turn to his right.
  HumanPose& Head(float nod, float tilt = 0, float turn = 0);
  // Raises the shoulder (shrug) and brings it forward.
  HumanPose& Shoulder(bool right, float up, float fwd = 0);
  // Raises the arm forward and out, rolls it inward (twist), bends the elbow
  // and the wrist (palm side forward); `turn` swings the raised arm outward
  // about the vertical (hands that clap in front part this way).
  HumanPose& Arm(bool right, float fwd, float out, float twist = 0, float elbow = 0, float wrist = 0,
                 float turn = 0);
  // Lifts the thigh forward and out, bends the knee back, points the toes;
  // `twist` rolls the thigh outward (the knee turns out), `turn` swings a
  // raised thigh outward about the vertical (a cross-legged seat).
  HumanPose& Leg(bool right, float fwd, float out, float knee = 0, float foot = 0, float twist = 0,
                 float turn = 0);

  const RigPose& pose() const { return pose_; }
  operator const RigPose&() const { return pose_; }

 private:
  RigPose pose_;
};

}  // namespace busker
