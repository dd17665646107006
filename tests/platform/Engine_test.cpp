#include "platform/Engine.h"

#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectMask2D.h"
#include "support/EngineFixture.h"

namespace busker {
namespace {

struct WorldTaps : Component {
  int downs = 0;
  void Update() override {
    if (Ctx().input.GetPointerDown()) ++downs;
  }
};

class EngineTest : public test::EngineFixture {
 protected:
  Button* MakeButton(GameObject* parent, glm::vec2 pos, glm::vec2 size, int* clicks) {
    GameObject* b = scene().CreateObject("b", parent);
    auto& r = b->MakeRect();
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    b->AddComponent<Image>();
    auto* btn = b->AddComponent<Button>();
    btn->AddListener([clicks] { ++*clicks; });
    return btn;
  }
  void Tap(glm::vec2 p) {
    ctx.input.PointerDown(p);
    ctx.input.PointerUp(p);
    Frames(1);
  }
};

TEST_F(EngineTest, PressOnAButtonGoesToItAndNotToTheWorld) {
  ctx.screen.size = {540, 960};
  GameObject* canvas = scene().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  int clicks = 0;
  Button* btn = MakeButton(canvas, {0, 0}, {100, 50}, &clicks);
  auto* world = scene().CreateObject("w")->AddComponent<WorldTaps>();
  Frames(1);

  Tap({270, 480});  // centre of the screen: the button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world->downs, 0);

  Tap({20, 20});  // empty corner: the world
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world->downs, 1);

  btn->interactable = false;  // a disabled button lets the press through
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world->downs, 2);
}

TEST_F(EngineTest, TopmostGraphicWinsAndScaledCanvasFollowsTheScreen) {
  ctx.screen.size = {1080, 1920};  // twice the reference size
  GameObject* canvas = scene().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  int under = 0, over = 0;
  MakeButton(canvas, {0, 0}, {100, 100}, &under);
  GameObject* cover = scene().CreateObject("cover", canvas);
  cover->MakeRect().sizeDelta = {60, 60};
  cover->AddComponent<Image>();  // a panel over the button, no button of its own
  MakeButton(canvas, {0, 200}, {100, 100}, &over);
  Frames(1);
  Tap({540 + 80, 960});  // inside the lower button, outside the cover (scaled by 2)
  Tap({540, 960});       // on the cover: swallowed by no button
  Tap({540, 960 + 400}); // the upper button
  EXPECT_EQ(under, 1);
  EXPECT_EQ(over, 1);
}

// A list item scrolled out of its masked frame cannot be pressed where it
// is no longer drawn, and still can where it shows.
TEST_F(EngineTest, PressesLandOnlyInsideTheirMask) {
  ctx.screen.size = {540, 960};
  GameObject* canvas = scene().CreateObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* frame = scene().CreateObject("frame", canvas);
  frame->MakeRect().sizeDelta = {200, 100};  // 170..370 x 430..530
  frame->AddComponent<RectMask2D>();
  int clicks = 0;
  MakeButton(frame, {0, 60}, {100, 100}, &clicks);  // 220..320 x 490..590: mostly outside
  Frames(1);
  Tap({270, 560});  // on the button, above the frame
  EXPECT_EQ(clicks, 0);
  Tap({270, 510});  // on the button inside the frame
  EXPECT_EQ(clicks, 1);
  frame->GetComponent<RectMask2D>()->SetEnabled(false);  // an unmasked frame clips nothing
  Tap({270, 560});
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace busker
