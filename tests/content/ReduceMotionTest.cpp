// Reduce motion: what only moves to please the eye holds still, bursts are
// smaller and the picture does not shake; what the game says stays said.
#include <gtest/gtest.h>

#include "backends/desktop/DesktopHaptics.h"
#include "platform/Animator.h"
#include "platform/ParticleSystem.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

using ReduceMotion = ShopFixture;

// One pulse to try: the test's name, the path of the object that pulses and the animator state
// that moves it.
struct PulseCase {
  const char* name;
  const char* path;
  const char* state;
};
class ReduceMotionPulse : public ShopFixture, public ::testing::WithParamInterface<PulseCase> {};

// A quarter into its loop each pulse has moved its button off its size,
// unless motion is reduced.
TEST_P(ReduceMotionPulse, HoldsStill) {
  LaunchWith(Record());
  // Full motion runs first on the same launched game. The reduced pass therefore starts from a
  // button already off its size and must bring it back to exactly 1, not merely leave it alone.
  // Play is called in both passes, so each is read 12 frames after its state was asked for.
  for (bool reduce : {false, true}) {
    SCOPED_TRACE(reduce ? "reduced" : "full motion");
    ctx.comfort.reduceMotion = reduce;
    GameObject* g = Obj(GetParam().path);
    ASSERT_NE(g, nullptr);
    g->SetActive(true);
    g->GetComponent<Animator>()->Play(GetParam().state);
    Frames(12);
    const float scale = g->transform.localScale.x;
    if (reduce) {
      EXPECT_FLOAT_EQ(scale, 1.0f);
    } else {
      // The pulse may swell or shrink the button; either way it must be more than 2% off.
      EXPECT_GT(std::abs(scale - 1.0f), 0.02f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pulses, ReduceMotionPulse,
                         ::testing::Values(PulseCase{"SpecialOffer", "SpecialPanel", "PanelPulse"},
                                           PulseCase{"TapIndicator", "IndicatorTap", "PanelClickLoop"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the swelling is dropped: the icon stays at scale 1 while, three frames after the coins are
// added, the text has already left 1.00k.
TEST_F(ReduceMotion, TheCoinCounterCountsWithoutSwelling) {
  LaunchWith(Record(10, 1000));
  ctx.comfort.reduceMotion = true;
  gc().AddCoin(1000);
  Frames(3);
  EXPECT_FLOAT_EQ(Obj("CoinIcon")->transform.localScale.x, 1.0f);
  EXPECT_NE(Text("CoinCounter"), "1.00k") << "the count still runs";
}

// Each Play replaces the particles of the one before, so the second count is 10 and not 50. A
// quarter of 40 is 10; a quarter of 2 would be less than one particle, and one is kept.
TEST_F(ReduceMotion, BurstsKeepAQuarter) {
  LaunchWith(Record());
  auto* burst = ctx.scene->CreateObject("Burst")->AddComponent<ParticleSystem>();
  burst->burstCount = 40;
  burst->Play();
  EXPECT_EQ(burst->particles().size(), 40u);
  ctx.comfort.reduceMotion = true;
  burst->Play();
  EXPECT_EQ(burst->particles().size(), 10u);
  burst->burstCount = 2;
  burst->Play();
  EXPECT_EQ(burst->particles().size(), 1u) << "a burst never vanishes";
}

TEST_F(ReduceMotion, AnImpulseShakesNothing) {
  DesktopHaptics haptics;
  haptics.LightImpulse();
  EXPECT_GT(ctx.screen.shakeUntil, ctx.time.unscaledTime);
  // Clears what the first impulse wrote, so that any write by the second one shows.
  ctx.screen.shakeUntil = 0;
  ctx.comfort.reduceMotion = true;
  haptics.LightImpulse();
  EXPECT_EQ(ctx.screen.shakeUntil, 0);
  EXPECT_EQ(haptics.impulses(), 2) << "still counted";
}

}  // namespace
}  // namespace busker::test
