#pragma once
#include "content/RigPose.h"

namespace busker {

// The pose animations of a passer-by, by the numbers his pose slots take:
// 0 and 1 two walks (a stroll and a brisk stride), 2 and 3 two ways of
// standing and watching, 4 a short clap, 5 a long cheering clap, 6 the coin:
// he feels in his pocket and tosses it forward as his coin leaves the hand
// 0.87 s in. Cycles repeat in the animator's time; the coin plays once from
// the re-play its pose change makes.
class CitizenClips {
 public:
  static RigPose Sample(int number, float time);

  static constexpr float kWalkCycle = 0.72f;  // two steps at 2 units per second
  static constexpr float kThrowTime = 0.87f;
};

}  // namespace busker
