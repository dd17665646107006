#include "platform/BezierPath.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/MathUtil.h"

namespace busker {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tol, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Controls bunched at the start: the curve parameter runs unevenly, the
// distance must not.
BezierPath Straight(bool bunched) {
  if (bunched) return BezierPath({{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {3, 0, 0}});
  return BezierPath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
}

struct DistanceCase {
  float d;
  float x;  // expected point on the 3-long straight path along +x
};
class StraightPath : public ::testing::TestWithParam<std::tuple<bool, DistanceCase>> {};

TEST_P(StraightPath, PointAtDistanceWalksEvenlyAndLoops) {
  auto [bunched, k] = GetParam();
  BezierPath p = Straight(bunched);
  EXPECT_NEAR(p.length(), 3, 1e-4);
  ExpectNear(p.GetPointAtDistance(k.d), {k.x, 0, 0}, 2e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, StraightPath,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(DistanceCase{0, 0}, DistanceCase{0.75f, 0.75f},
                                                              DistanceCase{1.5f, 1.5f}, DistanceCase{2.9f, 2.9f},
                                                              DistanceCase{3, 0},  // the end is the start again
                                                              DistanceCase{4, 1}, DistanceCase{7.5f, 1.5f},
                                                              DistanceCase{-1, 2})), ::busker::test::CaseName{});

TEST(BezierPath, CurveLengthAndEvenSpacing) {
  // A quarter of the unit circle, as closely as one cubic gets.
  const float k = 0.5522847f;
  BezierPath p({{1, 0, 0}, {1, 0, k}, {k, 0, 1}, {0, 0, 1}});
  EXPECT_NEAR(p.length(), 3.14159265f / 2, 1e-3);
  const int n = 40;
  float step = p.length() / n;
  for (int i = 0; i + 1 < n; ++i) {
    glm::vec3 a = p.GetPointAtDistance(step * static_cast<float>(i));
    glm::vec3 b = p.GetPointAtDistance(step * static_cast<float>(i + 1));
    EXPECT_NEAR(glm::length(a), 1, 3e-4);
    EXPECT_NEAR(glm::length(b - a), step, 2e-4) << "at " << i;
  }
}

TEST(BezierPath, RotationLooksAlongThePathWithYUp) {
  const float k = 0.5522847f;
  BezierPath curve({{1, 0, 0}, {1, 0, k}, {k, 0, 1}, {0, 0, 1}});
  for (float d : {0.0f, 0.4f, 0.8f, 1.2f, 1.5f}) {
    glm::quat q = curve.GetRotationAtDistance(d);
    glm::vec3 ahead = curve.GetPointAtDistance(d + 1e-2f) - curve.GetPointAtDistance(d - 1e-2f);
    if (d == 0.0f) ahead = curve.GetPointAtDistance(1e-3f) - curve.GetPointAtDistance(0);
    ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(ahead), 2e-3, "forward");
    ExpectNear(q * glm::vec3(0, 1, 0), {0, 1, 0}, 1e-4, "up");
  }
  // Straight towards -z: a half turn about y.
  BezierPath back({{0, 0, 0}, {0, 0, -1}, {0, 0, -2}, {0, 0, -3}});
  glm::quat q = back.GetRotationAtDistance(1);
  ExpectNear(q * glm::vec3(0, 0, 1), {0, 0, -1}, 1e-5);
  ExpectNear(q * glm::vec3(1, 0, 0), {-1, 0, 0}, 1e-5);
  // Uphill: the forward tilts, the rotation still has no roll.
  BezierPath up({{0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}});
  ExpectNear(up.GetRotationAtDistance(1) * glm::vec3(1, 0, 0), {1, 0, 0}, 1e-5);
}

TEST(BezierPath, DirectionSurvivesControlsOnTheirAnchors) {
  BezierPath p({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}});
  ExpectNear(p.GetDirectionAtDistance(0), {1, 0, 0}, 1e-3);
  ExpectNear(p.GetDirectionAtDistance(p.length() - 1e-4f), {1, 0, 0}, 1e-3);
}

TEST(BezierPath, ThroughPassesItsAnchorsAndJoinsSegmentsSmoothly) {
  std::vector<glm::vec3> anchors{{0, 0, 0}, {4, 0, 1}, {6, 0, 5}, {5, 1, 9}};
  BezierPath p = BezierPath::Through(anchors);
  ASSERT_EQ(p.segmentCount(), 3);
  ExpectNear(p.Evaluate(1, 0), anchors[1], 1e-5);
  ExpectNear(p.Evaluate(2, 1), anchors[3], 1e-5);
  ExpectNear(glm::normalize(p.Derivative(0, 1)), glm::normalize(p.Derivative(1, 0)), 1e-5);
  // The start and the end of the distance range are the first and last anchor.
  ExpectNear(p.GetPointAtDistance(0), anchors[0], 1e-5);
  ExpectNear(p.GetPointAtDistance(p.length() - 1e-4f), anchors[3], 1e-3);
  float chord = glm::length(anchors[1] - anchors[0]) + glm::length(anchors[2] - anchors[1]) +
                glm::length(anchors[3] - anchors[2]);
  EXPECT_GE(p.length(), chord - 1e-3f);
}

// A walker asks for his place and his facing at once; he must get the very
// numbers the two questions give, wherever on (or past) the path he is.
TEST(BezierPath, ThePoseAtADistanceIsItsPointAndRotationToTheBit) {
  const float k = 0.5522847f;
  const BezierPath paths[] = {
      BezierPath({{1, 0, 0}, {1, 0, k}, {k, 0, 1}, {0, 0, 1}}),
      BezierPath({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}}),  // controls on their anchors
      BezierPath::Through({{0, 0, 0}, {4, 0, 1}, {6, 0, 5}, {5, 1, 9}}),
      BezierPath({{1, 2, 3}}),
  };
  for (const BezierPath& p : paths)
    for (float d : {0.0f, 0.37f, 1.0f, p.length() * 0.5f, p.length(), p.length() + 0.6f, -0.8f}) {
      glm::vec3 point;
      glm::quat rotation;
      p.GetPoseAtDistance(d, point, rotation);
      const glm::vec3 alone = p.GetPointAtDistance(d);
      const glm::quat turned = p.GetRotationAtDistance(d);
      EXPECT_EQ(std::memcmp(&point, &alone, sizeof point), 0) << "length " << p.length() << " at " << d;
      EXPECT_EQ(std::memcmp(&rotation, &turned, sizeof rotation), 0) << "length " << p.length() << " at " << d;
    }
}

// A walker keeps where his last question landed; whichever way and however
// far he goes from there (small steps both ways, jumps, round the end, off
// either end), he must get the numbers of a fresh question.
TEST(BezierPath, AWalkersHintNeverChangesThePose) {
  const BezierPath paths[] = {
      BezierPath::Through({{0, 0, 0}, {4, 0, 1}, {6, 0, 5}, {5, 1, 9}}),
      BezierPath({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}}),
      BezierPath({{1, 2, 3}}),
  };
  for (const BezierPath& p : paths) {
    const float len = p.length();
    std::vector<float> walk;
    for (int i = 0; i <= 400; ++i) walk.push_back(0.013f * static_cast<float>(i));
    for (int i = 0; i <= 200; ++i) walk.push_back(len - 0.021f * static_cast<float>(i));
    for (float d : {0.0f, len, len * 0.5f, 0.001f, len * 0.9f, len + 0.3f, -0.4f, 2 * len, len * 0.25f, 0.0f})
      walk.push_back(d);
    std::size_t hint = 0;
    for (float d : walk) {
      glm::vec3 point, fresh;
      glm::quat rotation, freshRotation;
      p.GetPoseAtDistance(d, point, rotation, hint);
      fresh = p.GetPointAtDistance(d);
      freshRotation = p.GetRotationAtDistance(d);
      ASSERT_EQ(std::memcmp(&point, &fresh, sizeof point), 0) << "length " << len << " at " << d;
      ASSERT_EQ(std::memcmp(&rotation, &freshRotation, sizeof rotation), 0) << "length " << len << " at " << d;
    }
  }
}

TEST(BezierPath, TooFewPointsGiveAnEmptyPath) {
  EXPECT_EQ(BezierPath().length(), 0);
  ExpectNear(BezierPath().GetPointAtDistance(5), {0, 0, 0}, 0);
  BezierPath one({{1, 2, 3}});
  ExpectNear(one.GetPointAtDistance(2), {1, 2, 3}, 0);
  EXPECT_FLOAT_EQ(glm::dot(one.GetRotationAtDistance(1), glm::quat(1, 0, 0, 0)), 1);
  // A partial segment at the end is dropped.
  BezierPath partial({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {9, 9, 9}});
  EXPECT_EQ(partial.segmentCount(), 1);
  EXPECT_NEAR(partial.length(), 3, 1e-4);
}

}  // namespace
}  // namespace busker
