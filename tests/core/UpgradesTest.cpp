#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

using Upgrades = ShopFixture;

// The clock hangs on another wall in every street.
struct ClockCase {
  int location;
  glm::vec3 position;
  float yaw;
  glm::vec3 effect;
};
class ClockPlace : public Upgrades, public ::testing::WithParamInterface<ClockCase> {};
TEST_P(ClockPlace, FollowsTheStreet) {
  const ClockCase& c = GetParam();
  Save s = Record();
  s.level = 39;
  s.location = c.location;
  s.equipments[7] = 1;
  LaunchWith(s);
  GameObject* clock = gc().Clock.get();
  ASSERT_TRUE(clock->activeSelf());
  EXPECT_EQ(clock->transform.localPosition, c.position);
  const glm::quat want = EulerDegrees(0, c.yaw, 0);
  EXPECT_NEAR(std::abs(glm::dot(clock->transform.localRotation, want)), 1.0f, 1e-5f);
  EXPECT_EQ(gc().Effect_Clock->transform().localPosition, c.effect);
}
INSTANTIATE_TEST_SUITE_P(Streets, ClockPlace,
                         ::testing::Values(ClockCase{0, {1.93f, 3.08f, -1.55f}, -90, {1.93f, 3.04f, -1.56f}},
                                           ClockCase{3, {2.161f, 2.092f, -1.762f}, -90, {2.128f, 1.846f, -1.758f}},
                                           ClockCase{5, {2.484f, 1.1f, 0.484f}, -112.6f, {2.522f, 1.064f, 0.478f}}), ::busker::test::CaseName{});

TEST_F(Upgrades, OwnedPropsShowAndOthersKeepTheirSceneState) {
  Save s = Record();
  s.equipments[0] = 1;
  s.equipments[2] = 1;
  s.equipments[3] = 1;
  LaunchWith(s);
  EXPECT_TRUE(gc().Dog->activeSelf());
  EXPECT_FALSE(gc().Sign->activeSelf());
  EXPECT_FALSE(gc().Carton1->activeSelf());
  EXPECT_TRUE(gc().Carton2->activeSelf());
  EXPECT_EQ(gc().CupMesh->texture, gc().CupMaterial);
  EXPECT_FALSE(gc().Flowers->activeSelf());
}

TEST_F(Upgrades, BuyingAPropShowsItWithItsSparkleAndClosesTheTab) {
  Save s = Record(10, 5000);
  s.personal[5] = 2;
  LaunchWith(s);
  EXPECT_FALSE(gc().Sign->activeSelf());
  Press("OpenPanel(1)");
  Press("Equipments[1]");
  EXPECT_TRUE(gc().Sign->activeSelf());
  EXPECT_EQ(gc().Effect_Sign->playCount(), 1);
  EXPECT_EQ(gc().Effect_Dog->playCount(), 0);
  Frames(20);
  EXPECT_FALSE(On("EquipmentsPanel"));
  EXPECT_EQ(StoredRecord().equipments[1], 1);
}

TEST_F(Upgrades, LooksApplyInItemOrder) {
  Save s = Record();
  s.improvements[0] = 1;
  s.improvements[1] = 1;
  s.improvements[4] = 1;
  s.improvements[7] = 1;
  s.improvements[8] = 1;
  LaunchWith(s);
  auto slot = [this](int i) { return gc().TrampMesh->GetChild(i)->GetComponent<MeshRenderer>()->texture; };
  EXPECT_EQ(slot(0), gc().SkinTextures[1]);  // the later item wins the shared slot
  EXPECT_NE(slot(3), gc().SkinTextures[0]);
  EXPECT_FALSE(gc().Hats[0]->activeSelf());
  EXPECT_TRUE(gc().Hats[1]->activeSelf());
  EXPECT_FALSE(gc().HairCuts[0]->activeSelf());
  EXPECT_TRUE(gc().HairCuts[1]->activeSelf());
  EXPECT_TRUE(gc().Glasses->activeSelf());
  EXPECT_FALSE(gc().Beard->activeSelf());
}

TEST_F(Upgrades, BuyingALookDressesThePerformer) {
  LaunchWith(Record(10, 800));
  Press("OpenPanel(2)");
  Press("Improvements[2]");
  EXPECT_EQ(gc().TrampMesh->GetChild(3)->GetComponent<MeshRenderer>()->texture, gc().SkinTextures[0]);
  EXPECT_EQ(gc().sv.coins, 100);
  EXPECT_EQ(gc().Effect_Tramp->playCount(), 1);
}

}  // namespace
}  // namespace busker::test
