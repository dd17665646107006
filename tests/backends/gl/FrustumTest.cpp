#include "backends/gl/Frustum.h"

#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <glm/gtc/matrix_transform.hpp>

namespace busker {
namespace {

// A camera at the origin looking down -z, 90 degrees wide and high, seeing
// from 1 to 10 ahead: what it leaves out must lie wholly outside.
struct SightCase {
  const char* what;
  glm::vec3 centre;
  float radius;
  bool seen;
};
class FrustumSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(FrustumSight, LeavesOutOnlyWhatLiesWhollyOutside) {
  const Frustum f(glm::perspective(glm::radians(90.0f), 1.0f, 1.0f, 10.0f));
  EXPECT_EQ(f.Sees(GetParam().centre, GetParam().radius), GetParam().seen) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumSight,
    ::testing::Values(SightCase{"straight ahead", {0, 0, -5}, 0.1f, true},
                      SightCase{"behind the camera", {0, 0, 5}, 1, false},
                      SightCase{"nearer than the near side", {0, 0, -0.2f}, 0.5f, false},
                      SightCase{"reaching past the near side", {0, 0, -0.2f}, 1, true},
                      SightCase{"beyond the far side", {0, 0, -12}, 1, false},
                      SightCase{"reaching back from beyond", {0, 0, -10.5f}, 1, true},
                      // At 5 ahead the left side lies at x = -5.
                      SightCase{"left of the view", {-7, 0, -5}, 1, false},
                      SightCase{"overlapping the left side", {-5.5f, 0, -5}, 1, true},
                      SightCase{"above the view", {0, 7, -5}, 1, false},
                      SightCase{"below, overlapping", {0, -5.5f, -5}, 1, true}), ::busker::test::CaseName{});

}  // namespace
}  // namespace busker
