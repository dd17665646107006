#pragma once
#include "content/RigPose.h"

namespace busker {

// The dog's joints in the order of its rig, and its pose animations by the
// numbers the performer gives its pose slots: 0 up and wagging while his
// master performs, 1 curled up asleep, 2 sitting and looking about. The dog
// faces +z; at rest he stands on four straight legs.
enum DogJoint : int {
  kDogBody,
  kDogNeck,
  kDogHead,
  kDogTail,
  kDogFrontLeft,
  kDogFrontLeftPaw,
  kDogFrontRight,
  kDogFrontRightPaw,
  kDogBackLeft,
  kDogBackLeftPaw,
  kDogBackRight,
  kDogBackRightPaw,
  kDogJoints
};

class DogClips {
 public:
  static RigPose Sample(int number, float time);
};

}  // namespace busker
