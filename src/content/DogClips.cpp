/*
 * Computes the dog's pose from a clip number and a time. Nothing is remembered between calls, so
 * the same arguments give the same pose. Movement comes from sine waves of differing periods,
 * which keeps the parts from moving in step, laid over fixed angles in degrees.
 */
#include "content/DogClips.h"

#include <cmath>

namespace busker {

namespace {
constexpr float kTau = 6.2831853f;
const glm::vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

glm::quat Axis(float deg, glm::vec3 axis) { return glm::angleAxis(glm::radians(deg), axis); }
// The phase counts in cycles, not radians: Wave(0, 4, 0.3) is sin(108 degrees), about 0.95.
float Wave(float t, float period, float phase = 0) { return std::sin(kTau * (t / period + phase)); }

// A leg swung forward at the hip and its paw bent back at the knee.
void Leg(RigPose& p, int joint, float fwd, float knee, float out = 0) {
  p.joints[joint] = Axis(out, kZ) * Axis(-fwd, kX);
  p.joints[joint + 1] = Axis(knee, kX);
}

RigPose Happy(float t) {
  RigPose p;
  // The clamp leaves 0.9 seconds of hop and 0.9 of standing in each cycle. Cubing sharpens the
  // hop: 0.5 becomes 0.125.
  const float hop = std::max(0.0f, Wave(t, 1.8f)) ;
  const float jump = hop * hop * hop;
  p.offset = {0, 0.06f * jump, 0};
  p.joints[kDogBody] = Axis(-12 * jump, kX) * Axis(3 * Wave(t, 0.5f), kZ);
  p.joints[kDogNeck] = Axis(-10 + 6 * Wave(t, 0.9f), kX);
  p.joints[kDogHead] = Axis(16 * Wave(t, 3.1f), kZ) * Axis(-6, kX);
  p.joints[kDogTail] = Axis(38 * Wave(t, 0.22f), kY) * Axis(-10, kX);
  Leg(p, kDogFrontLeft, 12 * jump, 30 * jump);
  Leg(p, kDogFrontRight, 12 * jump, 30 * jump);
  Leg(p, kDogBackLeft, -4 * jump, 0);
  Leg(p, kDogBackRight, -4 * jump, 0);
  return p;
}

RigPose Asleep(float t) {
  RigPose p;
  const float breath = Wave(t, 3.6f);
  p.offset = {0, -0.21f, -0.02f};
  p.joints[kDogBody] = Axis(1.5f * breath, kX) * Axis(6, kZ);
  p.joints[kDogNeck] = Axis(38, kX) * Axis(-18, kY);
  p.joints[kDogHead] = Axis(8, kX) * Axis(-12, kZ);
  p.joints[kDogTail] = Axis(-60, kY) * Axis(50, kX);
  Leg(p, kDogFrontLeft, 84, -20, -6);
  Leg(p, kDogFrontRight, 84, -20, 6);
  Leg(p, kDogBackLeft, 70, 110, -12);
  Leg(p, kDogBackRight, 70, 110, 12);
  return p;
}

RigPose Sit(float t) {
  RigPose p;
  const float look = Wave(t, 6.0f);
  p.offset = {0, -0.07f, -0.06f};
  const float pitch = 34;
  p.joints[kDogBody] = Axis(-pitch, kX);
  // Adding the pitch back cancels the body's lean: -34 + 34 - 18 leaves the neck tilted by -18,
  // give or take the 3 of the wave.
  p.joints[kDogNeck] = Axis(pitch - 18 + 3 * Wave(t, 2.2f), kX);
  p.joints[kDogHead] = Axis(30 * look, kY) * Axis(8 * Wave(t, 4.0f, 0.3f), kZ);
  p.joints[kDogTail] = Axis(20 * Wave(t, 1.1f), kY) * Axis(60, kX);
  // The front legs stand straight under the raised chest; the back ones fold.
  Leg(p, kDogFrontLeft, -pitch + 4, 0);
  Leg(p, kDogFrontRight, -pitch + 4, 0);
  Leg(p, kDogBackLeft, 80 - pitch + 40, -120, -8);
  Leg(p, kDogBackRight, 80 - pitch + 40, -120, 8);
  return p;
}
}  // namespace

RigPose DogClips::Sample(int number, float time) {
  switch (number) {
    case 1: return Asleep(time);
    case 2: return Sit(time);
    // Any number other than 1 and 2 lands here, 0 included.
    default: return Happy(time);
  }
}

}  // namespace busker
