/*
 * Checks that a path component answers distance queries in world space, applying its object's
 * position, rotation and scale, and that moving the object or setting another path shows in the
 * next answer.
 */
#include "platform/BezierPathComponent.h"

#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/MathUtil.h"

namespace busker {
namespace {

TEST(BezierPathComponent, AnswersInWorldSpaceAndFollowsItsObject) {
  Context ctx;
  ContextScope scope(ctx);
  GameObject* go = ctx.scene->CreateObject("way");
  auto* way = go->AddComponent<BezierPathComponent>();
  way->SetPath(BezierPath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}}));  // 3 along local +z
  go->transform.localPosition = {5, 0, 0};
  go->transform.localRotation = EulerDegrees(0, 90, 0);  // local +z is world +x
  go->transform.localScale = glm::vec3(2);

  EXPECT_NEAR(way->length(), 6, 1e-4);
  // World distance 2 is local distance 1 at scale 2: local (0, 0, 1) becomes 2 along world +x, and
  // the position adds 5, giving 7.
  glm::vec3 p = way->GetPointAtDistance(2);
  EXPECT_NEAR(p.x, 7, 1e-3);
  EXPECT_NEAR(p.z, 0, 1e-3);
  glm::vec3 fwd = way->GetRotationAtDistance(2) * glm::vec3(0, 0, 1);
  EXPECT_NEAR(fwd.x, 1, 1e-4);

  go->transform.localPosition = {0, 0, 0};
  EXPECT_NEAR(way->GetPointAtDistance(2).x, 2, 1e-3);
  way->SetPath(BezierPath({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 4}}));
  EXPECT_NEAR(way->length(), 8, 1e-3);
  EXPECT_NEAR(way->localPath().length(), 4, 1e-3);
}

}  // namespace
}  // namespace busker
