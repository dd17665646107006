/*
 * Samples the performer's clips as plain functions of slot and time, with no scene or context
 * behind them. Slot poses are compared through one distance, Apart, which must be large between
 * different slots and must grow at some moment within a slot. The juggling balls and the football
 * are stepped at 120 samples a second, so a jump in a path shows as one overlong step.
 */
#include "content/PerformerClips.h"

#include <gtest/gtest.h>

#include <vector>

namespace busker {
namespace {

// The slot values the performer's pose changes write; 8 and 12 are never written.
std::vector<int> Used() {
  std::vector<int> v;
  for (int n = 0; n <= 22; ++n)
    if (n != 8 && n != 12) v.push_back(n);
  return v;
}

// The larger of the root's distance and, over the joints, 1 - |dot| of the two rotations. The
// absolute value is needed because q and -q are the same turn. For unit quaternions a 10 degree
// difference gives 1 - cos(5°), about 0.0038.
float Apart(const RigPose& a, const RigPose& b) {
  float most = glm::length(a.offset - b.offset);
  for (int j = 0; j < RigPose::kMaxJoints; ++j) most = std::max(most, 1 - std::fabs(glm::dot(a.joints[j], b.joints[j])));
  return most;
}

TEST(PerformerClipsTest, EveryAnimationIsItsOwnAndKeepsMoving) {
  const std::vector<int> used = Used();
  ASSERT_EQ(used.size(), 21u);
  for (std::size_t i = 0; i < used.size(); ++i) {
    for (std::size_t k = i + 1; k < used.size(); ++k)
      EXPECT_GT(Apart(PerformerClips::Sample(used[i], 1.1f), PerformerClips::Sample(used[k], 1.1f)), 1e-3f)
          << used[i] << " and " << used[k];
    // Even asleep he breathes: no animation is a still picture.
    float moved = 0;
    // The largest distance from time 0 counts, so a loop that passes through its first pose again
    // still shows its motion.
    for (float t = 0.25f; t < 8; t += 0.25f)
      moved = std::max(moved, Apart(PerformerClips::Sample(used[i], 0), PerformerClips::Sample(used[i], t)));
    EXPECT_GT(moved, 1e-4f) << used[i];
  }
}

TEST(PerformerClipsTest, TheJugglingBallsFlyWithoutJumpsInReachOfHisHands) {
  for (int ball = 0; ball < 3; ++ball) {
    glm::vec3 last = PerformerClips::JuggleBall(ball, 0);
    for (float t = 1.0f / 120; t < 12; t += 1.0f / 120) {
      glm::vec3 p = PerformerClips::JuggleBall(ball, t);
      // A step of 0.06 in 1/120 second allows a speed of up to 7.2 units per second.
      ASSERT_LT(glm::length(p - last), 0.06f) << "ball " << ball << " at " << t;
      EXPECT_GT(p.y, 0.9f);
      EXPECT_LT(p.y, 1.6f);
      EXPECT_LT(std::fabs(p.x), 0.3f);
      last = p;
    }
  }
  // Never two balls in one place.
  for (float t = 0; t < 6; t += 0.05f)
    for (int a = 0; a < 3; ++a)
      for (int b = a + 1; b < 3; ++b)
        EXPECT_GT(glm::length(PerformerClips::JuggleBall(a, t) - PerformerClips::JuggleBall(b, t)), 0.04f) << t;
}

TEST(PerformerClipsTest, TheFootballMeetsTheRightFootThenTheLeft) {
  const float k = PerformerClips::kKick;
  glm::vec3 last = PerformerClips::Football(0);
  for (float t = 1.0f / 120; t < 10; t += 1.0f / 120) {
    glm::vec3 p = PerformerClips::Football(t);
    ASSERT_LT(glm::length(p - last), 0.08f) << t;
    last = p;
  }
  // Kicks fall at whole multiples of k, low and on alternating sides: 0, 2 and 4 at positive x, 1,
  // 3 and 5 not. Halfway to the next kick the ball must be high.
  for (int kick = 0; kick < 6; ++kick) {
    glm::vec3 p = PerformerClips::Football(kick * k);
    EXPECT_LT(p.y, 0.45f);
    EXPECT_EQ(p.x > 0, kick % 2 == 0) << kick;  // his right is +x
    EXPECT_GT(PerformerClips::Football(kick * k + k / 2).y, 0.8f);
  }
}

}  // namespace
}  // namespace busker
