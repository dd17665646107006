/*
 * Checks the energy bar: how much a press adds, how energy decays, how the bar is drawn, and when
 * reaching or leaving zero tells the performer to eject his current phase. Check compares the
 * energy with lastIndicatorFloat, so tests that set the energy by hand often set both, or the jump
 * itself would count as a crossing. Presses and Check act at once; decay and drawing need frames.
 */
#include <gtest/gtest.h>

#include "support/CaseName.h"

#include "backends/headless/CountingHaptics.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/SpriteRenderer.h"
#include "world/WorldFixture.h"

namespace busker::test {
namespace {

class Energy : public WorldFixture {
 protected:
  void SetUp() override {
    LaunchWith(Street());
    QuietStreet();
  }
};

// A press adds lerp(1, 0.2, energy) x 0.1, capped at 2.
struct PressCase {
  float before, after;
};
class Press : public Energy, public ::testing::WithParamInterface<PressCase> {};
// At 0.5 the factor is 0.6, so the press adds 0.06 and gives 0.56. Above 1 the factor stays at
// 0.2: 1.5 becomes 1.52, and 1.99 would become 2.01 but stops at 2.
TEST_P(Press, AddsLessAsTheBarFills) {
  indicator().indicatorFloat = GetParam().before;
  indicator().IndicatorTap();
  EXPECT_FLOAT_EQ(indicator().indicatorFloat, GetParam().after);
}
INSTANTIATE_TEST_SUITE_P(Curve, Press,
                         ::testing::Values(PressCase{0, 0.1f}, PressCase{0.5f, 0.56f},
                                           PressCase{1, 1.02f}, PressCase{1.5f, 1.52f},
                                           PressCase{1.99f, 2}, PressCase{2, 2}), ::busker::test::CaseName{});

// Check turns exact zero crossings into an eject, and nothing else.
struct EdgeCase {
  float last, now;
  bool eject;
};
class Edges : public Energy, public ::testing::WithParamInterface<EdgeCase> {};
TEST_P(Edges, OnlyReachingOrLeavingZeroEjects) {
  // Cleared first, so that a true afterwards can only come from the Check call below.
  pc().eject = false;
  indicator().lastIndicatorFloat = GetParam().last;
  indicator().indicatorFloat = GetParam().now;
  indicator().Check();
  EXPECT_EQ(pc().eject, GetParam().eject);
}
// The 1e-7 cases rule out a tolerance around zero: the smallest energy already counts as awake.
INSTANTIATE_TEST_SUITE_P(Check, Edges,
                         ::testing::Values(EdgeCase{0, 0.1f, true}, EdgeCase{0.05f, 0, true},
                                           EdgeCase{0, 0, false}, EdgeCase{0.5f, 0.4f, false},
                                           EdgeCase{0, 1e-7f, true}, EdgeCase{1e-7f, 0, true}), ::busker::test::CaseName{});

TEST_F(Energy, DecayLandsOnExactlyZeroAndTheEjectComesThatFrame) {
  // Both values start equal and above zero, so the only crossing is the one at the end of the
  // decay.
  indicator().indicatorFloat = indicator().lastIndicatorFloat = 0.05f;
  pc().eject = false;
  int frames = 0;
  while (indicator().indicatorFloat > 0 && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 30, 1);  // 0.05 at 0.1 per second
  // Exact equality matters, because an energy that went below zero or stopped just above it would
  // not match the zero that Check looks for.
  EXPECT_EQ(indicator().indicatorFloat, 0.0f);
  // The performer's routine already took the eject and began resting.
  EXPECT_FALSE(pc().eject);
  EXPECT_FALSE(gc().peopleCreatingFast);
}

// The bar: position from -1.32 (empty) to 0 (1 and above), colours by halves.
struct BarCase {
  float energy;
  float x;
  glm::vec3 fill, back;  // 8-bit colours
};
class Bar : public Energy, public ::testing::WithParamInterface<BarCase> {};
// The position is -1.32 x (1 - energy), with the energy held at 1 at most: 0.25 gives -0.99.
// Colours blend from 0 to 0.5 and again from 0.5 to 1, so 0.25 lies half way between the first
// two: green (50 + 200) / 2 = 125. An energy of 2 looks the same as 1.
TEST_P(Bar, FollowsTheEnergy) {
  indicator().indicatorFloat = GetParam().energy;
  indicator().lastIndicatorFloat = GetParam().energy;
  ctx.time.timeScale = 0;  // no decay in this frame
  Frames(1);
  EXPECT_FLOAT_EQ(indicator().IndicatorImage->fillAmount, std::min(GetParam().energy, 1.0f));
  EXPECT_NEAR(gc().HP_Bar_Progress->transform.localPosition.x, GetParam().x, 1e-5f);
  // Colours are stored from 0 to 1, so they are scaled to compare with the 8-bit values of the
  // cases.
  glm::vec4 f = gc().HP_Bar_ProgressImage->color * 255.0f;
  glm::vec4 b = gc().HP_Bar_ProgressBGImage->color * 255.0f;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(f[i], GetParam().fill[i], 0.01f) << i;
    EXPECT_NEAR(b[i], GetParam().back[i], 0.01f) << i;
  }
  EXPECT_EQ(f.a, 255.0f);
}
INSTANTIATE_TEST_SUITE_P(
    Colours, Bar,
    ::testing::Values(BarCase{0, -1.32f, {255, 50, 50}, {125, 21, 21}},
                      BarCase{0.25f, -0.99f, {255, 125, 54.5f}, {145.5f, 76, 32}},
                      BarCase{0.5f, -0.66f, {255, 200, 59}, {166, 131, 43}},
                      BarCase{1, 0, {59, 255, 62}, {10, 111, 11}},
                      BarCase{2, 0, {59, 255, 62}, {10, 111, 11}}), ::busker::test::CaseName{});

TEST_F(Energy, AutoTapFreezesEverythingUntilItEnds) {
  indicator().indicatorFloat = 1;
  indicator().lastIndicatorFloat = 1;
  Frames(1);
  const float x = gc().HP_Bar_Progress->transform.localPosition.x;
  indicator().autoTap = true;
  indicator().indicatorFloat = 0;  // even a zero is not seen by Check
  pc().eject = false;
  Frames(120);
  EXPECT_EQ(indicator().indicatorFloat, 0.0f);
  EXPECT_EQ(gc().HP_Bar_Progress->transform.localPosition.x, x);
  EXPECT_FALSE(pc().eject);

  // The energy goes back to 1 before autoTap ends, so Check never meets the zero. Then 60 frames,
  // one second, take off 0.1.
  indicator().indicatorFloat = 1;
  indicator().autoTap = false;
  Frames(60);
  EXPECT_NEAR(indicator().indicatorFloat, 0.9f, 1e-4f);
}

TEST_F(Energy, TheFirstHalfFullBarEndsTheEnergyLessonWithoutSaving) {
  gc().sv.indTutorial = false;
  // The stored save is compared before and after the press: the lesson flag changes in memory
  // only.
  const std::string stored = Stored();
  GameObject* finger4 = ctx.scene->CreateObject("Finger4");
  gc().Finger4 = finger4;
  indicator().indicatorFloat = 0.45f;
  // Counted as a difference, so impulses from before the press do not matter.
  const int impulses = haptics->impulses;
  indicator().IndicatorTap();  // 0.45 + 0.067 = 0.517
  EXPECT_TRUE(gc().sv.indTutorial);
  EXPECT_FALSE(finger4->activeSelf());
  EXPECT_EQ(Stored(), stored);
  EXPECT_EQ(haptics->impulses, impulses + 1);
  EXPECT_EQ(indicator().animator->currentState(), "PanelClick");
}

// Pressing through the Button shows that it is wired to the same tap: from 0 the full 0.1 is
// added.
TEST_F(Energy, TheEnergyButtonIsAScreenButton) {
  indicator().indicatorFloat = 0;
  Button* b = indicator().gameObject()->GetComponent<Button>();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->Press());
  EXPECT_FLOAT_EQ(indicator().indicatorFloat, 0.1f);
}

}  // namespace
}  // namespace busker::test
