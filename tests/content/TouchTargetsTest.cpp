// Every control a finger must hit is at least 48 dp on the 540×960 reference
// screen. Such phones are of Android's hdpi class, 1.5 pixels per dp, so a
// control must be 72 reference pixels each way. The test walks every button of
// every canvas, in every panel and dialog whether it is open now or not (a
// rectangle's size does not hang on it being shown), so a control that a new
// panel brings is measured without being named here.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "support/ShopFixture.h"

namespace busker::test {
namespace {

constexpr float kPxPerDp = 1.5f;
constexpr float kMinDp = 48;
constexpr glm::vec2 kReference{540, 960};

std::string PathOf(const GameObject* g) {
  std::string p = g->name;
  for (const GameObject* a = g->parent(); a; a = a->parent()) p = a->name + "/" + p;
  return p;
}

void CollectButtons(GameObject* g, std::vector<GameObject*>& out) {
  if (g->GetComponent<Button>()) out.push_back(g);
  for (GameObject* c : g->children()) CollectButtons(c, out);
}

using TouchTargets = ShopFixture;

TEST_F(TouchTargets, EveryButtonIsAFingerWide) {
  LaunchWith(Record(10, 100000));
  Frames(30);
  ctx.screen.size = kReference;
  const float least = kMinDp * kPxPerDp;
  int measured = 0;
  std::ostringstream small;
  for (Canvas* c : ctx.scene->FindComponents<Canvas>()) {
    std::vector<GameObject*> buttons;
    for (GameObject* g : c->gameObject()->children()) CollectButtons(g, buttons);
    for (GameObject* b : buttons) {
      UiRect r = c->ScreenRect(b, kReference);
      glm::vec2 s = r.size();
      ++measured;
      if (s.x < least || s.y < least) small << PathOf(b) << ": " << s.x << "×" << s.y << "\n";
    }
  }
  EXPECT_GT(measured, 60) << "the shop's cards, tabs and the dialogs' buttons were not all found";
  EXPECT_EQ(small.str(), "") << "smaller than " << least << " px:\n" << small.str();
}

}  // namespace
}  // namespace busker::test
