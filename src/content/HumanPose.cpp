#include "content/HumanPose.h"

namespace busker {

namespace {
glm::quat Axis(float deg, glm::vec3 axis) { return glm::angleAxis(glm::radians(deg), axis); }
const glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// A joint whose bone points up: forward lean rotates about +x, a lean to his
// right about -z, a turn to his right about +y.
glm::quat Upright(float fwd, float side, float turn) {
  return Axis(-side, kZ) * Axis(fwd, kX) * Axis(turn, kY);
}
}  // namespace

HumanPose& HumanPose::Hips(glm::vec3 offset, float fwd, float side, float turn) {
  pose_.offset = offset;
  pose_.joints[kHips] = Upright(fwd, side, turn);
  return *this;
}

HumanPose& HumanPose::Spine(float fwd, float side, float turn) {
  pose_.joints[kSpine] = Upright(fwd, side, turn);
  return *this;
}

HumanPose& HumanPose::Chest(float fwd, float side, float turn) {
  pose_.joints[kChest] = Upright(fwd, side, turn);
  return *this;
}

HumanPose& HumanPose::Neck(float fwd, float side, float turn) {
  pose_.joints[kNeck] = Upright(fwd, side, turn);
  return *this;
}

HumanPose& HumanPose::Head(float nod, float tilt, float turn) {
  pose_.joints[kHead] = Upright(nod, tilt, turn);
  return *this;
}

HumanPose& HumanPose::Shoulder(bool right, float up, float fwd) {
  float s = right ? 1.0f : -1.0f;
  pose_.joints[right ? kRShoulder : kLShoulder] = Axis(s * up, kZ) * Axis(-s * fwd, kY);
  return *this;
}

HumanPose& HumanPose::Arm(bool right, float fwd, float out, float twist, float elbow, float wrist,
                          float turn) {
  float s = right ? 1.0f : -1.0f;
  // A hanging arm swings forward about -x and out about +z (his right) or -z.
  pose_.joints[right ? kRArm : kLArm] =
      Axis(s * turn, kY) * Axis(s * out, kZ) * Axis(-fwd, kX) * Axis(-s * twist, kY);
  pose_.joints[right ? kRForeArm : kLForeArm] = Axis(-elbow, kX);
  pose_.joints[right ? kRHand : kLHand] = Axis(-wrist, kX);
  return *this;
}

HumanPose& HumanPose::Leg(bool right, float fwd, float out, float knee, float foot, float twist,
                          float turn) {
  float s = right ? 1.0f : -1.0f;
  pose_.joints[right ? kRUpLeg : kLUpLeg] =
      Axis(s * turn, kY) * Axis(s * out, kZ) * Axis(-fwd, kX) * Axis(s * twist, kY);
  pose_.joints[right ? kRLeg : kLLeg] = Axis(knee, kX);
  pose_.joints[right ? kRFoot : kLFoot] = Axis(foot, kX);
  return *this;
}

}  // namespace busker
