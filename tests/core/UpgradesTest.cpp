#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "platform/MathUtil.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

using Upgrades = ShopFixture;

// The owned clock goes on the street's own clock post, wherever that stands,
// with its face turned the way the post's plate looks and its sparkle there.
class ClockPlace : public Upgrades, public ::testing::WithParamInterface<int> {};
TEST_P(ClockPlace, HangsOnTheStreetsPost) {
  Save s = Record();
  s.level = 39;
  s.location = GetParam();
  s.equipments[7] = 1;
  LaunchWith(s);
  const CatalogueLocation& post = GameCatalogue::Location(GetParam());
  GameObject* clock = gc().Clock.get();
  ASSERT_TRUE(clock->activeInHierarchy());
  EXPECT_LT(glm::distance(clock->transform.position(), post.clock), 1e-4f);
  GameObject* face = clock->GetChild(0);
  ASSERT_NE(face, nullptr);
  ASSERT_TRUE(face->activeInHierarchy());
  const glm::vec3 looks = EulerDegrees(0, post.clockYaw, 0) * glm::vec3(0, 0, 1);
  const glm::vec3 faceAxis = face->transform.rotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(std::abs(glm::dot(faceAxis, looks)), 1.0f, 1e-5f);
  EXPECT_LT(glm::distance(gc().Effect_Clock->transform().position(), post.clock), 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(Streets, ClockPlace, ::testing::Range(0, 6));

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
