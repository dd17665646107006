#include <gtest/gtest.h>

#include <algorithm>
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

// Throws of 3 units or less fly straight; longer ones rise 1 unit at half way.
struct ArcCase {
  float distance, peak;
};
class Arc : public Coins, public ::testing::WithParamInterface<ArcCase> {};
TEST_P(Arc, HeightAboveTheStraightLine) {
  // Throw level with the (moved) end point, so the line's own height is known.
  glm::vec3 end = End() + glm::vec3(0, 0.2f, 0);
  glm::vec3 from = end + glm::vec3(GetParam().distance, 0, 0);
  Coin* coin = Throw(from, 1);
  float peak = -1, seconds = 0;
  while (!coin->landed() && seconds < 5) {
    peak = std::max(peak, coin->transform().position().y - end.y);
    Frames(1);
    seconds += 1.0f / 60;
  }
  EXPECT_NEAR(peak, GetParam().peak, 0.02f);
  // 12 units a second, plus the frame that credits it.
  EXPECT_NEAR(seconds, GetParam().distance / 12, 2.5f / 60);
}
INSTANTIATE_TEST_SUITE_P(Throws, Arc,
                         ::testing::Values(ArcCase{1.5f, 0}, ArcCase{2.9f, 0}, ArcCase{4, 1},
                                           ArcCase{9, 1}));

TEST_F(Coins, ACoinThatArrivesInItsFirstStepIsCreditedInTheNextFrame) {
  Throw(End() + glm::vec3(0.01f, 0.2f, 0), 7);
  EXPECT_TRUE(gc().COLLECTED_COINS.empty());
  Frames(1);
  EXPECT_EQ(gc().COLLECTED_COINS, std::vector<std::int32_t>{7});
}

}  // namespace
}  // namespace busker::test
