#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "platform/BezierPathComponent.h"
#include "support/EngineFixture.h"
#include "world/Doors.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class DoorLeaves : public EngineFixture {
 protected:
  DoorLeaves() {
    GameObject* g = scene().CreateObject("Doors");
    scene().CreateObject("Door1", g);
    scene().CreateObject("Door2", g);
    doors = g->AddComponent<Doors>();
  }
  float X1() { return doors->door1->transform.localPosition.x; }
  float X2() { return doors->door2->transform.localPosition.x; }
  // Frames of 0.05 s until the cycle has run for `seconds`.
  void Run(float seconds) { Frames(static_cast<int>(seconds / 0.05f + 0.5f), 0.05f); }
  Doors* doors;
};

TEST_F(DoorLeaves, OpenHoldAndClose) {
  doors->OnTriggerEnter(nullptr);
  Run(0.1f);
  EXPECT_NEAR(X1(), 0.715f, 1e-4f);
  EXPECT_NEAR(X2(), -0.715f, 1e-4f);
  Run(1.0f);
  EXPECT_FLOAT_EQ(X1(), 1.43f);
  EXPECT_FLOAT_EQ(X2(), -1.43f);
  Run(0.8f);  // 1.9 s: half closed
  EXPECT_NEAR(X1(), 0.715f, 1e-3f);
  Run(0.15f);  // a frame more: summed steps fall just short of 2.0
  EXPECT_EQ(X1(), 0.0f);
  EXPECT_EQ(X2(), 0.0f);
  EXPECT_FALSE(doors->animBool);
  EXPECT_EQ(doors->animFloat, 0.0f);
}

// What a newcomer does at each moment of the cycle.
struct HitCase {
  const char* when;
  float animFloat, after;
};
class Hit : public DoorLeaves, public ::testing::WithParamInterface<HitCase> {};
TEST_P(Hit, MovesTheCycle) {
  doors->animBool = true;
  doors->animFloat = GetParam().animFloat;
  doors->OnTriggerEnter(nullptr);
  EXPECT_FLOAT_EQ(doors->animFloat, GetParam().after) << GetParam().when;
  EXPECT_TRUE(doors->animBool);
}
INSTANTIATE_TEST_SUITE_P(Moments, Hit,
                         ::testing::Values(HitCase{"closed", 0, 0}, HitCase{"opening", 0.1f, 0.1f},
                                           HitCase{"just open", 0.2f, 0.2f},
                                           HitCase{"holding", 1.2f, 0.2f},
                                           HitCase{"closing", 1.9f, 1.8f}), ::busker::test::CaseName{});

TEST_F(DoorLeaves, HitAgainWhileClosingTheyJumpOpenAndCloseWithoutANewHold) {
  doors->OnTriggerEnter(nullptr);
  Run(1.9f);
  ASSERT_LT(X1(), 1.0f);
  doors->OnTriggerEnter(nullptr);
  Frames(1, 0.0f);  // a frame of no game time shows where the leaves are
  EXPECT_FLOAT_EQ(X1(), 1.43f);
  Run(0.1f);
  EXPECT_NEAR(X1(), 0.715f, 1e-3f);
  Run(0.15f);
  EXPECT_EQ(X1(), 0.0f);
  EXPECT_FALSE(doors->animBool);
}

class DoorsInTheStreet : public WorldFixture {};
TEST_F(DoorsInTheStreet, AWalkingCitizenOpensThem) {
  LaunchWith(Street());
  QuietStreet();
  // The way that starts at a pair of doors of the street's shops.
  Doors* doors = nullptr;
  std::size_t way = 0;
  for (std::size_t i = 0; i < gc().ways.size() && !doors; ++i) {
    glm::vec3 start = gc().ways[i]->wayPath->GetPointAtDistance(0);
    for (Doors* d : ctx.scene->FindComponents<Doors>())
      if (glm::length(glm::vec2(d->transform().position().x - start.x, d->transform().position().z - start.z)) < 0.8f)
        doors = d, way = i;
  }
  ASSERT_NE(doors, nullptr);
  Frames(10);
  EXPECT_FALSE(doors->animBool);
  Citizen* c = Send(way, true);
  c->look = false;
  Frames(5);
  EXPECT_TRUE(doors->animBool);
  Frames(3 * 60);
  EXPECT_FALSE(doors->animBool);  // he has walked out of the trigger
}

}  // namespace
}  // namespace busker::test
