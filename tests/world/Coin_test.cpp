#include <gtest/gtest.h>

#include <cmath>

#include "platform/Rigidbody.h"
#include "world/CoinPart.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class Coins : public WorldFixture {
 protected:
  void SetUp() override {
    LaunchWith(Street());
    QuietStreet();
  }
  glm::vec3 Cup() { return gc().CupTransform->transform.position(); }
  glm::vec3 End() { return gc().CoinEndPos->transform.position(); }
  Coin* Throw(glm::vec3 from, std::int32_t cost) {
    gc().CreateCoin(from, cost);
    return gc().Coins.back()->GetComponent<Coin>();
  }
};

TEST_F(Coins, AThrownCoinDropsIntoTheCupIsCreditedOnceAndRestsThere) {
  const int wallet = gc().sv.coins;
  const int progress = gc().sv.currentLevelProgress;
  Coin* coin = Throw(Cup() + glm::vec3(3.5f, 1.2f, -2.5f), 25);
  auto* body = coin->gameObject()->GetComponent<Rigidbody>();
  int framesToLand = 0;
  while (gc().COLLECTED_COINS.empty() && framesToLand < 120) {
    EXPECT_TRUE(body->isKinematic);
    Frames(1);
    ++framesToLand;
  }
  EXPECT_FALSE(body->isKinematic);
  Frames(5 * 60);
  EXPECT_EQ(gc().COLLECTED_COINS, std::vector<std::int32_t>{25});
  EXPECT_EQ(gc().sv.currentLevelProgress, progress + 1);
  EXPECT_EQ(gc().sv.coins, wallet);  // nothing in the wallet before the cup is tapped

  glm::vec3 p = coin->transform().position() - Cup();
  EXPECT_LT(std::fabs(p.x), 0.26f);
  EXPECT_LT(std::fabs(p.z), 0.26f);
  EXPECT_GT(p.y, 0.0f);
  EXPECT_LT(p.y, 0.3f);
  EXPECT_LT(glm::length(body->velocity), 0.05f);

  // The tap on the cup: the coin object goes, one collected coin pays once.
  TapWorld(Cup() + glm::vec3(0, 0.2f, 0));
  Frames(1);
  EXPECT_TRUE(gc().Coins.empty());
  EXPECT_EQ(ctx.scene->FindComponents<CoinPart>().size(), 1u);
  EXPECT_EQ(gc().sv.coins, wallet);
  Frames(2 * 60);
  EXPECT_EQ(gc().sv.coins, wallet + 25);
  EXPECT_TRUE(ctx.scene->FindComponents<CoinPart>().empty());
  Frames(60);
  EXPECT_EQ(gc().sv.coins, wallet + 25);
}

}  // namespace
}  // namespace busker::test
