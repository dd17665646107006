#include <gtest/gtest.h>

#include "support/CaseName.h"

#include <cmath>
#include <vector>

#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "support/GameFixture.h"
#include "world/Coin.h"
#include "world/CoinPart.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

TEST(CoinEasing, HalvesOfTheSmoothStep) {
  EXPECT_FLOAT_EQ(Coin::HalfSmoothTo(0, 1, 0), 0);
  EXPECT_FLOAT_EQ(Coin::HalfSmoothTo(0, 1, 1), 1);
  EXPECT_FLOAT_EQ(Coin::HalfSmoothTo(0, 1, 0.5f), SmoothStep(-1, 1, 0.75f));
  EXPECT_FLOAT_EQ(Coin::HalfSmoothFrom(1, 0, 0), 1);
  EXPECT_FLOAT_EQ(Coin::HalfSmoothFrom(1, 0, 1), 0);
  // Fast at first towards y, slow at first away from x.
  EXPECT_GT(Coin::HalfSmoothTo(0, 1, 0.1f), 0.1f);
  EXPECT_LT(1 - Coin::HalfSmoothFrom(1, 0, 0.1f), 0.1f);
}

class CoinFlight : public GameFixture {
 protected:
  void SetUp() override {
    Save s = NewSave();
    s.tutorial = 10;
    LaunchWith(s);
  }
  Coin* Throw(glm::vec3 from, glm::vec3 to, int cost) {
    GameObject* g = Resources::Instantiate(*ctx.scene, ctx.resources.Load("Coin"));
    auto* coin = g->GetComponent<Coin>();
    coin->Animate(from, to, cost, &gc());
    return coin;
  }
};

struct ThrowCase {
  float length;
  bool arcs;
};
class ThrowLength : public CoinFlight, public ::testing::WithParamInterface<ThrowCase> {};
TEST_P(ThrowLength, TwelveUnitsASecondArcOnlyWhenLong) {
  const float step = 1.0f / 100;
  glm::vec3 from(0, 1, 0), to(GetParam().length, 1, 0);
  Coin* coin = Throw(from, to, 9);
  auto* body = coin->gameObject()->GetComponent<Rigidbody>();
  std::vector<glm::vec3> flight;
  int frames = 0;
  while (!coin->landed() && frames < 1000) {
    flight.push_back(coin->transform().position());
    EXPECT_TRUE(body->isKinematic);
    engine.Frame(step);
    ++frames;
  }
  ASSERT_TRUE(coin->landed());
  EXPECT_FALSE(body->isKinematic);
  EXPECT_EQ(gc().COLLECTED_COINS, std::vector<std::int32_t>{9});
  // The landing point is 0.2 above the target, spread by up to 0.2 across:
  // the rise is measured from the straight line to where it came down.
  const glm::vec3 landing = coin->transform().position();
  float maxRise = 0;
  for (const glm::vec3& p : flight) {
    const float along = glm::clamp((p.x - from.x) / (landing.x - from.x), 0.0f, 1.0f);
    maxRise = std::max(maxRise, p.y - glm::mix(from.y, landing.y, along));
  }
  // Flight time: distance / 12, landing credited on the frame after arrival.
  float d = glm::distance(from, landing);
  int expected = static_cast<int>(std::ceil(d / 12 / step)) + 1;
  EXPECT_NEAR(frames, expected, 2);
  if (GetParam().arcs)
    EXPECT_NEAR(maxRise, 1.0f, 0.05f);
  else
    EXPECT_LT(maxRise, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(Cases, ThrowLength,
                         ::testing::Values(ThrowCase{0.5f, false}, ThrowCase{2.6f, false},
                                           ThrowCase{8.0f, true}, ThrowCase{20.0f, true}), ::busker::test::CaseName{});

// The spread is drawn across first, then in depth, whichever compiler built
// the game (the arguments of one call would come in its own order).
TEST_F(CoinFlight, SpreadIsDrawnInTheSameOrderOnEveryBuild) {
  ctx.random.Seed(42);
  Random same(42);
  const float acrossX = same.Float(-0.2f, 0.2f);
  const float acrossZ = same.Float(-0.2f, 0.2f);
  Coin* coin = Throw({0, 1, 0}, {2, 1, 0}, 1);
  glm::vec3 last{};
  for (int frames = 0; !coin->landed() && frames < 1000; ++frames) {
    last = coin->transform().position();
    Frames(1, 1.0f / 100);
  }
  ASSERT_TRUE(coin->landed());
  EXPECT_NEAR(last.x, 2 + acrossX, 0.02f);
  EXPECT_NEAR(last.z, acrossZ, 0.02f);
}

TEST_F(CoinFlight, CoinLandingInItsFirstFrameIsCreditedInTheNext) {
  // The first step of a throw moves by the last frame's time; after a frame
  // of 0.1 s that is 1.2 of flight, past the landing point however far
  // across the cup (up to 0.2 each way) it falls.
  Frames(1, 0.1f);
  Coin* coin = Throw({0, 1, 0}, {0, 0.8f, 0.01f}, 4);  // lands 0.2 above: almost no way to go
  EXPECT_TRUE(gc().COLLECTED_COINS.empty());
  Frames(1);
  EXPECT_TRUE(coin->landed());
  EXPECT_EQ(gc().COLLECTED_COINS.size(), 1u);
}

TEST_F(CoinFlight, CostSetRightAfterTheStartIsThePaidOne) {
  Coin* coin = Throw({0, 1, 0}, {1, 1, 0}, 4);
  coin->cost = 11;
  Frames(30);
  EXPECT_EQ(gc().COLLECTED_COINS, std::vector<std::int32_t>{11});
}

TEST_F(CoinFlight, CollectedCoinBurstsWaitsAndPaysOnArrival) {
  const float step = 1.0f / 100;
  GameObject* g = Resources::Instantiate(*ctx.scene, gc().CoinPartPrefab);
  auto* part = g->GetComponent<CoinPart>();
  part->dist = {0.6f, 0.5f, 0.0f};
  part->gc = &gc();
  part->endPos = gc().MoneyTransform;
  part->Animate();
  part->cost = 33;
  // The part is gone once it has paid; keep what the checks need.
  const glm::vec3 dist = part->dist;
  Weak<GameObject> held(g);
  float t = 0;
  float paidAt = -1;
  glm::vec3 burst(0);
  while (t < 3 && paidAt < 0) {
    engine.Frame(step);
    t += step;
    if (GameObject* o = held.get(); o && t > 0.305f && t < 0.315f) burst = o->transform.position();
    if (gc().sv.coins != 80) paidAt = t;
  }
  EXPECT_EQ(gc().sv.coins, 113);
  // 0.3 s burst + 0.2..1 s hold + 0.5 s flight, a frame or so per phase.
  EXPECT_GE(paidAt, 0.3f + 0.2f + 0.5f - 0.001f);
  EXPECT_LE(paidAt, 0.3f + 1.0f + 0.5f + 3 * step + 0.001f);
  EXPECT_NEAR(glm::distance(burst, gc().collectedCoinsPos + dist), 0, 0.05f);
  Frames(1);
  EXPECT_TRUE(ctx.scene->FindComponents<CoinPart>().empty());
  EXPECT_EQ(EffectsPlayed("coin_3"), 1);
}

// A coin thrown by a citizen into the real cup, under Bullet.
class CupCoins : public WorldFixture {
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

TEST_F(CupCoins, AThrownCoinDropsIntoTheCupIsCreditedOnceAndRestsThere) {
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
