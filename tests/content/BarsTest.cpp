// The level bar and the performer's energy bar show their fraction inside
// their frames: nothing at 0, the whole frame at 1, never a part outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/SpriteRenderer.h"
#include "support/ShopFixture.h"
#include "world/Indicator.h"
#include "world/PlayerController.h"

namespace busker::test {
namespace {

// Of a strip [a0, a1] inside a frame [f0, f1]: the share of the frame it
// covers, and how far it reaches outside.
struct Cover {
  float share, outside;
};
Cover Covering(float a0, float a1, float f0, float f1) {
  const float in = std::max(0.0f, std::min(a1, f1) - std::max(a0, f0));
  return {in / (f1 - f0), std::max(0.0f, f0 - a0) + std::max(0.0f, a1 - f1)};
}

class Bars : public ShopFixture, public ::testing::WithParamInterface<float> {
 protected:
  void SetUp() override {
    ctx.screen.size = {540, 960};
    LaunchWith(Record());
  }
};

TEST_P(Bars, TheLevelBarFillsItsShareOfTheBar) {
  // A full bar gives way to the level-up button: the fullest bar is one short.
  const std::int32_t max = gc().GetLevelProgressMax();
  gc().sv.currentLevelProgress = std::min(max - 1, static_cast<std::int32_t>(std::lround(GetParam() * max)));
  const float p = static_cast<float>(gc().sv.currentLevelProgress) / static_cast<float>(max);
  gc().UpdateLevel();
  Frames(1);
  const Canvas* canvas = ctx.scene->Find("Canvas")->GetComponent<Canvas>();
  const UiRect frame = canvas->ScreenRect(gc().LevelProgressPanel.get(), ctx.screen.size);
  const UiRect fill = canvas->ScreenRect(gc().LevelProgress->GetChild(0), ctx.screen.size);
  const Cover c = Covering(fill.min.x, fill.max.x, frame.min.x, frame.max.x);
  EXPECT_NEAR(c.share, p, 0.02f);
}

TEST_P(Bars, TheEnergyBarFillsItsShareOfItsFrameAndNoMore) {
  const float energy = GetParam();
  Indicator* ind = gc().pc->indicator.get();
  ind->indicatorFloat = energy;
  Frames(1);
  const float now = std::min(ind->indicatorFloat, 1.0f);
  // In the frame's own units: the frame spans its picture's width about 0.
  GameObject* back = gc().HP_Bar_Progress->parent();
  const float half = back->GetComponent<SpriteRenderer>()->size.x / 2;
  const SpriteRenderer* fill = gc().HP_Bar_ProgressImage.get();
  const float centre = fill->gameObject()->transform.position().x - back->transform.position().x;
  const Cover c = Covering(centre - fill->size.x / 2, centre + fill->size.x / 2, -half, half);
  EXPECT_NEAR(c.share, now, 0.01f);
  EXPECT_LT(c.outside, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Fractions, Bars, ::testing::Values(0.0f, 0.25f, 0.5f, 1.0f),
                         [](const auto& info) { return "Percent" + std::to_string(static_cast<int>(info.param * 100)); });

}  // namespace
}  // namespace busker::test
